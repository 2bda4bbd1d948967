#include "Calculate.h"

#include "Microstrip.h"

#include <cmath>

namespace {

// A width that is zero or less has not been given.
bool IsMissing(double width)
{
    return width <= 0.0;
}

CalcOutcome AnalyzeGivenStrip(ImpedanceFields& fields)
{
    if (IsMissing(fields.WidthMM) && IsMissing(fields.WidthMil)) {
        fields.Message = CannotCalculateText;
        return {true, NoWidthAlert, CalcStatus::Failed};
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
        fields.Message = CannotCalculateText;
        fields.Z = 0.0;
        return {true, "", CalcStatus::Failed};
    }
    fields.Message = CalculationCompletedText;
    return {true, "", CalcStatus::Completed};
}

} // namespace

CalcOutcome Calculate(ImpedanceFields& fields, CalcMode mode)
{
    if (fields.Er == 0.0)
        return {false, ErZeroAlert, CalcStatus::Failed};
    if (mode == CalcMode::GetWidth)
        return {true, "", SynthesizeWidth(fields)};
    return AnalyzeGivenStrip(fields);
}
