#include "CalculatorWindow.h"

#include <CAboutDlg.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

namespace {

using Form = CalculatorWindow;
using WindowMenu = CalculatorWindow;
using AboutBox = CalculatorWindow;
using MakerPictures = CalculatorWindow;
using MessageBoxes = CalculatorWindow;

struct PlacedControl {
    const char* name;
    int id;
    CRect pixels; // client pixels at the design scale of 7 by 12
};

// Template rectangles in dialog units come out at 1.75 by 1.5 pixels each.
const PlacedControl TemplatePlaces[] = {
    {"calculate", IDOK, {249, 398, 340, 419}},
    {"exit", IDCANCEL, {373, 398, 464, 419}},
    {"height_box", IDC_HEIGHT, {123, 29, 238, 50}},
    {"message_box", IDC_MESSAGE, {376, 105, 702, 126}},
    {"get_width_radio", IDC_RADIO_GET_WIDTH, {560, 54, 574, 69}},
};

TEST_F(Form, CalculatorWindowAtTheDesignScale)
{
    Run([](WindowDriver& w) {
        EXPECT_EQ(w.Caption(), "Ostralin");
        if (AtTheDesignScale) {
            EXPECT_EQ(w.ClientRect(), (CRect{0, 0, 733, 500}));
            for (const PlacedControl& c : TemplatePlaces) {
                SCOPED_TRACE(c.name);
                EXPECT_EQ(w.Rect(c.id), c.pixels);
            }
        }
        w.SaveScreenshot(ScreenshotPath("calculator.png"));
        w.Press(Key::Escape);
    });
}

struct Picture {
    const char* name;
    int id;
    CPoint size;
};

// Pictures take their bitmaps' pixel sizes, whatever their template rectangles say.
const Picture Pictures[] = {
    {"logo", IDC_LOGO, {91, 27}},
    {"maker_name", IDC_MAKER_NAME, {179, 31}},
    {"contact", IDC_CONTACT, {269, 55}},
    {"width_label", IDC_LBL_WIDTH_MIL, {38, 11}},
    {"z_label", IDC_LBL_Z, {55, 12}},
    {"ohm", IDC_LBL_OHM, {10, 10}},
    {"mil", IDC_LBL_MIL, {19, 10}},
    {"mm", IDC_LBL_MM, {21, 9}},
    {"get_z_caption", IDC_LBL_GET_Z, {102, 12}},
};

TEST_F(Form, PicturesAtTheirBitmapSizes)
{
    Run([](WindowDriver& w) {
        for (const Picture& p : Pictures) {
            SCOPED_TRACE(p.name);
            EXPECT_EQ(w.PictureSize(p.id), p.size);
            const CRect r = w.Rect(p.id);
            EXPECT_EQ((CPoint{r.Width(), r.Height()}), p.size);
        }
        // The logo sits where the template puts its corner.
        if (AtTheDesignScale) {
            EXPECT_EQ(w.Rect(IDC_LOGO), (CRect{123, 464, 214, 491}));
        }
        w.Press(Key::Escape);
    });
}

TEST_F(Form, StartsWithNumbersZeroGetWidthAndFocusOnCalculate)
{
    Run([](WindowDriver& w) {
        for (int id : {IDC_HEIGHT, IDC_Z, IDC_ER, IDC_T, IDC_WIDTH_MIL, IDC_WIDTH_MM})
            EXPECT_EQ(w.Text(id), "0") << id;
        EXPECT_EQ(w.Text(IDC_MESSAGE), "");
        EXPECT_TRUE(w.Checked(IDC_RADIO_GET_WIDTH));
        EXPECT_FALSE(w.Checked(IDC_RADIO_GET_Z));
        EXPECT_TRUE(w.Visible(IDC_LBL_WIDTH_MM));
        EXPECT_EQ(w.FocusId(), static_cast<int>(IDOK));
        w.Press(Key::Escape);
    });
    EXPECT_TRUE(desktop.calls.empty());
}

TEST_F(Form, TabVisitsTheTabStopsInTemplateOrder)
{
    Run([](WindowDriver& w) {
        std::vector<int> order = {IDCANCEL,      IDC_HEIGHT, IDC_Z,       IDC_ER, IDC_WIDTH_MM,
                                  IDC_WIDTH_MIL, IDC_T,      IDC_MESSAGE, IDOK};
#if defined(_WIN32)
        // Windows makes the checked one of a group of radio buttons a tab stop of its own.
        order.insert(order.end() - 1, IDC_RADIO_GET_WIDTH);
#endif
        for (int id : order) {
            w.Press(Key::Tab);
            EXPECT_EQ(w.FocusId(), id);
        }
        w.Press(Key::Escape);
    });
}

// A box reached with Tab has its whole text selected, so what the user types replaces the 0
// standing there instead of joining it.
TEST_F(Form, TypingAfterTabReplacesTheBoxText)
{
    Run([](WindowDriver& w) {
        w.Press(Key::Tab);
        for (const char* typed : {"1.6", "50", "4.5"}) {
            w.Press(Key::Tab);
            EXPECT_TRUE(w.AllSelected(w.FocusId())) << typed;
            w.Keys(typed);
        }
        w.Press(Key::Enter);
        EXPECT_EQ(w.Text(IDC_HEIGHT), "1.6");
        EXPECT_EQ(w.Text(IDC_Z), "50");
        EXPECT_EQ(w.Text(IDC_ER), "4.5");
        EXPECT_EQ(w.Text(IDC_WIDTH_MM), "3.012");
        EXPECT_EQ(w.Text(IDC_WIDTH_MIL), "118.58234");
        w.Press(Key::Escape);
    });
    EXPECT_TRUE(desktop.calls.empty());
}

TEST_F(Form, EnterOnExitEndsTheWindow)
{
    const INT_PTR result = Run([](WindowDriver& w) {
        w.Press(Key::Tab);
        ASSERT_EQ(w.FocusId(), static_cast<int>(IDCANCEL));
        w.Press(Key::Enter);
    });
    EXPECT_EQ(result, IDCANCEL);
    EXPECT_TRUE(desktop.calls.empty());
}

TEST_F(Form, RadioButtonsExcludeEachOtherAndTheirCaptionsDoNothing)
{
    Run([](WindowDriver& w) {
        w.Click(IDC_LBL_GET_Z);
        EXPECT_TRUE(w.Checked(IDC_RADIO_GET_WIDTH));
        w.Click(IDC_RADIO_GET_Z);
        EXPECT_TRUE(w.Checked(IDC_RADIO_GET_Z));
        EXPECT_FALSE(w.Checked(IDC_RADIO_GET_WIDTH));
        w.Click(IDC_RADIO_GET_WIDTH);
        EXPECT_FALSE(w.Checked(IDC_RADIO_GET_Z));
        EXPECT_TRUE(w.Checked(IDC_RADIO_GET_WIDTH));
        w.Press(Key::Escape);
    });
}

TEST_F(Form, BackgroundIsTheLabelColour)
{
    Run([](WindowDriver& w) {
        for (CPoint at : {CPoint{3, 3}, CPoint{300, 430}, CPoint{730, 497}})
            EXPECT_EQ(w.PixelAt(at.x, at.y), RGB(237, 248, 250)) << at.x << "," << at.y;
        w.Press(Key::Escape);
    });
}

// The calculator's window menu: the entries its style allows, then the About entry after a
// separator. Windows' own menu also lists the entries the style leaves disabled, and Wine
// adds one of its own before the program's.
void ExpectCalculatorMenu(const std::vector<std::string>& entries)
{
    const std::vector<std::string> ownEntries = {"Mi&nimize", "&Close\tAlt+F4", "-",
                                                 "Quorvel 정보(&A)..."};
#if defined(_WIN32)
    for (const char* entry : {"Mi&nimize", "&Close\tAlt+F4"})
        EXPECT_NE(std::find(entries.begin(), entries.end(), entry), entries.end()) << entry;
    ASSERT_GE(entries.size(), 2u);
    EXPECT_EQ((std::vector<std::string>(entries.end() - 2, entries.end())),
              (std::vector<std::string>(ownEntries.end() - 2, ownEntries.end())));
#else
    EXPECT_EQ(entries, ownEntries);
#endif
}

TEST_F(WindowMenu, EndsWithASeparatorAndTheAboutEntry)
{
    Run([](WindowDriver& w) {
        ExpectCalculatorMenu(w.WindowMenuEntries());
        w.Press(Key::Escape);
    });
}

// Opens the About box from the window menu and checks it; the way it is closed varies.
void ExpectAboutBox(WindowDriver& about, const std::function<void(WindowDriver&)>& close)
{
    EXPECT_EQ(about.Caption(), "Quorvel 정보");
    EXPECT_EQ(about.Text(IDOK), "확인");
    EXPECT_EQ(about.FocusId(), static_cast<int>(IDOK));
    close(about);
}

struct AboutClose {
    const char* name;
    std::function<void(WindowDriver&)> close;
};

const AboutClose AboutCloses[] = {
    {"ok_button", [](WindowDriver& w) { w.Click(IDOK); }},
    {"enter", [](WindowDriver& w) { w.Press(Key::Enter); }},
    {"escape", [](WindowDriver& w) { w.Press(Key::Escape); }},
};

class AboutEntry : public CalculatorWindowWith<AboutClose> {};

TEST_P(AboutEntry, OpensTheAboutBoxWhichEveryWayOfClosingEnds)
{
    bool aboutShown = false;
    Run([&](WindowDriver& w) {
        w.Type(IDC_Z, "42");
        OnNextMenu([](const std::vector<std::string>& entries) {
            ExpectCalculatorMenu(entries);
            return std::string("Quorvel 정보(&A)...");
        });
        OnNextModal([&](WindowDriver& about) {
            aboutShown = true;
            ExpectAboutBox(about, GetParam().close);
        });
        w.Press(Key::AltSpace);
        EXPECT_TRUE(aboutShown);
        // The calculator is as it was.
        EXPECT_EQ(w.Text(IDC_Z), "42");
        w.Press(Key::Escape);
    });
    EXPECT_TRUE(desktop.calls.empty());
}

INSTANTIATE_TEST_SUITE_P(WindowMenu, AboutEntry, testing::ValuesIn(AboutCloses),
                         CaseName<AboutClose>);

// A desktop on Linux offers the window menu over the whole window; Windows offers it on the
// title bar only.
TEST_F(WindowMenu, RightClickOnTheBackgroundOpensItAndCloseEndsTheWindow)
{
#if defined(_WIN32)
    GTEST_SKIP() << "Windows opens the window menu from the title bar only";
#endif
    bool menuShown = false;
    const INT_PTR result = Run([&](WindowDriver& w) {
        OnNextMenu([&](const std::vector<std::string>& entries) {
            menuShown = true;
            ExpectCalculatorMenu(entries);
            return std::string("&Close\tAlt+F4");
        });
        w.RightClickBackground();
    });
    EXPECT_TRUE(menuShown);
    EXPECT_EQ(result, IDCANCEL);
}

class AboutCommand : public CalculatorWindowWith<UINT> {};

TEST_P(AboutCommand, OpensTheAboutBox)
{
    bool aboutShown = false;
    Run([&](WindowDriver& w) {
        OnNextModal([&](WindowDriver& about) {
            aboutShown = true;
            EXPECT_EQ(about.Caption(), "Quorvel 정보");
            about.Press(Key::Escape);
        });
        w.Dialog().SendMessage(WM_SYSCOMMAND, GetParam(), 0);
        EXPECT_TRUE(aboutShown);
        w.Press(Key::Escape);
    });
}

// Window-menu commands 0x0010 to 0x001F all mean the About entry.
INSTANTIATE_TEST_SUITE_P(WindowMenu, AboutCommand, testing::Values(0x0010u, 0x0013u, 0x001Fu));

TEST_F(AboutBox, ShowsItsKoreanTexts)
{
    Run([](WindowDriver& w) {
        OnNextModal([](WindowDriver& about) {
            about.SaveScreenshot(ScreenshotPath("about.png"));
            about.Press(Key::Escape);
        });
        w.Dialog().SendMessage(WM_SYSCOMMAND, IDM_ABOUTBOX, 0);
        w.Press(Key::Escape);
    });
}

TEST_F(MakerPictures, EachOpensTheHomePageAndNoOtherPictureDoes)
{
    Run([](WindowDriver& w) {
        for (int id : {IDC_LOGO, IDC_MAKER_NAME, IDC_CONTACT, IDC_LBL_Z, IDC_LBL_GET_Z})
            w.Click(id);
        w.Press(Key::Escape);
    });
    ASSERT_EQ(desktop.calls.size(), 3u);
    for (const RecordingDesktop::Call& call : desktop.calls) {
        EXPECT_EQ(call.kind, "OpenUrl");
        EXPECT_EQ(call.text, MakerHomePage);
    }
}

// The second press of a double click is a double click, which the window does not answer.
TEST_F(MakerPictures, ADoubleClickOpensTheHomePageOnce)
{
    Run([](WindowDriver& w) {
        w.DoubleClick(IDC_LOGO);
        w.Press(Key::Escape);
    });
    ASSERT_EQ(desktop.calls.size(), 1u);
    EXPECT_EQ(desktop.calls[0].kind, "OpenUrl");
    EXPECT_EQ(desktop.calls[0].text, MakerHomePage);
}

struct HintsCase {
    const char* name;
    WindowHints (*hints)(WindowDriver& calculator);
    WindowHints expected;
};

void PrintTo(const HintsCase& c, std::ostream* os)
{
    *os << c.name;
}

WindowHints AboutBoxHints(WindowDriver& calculator)
{
    WindowHints hints;
    OnNextModal([&](WindowDriver& about) {
        hints = about.Hints();
        about.Press(Key::Escape);
    });
    calculator.Dialog().SendMessage(WM_SYSCOMMAND, IDM_ABOUTBOX, 0);
    return hints;
}

// A window kept over the calculator, with a close button only.
constexpr WindowHints OverTheCalculator{.normalWindow = false,
                                        .transient = true,
                                        .minimizeButton = false,
                                        .maximizeButton = false,
                                        .closeButton = true,
                                        .fixedSize = true,
                                        .buttonIcons = false};

// What each window tells the window manager, as its template says: the calculator is a
// window of its own with a task-bar entry, a fixed size, minimize and close buttons; the
// About box and message boxes sit over it with a close button only, and a message box's OK
// is a plain button.
const HintsCase HintsCases[] = {
    {"calculator",
     [](WindowDriver& w) { return w.Hints(); },
     {.normalWindow = true,
      .transient = false,
      .minimizeButton = true,
      .maximizeButton = false,
      .closeButton = true,
      .fixedSize = true,
      .buttonIcons = false}},
    {"about_box", AboutBoxHints, OverTheCalculator},
    {"message_box",
     [](WindowDriver& w) { return MessageBoxHints(w.Dialog(), "Er Value cannot be zerro!"); },
     OverTheCalculator},
};

class Hints : public CalculatorWindowWith<HintsCase> {};

TEST_P(Hints, AreWhatTheTemplatesSay)
{
    const HintsCase& c = GetParam();
    Run([&](WindowDriver& w) {
        const WindowHints hints = c.hints(w);
        EXPECT_EQ(hints.normalWindow, c.expected.normalWindow);
        EXPECT_EQ(hints.transient, c.expected.transient);
        EXPECT_EQ(hints.minimizeButton, c.expected.minimizeButton);
        EXPECT_EQ(hints.maximizeButton, c.expected.maximizeButton);
        EXPECT_EQ(hints.closeButton, c.expected.closeButton);
        EXPECT_EQ(hints.fixedSize, c.expected.fixedSize);
        EXPECT_EQ(hints.buttonIcons, c.expected.buttonIcons);
        w.Press(Key::Escape);
    });
}

INSTANTIATE_TEST_SUITE_P(Form, Hints, testing::ValuesIn(HintsCases), CaseName<HintsCase>);

TEST_F(MessageBoxes, ScreenshotOverTheWindow)
{
    Run([&](WindowDriver& w) {
        w.Type(IDC_ER, "0");
        w.Press(Key::Enter);
        ASSERT_EQ(desktop.Messages(), std::vector<std::string>{"Er Value cannot be zerro!"});
        EXPECT_EQ(desktop.calls[0].caption, "Quorvel");
        EXPECT_EQ(desktop.calls[0].owner, &w.Dialog());
        SaveMessageBoxScreenshot(w.Dialog(), desktop.calls[0].text,
                                 ScreenshotPath("message-box.png"));
        w.Press(Key::Escape);
    });
}

struct IconCase {
    const char* name;
    CRect client;
    CPoint origin;
};

const IconCase IconCases[] = {
    {"square_client", {0, 0, 36, 36}, {2, 2}},
    {"narrower_than_the_icon", {0, 0, 28, 36}, {-1, 2}},
    {"odd_margin_rounds_toward_zero", {0, 0, 35, 37}, {2, 3}},
};

TEST(MinimizedIcon, SitsInTheMiddleOfTheClientArea)
{
    for (const IconCase& c : IconCases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(CenteredIconOrigin(c.client, 32, 32), c.origin);
    }
}

} // namespace
