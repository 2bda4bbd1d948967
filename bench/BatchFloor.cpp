// The least a program can do for `ostralin batch` on a file of plain cases: read 64 KiB
// blocks, split lines at commas, read the numbers with std::from_chars, run the project's
// calculation of a case (Calculate and the warnings beside it), write the numbers with
// std::to_chars. It knows only the header of the benchmark's file, none of a batch's
// checks, and writes the same bytes as the command.
#include <LineReport.h>
#include <RecordText.h>

#include <charconv>
#include <cstring>
#include <fcntl.h>
#include <string>
#include <string_view>
#include <unistd.h>

namespace {

constexpr std::size_t Block = 1 << 16;

double Number(std::string_view text)
{
    double value = 0.0;
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
}

void Append(std::string& out, double x)
{
    char text[32];
    out.append(text, std::to_chars(text, text + sizeof text, x).ptr);
}

void Row(std::string_view line, std::string& out)
{
    std::string_view cells[7];
    for (int i = 0; i < 7; ++i) {
        const std::size_t comma = std::min(line.find(','), line.size());
        cells[i] = line.substr(0, comma);
        line.remove_prefix(std::min(comma + 1, line.size()));
    }
    ImpedanceFields fields;
    double* members[] = {&fields.Z, &fields.Er,       &fields.Height,
                         &fields.T, &fields.WidthMil, &fields.WidthMM};
    for (int i = 0; i < 6; ++i)
        *members[i] = Number(cells[i + 1]);
    const CalcMode mode = cells[0] == "width" ? CalcMode::GetWidth : CalcMode::GetImpedanceZ;
    const CaseReport report =
        CalculateCase(fields, mode, {.refine = false, .thickness = false, .details = false});
    out += cells[0];
    for (const double* member : members) {
        out += ',';
        Append(out, *member);
    }
    out += ',';
    out += fields.Message;
    out += ',';
    out += report.outcome.Alert;
    out += ",,";
    AppendWarningField(out, report.warnings);
    out += '\n';
}

} // namespace

int main(int argc, char** argv)
{
    const int input = argc > 1 ? open(argv[1], O_RDONLY) : 0;
    std::string pending, out;
    char block[Block];
    bool header = true;
    ssize_t got = 0;
    while ((got = read(input, block, Block)) > 0) {
        pending.append(block, static_cast<std::size_t>(got));
        std::size_t start = 0;
        for (std::size_t end; (end = pending.find('\n', start)) != std::string::npos;
             start = end + 1) {
            if (header)
                out += "mode,Z,Er,Height,T,WidthMil,WidthMM,Message,Alert,Error,Warning\n";
            else
                Row(std::string_view(pending).substr(start, end - start), out);
            header = false;
        }
        pending.erase(0, start);
        if (out.size() >= Block) {
            if (write(1, out.data(), out.size()) < 0)
                return 2;
            out.clear();
        }
    }
    return write(1, out.data(), out.size()) < 0 ? 2 : 0;
}
