// The values one numeric option of the command takes: a single number, a list
// ("45,50,55") or an inclusive range START:STOP:STEP. A range's values are the decimals a
// person counts: START + i*STEP worked out on the decimal texts, then converted once, so
// 0.1:1.6:0.1 gives exactly the doubles of 0.1, 0.2, ..., 1.6, and none lies beyond STOP.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The most combinations one command runs.
inline constexpr std::uint64_t MaxCombinations = 10'000'000;

// Whole numbers wider than 64 bits, for the decimals of a range.
__extension__ typedef __int128 WideInteger;

class ValueSweep {
public:
    // Reads text; on failure says why in problem ("not a number: \"abc\"", "a step of 0").
    static std::optional<ValueSweep> Read(std::string_view text, std::string& problem);

    std::uint64_t Count() const { return count_; }
    double At(std::uint64_t i) const;
    // The smallest and the largest value: a range's values are monotonic.
    double Lowest() const;
    double Highest() const;

private:
    std::vector<double> list_; // the values of a list or of a single number
    // A range as whole numbers of a common decimal unit, 10^exponent_; when its texts have
    // no such form of a sensible size, it is counted in doubles instead.
    bool exact_ = false;
    WideInteger start_ = 0;
    WideInteger step_ = 0;
    int exponent_ = 0;
    double startValue_ = 0.0;
    double stopValue_ = 0.0;
    double stepValue_ = 0.0;
    std::uint64_t count_ = 0;
};
