#include "NumberText.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <locale.h>
#include <stdlib.h>
#ifdef __APPLE__
#include <xlocale.h>
#endif

namespace afx {

namespace {

bool IsWhiteSpace(char16_t c)
{
    switch (c) {
    case u' ':
    case u'\t':
    case u'\n':
    case u'\v':
    case u'\f':
    case u'\r':
    case u'\u0085':
    case u'\u00A0':
    case u'\u1680':
    case u'\u2028':
    case u'\u2029':
    case u'\u202F':
    case u'\u205F':
    case u'\u3000':
        return true;
    default:
        return c >= u'\u2000' && c <= u'\u200A';
    }
}

bool IsDigit(char16_t c)
{
    return c >= u'0' && c <= u'9';
}

// The window's toolkit sets the process locale from the user's settings, which may make
// the decimal point a comma; the conversion must not follow it. The "C" locale object is
// made once and kept for the life of the process.
#ifdef _WIN32
double ConvertInCLocale(const char* text)
{
    static const _locale_t cLocale = _create_locale(LC_ALL, "C");
    return _strtod_l(text, nullptr, cLocale);
}
#else
double ConvertInCLocale(const char* text)
{
    static const locale_t cLocale = newlocale(LC_ALL_MASK, "C", nullptr);
    return strtod_l(text, nullptr, cLocale);
}
#endif

// Copies digits from text[pos] on into out; returns how many there were.
std::size_t TakeDigits(std::u16string_view text, std::size_t& pos, std::string& out)
{
    const std::size_t start = pos;
    while (pos < text.size() && IsDigit(text[pos]))
        out += static_cast<char>(text[pos++]);
    return pos - start;
}

} // namespace

std::optional<double> ScanNumber(std::u16string_view text)
{
    text = text.substr(0, std::min(text.size(), MaxScannedChars));

    std::size_t pos = 0;
    while (pos < text.size() && IsWhiteSpace(text[pos]))
        ++pos;

    // Only the characters accepted below are copied, so the converter sees plain ASCII in
    // exactly the form it would parse in full, and never hexadecimal or "inf" and "nan".
    std::string scanned;
    if (pos < text.size() && (text[pos] == u'+' || text[pos] == u'-'))
        scanned += static_cast<char>(text[pos++]);

    std::size_t digits = TakeDigits(text, pos, scanned);
    if (pos < text.size() && text[pos] == u'.') {
        scanned += '.';
        ++pos;
        digits += TakeDigits(text, pos, scanned);
    }
    if (digits == 0)
        return std::nullopt;

    if (pos < text.size() && (text[pos] == u'e' || text[pos] == u'E')) {
        std::size_t after = pos + 1;
        std::string exponent = "e";
        if (after < text.size() && (text[after] == u'+' || text[after] == u'-'))
            exponent += static_cast<char>(text[after++]);
        // A marker without digits is left unread, as if the number ended before it.
        if (TakeDigits(text, after, exponent) > 0)
            scanned += exponent;
    }

    return ConvertInCLocale(scanned.c_str());
}

std::string FormatNumber(double value)
{
    if (std::isnan(value))
        return std::signbit(value) ? "-1.#QNAN" : "1.#QNAN";
    if (std::isinf(value))
        return value < 0 ? "-1.#INF" : "1.#INF";

    // The rounded digits and their exponent come from the exact binary value, rounded half
    // to even; the layout below decides only where the point goes.
    char buffer[40];
    const auto result =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific, 14);
    std::string_view text(buffer, static_cast<std::size_t>(result.ptr - buffer));

    std::string out;
    if (text.front() == '-') {
        out += '-';
        text.remove_prefix(1);
    }
    const std::size_t e = text.find('e');
    std::string digits(1, text[0]);
    digits.append(text.substr(2, e - 2));
    int exponent = 0;
    std::from_chars(text.data() + e + 2, text.data() + text.size(), exponent);
    if (text[e + 1] == '-')
        exponent = -exponent;

    // Trailing zeros go in every form, so they can go from the digits at once.
    const std::size_t lastNonZero = digits.find_last_not_of('0');
    digits.resize(lastNonZero == std::string::npos ? 1 : lastNonZero + 1);

    const int precision = 15;
    if (exponent >= -4 && exponent < precision) {
        if (exponent < 0) {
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
                out += '.';
                out.append(digits, whole);
            }
        }
        return out;
    }

    out += digits[0];
    if (digits.size() > 1) {
        out += '.';
        out.append(digits, 1);
    }
    out += exponent < 0 ? "e-" : "e+";
    char magnitude[8];
    const auto end = std::to_chars(magnitude, magnitude + sizeof magnitude, std::abs(exponent)).ptr;
    const auto width = static_cast<std::size_t>(end - magnitude);
    out.append(width < 3 ? 3 - width : 0, '0');
    out.append(magnitude, width);
    return out;
}

} // namespace afx
