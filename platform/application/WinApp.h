// The application object and the program's entry. CWinApp adds to the framework's
// application state the start-up: the entry starts the toolkit, derives the application
// title and the help file path from the program file and runs InitInstance, which is the
// program's whole life: there is no message loop of its own. F1 reaches OnHelp.
#pragma once

#include <AppState.h>

class CWinApp : public CWinThread {
public:
    CWinApp();
    ~CWinApp() override;

    virtual BOOL InitInstance();
    virtual int ExitInstance();

    void SetRegistryKey(const char* key);
    HICON LoadIcon(UINT id) const;
    void OnHelp();

    std::string m_pszRegistryKey; // named only; nothing is ever stored

    DECLARE_MESSAGE_MAP()
};

// The current application.
CWinApp* AfxGetApp();

// The framework's entry: starts the toolkit, derives the settings, runs InitInstance.
int AfxWinMain(int argc, char** argv);
