#include "Dialog.h"

#include "WinApp.h"
#include "WindowHost.h"

#include <memory>

BEGIN_MESSAGE_MAP(CDialog, CWnd)
ON_COMMAND(IDOK, &CDialog::OnOK)
ON_COMMAND(IDCANCEL, &CDialog::OnCancel)
END_MESSAGE_MAP()

CDialog::CDialog(UINT templateId, CWnd* parent) : m_templateId(templateId), m_parent(parent) {}

CDialog::~CDialog() = default;

INT_PTR CDialog::DoModal()
{
    CWinApp* app = AfxGetApp();
    const DialogTemplate* tmpl = AfxGetResourceModule().FindDialog(m_templateId);
    if (!tmpl) {
        if (app && app->m_pMainWnd == this)
            app->m_pMainWnd = nullptr;
        return -1;
    }

    // An owned dialog sits over its owner; one without an owner over the main window, if
    // there is one other than itself.
    CWnd* owner = m_parent;
    if (!owner && AfxGetMainWnd() != this)
        owner = AfxGetMainWnd();
    QWidget* ownerWidget = owner ? ToWidget(owner->GetSafeHwnd()) : nullptr;

    auto host = std::make_unique<DialogWidget>(*this, *tmpl, ownerWidget);
    Attach(ToHandle(host.get()));

    if (OnInitDialog())
        if (QWidget* first = host->FirstTabStop())
            first->setFocus(Qt::TabFocusReason);
    host->PlaceForShowing();
    const int result = host->exec();
    ReactivateOwner(ownerWidget);

    // The window goes; the objects that stood for it and its children are unbound.
    if (app && app->m_pMainWnd == this)
        app->m_pMainWnd = nullptr;
    DetachWindowsOf(host.get());
    return result;
}

void CDialog::EndDialog(int result)
{
    if (auto* host = DialogWidget::Of(ToWidget(m_hWnd)))
        host->done(result);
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

LRESULT CDialog::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // A dialog closes the way its Cancel command does.
    if (message == WM_CLOSE) {
        SendMessage(WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED));
        return 0;
    }
    return CWnd::DefWindowProc(message, wParam, lParam);
}
