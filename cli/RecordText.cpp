#include "RecordText.h"

#include "DecimalText.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <cstdint>

std::string_view ModeWord(CalcMode mode)
{
    return mode == CalcMode::GetWidth ? "width" : "impedance";
}

std::string_view ModeName(CalcMode mode)
{
    return mode == CalcMode::GetWidth ? "GetWidth" : "GetImpedanceZ";
}

std::string HeightRange()
{
    return "between " + Shortest(MinHeight) + " and " + Shortest(MaxHeight);
}

void AppendCsvField(std::string& out, std::string_view text)
{
    if (text.find_first_of(",\"\r\n") == std::string_view::npos) {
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

void AppendCsvHeader(std::string& out)
{
    out += "mode,Z,Er,Height,T,WidthMil,WidthMM,Message,Alert\n";
}

void AppendCsvRow(std::string& out, CalcMode mode, const ImpedanceFields& fields,
                  const CalcOutcome& outcome)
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
    out += '\n';
}

namespace {

// A JSON number in its shortest form: whole values below 2^53 without the ".0" the JSON
// library would add, so 50 reads "50" as it does in every other output.
nlohmann::ordered_json JsonNumber(double x)
{
    constexpr double exactIntegers = 9007199254740992.0; // 2^53
    if (x == std::trunc(x) && std::abs(x) < exactIntegers && !(x == 0 && std::signbit(x)))
        return static_cast<std::int64_t>(x);
    return x;
}

} // namespace

void AppendJsonLine(std::string& out, CalcMode mode, const ImpedanceFields& fields,
                    const CalcOutcome& outcome)
{
    nlohmann::ordered_json record;
    record["mode"] = ModeName(mode);
    record["Z"] = JsonNumber(fields.Z);
    record["Er"] = JsonNumber(fields.Er);
    record["Height"] = JsonNumber(fields.Height);
    record["T"] = JsonNumber(fields.T);
    record["Message"] = fields.Message;
    record["WidthMil"] = JsonNumber(fields.WidthMil);
    record["WidthMM"] = JsonNumber(fields.WidthMM);
    record["Alert"] = outcome.Alert;
    record["WriteBack"] = outcome.WriteBack;
    out += record.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    out += '\n';
}
