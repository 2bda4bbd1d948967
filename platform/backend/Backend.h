// The one seam between the dialog layer and a widget toolkit. A backend builds a dialog's
// window and controls from the template with a given identifier, moves, shows and reads
// them, runs modal loops, paints, shows message boxes, opens addresses and starts help.
// What happens in a window (a click, a key that stands for a command, a paint) it reports
// to the WindowEvents the layer gave when the window was built. It knows windows by their
// handles and nothing of the classes above it. The operations are shaped after the
// Windows API, so a backend over it maps each onto one or two calls.
//
// One backend is built into the program, chosen at build time (OSTRALIN_BACKEND); each
// lives in a folder of its own beside this header and defines BuiltInBackend.
#pragma once

#include <Afx.h>

#include <optional>
#include <string>

// What a dialog's window reports to the layer while it lives.
class WindowEvents {
public:
    // A click on a control, or a key that stands for one (Enter for the default button,
    // Esc for Cancel): the control's identifier and notification code.
    virtual void OnCommandEvent(UINT id, UINT code) = 0;
    // A window-menu entry or a caption button: the command's identifier.
    virtual void OnSysCommandEvent(UINT command) = 0;
    // F1 in the window.
    virtual void OnHelpEvent() = 0;
    // The window paints: first its background on the given paint context, which the
    // backend erases itself when this returns false; then the rest.
    virtual bool OnEraseBackgroundEvent(HDC dc) = 0;
    virtual void OnPaintEvent() = 0;

protected:
    ~WindowEvents() = default;
};

class Backend {
public:
    virtual ~Backend() = default;

    // Starts the toolkit for a program of this name, and nothing else from its command line;
    // StopToolkit ends it when it has been called as often as StartToolkit.
    virtual void StartToolkit(const char* programName) = 0;
    virtual void StopToolkit() = 0;
    // The full path of the program file.
    virtual std::string ProgramPath() = 0;

    // Builds a dialog's window and its controls from a template, laid out in the dialog
    // units of the template's font, hidden; nullptr when there is no such template.
    virtual HWND CreateDialogWindow(UINT templateId, HWND owner, WindowEvents& events) = 0;
    // Shows a dialog placed as its template says and runs its modal loop until EndModal;
    // its owner takes no input meanwhile. With focusFirstTabStop the keyboard focus starts
    // on the first tab stop. Returns EndModal's result.
    virtual INT_PTR RunModal(HWND dialog, bool focusFirstTabStop) = 0;
    virtual void EndModal(HWND dialog, INT_PTR result) = 0;
    virtual void DestroyWindow(HWND window) = 0;
    // The dialog that holds the keyboard focus or runs the innermost modal loop.
    virtual HWND GetActiveWindow() = 0;

    virtual HWND GetDlgItem(HWND dialog, int id) = 0;
    virtual bool IsChild(HWND parent, HWND window) = 0;
    // Client pixels of the parent.
    virtual void MoveWindow(HWND window, int x, int y, int width, int height, bool repaint) = 0;
    // Returns whether the window was visible before.
    virtual bool ShowWindow(HWND window, int command) = 0;
    virtual bool IsWindowVisible(HWND window) = 0;
    virtual bool IsIconic(HWND window) = 0;
    // The whole client area for no rectangle.
    virtual void InvalidateRect(HWND window, const CRect* rect, bool erase) = 0;
    virtual CRect GetClientRect(HWND window) = 0;
    virtual void SetFocus(HWND window) = 0;

    // The text of an edit box, as UTF-8 and, for reading numbers, as UTF-16.
    virtual void SetWindowText(HWND window, const std::string& text) = 0;
    virtual std::string GetWindowText(HWND window) = 0;
    virtual std::u16string GetWindowTextW(HWND window) = 0;
    virtual void SelectAllText(HWND edit) = 0;
    virtual int GetCheck(HWND button) = 0;
    // Sets the check state without a click notification.
    virtual void SetCheck(HWND button, int check) = 0;

    // The window menu: the standard entries the window's style allows, then what the
    // program appends.
    virtual HMENU GetSystemMenu(HWND window, bool revert) = 0;
    virtual bool AppendMenu(HMENU menu, UINT flags, UINT id, const char* text) = 0;

    // Resources by identifier. Icons are shared: loaded once and never destroyed.
    virtual HICON LoadIcon(UINT id) = 0;
    virtual std::optional<std::string> LoadString(UINT id) = 0;
    virtual void SetIcon(HWND window, HICON icon, bool big) = 0;

    // Painting, inside the window's paint event.
    virtual HDC BeginPaint(HWND window) = 0;
    virtual void EndPaint(HWND window, HDC dc) = 0;
    virtual HBRUSH CreateSolidBrush(COLORREF color) = 0;
    virtual bool DeleteObject(HBRUSH brush) = 0;
    virtual void FillRect(HDC dc, const CRect& rect, HBRUSH brush) = 0;
    virtual bool DrawIcon(HDC dc, int x, int y, HICON icon) = 0;
    virtual int GetSystemMetrics(int index) = 0;

    // The desktop outside the program. A message box is modal over its owner, with one
    // OK button; it returns the button pressed.
    virtual int MessageBox(HWND owner, const std::string& text, const std::string& caption,
                           UINT type) = 0;
    // Opens an address with the desktop's opener; false when that failed.
    virtual bool OpenUrl(const std::string& url) = 0;
    // Starts the help viewer on a help file; false when it could not be started.
    virtual bool LaunchHelp(const std::string& helpFile, UINT command, DWORD context) = 0;
};

// The backend in use: the one built into the program unless a test installed another.
Backend& AfxBackend();
// Installs a backend (nullptr restores the built-in one); returns the one it replaces.
Backend* AfxSetBackend(Backend* backend);

// Defined by the backend built into the program.
Backend& BuiltInBackend();
