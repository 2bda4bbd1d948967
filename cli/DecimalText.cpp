#include "DecimalText.h"

#include <charconv>
#include <climits>
#include <cmath>
#include <system_error>

namespace {

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

// The position of the first significant digit, as a power of ten: 0 for "1.5", -3 for
// "0.001", 5 for "1e5". Only its sign matters: it tells an overflow from an underflow
// when the conversion finds the value out of range. Saturates instead of overflowing.
long long LeadingPower(std::string_view digits, std::size_t point, long long exponent)
{
    for (std::size_t i = 0; i < digits.size(); ++i) {
        if (digits[i] != '0' && digits[i] != '.') {
            const long long position =
                i < point ? static_cast<long long>(point - i) - 1
                          : static_cast<long long>(point) - static_cast<long long>(i);
            return position + exponent;
        }
    }
    return LLONG_MIN / 2;
}

} // namespace

DecimalProblem ReadDecimal(std::string_view text, double& value)
{
    std::size_t i = 0;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-'))
        negative = text[i++] == '-';
    const std::size_t mantissaStart = i;
    std::size_t digits = 0;
    while (i < text.size() && IsDigit(text[i]))
        ++i, ++digits;
    std::size_t point = i - mantissaStart;
    if (i < text.size() && text[i] == '.') {
        ++i;
        while (i < text.size() && IsDigit(text[i]))
            ++i, ++digits;
    }
    if (digits == 0)
        return DecimalProblem::NotANumber;
    const std::string_view mantissa = text.substr(mantissaStart, i - mantissaStart);
    long long exponent = 0;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        bool negativeExponent = false;
        if (i < text.size() && (text[i] == '+' || text[i] == '-'))
            negativeExponent = text[i++] == '-';
        if (i == text.size() || !IsDigit(text[i]))
            return DecimalProblem::NotANumber;
        for (; i < text.size() && IsDigit(text[i]); ++i)
            exponent = exponent < LLONG_MAX / 100 ? exponent * 10 + (text[i] - '0') : exponent;
        if (negativeExponent)
            exponent = -exponent;
    }
    if (i != text.size())
        return DecimalProblem::NotANumber;

    // The sign is checked above; the conversion itself does not take a plus.
    const char* first = text.data() + mantissaStart;
    double magnitude = 0.0;
    const auto [end, error] =
        std::from_chars(first, text.data() + text.size(), magnitude, std::chars_format::general);
    if (error == std::errc::result_out_of_range) {
        if (LeadingPower(mantissa, point, exponent) >= 0)
            return DecimalProblem::TooLarge;
        magnitude = 0.0;
    } else if (error != std::errc() || end != text.data() + text.size()) {
        return DecimalProblem::NotANumber;
    }
    value = negative ? -magnitude : magnitude;
    return DecimalProblem::None;
}

std::string_view Describe(DecimalProblem problem)
{
    switch (problem) {
    case DecimalProblem::None:
        return {};
    case DecimalProblem::NotANumber:
        return "not a number";
    case DecimalProblem::TooLarge:
        return "too large for a number";
    }
    return {};
}

void AppendShortest(std::string& out, double x)
{
    char text[32];
    const auto result = std::to_chars(text, text + sizeof text, x);
    out.append(text, result.ptr);
}

std::string Shortest(double x)
{
    std::string text;
    AppendShortest(text, x);
    return text;
}
