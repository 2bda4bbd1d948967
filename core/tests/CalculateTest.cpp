#include "Calculate.h"
#include "RoundTo5.h"

#include "CaseName.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

namespace {

constexpr double Inf = std::numeric_limits<double>::infinity();
constexpr double NaN = std::numeric_limits<double>::quiet_NaN();

struct RoundCase {
    const char* name;
    double x, rounded;
};

const RoundCase RoundCases[] = {
    {"nearest_double_below_the_half", 1.234565, 1.23456},
    {"half_rounds_up", 0.000005, 0.00001},
    {"quarter_rounds_down", 0.0000025, 0},
    {"negative_adds_the_half_too", -1.234564, -1.23455},
    {"small_negative_goes_to_zero", -0.000014, 0},
    {"top_of_the_32_bit_window", 21474.83647, 21474.83647},
    // Outside the 32-bit window the same steps run in 64 bits.
    {"just_past_the_32_bit_window", 21474.83648, 21474.83648},
    {"large_negative", -30000.123456, -30000.12345},
    {"large_positive", 123456789.123456, 123456789.12346},
    {"top_of_the_64_bit_window", 1e13, 1e13},
    // Beyond 64 bits the value is already far coarser than five decimals.
    {"beyond_64_bits", 1e14, 1e14},
    {"huge", 1e300, 1e300},
    {"infinity", Inf, Inf},
    {"minus_infinity", -Inf, -Inf},
};

class RoundTo5Test : public testing::TestWithParam<RoundCase> {};

TEST_P(RoundTo5Test, RoundsToFiveDecimals)
{
    EXPECT_EQ(RoundTo5(GetParam().x), GetParam().rounded);
}

INSTANTIATE_TEST_SUITE_P(Cases, RoundTo5Test, testing::ValuesIn(RoundCases), CaseName);

TEST(RoundTo5, NotANumberComesBackUnchanged)
{
    EXPECT_TRUE(std::isnan(RoundTo5(NaN)));
}

TEST(RoundTo5, EveryValueInsideTheWindowMatchesThe32BitSteps)
{
    for (double x = -21474.8364; x < 21474.8364; x += 0.987654321) {
        const double expected = static_cast<int>(x * 100000 + 0.5) / 100000.0;
        ASSERT_EQ(RoundTo5(x), expected) << x;
    }
}

ImpedanceFields Record(double Z, double Er, double Height, double WidthMil, double WidthMM)
{
    ImpedanceFields f;
    f.Z = Z;
    f.Er = Er;
    f.Height = Height;
    f.T = 35;
    f.Message = "earlier text";
    f.WidthMil = WidthMil;
    f.WidthMM = WidthMM;
    return f;
}

TEST(Calculate, ZeroPermittivityIsRefusedInBothModesWithoutChange)
{
    for (CalcMode mode : {CalcMode::GetWidth, CalcMode::GetImpedanceZ}) {
        for (double er : {0.0, -0.0}) {
            ImpedanceFields f = Record(50, er, 1.6, 10, 0);
            const ImpedanceFields before = f;
            const CalcOutcome out = Calculate(f, mode);
            EXPECT_EQ(out, (CalcOutcome{false, "Er Value cannot be zerro!", CalcStatus::Failed}));
            EXPECT_EQ(f, before);
        }
    }
    ImpedanceFields f = Record(50, 0.000000001, 1.6, 10, 0);
    EXPECT_TRUE(Calculate(f, CalcMode::GetWidth).Alert.empty());
}

TEST(Calculate, GetWidthOverwritesBothWidths)
{
    ImpedanceFields f = Record(50, 4.5, 1.0, 77, -3);
    EXPECT_EQ(Calculate(f, CalcMode::GetWidth), (CalcOutcome{true, ""}));
    EXPECT_EQ(f.WidthMM, 1.8825);
    EXPECT_EQ(f.WidthMil, 74.11396);
    EXPECT_EQ(f.Message, "Calculation completed!");
    EXPECT_EQ(f.T, 35);
}

TEST(Calculate, GetImpedanceWithoutAnyWidthAlerts)
{
    ImpedanceFields f = Record(42, 4.5, 1.6, -5, 0);
    const CalcOutcome out = Calculate(f, CalcMode::GetImpedanceZ);
    EXPECT_EQ(out,
              (CalcOutcome{true, "WidthMM or WidthMil must larger than 0.0!", CalcStatus::Failed}));
    EXPECT_EQ(f.Message, "Cannot Calculate!");
    EXPECT_EQ(f.Z, 42);
    EXPECT_EQ(f.WidthMil, -5);
    EXPECT_EQ(f.WidthMM, 0);
}

struct FillInCase {
    const char* name;
    double Height, WidthMil, WidthMM;
    double Z, filledMil, filledMM;
};

const FillInCase FillInCases[] = {
    {"mm_from_mils_by_division", 1.0, 10, 0, 118.8875, 10, 0.25400050800101603},
    {"mils_from_mm_unrounded", 1.6, 0, 3, 50.14157, 118.10999999999999, 3},
    {"both_given_mm_is_used", 1.6, 1, 3, 50.14157, 1, 3},
    {"negative_mm_counts_as_missing", 1.0, 10, -2, 118.8875, 10, 0.25400050800101603},
};

class FillInTest : public testing::TestWithParam<FillInCase> {};

TEST_P(FillInTest, UsesTheMillimetreWidth)
{
    const FillInCase& c = GetParam();
    ImpedanceFields f = Record(0, 4.5, c.Height, c.WidthMil, c.WidthMM);
    EXPECT_EQ(Calculate(f, CalcMode::GetImpedanceZ), (CalcOutcome{true, ""}));
    EXPECT_EQ(f.Z, c.Z);
    EXPECT_EQ(f.WidthMil, c.filledMil);
    EXPECT_EQ(f.WidthMM, c.filledMM);
    EXPECT_EQ(f.Message, "Calculation completed!");
    EXPECT_EQ(f.T, 35);
}

INSTANTIATE_TEST_SUITE_P(Cases, FillInTest, testing::ValuesIn(FillInCases), CaseName);

struct BreakdownCase {
    const char* name;
    double Er, Height, WidthMM;
};

// Where the impedance expressions break down there is no impedance to show.
const BreakdownCase BreakdownCases[] = {
    {"height_zero", 4.5, 0, 1},
    {"height_negative", 4.5, -1.6, 3},
    {"height_not_a_number", 4.5, NaN, 3},
    {"permittivity_below_0_9", 0.5, 1.6, 3},
    {"width_not_a_number", 4.5, 1.6, NaN},
};

class BreakdownTest : public testing::TestWithParam<BreakdownCase> {};

TEST_P(BreakdownTest, CannotCalculateAndZeroImpedance)
{
    const BreakdownCase& c = GetParam();
    ImpedanceFields f = Record(77, c.Er, c.Height, 0, c.WidthMM);
    EXPECT_EQ(Calculate(f, CalcMode::GetImpedanceZ), (CalcOutcome{true, "", CalcStatus::Failed}));
    EXPECT_EQ(f.Message, "Cannot Calculate!");
    EXPECT_EQ(f.Z, 0.0);
    EXPECT_FALSE(std::signbit(f.Z));
}

INSTANTIATE_TEST_SUITE_P(Cases, BreakdownTest, testing::ValuesIn(BreakdownCases), CaseName);

TEST(Calculate, SuccessfulAnalysisReplacesAnEarlierFailureText)
{
    ImpedanceFields f = Record(0, 4.5, 1.6, 0, 0);
    Calculate(f, CalcMode::GetImpedanceZ);
    ASSERT_EQ(f.Message, "Cannot Calculate!");
    f.WidthMM = 3;
    Calculate(f, CalcMode::GetImpedanceZ);
    EXPECT_EQ(f.Message, "Calculation completed!");
    EXPECT_EQ(f.Z, 50.14157);
}

} // namespace
