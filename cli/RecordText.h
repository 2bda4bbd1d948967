// The calculator's record as the command writes it: the mode names, CSV fields, one JSON
// object a line, and the warnings that go beside the results. Every number goes through
// the one printer of DecimalText, so CSV and JSON write the same text for the same value.
#pragma once

#include <Calculate.h>

#include <string>
#include <string_view>
#include <vector>

// "width" or "impedance": how batch files and CSV output name the modes.
std::string_view ModeWord(CalcMode mode);
// "GetWidth" or "GetImpedanceZ": how JSON output names them.
std::string_view ModeName(CalcMode mode);

// A text the user gave, in double quotes, as a message quotes it: cut short when long,
// never inside a character.
std::string Quoted(std::string_view text);

// "between 0 and 99999999": the heights the window allows, and so the command.
std::string HeightRange();

// What the reader of a result should know beside it that neither the status nor the alert
// says, such as which of two disagreeing widths was used. Never a failure.
std::vector<std::string> Warnings(CalcMode mode, const ImpedanceFields& fields,
                                  const CalcOutcome& outcome);

// Appends text as one CSV field, quoted when it holds the delimiter, a quote or a line end.
void AppendCsvField(std::string& out, std::string_view text, char delimiter = ',');
// Appends the warnings as one CSV field, separated by "; ".
void AppendWarningField(std::string& out, const std::vector<std::string>& warnings,
                        char delimiter = ',');

// The header and the row of the CSV the sweeps write, in the column order batch files use,
// so the output of a sweep is a batch file.
void AppendCsvHeader(std::string& out);
void AppendCsvRow(std::string& out, CalcMode mode, const ImpedanceFields& fields,
                  const CalcOutcome& outcome, const std::vector<std::string>& warnings);

// One JSON object on one line, with a line end: mode, Z, Er, Height, T, Message, WidthMil,
// WidthMM, Alert, WriteBack and Warnings (an array of texts, empty when there is nothing to
// say). A number that is not finite is written as the string of its form ("inf"), since
// JSON has no such numbers.
void AppendJsonLine(std::string& out, CalcMode mode, const ImpedanceFields& fields,
                    const CalcOutcome& outcome, const std::vector<std::string>& warnings);
