#include "Command.h"

#include "Batch.h"
#include "CsvReader.h"
#include "DecimalText.h"
#include "RecordText.h"
#include "ValueSweep.h"

#include <Calculate.h>

#include <CLI/CLI.hpp>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

constexpr int UsageError = 2;

// A message for the person at the terminal, on standard error.
int Refuse(const std::string& message)
{
    std::fprintf(stderr, "ostralin: %s\n", message.c_str());
    return UsageError;
}

bool WriteOut(std::string_view text)
{
    return std::fwrite(text.data(), 1, text.size(), stdout) == text.size();
}

enum class Format { Person, Csv, Json };

struct NumericOption {
    const char* name;
    double ImpedanceFields::*member;
    const char* help;
};

// One of the calculating commands with what it was given.
struct CaseCommand {
    CalcMode mode;
    std::vector<NumericOption> numeric;
    std::vector<std::string> texts{}; // the text given to each numeric option
    std::vector<CLI::Option*> options{};
    CLI::App* app = nullptr;
    bool csv = false;
    bool json = false;
};

struct Varying {
    double ImpedanceFields::*member;
    ValueSweep sweep;
};

constexpr NumericOption WidthOptions[] = {
    {"--z", &ImpedanceFields::Z, "wanted impedance, ohm"},
    {"--er", &ImpedanceFields::Er, "relative permittivity of the dielectric"},
    {"--height", &ImpedanceFields::Height, "dielectric height, mm (0 to 99999999)"},
    {"--t", &ImpedanceFields::T, "strip thickness, um (carried, read by no formula)"},
};

constexpr NumericOption ImpedanceOptions[] = {
    {"--er", &ImpedanceFields::Er, "relative permittivity of the dielectric"},
    {"--height", &ImpedanceFields::Height, "dielectric height, mm (0 to 99999999)"},
    {"--width-mm", &ImpedanceFields::WidthMM, "strip width, mm (0 or missing: from --width-mil)"},
    {"--width-mil", &ImpedanceFields::WidthMil, "strip width, mil (0 or missing: from --width-mm)"},
    {"--t", &ImpedanceFields::T, "strip thickness, um (carried, read by no formula)"},
};

const char* const SweepHelp =
    "\nEvery number may also be a list (45,50,55) or a range START:STOP:STEP, which includes\n"
    "STOP when a step lands on it. Every combination is calculated, the last option given\n"
    "varying fastest, one row each.";

// The person's form of one result: the numbers with their units, the status, the alert.
std::string PersonText(CalcMode mode, const ImpedanceFields& fields, const CalcOutcome& outcome)
{
    std::string text;
    if (outcome.WriteBack) {
        if (mode == CalcMode::GetImpedanceZ)
            text += "Z      " + Shortest(fields.Z) + " ohm\n";
        text +=
            "Width  " + Shortest(fields.WidthMM) + " mm = " + Shortest(fields.WidthMil) + " mil\n";
    }
    if (!fields.Message.empty())
        text += fields.Message + "\n";
    if (!outcome.Alert.empty())
        text += "Alert: " + outcome.Alert + "\n";
    return text;
}

// A table for a person: one row a combination, columns aligned.
class Table {
public:
    std::vector<std::string> Cells(const ImpedanceFields& fields, const CalcOutcome& outcome) const
    {
        return {Shortest(fields.Z),       Shortest(fields.Er),
                Shortest(fields.Height),  Shortest(fields.T),
                Shortest(fields.WidthMM), Shortest(fields.WidthMil),
                fields.Message,           outcome.Alert};
    }

    void Measure(const std::vector<std::string>& cells)
    {
        for (std::size_t i = 0; i < cells.size(); ++i)
            widths_[i] = std::max(widths_[i], cells[i].size());
    }

    void AppendHeader(std::string& out) const { AppendRow(out, Headings()); }

    void AppendRow(std::string& out, const std::vector<std::string>& cells) const
    {
        std::string line;
        for (std::size_t i = 0; i < cells.size(); ++i) {
            if (widths_[i] == 0)
                continue; // a column that stays empty, such as Alert when there is none
            const std::size_t pad = widths_[i] - cells[i].size();
            const bool number = i < 6;
            if (number)
                line.append(pad, ' ');
            line += cells[i];
            if (!number)
                line.append(pad, ' ');
            line += "  ";
        }
        line.erase(line.find_last_not_of(' ') + 1);
        out += line + "\n";
    }

    void MeasureHeadings()
    {
        const auto headings = Headings();
        for (std::size_t i = 0; i < headings.size(); ++i)
            if (widths_[i] > 0)
                widths_[i] = std::max(widths_[i], headings[i].size());
    }

private:
    std::vector<std::string> Headings() const
    {
        return {"Z/ohm", "Er", "Height/mm", "T/um", "Width/mm", "Width/mil", "Message", "Alert"};
    }

    std::size_t widths_[8] = {};
};

class Combinations {
public:
    explicit Combinations(const std::vector<Varying>& varying) : varying_(varying) {}

    std::uint64_t Count() const
    {
        std::uint64_t count = 1;
        for (const Varying& v : varying_) {
            if (count > MaxCombinations / v.sweep.Count() + 1)
                return MaxCombinations + 1;
            count *= v.sweep.Count();
        }
        return count;
    }

    // The n-th combination, the last option varying fastest.
    ImpedanceFields At(std::uint64_t n) const
    {
        ImpedanceFields fields;
        for (auto v = varying_.rbegin(); v != varying_.rend(); ++v) {
            fields.*(v->member) = v->sweep.At(n % v->sweep.Count());
            n /= v->sweep.Count();
        }
        return fields;
    }

private:
    const std::vector<Varying>& varying_;
};

int RunCases(const CaseCommand& command)
{
    std::vector<Varying> varying;
    for (const CLI::Option* option : command.app->parse_order()) {
        const auto index = static_cast<std::size_t>(
            std::find(command.options.begin(), command.options.end(), option) -
            command.options.begin());
        if (index == command.options.size())
            continue;
        const NumericOption& numeric = command.numeric[index];
        std::string problem;
        std::optional<ValueSweep> sweep = ValueSweep::Read(command.texts[index], problem);
        if (!sweep)
            return Refuse(std::string(numeric.name) + ": " + problem);
        if (numeric.member == &ImpedanceFields::Height &&
            !(HeightAllowed(sweep->Lowest()) && HeightAllowed(sweep->Highest())))
            return Refuse(std::string(numeric.name) + ": Please enter a number " + HeightRange() +
                          ".");
        varying.push_back({numeric.member, std::move(*sweep)});
    }

    const Combinations combinations(varying);
    const std::uint64_t count = combinations.Count();
    if (count > MaxCombinations)
        return Refuse("more than " + std::to_string(MaxCombinations) +
                      " combinations: narrow the lists or ranges");

    const Format format = command.json ? Format::Json : command.csv ? Format::Csv : Format::Person;
    Table table;
    if (format == Format::Person && count > 1) {
        for (std::uint64_t n = 0; n < count; ++n) {
            ImpedanceFields fields = combinations.At(n);
            const CalcOutcome outcome = Calculate(fields, command.mode);
            table.Measure(table.Cells(fields, outcome));
        }
        table.MeasureHeadings();
    }

    std::string out;
    if (format == Format::Csv)
        AppendCsvHeader(out);
    if (format == Format::Person && count > 1)
        table.AppendHeader(out);
    int status = 0;
    for (std::uint64_t n = 0; n < count; ++n) {
        ImpedanceFields fields = combinations.At(n);
        const CalcOutcome outcome = Calculate(fields, command.mode);
        if (outcome.Status == CalcStatus::Failed)
            status = 1;
        switch (format) {
        case Format::Json:
            AppendJsonLine(out, command.mode, fields, outcome);
            break;
        case Format::Csv:
            AppendCsvRow(out, command.mode, fields, outcome);
            break;
        case Format::Person:
            if (count > 1)
                table.AppendRow(out, table.Cells(fields, outcome));
            else
                out += PersonText(command.mode, fields, outcome);
            break;
        }
        if (out.size() >= (1 << 16)) {
            if (!WriteOut(out))
                return Refuse("the output cannot be written");
            out.clear();
        }
    }
    if (!WriteOut(out) || std::fflush(stdout) != 0)
        return Refuse("the output cannot be written");
    return status;
}

// Shows how far a long batch is, on a terminal only: rows done, the rate, and the share of
// the input when its size is known. Quiet for the first second.
class ProgressLine {
public:
    explicit ProgressLine(std::uint64_t inputSize) : inputSize_(inputSize) {}

    void Show(std::uint64_t rows, std::uint64_t bytes)
    {
        if (!shown_ && !isatty(STDERR_FILENO))
            return;
        const auto now = std::chrono::steady_clock::now();
        const double seconds = std::chrono::duration<double>(now - start_).count();
        if (seconds < 1.0 || now - last_ < std::chrono::milliseconds(250))
            return;
        last_ = now;
        shown_ = true;
        std::fprintf(stderr, "\rostralin batch: %llu rows, %.0f rows/s",
                     static_cast<unsigned long long>(rows), static_cast<double>(rows) / seconds);
        if (inputSize_ > 0)
            std::fprintf(stderr, ", %.0f%%",
                         100.0 * static_cast<double>(std::min(bytes, inputSize_)) /
                             static_cast<double>(inputSize_));
        std::fflush(stderr);
    }

    void Finish()
    {
        if (shown_)
            std::fputs("\r\033[K", stderr);
    }

private:
    std::uint64_t inputSize_;
    std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();
    std::chrono::steady_clock::time_point last_{};
    bool shown_ = false;
};

int RunBatchCommand(const std::string& path)
{
    std::FILE* input = stdin;
    if (!path.empty() && path != "-") {
        input = std::fopen(path.c_str(), "rb");
        if (!input)
            return Refuse("cannot open " + path + ": " + std::strerror(errno));
    }
    std::uint64_t size = 0;
    struct stat status {};
    if (fstat(fileno(input), &status) == 0 && S_ISREG(status.st_mode))
        size = static_cast<std::uint64_t>(status.st_size);

    int readError = 0;
    CsvReader reader([&](char* buffer, std::size_t capacity) {
        const std::size_t got = std::fread(buffer, 1, capacity, input);
        if (got < capacity && std::ferror(input) && readError == 0)
            readError = errno;
        return got;
    });
    ProgressLine progress(size);
    const BatchResult result =
        RunBatch(reader, WriteOut,
                 [&](std::uint64_t rows, std::uint64_t bytes) { progress.Show(rows, bytes); });
    progress.Finish();
    if (input != stdin)
        std::fclose(input);
    if (readError != 0)
        return Refuse("cannot read " + (path.empty() ? std::string("standard input") : path) +
                      ": " + std::strerror(readError));
    if (std::fflush(stdout) != 0)
        return Refuse("the output cannot be written");
    if (result.exitStatus == UsageError)
        return Refuse(result.problem);
    return result.exitStatus;
}

void AddCaseCommand(CLI::App& app, CaseCommand& command, const char* name, const char* description,
                    std::initializer_list<std::string> required)
{
    command.app = app.add_subcommand(name, description);
    command.app->footer(SweepHelp);
    command.texts.resize(command.numeric.size());
    for (std::size_t i = 0; i < command.numeric.size(); ++i) {
        const NumericOption& numeric = command.numeric[i];
        CLI::Option* option = command.app->add_option(numeric.name, command.texts[i], numeric.help);
        option->type_name("NUMBER");
        if (std::find(required.begin(), required.end(), numeric.name) != required.end())
            option->required();
        command.options.push_back(option);
    }
    CLI::Option* csv =
        command.app->add_flag("--csv", command.csv, "write CSV: a header, then a row a case");
    command.app->add_flag("--json", command.json, "write one JSON object a line")->excludes(csv);
}

} // namespace

int RunCommand(int argc, char** argv)
{
    CLI::App app("Ostralin: microstrip width and impedance for PCB designers.", "ostralin");
    // A path such as /tmp/cases.csv is a file, not a Windows-style option.
    app.allow_windows_style_options(false);
    app.set_version_flag("--version", "ostralin " OSTRALIN_VERSION);
    app.require_subcommand(1);

    CaseCommand width{CalcMode::GetWidth, {std::begin(WidthOptions), std::end(WidthOptions)}};
    AddCaseCommand(app, width, "width", "the strip width for a wanted impedance",
                   {"--z", "--er", "--height"});
    CaseCommand impedance{CalcMode::GetImpedanceZ,
                          {std::begin(ImpedanceOptions), std::end(ImpedanceOptions)}};
    AddCaseCommand(app, impedance, "impedance",
                   "the impedance of a given strip (a width not given counts as 0)",
                   {"--er", "--height"});

    std::string batchPath;
    CLI::App* batch = app.add_subcommand(
        "batch", "calculate a CSV file of cases (standard input when FILE is missing or -)");
    batch->add_option("FILE", batchPath,
                      "CSV with a header row naming its columns: mode (width or impedance), Z, "
                      "Er, Height, T, WidthMil, WidthMM");
    batch->footer("\nWrites CSV to standard output: the same columns, then Message, Alert and "
                  "Error,\none row for every input row. Exit status 0 when every row calculated, "
                  "1 when\nany failed, 2 when the input cannot be read.");

    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& error) {
        if (error.get_exit_code() == 0)
            return app.exit(error);
        std::fprintf(stderr, "ostralin: %s\nRun 'ostralin --help' for usage.\n", error.what());
        return UsageError;
    }
    if (width.app->parsed())
        return RunCases(width);
    if (impedance.app->parsed())
        return RunCases(impedance);
    return RunBatchCommand(batchPath);
}
