// The two microstrip directions. SynthesizeWidth gives the strip width for a wanted
// impedance from a closed-form pair of expressions (wide and narrow strips);
// AnalyzeImpedance gives the impedance of a strip of zero thickness from the
// Hammerstad-Jensen expressions. Both work on the record and leave checks to Calculate.
#pragma once

#include "ImpedanceFields.h"

// The closed-form width over height for impedance Z at permittivity Er, unrounded.
double ClosedFormRatio(double Z, double Er);

// Reads Z, Er and Height; sets Message, WidthMil and WidthMM, and tells whether a width
// came out.
CalcStatus SynthesizeWidth(ImpedanceFields& fields);

// The quantities of the impedance analysis, kept for those who check its steps.
struct ImpedanceTerms {
    double u;    // width over height
    double a;    // exponent factor from the ratio
    double b;    // exponent factor from the permittivity
    double eEff; // effective permittivity
    double F;    // the F term of the impedance
    double Z0;   // characteristic impedance before rounding, ohm
};

// W and h in millimetres.
ImpedanceTerms HammerstadJensen(double Er, double h, double W);

// Reads Er, Height and WidthMM; sets Z.
void AnalyzeImpedance(ImpedanceFields& fields);
