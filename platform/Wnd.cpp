/*
 * Binds CWnd objects to toolkit widgets through opaque handles and carries out window calls on
 * those widgets. A process-wide map from handle to object holds each attached object. Attach adds
 * to it, and Detach removes only an entry that still points at its own object. GetDlgItem returns
 * a child's attached object, or else a temporary object the parent keeps until its next Detach.
 * Calls go through SendMessage to WindowProc, which tries the class's message map, then the
 * application for unanswered commands, then DefWindowProc. DefWindowProc acts on the widget
 * according to its toolkit type. Menu, brush and painter helpers for dialog painting sit here too.
 */
#include "Wnd.h"

#include "Dialog.h"
#include "WinApp.h"
#include "WindowHost.h"

#include <QAbstractButton>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include <unordered_map>

namespace {

// The permanent objects: each attached window object, found by its handle.
std::unordered_map<HWND, CWnd*>& PermanentMap()
{
    // A function-local static is built on first use, so it exists before any Attach however early
    // that runs.
    static std::unordered_map<HWND, CWnd*> map;
    return map;
}

} // namespace

BOOL CMenu::AppendMenu(UINT flags, UINT id, const char* text)
{
    // Separators and null text store an empty string, so every entry holds a valid string.
    m_entries.push_back({flags, id, (flags & MF_SEPARATOR) || !text ? std::string() : text});
    return TRUE;
}

void CDC::FillRect(const CRect* rect, HBRUSH brush)
{
    auto* painter = static_cast<QPainter*>(m_painter);
    // Outside a dialog's paint there is no painter, and drawing is skipped silently.
    if (!painter || !rect || !brush)
        return;
    painter->fillRect(QRect(rect->left, rect->top, rect->Width(), rect->Height()), brush->color);
}

BOOL CDC::DrawIcon(int x, int y, HICON icon)
{
    auto* painter = static_cast<QPainter*>(m_painter);
    if (!painter || !icon)
        return FALSE;
    // The icon is drawn at the size GetSystemMetrics reports, 32 by 32.
    const int size = GetSystemMetrics(SM_CXICON);
    painter->drawPixmap(x, y, icon->icon.pixmap(size, size));
    return TRUE;
}

CPaintDC::CPaintDC(CWnd* wnd)
{
    // Only a dialog's top-level widget supplies a painter, the one it holds at the moment of the
    // call.
    if (DialogWidget* host = DialogWidget::Of(ToWidget(wnd->GetSafeHwnd())))
        m_painter = host->ActivePainter();
}

HBRUSH CreateSolidBrush(COLORREF color)
{
    // The brush is heap-allocated; the caller owns it until DeleteObject frees it.
    return new BrushHandle{QColor(GetRValue(color), GetGValue(color), GetBValue(color))};
}

BOOL DeleteObject(HBRUSH brush)
{
    delete brush;
    // Deleting null does nothing, and it reports FALSE.
    return brush ? TRUE : FALSE;
}

int GetSystemMetrics(int index)
{
    switch (index) {
    case SM_CXICON:
    case SM_CYICON:
        // Width and height are both fixed at 32; every other index reports 0.
        return 32;
    default:
        return 0;
    }
}

CWnd::~CWnd()
{
    Detach();
}

BOOL CWnd::Attach(HWND hwnd)
{
    // A null handle, or an object that is already bound, is refused; a second object bound to the
    // same handle replaces the map entry.
    if (!hwnd || m_hWnd)
        return FALSE;
    m_hWnd = hwnd;
    PermanentMap()[hwnd] = this;
    return TRUE;
}

HWND CWnd::Detach()
{
    HWND hwnd = m_hWnd;
    auto it = PermanentMap().find(hwnd);
    // If a newer object took this handle, its entry is left alone and only this object lets go.
    if (it != PermanentMap().end() && it->second == this)
        PermanentMap().erase(it);
    m_hWnd = nullptr;
    // Temporaries made by GetDlgItem are destroyed here, so pointers it handed out stop being
    // valid.
    m_temporaries.clear();
    return hwnd;
}

void DetachWindowsOf(QWidget* top)
{
    // Objects are collected first because Detach erases from the map being walked.
    std::vector<CWnd*> objects;
    for (const auto& [hwnd, wnd] : PermanentMap())
        if (ToWidget(hwnd) == top || top->isAncestorOf(ToWidget(hwnd)))
            objects.push_back(wnd);
    for (CWnd* wnd : objects)
        wnd->Detach();
}

CWnd* CWnd::FromHandlePermanent(HWND hwnd)
{
    auto it = PermanentMap().find(hwnd);
    return it == PermanentMap().end() ? nullptr : it->second;
}

CWnd* CWnd::GetDlgItem(int id) const
{
    QWidget* self = ToWidget(m_hWnd);
    if (!self)
        return nullptr;
    // Only direct children are searched, and the first with the matching identifier property wins.
    for (QObject* child : self->children()) {
        auto* widget = qobject_cast<QWidget*>(child);
        if (!widget || widget->property(ControlIdProperty).toInt() != id)
            continue;
        // An attached object for the child is preferred over a temporary.
        if (CWnd* permanent = FromHandlePermanent(ToHandle(widget)))
            return permanent;
        // A temporary made earlier is reused, so repeated calls for one child return the same
        // pointer.
        for (const auto& temporary : m_temporaries)
            if (temporary->m_hWnd == ToHandle(widget))
                return temporary.get();
        auto temporary = std::make_unique<CWnd>();
        temporary->m_hWnd = ToHandle(widget); // not attached: the child has no object of its own
        m_temporaries.push_back(std::move(temporary));
        return m_temporaries.back().get();
    }
    return nullptr;
}

int CWnd::GetDlgCtrlID() const
{
    QWidget* self = ToWidget(m_hWnd);
    // An unbound object, or a widget without the identifier property, gives 0.
    return self ? self->property(ControlIdProperty).toInt() : 0;
}

void CWnd::MoveWindow(int x, int y, int width, int height, BOOL repaint)
{
    if (QWidget* self = ToWidget(m_hWnd)) {
        self->setGeometry(x, y, width, height);
        if (repaint)
            self->update();
    }
}

BOOL CWnd::ShowWindow(int command)
{
    QWidget* self = ToWidget(m_hWnd);
    if (!self)
        return FALSE;
    const BOOL wasVisible = self->isVisible();
    // Every command except SW_HIDE shows the widget; the return value is the visibility before the
    // call.
    self->setVisible(command != SW_HIDE);
    return wasVisible;
}

BOOL CWnd::IsWindowVisible() const
{
    QWidget* self = ToWidget(m_hWnd);
    return self && self->isVisible();
}

void CWnd::InvalidateRect(const CRect* rect, BOOL)
{
    // Every repaint of this toolkit erases the background first.
    if (QWidget* self = ToWidget(m_hWnd)) {
        // The rectangle is in the widget's own coordinates.
        if (rect)
            self->update(rect->left, rect->top, rect->Width(), rect->Height());
        else
            self->update();
    }
}

void CWnd::GetClientRect(CRect* rect) const
{
    // The origin is always (0, 0); an unbound object reports an empty rectangle.
    QWidget* self = ToWidget(m_hWnd);
    *rect = self ? CRect{0, 0, self->width(), self->height()} : CRect{};
}

BOOL CWnd::IsIconic() const
{
    QWidget* self = ToWidget(m_hWnd);
    return self && self->isMinimized();
}

CWnd* CWnd::SetFocus()
{
    if (QWidget* self = ToWidget(m_hWnd))
        self->setFocus(Qt::OtherFocusReason);
    // Always returns nullptr, never the window that had the focus before.
    return nullptr;
}

void CWnd::SetWindowText(const std::string& text)
{
    QWidget* self = ToWidget(m_hWnd);
    const QString qtext = QString::fromStdString(text);
    // Line edits come first, then buttons, then a top-level window's title; other child widgets
    // ignore the text.
    if (auto* edit = qobject_cast<QLineEdit*>(self)) {
        // An edit box given a new text shows it from its first character, the caret before
        // it, so a number wider than the box shows its leading digits, not its last ones.
        // The line edit settles how far its text is scrolled only when it paints, starting
        // from where its last paint left it, and a box made narrower since then does not find
        // its start from there; one paint with the caret at the end first brings the scroll
        // in line with the new text.
        edit->setText(qtext);
        edit->repaint();
        edit->setCursorPosition(0);
    } else if (auto* button = qobject_cast<QAbstractButton*>(self))
        button->setText(qtext);
    else if (self && self->isWindow())
        self->setWindowTitle(qtext);
}

std::u16string CWnd::GetWindowTextW() const
{
    QWidget* self = ToWidget(m_hWnd);
    if (auto* edit = qobject_cast<QLineEdit*>(self))
        return edit->text().toStdU16String();
    if (auto* button = qobject_cast<QAbstractButton*>(self))
        return button->text().toStdU16String();
    if (self && self->isWindow())
        return self->windowTitle().toStdU16String();
    return {};
}

std::string CWnd::GetWindowText() const
{
    // The UTF-16 text is converted to UTF-8 through QString.
    return QString::fromStdU16String(GetWindowTextW()).toStdString();
}

int CWnd::GetWindowTextLength() const
{
    // Counts UTF-16 code units, so a character outside the Basic Multilingual Plane counts as two.
    return static_cast<int>(GetWindowTextW().size());
}

CMenu* CWnd::GetSystemMenu(BOOL revert)
{
    // Reverting builds a fresh menu and drops any entries added since; only a dialog host gets
    // standard entries.
    if (revert || !m_systemMenu) {
        m_systemMenu = std::make_unique<CMenu>();
        if (DialogWidget* host = DialogWidget::Of(ToWidget(m_hWnd)))
            host->AddStandardMenuEntries(*m_systemMenu);
    }
    return m_systemMenu.get();
}

HICON CWnd::SetIcon(HICON icon, BOOL big)
{
    // Sending the icon through the message map lets a class handle it; the default returns 0, so
    // the previous icon comes back null.
    return reinterpret_cast<HICON>(
        SendMessage(WM_SETICON, big ? ICON_BIG : ICON_SMALL, reinterpret_cast<LPARAM>(icon)));
}

LRESULT CWnd::SendMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    return WindowProc(message, wParam, lParam);
}

LRESULT CWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // The command identifier is the low word and the notification code the high word; other
    // messages use 0 for both.
    const UINT id = message == WM_COMMAND ? LOWORD(wParam) : 0;
    const UINT code = message == WM_COMMAND ? HIWORD(wParam) : 0;
    if (const AFX_MSGMAP_ENTRY* entry = AfxFindMessageEntry(GetMessageMap(), message, code, id))
        return entry->pfn(this, wParam, lParam);
    // Commands nobody in the window answers go on to the application.
    if (message == WM_COMMAND && AfxGetApp() && AfxGetApp()->OnCmdMsg(id, code))
        return 0;
    return DefWindowProc(message, wParam, lParam);
}

BOOL CWnd::OnCmdMsg(UINT id, UINT code)
{
    // Dispatches only when this class's map has the entry, so FALSE lets the caller try the next
    // handler.
    if (!AfxFindMessageEntry(GetMessageMap(), WM_COMMAND, code, id))
        return FALSE;
    WindowProc(WM_COMMAND, MAKEWPARAM(static_cast<WORD>(id), static_cast<WORD>(code)), 0);
    return TRUE;
}

LRESULT CWnd::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    QWidget* self = ToWidget(m_hWnd);
    if (!self)
        return 0;
    switch (message) {
    case WM_SYSCOMMAND:
        // The low four bits of a system command are masked off before it is compared.
        if ((wParam & 0xFFF0) == SC_MINIMIZE)
            self->showMinimized();
        else if ((wParam & 0xFFF0) == SC_CLOSE)
            SendMessage(WM_CLOSE);
        return 0;
    case WM_ERASEBKGND:
        if (auto* dc = reinterpret_cast<CDC*>(wParam)) {
            if (auto* painter = static_cast<QPainter*>(dc->Painter()))
                painter->fillRect(self->rect(), self->palette().window());
        }
        // Reports the background as erased even when there was no painter to fill it.
        return 1;
    case WM_SETICON: {
        // One icon serves the caption and the task switcher alike.
        if (auto* icon = reinterpret_cast<HICON>(lParam))
            self->setWindowIcon(icon->icon);
        return 0;
    }
    case BM_GETCHECK:
        if (auto* button = qobject_cast<QAbstractButton*>(self))
            return button->isChecked() ? BST_CHECKED : BST_UNCHECKED;
        return 0;
    case BM_SETCHECK:
        if (auto* button = qobject_cast<QAbstractButton*>(self))
            button->setChecked(wParam == BST_CHECKED);
        return 0;
    case EM_SETSEL:
        if (auto* edit = qobject_cast<QLineEdit*>(self)) {
            const int start = static_cast<int>(wParam);
            const int end = static_cast<int>(lParam);
            // (0, -1) selects all and a start of -1 clears the selection; otherwise (2, 5) selects
            // three characters from index 2.
            if (start == 0 && end == -1)
                edit->selectAll();
            else if (start == -1)
                edit->deselect();
            else
                edit->setSelection(start, end - start);
        }
        return 0;
    default:
        return 0;
    }
}

void CWnd::OnSysCommand(UINT id, LPARAM lParam)
{
    DefWindowProc(WM_SYSCOMMAND, id, lParam);
}

void CWnd::OnPaint()
{
    // WM_PAINT has no default case above, so nothing is painted.
    DefWindowProc(WM_PAINT, 0, 0);
}

BOOL CWnd::OnEraseBkgnd(CDC* dc)
{
    return static_cast<BOOL>(DefWindowProc(WM_ERASEBKGND, reinterpret_cast<WPARAM>(dc), 0));
}

int CButton::GetCheck() const
{
    // SendMessage is not const, so the const getter casts constness away to send it.
    return static_cast<int>(const_cast<CButton*>(this)->SendMessage(BM_GETCHECK));
}

void CButton::SetCheck(int check)
{
    SendMessage(BM_SETCHECK, static_cast<WPARAM>(check));
}

void CEdit::SetSel(int start, int end)
{
    SendMessage(EM_SETSEL, start, end);
}
