#include "Calculate.h"

#include "Microstrip.h"

#include <cmath>
#include <cstdint>

namespace {

const char* const CannotCalculate = "Cannot Calculate!";
const char* const CalculationCompleted = "Calculation completed!";

// A width that is zero or less has not been given.
bool IsMissing(double width)
{
    return width <= 0.0;
}

CalcOutcome AnalyzeGivenStrip(ImpedanceFields& fields)
{
    if (IsMissing(fields.WidthMM) && IsMissing(fields.WidthMil)) {
        fields.Message = CannotCalculate;
        return {true, "WidthMM or WidthMil must larger than 0.0!"};
    }
    if (IsMissing(fields.WidthMM))
        fields.WidthMM = fields.WidthMil / MilPerMM;
    else if (IsMissing(fields.WidthMil))
        fields.WidthMil = fields.WidthMM * MilPerMM;

    // The expressions break down for a height of zero or less, even where the arithmetic
    // happens to let a finite number through.
    if (fields.Height > 0.0)
        AnalyzeImpedance(fields);
    if (!(fields.Height > 0.0) || !std::isfinite(fields.Z)) {
        fields.Message = CannotCalculate;
        fields.Z = 0.0;
    } else {
        fields.Message = CalculationCompleted;
    }
    return {true, ""};
}

} // namespace

CalcOutcome Calculate(ImpedanceFields& fields, CalcMode mode)
{
    if (fields.Er == 0.0)
        return {false, "Er Value cannot be zerro!"};
    if (mode == CalcMode::GetWidth) {
        SynthesizeWidth(fields);
        return {true, ""};
    }
    return AnalyzeGivenStrip(fields);
}

double RoundTo5(double x)
{
    const double sum = x * 100000 + 0.5;
    // The truncation is only defined inside the 64-bit range; inside the 32-bit range it
    // gives exactly what a 32-bit truncation gives.
    constexpr double lowest = -9223372036854775808.0; // -2^63
    if (!(sum >= lowest && sum < -lowest))
        return x;
    const auto n = static_cast<std::int64_t>(sum);
    return static_cast<double>(n) / 100000;
}
