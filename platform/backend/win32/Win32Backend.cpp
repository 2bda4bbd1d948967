// The backend over the Windows API. A handle is Windows' own: a dialog's window is built
// by the dialog manager from the extended template made from the program's tables, with
// the pictures, the icon and the strings compiled into the program file. The modal loop is
// the dialog manager's keyboard handling (Tab, Enter, Esc) over a loop of this backend's,
// which also takes F1 for the layer's help route.
#include "Win32Backend.h"

#include "DialogTemplateEx.h"

#include <Backend.h>
#include <ResourceTables.h>
#include <WideText.h>

#include <shellapi.h>

#include <algorithm>
#include <map>
#include <vector>

namespace {

// What the backend keeps of a dialog while it lives.
struct DialogState {
    WindowEvents* events = nullptr;
    bool ended = false;
    INT_PTR result = 0;
    bool painted = false; // the paint under way began a paint of its own
    PAINTSTRUCT paint{};
};

// The dialogs whose modal loops run, the innermost last.
std::vector<HWND>& RunningDialogs()
{
    static std::vector<HWND> running;
    return running;
}

std::map<HWND, DialogState>& Dialogs()
{
    static std::map<HWND, DialogState> dialogs;
    return dialogs;
}

DialogState* StateOf(HWND dialog)
{
    const auto found = Dialogs().find(dialog);
    return found == Dialogs().end() ? nullptr : &found->second;
}

HINSTANCE ProgramModule()
{
    return GetModuleHandleW(nullptr);
}

bool IsProgramCommand(WPARAM command)
{
    // The window menu's own entries are the system's, from 0xF000 on; of those the layer
    // answers closing and minimizing, the rest (moving, the menu itself, restoring) stay
    // the system's.
    const WPARAM system = command & 0xFFF0;
    return command < 0xF000 || system == SC_CLOSE || system == SC_MINIMIZE;
}

INT_PTR CALLBACK DialogProcedure(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_INITDIALOG) {
        Dialogs()[dialog].events = reinterpret_cast<WindowEvents*>(lParam);
        return FALSE; // the focus is placed when the dialog shows
    }
    DialogState* state = StateOf(dialog);
    if (!state || !state->events)
        return FALSE;
    WindowEvents& events = *state->events;
    switch (message) {
    case WM_COMMAND:
        events.OnCommandEvent(LOWORD(wParam), HIWORD(wParam));
        return TRUE;
    case WM_SYSCOMMAND:
        if (!IsProgramCommand(wParam))
            return FALSE;
        events.OnSysCommandEvent(static_cast<UINT>(wParam));
        return TRUE;
    case WM_HELP:
        // F1 reaches the layer from the modal loop; the system's own request goes no further.
        return TRUE;
    case WM_ERASEBKGND:
        if (!events.OnEraseBackgroundEvent(reinterpret_cast<HDC>(wParam)))
            return FALSE;
        SetWindowLongPtrW(dialog, DWLP_MSGRESULT, 1);
        return TRUE;
    case WM_PAINT:
        state->painted = false;
        events.OnPaintEvent();
        // A paint the layer left alone is the dialog manager's.
        return state->painted ? TRUE : FALSE;
    case WM_NCDESTROY:
        Dialogs().erase(dialog);
        return FALSE;
    default:
        return FALSE;
    }
}

// F1 without Shift, Ctrl or Alt.
bool IsHelpKey(const MSG& msg)
{
    return msg.message == WM_KEYDOWN && msg.wParam == VK_F1 && GetKeyState(VK_SHIFT) >= 0 &&
           GetKeyState(VK_CONTROL) >= 0 && GetKeyState(VK_MENU) >= 0;
}

// Centred over the owner's window, or on the primary monitor's work area, and kept within
// the work area of the monitor it lands on.
void PlaceForShowing(HWND dialog, HWND owner)
{
    RECT window{};
    GetWindowRect(dialog, &window);
    const int width = window.right - window.left;
    const int height = window.bottom - window.top;
    RECT over{};
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &over, 0);
    RECT area = over;
    if (owner) {
        GetWindowRect(owner, &over);
        MONITORINFO monitor{};
        monitor.cbSize = sizeof monitor;
        if (GetMonitorInfoW(MonitorFromWindow(owner, MONITOR_DEFAULTTOPRIMARY), &monitor))
            area = monitor.rcWork;
    }
    int x = over.left + (over.right - over.left - width) / 2;
    int y = over.top + (over.bottom - over.top - height) / 2;
    x = std::max(static_cast<int>(area.left), std::min(x, static_cast<int>(area.right) - width));
    y = std::max(static_cast<int>(area.top), std::min(y, static_cast<int>(area.bottom) - height));
    SetWindowPos(dialog, nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

class Win32Backend : public Backend {
public:
    void StartToolkit(const char*) override {}
    void StopToolkit() override {}

    std::string ProgramPath() override
    {
        std::wstring path(MAX_PATH, L'\0');
        for (;;) {
            const DWORD length =
                GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
            if (length < path.size()) {
                path.resize(length);
                return Narrow(path);
            }
            path.resize(path.size() * 2);
        }
    }

    HWND CreateDialogWindow(UINT templateId, HWND owner, WindowEvents& events) override
    {
        const DialogTemplate* dialog = AfxGetResourceModule().FindDialog(templateId);
        if (!dialog)
            return nullptr;
        const std::vector<WORD> words = BuildDialogTemplateEx(*dialog, true);
        return CreateDialogIndirectParamW(ProgramModule(),
                                          reinterpret_cast<LPCDLGTEMPLATEW>(words.data()), owner,
                                          DialogProcedure, reinterpret_cast<LPARAM>(&events));
    }

    INT_PTR RunModal(HWND dialog, bool focusFirstTabStop) override
    {
        DialogState* state = StateOf(dialog);
        if (!state)
            return -1;
        const HWND owner = GetWindow(dialog, GW_OWNER);
        const bool ownerWasEnabled = owner && !EnableWindow(owner, FALSE);
        PlaceForShowing(dialog, owner);
        ::ShowWindow(dialog, SW_SHOWNORMAL);
        SetForegroundWindow(dialog);
        if (focusFirstTabStop)
            if (const HWND first = GetNextDlgTabItem(dialog, nullptr, FALSE))
                SendMessageW(dialog, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(first), TRUE);

        RunningDialogs().push_back(dialog);
        MSG msg{};
        while (!state->ended) {
            const BOOL got = GetMessageW(&msg, nullptr, 0, 0);
            if (got <= 0) {
                // The program is asked to quit: the request stays for the loop outside.
                if (got == 0)
                    PostQuitMessage(static_cast<int>(msg.wParam));
                break;
            }
            DispatchModalMessage(msg);
            state = StateOf(dialog);
            if (!state)
                break;
        }
        std::erase(RunningDialogs(), dialog);
        // The owner takes input again before the dialog hides, so it is the window that
        // becomes active.
        if (owner && ownerWasEnabled)
            EnableWindow(owner, TRUE);
        if (!state)
            return -1;
        const INT_PTR result = state->result;
        ::ShowWindow(dialog, SW_HIDE);
        if (owner)
            SetActiveWindow(owner);
        return result;
    }

    void EndModal(HWND dialog, INT_PTR result) override
    {
        if (DialogState* state = StateOf(dialog)) {
            state->ended = true;
            state->result = result;
            PostMessageW(dialog, WM_NULL, 0, 0); // wakes the loop
        }
    }

    void DestroyWindow(HWND window) override
    {
        if (window)
            ::DestroyWindow(window);
    }

    HWND GetActiveWindow() override
    {
        // The dialog that holds the focus, or the innermost one running.
        HWND window = ::GetFocus();
        while (window && !StateOf(window))
            window = GetParent(window);
        if (window)
            return window;
        window = ::GetActiveWindow();
        return StateOf(window) ? window : nullptr;
    }

    HWND GetDlgItem(HWND dialog, int id) override
    {
        return dialog ? ::GetDlgItem(dialog, id) : nullptr;
    }

    bool IsChild(HWND parent, HWND window) override
    {
        return parent && window && ::IsChild(parent, window);
    }

    void MoveWindow(HWND window, int x, int y, int width, int height, bool repaint) override
    {
        ::MoveWindow(window, x, y, width, height, repaint ? TRUE : FALSE);
    }

    bool ShowWindow(HWND window, int command) override
    {
        return window && ::ShowWindow(window, command);
    }

    bool IsWindowVisible(HWND window) override { return window && ::IsWindowVisible(window); }

    bool IsIconic(HWND window) override { return window && ::IsIconic(window); }

    void InvalidateRect(HWND window, const CRect* rect, bool erase) override
    {
        if (!rect) {
            ::InvalidateRect(window, nullptr, erase ? TRUE : FALSE);
            return;
        }
        const RECT area{rect->left, rect->top, rect->right, rect->bottom};
        ::InvalidateRect(window, &area, erase ? TRUE : FALSE);
    }

    CRect GetClientRect(HWND window) override
    {
        RECT client{};
        if (!window || !::GetClientRect(window, &client))
            return {};
        return {client.left, client.top, client.right, client.bottom};
    }

    void SetFocus(HWND window) override { ::SetFocus(window); }

    void SetWindowText(HWND window, const std::string& text) override
    {
        SetWindowTextW(window, Wide(text).c_str());
    }

    std::string GetWindowText(HWND window) override { return Narrow(WindowText(window)); }

    std::u16string GetWindowTextW(HWND window) override
    {
        const std::wstring text = WindowText(window);
        return std::u16string(text.begin(), text.end());
    }

    void SelectAllText(HWND edit) override { SendMessageW(edit, EM_SETSEL, 0, -1); }

    int GetCheck(HWND button) override
    {
        return static_cast<int>(SendMessageW(button, BM_GETCHECK, 0, 0));
    }

    void SetCheck(HWND button, int check) override
    {
        SendMessageW(button, BM_SETCHECK, static_cast<WPARAM>(check), 0);
    }

    HMENU GetSystemMenu(HWND window, bool revert) override
    {
        return ::GetSystemMenu(window, revert ? TRUE : FALSE);
    }

    bool AppendMenu(HMENU menu, UINT flags, UINT id, const char* text) override
    {
        const std::wstring wide = Wide(text ? text : "");
        return AppendMenuW(menu, flags, id, (flags & MF_SEPARATOR) ? nullptr : wide.c_str());
    }

    HICON LoadIcon(UINT id) override
    {
        // At the system's standard icon size, shared: the system keeps it.
        return static_cast<HICON>(LoadImageW(ProgramModule(), MAKEINTRESOURCEW(id), IMAGE_ICON,
                                             ::GetSystemMetrics(SM_CXICON),
                                             ::GetSystemMetrics(SM_CYICON), LR_SHARED));
    }

    std::optional<std::string> LoadString(UINT id) override
    {
        const wchar_t* text = nullptr;
        const int length = LoadStringW(ProgramModule(), id, reinterpret_cast<LPWSTR>(&text), 0);
        if (length <= 0 || !text)
            return std::nullopt;
        return Narrow(std::wstring(text, static_cast<size_t>(length)));
    }

    void SetIcon(HWND window, HICON icon, bool big) override
    {
        SendMessageW(window, WM_SETICON, big ? ICON_BIG : ICON_SMALL,
                     reinterpret_cast<LPARAM>(icon));
    }

    HDC BeginPaint(HWND window) override
    {
        DialogState* state = StateOf(window);
        if (!state)
            return nullptr;
        state->painted = true;
        return ::BeginPaint(window, &state->paint);
    }

    void EndPaint(HWND window, HDC) override
    {
        if (DialogState* state = StateOf(window))
            ::EndPaint(window, &state->paint);
    }

    HBRUSH CreateSolidBrush(COLORREF color) override { return ::CreateSolidBrush(color); }

    bool DeleteObject(HBRUSH brush) override { return brush && ::DeleteObject(brush); }

    void FillRect(HDC dc, const CRect& rect, HBRUSH brush) override
    {
        const RECT area{rect.left, rect.top, rect.right, rect.bottom};
        ::FillRect(dc, &area, brush);
    }

    bool DrawIcon(HDC dc, int x, int y, HICON icon) override
    {
        return dc && icon && ::DrawIcon(dc, x, y, icon);
    }

    int GetSystemMetrics(int index) override { return ::GetSystemMetrics(index); }

    int MessageBox(HWND owner, const std::string& text, const std::string& caption,
                   UINT type) override
    {
        return MessageBoxW(owner, Wide(text).c_str(), Wide(caption).c_str(), type | MB_OK);
    }

    bool OpenUrl(const std::string& url) override
    {
        const auto result = reinterpret_cast<INT_PTR>(
            ShellExecuteW(nullptr, L"open", Wide(url).c_str(), nullptr, nullptr, SW_SHOW));
        return result > 32;
    }

    bool LaunchHelp(const std::string& helpFile, UINT command, DWORD context) override
    {
        return WinHelpW(::GetActiveWindow(), Wide(helpFile).c_str(), command, context);
    }

private:
    static std::wstring WindowText(HWND window)
    {
        if (!window)
            return {};
        std::wstring text(static_cast<size_t>(GetWindowTextLengthW(window)) + 1, L'\0');
        const int length = ::GetWindowTextW(window, text.data(), static_cast<int>(text.size()));
        text.resize(static_cast<size_t>(std::max(length, 0)));
        return text;
    }
};

} // namespace

void DispatchModalMessage(MSG& msg)
{
    const HWND dialog = RunningDialogs().empty() ? nullptr : RunningDialogs().back();
    if (dialog && IsHelpKey(msg) && (msg.hwnd == dialog || ::IsChild(dialog, msg.hwnd))) {
        if (DialogState* state = StateOf(dialog))
            state->events->OnHelpEvent();
        return;
    }
    if (!dialog || !IsDialogMessageW(dialog, &msg)) {
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
}

Backend& BuiltInBackend()
{
    static Win32Backend backend;
    return backend;
}
