#include "DecimalText.h"

#include "DecimalConversion.h"

#include <cmath>
#include <cstdlib>

namespace {

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

// Whether text is of the decimal form, the whole of it.
bool IsDecimal(std::string_view text)
{
    std::size_t i = 0;
    if (i < text.size() && (text[i] == '+' || text[i] == '-'))
        ++i;
    std::size_t digits = 0;
    while (i < text.size() && IsDigit(text[i]))
        ++i, ++digits;
    if (i < text.size() && text[i] == '.') {
        ++i;
        while (i < text.size() && IsDigit(text[i]))
            ++i, ++digits;
    }
    if (digits == 0)
        return false;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        if (i < text.size() && (text[i] == '+' || text[i] == '-'))
            ++i;
        if (i == text.size() || !IsDigit(text[i]))
            return false;
        while (i < text.size() && IsDigit(text[i]))
            ++i;
    }
    return i == text.size();
}

} // namespace

DecimalProblem ReadDecimal(std::string_view text, double& value)
{
    if (!IsDecimal(text))
        return DecimalProblem::NotANumber;
    const double converted = ConvertDecimal(text);
    if (std::isinf(converted))
        return DecimalProblem::TooLarge;
    value = converted;
    return DecimalProblem::None;
}

DecimalProblem ReadWritten(std::string_view text, double& value)
{
    constexpr double infinity = HUGE_VAL;
    if (text == "inf")
        value = infinity;
    else if (text == "-inf")
        value = -infinity;
    else if (text == "nan")
        value = std::nan("");
    else
        return ReadDecimal(text, value);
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
    if (std::isnan(x))
        out += "nan";
    else if (std::isinf(x))
        out += x < 0 ? "-inf" : "inf";
    else
        AppendShortestFinite(out, x);
}

std::string Shortest(double x)
{
    std::string text;
    AppendShortest(text, x);
    return text;
}

std::string Readable(double x)
{
    if (!std::isfinite(x))
        return Shortest(x);
    const RoundedDigits rounded = RoundToDigits(x, 15);
    std::string out = rounded.negative ? "-" : "";
    const std::string& digits = rounded.digits;
    const int exponent = rounded.exponent;
    if (exponent < -10 || exponent >= 15) {
        out += digits[0];
        if (digits.size() > 1)
            (out += '.').append(digits, 1);
        out += exponent < 0 ? "e-" : "e+";
        out += std::to_string(std::abs(exponent));
    } else if (exponent < 0) {
        out += "0.";
        out.append(static_cast<std::size_t>(-exponent - 1), '0');
        out += digits;
    } else {
        const auto whole = static_cast<std::size_t>(exponent) + 1;
        if (digits.size() <= whole) {
            out += digits;
            out.append(whole - digits.size(), '0');
        } else {
            out.append(digits, 0, whole);
            (out += '.').append(digits, whole);
        }
    }
    return out;
}
