#include <ValueSweep.h>

#include <CaseName.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <tuple>
#include <vector>

namespace {

struct SweepCase {
    const char* name;
    const char* text;
    std::vector<double> values; // empty when refused
    const char* problem;
};

class ValueSweepTest : public testing::TestWithParam<SweepCase> {};

TEST_P(ValueSweepTest, GivesTheValuesInOrder)
{
    const SweepCase& c = GetParam();
    std::string problem;
    const std::optional<ValueSweep> sweep = ValueSweep::Read(c.text, problem);
    if (c.values.empty()) {
        EXPECT_FALSE(sweep);
        EXPECT_EQ(problem, c.problem);
        return;
    }
    ASSERT_TRUE(sweep) << problem;
    std::vector<double> values;
    for (std::uint64_t i = 0; i < sweep->Count(); ++i)
        values.push_back(sweep->At(i));
    EXPECT_EQ(values, c.values);
}

const SweepCase SweepCases[] = {
    {"OneNumber", "50", {50}, ""},
    {"List", "45,50,55", {45, 50, 55}, ""},
    {"ListKeepsItsOrder", "3,-1,2", {3, -1, 2}, ""},
    {"Range", "45:55:5", {45, 50, 55}, ""},
    // The values are the decimals a person counts, each the double nearest its decimal.
    {"RangeStopsBeforeAnOvershoot", "1:2:0.3", {1, 1.3, 1.6, 1.9}, ""},
    {"RangeValuesAreDecimals", "0.1:0.3:0.1", {0.1, 0.2, 0.3}, ""},
    {"RangeEndsOnStop", "0:0.3:0.1", {0, 0.1, 0.2, 0.3}, ""},
    {"NothingBeyondStop", "40:42.9999999995:1", {40, 41, 42}, ""},
    {"StopJustPastAStep", "40:42.0000000001:1", {40, 41, 42}, ""},
    {"DecimalsOfDifferentLengths", "1.25:1.5:0.125", {1.25, 1.375, 1.5}, ""},
    {"ExponentsInTheTexts", "1e-3:3e-3:1e-3", {0.001, 0.002, 0.003}, ""},
    {"DescendingDecimals", "0.3:0.1:-0.1", {0.3, 0.2, 0.1}, ""},
    {"ThreeHugeValues", "1e308:-1e308:-1e308", {1e308, 0, -1e308}, ""},
    {"DescendingRange", "5:1:-2", {5, 3, 1}, ""},
    {"RangeOfOne", "7:7:1", {7}, ""},
    {"NegativeBounds", "-2:-1:0.5", {-2, -1.5, -1}, ""},
    {"StepOfZero", "1:2:0", {}, "a step of 0 never reaches STOP: \"1:2:0\""},
    {"StepOfWrongSign", "1:2:-1", {}, "the step leads away from STOP: \"1:2:-1\""},
    {"TooManyValues", "0:1e7:1", {}, "more than 10000000 values: \"0:1e7:1\""},
    {"EndlessRange", "-1e308:1e308:1", {}, "more than 10000000 values: \"-1e308:1e308:1\""},
    {"RangeOfTwoParts", "1:2", {}, "a range is START:STOP:STEP: \"1:2\""},
    {"RangeOfFourParts", "1:2:3:4", {}, "a range is START:STOP:STEP: \"1:2:3:4\""},
    {"RangeWithText", "1:x:1", {}, "not a number: \"x\""},
    {"EmptyListItem", "4,,5", {}, "not a number: \"\" in the list \"4,,5\""},
    {"TrailingComma", "4,", {}, "not a number: \"\" in the list \"4,\""},
    {"NotANumber", "abc", {}, "not a number: \"abc\""},
    {"Overflow", "1e999", {}, "too large for a number: \"1e999\""},
};

INSTANTIATE_TEST_SUITE_P(Texts, ValueSweepTest, testing::ValuesIn(SweepCases), CaseName);

// Every value of the three sweeps is the double of its decimal text.
TEST(ValueSweep, EveryValueIsTheDoubleOfItsDecimal)
{
    for (const auto& [text, first, last, scale] :
         std::vector<std::tuple<const char*, int, int, int>>{{"0.1:1.6:0.1", 1, 16, 10},
                                                             {"0.01:20:0.01", 1, 2000, 100},
                                                             {"1:2:0.001", 1000, 2000, 1000}}) {
        std::string problem;
        const auto sweep = ValueSweep::Read(text, problem);
        ASSERT_TRUE(sweep) << problem;
        ASSERT_EQ(sweep->Count(), static_cast<std::uint64_t>(last - first + 1)) << text;
        for (int k = first; k <= last; ++k) {
            const std::string decimal = std::to_string(k) + "e-" +
                                        std::to_string(scale == 10    ? 1
                                                       : scale == 100 ? 2
                                                                      : 3);
            ASSERT_EQ(sweep->At(static_cast<std::uint64_t>(k - first)),
                      std::strtod(decimal.c_str(), nullptr))
                << text << " value " << decimal;
        }
    }
}

TEST(ValueSweep, LargestRangeAllowedHasTenMillionValues)
{
    std::string problem;
    const auto sweep = ValueSweep::Read("1:10000000:1", problem);
    ASSERT_TRUE(sweep) << problem;
    EXPECT_EQ(sweep->Count(), 10'000'000u);
    EXPECT_EQ(sweep->At(sweep->Count() - 1), 10000000.0);
    EXPECT_EQ(sweep->Lowest(), 1.0);
    EXPECT_EQ(sweep->Highest(), 10000000.0);
}

} // namespace
