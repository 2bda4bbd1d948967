#include "ValueSweep.h"

#include "DecimalText.h"

#include <algorithm>
#include <cmath>

namespace {

bool ReadOne(std::string_view text, double& value, std::string& problem)
{
    const DecimalProblem result = ReadDecimal(text, value);
    if (result == DecimalProblem::None)
        return true;
    problem = std::string(Describe(result)) + ": \"" + std::string(text) + "\"";
    return false;
}

} // namespace

std::optional<ValueSweep> ValueSweep::Read(std::string_view text, std::string& problem)
{
    ValueSweep sweep;
    if (const auto colon = text.find(':'); colon != std::string_view::npos) {
        const auto second = text.find(':', colon + 1);
        if (second == std::string_view::npos || text.find(':', second + 1) != text.npos) {
            problem = "a range is START:STOP:STEP: \"" + std::string(text) + "\"";
            return std::nullopt;
        }
        double stop = 0.0;
        if (!ReadOne(text.substr(0, colon), sweep.start_, problem) ||
            !ReadOne(text.substr(colon + 1, second - colon - 1), stop, problem) ||
            !ReadOne(text.substr(second + 1), sweep.step_, problem))
            return std::nullopt;
        if (sweep.step_ == 0.0) {
            problem = "a step of 0 never reaches STOP: \"" + std::string(text) + "\"";
            return std::nullopt;
        }
        const double steps = (stop - sweep.start_) / sweep.step_;
        if (steps < 0.0) {
            problem = "the step leads away from STOP: \"" + std::string(text) + "\"";
            return std::nullopt;
        }
        const double count = std::floor(steps + 1e-9) + 1.0;
        if (!(count <= static_cast<double>(MaxCombinations))) {
            problem = "more than " + std::to_string(MaxCombinations) + " values: \"" +
                      std::string(text) + "\"";
            return std::nullopt;
        }
        sweep.count_ = static_cast<std::uint64_t>(count);
        return sweep;
    }

    std::size_t begin = 0;
    while (true) {
        const std::size_t comma = std::min(text.find(',', begin), text.size());
        double value = 0.0;
        if (!ReadOne(text.substr(begin, comma - begin), value, problem)) {
            if (comma != text.size() || begin != 0)
                problem += " in the list \"" + std::string(text) + "\"";
            return std::nullopt;
        }
        sweep.list_.push_back(value);
        if (comma == text.size())
            break;
        begin = comma + 1;
    }
    if (sweep.list_.size() > MaxCombinations) {
        problem = "more than " + std::to_string(MaxCombinations) + " values";
        return std::nullopt;
    }
    sweep.count_ = sweep.list_.size();
    return sweep;
}

double ValueSweep::At(std::uint64_t i) const
{
    if (!list_.empty())
        return list_[i];
    return start_ + static_cast<double>(i) * step_;
}

double ValueSweep::Lowest() const
{
    if (!list_.empty())
        return *std::min_element(list_.begin(), list_.end());
    return std::min(At(0), At(count_ - 1));
}

double ValueSweep::Highest() const
{
    if (!list_.empty())
        return *std::max_element(list_.begin(), list_.end());
    return std::max(At(0), At(count_ - 1));
}
