#include "Microstrip.h"
#include "RoundTo5.h"

#include <cmath>

ImpedanceTerms HammerstadJensen(double Er, double h, double W)
{
    // Quotients with u are formed from W and h directly, which fixes the last bits.
    const double u = W / h;
    const double u4 = (u * u) * (u * u);

    const double b = 0.564 * std::pow((Er - 0.9) / (Er + 3), 0.053);

    const double s = W / (h * 52);   // u / 52
    const double c = W / (h * 18.1); // u / 18.1
    const double a = (1 + std::log((u4 + s * s) / (u4 + 0.432)) * (1.0 / 49)) +
                     std::log(1 + c * (c * c)) * 0.053475935828877004; // the double nearest 1/18.7

    // Effective permittivity.
    const double eEff = 0.5 * (1 + Er) + ((Er - 1) * 0.5) * std::pow(1 + (h * 10) / W, -(a * b));

    const double F = 6 + (2 * 3.1415927 - 6) * std::exp(-std::pow((h * 36.666) / W, 0.7528));

    const double t = (h + h) / W; // 2 / u
    const double Z0 = (59.9985 / std::sqrt(eEff)) * std::log(F * (h / W) + std::sqrt(t * t + 1));

    return {u, a, b, eEff, F, Z0};
}

void AnalyzeImpedance(ImpedanceFields& fields)
{
    fields.Z = RoundTo5(HammerstadJensen(fields.Er, fields.Height, fields.WidthMM).Z0);
}
