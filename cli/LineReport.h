// One case as the command calculates it: the calculator's own calculation, then what a
// designer reads beside it (the effective permittivity and the delay of the strip as
// reported), the additions asked for (a width refined until the impedance analysis meets
// the wanted Z, the copper-thickness correction) and the warnings about the result.
// Without the additions the record is exactly the calculator's.
#pragma once

#include <Calculate.h>

#include <limits>
#include <string>
#include <vector>

struct CaseOptions {
    bool refine = false;    // width: solve the impedance analysis for the width
    bool thickness = false; // apply the copper-thickness correction with T
    bool details = true;    // the effective permittivity and the delay
};

struct CaseReport {
    CalcOutcome outcome;
    double EpsEff = std::numeric_limits<double>::quiet_NaN();         // of the strip as reported
    double DelayPsPerMM = std::numeric_limits<double>::quiet_NaN();   // sqrt(EpsEff) / c
    double DelayPsPerInch = std::numeric_limits<double>::quiet_NaN(); // the same over 25.4 mm
    bool refined = false;
    double ClosedFormWidthMM = 0; // the calculator's width, when refined
    std::vector<std::string> warnings;
};

// Whether both widths were given and they differ: the core used the millimetres.
bool BothWidthsDisagree(CalcMode mode, const ImpedanceFields& fields, const CalcOutcome& outcome);

// Calculate, then the additions asked for, the details and every warning about the result:
// which of two disagreeing widths was used, and where the formulas are not validated.
// Warnings never make a case fail.
CaseReport CalculateCase(ImpedanceFields& fields, CalcMode mode, const CaseOptions& options);
