// The framework's state, which every layer reads and none above keeps: the current
// application with its main window, its title and its help file, and the resources the
// program registered. CWinThread is the application as the lower layers know it; CWinApp
// builds the start-up and the help route on it. Constructing one makes it the current
// application; destroying it makes the previous one current again.
#pragma once

#include "Afx.h"
#include "MessageMap.h"

#include <string>

class CWnd;

class CWinThread : public CCmdTarget {
public:
    CWinThread();
    CWinThread(const CWinThread&) = delete;
    CWinThread& operator=(const CWinThread&) = delete;
    ~CWinThread() override;

    CWnd* m_pMainWnd = nullptr;
    std::string m_pszAppName;      // the application title
    std::string m_pszHelpFilePath; // the program file's path with ".HLP"

private:
    CWinThread* m_previous;
};

// The current application, which also takes the commands no window answers.
CWinThread* AfxGetThread();
CWnd* AfxGetMainWnd();
const char* AfxGetAppName();

// Sets the settings the framework derives from the program file's path: the title, unless
// the application has one already, and the help file path.
void AfxDeriveAppSettings(CWinThread* app, const std::string& programPath);
