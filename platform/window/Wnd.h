// Windows and controls as the dialog code sees them: a CWnd stands for one window of the
// backend and answers the operations the program calls on it (moving, showing, painting,
// text, focus, check state) by calling the backend directly; CButton, CStatic and CEdit
// are the control objects a dialog binds to its children. CDC is a paint context; CMenu a
// window menu.
#pragma once

#include "CString.h"

#include <Afx.h>
#include <MessageMap.h>

#include <memory>
#include <string>
#include <vector>

class CMenu {
public:
    explicit CMenu(HMENU menu = nullptr) : m_hMenu(menu) {}

    BOOL AppendMenu(UINT flags, UINT id = 0, const char* text = nullptr);

    HMENU m_hMenu;
};

// A paint context for one window, valid while that window paints.
class CDC {
public:
    explicit CDC(HDC dc = nullptr) : m_hDC(dc) {}
    CDC(const CDC&) = delete;
    CDC& operator=(const CDC&) = delete;

    HDC GetSafeHdc() const { return m_hDC; }
    void FillRect(const CRect* rect, HBRUSH brush);
    BOOL DrawIcon(int x, int y, HICON icon);

    HDC m_hDC;
};

class CWnd;

// The paint context of a window's current paint, from its beginning to its end.
class CPaintDC : public CDC {
public:
    explicit CPaintDC(CWnd* wnd);
    ~CPaintDC();

private:
    HWND m_hWnd;
};

// Brushes and metrics; on Windows these are the system's own functions.
#if !defined(_WIN32)
HBRUSH CreateSolidBrush(COLORREF color);
BOOL DeleteObject(HBRUSH brush);
int GetSystemMetrics(int index);
#endif

class CWnd : public CCmdTarget {
public:
    CWnd() = default;
    CWnd(const CWnd&) = delete;
    CWnd& operator=(const CWnd&) = delete;
    ~CWnd() override;

    HWND GetSafeHwnd() const { return m_hWnd; }
    BOOL Attach(HWND hwnd);
    HWND Detach();

    CWnd* GetDlgItem(int id) const;

    void MoveWindow(int x, int y, int width, int height, BOOL repaint = TRUE);
    BOOL ShowWindow(int command);
    BOOL IsWindowVisible() const;
    void InvalidateRect(const CRect* rect, BOOL erase = TRUE);
    void GetClientRect(CRect* rect) const;
    BOOL IsIconic() const;
    void SetFocus();

    void SetWindowText(const std::string& text);
    std::string GetWindowText() const;
    std::u16string GetWindowTextW() const;

    CMenu* GetSystemMenu(BOOL revert);
    void SetIcon(HICON icon, BOOL big);

    // Sends a message to this window: through its message map where it has an entry,
    // otherwise to the default handling.
    LRESULT SendMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0);

    // The window object that stands for a handle, if one is attached.
    static CWnd* FromHandlePermanent(HWND hwnd);
    // Detaches the window objects bound to a window and to its children.
    static void DetachWindowsOf(HWND window);

protected:
    // A message's journey: the class's message map and its bases', then, for a command no
    // window answers, the application's, then the default handling.
    virtual LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam);
    virtual LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam);
    // The window menu's Close or the caption's close box.
    virtual void OnClose();
    void OnSysCommand(UINT id, LPARAM lParam);
    void OnPaint();
    BOOL OnEraseBkgnd(CDC* dc);

    HWND m_hWnd = nullptr;

private:
    CMenu m_systemMenu;
    // Temporary objects handed out by GetDlgItem for children without one of their own.
    mutable std::vector<std::unique_ptr<CWnd>> m_temporaries;
};

class CButton : public CWnd {
public:
    int GetCheck() const;
    // Sets the check state; no click is reported.
    void SetCheck(int check);
};

class CStatic : public CWnd {};

class CEdit : public CWnd {};
