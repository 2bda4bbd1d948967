// Numbers as the command line and batch files give them and as the command writes them.
// A value is one finite decimal number and nothing else: an optional sign, digits with an
// optional point, and an optional exponent, read the same in every locale and rounded
// correctly. Results are written for scripts in the shortest form that reads back to the
// same double, and for a person with at most 15 significant digits.
#pragma once

#include <string>
#include <string_view>

enum class DecimalProblem {
    None,
    NotANumber, // not of the decimal form, or empty
    TooLarge,   // beyond the largest double
};

// Reads text into value; on a problem value is left alone. Values too small for a double
// read as zero of their sign, as the correctly rounded conversion gives them.
DecimalProblem ReadDecimal(std::string_view text, double& value);

// Reads a number as the command writes it: a decimal, or one of the forms of the values
// that are not finite ("inf", "-inf", "nan"), so every output reads back.
DecimalProblem ReadWritten(std::string_view text, double& value);

// "not a number" or "too large for a number"; empty for None.
std::string_view Describe(DecimalProblem problem);

// Appends the shortest text that reads back to exactly x ("3.012", "0.25400050800101603",
// "1e-05"); "inf", "-inf" and "nan" for the values that are not finite. Every number of
// the command's CSV and JSON is written by it.
void AppendShortest(std::string& out, double x);
std::string Shortest(double x);

// A number for a person to read, rounded to at most 15 significant digits as the window
// shows it ("118.11" for 118.10999999999999), in plain decimals from 1e-10 to below 1e15
// ("0.00009"), otherwise with an exponent ("1.5e-12", "2e+20").
std::string Readable(double x);
