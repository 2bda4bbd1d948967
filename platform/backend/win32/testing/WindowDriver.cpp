// The test driver over the Windows API: keys and clicks are real input (SendInput), which
// the system queues for the window in front and the running modal loop hands on; what the
// window shows is read back from its controls and from the screen.
#include "WindowDriver.h"

#include "PngFile.h"
#include "Win32Backend.h"

#include <AppState.h>
#include <Backend.h>
#include <Dialog.h>
#include <WideText.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <filesystem>
#include <initializer_list>
#include <ios>
#include <iterator>
#include <map>

namespace {

// The timer that blinks a box's caret.
constexpr UINT WM_SYSTIMER = 0x0118;

CDialog* DialogOf(HWND window)
{
    return dynamic_cast<CDialog*>(CWnd::FromHandlePermanent(window));
}

// A control of the dialog; a missing one fails the test.
HWND Child(const CDialog& dialog, int id)
{
    const HWND control = GetDlgItem(dialog.GetSafeHwnd(), id);
    if (!control)
        ADD_FAILURE() << "no control " << id;
    return control;
}

std::wstring ClassName(HWND window)
{
    wchar_t name[64] = {};
    GetClassNameW(window, name, 64);
    return name;
}

std::string TextOf(HWND window)
{
    return BuiltInBackend().GetWindowText(window);
}

// Where a box's selection starts and ends; the caret stands at its end.
struct Selection {
    DWORD start = 0;
    DWORD end = 0;
};

Selection SelectionOf(HWND box)
{
    Selection selection;
    SendMessageW(box, EM_GETSEL, reinterpret_cast<WPARAM>(&selection.start),
                 reinterpret_cast<LPARAM>(&selection.end));
    return selection;
}

// The program's visible top-level windows that match, the topmost first.
std::vector<HWND> ThreadWindows(bool (*matches)(HWND))
{
    struct Search {
        bool (*matches)(HWND);
        std::vector<HWND> found;
    } search{matches, {}};
    EnumThreadWindows(
        GetCurrentThreadId(),
        [](HWND window, LPARAM data) -> BOOL {
            auto* s = reinterpret_cast<Search*>(data);
            if (IsWindowVisible(window) && s->matches(window))
                s->found.push_back(window);
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&search));
    return search.found;
}

bool IsMenu(HWND window)
{
    return ClassName(window) == L"#32768";
}

bool IsMessageBox(HWND window)
{
    return ClassName(window) == L"#32770" && !DialogOf(window);
}

bool IsOpenDialog(HWND window)
{
    return DialogOf(window) && IsWindowEnabled(window);
}

// The system sends keys to the window in front; a window that another one has pushed back
// (the virtual desktop's as it starts) is brought to the front first.
void BringToFront(HWND window)
{
    for (int tries = 0; tries < 50 && GetForegroundWindow() != window; ++tries) {
        SetForegroundWindow(window);
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
    }
    if (GetForegroundWindow() != window)
        ADD_FAILURE() << "the window never came to the front";
}

// What the timer of a test's run waits for: a new dialog, a menu, a message box.
struct Waiting {
    std::deque<std::function<void(WindowDriver&)>> dialogs;
    std::function<std::string(const std::vector<std::string>&)> menu;
    std::function<void(HWND)> messageBox;
    std::vector<HWND> driven;        // dialogs whose steps are running, the innermost last
    std::map<UINT_PTR, HWND> checks; // dialogs to end if their steps left them open
    int idleTicks = 0;
};

Waiting& Wait()
{
    static Waiting waiting;
    return waiting;
}

std::vector<std::string> MenuEntries(HMENU menu)
{
    std::vector<std::string> entries;
    const int count = GetMenuItemCount(menu);
    for (int i = 0; i < count; ++i) {
        MENUITEMINFOW item{};
        item.cbSize = sizeof item;
        item.fMask = MIIM_FTYPE | MIIM_STRING;
        wchar_t text[256] = {};
        item.dwTypeData = text;
        item.cch = 255;
        GetMenuItemInfoW(menu, static_cast<UINT>(i), TRUE, &item);
        entries.push_back((item.fType & MFT_SEPARATOR) ? "-" : Narrow(text));
    }
    return entries;
}

// A run whose steps did not end it is ended once its loop has had its turn, so a failing
// test cannot hang.
void CALLBACK EndIfStillOpen(HWND, UINT, UINT_PTR timer, DWORD)
{
    KillTimer(nullptr, timer);
    const auto found = Wait().checks.find(timer);
    if (found == Wait().checks.end())
        return;
    const HWND window = found->second;
    Wait().checks.erase(found);
    if (IsWindow(window) && IsWindowVisible(window))
        if (CDialog* dialog = DialogOf(window)) {
            ADD_FAILURE() << "the steps left the window open";
            dialog->EndDialog(IDCANCEL);
        }
}

void RunDialogSteps(HWND window, const std::function<void(WindowDriver&)>& steps)
{
    Wait().driven.push_back(window);
    WindowDriver driver(*DialogOf(window));
    steps(driver);
    Wait().driven.pop_back();
    Wait().checks[SetTimer(nullptr, 0, 50, EndIfStillOpen)] = window;
}

// Runs, inside whatever loop is running, what waits for a window that has now shown.
void CALLBACK OnTick(HWND, UINT, UINT_PTR, DWORD)
{
    Waiting& wait = Wait();
    if (wait.menu) {
        const std::vector<HWND> menus = ThreadWindows(IsMenu);
        if (!menus.empty() && !wait.driven.empty()) {
            const auto choose = std::move(wait.menu);
            wait.menu = nullptr;
            const HWND owner = wait.driven.back();
            const HMENU menu = GetSystemMenu(owner, FALSE);
            const std::vector<std::string> entries = MenuEntries(menu);
            const std::string chosen = choose(entries);
            EndMenu();
            for (size_t i = 0; i < entries.size(); ++i)
                if (!chosen.empty() && entries[i] == chosen)
                    PostMessageW(owner, WM_SYSCOMMAND, GetMenuItemID(menu, static_cast<int>(i)), 0);
            return;
        }
    }
    if (wait.messageBox) {
        const std::vector<HWND> boxes = ThreadWindows(IsMessageBox);
        if (!boxes.empty()) {
            const auto act = std::move(wait.messageBox);
            wait.messageBox = nullptr;
            act(boxes.front());
            return;
        }
    }
    if (!wait.dialogs.empty()) {
        for (const HWND window : ThreadWindows(IsOpenDialog)) {
            if (std::find(wait.driven.begin(), wait.driven.end(), window) != wait.driven.end())
                continue;
            BringToFront(window);
            const auto steps = std::move(wait.dialogs.front());
            wait.dialogs.pop_front();
            wait.idleTicks = 0;
            RunDialogSteps(window, steps);
            return;
        }
        // A window that never shows fails the test and ends the innermost run.
        if (++wait.idleTicks > 500) {
            wait.idleTicks = 0;
            wait.dialogs.clear();
            ADD_FAILURE() << "the expected window never showed";
            const std::vector<HWND> open = ThreadWindows(IsOpenDialog);
            if (!open.empty())
                DialogOf(open.front())->EndDialog(IDCANCEL);
        }
    }
}

// Hands on every message waiting, as the running modal loop would, until nothing but timer
// ticks has come for a moment. Messages that never stop coming fail the test.
void Pump()
{
    const ULONGLONG deadline = GetTickCount64() + 5000;
    UINT last = 0;
    for (int quiet = 0; quiet < 3;) {
        if (GetTickCount64() > deadline) {
            ADD_FAILURE() << "messages kept coming, the last 0x" << std::hex << last;
            return;
        }
        MSG msg{};
        if (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
            last = msg.message;
            if (msg.message != WM_TIMER && msg.message != WM_SYSTIMER)
                quiet = 0;
            if (msg.message == WM_QUIT) {
                PostQuitMessage(static_cast<int>(msg.wParam));
                return;
            }
            DispatchModalMessage(msg);
        } else {
            ++quiet;
            MsgWaitForMultipleObjects(0, nullptr, FALSE, 5, QS_ALLINPUT);
        }
    }
}

INPUT KeyInput(WORD key, bool up)
{
    INPUT input{};
    input.type = INPUT_KEYBOARD;
    input.ki.wVk = key;
    input.ki.dwFlags = up ? KEYEVENTF_KEYUP : 0;
    return input;
}

void SendInputs(std::vector<INPUT> inputs)
{
    SendInput(static_cast<UINT>(inputs.size()), inputs.data(), sizeof(INPUT));
    Pump();
}

// Keys pressed in order and released in the reverse order, as a user presses Alt+Space.
void PressKeys(std::initializer_list<WORD> keys)
{
    std::vector<INPUT> inputs;
    for (const WORD key : keys)
        inputs.push_back(KeyInput(key, false));
    for (auto key = std::rbegin(keys); key != std::rend(keys); ++key)
        inputs.push_back(KeyInput(*key, true));
    SendInputs(inputs);
}

// Mouse input at a point of the screen: every event carries the point, so none lands where
// the pointer was before.
INPUT MouseInput(POINT at, DWORD button)
{
    INPUT input{};
    input.type = INPUT_MOUSE;
    input.mi.dx = MulDiv(at.x, 65535, GetSystemMetrics(SM_CXSCREEN) - 1);
    input.mi.dy = MulDiv(at.y, 65535, GetSystemMetrics(SM_CYSCREEN) - 1);
    input.mi.dwFlags = MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE | button;
    return input;
}

void ClickAt(HWND window, POINT at, int clicks, DWORD down, DWORD up)
{
    ClientToScreen(window, &at);
    std::vector<INPUT> inputs = {MouseInput(at, 0)};
    for (int i = 0; i < clicks; ++i) {
        inputs.push_back(MouseInput(at, down));
        inputs.push_back(MouseInput(at, up));
    }
    SendInputs(inputs);
}

// The pixels of a screen rectangle, each 0x00RRGGBB.
std::vector<std::uint32_t> ScreenPixels(const RECT& area)
{
    const int width = area.right - area.left;
    const int height = area.bottom - area.top;
    std::vector<std::uint32_t> pixels(static_cast<size_t>(width) * height);
    const HDC screen = GetDC(nullptr);
    const HDC memory = CreateCompatibleDC(screen);
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height; // rows from the top
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    const HBITMAP picture = CreateDIBSection(screen, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    const HGDIOBJ previous = SelectObject(memory, picture);
    BitBlt(memory, 0, 0, width, height, screen, area.left, area.top, SRCCOPY);
    GdiFlush();
    const auto* source = static_cast<const std::uint32_t*>(bits);
    for (size_t i = 0; i < pixels.size(); ++i)
        pixels[i] = source[i] & 0x00FFFFFF;
    SelectObject(memory, previous);
    DeleteObject(picture);
    DeleteDC(memory);
    ReleaseDC(nullptr, screen);
    return pixels;
}

void SaveScreen(const RECT& area, const std::string& path)
{
    // Everything the window asked for is drawn first.
    RedrawWindow(nullptr, nullptr, nullptr, RDW_ALLCHILDREN | RDW_UPDATENOW);
    Pump();
    EXPECT_TRUE(WritePng(path, area.right - area.left, area.bottom - area.top, ScreenPixels(area)))
        << path;
}

WindowHints HintsOf(HWND window)
{
    const auto style = static_cast<DWORD>(GetWindowLongPtrW(window, GWL_STYLE));
    const auto exStyle = static_cast<DWORD>(GetWindowLongPtrW(window, GWL_EXSTYLE));
    const HWND owner = GetWindow(window, GW_OWNER);
    WindowHints hints;
    hints.normalWindow = !owner || (exStyle & WS_EX_APPWINDOW);
    hints.transient = owner != nullptr;
    hints.minimizeButton = (style & WS_SYSMENU) && (style & WS_MINIMIZEBOX);
    hints.maximizeButton = (style & WS_SYSMENU) && (style & WS_MAXIMIZEBOX);
    hints.closeButton = (style & WS_SYSMENU) != 0;
    hints.fixedSize = (style & WS_THICKFRAME) == 0;
    EnumChildWindows(
        window,
        [](HWND child, LPARAM data) -> BOOL {
            const bool icon = SendMessageW(child, BM_GETIMAGE, IMAGE_ICON, 0) != 0;
            *reinterpret_cast<bool*>(data) = *reinterpret_cast<bool*>(data) || icon;
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&hints.buttonIcons));
    return hints;
}

// Shows the message box a real desktop shows over the dialog and acts on it once it is up;
// the action closes it.
void WithMessageBox(CDialog& dialog, const std::string& text, std::function<void(HWND)> act)
{
    Wait().messageBox = std::move(act);
    BuiltInBackend().MessageBox(dialog.GetSafeHwnd(), text, AfxGetAppName(), MB_ICONEXCLAMATION);
    Wait().messageBox = nullptr;
}

void CloseMessageBox(HWND box)
{
    PostMessageW(box, WM_COMMAND, IDOK, 0);
}

} // namespace

void WindowDriver::Type(int id, const std::string& text)
{
    SelectAll(id);
    BringToFront(m_dialog.GetSafeHwnd());
    PressKeys({VK_DELETE});
    Keys(text);
}

void WindowDriver::Keys(const std::string& text)
{
    BringToFront(m_dialog.GetSafeHwnd());
    std::vector<INPUT> inputs;
    for (const wchar_t c : Wide(text))
        for (const bool up : {false, true}) {
            INPUT input{};
            input.type = INPUT_KEYBOARD;
            input.ki.wScan = c;
            input.ki.dwFlags = KEYEVENTF_UNICODE | (up ? KEYEVENTF_KEYUP : 0);
            inputs.push_back(input);
        }
    SendInputs(inputs);
}

void WindowDriver::SelectAll(int id)
{
    const HWND box = Child(m_dialog, id);
    SendMessageW(m_dialog.GetSafeHwnd(), WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(box), TRUE);
    SendMessageW(box, EM_SETSEL, 0, -1);
    Pump();
}

void WindowDriver::Press(Key key)
{
    BringToFront(m_dialog.GetSafeHwnd());
    switch (key) {
    case Key::Enter:
        PressKeys({VK_RETURN});
        break;
    case Key::Escape:
        PressKeys({VK_ESCAPE});
        break;
    case Key::Tab:
        PressKeys({VK_TAB});
        break;
    case Key::F1:
        PressKeys({VK_F1});
        break;
    case Key::AltSpace:
        PressKeys({VK_MENU, VK_SPACE});
        break;
    }
}

void WindowDriver::Click(int id)
{
    const HWND control = Child(m_dialog, id);
    RECT r{};
    GetClientRect(control, &r);
    // On the radio button's circle, which sits at its left.
    POINT at{r.right / 2, r.bottom / 2};
    if (ClassName(control) == L"Button" && TextOf(control).empty())
        at.x = std::min(at.x, r.bottom / 2);
    ClickAt(control, at, 1, MOUSEEVENTF_LEFTDOWN, MOUSEEVENTF_LEFTUP);
}

void WindowDriver::DoubleClick(int id)
{
    const HWND control = Child(m_dialog, id);
    RECT r{};
    GetClientRect(control, &r);
    ClickAt(control, {r.right / 2, r.bottom / 2}, 2, MOUSEEVENTF_LEFTDOWN, MOUSEEVENTF_LEFTUP);
}

void WindowDriver::RightClickBackground()
{
    const HWND window = m_dialog.GetSafeHwnd();
    RECT r{};
    GetClientRect(window, &r);
    ClickAt(window, {4, r.bottom - 4}, 1, MOUSEEVENTF_RIGHTDOWN, MOUSEEVENTF_RIGHTUP);
}

std::string WindowDriver::Text(int id) const
{
    return TextOf(Child(m_dialog, id));
}

std::string WindowDriver::Caption() const
{
    return TextOf(m_dialog.GetSafeHwnd());
}

bool WindowDriver::Visible(int id) const
{
    return IsWindowVisible(Child(m_dialog, id));
}

bool WindowDriver::Checked(int id) const
{
    return SendMessageW(Child(m_dialog, id), BM_GETCHECK, 0, 0) == BST_CHECKED;
}

bool WindowDriver::HasFocus(int id) const
{
    return FocusId() == id;
}

bool WindowDriver::AllSelected(int id) const
{
    const HWND box = Child(m_dialog, id);
    const Selection selection = SelectionOf(box);
    const auto length = static_cast<DWORD>(GetWindowTextLengthW(box));
    return length > 0 && selection.start == 0 && selection.end == length;
}

int WindowDriver::CaretPosition(int id) const
{
    return static_cast<int>(SelectionOf(Child(m_dialog, id)).end);
}

int WindowDriver::CaretX(int id) const
{
    const HWND box = Child(m_dialog, id);
    const DWORD end = SelectionOf(box).end;
    // Where the character after the caret starts; after the last one, where that one ends.
    const std::u16string text = BuiltInBackend().GetWindowTextW(box);
    const auto length = static_cast<DWORD>(text.size());
    if (end < length)
        return static_cast<short>(LOWORD(SendMessageW(box, EM_POSFROMCHAR, end, 0)));
    if (length == 0)
        return 0;
    const HDC dc = GetDC(box);
    const auto font = reinterpret_cast<HFONT>(SendMessageW(box, WM_GETFONT, 0, 0));
    const HGDIOBJ previous = SelectObject(dc, font);
    const auto last = static_cast<wchar_t>(text.back());
    SIZE size{};
    GetTextExtentPoint32W(dc, &last, 1, &size);
    SelectObject(dc, previous);
    ReleaseDC(box, dc);
    return static_cast<short>(LOWORD(SendMessageW(box, EM_POSFROMCHAR, length - 1, 0))) + size.cx;
}

CRect WindowDriver::Rect(int id) const
{
    RECT r{};
    GetWindowRect(Child(m_dialog, id), &r);
    MapWindowPoints(nullptr, m_dialog.GetSafeHwnd(), reinterpret_cast<POINT*>(&r), 2);
    return {r.left, r.top, r.right, r.bottom};
}

CPoint WindowDriver::PictureSize(int id) const
{
    const auto picture =
        reinterpret_cast<HBITMAP>(SendMessageW(Child(m_dialog, id), STM_GETIMAGE, IMAGE_BITMAP, 0));
    BITMAP info{};
    if (!picture || !GetObjectW(picture, sizeof info, &info))
        return {};
    return {info.bmWidth, info.bmHeight};
}

CRect WindowDriver::ClientRect() const
{
    RECT r{};
    GetClientRect(m_dialog.GetSafeHwnd(), &r);
    return {r.left, r.top, r.right, r.bottom};
}

int WindowDriver::FocusId() const
{
    const HWND focus = GetFocus();
    if (!focus || !IsChild(m_dialog.GetSafeHwnd(), focus))
        return 0;
    return GetDlgCtrlID(focus);
}

COLORREF WindowDriver::PixelAt(int x, int y) const
{
    const HWND window = m_dialog.GetSafeHwnd();
    UpdateWindow(window);
    Pump();
    POINT at{x, y};
    ClientToScreen(window, &at);
    const std::vector<std::uint32_t> pixel = ScreenPixels({at.x, at.y, at.x + 1, at.y + 1});
    return RGB((pixel[0] >> 16) & 0xFF, (pixel[0] >> 8) & 0xFF, pixel[0] & 0xFF);
}

void WindowDriver::SaveScreenshot(const std::string& path) const
{
    RECT r{};
    GetWindowRect(m_dialog.GetSafeHwnd(), &r);
    SaveScreen(r, path);
}

std::vector<std::string> WindowDriver::WindowMenuEntries() const
{
    return MenuEntries(GetSystemMenu(m_dialog.GetSafeHwnd(), FALSE));
}

WindowHints WindowDriver::Hints() const
{
    return HintsOf(m_dialog.GetSafeHwnd());
}

INT_PTR RunModal(CDialog& dialog, const std::function<void(WindowDriver&)>& steps)
{
    Wait().dialogs.clear();
    OnNextModal(steps);
    const INT_PTR result = dialog.DoModal();
    Wait().dialogs.clear();
    Wait().menu = nullptr;
    return result;
}

void OnNextModal(const std::function<void(WindowDriver&)>& steps)
{
    Wait().dialogs.push_back(steps);
}

void OnNextMenu(const std::function<std::string(const std::vector<std::string>&)>& choose)
{
    Wait().menu = choose;
}

WindowHints MessageBoxHints(CDialog& dialog, const std::string& text)
{
    WindowHints hints;
    WithMessageBox(dialog, text, [&](HWND box) {
        hints = HintsOf(box);
        CloseMessageBox(box);
    });
    return hints;
}

void SaveMessageBoxScreenshot(CDialog& dialog, const std::string& text, const std::string& path)
{
    WithMessageBox(dialog, text, [&](HWND box) {
        RECT under{};
        RECT over{};
        GetWindowRect(dialog.GetSafeHwnd(), &under);
        GetWindowRect(box, &over);
        RECT both{};
        UnionRect(&both, &under, &over);
        SaveScreen(both, path);
        CloseMessageBox(box);
    });
}

std::string ScreenshotPath(const std::string& name)
{
    std::error_code ignored;
    std::filesystem::create_directories(OSTRALIN_SCREENSHOT_DIR, ignored);
    return std::string(OSTRALIN_SCREENSHOT_DIR) + "/" + name;
}

// The driver looks for what a test waits for on every tick of a timer of the whole run,
// which ticks in whatever modal loop runs.
TestToolkit::TestToolkit(const char* programName) : m_timer(SetTimer(nullptr, 0, 10, OnTick))
{
    AfxBackend().StartToolkit(programName);
}

TestToolkit::~TestToolkit()
{
    AfxBackend().StopToolkit();
    KillTimer(nullptr, m_timer);
}
