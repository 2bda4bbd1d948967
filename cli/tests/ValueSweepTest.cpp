#include <ValueSweep.h>

#include <CaseName.h>

#include <gtest/gtest.h>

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
    {"RangeStopsBeforeAnOvershoot", "1:2:0.3", {1, 1 + 0.3, 1 + 2 * 0.3, 1 + 3 * 0.3}, ""},
    // START + i*STEP, not repeated addition: the third value is 0.1 + 2 * 0.1.
    {"RangeValuesDoNotAccumulate", "0.1:0.3:0.1", {0.1, 0.2, 0.1 + 2 * 0.1}, ""},
    {"RangeEndsOnStopWithinTolerance", "0:0.3:0.1", {0, 0.1, 0.2, 3 * 0.1}, ""},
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
