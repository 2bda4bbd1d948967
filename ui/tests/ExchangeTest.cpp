// How the calculator window reads its boxes into the record and shows the record again:
// the number forms a box takes, the entries it refuses and what a refusal leaves behind,
// and the form numbers are written back in.
#include "ExpectSameRecord.h"

#include "CalculatorWindow.h"

#include <Calculate.h>

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <limits>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace {

using Exchanging = CalculatorWindow;

constexpr double Infinity = std::numeric_limits<double>::infinity();

const char* const NotANumber = "Please enter a number.";
const char* const OutOfRange = "Please enter a number between 0 and 99999999.";

std::uint64_t Bits(double value)
{
    return std::bit_cast<std::uint64_t>(value);
}

// ---------------------------------------------------------------------------------------
// Reading and writing numbers, through the T box, which no calculation changes.

struct NumberCase {
    const char* name;
    std::string typed;
    double read;
    const char* shown; // the T box after the calculation
};

void PrintTo(const NumberCase& c, std::ostream* os)
{
    *os << c.name;
}

const NumberCase NumberCases[] = {
    {"unit_after_the_number", "  12.5 mm", 12.5, "12.5"},
    {"comma_ends_the_number", "1,5", 1.0, "1"},
    {"leading_point", ".5", 0.5, "0.5"},
    {"sign_and_leading_point", "-.5", -0.5, "-0.5"},
    {"plus_sign", "+7", 7.0, "7"},
    {"exponent_marker_without_digits", "5e", 5.0, "5"},
    {"capital_exponent", "2E3", 2000.0, "2000"},
    {"hexadecimal_prefix_reads_as_zero", "0x10", 0.0, "0"},
    {"number_ending_on_the_last_seen_character", std::string(398, ' ') + "5", 5.0, "5"},
    {"digits_past_the_last_seen_character", std::string(398, ' ') + "12", 1.0, "1"},
    {"one_tenth", "0.1", 0.1, "0.1"},
    {"small_number_with_exponent", "0.00001", 0.00001, "1e-005"},
    {"large_number_at_fifteen_digits", "123456789012345678", 123456789012345678.0,
     "1.23456789012346e+017"},
    {"third_at_fifteen_digits", "0.33333333333333333", 0.33333333333333333, "0.333333333333333"},
    {"sum_of_a_tenth_and_two_tenths", "0.30000000000000004", 0.1 + 0.2, "0.3"},
    {"overflow", "1e999", Infinity, "1.#INF"},
    {"negative_overflow", "-1e999", -Infinity, "-1.#INF"},
};

class NumberText : public CalculatorWindowWith<NumberCase> {};

TEST_P(NumberText, IsReadIntoTheRecordAndShownAgain)
{
    const NumberCase& c = GetParam();
    Run([&](WindowDriver& w) {
        w.Type(IDC_Z, "50");
        w.Type(IDC_ER, "4.5");
        w.Type(IDC_HEIGHT, "1");
        w.Type(IDC_T, c.typed);
        w.Press(Key::Enter);
        EXPECT_EQ(Bits(dlg.Fields().T), Bits(c.read)) << dlg.Fields().T;
        EXPECT_EQ(w.Text(IDC_T), c.shown);
        EXPECT_EQ(w.Text(IDC_MESSAGE), "Calculation completed!");
        w.Press(Key::Escape);
    });
    EXPECT_TRUE(desktop.calls.empty());
}

INSTANTIATE_TEST_SUITE_P(Exchange, NumberText, testing::ValuesIn(NumberCases),
                         CaseName<NumberCase>);

// ---------------------------------------------------------------------------------------
// Refused entries: one message, the focus on the box, nothing calculated or written back.

// The boxes in the order they are read, each with an edit not yet calculated and the
// member that edit goes into.
struct ReadStep {
    int id;
    const char* edit;
    void (*take)(ImpedanceFields& to, const ImpedanceFields& from);
};

const ReadStep ReadSteps[] = {
    {IDC_Z, "75", [](ImpedanceFields& to, const ImpedanceFields& from) { to.Z = from.Z; }},
    {IDC_ER, "3.0", [](ImpedanceFields& to, const ImpedanceFields& from) { to.Er = from.Er; }},
    {IDC_HEIGHT, "0.8",
     [](ImpedanceFields& to, const ImpedanceFields& from) { to.Height = from.Height; }},
    {IDC_T, "18", [](ImpedanceFields& to, const ImpedanceFields& from) { to.T = from.T; }},
    {IDC_MESSAGE, "edited",
     [](ImpedanceFields& to, const ImpedanceFields& from) { to.Message = from.Message; }},
    {IDC_WIDTH_MIL, "12",
     [](ImpedanceFields& to, const ImpedanceFields& from) { to.WidthMil = from.WidthMil; }},
    {IDC_WIDTH_MM, "0.3",
     [](ImpedanceFields& to, const ImpedanceFields& from) { to.WidthMM = from.WidthMM; }},
};

// What the edits above read as.
const ImpedanceFields Edited{75.0, 3.0, 0.8, 18.0, "edited", 12.0, 0.3};

struct RefusalCase {
    const char* name;
    int box;
    std::string typed;
    const char* message;
    // The record's member for the box: the typed value when the number was read but is out
    // of range, otherwise it keeps its old value.
    std::optional<double> held;
};

void PrintTo(const RefusalCase& c, std::ostream* os)
{
    *os << c.name;
}

const RefusalCase RefusalCases[] = {
    {"empty_z", IDC_Z, "", NotANumber, std::nullopt},
    {"blanks_only_er", IDC_ER, "   ", NotANumber, std::nullopt},
    {"letters_in_height_are_not_range_checked", IDC_HEIGHT, "abc", NotANumber, std::nullopt},
    {"point_alone_t", IDC_T, ".", NotANumber, std::nullopt},
    {"number_past_the_last_seen_character_t", IDC_T, std::string(399, ' ') + "5", NotANumber,
     std::nullopt},
    {"sign_alone_width_mil", IDC_WIDTH_MIL, "-", NotANumber, std::nullopt},
    {"exponent_without_digits_before_it_width_mm", IDC_WIDTH_MM, "e5", NotANumber, std::nullopt},
    {"height_below_zero", IDC_HEIGHT, "-1", OutOfRange, -1.0},
    {"height_above_the_highest", IDC_HEIGHT, "100000000", OutOfRange, 100000000.0},
};

class Refusal : public CalculatorWindowWith<RefusalCase> {};

TEST_P(Refusal, StopsTheReadingWithEveryBoxAsTyped)
{
    const RefusalCase& c = GetParam();
    Run([&](WindowDriver& w) {
        // A calculation first, so that the record holds values of its own.
        w.Type(IDC_Z, "50");
        w.Type(IDC_ER, "4.5");
        w.Type(IDC_HEIGHT, "1.6");
        w.Type(IDC_T, "35");
        w.Press(Key::Enter);
        ASSERT_EQ(w.Text(IDC_MESSAGE), "Calculation completed!");
        ASSERT_TRUE(desktop.calls.empty());
        const ImpedanceFields before = dlg.Fields();

        for (const ReadStep& step : ReadSteps)
            w.Type(step.id, step.id == c.box ? c.typed : step.edit);
        w.Press(Key::Enter);

        ASSERT_EQ(desktop.Messages(), std::vector<std::string>{c.message});
        EXPECT_EQ(desktop.calls[0].caption, "Quorvel");
        EXPECT_EQ(desktop.calls[0].type, MB_ICONEXCLAMATION);
        EXPECT_EQ(w.FocusId(), c.box);
        // An empty box has nothing to select.
        EXPECT_TRUE(c.typed.empty() || w.AllSelected(c.box));

        ImpedanceFields expected = before;
        bool reached = false;
        for (const ReadStep& step : ReadSteps) {
            SCOPED_TRACE(step.id);
            EXPECT_EQ(w.Text(step.id), step.id == c.box ? c.typed : step.edit);
            reached = reached || step.id == c.box;
            if (!reached)
                step.take(expected, Edited);
        }
        if (c.held)
            expected.Height = *c.held;
        ExpectSameRecord(dlg.Fields(), expected);
        w.Press(Key::Escape);
    });
}

INSTANTIATE_TEST_SUITE_P(Exchange, Refusal, testing::ValuesIn(RefusalCases), CaseName<RefusalCase>);

// ---------------------------------------------------------------------------------------

struct HeightCase {
    const char* name;
    const char* typed;
    double height;
};

const HeightCase HeightBounds[] = {{"zero", "0", 0.0}, {"highest", "99999999", 99999999.0}};

class HeightRange : public CalculatorWindowWith<HeightCase> {};

TEST_P(HeightRange, IncludesBothEnds)
{
    const HeightCase& c = GetParam();
    Run([&](WindowDriver& w) {
        w.Type(IDC_Z, "50");
        w.Type(IDC_ER, "4.5");
        w.Type(IDC_HEIGHT, c.typed);
        w.Press(Key::Enter);
        ImpedanceFields expected{50.0, 4.5, c.height, 0.0, "", 0.0, 0.0};
        Calculate(expected, CalcMode::GetWidth);
        ExpectSameRecord(dlg.Fields(), expected);
        EXPECT_EQ(w.Text(IDC_HEIGHT), c.typed);
        EXPECT_EQ(w.Text(IDC_MESSAGE), expected.Message);
        w.Press(Key::Escape);
    });
    EXPECT_TRUE(desktop.calls.empty());
}

INSTANTIATE_TEST_SUITE_P(Exchange, HeightRange, testing::ValuesIn(HeightBounds),
                         CaseName<HeightCase>);

struct WriteBackCase {
    const char* name;
    const char* typed;
    const char* shown;
    bool stillSelected;
};

const WriteBackCase WriteBackCases[] = {
    {"same_text", "50", "50", true},
    {"text_rewritten", "50.0", "50", false},
};

class WriteBack : public CalculatorWindowWith<WriteBackCase> {};

// A box already showing the text it is given is left alone, selection and all.
TEST_P(WriteBack, LeavesABoxThatAlreadyShowsTheText)
{
    const WriteBackCase& c = GetParam();
    Run([&](WindowDriver& w) {
        w.Type(IDC_ER, "4.5");
        w.Type(IDC_HEIGHT, "1.6");
        w.Type(IDC_Z, c.typed);
        w.SelectAll(IDC_Z);
        ASSERT_TRUE(w.AllSelected(IDC_Z));
        w.Press(Key::Enter);
        EXPECT_EQ(w.Text(IDC_WIDTH_MM), "3.012");
        EXPECT_EQ(w.Text(IDC_Z), c.shown);
        EXPECT_EQ(w.FocusId(), IDC_Z);
        EXPECT_EQ(w.AllSelected(IDC_Z), c.stillSelected);
        w.Press(Key::Escape);
    });
    EXPECT_TRUE(desktop.calls.empty());
}

INSTANTIATE_TEST_SUITE_P(Exchange, WriteBack, testing::ValuesIn(WriteBackCases),
                         CaseName<WriteBackCase>);

// A rewritten box shows its number from the first digit, with the caret before it; a box
// the write leaves alone keeps its caret where the user left it.
TEST_F(Exchanging, RewrittenBoxesShowTheirNumberFromTheStart)
{
    struct Box {
        const char* name;
        int id;
        const char* shown;
        int caret;
    };
    const Box boxes[] = {
        {"z_result", IDC_Z, "118.8875", 0},
        {"millimetre_width_result", IDC_WIDTH_MM, "0.254000508001016", 0},
        {"mil_width_as_typed", IDC_WIDTH_MIL, "10", 2},
        {"er_as_typed", IDC_ER, "4.5", 3},
    };
    Run([&](WindowDriver& w) {
        // The switch narrows the width boxes to 42 pixels, too narrow for the whole result.
        w.Click(IDC_RADIO_GET_Z);
        w.Type(IDC_ER, "4.5");
        w.Type(IDC_HEIGHT, "1");
        w.Type(IDC_WIDTH_MM, "0");
        w.Type(IDC_WIDTH_MIL, "10");
        w.Press(Key::Enter);
        for (const Box& b : boxes) {
            SCOPED_TRACE(b.name);
            EXPECT_EQ(w.Text(b.id), b.shown);
            EXPECT_EQ(w.CaretPosition(b.id), b.caret);
        }
        // The leading digits are the ones in view: the caret before them is drawn inside
        // the box's left border and padding, not off towards its right edge.
        EXPECT_LT(w.CaretX(IDC_WIDTH_MM), 4);
        w.Press(Key::Escape);
    });
    EXPECT_TRUE(desktop.calls.empty());
}

} // namespace
