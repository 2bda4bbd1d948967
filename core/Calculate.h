// The one operation of the calculation core: checks the record's inputs, runs the width
// synthesis or the impedance analysis on it in place, sets the status text and tells the
// window which alert to show and whether to show the record again. It knows nothing of
// windows or text entry; RoundTo5 is the rounding both directions use for their results.
#pragma once

#include "ImpedanceFields.h"

CalcOutcome Calculate(ImpedanceFields& fields, CalcMode mode);

// Rounds to five decimals: x * 100000, plus one half, truncated toward zero, / 100000.
// NaN, infinities and values too large for a 64-bit integer come back unchanged.
double RoundTo5(double x);
