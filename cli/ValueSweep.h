// The values one numeric option of the command takes: a single number, a list
// ("45,50,55") or an inclusive range START:STOP:STEP. A range's values are START + i*STEP,
// each computed afresh so no error accumulates, and it ends on STOP when a step lands on
// it within a relative 1e-9 of the step.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The most combinations one command runs.
inline constexpr std::uint64_t MaxCombinations = 10'000'000;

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
    double start_ = 0.0;
    double step_ = 0.0;
    std::uint64_t count_ = 0;
};
