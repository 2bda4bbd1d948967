/*
 * Sends message boxes, address opening and help requests through one replaceable Desktop.
 * AfxMessageBox, ShellExecuteW and WinHelp each call AfxDesktop(). That returns whatever
 * AfxSetDesktop installed, or else a file-scope real desktop built on the toolkit. The real
 * desktop shows a plain-text box modal over the owner's widget, opens addresses with the toolkit's
 * desktop services using strict URL parsing, and always refuses help.
 */
#include "Desktop.h"

#include "Dialog.h"
#include "WinApp.h"
#include "WindowHost.h"
#include "Wnd.h"

#include <QDesktopServices>
#include <QUrl>

namespace {

class RealDesktop : public Desktop {
public:
    int MessageBox(CWnd* owner, const std::string& text, const std::string& caption,
                   UINT type) override
    {
        // A null owner gives the box no parent widget; application modality still blocks every
        // window.
        QWidget* ownerWidget = owner ? ToWidget(owner->GetSafeHwnd()) : nullptr;
        MakeMessageBox(ownerWidget, text, caption, type)->exec();
        // Runs after exec returns, so the owner gets the keyboard back only once the box has
        // closed.
        ReactivateOwner(ownerWidget);
        // The box has only one button, so the result is IDOK however it was closed.
        return IDOK;
    }

    bool OpenUrl(const std::string& url) override
    {
        return QDesktopServices::openUrl(QUrl(QString::fromStdString(url), QUrl::StrictMode));
    }

    // There is no Windows Help on this desktop.
    bool LaunchHelp(const std::string&, UINT, DWORD) override { return false; }
};

RealDesktop TheRealDesktop;
Desktop* Installed = nullptr;

} // namespace

std::unique_ptr<QMessageBox> MakeMessageBox(QWidget* owner, const std::string& text,
                                            const std::string& caption, UINT type)
{
    // Type 0 counts as an exclamation, so a caller that passes no type still gets the warning
    // icon.
    const bool exclamation = type == 0 || (type & MB_ICONEXCLAMATION);
    auto box = std::make_unique<QMessageBox>(
        exclamation ? QMessageBox::Warning : QMessageBox::NoIcon, QString::fromStdString(caption),
        QString::fromStdString(text), QMessageBox::Ok, owner);
    // Plain text keeps markup-like characters in a message from being read as rich text.
    box->setTextFormat(Qt::PlainText);
    box->setWindowModality(Qt::ApplicationModal);
    return box;
}

Desktop& AfxDesktop()
{
    if (Installed)
        return *Installed;
    return TheRealDesktop;
}

Desktop* AfxSetDesktop(Desktop* desktop)
{
    // Handing back the one it replaces lets a test put the earlier desktop back when it ends.
    Desktop* previous = Installed;
    Installed = desktop;
    return previous;
}

int AfxMessageBox(const std::string& text, UINT type, UINT)
{
    // Every alert carries the exclamation icon and is modal over the window in use.
    if (type == 0)
        type = MB_ICONEXCLAMATION;
    // The dialog in use comes first; the main window may also be null, and then the box has no
    // owner.
    CWnd* owner = ActiveDialog();
    return AfxDesktop().MessageBox(owner ? owner : AfxGetMainWnd(), text, AfxGetAppName(), type);
}

INT_PTR ShellExecuteW(HWND, const char* verb, const char* file, const char*, const char*, int)
{
    // Only opening is asked for, and only through the desktop's opener.
    if (!verb || std::string(verb) != "open" || !file)
        return 0;
    // Returns 42 when the opener succeeded and 2 when it failed; a verb other than "open" or a
    // null file gives 0 above.
    return AfxDesktop().OpenUrl(file) ? 42 : 2;
}

BOOL WinHelp(HWND, const char* helpFile, UINT command, DWORD context)
{
    return AfxDesktop().LaunchHelp(helpFile ? helpFile : "", command, context) ? TRUE : FALSE;
}
