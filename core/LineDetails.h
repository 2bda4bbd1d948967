// What a designer reads beside a width or an impedance, beyond the calculator's record: the
// effective permittivity and the delay it implies, the copper-thickness correction of the
// impedance analysis, a width refined until the analysis gives back the wanted impedance,
// and where the formulas are validated. Calculate and the record stay as they are; these
// are additions that a caller asks for.
#pragma once

// The speed of light in vacuum, millimetres per nanosecond.
inline constexpr double LightMMPerNs = 299.792458;
// Millimetres per inch: a length, unlike the display factor MilPerMM.
inline constexpr double MMPerInch = 25.4;

struct LineDelay {
    double PsPerMM;
    double PsPerInch;
};

// The propagation delay of a line of effective permittivity eEff: sqrt(eEff) / c.
LineDelay PropagationDelay(double eEff);

struct StripAnalysis {
    double eEff; // effective permittivity
    double Z0;   // characteristic impedance before rounding, ohm
};

// The impedance analysis of a strip T micrometres thick, with Hammerstad and Jensen's
// (1980) effective widths: u1 = u + du1 and ur = u + dur, Z0 = Z01(ur) / sqrt(eEff(ur)),
// and the effective permittivity eEff(ur) (Z01(u1) / Z01(ur))^2, where Z01 is the
// impedance in air. T = 0 gives the zero-thickness analysis to the last bit. W and h in mm.
StripAnalysis AnalyzeThickStrip(double Er, double h, double W, double T);

struct RefinedWidth {
    bool Found = false; // no width of this impedance exists at this permittivity otherwise
    double RootMM = 0;  // where the unrounded analysis meets Z, to full precision
    double WidthMM = 0; // the five-decimal width whose analysis comes closest to Z
};

// Solves the impedance analysis (with thickness T micrometres) for the width, starting from
// the closed-form width: the analysis falls monotonically with the width.
RefinedWidth RefineWidth(double Z, double Er, double h, double T);

// The range over which the impedance analysis is validated; outside it, its numbers are
// extrapolation.
inline constexpr double MinValidatedRatio = 0.01;
inline constexpr double MaxValidatedRatio = 100;
inline constexpr double MinValidatedEr = 1;
inline constexpr double MaxValidatedEr = 128;

// How far the analysis of the unrounded closed-form width lies from the wanted Z, as a
// fraction of Z (signed); NaN when there is no closed-form width.
double ClosedFormDeviation(double Z, double Er);

// Just above Z = 44 - 2 Er, at low permittivities, the narrow-strip expression takes over
// and the closed-form width jumps: there its analysis lies further than this fraction from
// the wanted Z. True for the impedances of that band.
inline constexpr double ClosedFormTolerance = 0.005;
bool InNarrowStripJumpBand(double Z, double Er);
