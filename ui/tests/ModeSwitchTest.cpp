// Switching between "Get Impedence Z" and "Get Width": where the width and impedance
// controls go, which values start afresh, what stays as the user typed it, and what the
// switch leaves alone.
#include "ExpectSameRecord.h"

#include "CalculatorWindow.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace {

using ModeSwitch = CalculatorWindow;

constexpr COLORREF Background = RGB(237, 248, 250);

// A rectangle given as x, y, width and height.
constexpr CRect At(int x, int y, int width, int height)
{
    return {x, y, x + width, y + height};
}

struct Placement {
    const char* name;
    int id;
    CRect getZ;
    CRect getWidth;
};

// The nine controls that change role. The "Width" label of the millimetre box is only
// hidden or shown and has no places here.
const Placement Placements[] = {
    {"width_mil_label", IDC_LBL_WIDTH_MIL, At(28, 56, 40, 11), At(312, 33, 40, 11)},
    {"width_mil_box", IDC_WIDTH_MIL, At(123, 54, 42, 20), At(375, 30, 60, 20)},
    {"mil_unit", IDC_LBL_MIL, At(166, 58, 22, 10), At(436, 35, 22, 10)},
    {"width_mm_box", IDC_WIDTH_MM, At(198, 54, 42, 20), At(375, 56, 60, 20)},
    {"mm_unit", IDC_LBL_MM, At(242, 58, 22, 10), At(436, 58, 22, 10)},
    {"z_label", IDC_LBL_Z, At(310, 33, 59, 12), At(28, 56, 59, 12)},
    {"z_box", IDC_Z, At(375, 30, 100, 20), At(123, 54, 116, 20)},
    {"ohm_unit", IDC_LBL_OHM, At(476, 33, 10, 10), At(242, 56, 10, 10)},
};

// Controls no switch moves.
const int FixedControls[] = {IDC_LBL_WIDTH_MM,
                             IDC_HEIGHT,
                             IDC_ER,
                             IDC_T,
                             IDC_MESSAGE,
                             IDC_RADIO_GET_Z,
                             IDC_RADIO_GET_WIDTH,
                             IDC_LBL_GET_Z,
                             IDC_LOGO,
                             IDC_MAKER_NAME,
                             IDC_CONTACT,
                             static_cast<int>(IDOK),
                             static_cast<int>(IDCANCEL)};

std::vector<CRect> FixedRects(const WindowDriver& w)
{
    std::vector<CRect> rects;
    for (int id : FixedControls)
        rects.push_back(w.Rect(id));
    return rects;
}

void ExpectArrangement(const WindowDriver& w, CalcMode mode)
{
    for (const Placement& p : Placements) {
        SCOPED_TRACE(p.name);
        EXPECT_EQ(w.Rect(p.id), mode == CalcMode::GetWidth ? p.getWidth : p.getZ);
    }
    EXPECT_EQ(w.Visible(IDC_LBL_WIDTH_MM), mode == CalcMode::GetWidth);
    EXPECT_EQ(w.Checked(IDC_RADIO_GET_WIDTH), mode == CalcMode::GetWidth);
    EXPECT_EQ(w.Checked(IDC_RADIO_GET_Z), mode == CalcMode::GetImpedanceZ);
    // Where the Z box stands in the other arrangement, the window's background shows.
    const CPoint vacated = mode == CalcMode::GetWidth ? CPoint{462, 47} : CPoint{193, 64};
    EXPECT_EQ(w.PixelAt(vacated.x, vacated.y), Background);
}

TEST_F(ModeSwitch, EveryClickOnARadioArrangesTheControlsForItsMode)
{
    struct Step {
        const char* name;
        int radio;
        CalcMode mode;
    };
    const Step steps[] = {
        {"get_width_while_checked_at_start", IDC_RADIO_GET_WIDTH, CalcMode::GetWidth},
        {"get_z", IDC_RADIO_GET_Z, CalcMode::GetImpedanceZ},
        {"get_z_again", IDC_RADIO_GET_Z, CalcMode::GetImpedanceZ},
        {"get_width", IDC_RADIO_GET_WIDTH, CalcMode::GetWidth},
    };
    Run([&](WindowDriver& w) {
        // The window opens in the template's places, a little off the width mode's pixels.
        if (AtTheDesignScale) {
            EXPECT_EQ(w.Rect(IDC_Z), At(123, 53, 115, 21));
        }
        const std::vector<CRect> fixed = FixedRects(w);
        for (const Step& s : steps) {
            SCOPED_TRACE(s.name);
            w.Click(s.radio);
            ExpectArrangement(w, s.mode);
            EXPECT_EQ(FixedRects(w), fixed);
        }
        w.Press(Key::Escape);
    });
    EXPECT_TRUE(desktop.calls.empty());
}

struct SwitchCase {
    const char* name;
    CalcMode from;
    int radio;
    CalcMode to;
    // A calculation in the new mode: the box given, its text, and the result box and text.
    int given;
    const char* givenText;
    int result;
    const char* resultText;
};

void PrintTo(const SwitchCase& c, std::ostream* os)
{
    *os << c.name;
}

const SwitchCase SwitchCases[] = {
    {"width_to_z", CalcMode::GetWidth, IDC_RADIO_GET_Z, CalcMode::GetImpedanceZ, IDC_WIDTH_MM, "3",
     IDC_Z, "50.14157"},
    {"z_to_width", CalcMode::GetImpedanceZ, IDC_RADIO_GET_WIDTH, CalcMode::GetWidth, IDC_Z, "50",
     IDC_WIDTH_MM, "3.012"},
    {"width_again", CalcMode::GetWidth, IDC_RADIO_GET_WIDTH, CalcMode::GetWidth, IDC_Z, "50",
     IDC_WIDTH_MM, "3.012"},
    {"z_again", CalcMode::GetImpedanceZ, IDC_RADIO_GET_Z, CalcMode::GetImpedanceZ, IDC_WIDTH_MM,
     "3", IDC_Z, "50.14157"},
};

class Switch : public CalculatorWindowWith<SwitchCase> {};

TEST_P(Switch, ClearsTheThreeValuesThatChangeRoleAndKeepsEveryOtherBox)
{
    const SwitchCase& c = GetParam();
    Run([&](WindowDriver& w) {
        // A calculation in the first mode fills all three values.
        if (c.from == CalcMode::GetImpedanceZ)
            w.Click(IDC_RADIO_GET_Z);
        w.Type(IDC_ER, "4.5");
        w.Type(IDC_HEIGHT, "1.6");
        w.Type(IDC_T, "35");
        w.Type(c.from == CalcMode::GetWidth ? IDC_Z : IDC_WIDTH_MM, "7");
        w.Press(Key::Enter);
        ASSERT_EQ(w.Text(IDC_MESSAGE), "Calculation completed!");
        ImpedanceFields expected = dlg.Fields();
        ASSERT_NE(expected.Z, 0.0);
        ASSERT_NE(expected.WidthMil, 0.0);
        ASSERT_NE(expected.WidthMM, 0.0);

        // Edits not yet calculated, in every box.
        w.Type(IDC_Z, "99");
        w.Type(IDC_ER, "3.3");
        w.Type(IDC_HEIGHT, "2.5");
        w.Type(IDC_T, "17");
        w.Type(IDC_MESSAGE, "draft");
        w.Type(IDC_WIDTH_MIL, "20");
        w.Type(IDC_WIDTH_MM, "0.5");
        w.Click(c.radio);

        expected.Z = 0.0;
        expected.WidthMil = 0.0;
        expected.WidthMM = 0.0;
        ExpectSameRecord(dlg.Fields(), expected);
        EXPECT_EQ(w.Text(IDC_Z), "0");
        EXPECT_EQ(w.Text(IDC_WIDTH_MIL), "0");
        EXPECT_EQ(w.Text(IDC_WIDTH_MM), "0");
        EXPECT_EQ(w.Text(IDC_ER), "3.3");
        EXPECT_EQ(w.Text(IDC_HEIGHT), "2.5");
        EXPECT_EQ(w.Text(IDC_T), "17");
        EXPECT_EQ(w.Text(IDC_MESSAGE), "draft");

        // The next calculation is the new mode's.
        w.Type(IDC_ER, "4.5");
        w.Type(IDC_HEIGHT, "1.6");
        w.Type(c.given, c.givenText);
        w.Press(Key::Enter);
        EXPECT_EQ(w.Text(c.result), c.resultText);
        EXPECT_EQ(w.Text(IDC_MESSAGE), "Calculation completed!");
        w.Press(Key::Escape);
    });
    EXPECT_TRUE(desktop.calls.empty());
}

INSTANTIATE_TEST_SUITE_P(ModeSwitch, Switch, testing::ValuesIn(SwitchCases), CaseName<SwitchCase>);

// The tab order is the template's, whatever the arrangement.
TEST_F(ModeSwitch, TabOrderStaysTheTemplatesInGetImpedanceZ)
{
    Run([&](WindowDriver& w) {
        w.Click(IDC_RADIO_GET_Z);
        w.SelectAll(IDC_HEIGHT);
        for (int id : {IDC_Z, IDC_ER, IDC_WIDTH_MM, IDC_WIDTH_MIL, IDC_T, IDC_MESSAGE}) {
            w.Press(Key::Tab);
            EXPECT_EQ(w.FocusId(), id);
        }
        w.Press(Key::Escape);
    });
}

TEST_F(ModeSwitch, ClickOnTheGetImpedanceZCaptionChangesNothing)
{
    Run([&](WindowDriver& w) {
        w.Type(IDC_Z, "50");
        w.Type(IDC_WIDTH_MM, "3");
        const CRect zBox = w.Rect(IDC_Z);
        w.Click(IDC_LBL_GET_Z);
        EXPECT_TRUE(w.Checked(IDC_RADIO_GET_WIDTH));
        EXPECT_EQ(w.Rect(IDC_Z), zBox);
        EXPECT_EQ(w.Text(IDC_Z), "50");
        EXPECT_EQ(w.Text(IDC_WIDTH_MM), "3");
        w.Press(Key::Escape);
    });
    EXPECT_TRUE(desktop.calls.empty());
}

} // namespace
