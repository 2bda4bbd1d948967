#include "Batch.h"

#include "DecimalText.h"
#include "RecordText.h"

#include <Calculate.h>

#include <algorithm>
#include <array>
#include <optional>
#include <vector>

namespace {

enum class Column { Mode, Z, Er, Height, T, WidthMil, WidthMM, Other, Ignored };

struct KnownColumn {
    std::string_view name;
    Column column;
    double ImpedanceFields::*member;
};

constexpr std::array<KnownColumn, 7> KnownColumns{{
    {"mode", Column::Mode, nullptr},
    {"Z", Column::Z, &ImpedanceFields::Z},
    {"Er", Column::Er, &ImpedanceFields::Er},
    {"Height", Column::Height, &ImpedanceFields::Height},
    {"T", Column::T, &ImpedanceFields::T},
    {"WidthMil", Column::WidthMil, &ImpedanceFields::WidthMil},
    {"WidthMM", Column::WidthMM, &ImpedanceFields::WidthMM},
}};

// The output's own columns: an input that is an earlier output has them already, and they
// are written afresh.
constexpr std::array<std::string_view, 3> ResultColumns{"Message", "Alert", "Error"};

bool SameWord(std::string_view a, std::string_view b)
{
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c; };
               return lower(x) == lower(y);
           });
}

std::string_view Trimmed(std::string_view text)
{
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos)
        return {};
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

// The text of a cell as an error quotes it: cut short when long.
std::string Quoted(std::string_view text)
{
    constexpr std::size_t longest = 60;
    std::string quoted = "\"";
    quoted += text.substr(0, longest);
    if (text.size() > longest)
        quoted += "...";
    return quoted + "\"";
}

struct Header {
    std::vector<Column> columns;
    std::vector<std::string> names; // as written out
};

std::optional<Header> ReadHeader(const std::vector<std::string_view>& fields, std::string& problem)
{
    Header header;
    bool seen[KnownColumns.size()] = {};
    for (const std::string_view field : fields) {
        const std::string_view name = Trimmed(field);
        Column column = Column::Other;
        std::string written(field);
        for (std::size_t k = 0; k < KnownColumns.size(); ++k) {
            if (SameWord(name, KnownColumns[k].name)) {
                if (seen[k]) {
                    problem = "the header names the column " + std::string(KnownColumns[k].name) +
                              " twice";
                    return std::nullopt;
                }
                seen[k] = true;
                column = KnownColumns[k].column;
                written = KnownColumns[k].name;
            }
        }
        for (const std::string_view result : ResultColumns)
            if (SameWord(name, result))
                column = Column::Ignored;
        header.columns.push_back(column);
        header.names.push_back(std::move(written));
    }
    if (!seen[0]) {
        problem = "the header has no mode column (each row's mode is width or impedance)";
        return std::nullopt;
    }
    return header;
}

const KnownColumn& Known(Column column)
{
    return KnownColumns[static_cast<std::size_t>(column)];
}

class BatchRun {
public:
    BatchRun(CsvReader& reader, const BatchSink& sink) : reader_(reader), sink_(sink) {}

    bool WriteHeader(const Header& header)
    {
        header_ = &header;
        for (std::size_t i = 0; i < header.columns.size(); ++i) {
            if (header.columns[i] == Column::Ignored)
                continue;
            AppendCsvField(out_, header.names[i]);
            out_ += ',';
        }
        out_ += "Message,Alert,Error\n";
        return Flush(false);
    }

    // Reads, calculates and writes one row; false when the row failed.
    bool Row(const std::vector<std::string_view>& cells)
    {
        const auto& columns = header_->columns;
        error_.clear();
        if (!reader_.Problem().empty())
            AddError({}, reader_.Problem(), {});
        if (cells.size() != columns.size())
            AddError({},
                     std::to_string(cells.size()) + " fields where the header has " +
                         std::to_string(columns.size()),
                     {});

        ImpedanceFields fields;
        std::optional<CalcMode> mode;
        read_.assign(columns.size(), false);
        for (std::size_t i = 0; i < std::min(cells.size(), columns.size()); ++i) {
            const std::string_view text = Trimmed(cells[i]);
            if (columns[i] == Column::Mode) {
                // The JSON output's names for the modes are read too.
                if (SameWord(text, "width") || SameWord(text, "GetWidth"))
                    mode = CalcMode::GetWidth;
                else if (SameWord(text, "impedance") || SameWord(text, "GetImpedanceZ"))
                    mode = CalcMode::GetImpedanceZ;
                else
                    AddError("mode", "not width or impedance", cells[i]);
                read_[i] = mode.has_value();
            } else if (columns[i] != Column::Other && columns[i] != Column::Ignored) {
                const KnownColumn& known = Known(columns[i]);
                double value = 0.0;
                const DecimalProblem problem =
                    text.empty() ? DecimalProblem::None : ReadDecimal(text, value);
                if (problem != DecimalProblem::None) {
                    AddError(known.name, Describe(problem), cells[i]);
                    continue;
                }
                if (columns[i] == Column::Height && !HeightAllowed(value)) {
                    AddError(known.name, "not " + HeightRange(), cells[i]);
                    continue;
                }
                fields.*known.member = value;
                read_[i] = true;
            }
        }
        if (!mode && error_.empty())
            AddError("mode", "missing", {});

        CalcOutcome outcome;
        if (error_.empty())
            outcome = Calculate(fields, *mode);

        for (std::size_t i = 0; i < columns.size(); ++i) {
            if (columns[i] == Column::Ignored)
                continue;
            if (columns[i] == Column::Other) {
                if (i < cells.size())
                    AppendCsvField(out_, cells[i]);
            } else if (read_[i]) {
                if (columns[i] == Column::Mode)
                    out_ += ModeWord(*mode);
                else
                    AppendShortest(out_, fields.*Known(columns[i]).member);
            }
            out_ += ',';
        }
        AppendCsvField(out_, fields.Message);
        out_ += ',';
        AppendCsvField(out_, outcome.Alert);
        out_ += ',';
        AppendCsvField(out_, error_);
        out_ += '\n';
        return error_.empty() && outcome.Status == CalcStatus::Completed;
    }

    // Hands the output on once enough has gathered, or always when final.
    bool Flush(bool final)
    {
        if (out_.size() < (1 << 16) && !final)
            return true;
        const bool written = sink_(out_);
        out_.clear();
        return written;
    }

private:
    void AddError(std::string_view column, std::string_view what, std::string_view text)
    {
        if (error_.empty())
            error_ = "line " + std::to_string(reader_.Line()) + ": ";
        else
            error_ += "; ";
        if (!column.empty())
            (error_ += column) += ": ";
        error_ += what;
        if (!text.empty())
            (error_ += ": ") += Quoted(text);
    }

    CsvReader& reader_;
    const BatchSink& sink_;
    const Header* header_ = nullptr;
    std::string out_;
    std::string error_;
    std::vector<bool> read_;
};

} // namespace

BatchResult RunBatch(CsvReader& reader, const BatchSink& sink, const BatchProgress& progress)
{
    BatchResult result;
    std::vector<std::string_view> cells;
    if (!reader.Next(cells)) {
        result.exitStatus = 2;
        result.problem = "the input is empty: it needs a header row naming its columns";
        return result;
    }
    if (!reader.Problem().empty()) {
        result.exitStatus = 2;
        result.problem = "line " + std::to_string(reader.Line()) + ": " + reader.Problem();
        return result;
    }
    const std::optional<Header> header = ReadHeader(cells, result.problem);
    if (!header) {
        result.exitStatus = 2;
        return result;
    }

    BatchRun run(reader, sink);
    bool written = run.WriteHeader(*header);
    while (written && reader.Next(cells)) {
        if (!run.Row(cells))
            result.exitStatus = 1;
        ++result.rows;
        written = run.Flush(false);
        if (progress && result.rows % 4096 == 0)
            progress(result.rows, reader.BytesRead());
    }
    if (!run.Flush(true) || !written) {
        result.exitStatus = 2;
        result.problem = "the output cannot be written";
    }
    return result;
}
