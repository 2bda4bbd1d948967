#include "RecordText.h"

#include <DecimalText.h>

#include <cmath>

std::string_view ModeWord(CalcMode mode)
{
    return mode == CalcMode::GetWidth ? "width" : "impedance";
}

std::string_view ModeName(CalcMode mode)
{
    return mode == CalcMode::GetWidth ? "GetWidth" : "GetImpedanceZ";
}

std::string Quoted(std::string_view text)
{
    constexpr std::size_t longest = 60;
    std::string quoted = "\"";
    if (text.size() <= longest) {
        quoted += text;
    } else {
        std::size_t cut = longest;
        while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80)
            --cut;
        (quoted += text.substr(0, cut)) += "...";
    }
    return quoted + "\"";
}

std::string HeightRange()
{
    return "between " + Shortest(MinHeight) + " and " + Shortest(MaxHeight);
}

std::vector<std::string> Warnings(CalcMode mode, const ImpedanceFields& fields,
                                  const CalcOutcome& outcome)
{
    std::vector<std::string> warnings;
    // The core uses the millimetres when both widths are given; they disagree when they are
    // further apart than a filled-in width could be from its source.
    if (mode == CalcMode::GetImpedanceZ && outcome.WriteBack && fields.WidthMM > 0.0 &&
        fields.WidthMil > 0.0 &&
        std::abs(fields.WidthMM * MilPerMM - fields.WidthMil) > 1e-9 * fields.WidthMil)
        warnings.push_back("both widths were given and they differ: " + Readable(fields.WidthMM) +
                           " mm was used and " + Readable(fields.WidthMil) + " mil was not");
    return warnings;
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

void AppendCsvHeader(std::string& out)
{
    out += "mode,Z,Er,Height,T,WidthMil,WidthMM,Message,Alert,Warning\n";
}

void AppendCsvRow(std::string& out, CalcMode mode, const ImpedanceFields& fields,
                  const CalcOutcome& outcome, const std::vector<std::string>& warnings)
{
    out += ModeWord(mode);
    for (const double value :
         {fields.Z, fields.Er, fields.Height, fields.T, fields.WidthMil, fields.WidthMM}) {
        out += ',';
        AppendShortest(out, value);
    }
    out += ',';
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
                    const CalcOutcome& outcome, const std::vector<std::string>& warnings)
{
    out += "{\"mode\":";
    AppendJsonString(out, ModeName(mode));
    out += ",\"Z\":";
    AppendJsonNumber(out, fields.Z);
    out += ",\"Er\":";
    AppendJsonNumber(out, fields.Er);
    out += ",\"Height\":";
    AppendJsonNumber(out, fields.Height);
    out += ",\"T\":";
    AppendJsonNumber(out, fields.T);
    out += ",\"Message\":";
    AppendJsonString(out, fields.Message);
    out += ",\"WidthMil\":";
    AppendJsonNumber(out, fields.WidthMil);
    out += ",\"WidthMM\":";
    AppendJsonNumber(out, fields.WidthMM);
    out += ",\"Alert\":";
    AppendJsonString(out, outcome.Alert);
    out += outcome.WriteBack ? ",\"WriteBack\":true" : ",\"WriteBack\":false";
    out += ",\"Warnings\":[";
    for (std::size_t i = 0; i < warnings.size(); ++i) {
        if (i > 0)
            out += ',';
        AppendJsonString(out, warnings[i]);
    }
    out += "]}\n";
}
