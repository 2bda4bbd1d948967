// The one conversion between decimal text and doubles under both faces of the product, the
// window and the command: correctly rounded, with '.' as the decimal point whatever the
// process locale says, over std::from_chars and std::to_chars. How much text counts as a
// number, and how a number is laid out for a reader, is left to NumberText and DecimalText.
#pragma once

#include <string>
#include <string_view>

// Converts a number of the plain decimal form, which the caller has checked: an optional
// sign, digits with an optional point (at least one digit), and an optional exponent
// ('e' or 'E', an optional sign, digits). A value beyond the largest double gives an
// infinity of its sign, one too small for any double gives a zero of its sign.
double ConvertDecimal(std::string_view text);

// A finite value rounded to a number of significant digits, half to even on the exact
// binary value: the digits without trailing zeros, and the power of ten of the first.
struct RoundedDigits {
    bool negative = false;
    std::string digits; // "1811" for 118.11 at fifteen digits; "0" for zero
    int exponent = 0;   // 2 for 118.11
};
RoundedDigits RoundToDigits(double value, int significant);

// Appends the text of printf's "%.*g" in the "C" locale for a finite value: at most
// `significant` digits, plain decimals for moderate magnitudes, otherwise an exponent of at
// least two digits.
void AppendGeneral(std::string& out, double value, int significant);

// Appends the shortest text that reads back to exactly a finite value ("3.012", "1e-05").
void AppendShortestFinite(std::string& out, double value);
