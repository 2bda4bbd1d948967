#include "Batch.h"

#include "RecordText.h"

#include <Calculate.h>
#include <DecimalText.h>

#include <array>
#include <bit>
#include <cstdint>
#include <optional>
#include <vector>

namespace {

enum class Column { Mode, Z, Er, Height, T, WidthMil, WidthMM, Other, EarlierResult };

struct KnownColumn {
    std::string_view name;
    double ImpedanceFields::*member;
};

// In the record's order, indexed by Column.
constexpr std::array<KnownColumn, 7> KnownColumns{{
    {"mode", nullptr},
    {"Z", &ImpedanceFields::Z},
    {"Er", &ImpedanceFields::Er},
    {"Height", &ImpedanceFields::Height},
    {"T", &ImpedanceFields::T},
    {"WidthMil", &ImpedanceFields::WidthMil},
    {"WidthMM", &ImpedanceFields::WidthMM},
}};

// The result columns as an earlier batch (the first two) or sweep (the last two) ended its
// header, newest first.
constexpr std::array<std::array<std::string_view, 4>, 4> EarlierResults{{
    {"Message", "Alert", "Error", "Warning"},
    {"Message", "Alert", "Error", {}},
    {"Message", "Alert", "Warning", {}},
    {"Message", "Alert", {}, {}},
}};

char Lower(char c)
{
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool SameWord(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (Lower(a[i]) != Lower(b[i]))
            return false;
    return true;
}

std::string_view Trimmed(std::string_view text)
{
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
        text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t'))
        text.remove_suffix(1);
    return text;
}

struct Header {
    std::vector<Column> columns;    // of the input
    std::vector<std::string> names; // as written out
    std::vector<Column> added;      // the record's columns the input lacks, in its order
};

// How many of the header's last fields are the result columns of an earlier run.
std::size_t EarlierResultCount(const std::vector<std::string_view>& fields)
{
    for (const auto& block : EarlierResults) {
        std::size_t size = 0;
        while (size < block.size() && !block[size].empty())
            ++size;
        if (fields.size() < size)
            continue;
        bool same = true;
        for (std::size_t i = 0; i < size; ++i)
            same = same && fields[fields.size() - size + i] == block[i];
        if (same) {
            // Preceded by the detail columns of an earlier run, those are its results too.
            if (fields.size() >= size + DetailColumns.size() &&
                std::equal(DetailColumns.begin(), DetailColumns.end(),
                           fields.end() - static_cast<std::ptrdiff_t>(size + DetailColumns.size())))
                size += DetailColumns.size();
            return size;
        }
    }
    return 0;
}

std::optional<Header> ReadHeader(const std::vector<std::string_view>& fields, char delimiter,
                                 std::string& problem)
{
    for (const std::string_view field : fields) {
        if (field.find('\0') != std::string_view::npos || field.starts_with("\xFF\xFE") ||
            field.starts_with("\xFE\xFF")) {
            problem = "the input is UTF-16 text, and ostralin reads UTF-8: save it as UTF-8 "
                      "(a spreadsheet's \"CSV UTF-8\")";
            return std::nullopt;
        }
    }
    Header header;
    bool seen[KnownColumns.size()] = {};
    const std::size_t earlier = fields.size() - EarlierResultCount(fields);
    for (std::size_t f = 0; f < fields.size(); ++f) {
        const std::string_view name = Trimmed(fields[f]);
        Column column = f < earlier ? Column::Other : Column::EarlierResult;
        std::string written(fields[f]);
        for (std::size_t k = 0; k < KnownColumns.size() && f < earlier; ++k) {
            if (SameWord(name, KnownColumns[k].name)) {
                if (seen[k]) {
                    problem = "the header names the column " + std::string(KnownColumns[k].name) +
                              " twice";
                    return std::nullopt;
                }
                seen[k] = true;
                column = static_cast<Column>(k);
                written = KnownColumns[k].name;
            }
        }
        header.columns.push_back(column);
        header.names.push_back(std::move(written));
    }
    if (!seen[0]) {
        problem = "the header has no mode column (each row's mode is width or impedance)";
        const char other = delimiter == ',' ? ';' : ',';
        if (fields.size() == 1 && fields[0].find(other) != std::string_view::npos)
            problem += std::string("; its columns seem to be separated by '") + other +
                       "': give --delimiter '" + other + "'";
        return std::nullopt;
    }
    for (std::size_t k = 1; k < KnownColumns.size(); ++k)
        if (!seen[k])
            header.added.push_back(static_cast<Column>(k));
    return header;
}

const KnownColumn& Known(Column column)
{
    return KnownColumns[static_cast<std::size_t>(column)];
}

class BatchRun {
public:
    BatchRun(CsvReader& reader, const BatchSink& sink, char delimiter, const CaseOptions& additions)
        : reader_(reader), sink_(sink), delimiter_(delimiter), additions_(additions)
    {
        AppendCsvField(completedField_, CalculationCompletedText, delimiter_);
    }

    bool WriteHeader(const Header& header)
    {
        header_ = &header;
        for (std::size_t i = 0; i < header.columns.size(); ++i) {
            if (header.columns[i] == Column::EarlierResult)
                continue;
            AppendCsvField(out_, header.names[i], delimiter_);
            out_ += delimiter_;
        }
        for (const Column column : header.added)
            (out_ += Known(column).name) += delimiter_;
        if (additions_.details)
            for (const std::string_view column : DetailColumns)
                (out_ += column) += delimiter_;
        for (const char* result : {"Message", "Alert", "Error"})
            (out_ += result) += delimiter_;
        out_ += "Warning\n";
        return Flush(false);
    }

    // Reads, calculates and writes one row; false when the row failed.
    bool Row(const std::vector<std::string_view>& cells)
    {
        const auto& columns = header_->columns;
        error_.clear();
        if (!reader_.Problem().empty())
            AddError({}, reader_.Problem(), {});
        else if (cells.size() != columns.size())
            AddError({},
                     std::to_string(cells.size()) + " fields where the header has " +
                         std::to_string(columns.size()),
                     {});

        fields_.Z = fields_.Er = fields_.Height = fields_.T = 0.0;
        fields_.WidthMil = fields_.WidthMM = 0.0;
        fields_.Message.clear();
        std::optional<CalcMode> mode;
        read_.assign(columns.size(), 0);
        const std::size_t given = std::min(cells.size(), columns.size());
        for (std::size_t i = 0; i < given; ++i) {
            const Column column = columns[i];
            if (column == Column::Other || column == Column::EarlierResult)
                continue;
            const std::string_view text = Trimmed(cells[i]);
            if (column == Column::Mode) {
                // The JSON output's names for the modes are read too.
                if (text == "width" || text == "impedance")
                    mode = text[0] == 'w' ? CalcMode::GetWidth : CalcMode::GetImpedanceZ;
                else if (SameWord(text, "width") || SameWord(text, "GetWidth"))
                    mode = CalcMode::GetWidth;
                else if (SameWord(text, "impedance") || SameWord(text, "GetImpedanceZ"))
                    mode = CalcMode::GetImpedanceZ;
                else
                    AddError("mode", text.empty() ? "missing" : "not width or impedance", cells[i]);
                read_[i] = mode.has_value();
                continue;
            }
            if (text.empty())
                continue;
            const KnownColumn& known = Known(column);
            double value = 0.0;
            const DecimalProblem problem = ReadWritten(text, value);
            if (problem != DecimalProblem::None) {
                AddError(known.name, Describe(problem), cells[i]);
                continue;
            }
            if (column == Column::Height && !HeightAllowed(value)) {
                AddError(known.name, "not " + HeightRange(), cells[i]);
                continue;
            }
            fields_.*known.member = value;
            read_[i] = true;
            texts_[static_cast<std::size_t>(column)] = text;
            values_[static_cast<std::size_t>(column)] = value;
        }
        if (!mode && error_.empty())
            AddError("mode", "missing", {});

        const bool calculate = error_.empty();
        CaseReport report;
        if (calculate)
            report = CalculateCase(fields_, *mode, additions_);
        const CalcOutcome& outcome = report.outcome;

        // A calculated row shows the record; a row that could not be read shows what was
        // read of it, and leaves empty what was empty or unreadable.
        for (std::size_t i = 0; i < columns.size(); ++i) {
            const Column column = columns[i];
            if (column == Column::EarlierResult)
                continue;
            if (column == Column::Other) {
                if (i < cells.size())
                    AppendCsvField(out_, cells[i], delimiter_);
            } else if (column == Column::Mode) {
                if (read_[i])
                    out_ += ModeWord(*mode);
            } else if (calculate || read_[i]) {
                AppendNumber(column, read_[i] != 0);
            }
            out_ += delimiter_;
        }
        for (const Column column : header_->added) {
            if (calculate)
                AppendShortest(out_, fields_.*Known(column).member);
            out_ += delimiter_;
        }
        if (additions_.details)
            AppendDetailFields(out_, report, delimiter_);
        if (fields_.Message == CalculationCompletedText)
            out_ += completedField_;
        else
            AppendCsvField(out_, fields_.Message, delimiter_);
        out_ += delimiter_;
        AppendCsvField(out_, outcome.Alert, delimiter_);
        out_ += delimiter_;
        AppendCsvField(out_, error_, delimiter_);
        out_ += delimiter_;
        AppendWarningField(out_, report.warnings, delimiter_);
        out_ += '\n';
        return calculate && outcome.Status == CalcStatus::Completed;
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
    // A value that is still the one read is copied when its text is already what the
    // printer would write, which saves printing it.
    void AppendNumber(Column column, bool read)
    {
        const auto k = static_cast<std::size_t>(column);
        const double value = fields_.*Known(column).member;
        if (read &&
            std::bit_cast<std::uint64_t>(values_[k]) == std::bit_cast<std::uint64_t>(value) &&
            IsShortestText(texts_[k]))
            out_ += texts_[k];
        else
            AppendShortest(out_, value);
    }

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
    char delimiter_;
    const Header* header_ = nullptr;
    ImpedanceFields fields_;
    std::string completedField_; // the status of most rows, as a field
    std::string out_;
    std::string error_;
    CaseOptions additions_;
    std::vector<unsigned char> read_; // whether each cell was read as its column's value
    std::array<std::string_view, KnownColumns.size()> texts_{}; // the text each was read from
    std::array<double, KnownColumns.size()> values_{};          // and the value it gave
};

} // namespace

BatchResult RunBatch(CsvReader& reader, const BatchSink& sink, const BatchProgress& progress,
                     char delimiter, const CaseOptions& additions)
{
    BatchResult result;
    std::vector<std::string_view> cells;
    if (!reader.Next(cells)) {
        result.exitStatus = 2;
        result.readFailed = reader.Failed();
        result.problem = reader.Failed()
                             ? "the input cannot be read"
                             : "the input is empty: it needs a header row naming its columns";
        return result;
    }
    if (!reader.Problem().empty()) {
        result.exitStatus = 2;
        result.problem = "line " + std::to_string(reader.Line()) + ": " + reader.Problem();
        return result;
    }
    const std::optional<Header> header = ReadHeader(cells, delimiter, result.problem);
    if (!header) {
        result.exitStatus = 2;
        return result;
    }

    BatchRun run(reader, sink, delimiter, additions);
    bool written = run.WriteHeader(*header);
    while (written && reader.Next(cells)) {
        if (!run.Row(cells))
            result.exitStatus = 1;
        ++result.rows;
        written = run.Flush(false);
        if (progress && result.rows % 4096 == 0)
            progress(result.rows, reader.BytesRead());
    }
    written = run.Flush(true) && written;
    if (!written) {
        result.exitStatus = 2;
        result.problem = "the output cannot be written";
    } else if (reader.Failed()) {
        result.exitStatus = 2;
        result.readFailed = true;
        result.problem = "the input cannot be read to its end";
    }
    return result;
}
