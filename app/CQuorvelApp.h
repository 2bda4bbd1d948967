// The application: its whole life is one modal run of the calculator window.
#pragma once

#include <WinApp.h>

class CQuorvelApp : public CWinApp {
public:
    CQuorvelApp();
    ~CQuorvelApp() override;

    BOOL InitInstance() override;

    DECLARE_MESSAGE_MAP()
};
