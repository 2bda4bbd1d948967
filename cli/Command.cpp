#include "Command.h"

#include "Batch.h"
#include "CsvReader.h"
#include "InputFile.h"
#include "LineReport.h"
#include "RecordText.h"
#include "ValueSweep.h"

#include <Calculate.h>
#include <DecimalText.h>

#include <CLI/CLI.hpp>

#include <algorithm>
#include <array>
#include <cctype>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <optional>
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

// Why the last write to standard output failed.
int writeError = 0;

bool WriteOut(std::string_view text)
{
    if (std::fwrite(text.data(), 1, text.size(), stdout) == text.size())
        return true;
    writeError = errno;
    return false;
}

bool FlushOut()
{
    if (std::fflush(stdout) == 0)
        return true;
    writeError = errno;
    return false;
}

int RefuseWrite(const char* what)
{
    return Refuse(std::string("cannot write ") + what + ": " +
                  std::strerror(writeError != 0 ? writeError : EIO));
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
    bool details = false; // CSV: the effective permittivity and the delay too
    CaseOptions additions{};
};

struct Varying {
    double ImpedanceFields::*member;
    ValueSweep sweep;
};

constexpr const char* HeightHelp = "dielectric height, mm, from 0 to 99999999";
constexpr const char* ThicknessHelp =
    "strip thickness, um: carried into the output; no formula uses it unless --thickness";

constexpr NumericOption WidthOptions[] = {
    {"--z", &ImpedanceFields::Z, "wanted impedance, ohm"},
    {"--er", &ImpedanceFields::Er, "relative permittivity of the dielectric (FR-4: about 4.5)"},
    {"--height", &ImpedanceFields::Height, HeightHelp},
    {"--t", &ImpedanceFields::T, ThicknessHelp},
};

constexpr NumericOption ImpedanceOptions[] = {
    {"--er", &ImpedanceFields::Er, "relative permittivity of the dielectric (FR-4: about 4.5)"},
    {"--height", &ImpedanceFields::Height, HeightHelp},
    {"--width-mm", &ImpedanceFields::WidthMM, "strip width, mm"},
    {"--width-mil", &ImpedanceFields::WidthMil, "strip width, mil (thousandths of an inch)"},
    {"--t", &ImpedanceFields::T, ThicknessHelp},
};

const char* const SweepHelp =
    "\nEvery number may also be a list (45,50,55) or a range START:STOP:STEP, which includes\n"
    "STOP when a step lands on it. Every combination is calculated, the last option given\n"
    "varying fastest, one row each. Widths convert at exactly 39.37 mil per mm.";

const char* const WidthExamples = "\n\nExamples:\n"
                                  "  ostralin width --z 50 --er 4.5 --height 1.6\n"
                                  "  ostralin width --z 45:55:5 --er 4.5,3.9 --height 1.6 --csv\n"
                                  "  ostralin width --z 50 --er 4.5 --height 0.2:1.6:0.2 --json\n"
                                  "  ostralin width --z 50 --er 4.5 --height 0.2 --t 35 --refine "
                                  "--thickness";

const char* const ImpedanceExamples =
    "\n\nGive --width-mm or --width-mil; the other is filled in. When both are given, the\n"
    "millimetres are used and a warning says so.\n\n"
    "Examples:\n"
    "  ostralin impedance --er 4.5 --height 1.6 --width-mm 3\n"
    "  ostralin impedance --er 3.66 --height 0.508 --width-mil 40,43.3,45\n"
    "  ostralin impedance --er 4.5 --height 1.6 --width-mm 1:4:0.5 --csv";

const char* const BatchFooter =
    "\nThe header names the columns, in any order and case: mode (width or impedance), Z,\n"
    "Er, Height, T, WidthMil, WidthMM; other columns are carried through. A missing column\n"
    "counts as 0. Writes CSV to standard output: the input's columns calculated, the\n"
    "record's columns the input lacks, then Message, Alert, Error and Warning, one case per\n"
    "row. Exit status 0 when every row calculated, 1 when any failed, 2 when the input\n"
    "cannot be read (the rows written before a read error stand).\n\n"
    "Examples:\n"
    "  ostralin batch nets.csv > sized.csv\n"
    "  ostralin width --z 40:60:5 --er 4.5 --height 1.6 --csv | ostralin batch\n"
    "  ostralin batch --delimiter ';' nets-from-a-spreadsheet.csv";

// The person's form of one result: the numbers with their units and the status on standard
// output; the alert and the warnings, which are diagnostics, on standard error.
std::string PersonText(CalcMode mode, const ImpedanceFields& fields, const CaseReport& report)
{
    const CalcOutcome& outcome = report.outcome;
    std::string text;
    if (outcome.WriteBack) {
        if (mode == CalcMode::GetImpedanceZ)
            text += "Z      " + Readable(fields.Z) + " ohm\n";
        // Two widths that disagree are no equation: only the one used is shown.
        text += "Width  " + Readable(fields.WidthMM) + " mm";
        text += BothWidthsDisagree(mode, fields, outcome)
                    ? ""
                    : " = " + Readable(fields.WidthMil) + " mil";
        if (report.refined)
            text += " (closed form " + Readable(report.ClosedFormWidthMM) + " mm)";
        text += "\n";
    }
    if (!fields.Message.empty())
        text += fields.Message + "\n";
    if (outcome.WriteBack && std::isfinite(report.EpsEff))
        text += "EpsEff " + Readable(report.EpsEff) + ", delay " + Readable(report.DelayPsPerMM) +
                " ps/mm = " + Readable(report.DelayPsPerInch) + " ps/in\n";
    return text;
}

void TellDiagnostics(const CaseReport& report)
{
    const CalcOutcome& outcome = report.outcome;
    const std::vector<std::string>& warnings = report.warnings;
    if (!outcome.Alert.empty())
        std::fprintf(stderr, "Alert: %s\n", outcome.Alert.c_str());
    for (const std::string& warning : warnings)
        std::fprintf(stderr, "Warning: %s\n", warning.c_str());
}

// A table for a person: one row a combination, columns aligned to the rows of the first
// block, which is held back until it is measured.
class Table {
public:
    static constexpr std::size_t Columns = 9;
    using Row = std::array<std::string, Columns>;
    static constexpr std::size_t MeasuredRows = 1 << 16;

    static Row Cells(const ImpedanceFields& fields, const CaseReport& report)
    {
        std::string warning;
        for (const std::string& w : report.warnings)
            (warning += warning.empty() ? "" : "; ") += w;
        return {Readable(fields.Z), Readable(fields.Er),      Readable(fields.Height),
                Readable(fields.T), Readable(fields.WidthMM), Readable(fields.WidthMil),
                fields.Message,     report.outcome.Alert,     std::move(warning)};
    }

    // Takes a row; appends to out what can be written by now.
    void Add(std::string& out, Row row)
    {
        if (measured_) {
            AppendRow(out, row);
            return;
        }
        for (std::size_t i = 0; i < Columns; ++i)
            widths_[i] = std::max(widths_[i], row[i].size());
        held_.push_back(std::move(row));
        if (held_.size() == MeasuredRows)
            Finish(out);
    }

    void Finish(std::string& out)
    {
        if (measured_)
            return;
        measured_ = true;
        const Row headings = {"Z/ohm",     "Er",      "Height/mm", "T/um",   "Width/mm",
                              "Width/mil", "Message", "Alert",     "Warning"};
        for (std::size_t i = 0; i < Columns; ++i)
            if (widths_[i] > 0)
                widths_[i] = std::max(widths_[i], headings[i].size());
        AppendRow(out, headings);
        for (const Row& row : held_)
            AppendRow(out, row);
        held_.clear();
        held_.shrink_to_fit();
    }

private:
    void AppendRow(std::string& out, const Row& cells) const
    {
        const std::size_t start = out.size();
        for (std::size_t i = 0; i < Columns; ++i) {
            if (widths_[i] == 0)
                continue; // a column that stays empty, such as Alert when there is none
            const std::size_t pad = widths_[i] - std::min(widths_[i], cells[i].size());
            const bool number = i < 6;
            if (number)
                out.append(pad, ' ');
            out += cells[i];
            if (!number)
                out.append(pad, ' ');
            out += "  ";
        }
        const std::size_t last = out.find_last_not_of(' ');
        out.resize(last == std::string::npos || last < start ? start : last + 1);
        out += '\n';
    }

    std::size_t widths_[Columns] = {};
    std::vector<Row> held_;
    bool measured_ = false;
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
    void At(std::uint64_t n, ImpedanceFields& fields) const
    {
        for (auto v = varying_.rbegin(); v != varying_.rend(); ++v) {
            fields.*(v->member) = v->sweep.At(n % v->sweep.Count());
            n /= v->sweep.Count();
        }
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
    std::string out;
    if (format == Format::Csv)
        AppendCsvHeader(out, command.details);
    int status = 0;
    ImpedanceFields fields;
    for (std::uint64_t n = 0; n < count; ++n) {
        fields = ImpedanceFields{};
        combinations.At(n, fields);
        const CaseReport report = CalculateCase(fields, command.mode, command.additions);
        if (report.outcome.Status == CalcStatus::Failed)
            status = 1;
        switch (format) {
        case Format::Json:
            AppendJsonLine(out, command.mode, fields, report);
            break;
        case Format::Csv:
            AppendCsvRow(out, command.mode, fields, report, command.details);
            break;
        case Format::Person:
            if (count > 1) {
                table.Add(out, Table::Cells(fields, report));
            } else {
                out += PersonText(command.mode, fields, report);
                if (!WriteOut(out) || !FlushOut())
                    return RefuseWrite("the output");
                out.clear();
                TellDiagnostics(report);
            }
            break;
        }
        if (out.size() >= (1 << 16)) {
            if (!WriteOut(out))
                return RefuseWrite("the output");
            out.clear();
        }
    }
    if (format == Format::Person && count > 1)
        table.Finish(out);
    if (!WriteOut(out) || !FlushOut())
        return RefuseWrite("the output");
    return status;
}

// The progress line's terminal, for the signal handler that clears it.
volatile std::sig_atomic_t progressShown = 0;

extern "C" void ClearProgressAndStop(int signal)
{
    if (progressShown) {
        constexpr char clear[] = "\r\033[K";
        [[maybe_unused]] const ssize_t written = write(STDERR_FILENO, clear, sizeof clear - 1);
    }
    std::signal(signal, SIG_DFL);
    std::raise(signal);
}

// Whether two descriptors are the same terminal, where lines written to one mix into the
// other.
bool SameTerminal(int a, int b)
{
    struct stat first {};
    struct stat second {};
    return isatty(a) && isatty(b) && fstat(a, &first) == 0 && fstat(b, &second) == 0 &&
           first.st_rdev == second.st_rdev;
}

// Shows how far a long batch is, on a terminal that is not also showing the output: rows
// done, the rate, and the share of the input when its size is known. Quiet for the first
// second; cleared at the end and on Ctrl-C.
class ProgressLine {
public:
    explicit ProgressLine(std::uint64_t inputSize)
        : inputSize_(inputSize),
          enabled_(isatty(STDERR_FILENO) && !SameTerminal(STDOUT_FILENO, STDERR_FILENO))
    {
    }
    ProgressLine(const ProgressLine&) = delete;
    ProgressLine& operator=(const ProgressLine&) = delete;
    ~ProgressLine() { Finish(); }

    void Show(std::uint64_t rows, std::uint64_t bytes)
    {
        if (!enabled_)
            return;
        const auto now = std::chrono::steady_clock::now();
        const double seconds = std::chrono::duration<double>(now - start_).count();
        if (seconds < 1.0 || now - last_ < std::chrono::milliseconds(250))
            return;
        if (!progressShown) {
            progressShown = 1;
            std::signal(SIGINT, ClearProgressAndStop);
            std::signal(SIGTERM, ClearProgressAndStop);
        }
        last_ = now;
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
        if (!progressShown)
            return;
        std::signal(SIGINT, SIG_DFL);
        std::signal(SIGTERM, SIG_DFL);
        progressShown = 0;
        std::fputs("\r\033[K", stderr);
        std::fflush(stderr);
    }

private:
    std::uint64_t inputSize_;
    bool enabled_;
    std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();
    std::chrono::steady_clock::time_point last_{};
};

struct BatchOptions {
    CLI::Option* file = nullptr;
    std::string path;
    std::string delimiter = ",";
    CaseOptions additions{.refine = false, .thickness = false, .details = false};
};

int RunBatchCommand(const BatchOptions& options)
{
    if (options.file->count() > 0 && options.path.empty())
        return Refuse("batch: the file name is empty; give a file, or - for standard input\n"
                      "Run 'ostralin batch --help' for usage.");
    char delimiter = ',';
    if (options.delimiter == "tab" || options.delimiter == "\\t")
        delimiter = '\t';
    else if (options.delimiter.size() == 1 && options.delimiter != "\"" &&
             options.delimiter != "\n" && options.delimiter != "\r")
        delimiter = options.delimiter[0];
    else
        return Refuse("batch: --delimiter takes one character, such as ';' (or tab), not " +
                      Quoted(options.delimiter) + "\nRun 'ostralin batch --help' for usage.");

    const bool standardInput = options.path.empty() || options.path == "-";
    int input = STDIN_FILENO;
    if (!standardInput) {
        std::string problem;
        input = OpenInputFile(options.path, problem);
        if (input < 0)
            return Refuse(problem);
    } else if (isatty(STDIN_FILENO)) {
        std::fputs("ostralin batch: reading CSV from standard input (end it with Ctrl-D); "
                   "'ostralin batch FILE' reads a file\n",
                   stderr);
    }
    std::uint64_t size = 0;
    struct stat status {};
    if (fstat(input, &status) == 0 && S_ISREG(status.st_mode))
        size = static_cast<std::uint64_t>(status.st_size);

    int readError = 0;
    CsvReader reader(
        [&](char* buffer, std::size_t capacity) {
            while (true) {
                const ssize_t got = read(input, buffer, capacity);
                if (got >= 0)
                    return static_cast<std::size_t>(got);
                if (errno != EINTR) {
                    readError = errno;
                    return CsvReader::ReadFailed;
                }
            }
        },
        delimiter);
    ProgressLine progress(size);
    const BatchResult result = RunBatch(
        reader, WriteOut,
        [&](std::uint64_t rows, std::uint64_t bytes) { progress.Show(rows, bytes); }, delimiter,
        options.additions);
    progress.Finish();
    if (input != STDIN_FILENO)
        close(input);
    const bool flushed = FlushOut();
    const std::string name = standardInput ? std::string("standard input") : options.path;
    if (result.readFailed)
        return Refuse("cannot read " + name + ": " + std::strerror(readError));
    if (!flushed || (result.exitStatus == UsageError && writeError != 0))
        return RefuseWrite("the output");
    if (result.exitStatus == UsageError)
        return Refuse(result.problem);
    return result.exitStatus;
}

void AddCaseCommand(CLI::App& app, CaseCommand& command, const char* name, const char* description,
                    const char* examples, std::initializer_list<std::string> required)
{
    command.app = app.add_subcommand(name, description);
    command.app->footer(std::string(SweepHelp) + examples);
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
        command.app->add_flag("--csv", command.csv, "write CSV: a header, then one case per row");
    command.app->add_flag("--json", command.json, "write one JSON object per line")->excludes(csv);
    command.app->add_flag("--details", command.details,
                          "CSV: add the columns EpsEff, DelayPsPerMM and DelayPsPerInch (always in "
                          "JSON and in the person form)");
    if (command.mode == CalcMode::GetWidth)
        command.app->add_flag("--refine", command.additions.refine,
                              "solve the impedance analysis for the width, which then gives back "
                              "the wanted Z within what five decimals allow; the closed-form "
                              "width is shown beside it");
    command.app->add_flag("--thickness", command.additions.thickness,
                          "allow for the strip thickness --t (um) with Hammerstad and Jensen's "
                          "correction: in the impedance, and in the width with --refine");
}

// What each command takes, for naming a mistake before anything else is checked.
struct CommandWords {
    std::string_view name;
    std::vector<std::string_view> options; // the last ones take no value
    std::size_t valued;                    // how many of the first options take a value
};

const std::vector<CommandWords>& Commands()
{
    static const std::vector<CommandWords> commands = {
        {"width",
         {"--z", "--er", "--height", "--t", "--csv", "--json", "--details", "--refine",
          "--thickness", "--help"},
         4},
        {"impedance",
         {"--er", "--height", "--width-mm", "--width-mil", "--t", "--csv", "--json", "--details",
          "--thickness", "--help"},
         5},
        {"batch", {"--delimiter", "--details", "--refine", "--thickness", "--help"}, 1},
    };
    return commands;
}

// The edit distance of two words, letters compared without case.
std::size_t Distance(std::string_view a, std::string_view b)
{
    std::vector<std::size_t> row(b.size() + 1);
    for (std::size_t j = 0; j <= b.size(); ++j)
        row[j] = j;
    for (std::size_t i = 1; i <= a.size(); ++i) {
        std::size_t diagonal = row[0];
        row[0] = i;
        for (std::size_t j = 1; j <= b.size(); ++j) {
            const std::size_t above = row[j];
            const bool same = std::tolower(static_cast<unsigned char>(a[i - 1])) ==
                              std::tolower(static_cast<unsigned char>(b[j - 1]));
            row[j] = std::min({row[j] + 1, row[j - 1] + 1, diagonal + (same ? 0 : 1)});
            diagonal = above;
        }
    }
    return row[b.size()];
}

// " (did you mean --z?)" for the words nearest to what was typed, or nothing.
std::string Suggestion(std::string_view typed, const std::vector<std::string_view>& words)
{
    const auto bare = [](std::string_view word) {
        return word.substr(std::min(word.find_first_not_of('-'), word.size()));
    };
    const std::string_view name = bare(typed);
    std::vector<std::string_view> near;
    std::size_t best = std::max<std::size_t>(1, name.size() / 3) + 1;
    for (const std::string_view word : words) {
        const std::string_view candidate = bare(word);
        std::size_t distance = Distance(name, candidate);
        if (name.size() >= 2 && candidate.starts_with(name))
            distance = std::min<std::size_t>(distance, 1);
        if (distance < best) {
            best = distance;
            near.clear();
        }
        if (distance == best)
            near.push_back(word);
    }
    if (near.empty() || name.empty())
        return {};
    std::string text = "; did you mean ";
    for (std::size_t i = 0; i < near.size(); ++i)
        (text += i == 0 ? "" : i + 1 == near.size() ? " or " : ", ") += near[i];
    return text + "?";
}

bool LooksLikeAnOption(std::string_view argument)
{
    return argument.size() > 1 && argument[0] == '-' &&
           (argument[1] == '-' || std::isalpha(static_cast<unsigned char>(argument[1])));
}

// Names the first unknown command or option, or a value that is missing, before the
// parser checks what is required: a typo is the real mistake then.
std::optional<std::string> FirstMistake(int argc, char** argv)
{
    std::vector<std::string_view> arguments(argv + 1, argv + argc);
    std::size_t i = 0;
    for (; i < arguments.size() && LooksLikeAnOption(arguments[i]); ++i) {
        const std::string_view option = arguments[i];
        if (option == "--help" || option == "-h" || option == "--version")
            return std::nullopt;
        return "unknown option " + Quoted(option) + Suggestion(option, {"--help", "--version"}) +
               "\nRun 'ostralin --help' for the commands.";
    }
    if (i == arguments.size())
        return std::nullopt;
    const auto& commands = Commands();
    const auto command = std::find_if(commands.begin(), commands.end(), [&](const CommandWords& c) {
        return c.name == arguments[i];
    });
    if (command == commands.end()) {
        std::vector<std::string_view> names(commands.size());
        std::transform(commands.begin(), commands.end(), names.begin(),
                       [](const CommandWords& c) { return c.name; });
        return "unknown command " + Quoted(arguments[i]) + Suggestion(arguments[i], names) +
               "\nRun 'ostralin --help' for the commands.";
    }
    const std::string help =
        "\nRun 'ostralin " + std::string(command->name) + " --help' for its options.";
    std::vector<std::string_view> given;
    for (++i; i < arguments.size(); ++i) {
        const std::string_view argument = arguments[i];
        if (argument == "--")
            break;
        if (!LooksLikeAnOption(argument))
            continue;
        const std::string_view option = argument.substr(0, argument.find('='));
        if (option == "--help" || option == "-h")
            return std::nullopt;
        const auto known = std::find(command->options.begin(), command->options.end(), option);
        if (known == command->options.end()) {
            std::string message = "unknown option " + Quoted(option) + " for " +
                                  std::string(command->name) + Suggestion(option, command->options);
            for (const CommandWords& other : commands)
                if (&other != &*command && std::find(other.options.begin(), other.options.end(),
                                                     option) != other.options.end())
                    message += "\n" + std::string(option) + " is an option of 'ostralin " +
                               std::string(other.name) + "'";
            return message + help;
        }
        const bool valued =
            static_cast<std::size_t>(known - command->options.begin()) < command->valued;
        if (valued && std::find(given.begin(), given.end(), option) != given.end())
            return std::string(option) + " is given twice" +
                   (command->name == "batch"
                        ? ""
                        : "; several values are a list (45,50,55) or a range") +
                   help;
        given.push_back(option);
        if (valued && option.size() == argument.size()) {
            if (i + 1 == arguments.size() || LooksLikeAnOption(arguments[i + 1]))
                return std::string(option) + " needs a value" +
                       (command->name == "batch" ? "" : ": a number, a list or a range") + help;
            ++i;
        }
    }
    return std::nullopt;
}

} // namespace

int RunCommand(int argc, char** argv)
{
    CLI::App app("Ostralin: microstrip width and impedance for PCB designers.\n"
                 "Widths in mm and mil (39.37 mil per mm), heights in mm, impedances in ohm.",
                 "ostralin");
    // A path such as /tmp/cases.csv is a file, not a Windows-style option.
    app.allow_windows_style_options(false);
    app.set_version_flag("--version", "ostralin " OSTRALIN_VERSION);
    app.require_subcommand(1);
    app.footer("\nExamples:\n"
               "  ostralin width --z 50 --er 4.5 --height 1.6\n"
               "  ostralin impedance --er 4.5 --height 1.6 --width-mm 3\n"
               "  ostralin batch nets.csv\n\n"
               "Run 'ostralin COMMAND --help' for a command's options.");

    CaseCommand width{CalcMode::GetWidth, {std::begin(WidthOptions), std::end(WidthOptions)}};
    AddCaseCommand(app, width, "width", "the strip width for a wanted impedance", WidthExamples,
                   {"--z", "--er", "--height"});
    CaseCommand impedance{CalcMode::GetImpedanceZ,
                          {std::begin(ImpedanceOptions), std::end(ImpedanceOptions)}};
    AddCaseCommand(app, impedance, "impedance",
                   "the impedance of a given strip (give --width-mm or --width-mil)",
                   ImpedanceExamples, {"--er", "--height"});

    BatchOptions batchOptions;
    CLI::App* batch = app.add_subcommand(
        "batch", "calculate a CSV file of cases, one case per row (standard input when FILE is "
                 "missing or -)");
    batchOptions.file = batch->add_option("FILE", batchOptions.path, "the CSV file of cases");
    batch
        ->add_option("--delimiter", batchOptions.delimiter,
                     "the character between columns, in and out: , (the default), ; as European "
                     "spreadsheets write, or tab")
        ->type_name("CHAR");
    batch->add_flag("--details", batchOptions.additions.details,
                    "add the columns EpsEff, DelayPsPerMM and DelayPsPerInch before Message");
    batch->add_flag("--refine", batchOptions.additions.refine,
                    "refine the width rows: solve the impedance analysis for the width");
    batch->add_flag("--thickness", batchOptions.additions.thickness,
                    "allow for each row's thickness T (um) in the impedance rows, and in the "
                    "width rows with --refine");
    batch->footer(BatchFooter);

    if (const std::optional<std::string> mistake = FirstMistake(argc, argv))
        return Refuse(*mistake);
    try {
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp&) {
        if (!WriteOut(app.help()) || !FlushOut())
            return RefuseWrite("the help");
        return 0;
    } catch (const CLI::CallForVersion& version) {
        if (!WriteOut(std::string(version.what()) + "\n") || !FlushOut())
            return RefuseWrite("the version");
        return 0;
    } catch (const CLI::ParseError& error) {
        if (error.get_exit_code() == 0)
            return app.exit(error);
        std::string where = "ostralin";
        for (const CLI::App* sub : app.get_subcommands())
            where += " " + sub->get_name();
        return Refuse(Cut(error.what(), 200) + "\nRun '" + where + " --help' for usage.");
    }
    if (width.app->parsed())
        return RunCases(width);
    if (impedance.app->parsed())
        return RunCases(impedance);
    return RunBatchCommand(batchOptions);
}
