// `ostralin batch` as a script runs it: a new process reading a generated file of cases and
// writing its results to /dev/null, timed end to end, with the process's peak memory.
// Beside it, in the same run and taking turns with it, the floor program (BatchFloor.cpp):
// the same calculation with nothing else around it, which must write the same bytes. And
// one line of 20 MB of commas, beside `cat` moving the same bytes: memory stays flat.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

std::string TempPath(const std::string& name)
{
    return (std::filesystem::temp_directory_path() /
            ("ostralin-bench-" + std::to_string(getpid()) + "-" + name))
        .string();
}

std::vector<std::string>& Made()
{
    static std::vector<std::string> paths;
    return paths;
}

// Cases as a board designer writes them: short decimals, both modes, both width units.
const std::string& CasesFile(long rows)
{
    static std::string path;
    if (!path.empty())
        return path;
    path = TempPath("cases.csv");
    Made().push_back(path);
    std::FILE* file = std::fopen(path.c_str(), "w");
    std::fputs("mode,Z,Er,Height,T,WidthMil,WidthMM\n", file);
    const char* permittivities[] = {"3.66", "4.35", "4.5", "2.2", "3.48", "10.2", "4.05"};
    const char* heights[] = {"0.508", "1.524", "1.6", "0.2", "0.787", "0.254", "0.1"};
    for (long i = 0; i < rows; ++i) {
        const char* er = permittivities[i % 7];
        const char* height = heights[(i / 7) % 7];
        if (i % 2 == 0)
            std::fprintf(file, "width,%ld.%ld,%s,%s,35,,\n", 20 + i % 80, i % 10, er, height);
        else if (i % 4 == 1)
            std::fprintf(file, "impedance,,%s,%s,35,%ld.%ld,\n", er, height, 3 + i % 40, i % 7);
        else
            std::fprintf(file, "impedance,,%s,%s,35,,0.%ld\n", er, height, 100 + i % 900);
    }
    std::fclose(file);
    return path;
}

// A header, then one line of 20 MB of commas, then a case.
const std::string& OverlongFile()
{
    static std::string path;
    if (!path.empty())
        return path;
    path = TempPath("overlong.csv");
    Made().push_back(path);
    // Written a megabyte at a time: a process forked from this one starts from its memory.
    std::ofstream file(path, std::ios::binary);
    file << "mode,Z,Er,Height\n";
    const std::string commas(1 << 20, ',');
    for (int i = 0; i < 20; ++i)
        file << commas;
    file << "\nwidth,50,4.5,1.6\n";
    return path;
}

struct ProcessRun {
    double seconds = 0.0;
    double peakMB = 0.0;
    int status = -1;
};

// Runs the program with its arguments, standard output to output.
ProcessRun Run(const std::vector<std::string>& command, const std::string& output = "/dev/null")
{
    const auto start = std::chrono::steady_clock::now();
    const pid_t child = fork();
    if (child == 0) {
        const int out = open(output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        dup2(out, 1);
        std::vector<char*> argv;
        for (const std::string& word : command)
            argv.push_back(const_cast<char*>(word.c_str()));
        argv.push_back(nullptr);
        execvp(argv[0], argv.data());
        std::_Exit(127);
    }
    int status = 0;
    rusage usage{};
    wait4(child, &status, 0, &usage);
    ProcessRun run;
    run.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    run.peakMB = static_cast<double>(usage.ru_maxrss) / 1024.0;
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

std::string Contents(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), {}};
}

// The command and the floor over the same file, taking turns so that both meet the same
// machine; the command's time over the floor's is the figure to watch.
void BM_BatchBesideFloor(benchmark::State& state)
{
    const long rows = state.range(0);
    const std::string& path = CasesFile(rows);
    const std::vector<std::string> ostralin = {OSTRALIN_PROGRAM, "batch", path};
    const std::vector<std::string> floor = {FLOOR_PROGRAM, path};

    const std::string ours = TempPath("ostralin.out"), theirs = TempPath("floor.out");
    const bool ran = Run(ostralin, ours).status == 0 && Run(floor, theirs).status == 0;
    const bool same = ran && Contents(ours) == Contents(theirs);
    std::remove(ours.c_str());
    std::remove(theirs.c_str());
    if (!same) {
        state.SkipWithError("the command and the floor do not write the same bytes");
        return;
    }

    double ostralinSeconds = 0.0, floorSeconds = 0.0, peakMB = 0.0;
    bool floorFirst = false;
    for (auto _ : state) {
        ProcessRun mine, base;
        if (floorFirst) {
            base = Run(floor);
            mine = Run(ostralin);
        } else {
            mine = Run(ostralin);
            base = Run(floor);
        }
        floorFirst = !floorFirst;
        state.SetIterationTime(mine.seconds);
        ostralinSeconds += mine.seconds;
        floorSeconds += base.seconds;
        peakMB = std::max(peakMB, mine.peakMB);
    }
    const double runs = static_cast<double>(state.iterations());
    state.counters["rows_per_s"] = static_cast<double>(rows) * runs / ostralinSeconds;
    state.counters["floor_rows_per_s"] = static_cast<double>(rows) * runs / floorSeconds;
    state.counters["over_floor"] = ostralinSeconds / floorSeconds;
    state.counters["peak_MB"] = peakMB;
}
BENCHMARK(BM_BatchBesideFloor)
    ->Arg(2'000'000)
    ->Iterations(6)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// Peak memory over one line of 20 MB of commas, the command beside `cat`.
void MeasurePeak(benchmark::State& state, const std::vector<std::string>& command)
{
    double peakMB = 0.0;
    for (auto _ : state) {
        const ProcessRun run = Run(command);
        if (run.status < 0 || run.status > 1) {
            state.SkipWithError("the program failed");
            return;
        }
        state.SetIterationTime(run.seconds);
        peakMB = std::max(peakMB, run.peakMB);
    }
    state.counters["peak_MB"] = peakMB;
}

void BM_OverlongLine(benchmark::State& state)
{
    MeasurePeak(state, {OSTRALIN_PROGRAM, "batch", OverlongFile()});
}
BENCHMARK(BM_OverlongLine)->Iterations(3)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_OverlongLineCat(benchmark::State& state)
{
    MeasurePeak(state, {"cat", OverlongFile()});
}
BENCHMARK(BM_OverlongLineCat)->Iterations(3)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    for (const std::string& path : Made())
        std::remove(path.c_str());
    return 0;
}
