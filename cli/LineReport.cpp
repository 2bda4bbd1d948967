#include "LineReport.h"

#include <DecimalText.h>
#include <LineDetails.h>
#include <Microstrip.h>
#include <RoundTo5.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>

namespace {

// The bands of the last few permittivities asked about: the cases of a file or a sweep
// mostly share a handful, and finding a band's edges takes a search.
ImpedanceBand JumpBandOf(double Er)
{
    struct Known {
        std::uint64_t Er;
        ImpedanceBand band;
    };
    static thread_local std::array<Known, 16> known{};
    static thread_local std::size_t count = 0, next = 0;
    const auto bits = std::bit_cast<std::uint64_t>(Er);
    for (std::size_t i = 0; i < count; ++i)
        if (known[i].Er == bits)
            return known[i].band;
    const ImpedanceBand band = NarrowStripJumpBand(Er);
    known[next] = {bits, band};
    next = (next + 1) % known.size();
    count = std::max(count, next == 0 ? known.size() : next);
    return band;
}

double ThicknessOf(const ImpedanceFields& fields, const CaseOptions& options)
{
    return options.thickness ? fields.T : 0.0;
}

void RefineTheWidth(ImpedanceFields& fields, const CaseOptions& options, CaseReport& report)
{
    const RefinedWidth refined =
        RefineWidth(fields.Z, fields.Er, fields.Height, ThicknessOf(fields, options));
    if (!refined.Found) {
        report.warnings.push_back("--refine found no width whose impedance analysis gives " +
                                  Readable(fields.Z) + " ohm: the closed-form width is shown");
        return;
    }
    report.refined = true;
    report.ClosedFormWidthMM = fields.WidthMM;
    fields.WidthMM = refined.WidthMM;
    fields.WidthMil = RoundTo5(refined.RootMM * MilPerMM);
}

void WarnIfNotValidated(std::vector<std::string>& warnings, const char* name, double value,
                        double lowest, double highest)
{
    if (!(value >= lowest && value <= highest))
        warnings.push_back(std::string(name) + " = " + Readable(value) + " lies outside " +
                           Readable(lowest) + " to " + Readable(highest) +
                           ", where the impedance analysis is validated: its numbers are "
                           "extrapolated");
}

// Where the result lies outside what the formulas were validated for, or is no strip.
void AddValidityWarnings(const ImpedanceFields& fields, CalcMode mode, const CaseOptions& options,
                         CaseReport& report)
{
    std::vector<std::string>& warnings = report.warnings;
    if (mode == CalcMode::GetWidth) {
        if (fields.WidthMM < 0) {
            warnings.push_back("no strip has " + Readable(fields.Z) + " ohm at Er " +
                               Readable(fields.Er) +
                               ": the width synthesis gives a negative width");
            return;
        }
        if (fields.WidthMM == 0) {
            const double closedForm = ClosedFormRatio(fields.Z, fields.Er) * fields.Height;
            if (closedForm != 0)
                warnings.push_back("the width rounds to 0 mm at five decimals although it is "
                                   "not zero (" +
                                   Readable(closedForm) + " mm)");
        }
        if (!report.refined && JumpBandOf(fields.Er).Contains(fields.Z)) {
            const double deviation = ClosedFormDeviation(fields.Z, fields.Er) * 100;
            warnings.push_back(
                "the closed-form width's impedance is " +
                Readable(std::round(deviation * 100) / 100) + "% off " + Readable(fields.Z) +
                " ohm here: just above 44 - 2 Er ohm the narrow-strip expression takes over and "
                "the width jumps; --refine gives the width whose impedance analysis meets Z");
        }
        if (options.thickness && !report.refined && fields.T != 0)
            warnings.push_back("--thickness changes the impedance analysis, not the closed-form "
                               "width: add --refine for a width that allows for T");
    }
    const double ratio = fields.WidthMM / fields.Height;
    if (ratio > 0)
        WarnIfNotValidated(warnings, "W/h", ratio, MinValidatedRatio, MaxValidatedRatio);
    WarnIfNotValidated(warnings, "Er", fields.Er, MinValidatedEr, MaxValidatedEr);
}

} // namespace

bool BothWidthsDisagree(CalcMode mode, const ImpedanceFields& fields, const CalcOutcome& outcome)
{
    // They disagree when they are further apart than a filled-in width could be from its
    // source.
    return mode == CalcMode::GetImpedanceZ && outcome.WriteBack && fields.WidthMM > 0.0 &&
           fields.WidthMil > 0.0 &&
           std::abs(fields.WidthMM * MilPerMM - fields.WidthMil) > 1e-9 * fields.WidthMil;
}

CaseReport CalculateCase(ImpedanceFields& fields, CalcMode mode, const CaseOptions& asked)
{
    CaseReport report;
    report.outcome = Calculate(fields, mode);
    if (BothWidthsDisagree(mode, fields, report.outcome))
        report.warnings.push_back(
            "both widths were given and they differ: " + Readable(fields.WidthMM) +
            " mm was used and " + Readable(fields.WidthMil) + " mil was not");
    if (report.outcome.Status != CalcStatus::Completed)
        return report;

    CaseOptions options = asked;
    if (options.thickness && !(fields.T >= 0 && std::isfinite(fields.T))) {
        options.thickness = false;
        report.warnings.push_back("a thickness T of " + Readable(fields.T) +
                                  " um is no strip: the result does not allow for it");
    }

    if (mode == CalcMode::GetWidth && options.refine)
        RefineTheWidth(fields, options, report);
    // The strip as reported, analysed once for the thickness-corrected impedance and the
    // details alike.
    const auto reported = [&] {
        return AnalyzeThickStrip(fields.Er, fields.Height, fields.WidthMM,
                                 ThicknessOf(fields, options));
    };
    std::optional<StripAnalysis> strip;
    if (mode == CalcMode::GetImpedanceZ && options.thickness) {
        strip = reported();
        fields.Z = RoundTo5(strip->Z0);
    }

    if (options.details && fields.WidthMM > 0) {
        if (!strip)
            strip = reported();
        report.EpsEff = strip->eEff;
        const LineDelay delay = PropagationDelay(report.EpsEff);
        report.DelayPsPerMM = delay.PsPerMM;
        report.DelayPsPerInch = delay.PsPerInch;
    }
    AddValidityWarnings(fields, mode, options, report);
    return report;
}
