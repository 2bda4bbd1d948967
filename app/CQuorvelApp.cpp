#include "CQuorvelApp.h"

#include <CQuorvelDlg.h>

BEGIN_MESSAGE_MAP(CQuorvelApp, CWinApp)
ON_COMMAND(ID_HELP, &CWinApp::OnHelp)
END_MESSAGE_MAP()

CQuorvelApp::CQuorvelApp() = default;

CQuorvelApp::~CQuorvelApp() = default;

// The one application object.
CQuorvelApp theApp;

BOOL CQuorvelApp::InitInstance()
{
    INITCOMMONCONTROLSEX controls{sizeof(INITCOMMONCONTROLSEX), ICC_WIN95_CLASSES};
    InitCommonControlsEx(&controls);

    CWinApp::InitInstance();

    // Names where settings would be kept; the program keeps none.
    SetRegistryKey("로컬 응용 프로그램 마법사에서 생성된 응용 프로그램");

    CQuorvelDlg dlg;
    m_pMainWnd = &dlg;
    dlg.DoModal();
    // The window is gone, or never came: nothing may point at the dialog object after it.
    m_pMainWnd = nullptr;

    // The window has closed: end the program rather than start a message loop.
    return FALSE;
}
