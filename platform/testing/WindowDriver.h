// Drives a dialog on the screen the way a user does, for tests: typing into boxes, keys,
// clicks on controls and on the window menu, and reading back what the window shows and
// the hints it gives the window manager. Tests run their steps inside the dialog's modal
// run, which must end within them. A step that finds no window or control fails its test
// and goes on, so nothing is thrown through the toolkit's event loop.
#pragma once

#include <Afx.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class CDialog;

enum class Key { Enter, Escape, Tab, F1, AltSpace };

struct WindowHints {
    bool normalWindow = false; // a top-level window of its own, not a dialog
    bool transient = false;    // kept over another window
    bool minimizeButton = false;
    bool maximizeButton = false;
    bool closeButton = false;
    bool fixedSize = false;   // the smallest and largest sizes are its size
    bool buttonIcons = false; // some button carries an icon
};

class WindowDriver {
public:
    explicit WindowDriver(CDialog& dialog) : m_dialog(dialog) {}

    CDialog& Dialog() const { return m_dialog; }

    // Replaces the text of a box as a user does: focus, select all, type.
    void Type(int id, const std::string& text);
    void Press(Key key);
    // Types text as keystrokes into whatever has the keyboard focus.
    void Keys(const std::string& text);
    // Selects the whole text of a box, as Ctrl+A does.
    void SelectAll(int id);
    void Click(int id);
    // Two clicks in a row as the toolkit reports them: press, release, the second press as
    // a double click, release.
    void DoubleClick(int id);
    void RightClickBackground();

    std::string Text(int id) const;
    std::string Caption() const;
    bool Visible(int id) const;
    bool Checked(int id) const;
    bool HasFocus(int id) const;
    bool AllSelected(int id) const;
    // Where the caret of a box stands, in characters from the start of its text.
    int CaretPosition(int id) const;
    // Where a box draws its caret once it has painted, in pixels from its left edge.
    int CaretX(int id) const;
    // Position and size in client pixels.
    CRect Rect(int id) const;
    // Pixel size of the picture a control shows.
    CPoint PictureSize(int id) const;
    CRect ClientRect() const;
    // The identifier of the control that holds the keyboard focus, 0 for none.
    int FocusId() const;
    // The colour of a client pixel as the window paints it.
    COLORREF PixelAt(int x, int y) const;
    void SaveScreenshot(const std::string& path) const;

    // The window menu's entries as the desktop would show them ("-" for a separator).
    std::vector<std::string> WindowMenuEntries() const;

    // What the window tells a window manager about itself.
    WindowHints Hints() const;

private:
    CDialog& m_dialog;
};

// Runs the steps inside the dialog's modal run, as soon as its window shows.
INT_PTR RunModal(CDialog& dialog, const std::function<void(WindowDriver&)>& steps);

// Runs the steps inside the next modal run that starts, such as a dialog or a menu that a
// step of the current run opens.
void OnNextModal(const std::function<void(WindowDriver&)>& steps);

// Runs the steps when the next popup menu opens; they receive its entries and choose the
// one whose text matches, or none for an empty text.
void OnNextMenu(const std::function<std::string(const std::vector<std::string>&)>& choose);

// Saves a picture of a dialog with the message box that a real desktop would show over it.
void SaveMessageBoxScreenshot(CDialog& dialog, const std::string& text, const std::string& path);

// The hints of the message box that a real desktop would show over a dialog.
WindowHints MessageBoxHints(CDialog& dialog, const std::string& text);

// The toolkit for a test program's whole run. Qt runs offscreen unless QT_QPA_PLATFORM
// names another platform, with a private runtime folder when the environment names none;
// on Windows a timer of the whole run lets the driver act inside every modal loop.
class TestToolkit {
public:
    explicit TestToolkit(const char* programName);
    ~TestToolkit();
    TestToolkit(const TestToolkit&) = delete;
    TestToolkit& operator=(const TestToolkit&) = delete;

private:
    std::string m_runtimeFolder; // the private one, removed at the end
    std::uintptr_t m_timer = 0;
};

// The folder where tests leave their screenshots, created on demand.
std::string ScreenshotPath(const std::string& name);
