// The command line's numbers: a value reads only when the whole text is one finite decimal
// number, and then to exactly what the C library's correctly rounded conversion gives; a
// sweep reads only into a bounded, non-empty run of finite values.
#include <DecimalText.h>
#include <ValueSweep.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <locale.h>
#include <string>

namespace {

// The decimal form as a regular language, walked differently from the reader: sign, then
// digits and at most one point with a digit somewhere, then an optional exponent.
bool IsDecimal(const std::string& text)
{
    std::size_t i = text.find_first_not_of("+-");
    if (i == std::string::npos || i > 1)
        return false;
    const std::size_t mantissaEnd = text.find_first_not_of("0123456789.", i);
    const std::string mantissa = text.substr(i, mantissaEnd - i);
    if (std::count(mantissa.begin(), mantissa.end(), '.') > 1 ||
        mantissa.find_first_of("0123456789") == std::string::npos)
        return false;
    if (mantissaEnd == std::string::npos)
        return true;
    if (text[mantissaEnd] != 'e' && text[mantissaEnd] != 'E')
        return false;
    std::size_t j = mantissaEnd + 1;
    if (j < text.size() && (text[j] == '+' || text[j] == '-'))
        ++j;
    return j < text.size() && text.find_first_not_of("0123456789", j) == std::string::npos;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);

    double value = 0.0;
    const DecimalProblem problem = ReadDecimal(text, value);
    if (IsDecimal(text)) {
        static const locale_t c = newlocale(LC_ALL_MASK, "C", nullptr);
        errno = 0;
        const double expected = strtod_l(text.c_str(), nullptr, c);
        if (std::isinf(expected)) {
            if (problem != DecimalProblem::TooLarge)
                std::abort();
        } else if (problem != DecimalProblem::None ||
                   std::memcmp(&value, &expected, sizeof value) != 0) {
            std::abort();
        }
    } else if (problem != DecimalProblem::NotANumber) {
        std::abort();
    }

    std::string why;
    if (const auto sweep = ValueSweep::Read(text, why)) {
        if (sweep->Count() == 0 || sweep->Count() > MaxCombinations || !why.empty())
            std::abort();
        for (const std::uint64_t i : {std::uint64_t{0}, sweep->Count() / 2, sweep->Count() - 1})
            if (!std::isfinite(sweep->At(i)) || sweep->At(i) < sweep->Lowest() ||
                sweep->At(i) > sweep->Highest())
                std::abort();
    } else if (why.empty()) {
        std::abort();
    }
    return 0;
}
