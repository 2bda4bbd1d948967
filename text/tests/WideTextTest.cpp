#include <WideText.h>

#include <gtest/gtest.h>

#include <string>

namespace {

struct WideCase {
    const char* name;
    std::string utf8;
    std::wstring utf16;
};

// Korean syllables, a Greek letter of the labels, a character beyond the first 65,536 (two
// UTF-16 units) and an embedded zero all cross both ways unchanged.
const WideCase WideCases[] = {
    {"empty", "", L""},
    {"ascii", "Quorvel.HLP", L"Quorvel.HLP"},
    {"korean", "Quorvel \xEC\xA0\x95\xEB\xB3\xB4", L"Quorvel \xC815\xBCF4"},
    {"greek", "\xCE\xB5r", L"\x03B5r"},
    {"surrogate_pair", "\xF0\x9F\x93\x90", L"\xD83D\xDCD0"},
    {"embedded_zero", std::string("a\0b", 3), std::wstring(L"a\0b", 3)},
};

TEST(WideText, CrossesBetweenUtf8AndUtf16BothWays)
{
    for (const WideCase& c : WideCases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Wide(c.utf8), c.utf16);
        EXPECT_EQ(Narrow(c.utf16), c.utf8);
    }
}

} // namespace
