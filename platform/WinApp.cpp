/*
 * Keeps the current application in a file-scope pointer. Each CWinApp constructor makes itself
 * current and remembers the one before it. Its destructor restores that one only while it is
 * itself still current. AfxWinMain starts the toolkit if no instance exists and derives the title
 * and help path from the program file. It then runs InitInstance and either the toolkit's event
 * loop or, when InitInstance returns FALSE, deletes the main window's widget and stops.
 * ExitInstance's value is the exit code either way.
 */
#include "WinApp.h"

#include "Desktop.h"
#include "Dialog.h"
#include "WindowHost.h"

#include <QApplication>

#include <filesystem>
#include <optional>

namespace {

CWinApp* CurrentApp = nullptr;

} // namespace

BEGIN_MESSAGE_MAP(CWinApp, CCmdTarget)
END_MESSAGE_MAP()

CWinApp::CWinApp(const char* appName) : m_previousApp(CurrentApp)
{
    if (appName)
        m_pszAppName = appName;
    CurrentApp = this;
}

CWinApp::~CWinApp()
{
    if (CurrentApp == this)
        CurrentApp = m_previousApp;
}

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
    return LoadIconResource(id);
}

void CWinApp::OnHelp()
{
    // The help context belongs to the dialog that holds the focus.
    DWORD context = 0;
    if (CDialog* dialog = ActiveDialog())
        context = HID_BASE_RESOURCE + dialog->TemplateId();
    CWnd* main = AfxGetMainWnd();
    if (!WinHelp(main ? main->GetSafeHwnd() : nullptr, m_pszHelpFilePath.c_str(), HELP_CONTEXT,
                 context))
        AfxMessageBox("Failed to launch help.");
}

CWinApp* AfxGetApp()
{
    return CurrentApp;
}

CWnd* AfxGetMainWnd()
{
    return CurrentApp ? CurrentApp->m_pMainWnd : nullptr;
}

const char* AfxGetAppName()
{
    return CurrentApp ? CurrentApp->m_pszAppName.c_str() : "";
}

void AfxDeriveAppSettings(CWinApp* app, const std::string& programPath)
{
    const std::filesystem::path path(programPath);
    // A title given to the constructor is kept; otherwise "/opt/app/calc" gives "calc".
    if (app->m_pszAppName.empty())
        app->m_pszAppName = path.stem().string();
    // "/opt/app/calc" becomes "/opt/app/calc.HLP", and an existing extension is replaced.
    app->m_pszHelpFilePath = std::filesystem::path(path).replace_extension(".HLP").string();
}

int AfxWinMain(int argc, char** argv)
{
    // The toolkit starts here unless a test harness has started it already.
    std::optional<QApplication> toolkit;
    if (!QApplication::instance())
        toolkit.emplace(argc, argv);
    CWinApp* app = AfxGetApp();
    // No CWinApp was constructed, so there is nothing to run; exit code 1.
    if (!app)
        return 1;
    AfxDeriveAppSettings(app, QCoreApplication::applicationFilePath().toStdString());
    if (!app->InitInstance()) {
        // No message loop of its own: the program's life was its InitInstance.
        if (CWnd* main = app->m_pMainWnd)
            delete ToWidget(main->Detach());
        return app->ExitInstance();
    }
    QApplication::exec();
    return app->ExitInstance();
}
