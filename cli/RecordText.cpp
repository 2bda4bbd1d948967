#include "RecordText.h"

#include <DecimalText.h>

#include <cmath>
#include <utility>

std::string_view ModeWord(CalcMode mode)
{
    return mode == CalcMode::GetWidth ? "width" : "impedance";
}

std::string_view ModeName(CalcMode mode)
{
    return mode == CalcMode::GetWidth ? "GetWidth" : "GetImpedanceZ";
}

std::string Cut(std::string_view text, std::size_t size)
{
    if (text.size() <= size)
        return std::string(text);
    while (size > 0 && (static_cast<unsigned char>(text[size]) & 0xC0) == 0x80)
        --size;
    return std::string(text.substr(0, size)) + "...";
}

std::string Quoted(std::string_view text)
{
    return "\"" + Cut(text, 60) + "\"";
}

std::string HeightRange()
{
    return "between " + Shortest(MinHeight) + " and " + Shortest(MaxHeight);
}

void AppendCsvField(std::string& out, std::string_view text, char delimiter)
{
    bool quote = false;
    for (const char c : text)
        quote |= c == delimiter || c == '"' || c == '\n' || c == '\r';
    if (!quote) {
        out += text;
        return;
    }
    out += '"';
    for (const char c : text) {
        if (c == '"')
            out += '"';
        out += c;
    }
    out += '"';
}

void AppendWarningField(std::string& out, const std::vector<std::string>& warnings, char delimiter)
{
    if (warnings.empty())
        return;
    std::string joined;
    for (const std::string& warning : warnings)
        (joined += joined.empty() ? "" : "; ") += warning;
    AppendCsvField(out, joined, delimiter);
}

void AppendCsvHeader(std::string& out, bool details)
{
    out += "mode,Z,Er,Height,T,WidthMil,WidthMM,";
    if (details)
        for (const std::string_view column : DetailColumns)
            (out += column) += ',';
    out += "Message,Alert,Warning\n";
}

std::array<double, 3> DetailValues(const CaseReport& report)
{
    return {report.EpsEff, report.DelayPsPerMM, report.DelayPsPerInch};
}

void AppendDetailFields(std::string& out, const CaseReport& report, char delimiter)
{
    for (const double value : DetailValues(report)) {
        if (std::isfinite(value))
            AppendShortest(out, value);
        out += delimiter;
    }
}

void AppendCsvRow(std::string& out, CalcMode mode, const ImpedanceFields& fields,
                  const CaseReport& report, bool details)
{
    const CalcOutcome& outcome = report.outcome;
    const std::vector<std::string>& warnings = report.warnings;
    out += ModeWord(mode);
    for (const double value :
         {fields.Z, fields.Er, fields.Height, fields.T, fields.WidthMil, fields.WidthMM}) {
        out += ',';
        AppendShortest(out, value);
    }
    out += ',';
    if (details)
        AppendDetailFields(out, report);
    AppendCsvField(out, fields.Message);
    out += ',';
    AppendCsvField(out, outcome.Alert);
    out += ',';
    AppendWarningField(out, warnings);
    out += '\n';
}

namespace {

void AppendJsonString(std::string& out, std::string_view text)
{
    out += '"';
    for (const char c : text) {
        if (c == '"' || c == '\\') {
            (out += '\\') += c;
        } else if (static_cast<unsigned char>(c) < 0x20) {
            constexpr char hex[] = "0123456789abcdef";
            out += "\\u00";
            out += hex[(c >> 4) & 0xF];
            out += hex[c & 0xF];
        } else {
            out += c;
        }
    }
    out += '"';
}

void AppendJsonNumber(std::string& out, double x)
{
    if (std::isfinite(x))
        AppendShortest(out, x);
    else
        AppendJsonString(out, Shortest(x));
}

} // namespace

void AppendJsonLine(std::string& out, CalcMode mode, const ImpedanceFields& fields,
                    const CaseReport& report)
{
    const CalcOutcome& outcome = report.outcome;
    const std::vector<std::string>& warnings = report.warnings;
    const auto member = [&out](std::string_view key) { ((out += ",\"") += key) += "\":"; };
    out += "{\"mode\":";
    AppendJsonString(out, ModeName(mode));
    const std::pair<const char*, double> inputs[] = {
        {"Z", fields.Z}, {"Er", fields.Er}, {"Height", fields.Height}, {"T", fields.T}};
    for (const auto& [key, value] : inputs) {
        member(key);
        AppendJsonNumber(out, value);
    }
    member("Message");
    AppendJsonString(out, fields.Message);
    member("WidthMil");
    AppendJsonNumber(out, fields.WidthMil);
    member("WidthMM");
    AppendJsonNumber(out, fields.WidthMM);
    member("Alert");
    AppendJsonString(out, outcome.Alert);
    member("WriteBack");
    out += outcome.WriteBack ? "true" : "false";
    const std::array<double, 3> details = DetailValues(report);
    for (std::size_t i = 0; i < details.size(); ++i) {
        member(DetailColumns[i]);
        AppendJsonNumber(out, details[i]);
    }
    if (report.refined) {
        member("ClosedFormWidthMM");
        AppendJsonNumber(out, report.ClosedFormWidthMM);
    }
    member("Warnings");
    out += '[';
    for (std::size_t i = 0; i < warnings.size(); ++i) {
        if (i > 0)
            out += ',';
        AppendJsonString(out, warnings[i]);
    }
    out += "]}\n";
}
