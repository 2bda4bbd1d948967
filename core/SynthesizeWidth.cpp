#include "Microstrip.h"
#include "RoundTo5.h"

#include <cmath>

double ClosedFormRatio(double Z, double Er)
{
    const double B = 1184.3804479 / (std::sqrt(Er) * (Z + Z));
    const double A =
        std::sqrt((Er + 1) * 0.5) * (Z / 60) + ((Er - 1) / (Er + 1)) * (0.12 / Er + 0.226);

    // The wide-strip expression up to 44 - 2 Er ohms (the tie included), the narrow-strip
    // expression above it.
    if (44 - 2 * Er >= Z) {
        const double X = ((B - 1) - std::log(2 * B - 1)) +
                         ((Er - 1) / (2 * Er)) * (std::log(B - 1) + 0.293 - 0.517 / Er);
        return X * (2 / 3.1415927);
    }
    return 8 * std::exp(A) / (std::exp(A + A) - 2);
}

CalcStatus SynthesizeWidth(ImpedanceFields& fields)
{
    const double widthMM = ClosedFormRatio(fields.Z, fields.Er) * fields.Height;
    const double widthMil = widthMM * MilPerMM;

    // A width of zero, or one that is not a number at all, is no width.
    if (widthMil == 0.0 || !std::isfinite(widthMM) || !std::isfinite(widthMil)) {
        fields.Message = CannotCalculateText;
        fields.WidthMil = 0.0;
        fields.WidthMM = 0.0;
        return CalcStatus::Failed;
    }
    fields.Message = CalculationCompletedText;
    fields.WidthMil = RoundTo5(widthMil);
    fields.WidthMM = RoundTo5(widthMM);
    return CalcStatus::Completed;
}
