// Showing a number: reading the shown text back gives the value rounded to 15 significant
// digits, and infinities show as the window has always shown them.
#include <NumberText.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <locale.h>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < sizeof(double))
        return 0;
    double value;
    std::memcpy(&value, data, sizeof value);
    const std::string shown = afx::FormatNumber(value);

    if (std::isnan(value))
        return 0;
    if (std::isinf(value)) {
        if (shown != (value > 0 ? "1.#INF" : "-1.#INF"))
            std::abort();
        return 0;
    }
    if (shown.size() > 24 || shown.find_first_not_of("0123456789.e+-") != std::string::npos)
        std::abort();
    static const locale_t c = newlocale(LC_ALL_MASK, "C", nullptr);
    char rounded[40];
    const locale_t previous = uselocale(c);
    std::snprintf(rounded, sizeof rounded, "%.14e", value);
    uselocale(previous);
    const double expected = strtod_l(rounded, nullptr, c);
    const std::u16string text(shown.begin(), shown.end());
    const auto readBack = afx::ScanNumber(text);
    if (!readBack || std::memcmp(&*readBack, &expected, sizeof expected) != 0)
        std::abort();
    return 0;
}
