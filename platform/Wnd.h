// Windows and controls as the dialog code sees them: a CWnd stands for one window of the
// toolkit and answers the operations the program calls on it (moving, showing, painting,
// text, focus, check state); CButton, CStatic and CEdit are the control objects a dialog
// binds to its children. CDC is a paint context; CMenu the window menu's entries.
#pragma once

#include "Afx.h"
#include "CString.h"
#include "MessageMap.h"

#include <memory>
#include <string>
#include <vector>

class CWnd;

// The entries of a window menu: the standard ones the platform can honour, then whatever
// the program appends. The window shows them when the menu is opened.
class CMenu {
public:
    struct Entry {
        UINT flags;
        UINT id;
        std::string text;
    };

    BOOL AppendMenu(UINT flags, UINT id = 0, const char* text = nullptr);
    const std::vector<Entry>& Entries() const { return m_entries; }

private:
    std::vector<Entry> m_entries;
};

// A paint context for one window, valid while that window paints.
class CDC {
public:
    explicit CDC(void* painter = nullptr) : m_painter(painter) {}
    CDC(const CDC&) = delete;
    CDC& operator=(const CDC&) = delete;

    void FillRect(const CRect* rect, HBRUSH brush);
    BOOL DrawIcon(int x, int y, HICON icon);
    void* Painter() const { return m_painter; }

protected:
    void* m_painter;
};

// The paint context of a window's current paint; the toolkit begins and ends the painting
// around the window's paint handler.
class CPaintDC : public CDC {
public:
    explicit CPaintDC(CWnd* wnd);
};

HBRUSH CreateSolidBrush(COLORREF color);
BOOL DeleteObject(HBRUSH brush);
int GetSystemMetrics(int index);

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
    int GetDlgCtrlID() const;

    void MoveWindow(int x, int y, int width, int height, BOOL repaint = TRUE);
    BOOL ShowWindow(int command);
    BOOL IsWindowVisible() const;
    void InvalidateRect(const CRect* rect, BOOL erase = TRUE);
    void Invalidate(BOOL erase = TRUE) { InvalidateRect(nullptr, erase); }
    void GetClientRect(CRect* rect) const;
    BOOL IsIconic() const;
    CWnd* SetFocus();

    void SetWindowText(const std::string& text);
    std::string GetWindowText() const;
    std::u16string GetWindowTextW() const;
    int GetWindowTextLength() const;

    CMenu* GetSystemMenu(BOOL revert);
    HICON SetIcon(HICON icon, BOOL big);

    // Sends a message to this window: through its message map where it has an entry,
    // otherwise to the platform's default handling.
    LRESULT SendMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0);

    // The message's journey through the message map; public for the layer's event glue.
    virtual LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam);
    BOOL OnCmdMsg(UINT id, UINT code) override;

    // The window object that stands for a handle, if one is attached.
    static CWnd* FromHandlePermanent(HWND hwnd);

protected:
    virtual LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam);
    void OnSysCommand(UINT id, LPARAM lParam);
    void OnPaint();
    BOOL OnEraseBkgnd(CDC* dc);

    HWND m_hWnd = nullptr;

private:
    std::unique_ptr<CMenu> m_systemMenu;
    // Temporary objects handed out by GetDlgItem and GetFocus for unbound children.
    mutable std::vector<std::unique_ptr<CWnd>> m_temporaries;
};

class CButton : public CWnd {
public:
    int GetCheck() const;
    void SetCheck(int check);
};

class CStatic : public CWnd {};

class CEdit : public CWnd {
public:
    void SetSel(int start, int end);
};
