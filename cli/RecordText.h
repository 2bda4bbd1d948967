// The calculator's record as the command writes it: the mode names, CSV fields, one JSON
// object a line.
#pragma once

#include <Calculate.h>

#include <string>
#include <string_view>

// "width" or "impedance": how batch files and CSV output name the modes.
std::string_view ModeWord(CalcMode mode);
// "GetWidth" or "GetImpedanceZ": how JSON output names them.
std::string_view ModeName(CalcMode mode);

// "between 0 and 99999999": the heights the window allows, and so the command.
std::string HeightRange();

// Appends text as one CSV field, quoted when it holds a comma, a quote or a line end.
void AppendCsvField(std::string& out, std::string_view text);

// The header and the row of the CSV the sweeps write, in the column order batch files use,
// so the output of a sweep is a batch file.
void AppendCsvHeader(std::string& out);
void AppendCsvRow(std::string& out, CalcMode mode, const ImpedanceFields& fields,
                  const CalcOutcome& outcome);

// One JSON object on one line, with a line end: mode, Z, Er, Height, T, Message, WidthMil,
// WidthMM, Alert and WriteBack, numbers in their shortest round-trip form.
void AppendJsonLine(std::string& out, CalcMode mode, const ImpedanceFields& fields,
                    const CalcOutcome& outcome);
