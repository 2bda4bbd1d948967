#include "DecimalConversion.h"

#include <charconv>
#include <climits>
#include <cmath>
#include <limits>
#include <system_error>

namespace {

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

// The power of ten of the first significant digit of a mantissa with its exponent: 0 for
// "1.5", -3 for "0.001", 5 for "1e5". Only its sign matters: it tells an overflow from an
// underflow when the conversion finds the value out of range. Saturates instead of
// overflowing.
long long LeadingPower(std::string_view number)
{
    std::size_t mantissaEnd = 0;
    while (mantissaEnd < number.size() &&
           (IsDigit(number[mantissaEnd]) || number[mantissaEnd] == '.'))
        ++mantissaEnd;
    const std::string_view mantissa = number.substr(0, mantissaEnd);
    long long exponent = 0;
    std::size_t i = mantissaEnd + 1;
    bool negativeExponent = false;
    if (i < number.size() && (number[i] == '+' || number[i] == '-'))
        negativeExponent = number[i++] == '-';
    for (; i < number.size(); ++i)
        exponent = exponent < LLONG_MAX / 100 ? exponent * 10 + (number[i] - '0') : exponent;
    if (negativeExponent)
        exponent = -exponent;

    const std::size_t point = std::min(mantissa.find('.'), mantissa.size());
    for (std::size_t i = 0; i < mantissa.size(); ++i) {
        if (mantissa[i] != '0' && mantissa[i] != '.') {
            const long long position =
                i < point ? static_cast<long long>(point - i) - 1
                          : static_cast<long long>(point) - static_cast<long long>(i);
            return position + exponent;
        }
    }
    return LLONG_MIN / 2;
}

} // namespace

double ConvertDecimal(std::string_view text)
{
    bool negative = false;
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    double magnitude = 0.0;
    const auto result = std::from_chars(text.data(), text.data() + text.size(), magnitude,
                                        std::chars_format::general);
    if (result.ec == std::errc::result_out_of_range)
        magnitude = LeadingPower(text) >= 0 ? std::numeric_limits<double>::infinity() : 0.0;
    return negative ? -magnitude : magnitude;
}

RoundedDigits RoundToDigits(double value, int significant)
{
    char buffer[40];
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, value,
                                   std::chars_format::scientific, significant - 1)
                         .ptr;
    std::string_view text(buffer, static_cast<std::size_t>(end - buffer));

    RoundedDigits rounded;
    if (text.front() == '-') {
        rounded.negative = true;
        text.remove_prefix(1);
    }
    const std::size_t e = text.find('e');
    rounded.digits.assign(1, text[0]);
    if (e > 1)
        rounded.digits.append(text.substr(2, e - 2));
    std::from_chars(text.data() + e + 2, text.data() + text.size(), rounded.exponent);
    if (text[e + 1] == '-')
        rounded.exponent = -rounded.exponent;
    const std::size_t lastNonZero = rounded.digits.find_last_not_of('0');
    rounded.digits.resize(lastNonZero == std::string::npos ? 1 : lastNonZero + 1);
    return rounded;
}

void AppendGeneral(std::string& out, double value, int significant)
{
    char buffer[40];
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, value,
                                   std::chars_format::general, significant)
                         .ptr;
    out.append(buffer, end);
}

void AppendShortestFinite(std::string& out, double value)
{
    char buffer[32];
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, value).ptr;
    out.append(buffer, end);
}
