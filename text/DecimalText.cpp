#include "DecimalText.h"

#include "DecimalConversion.h"

#include <cmath>
#include <cstdlib>

DecimalProblem ReadDecimal(std::string_view text, double& value)
{
    const std::optional<double> converted = ConvertDecimalText(text);
    if (!converted)
        return DecimalProblem::NotANumber;
    if (std::isinf(*converted))
        return DecimalProblem::TooLarge;
    value = *converted;
    return DecimalProblem::None;
}

DecimalProblem ReadWritten(std::string_view text, double& value)
{
    constexpr double infinity = HUGE_VAL;
    if (text.empty() || (text.back() != 'f' && text.back() != 'n'))
        return ReadDecimal(text, value);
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

bool IsShortestText(std::string_view text)
{
    const auto digit = [](char c) { return c >= '0' && c <= '9'; };
    std::size_t i = text.starts_with('-') ? 1 : 0;
    const std::size_t start = i;
    if (i == text.size() || !digit(text[i]))
        return false;
    if (text[i] == '0' && i + 1 < text.size() && text[i + 1] != '.')
        return false; // a leading zero
    while (i < text.size() && digit(text[i]))
        ++i;
    const std::size_t point = i;
    // Whole numbers from 2^53 on are written in full, not as their shortest digits.
    if (point - start > 15)
        return false;
    if (i < text.size()) {
        if (text[i] != '.' || i + 1 == text.size() || text.back() == '0')
            return false;
        for (++i; i < text.size(); ++i)
            if (!digit(text[i]))
                return false;
    }
    // The significant digits, from the first that is not zero to the last.
    const std::string_view number = text.substr(start);
    const std::size_t first = number.find_first_not_of("0.");
    if (first == std::string_view::npos)
        return number == "0";
    const std::size_t last = number.find_last_not_of("0.");
    const std::size_t pointAt = point - start;
    std::size_t significant = last - first + 1;
    if (first < pointAt && last > pointAt)
        --significant; // the point between them
    // Up to 15 digits read back as themselves, and the shortest form has the same digits.
    if (significant > 15)
        return false;
    // The shortest form is the plain one only while it is no longer than the one with an
    // exponent of two digits: d.ddde+XX.
    const long exponent = first < pointAt ? static_cast<long>(pointAt - first) - 1
                                          : static_cast<long>(pointAt) - static_cast<long>(first);
    const std::size_t scientific =
        significant + (significant > 1 ? 1 : 0) + 2 + (exponent <= -100 || exponent >= 100 ? 3 : 2);
    return number.size() <= scientific;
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
