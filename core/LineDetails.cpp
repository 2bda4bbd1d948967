#include "LineDetails.h"

#include "Microstrip.h"

#include <cmath>
#include <limits>

LineDelay PropagationDelay(double eEff)
{
    const double psPerMM = std::sqrt(eEff) * 1000 / LightMMPerNs;
    return {psPerMM, psPerMM * MMPerInch};
}

namespace {

// Hammerstad and Jensen's widening of a strip of normalised thickness t, in air.
double ThicknessWidening(double u, double t)
{
    const double coth = 1 / std::tanh(std::sqrt(6.517 * u));
    return (t / 3.1415927) * std::log(1 + 4 * std::exp(1.0) / (t * (coth * coth)));
}

} // namespace

StripAnalysis AnalyzeThickStrip(double Er, double h, double W, double T)
{
    if (T == 0) {
        const ImpedanceTerms terms = HammerstadJensen(Er, h, W);
        return {terms.eEff, terms.Z0};
    }
    const double t = (T / 1000) / h;
    const double du1 = ThicknessWidening(W / h, t);
    const double dur = 0.5 * (1 + 1 / std::cosh(std::sqrt(Er - 1))) * du1;
    const double W1 = W + du1 * h;
    const double Wr = W + dur * h;

    const ImpedanceTerms r = HammerstadJensen(Er, h, Wr);
    const double Z01r = HammerstadJensen(1, h, Wr).Z0;
    const double Z011 = HammerstadJensen(1, h, W1).Z0;
    const double ratio = Z011 / Z01r;
    return {r.eEff * (ratio * ratio), r.Z0};
}

namespace {

double Mismatch(double Z, double Er, double h, double W, double T)
{
    return AnalyzeThickStrip(Er, h, W, T).Z0 - Z;
}

} // namespace

RefinedWidth RefineWidth(double Z, double Er, double h, double T)
{
    RefinedWidth result;
    if (!(h > 0) || !(Z > 0) || !(Er >= 1) || !std::isfinite(Z + Er + h) || !(T >= 0))
        return result;

    double start = ClosedFormRatio(Z, Er) * h;
    if (!std::isfinite(start) || !(start > 0))
        start = h;

    // Bracket the root: the impedance falls as the strip widens.
    double lo = start, hi = start;
    double fLo = Mismatch(Z, Er, h, lo, T), fHi = fLo;
    for (int i = 0; i < 1100 && fLo < 0; ++i)
        fLo = Mismatch(Z, Er, h, lo /= 2, T);
    for (int i = 0; i < 1100 && fHi > 0; ++i)
        fHi = Mismatch(Z, Er, h, hi *= 2, T);
    if (!(fLo >= 0) || !(fHi <= 0) || !std::isfinite(lo) || !std::isfinite(hi) || !(lo > 0))
        return result;

    // Secant steps that stay inside the bracket, every third step a halving so the bracket
    // keeps shrinking, until its ends are neighbouring doubles.
    for (int step = 1; step <= 400 && fLo != 0 && fHi != 0; ++step) {
        double next = hi - fHi * (hi - lo) / (fHi - fLo);
        if (!(next > lo && next < hi) || step % 3 == 0)
            next = lo + (hi - lo) / 2;
        if (!(next > lo && next < hi))
            break;
        const double f = Mismatch(Z, Er, h, next, T);
        if (f > 0) {
            lo = next;
            fLo = f;
        } else {
            hi = next;
            fHi = f;
        }
    }
    const double root = std::fabs(fLo) <= std::fabs(fHi) ? lo : hi;
    result.RootMM = root;

    // The five-decimal grid point nearest the root, or a neighbour if it comes closer.
    const double steps = std::round(root * 100000);
    if (!(steps < 9.2e18))
        return result;
    double best = std::numeric_limits<double>::infinity();
    for (double k = steps - 1; k <= steps + 1; ++k) {
        if (k < 0)
            continue;
        const double width = k / 100000;
        const double miss = width > 0 ? std::fabs(Mismatch(Z, Er, h, width, T)) : best;
        if (miss < best) {
            best = miss;
            result.WidthMM = width;
        }
    }
    result.Found = true;
    return result;
}

double ClosedFormDeviation(double Z, double Er)
{
    const double ratio = ClosedFormRatio(Z, Er);
    if (!std::isfinite(ratio) || !(ratio > 0))
        return std::numeric_limits<double>::quiet_NaN();
    return HammerstadJensen(Er, 1, ratio).Z0 / Z - 1;
}

bool InNarrowStripJumpBand(double Z, double Er)
{
    return Z > 44 - 2 * Er && std::fabs(ClosedFormDeviation(Z, Er)) > ClosedFormTolerance;
}
