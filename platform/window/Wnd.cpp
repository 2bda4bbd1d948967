#include "Wnd.h"

#include <AppState.h>
#include <Backend.h>

#include <unordered_map>

namespace {

// The permanent objects: each attached window object, found by its handle.
std::unordered_map<HWND, CWnd*>& PermanentMap()
{
    static std::unordered_map<HWND, CWnd*> map;
    return map;
}

} // namespace

BOOL CMenu::AppendMenu(UINT flags, UINT id, const char* text)
{
    return AfxBackend().AppendMenu(m_hMenu, flags, id, text) ? TRUE : FALSE;
}

void CDC::FillRect(const CRect* rect, HBRUSH brush)
{
    if (rect)
        AfxBackend().FillRect(m_hDC, *rect, brush);
}

BOOL CDC::DrawIcon(int x, int y, HICON icon)
{
    return AfxBackend().DrawIcon(m_hDC, x, y, icon) ? TRUE : FALSE;
}

CPaintDC::CPaintDC(CWnd* wnd)
    : CDC(AfxBackend().BeginPaint(wnd->GetSafeHwnd())), m_hWnd(wnd->GetSafeHwnd())
{
}

CPaintDC::~CPaintDC()
{
    AfxBackend().EndPaint(m_hWnd, m_hDC);
}

#if !defined(_WIN32)
HBRUSH CreateSolidBrush(COLORREF color)
{
    return AfxBackend().CreateSolidBrush(color);
}

BOOL DeleteObject(HBRUSH brush)
{
    return AfxBackend().DeleteObject(brush) ? TRUE : FALSE;
}

int GetSystemMetrics(int index)
{
    return AfxBackend().GetSystemMetrics(index);
}
#endif

CWnd::~CWnd()
{
    Detach();
}

BOOL CWnd::Attach(HWND hwnd)
{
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
    if (it != PermanentMap().end() && it->second == this)
        PermanentMap().erase(it);
    m_hWnd = nullptr;
    m_systemMenu.m_hMenu = nullptr;
    m_temporaries.clear();
    return hwnd;
}

void CWnd::DetachWindowsOf(HWND window)
{
    Backend& backend = AfxBackend();
    std::vector<CWnd*> objects;
    for (const auto& [hwnd, wnd] : PermanentMap())
        if (hwnd == window || backend.IsChild(window, hwnd))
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
    HWND child = m_hWnd ? AfxBackend().GetDlgItem(m_hWnd, id) : nullptr;
    if (!child)
        return nullptr;
    if (CWnd* permanent = FromHandlePermanent(child))
        return permanent;
    for (const auto& temporary : m_temporaries)
        if (temporary->m_hWnd == child)
            return temporary.get();
    auto temporary = std::make_unique<CWnd>();
    temporary->m_hWnd = child; // not attached: the child has no object of its own
    m_temporaries.push_back(std::move(temporary));
    return m_temporaries.back().get();
}

void CWnd::MoveWindow(int x, int y, int width, int height, BOOL repaint)
{
    AfxBackend().MoveWindow(m_hWnd, x, y, width, height, repaint != FALSE);
}

BOOL CWnd::ShowWindow(int command)
{
    return AfxBackend().ShowWindow(m_hWnd, command) ? TRUE : FALSE;
}

BOOL CWnd::IsWindowVisible() const
{
    return AfxBackend().IsWindowVisible(m_hWnd) ? TRUE : FALSE;
}

void CWnd::InvalidateRect(const CRect* rect, BOOL erase)
{
    AfxBackend().InvalidateRect(m_hWnd, rect, erase != FALSE);
}

void CWnd::GetClientRect(CRect* rect) const
{
    *rect = AfxBackend().GetClientRect(m_hWnd);
}

BOOL CWnd::IsIconic() const
{
    return AfxBackend().IsIconic(m_hWnd) ? TRUE : FALSE;
}

void CWnd::SetFocus()
{
    AfxBackend().SetFocus(m_hWnd);
}

void CWnd::SetWindowText(const std::string& text)
{
    AfxBackend().SetWindowText(m_hWnd, text);
}

std::string CWnd::GetWindowText() const
{
    return AfxBackend().GetWindowText(m_hWnd);
}

std::u16string CWnd::GetWindowTextW() const
{
    return AfxBackend().GetWindowTextW(m_hWnd);
}

CMenu* CWnd::GetSystemMenu(BOOL revert)
{
    m_systemMenu.m_hMenu = AfxBackend().GetSystemMenu(m_hWnd, revert != FALSE);
    return m_systemMenu.m_hMenu ? &m_systemMenu : nullptr;
}

void CWnd::SetIcon(HICON icon, BOOL big)
{
    AfxBackend().SetIcon(m_hWnd, icon, big != FALSE);
}

LRESULT CWnd::SendMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    return WindowProc(message, wParam, lParam);
}

LRESULT CWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    const UINT id = message == WM_COMMAND ? LOWORD(wParam) : 0;
    const UINT code = message == WM_COMMAND ? HIWORD(wParam) : 0;
    if (const AFX_MSGMAP_ENTRY* entry = AfxFindMessageEntry(GetMessageMap(), message, code, id))
        return entry->pfn(this, wParam, lParam);
    if (message == WM_COMMAND && AfxGetThread() && AfxGetThread()->OnCmdMsg(id, code))
        return 0;
    return DefWindowProc(message, wParam, lParam);
}

LRESULT CWnd::DefWindowProc(UINT message, WPARAM wParam, LPARAM)
{
    if (message == WM_SYSCOMMAND) {
        if ((wParam & 0xFFF0) == SC_MINIMIZE)
            AfxBackend().ShowWindow(m_hWnd, SW_MINIMIZE);
        else if ((wParam & 0xFFF0) == SC_CLOSE)
            OnClose();
    }
    // Everything else has nothing to do by default; a background left unerased is erased
    // by the backend.
    return 0;
}

void CWnd::OnClose() {}

void CWnd::OnSysCommand(UINT id, LPARAM lParam)
{
    DefWindowProc(WM_SYSCOMMAND, id, lParam);
}

void CWnd::OnPaint() {}

BOOL CWnd::OnEraseBkgnd(CDC*)
{
    return FALSE;
}

int CButton::GetCheck() const
{
    return AfxBackend().GetCheck(m_hWnd);
}

void CButton::SetCheck(int check)
{
    AfxBackend().SetCheck(m_hWnd, check);
}
