#include "WinApp.h"

#include <Backend.h>
#include <Desktop.h>
#include <Dialog.h>

BEGIN_MESSAGE_MAP(CWinApp, CCmdTarget)
END_MESSAGE_MAP()

CWinApp::CWinApp() = default;

CWinApp::~CWinApp() = default;

BOOL CWinApp::InitInstance()
{
    return TRUE;
}

int CWinApp::ExitInstance()
{
    return 0;
}

void CWinApp::SetRegistryKey(const char* key)
{
    m_pszRegistryKey = key ? key : "";
}

HICON CWinApp::LoadIcon(UINT id) const
{
    return AfxBackend().LoadIcon(id);
}

void CWinApp::OnHelp()
{
    // The help context belongs to the dialog in use.
    DWORD context = 0;
    if (auto* dialog =
            dynamic_cast<CDialog*>(CWnd::FromHandlePermanent(AfxBackend().GetActiveWindow())))
        context = HID_BASE_RESOURCE + dialog->TemplateId();
    CWnd* main = AfxGetMainWnd();
    if (!WinHelp(main ? main->GetSafeHwnd() : nullptr, m_pszHelpFilePath.c_str(), HELP_CONTEXT,
                 context))
        AfxMessageBox("Failed to launch help.");
}

CWinApp* AfxGetApp()
{
    // Every application object of a program is a CWinApp.
    return static_cast<CWinApp*>(AfxGetThread());
}

int AfxWinMain(int argc, char** argv)
{
    CWinApp* app = AfxGetApp();
    if (!app)
        return 1;
    Backend& backend = AfxBackend();
    backend.StartToolkit(argc > 0 ? argv[0] : "");
    AfxDeriveAppSettings(app, backend.ProgramPath());
    // The program's life is its InitInstance; a main window still standing after it goes.
    app->InitInstance();
    if (CWnd* main = app->m_pMainWnd)
        backend.DestroyWindow(main->Detach());
    const int exitCode = app->ExitInstance();
    backend.StopToolkit();
    return exitCode;
}
