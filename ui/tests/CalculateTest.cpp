// Calculations run from the window: what the boxes show and the record holds afterwards
// in both modes, the alerts, the ways to start a calculation and the ways to leave.
#include "ExpectSameRecord.h"

#include "CalculatorWindow.h"

#include <Calculate.h>

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

namespace {

using Calculating = CalculatorWindow;

// The seven edit boxes, in the order the window reads them.
const int EditBoxes[] = {IDC_Z,       IDC_ER,        IDC_HEIGHT,  IDC_T,
                         IDC_MESSAGE, IDC_WIDTH_MIL, IDC_WIDTH_MM};

// One text for each edit box, in the order above.
using BoxTexts = std::vector<std::string>;

const char* const Completed = "Calculation completed!";
const char* const CannotCalculate = "Cannot Calculate!";
const char* const NoWidth = "WidthMM or WidthMil must larger than 0.0!";
const char* const ErZero = "Er Value cannot be zerro!";

struct CalculationCase {
    const char* name;
    CalcMode mode;
    BoxTexts typed;
    ImpedanceFields read; // what the typed texts mean
    const char* alert;    // nullptr for none
    BoxTexts shown;
    const char* screenshot; // nullptr for none
};

void PrintTo(const CalculationCase& c, std::ostream* os)
{
    *os << c.name;
}

const CalculationCase CalculationCases[] = {
    {"get_width",
     CalcMode::GetWidth,
     {"50", "4.5", "1.6", "35", "ready", "0", "0"},
     {50.0, 4.5, 1.6, 35.0, "ready", 0.0, 0.0},
     nullptr,
     {"50", "4.5", "1.6", "35", Completed, "118.58234", "3.012"},
     "get-width.png"},
    {"get_width_on_zero_height",
     CalcMode::GetWidth,
     {"50", "4.5", "0", "35", "ready", "7", "8"},
     {50.0, 4.5, 0.0, 35.0, "ready", 7.0, 8.0},
     nullptr,
     {"50", "4.5", "0", "35", CannotCalculate, "0", "0"},
     nullptr},
    {"get_width_with_er_zero",
     CalcMode::GetWidth,
     {"50.000", "0", "1.60", "35.0", "ready", "7", "8"},
     {50.0, 0.0, 1.6, 35.0, "ready", 7.0, 8.0},
     ErZero,
     {"50.000", "0", "1.60", "35.0", "ready", "7", "8"},
     nullptr},
    {"get_z_from_the_mil_width",
     CalcMode::GetImpedanceZ,
     {"0", "4.5", "1", "35", "ready", "10", "0"},
     {0.0, 4.5, 1.0, 35.0, "ready", 10.0, 0.0},
     nullptr,
     {"118.8875", "4.5", "1", "35", Completed, "10", "0.254000508001016"},
     nullptr},
    {"get_z_from_the_millimetre_width",
     CalcMode::GetImpedanceZ,
     {"0", "4.5", "1.6", "35", "ready", "0", "3"},
     {0.0, 4.5, 1.6, 35.0, "ready", 0.0, 3.0},
     nullptr,
     {"50.14157", "4.5", "1.6", "35", Completed, "118.11", "3"},
     "get-impedance-z.png"},
    {"get_z_on_zero_height",
     CalcMode::GetImpedanceZ,
     {"12", "4.5", "0", "35", "ready", "0", "3"},
     {12.0, 4.5, 0.0, 35.0, "ready", 0.0, 3.0},
     nullptr,
     {"0", "4.5", "0", "35", CannotCalculate, "118.11", "3"},
     nullptr},
    {"get_z_without_a_width",
     CalcMode::GetImpedanceZ,
     {"12", "4.5", "1", "35", "ready", "0", "0"},
     {12.0, 4.5, 1.0, 35.0, "ready", 0.0, 0.0},
     NoWidth,
     {"12", "4.5", "1", "35", CannotCalculate, "0", "0"},
     nullptr},
    {"get_z_with_a_negative_mil_width",
     CalcMode::GetImpedanceZ,
     {"12", "4.5", "1", "35", "ready", "-5", "0"},
     {12.0, 4.5, 1.0, 35.0, "ready", -5.0, 0.0},
     NoWidth,
     {"12", "4.5", "1", "35", CannotCalculate, "-5", "0"},
     nullptr},
    {"get_z_with_er_zero",
     CalcMode::GetImpedanceZ,
     {"12", "0.0", "1", "35", "ready", "10", "0"},
     {12.0, 0.0, 1.0, 35.0, "ready", 10.0, 0.0},
     ErZero,
     {"12", "0.0", "1", "35", "ready", "10", "0"},
     nullptr},
};

class Calculation : public CalculatorWindowWith<CalculationCase> {};

TEST_P(Calculation, ShowsTheCoresResult)
{
    const CalculationCase& c = GetParam();
    Run([&](WindowDriver& w) {
        if (c.mode == CalcMode::GetImpedanceZ)
            w.Click(IDC_RADIO_GET_Z);
        for (std::size_t i = 0; i < std::size(EditBoxes); ++i)
            w.Type(EditBoxes[i], c.typed[i]);
        w.Press(Key::Enter);

        if (c.alert) {
            ASSERT_EQ(desktop.Messages(), std::vector<std::string>{c.alert});
            EXPECT_EQ(desktop.calls[0].caption, "Quorvel");
            EXPECT_EQ(desktop.calls[0].owner, &w.Dialog());
        } else {
            EXPECT_TRUE(desktop.calls.empty());
        }
        for (std::size_t i = 0; i < std::size(EditBoxes); ++i)
            EXPECT_EQ(w.Text(EditBoxes[i]), c.shown[i]) << "box " << EditBoxes[i];
        ImpedanceFields expected = c.read;
        Calculate(expected, c.mode);
        ExpectSameRecord(dlg.Fields(), expected);
        if (c.screenshot)
            w.SaveScreenshot(ScreenshotPath(c.screenshot));
        w.Press(Key::Escape);
    });
}

INSTANTIATE_TEST_SUITE_P(Calculate, Calculation, testing::ValuesIn(CalculationCases),
                         CaseName<CalculationCase>);

// ---------------------------------------------------------------------------------------

TEST_F(Calculating, EnterInEveryBoxAndTheButtonCalculateWithTheWindowStayingOpen)
{
    struct Trigger {
        std::string name;
        std::function<void(WindowDriver&)> run;
    };
    std::vector<Trigger> triggers;
    for (int id : EditBoxes)
        triggers.push_back({"enter_in_box_" + std::to_string(id), [id](WindowDriver& w) {
                                w.SelectAll(id);
                                w.Press(Key::Enter);
                            }});
    triggers.push_back({"calculate_button", [](WindowDriver& w) { w.Click(IDOK); }});

    const INT_PTR result = Run([&](WindowDriver& w) {
        w.Type(IDC_Z, "50");
        w.Type(IDC_ER, "4.5");
        w.Type(IDC_HEIGHT, "1.6");
        for (const Trigger& t : triggers) {
            SCOPED_TRACE(t.name);
            w.Type(IDC_MESSAGE, "waiting");
            w.Type(IDC_WIDTH_MM, "1");
            t.run(w);
            EXPECT_EQ(w.Text(IDC_MESSAGE), Completed);
            EXPECT_EQ(w.Text(IDC_WIDTH_MM), "3.012");
            EXPECT_TRUE(w.Dialog().IsWindowVisible());
        }
        w.Press(Key::Escape);
    });
    EXPECT_EQ(result, IDCANCEL);
    EXPECT_TRUE(desktop.calls.empty());
}

struct Leave {
    const char* name;
    std::function<void(WindowDriver&)> run;
};

const Leave Leaves[] = {
    {"escape", [](WindowDriver& w) { w.Press(Key::Escape); }},
    {"exit_button", [](WindowDriver& w) { w.Click(IDCANCEL); }},
};

class Leaving : public CalculatorWindowWith<Leave> {};

TEST_P(Leaving, EndsTheWindowWithoutReadingTheBoxes)
{
    const INT_PTR result = Run([&](WindowDriver& w) {
        w.Type(IDC_ER, "4.5");
        w.Type(IDC_Z, "abc");
        GetParam().run(w);
    });
    EXPECT_EQ(result, IDCANCEL);
    EXPECT_TRUE(desktop.calls.empty());
    ExpectSameRecord(dlg.Fields(), ImpedanceFields{});
}

INSTANTIATE_TEST_SUITE_P(Calculate, Leaving, testing::ValuesIn(Leaves), CaseName<Leave>);

// The next calculation starts from what the last one left in the boxes.
TEST_F(Calculating, ResultsCarryIntoTheNextCalculation)
{
    Run([&](WindowDriver& w) {
        w.Click(IDC_RADIO_GET_Z);
        w.Type(IDC_ER, "4.5");
        w.Type(IDC_HEIGHT, "1.6");
        w.Type(IDC_WIDTH_MM, "3");
        w.Press(Key::Enter);
        ASSERT_EQ(w.Text(IDC_WIDTH_MIL), "118.11");

        // Only the millimetre width is taken away: the mil width found last time is given.
        w.Type(IDC_WIDTH_MM, "0");
        w.Type(IDC_HEIGHT, "1");
        w.Press(Key::Enter);
        ImpedanceFields expected{50.14157, 4.5, 1.0, 0.0, Completed, 118.11, 0.0};
        Calculate(expected, CalcMode::GetImpedanceZ);
        ExpectSameRecord(dlg.Fields(), expected);
        EXPECT_EQ(w.Text(IDC_WIDTH_MIL), "118.11");
        EXPECT_EQ(w.Text(IDC_MESSAGE), Completed);
        w.Press(Key::Escape);
    });
    EXPECT_TRUE(desktop.calls.empty());
}

} // namespace
