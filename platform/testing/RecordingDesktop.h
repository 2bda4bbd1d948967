// A stand-in for the desktop outside the program, for tests: message boxes are answered
// at once with OK, the opener and the help viewer are not started, and every call is
// recorded. Everything else goes to the backend it replaces, so the windows are real.
#pragma once

#include <Backend.h>

#include <string>
#include <vector>

class CWnd;

class RecordingDesktop : public Backend {
public:
    struct Call {
        std::string kind; // "MessageBox", "OpenUrl" or "LaunchHelp"
        std::string text; // message, address or help file
        std::string caption;
        UINT type = 0;
        DWORD context = 0;
        CWnd* owner = nullptr; // the window a message box is modal over
    };

    // Installs itself for its lifetime.
    RecordingDesktop();
    ~RecordingDesktop() override;
    RecordingDesktop(const RecordingDesktop&) = delete;
    RecordingDesktop& operator=(const RecordingDesktop&) = delete;

    int MessageBox(HWND owner, const std::string& text, const std::string& caption,
                   UINT type) override;
    bool OpenUrl(const std::string& url) override;
    bool LaunchHelp(const std::string& helpFile, UINT command, DWORD context) override;

    std::vector<Call> calls;
    // Messages shown, in order.
    std::vector<std::string> Messages() const;

    void StartToolkit(const char* programName) override { m_real.StartToolkit(programName); }
    void StopToolkit() override { m_real.StopToolkit(); }
    std::string ProgramPath() override { return m_real.ProgramPath(); }
    HWND CreateDialogWindow(UINT templateId, HWND owner, WindowEvents& events) override
    {
        return m_real.CreateDialogWindow(templateId, owner, events);
    }
    INT_PTR RunModal(HWND dialog, bool focusFirstTabStop) override
    {
        return m_real.RunModal(dialog, focusFirstTabStop);
    }
    void EndModal(HWND dialog, INT_PTR result) override { m_real.EndModal(dialog, result); }
    void DestroyWindow(HWND window) override { m_real.DestroyWindow(window); }
    HWND GetActiveWindow() override { return m_real.GetActiveWindow(); }
    HWND GetDlgItem(HWND dialog, int id) override { return m_real.GetDlgItem(dialog, id); }
    bool IsChild(HWND parent, HWND window) override { return m_real.IsChild(parent, window); }
    void MoveWindow(HWND window, int x, int y, int width, int height, bool repaint) override
    {
        m_real.MoveWindow(window, x, y, width, height, repaint);
    }
    bool ShowWindow(HWND window, int command) override
    {
        return m_real.ShowWindow(window, command);
    }
    bool IsWindowVisible(HWND window) override { return m_real.IsWindowVisible(window); }
    bool IsIconic(HWND window) override { return m_real.IsIconic(window); }
    void InvalidateRect(HWND window, const CRect* rect, bool erase) override
    {
        m_real.InvalidateRect(window, rect, erase);
    }
    CRect GetClientRect(HWND window) override { return m_real.GetClientRect(window); }
    void SetFocus(HWND window) override { m_real.SetFocus(window); }
    void SetWindowText(HWND window, const std::string& text) override
    {
        m_real.SetWindowText(window, text);
    }
    std::string GetWindowText(HWND window) override { return m_real.GetWindowText(window); }
    std::u16string GetWindowTextW(HWND window) override { return m_real.GetWindowTextW(window); }
    void SelectAllText(HWND edit) override { m_real.SelectAllText(edit); }
    int GetCheck(HWND button) override { return m_real.GetCheck(button); }
    void SetCheck(HWND button, int check) override { m_real.SetCheck(button, check); }
    HMENU GetSystemMenu(HWND window, bool revert) override
    {
        return m_real.GetSystemMenu(window, revert);
    }
    bool AppendMenu(HMENU menu, UINT flags, UINT id, const char* text) override
    {
        return m_real.AppendMenu(menu, flags, id, text);
    }
    HICON LoadIcon(UINT id) override { return m_real.LoadIcon(id); }
    std::optional<std::string> LoadString(UINT id) override { return m_real.LoadString(id); }
    void SetIcon(HWND window, HICON icon, bool big) override { m_real.SetIcon(window, icon, big); }
    HDC BeginPaint(HWND window) override { return m_real.BeginPaint(window); }
    void EndPaint(HWND window, HDC dc) override { m_real.EndPaint(window, dc); }
    HBRUSH CreateSolidBrush(COLORREF color) override { return m_real.CreateSolidBrush(color); }
    bool DeleteObject(HBRUSH brush) override { return m_real.DeleteObject(brush); }
    void FillRect(HDC dc, const CRect& rect, HBRUSH brush) override
    {
        m_real.FillRect(dc, rect, brush);
    }
    bool DrawIcon(HDC dc, int x, int y, HICON icon) override
    {
        return m_real.DrawIcon(dc, x, y, icon);
    }
    int GetSystemMetrics(int index) override { return m_real.GetSystemMetrics(index); }

private:
    Backend& m_real;
    Backend* m_previous;
};
