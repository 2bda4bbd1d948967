#include <DecimalText.h>

#include <CaseName.h>

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <limits>

namespace {

struct ReadCase {
    const char* name;
    const char* text;
    DecimalProblem problem;
    double value; // when read
};

class ReadDecimalTest : public testing::TestWithParam<ReadCase> {};

TEST_P(ReadDecimalTest, ReadsOnlyOneFiniteDecimal)
{
    const ReadCase& c = GetParam();
    double value = -999.0;
    EXPECT_EQ(ReadDecimal(c.text, value), c.problem);
    const double expected = c.problem == DecimalProblem::None ? c.value : -999.0;
    EXPECT_EQ(std::bit_cast<std::uint64_t>(value), std::bit_cast<std::uint64_t>(expected)) << value;
}

const ReadCase ReadCases[] = {
    {"Integer", "50", DecimalProblem::None, 50.0},
    {"Fraction", "4.5", DecimalProblem::None, 4.5},
    {"PlusSign", "+1.6", DecimalProblem::None, 1.6},
    {"MinusSign", "-42.9571", DecimalProblem::None, -42.9571},
    {"LeadingPoint", ".5", DecimalProblem::None, 0.5},
    {"TrailingPoint", "5.", DecimalProblem::None, 5.0},
    {"Exponent", "1.5e3", DecimalProblem::None, 1500.0},
    {"CapitalExponentWithSign", "25E-1", DecimalProblem::None, 2.5},
    {"AllDigitsKept", "0.25400050800101603", DecimalProblem::None, 0.25400050800101603},
    {"CorrectlyRounded", "0.1", DecimalProblem::None, 0.1},
    {"Largest", "1.7976931348623157e308", DecimalProblem::None, 1.7976931348623157e308},
    {"Denormal", "4.9e-324", DecimalProblem::None, 4.9e-324},
    {"UnderflowIsZero", "1e-400", DecimalProblem::None, 0.0},
    {"NegativeUnderflowIsNegativeZero", "-1e-400", DecimalProblem::None, -0.0},
    {"HugeNegativeExponent", "1e-99999999999999999999999", DecimalProblem::None, 0.0},
    {"ZeroWithHugeExponent", "0e99999", DecimalProblem::None, 0.0},
    {"LongZerosBeforeUnderflow", "0.000000000000000000001e-390", DecimalProblem::None, 0.0},
    {"Overflow", "1e309", DecimalProblem::TooLarge, 0.0},
    {"NegativeOverflow", "-1.8e308", DecimalProblem::TooLarge, 0.0},
    {"OverflowBehindZeros", "0.001e312", DecimalProblem::TooLarge, 0.0},
    {"HugeExponent", "1e99999999999999999999999", DecimalProblem::TooLarge, 0.0},
    {"Empty", "", DecimalProblem::NotANumber, 0.0},
    {"SignOnly", "-", DecimalProblem::NotANumber, 0.0},
    {"PointOnly", ".", DecimalProblem::NotANumber, 0.0},
    {"ExponentWithoutDigits", "1e", DecimalProblem::NotANumber, 0.0},
    {"ExponentSignWithoutDigits", "1e+", DecimalProblem::NotANumber, 0.0},
    {"ExponentWithoutMantissa", "e5", DecimalProblem::NotANumber, 0.0},
    {"LeadingSpace", " 4", DecimalProblem::NotANumber, 0.0},
    {"TrailingSpace", "4 ", DecimalProblem::NotANumber, 0.0},
    {"TrailingText", "4mm", DecimalProblem::NotANumber, 0.0},
    {"TwoSigns", "+-4", DecimalProblem::NotANumber, 0.0},
    {"DecimalComma", "4,5", DecimalProblem::NotANumber, 0.0},
    {"Hexadecimal", "0x10", DecimalProblem::NotANumber, 0.0},
    {"Infinity", "inf", DecimalProblem::NotANumber, 0.0},
    {"NotANumberWord", "nan", DecimalProblem::NotANumber, 0.0},
};

INSTANTIATE_TEST_SUITE_P(Texts, ReadDecimalTest, testing::ValuesIn(ReadCases), CaseName);

TEST(ReadDecimal, TextAfterAnEmbeddedNulIsNotIgnored)
{
    double value = 0.0;
    EXPECT_EQ(ReadDecimal(std::string_view("4\0"
                                           "5",
                                           3),
                          value),
              DecimalProblem::NotANumber);
}

struct ShortestCase {
    const char* name;
    double value;
    const char* text;
};

class ShortestTest : public testing::TestWithParam<ShortestCase> {};

TEST_P(ShortestTest, WritesTheShortestTextThatReadsBack)
{
    const ShortestCase& c = GetParam();
    EXPECT_EQ(Shortest(c.value), c.text);
    double back = 0.0;
    if (std::isfinite(c.value)) {
        ASSERT_EQ(ReadDecimal(c.text, back), DecimalProblem::None);
        EXPECT_EQ(std::bit_cast<std::uint64_t>(back), std::bit_cast<std::uint64_t>(c.value));
    }
}

const ShortestCase ShortestCases[] = {
    {"Integer", 50.0, "50"},
    {"ShortDecimal", 3.012, "3.012"},
    {"EveryDigitNeeded", 0.25400050800101603, "0.25400050800101603"},
    {"ProductJustBelow", 118.10999999999999, "118.10999999999999"},
    {"Small", 0.00001, "1e-05"},
    {"NegativeZero", -0.0, "-0"},
    {"Large", 1e21, "1e+21"},
    {"Infinity", std::numeric_limits<double>::infinity(), "inf"},
};

INSTANTIATE_TEST_SUITE_P(Values, ShortestTest, testing::ValuesIn(ShortestCases), CaseName);

TEST(ReadWritten, ReadsBackEveryFormTheCommandWrites)
{
    for (const double x : {3.012, -0.0, 1e-05, std::numeric_limits<double>::infinity(),
                           -std::numeric_limits<double>::infinity()}) {
        double back = 0.0;
        ASSERT_EQ(ReadWritten(Shortest(x), back), DecimalProblem::None) << Shortest(x);
        EXPECT_EQ(std::bit_cast<std::uint64_t>(back), std::bit_cast<std::uint64_t>(x));
    }
    double back = 0.0;
    ASSERT_EQ(ReadWritten(Shortest(std::nan("")), back), DecimalProblem::None);
    EXPECT_TRUE(std::isnan(back));
    // Only the written forms: the strict reading of everything else is unchanged.
    for (const char* text : {"Inf", "INF", "+inf", "infinity", "NaN", "1e999"})
        EXPECT_NE(ReadWritten(text, back), DecimalProblem::None) << text;
}

struct ReadableCase {
    const char* name;
    double value;
    const char* text;
};

class ReadableTest : public testing::TestWithParam<ReadableCase> {};

TEST_P(ReadableTest, ShowsAtMostFifteenDigitsInPlainDecimals)
{
    EXPECT_EQ(Readable(GetParam().value), GetParam().text);
}

const ReadableCase ReadableCases[] = {
    {"FilledInMilsLikeTheWindow", 118.10999999999999, "118.11"},
    {"FilledInMillimetres", 0.25400050800101603, "0.254000508001016"},
    {"Whole", 50.0, "50"},
    {"Zero", 0.0, "0"},
    {"Negative", -42.9571, "-42.9571"},
    {"SmallStaysPlain", 0.00009, "0.00009"},
    {"TenthOfANanometrePlain", 1e-10, "0.0000000001"},
    {"TinyTakesAnExponent", 1.5e-12, "1.5e-12"},
    {"LargestPlain", 999999999999999.0, "999999999999999"},
    {"RoundsUpIntoTheExponentForm", 999999999999999.5, "1e+15"},
    {"HugeTakesAnExponent", 2e20, "2e+20"},
    {"Infinity", std::numeric_limits<double>::infinity(), "inf"},
};

INSTANTIATE_TEST_SUITE_P(Values, ReadableTest, testing::ValuesIn(ReadableCases), CaseName);

} // namespace
