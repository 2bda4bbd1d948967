// The rounding both microstrip directions give their results: to five decimals.
#pragma once

// x * 100000, plus one half, truncated toward zero, / 100000. NaN, infinities and values
// too large for a 64-bit integer come back unchanged.
double RoundTo5(double x);
