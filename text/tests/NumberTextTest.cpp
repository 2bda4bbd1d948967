#include "NumberText.h"

#include <gtest/gtest.h>

#include <bit>
#include <charconv>
#include <clocale>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <optional>
#include <ostream>
#include <string>

namespace {

using afx::FormatNumber;
using afx::MaxScannedChars;
using afx::ScanNumber;

constexpr double Inf = std::numeric_limits<double>::infinity();
constexpr double NaN = std::numeric_limits<double>::quiet_NaN();
constexpr double Max = std::numeric_limits<double>::max();
constexpr double Denormal = std::numeric_limits<double>::denorm_min();

std::u16string Blanks(std::size_t count)
{
    return std::u16string(count, u' ');
}

struct ScanCase {
    const char* name;
    std::u16string text;
    std::optional<double> value;
};

void PrintTo(const ScanCase& c, std::ostream* os)
{
    *os << c.name;
}

const ScanCase ScanCases[] = {
    {"blanks_before_and_unit_after", u"  12.5 mm", 12.5},
    {"comma_ends_the_number", u"1,5", 1},
    {"point_first", u".5", 0.5},
    {"minus_then_point_first", u"-.5", -0.5},
    {"plus_sign", u"+7", 7},
    {"trailing_point", u"7.", 7},
    {"point_then_exponent", u"1.e3", 1000},
    {"exponent_marker_alone", u"5e", 5},
    {"exponent_marker_and_sign", u"5e+", 5},
    {"exponent_marker_then_letter", u"5ex", 5},
    {"exponent_marker_then_blank", u"5e 3", 5},
    {"capital_exponent", u"2E3", 2000},
    {"negative_exponent", u"25e-1", 2.5},
    {"signed_exponent", u"1e+2", 100},
    {"exponent_ends_at_a_point", u"1e2.5", 100},
    {"second_point_ends", u"1.5.3", 1.5},
    {"second_exponent_ends", u"1e5e3", 1e5},
    {"two_exponent_signs", u"1e+-5", 1},
    {"hexadecimal_reads_its_zero", u"0x10", 0},
    {"hexadecimal_float_reads_its_zero", u"0x1p3", 0},
    {"overflow", u"1e999", Inf},
    {"negative_overflow", u"-1e999", -Inf},
    {"exponent_too_long_for_any_integer", u"1e99999999999999999999", Inf},
    {"exponent_with_many_zeros", u"1e-0000000000000000000000002", 0.01},
    {"underflow", u"1e-400", 0.0},
    {"negative_underflow", u"-1e-400", -0.0},
    {"negative_zero", u"-0", -0.0},
    {"smallest_denormal", u"4.9e-324", Denormal},
    {"just_below_half_the_smallest_denormal", u"2.4703282292062327e-324", 0.0},
    {"just_above_half_the_smallest_denormal", u"2.4703282292062328e-324", Denormal},
    {"largest_finite", u"1.7976931348623158e308", Max},
    {"just_past_the_largest_finite", u"1.7976931348623159e308", Inf},
    // 2^53 + 1 lies halfway between two doubles.
    {"halfway_goes_to_even", u"9007199254740993", 9007199254740992.0},
    {"a_far_digit_breaks_the_tie", u"9007199254740993.0000000001", 9007199254740994.0},
    {"ideographic_space_first", u"\u30001.5", 1.5},
    {"every_kind_of_line_break_first", u"\t\r\n\v\f\u0085\u2028\u2029 42", 42},
    {"no_break_spaces_first", u"\u00A0\u202F\u205F\u1680-3", -3},
    {"typographic_spaces_first", u"\u2000\u2001\u2005\u2009\u200A8", 8},
    {"zero_width_space_is_not_white_space", u"\u200B1", std::nullopt},
    {"byte_order_mark_is_not_white_space", u"\uFEFF1", std::nullopt},
    {"mongolian_vowel_separator_is_not_white_space", u"\u180E1", std::nullopt},
    {"file_separator_is_not_white_space", u"\u001C1", std::nullopt},
    {"fullwidth_digit", u"\uFF11", std::nullopt},
    {"arabic_indic_digit", u"\u0661", std::nullopt},
    {"blank_after_the_sign", u"- 5", std::nullopt},
    {"two_signs", u"+-5", std::nullopt},
    {"two_minus_signs", u"--5", std::nullopt},
    {"blank_after_the_point", u". 5", std::nullopt},
    // What FormatNumber writes for the specials reads back as its leading digit.
    {"shown_infinity", u"1.#INF", 1},
    {"shown_minus_infinity", u"-1.#INF", -1},
    {"shown_not_a_number", u"1.#QNAN", 1},
    {"empty", u"", std::nullopt},
    {"blanks_only", u"   \t ", std::nullopt},
    {"letters", u"abc", std::nullopt},
    {"point_alone", u".", std::nullopt},
    {"minus_alone", u"-", std::nullopt},
    {"plus_alone", u"+", std::nullopt},
    {"exponent_without_mantissa", u"e5", std::nullopt},
    {"point_then_exponent_without_digits", u"-.e1", std::nullopt},
    {"nan", u"nan", std::nullopt},
    {"inf", u"inf", std::nullopt},
    {"infinity", u"infinity", std::nullopt},
    {"capital_nan", u"NaN", std::nullopt},
    {"capital_inf", u"INF", std::nullopt},
    {"seen_in_the_last_place", Blanks(MaxScannedChars - 1) + u"1", 1},
    {"not_seen_past_the_last_place", Blanks(MaxScannedChars) + u"1", std::nullopt},
    {"digits_cut_at_the_limit", Blanks(MaxScannedChars - 2) + u"12345", 12},
    {"exponent_fits", Blanks(MaxScannedChars - 3) + u"1e5", 1e5},
    {"exponent_cut_to_its_marker", Blanks(MaxScannedChars - 2) + u"1e5", 1},
    {"exponent_cut_to_its_sign", Blanks(MaxScannedChars - 3) + u"1e+5", 1},
    {"point_and_digit_fit", Blanks(MaxScannedChars - 2) + u".5", 0.5},
    {"point_cut_from_its_digit", Blanks(MaxScannedChars - 1) + u".5", std::nullopt},
    {"tie_breaking_digit_in_the_last_place",
     u"9007199254740993." + std::u16string(MaxScannedChars - 18, u'0') + u"1", 9007199254740994.0},
    {"tie_breaking_digit_past_the_last_place",
     u"9007199254740993." + std::u16string(MaxScannedChars - 17, u'0') + u"1", 9007199254740992.0},
};

class ScanNumberTest : public testing::TestWithParam<ScanCase> {};

TEST_P(ScanNumberTest, ReadsTheLeadingNumber)
{
    const ScanCase& c = GetParam();
    const std::optional<double> got = ScanNumber(c.text);
    ASSERT_EQ(got.has_value(), c.value.has_value());
    if (c.value) {
        EXPECT_EQ(*got, *c.value);
        EXPECT_EQ(std::signbit(*got), std::signbit(*c.value));
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, ScanNumberTest, testing::ValuesIn(ScanCases),
                         [](const auto& info) { return std::string(info.param.name); });

struct FormatCase {
    const char* name;
    double value;
    const char* text;
};

void PrintTo(const FormatCase& c, std::ostream* os)
{
    *os << c.name;
}

const FormatCase FormatCases[] = {
    {"whole_number", 50, "50"},
    {"zero", 0.0, "0"},
    {"negative_zero", -0.0, "-0"},
    {"one_tenth", 0.1, "0.1"},
    {"one_third", 1.0 / 3, "0.333333333333333"},
    {"sum_with_a_rounding_error", 0.1 + 0.2, "0.3"},
    {"fifteen_digits_shown_whole", 118.58234, "118.58234"},
    {"sixteenth_digit_rounded_away", 0.25400050800101603, "0.254000508001016"},
    {"nines_round_up", 118.10999999999999, "118.11"},
    {"negative", -42.9571, "-42.9571"},
    {"smallest_plain", 0.0001, "0.0001"},
    {"most_digits_after_the_point", 0.000123456789012345678, "0.000123456789012346"},
    {"first_exponent_below", 0.00001, "1e-005"},
    {"exponent_with_decimals", 1.25e-5, "1.25e-005"},
    {"negative_with_exponent", -1.5e-10, "-1.5e-010"},
    // The form follows the exponent after rounding, not before.
    {"rounds_up_into_plain", 0.000099999999999999995, "0.0001"},
    {"rounds_up_out_of_plain", 999999999999999.5, "1e+015"},
    {"largest_plain", 999999999999999.0, "999999999999999"},
    {"first_plain_exponent_past", 1e15, "1e+015"},
    {"sixteen_nines", 9999999999999999.0, "1e+016"},
    {"hundred_trillion", 1e14, "100000000000000"},
    {"eighteen_digits", 123456789012345678.0, "1.23456789012346e+017"},
    // Exactly halfway at the fifteenth digit: the even digit wins.
    {"halfway_in_plain_form_stays_even", 100000000000000.5, "100000000000000"},
    {"halfway_in_plain_form_goes_even", 100000000000001.5, "100000000000002"},
    {"halfway_with_exponent_stays_even", 1234567890123445.0, "1.23456789012344e+015"},
    {"halfway_with_exponent_goes_even", 1234567890123455.0, "1.23456789012346e+015"},
    {"halfway_just_below_the_exponent_form", 999999999999998.5, "999999999999998"},
    {"three_digit_exponent", 1e100, "1e+100"},
    {"tiny", 1e-300, "1e-300"},
    {"huge", 1.5e308, "1.5e+308"},
    {"largest_finite", Max, "1.79769313486232e+308"},
    {"smallest_denormal", Denormal, "4.94065645841247e-324"},
    {"infinity", Inf, "1.#INF"},
    {"minus_infinity", -Inf, "-1.#INF"},
    {"not_a_number", NaN, "1.#QNAN"},
    {"not_a_number_with_the_sign_bit", std::copysign(NaN, -1.0), "-1.#QNAN"},
};

class FormatNumberTest : public testing::TestWithParam<FormatCase> {};

TEST_P(FormatNumberTest, ShowsTheNumber)
{
    EXPECT_EQ(FormatNumber(GetParam().value), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(Cases, FormatNumberTest, testing::ValuesIn(FormatCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Doubles from every part of the range, both signs, the same on every run.
template <typename Check> void ForSpreadOfDoubles(Check check)
{
    std::uint64_t state = 0x9E3779B97F4A7C15u;
    for (int i = 0; i < 200000; ++i) {
        state += 0x9E3779B97F4A7C15u;
        std::uint64_t bits = state;
        bits = (bits ^ (bits >> 30)) * 0xBF58476D1CE4E5B9u;
        bits = (bits ^ (bits >> 27)) * 0x94D049BB133111EBu;
        bits ^= bits >> 31;
        const double x = std::bit_cast<double>(bits);
        if (std::isfinite(x))
            check(x);
    }
    for (int exponent = -324; exponent <= 308; ++exponent)
        for (const char* mantissa : {"1", "1.5", "2.2250738585072014", "3.141592653589793",
                                     "4.999999999999999", "7.0710678118654755", "9.99999999999999",
                                     "9.999999999999995", "9.9999999999999995"}) {
            const std::string text = std::string(mantissa) + "e" + std::to_string(exponent);
            // Read in any locale: a decimal comma would cut "1.5e3" short.
            double x = 0;
            std::from_chars(text.data(), text.data() + text.size(), x);
            if (std::isfinite(x)) {
                check(x);
                check(-x);
            }
        }
}

// The printf family is the reference here. It writes the decimal point of the process's
// locale, which the toolkit sets from the user's and strtod reads back.
std::string Printf(const char* format, int precision, double value)
{
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, format, precision, value);
    return buffer;
}

// Holds the process's numbers in the "C" locale, so the reference writes a decimal point
// whatever the user's locale.
class ClassicNumbers {
public:
    ClassicNumbers() : saved_(std::setlocale(LC_NUMERIC, nullptr))
    {
        std::setlocale(LC_NUMERIC, "C");
    }
    ~ClassicNumbers() { std::setlocale(LC_NUMERIC, saved_.c_str()); }
    ClassicNumbers(const ClassicNumbers&) = delete;
    ClassicNumbers& operator=(const ClassicNumbers&) = delete;

private:
    std::string saved_;
};

TEST(FormatNumber, MatchesPrintfWithThreeExponentDigits)
{
    const ClassicNumbers classic;
    ForSpreadOfDoubles([](double x) {
        std::string expected = Printf("%.*g", 15, x);
        const std::size_t e = expected.find('e');
        if (e != std::string::npos && expected.size() - e - 2 < 3)
            expected.insert(e + 2, 3 - (expected.size() - e - 2), '0');
        ASSERT_EQ(FormatNumber(x), expected) << Printf("%.*e", 14, x);
    });
}

TEST(FormatNumber, ReadsBackAsTheValueRoundedToFifteenDigits)
{
    ForSpreadOfDoubles([](double x) {
        const double rounded = std::strtod(Printf("%.*e", 14, x).c_str(), nullptr);
        const std::string shown = FormatNumber(x);
        const std::optional<double> read = ScanNumber(std::u16string(shown.begin(), shown.end()));
        ASSERT_TRUE(read.has_value()) << shown;
        ASSERT_EQ(*read, rounded) << shown;
    });
}

// Switches the process to a locale with a decimal comma, as the toolkit may, and back.
class CommaLocale {
public:
    CommaLocale() : saved_(std::setlocale(LC_ALL, nullptr))
    {
        for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8", "fr_FR.utf8", "de_DE",
                                 "fr_FR", "German_Germany.1252"}) {
            if (Switch(name))
                return;
        }
#ifndef _WIN32
        // None is installed: build one from the system's locale sources, for this test alone.
        const std::string folder = testing::TempDir() + "ostralin-comma-locale";
        const std::string build = "mkdir -p '" + folder + "' && localedef -c -i de_DE -f UTF-8 '" +
                                  folder + "/de_DE.UTF-8' >/dev/null 2>&1";
        if (std::system(build.c_str()) != -1) {
            setenv("LOCPATH", folder.c_str(), 1);
            ownLocale_ = true;
            if (Switch("de_DE.UTF-8"))
                return;
        }
#endif
        Restore();
    }
    ~CommaLocale()
    {
        Restore();
    }
    CommaLocale(const CommaLocale&) = delete;
    CommaLocale& operator=(const CommaLocale&) = delete;
    bool Active() const
    {
        return active_;
    }

private:
    bool Switch(const char* name)
    {
        active_ =
            std::setlocale(LC_ALL, name) && std::strcmp(std::localeconv()->decimal_point, ",") == 0;
        return active_;
    }

    void Restore()
    {
        std::setlocale(LC_ALL, saved_.c_str());
#ifndef _WIN32
        if (ownLocale_)
            unsetenv("LOCPATH");
#endif
    }

    std::string saved_;
    bool active_ = false;
    bool ownLocale_ = false; // LOCPATH points at a locale built here
};

TEST(NumberText, IgnoresTheProcessDecimalComma)
{
    const CommaLocale comma;
    if (!comma.Active())
        GTEST_SKIP() << "no locale with a decimal comma is installed, and none can be built";
    EXPECT_EQ(ScanNumber(u"2.75"), 2.75);
    EXPECT_EQ(ScanNumber(u"2,75"), 2.0);
    EXPECT_EQ(FormatNumber(2.75), "2.75");
    EXPECT_EQ(FormatNumber(2.75e-20), "2.75e-020");
}

} // namespace
