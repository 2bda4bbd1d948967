#include "NumberText.h"

#include "DecimalConversion.h"

#include <algorithm>
#include <cmath>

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

    return ConvertDecimal(scanned);
}

std::string FormatNumber(double value)
{
    if (std::isnan(value))
        return std::signbit(value) ? "-1.#QNAN" : "1.#QNAN";
    if (std::isinf(value))
        return value < 0 ? "-1.#INF" : "1.#INF";

    // printf's layout with 15 digits, its exponent widened to at least three digits.
    std::string out;
    AppendGeneral(out, value, 15);
    if (const std::size_t e = out.find('e'); e != std::string::npos && out.size() - e - 2 < 3)
        out.insert(e + 2, 3 - (out.size() - e - 2), '0');
    return out;
}

} // namespace afx
