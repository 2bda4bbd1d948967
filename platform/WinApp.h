// The application object and the program's entry. Constructing a CWinApp makes it the
// current application; the entry starts the toolkit, derives the application title and
// the help file path from the program file, runs InitInstance and, when that returns
// FALSE, ends the process without a message loop of its own.
#pragma once

#include "Afx.h"
#include "MessageMap.h"

#include <string>

class CWnd;

class CWinApp : public CCmdTarget {
public:
    explicit CWinApp(const char* appName = nullptr);
    ~CWinApp() override;

    virtual BOOL InitInstance();
    virtual int ExitInstance();

    void SetRegistryKey(const char* key);
    HICON LoadIcon(UINT id) const;
    void OnHelp();

    CWnd* m_pMainWnd = nullptr;
    std::string m_pszAppName;      // the application title
    std::string m_pszHelpFilePath; // the program file's path with ".HLP"
    std::string m_pszRegistryKey;  // named only; nothing is ever stored

private:
    // The application that was current before this one, current again when this one goes.
    CWinApp* m_previousApp;

    DECLARE_MESSAGE_MAP()
};

CWinApp* AfxGetApp();
CWnd* AfxGetMainWnd();
const char* AfxGetAppName();

// Sets the settings the framework derives from the program file's path.
void AfxDeriveAppSettings(CWinApp* app, const std::string& programPath);

// The framework's entry: starts the toolkit, derives the settings, runs InitInstance.
int AfxWinMain(int argc, char** argv);
