// Reading a box's number: the scan never looks past the first 399 characters, and it
// agrees with a second, independent reading of the same rules.
#include <NumberText.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <locale.h>
#include <memory>
#include <optional>
#include <string>

namespace {

bool IsSpace(char16_t c)
{
    static const char16_t spaces[] = u" \t\n\v\f\r\u0085\u00A0\u1680\u2000\u2001\u2002\u2003"
                                     u"\u2004\u2005\u2006\u2007\u2008\u2009\u200A\u2028\u2029"
                                     u"\u202F\u205F\u3000";
    for (char16_t s : spaces)
        if (s && s == c)
            return true;
    return false;
}

bool IsDigit(char16_t c)
{
    return c >= u'0' && c <= u'9';
}

// The rules read as a small state machine over the visible part of the text.
std::optional<double> ReferenceScan(std::u16string_view text)
{
    text = text.substr(0, 399);
    std::size_t i = 0;
    while (i < text.size() && IsSpace(text[i]))
        ++i;
    const std::size_t start = i;
    if (i < text.size() && (text[i] == u'+' || text[i] == u'-'))
        ++i;
    std::size_t digits = 0;
    while (i < text.size() && IsDigit(text[i]))
        ++i, ++digits;
    if (i < text.size() && text[i] == u'.') {
        ++i;
        while (i < text.size() && IsDigit(text[i]))
            ++i, ++digits;
    }
    if (digits == 0)
        return std::nullopt;
    std::size_t end = i;
    if (i < text.size() && (text[i] == u'e' || text[i] == u'E')) {
        std::size_t j = i + 1;
        if (j < text.size() && (text[j] == u'+' || text[j] == u'-'))
            ++j;
        const std::size_t exponentStart = j;
        while (j < text.size() && IsDigit(text[j]))
            ++j;
        if (j > exponentStart)
            end = j;
    }
    std::string ascii;
    for (std::size_t k = start; k < end; ++k)
        ascii.push_back(static_cast<char>(text[k]));
    static const locale_t c = newlocale(LC_ALL_MASK, "C", nullptr);
    return strtod_l(ascii.c_str(), nullptr, c);
}

bool Same(std::optional<double> a, std::optional<double> b)
{
    if (a.has_value() != b.has_value())
        return false;
    return !a || std::memcmp(&*a, &*b, sizeof(double)) == 0;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // The bytes as UTF-16 code units, in a buffer of exactly their length.
    const std::size_t units = size / 2;
    auto buffer = std::make_unique<char16_t[]>(units);
    std::memcpy(buffer.get(), data, units * 2);
    const std::u16string_view text(buffer.get(), units);

    const std::optional<double> scanned = afx::ScanNumber(text);
    if (!Same(scanned, ReferenceScan(text)))
        std::abort();
    if (units > 399 && !Same(scanned, afx::ScanNumber(text.substr(0, 399))))
        std::abort();
    return 0;
}
