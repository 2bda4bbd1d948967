// The calculator's record as the command writes it: the mode names, CSV fields, one JSON
// object a line, and the warnings that go beside the results. Every number goes through
// the one printer of DecimalText, so CSV and JSON write the same text for the same value.
#pragma once

#include "LineReport.h"

#include <Calculate.h>

#include <array>
#include <string>
#include <string_view>
#include <vector>

// "width" or "impedance": how batch files and CSV output name the modes.
std::string_view ModeWord(CalcMode mode);
// "GetWidth" or "GetImpedanceZ": how JSON output names them.
std::string_view ModeName(CalcMode mode);

// Text cut to at most size bytes, never inside a UTF-8 character, marked "..." when cut.
std::string Cut(std::string_view text, std::size_t size);
// A text the user gave, in double quotes, as a message quotes it: cut to 60 bytes.
std::string Quoted(std::string_view text);

// "between 0 and 99999999": the heights the window allows, and so the command.
std::string HeightRange();

// Appends text as one CSV field, quoted when it holds the delimiter, a quote or a line end.
void AppendCsvField(std::string& out, std::string_view text, char delimiter = ',');
// Appends the warnings as one CSV field, separated by "; ".
void AppendWarningField(std::string& out, const std::vector<std::string>& warnings,
                        char delimiter = ',');

// The header and the row of the CSV the sweeps write, in the column order batch files use,
// so the output of a sweep is a batch file.
// The detail columns, as CSV headers and JSON members name them, and a report's values for
// them in that order.
inline constexpr std::array<std::string_view, 3> DetailColumns{"EpsEff", "DelayPsPerMM",
                                                               "DelayPsPerInch"};
std::array<double, 3> DetailValues(const CaseReport& report);

// With details, the detail columns come before Message.
void AppendCsvHeader(std::string& out, bool details = false);
void AppendCsvRow(std::string& out, CalcMode mode, const ImpedanceFields& fields,
                  const CaseReport& report, bool details = false);
// The three detail fields, each followed by the delimiter; empty where there is no strip.
void AppendDetailFields(std::string& out, const CaseReport& report, char delimiter = ',');

// One JSON object on one line, with a line end: mode, Z, Er, Height, T, Message, WidthMil,
// WidthMM, Alert, WriteBack, EpsEff, DelayPsPerMM, DelayPsPerInch, ClosedFormWidthMM when
// the width was refined, and Warnings (an array of texts, empty when there is nothing to
// say). A number that is not finite is written as the string of its form ("inf"), since
// JSON has no such numbers.
void AppendJsonLine(std::string& out, CalcMode mode, const ImpedanceFields& fields,
                    const CaseReport& report);
