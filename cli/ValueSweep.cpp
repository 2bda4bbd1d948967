#include "ValueSweep.h"

#include "RecordText.h"

#include <DecimalConversion.h>
#include <DecimalText.h>

#include <algorithm>
#include <cmath>

namespace {

__extension__ typedef unsigned __int128 UnsignedWide;

// Whole numbers up to this many digits are worked on exactly.
constexpr int MaxDigits = 36;

bool ReadOne(std::string_view text, double& value, std::string& problem)
{
    const DecimalProblem result = ReadDecimal(text, value);
    if (result == DecimalProblem::None)
        return true;
    problem = std::string(Describe(result)) + ": " + Quoted(text);
    return false;
}

// A decimal text, already read as a number, as digits times a power of ten.
struct Scaled {
    WideInteger digits = 0;
    long long exponent = 0;
};

std::optional<Scaled> ScaledOf(std::string_view text)
{
    Scaled scaled;
    bool negative = false;
    std::size_t i = 0;
    if (text[i] == '+' || text[i] == '-')
        negative = text[i++] == '-';
    int count = 0;
    bool afterPoint = false;
    for (; i < text.size() && text[i] != 'e' && text[i] != 'E'; ++i) {
        if (text[i] == '.') {
            afterPoint = true;
            continue;
        }
        if (scaled.digits == 0 && text[i] == '0') {
            scaled.exponent -= afterPoint;
            continue;
        }
        if (++count > MaxDigits)
            return std::nullopt;
        scaled.digits = scaled.digits * 10 + (text[i] - '0');
        scaled.exponent -= afterPoint;
    }
    if (i < text.size()) {
        long long exponent = 0;
        bool negativeExponent = false;
        ++i; // past the 'e'; the text was read as a number, so digits follow
        if (i < text.size() && (text[i] == '+' || text[i] == '-'))
            negativeExponent = text[i++] == '-';
        for (; i < text.size(); ++i) {
            exponent = exponent * 10 + (text[i] - '0');
            if (exponent > 100000)
                return std::nullopt;
        }
        scaled.exponent += negativeExponent ? -exponent : exponent;
    }
    if (negative)
        scaled.digits = -scaled.digits;
    return scaled;
}

// Multiplies by 10^count, if the product keeps within MaxDigits digits.
bool Widen(WideInteger& digits, long long count)
{
    constexpr WideInteger limit = static_cast<WideInteger>(1e36);
    for (long long k = 0; k < count; ++k) {
        if (digits > limit || digits < -limit)
            return false;
        digits *= 10;
    }
    return true;
}

double ToDouble(WideInteger digits, int exponent)
{
    constexpr double exactInteger = 9007199254740992.0; // 2^53
    const auto value = static_cast<double>(digits);
    // An integer and a power of ten that are both exact doubles: one rounding, the right one.
    if (std::abs(value) <= exactInteger && exponent >= -22 && exponent <= 22) {
        constexpr double powers[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                     1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                     1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
        const double power = powers[std::abs(exponent)];
        return exponent < 0 ? value / power : value * power;
    }
    std::string text;
    const bool negative = digits < 0;
    for (UnsignedWide rest = negative ? -static_cast<UnsignedWide>(digits) : digits;
         rest > 0 || text.empty(); rest /= 10)
        text += static_cast<char>('0' + static_cast<int>(rest % 10));
    if (negative)
        text += '-';
    std::reverse(text.begin(), text.end());
    text += 'e' + std::to_string(exponent);
    return ConvertDecimal(text);
}

} // namespace

std::optional<ValueSweep> ValueSweep::Read(std::string_view text, std::string& problem)
{
    ValueSweep sweep;
    if (const auto colon = text.find(':'); colon != std::string_view::npos) {
        const auto second = text.find(':', colon + 1);
        if (second == std::string_view::npos || text.find(':', second + 1) != text.npos) {
            problem = "a range is START:STOP:STEP: " + Quoted(text);
            return std::nullopt;
        }
        const std::string_view parts[] = {text.substr(0, colon),
                                          text.substr(colon + 1, second - colon - 1),
                                          text.substr(second + 1)};
        if (!ReadOne(parts[0], sweep.startValue_, problem) ||
            !ReadOne(parts[1], sweep.stopValue_, problem) ||
            !ReadOne(parts[2], sweep.stepValue_, problem))
            return std::nullopt;
        if (sweep.stepValue_ == 0.0) {
            problem = "a step of 0 never reaches STOP: " + Quoted(text);
            return std::nullopt;
        }

        // The three texts in one decimal unit, the finest of theirs.
        std::optional<Scaled> scaled[3];
        long long unit = 0;
        bool exact = true;
        for (int k = 0; k < 3; ++k) {
            scaled[k] = ScaledOf(parts[k]);
            exact = exact && scaled[k];
            if (exact)
                unit = k == 0 ? scaled[k]->exponent : std::min(unit, scaled[k]->exponent);
        }
        for (int k = 0; k < 3 && exact; ++k)
            exact = Widen(scaled[k]->digits, scaled[k]->exponent - unit);

        double count = 0.0;
        if (exact) {
            const WideInteger span = scaled[1]->digits - scaled[0]->digits;
            const WideInteger step = scaled[2]->digits;
            if ((span < 0) != (step < 0) && span != 0) {
                problem = "the step leads away from STOP: " + Quoted(text);
                return std::nullopt;
            }
            const WideInteger whole = span / step; // the steps that fit before STOP
            count = static_cast<double>(whole) + 1.0;
            sweep.exact_ = true;
            sweep.start_ = scaled[0]->digits;
            sweep.step_ = step;
            sweep.exponent_ = static_cast<int>(unit);
        } else {
            const double steps = (sweep.stopValue_ - sweep.startValue_) / sweep.stepValue_;
            if (steps < 0.0) {
                problem = "the step leads away from STOP: " + Quoted(text);
                return std::nullopt;
            }
            count = std::floor(steps) + 1.0;
        }
        if (!(count <= static_cast<double>(MaxCombinations))) {
            problem = "more than " + std::to_string(MaxCombinations) + " values: " + Quoted(text);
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
                problem += " in the list " + Quoted(text);
            return std::nullopt;
        }
        sweep.list_.push_back(value);
        if (comma == text.size())
            break;
        if (sweep.list_.size() == MaxCombinations) {
            problem = "more than " + std::to_string(MaxCombinations) + " values";
            return std::nullopt;
        }
        begin = comma + 1;
    }
    sweep.count_ = sweep.list_.size();
    return sweep;
}

double ValueSweep::At(std::uint64_t i) const
{
    if (!list_.empty())
        return list_[i];
    if (exact_)
        return ToDouble(start_ + static_cast<WideInteger>(i) * step_, exponent_);
    // Never beyond STOP, whatever the rounding of the product.
    const double value = startValue_ + static_cast<double>(i) * stepValue_;
    return stepValue_ > 0 ? std::min(value, stopValue_) : std::max(value, stopValue_);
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
