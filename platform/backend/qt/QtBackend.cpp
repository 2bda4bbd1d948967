// The backend over Qt 6 Widgets. A window handle is the widget itself; a dialog's window is
// a DialogWidget, its controls the widgets built from the template's items.
#include "DialogWidget.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDesktopServices>
#include <QEventLoop>
#include <QLineEdit>
#include <QUrl>

#include <optional>

namespace {

// The child of a dialog that carries a control identifier, if any does.
QWidget* Child(QWidget* dialog, int id)
{
    if (!dialog)
        return nullptr;
    for (QObject* child : dialog->children()) {
        auto* widget = qobject_cast<QWidget*>(child);
        if (widget && widget->property(ControlIdProperty).toInt() == id)
            return widget;
    }
    return nullptr;
}

class QtBackend : public Backend {
public:
    void StartToolkit(const char* programName) override
    {
        if (m_starts++ > 0 || QApplication::instance())
            return;
        // The toolkit hears the program's name and nothing else: its own options on the
        // command line would otherwise change the window.
        m_programName = programName ? programName : "";
        m_argv[0] = m_programName.data();
        m_argc = 1;
        m_toolkit.emplace(m_argc, m_argv);
    }

    void StopToolkit() override
    {
        if (m_starts > 0 && --m_starts == 0)
            m_toolkit.reset();
    }

    std::string ProgramPath() override
    {
        return QCoreApplication::applicationFilePath().toStdString();
    }

    HWND CreateDialogWindow(UINT templateId, HWND owner, WindowEvents& events) override
    {
        const DialogTemplate* tmpl = AfxGetResourceModule().FindDialog(templateId);
        if (!tmpl)
            return nullptr;
        return ToHandle(new DialogWidget(events, *tmpl, ToWidget(owner)));
    }

    INT_PTR RunModal(HWND dialog, bool focusFirstTabStop) override
    {
        DialogWidget* host = DialogWidget::Of(ToWidget(dialog));
        if (!host)
            return -1;
        if (focusFirstTabStop)
            if (QWidget* first = host->FirstTabStop())
                first->setFocus(Qt::TabFocusReason);
        host->PlaceForShowing();
        QWidget* owner = host->parentWidget();
        if (owner) {
            const int result = host->exec();
            ReactivateOwner(owner);
            return result;
        }
        // A dialog without an owner blocks no other window: it runs its loop as a normal
        // window, which window managers and task bars treat as the program's own.
        QEventLoop loop;
        QObject::connect(host, &QDialog::finished, &loop, &QEventLoop::quit);
        host->show();
        loop.exec(QEventLoop::DialogExec);
        return host->result();
    }

    void EndModal(HWND dialog, INT_PTR result) override
    {
        if (DialogWidget* host = DialogWidget::Of(ToWidget(dialog)))
            host->done(static_cast<int>(result));
    }

    void DestroyWindow(HWND window) override { delete ToWidget(window); }

    HWND GetActiveWindow() override
    {
        QWidget* window = QApplication::activeModalWidget();
        if (!window)
            window = QApplication::activeWindow();
        if (QWidget* focus = QApplication::focusWidget())
            window = focus->window();
        return ToHandle(DialogWidget::Of(window));
    }

    HWND GetDlgItem(HWND dialog, int id) override { return ToHandle(Child(ToWidget(dialog), id)); }

    bool IsChild(HWND parent, HWND window) override
    {
        return parent && window && ToWidget(parent)->isAncestorOf(ToWidget(window));
    }

    void MoveWindow(HWND window, int x, int y, int width, int height, bool repaint) override
    {
        if (QWidget* self = ToWidget(window)) {
            self->setGeometry(x, y, width, height);
            if (repaint)
                self->update();
        }
    }

    bool ShowWindow(HWND window, int command) override
    {
        QWidget* self = ToWidget(window);
        if (!self)
            return false;
        const bool wasVisible = self->isVisible();
        if (command == SW_MINIMIZE)
            self->showMinimized();
        else
            self->setVisible(command != SW_HIDE);
        return wasVisible;
    }

    bool IsWindowVisible(HWND window) override { return window && ToWidget(window)->isVisible(); }

    bool IsIconic(HWND window) override { return window && ToWidget(window)->isMinimized(); }

    void InvalidateRect(HWND window, const CRect* rect, bool) override
    {
        // Every repaint of this toolkit erases the background first.
        if (QWidget* self = ToWidget(window)) {
            if (rect)
                self->update(rect->left, rect->top, rect->Width(), rect->Height());
            else
                self->update();
        }
    }

    CRect GetClientRect(HWND window) override
    {
        QWidget* self = ToWidget(window);
        return self ? CRect{0, 0, self->width(), self->height()} : CRect{};
    }

    void SetFocus(HWND window) override
    {
        if (QWidget* self = ToWidget(window))
            self->setFocus(Qt::OtherFocusReason);
    }

    void SetWindowText(HWND window, const std::string& text) override
    {
        // An edit box given a new text shows it from its first character, the caret before
        // it, so a number wider than the box shows its leading digits, not its last ones.
        // The line edit settles how far its text is scrolled only when it paints, starting
        // from where its last paint left it, and a box made narrower since then does not
        // find its start from there; one paint with the caret at the end first brings the
        // scroll in line with the new text.
        if (auto* edit = qobject_cast<QLineEdit*>(ToWidget(window))) {
            edit->setText(QString::fromStdString(text));
            edit->repaint();
            edit->setCursorPosition(0);
        }
    }

    std::string GetWindowText(HWND window) override
    {
        return QString::fromStdU16String(GetWindowTextW(window)).toStdString();
    }

    std::u16string GetWindowTextW(HWND window) override
    {
        auto* edit = qobject_cast<QLineEdit*>(ToWidget(window));
        return edit ? edit->text().toStdU16String() : std::u16string();
    }

    void SelectAllText(HWND edit) override
    {
        if (auto* box = qobject_cast<QLineEdit*>(ToWidget(edit)))
            box->selectAll();
    }

    int GetCheck(HWND button) override
    {
        auto* self = qobject_cast<QAbstractButton*>(ToWidget(button));
        return self && self->isChecked() ? BST_CHECKED : BST_UNCHECKED;
    }

    void SetCheck(HWND button, int check) override
    {
        if (auto* self = qobject_cast<QAbstractButton*>(ToWidget(button)))
            self->setChecked(check == BST_CHECKED);
    }

    HMENU GetSystemMenu(HWND window, bool revert) override
    {
        DialogWidget* host = DialogWidget::Of(ToWidget(window));
        if (!host)
            return nullptr;
        if (revert)
            host->ResetWindowMenu();
        return &host->WindowMenu();
    }

    bool AppendMenu(HMENU menu, UINT flags, UINT id, const char* text) override
    {
        if (!menu)
            return false;
        menu->entries.push_back(
            {flags, id, (flags & MF_SEPARATOR) || !text ? std::string() : std::string(text)});
        return true;
    }

    HICON LoadIcon(UINT id) override { return LoadIconResource(id); }

    std::optional<std::string> LoadString(UINT id) override
    {
        if (const char* text = AfxGetResourceModule().FindString(id))
            return text;
        return std::nullopt;
    }

    void SetIcon(HWND window, HICON icon, bool) override
    {
        // One icon serves the caption and the task switcher alike.
        if (QWidget* self = ToWidget(window); self && icon)
            self->setWindowIcon(icon->icon);
    }

    HDC BeginPaint(HWND window) override
    {
        DialogWidget* host = DialogWidget::Of(ToWidget(window));
        return host ? host->PaintContext() : nullptr;
    }

    // The paint ends with the paint event that began it.
    void EndPaint(HWND, HDC) override {}

    HBRUSH CreateSolidBrush(COLORREF color) override
    {
        return new BrushHandle{QColor(GetRValue(color), GetGValue(color), GetBValue(color))};
    }

    bool DeleteObject(HBRUSH brush) override
    {
        delete brush;
        return brush != nullptr;
    }

    void FillRect(HDC dc, const CRect& rect, HBRUSH brush) override
    {
        if (dc && dc->painter && brush)
            dc->painter->fillRect(QRect(rect.left, rect.top, rect.Width(), rect.Height()),
                                  brush->color);
    }

    bool DrawIcon(HDC dc, int x, int y, HICON icon) override
    {
        if (!dc || !dc->painter || !icon)
            return false;
        dc->painter->drawPixmap(x, y, icon->icon.pixmap(IconSize, IconSize));
        return true;
    }

    int GetSystemMetrics(int index) override
    {
        return index == SM_CXICON || index == SM_CYICON ? IconSize : 0;
    }

    int MessageBox(HWND owner, const std::string& text, const std::string& caption,
                   UINT type) override
    {
        QWidget* ownerWidget = ToWidget(owner);
        MakeMessageBox(ownerWidget, text, caption, type)->exec();
        ReactivateOwner(ownerWidget);
        return IDOK;
    }

    bool OpenUrl(const std::string& url) override
    {
        return QDesktopServices::openUrl(QUrl(QString::fromStdString(url), QUrl::StrictMode));
    }

    // There is no Windows Help on this desktop.
    bool LaunchHelp(const std::string&, UINT, DWORD) override { return false; }

private:
    int m_starts = 0;
    std::string m_programName;
    int m_argc = 1;
    char* m_argv[2] = {nullptr, nullptr};
    std::optional<QApplication> m_toolkit;
};

} // namespace

Backend& BuiltInBackend()
{
    static QtBackend backend;
    return backend;
}
