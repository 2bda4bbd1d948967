#include "Dialog.h"

#include <AppState.h>
#include <DataExchange.h>
#include <Desktop.h>

#include <exception>

BEGIN_MESSAGE_MAP(CDialog, CWnd)
ON_COMMAND(IDOK, &CDialog::OnOK)
ON_COMMAND(IDCANCEL, &CDialog::OnCancel)
END_MESSAGE_MAP()

CDialog::CDialog(UINT templateId, CWnd* parent) : m_templateId(templateId), m_parent(parent) {}

CDialog::~CDialog() = default;

INT_PTR CDialog::DoModal()
{
    // An owned dialog sits over its owner; one without an owner over the main window, if
    // there is one other than itself.
    CWnd* owner = m_parent;
    if (!owner && AfxGetMainWnd() != this)
        owner = AfxGetMainWnd();

    Backend& backend = AfxBackend();
    const HWND window =
        backend.CreateDialogWindow(m_templateId, owner ? owner->GetSafeHwnd() : nullptr, *this);
    CWinThread* app = AfxGetThread();
    if (!window) {
        if (app && app->m_pMainWnd == this)
            app->m_pMainWnd = nullptr;
        return -1;
    }
    Attach(window);

    const BOOL focusFirstTabStop = OnInitDialog();
    const INT_PTR result = backend.RunModal(window, focusFirstTabStop != FALSE);

    // The window goes; the objects that stood for it and its children are unbound.
    if (app && app->m_pMainWnd == this)
        app->m_pMainWnd = nullptr;
    DetachWindowsOf(window);
    backend.DestroyWindow(window);
    return result;
}

void CDialog::EndDialog(int result)
{
    if (m_hWnd)
        AfxBackend().EndModal(m_hWnd, result);
}

BOOL CDialog::UpdateData(BOOL saveAndValidate)
{
    CDataExchange dx(this, saveAndValidate);
    // The exchange tells of its own failures; anything else thrown inside it is told here
    // and goes no further.
    try {
        DoDataExchange(&dx);
        return dx.Failed() ? FALSE : TRUE;
    } catch (const std::exception& failure) {
        AfxMessageBox(*failure.what() ? failure.what() : "Internal application error.",
                      MB_ICONEXCLAMATION);
    } catch (...) {
        AfxMessageBox("Internal application error.", MB_ICONEXCLAMATION);
    }
    return FALSE;
}

BOOL CDialog::OnInitDialog()
{
    UpdateData(FALSE);
    return TRUE;
}

void CDialog::DoDataExchange(CDataExchange*) {}

void CDialog::OnOK()
{
    if (!UpdateData(TRUE))
        return;
    EndDialog(IDOK);
}

void CDialog::OnCancel()
{
    EndDialog(IDCANCEL);
}

void CDialog::OnClose()
{
    WindowProc(WM_COMMAND, MAKEWPARAM(static_cast<WORD>(IDCANCEL), BN_CLICKED), 0);
}

void CDialog::OnCommandEvent(UINT id, UINT code)
{
    WindowProc(WM_COMMAND, MAKEWPARAM(static_cast<WORD>(id), static_cast<WORD>(code)), 0);
}

void CDialog::OnSysCommandEvent(UINT command)
{
    WindowProc(WM_SYSCOMMAND, command, 0);
}

void CDialog::OnHelpEvent()
{
    // Help is the main window's command, whichever dialog has the keyboard.
    CWnd* main = AfxGetMainWnd() ? AfxGetMainWnd() : this;
    main->SendMessage(WM_COMMAND, MAKEWPARAM(static_cast<WORD>(ID_HELP), 0), 0);
}

bool CDialog::OnEraseBackgroundEvent(HDC dc)
{
    return WindowProc(WM_ERASEBKGND, reinterpret_cast<WPARAM>(dc), 0) != 0;
}

void CDialog::OnPaintEvent()
{
    WindowProc(WM_PAINT, 0, 0);
}
