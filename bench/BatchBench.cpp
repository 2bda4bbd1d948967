// `ostralin batch` as a script runs it: a new process reading a generated file of cases and
// writing its results to /dev/null, timed end to end, with the process's peak memory. Beside
// it, `cat` moving the same bytes: the floor any process reading that file stands on.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// Where the file of rows cases goes: one for each size, named after this process.
std::string CasesPath(long rows)
{
    return (std::filesystem::temp_directory_path() /
            ("ostralin-bench-" + std::to_string(getpid()) + "-" + std::to_string(rows) + ".csv"))
        .string();
}

// A file of rows cases alternating between the modes, written once and kept for the run.
const std::string& CasesFile(long rows)
{
    static std::string paths[2];
    std::string& path = paths[rows > 1'000'000 ? 1 : 0];
    if (!path.empty())
        return path;
    path = CasesPath(rows);
    std::FILE* file = std::fopen(path.c_str(), "w");
    std::fputs("mode,Z,Er,Height,T,WidthMil,WidthMM\n", file);
    for (long i = 0; i < rows; ++i) {
        const double er = 2 + static_cast<double>(i % 30) / 10;
        const double height = 0.1 + static_cast<double>(i % 50) / 25;
        if (i % 2 == 0)
            std::fprintf(file, "width,%ld,%.1f,%.3f,35,,\n", 20 + i % 80, er, height);
        else
            std::fprintf(file, "impedance,,%.1f,%.3f,35,%ld,\n", er, height, 3 + i % 40);
    }
    std::fclose(file);
    return path;
}

void RemoveCasesFiles()
{
    for (const long rows : {1'000'000L, 10'000'000L})
        std::remove(CasesPath(rows).c_str());
}

struct ProcessRun {
    double seconds = 0.0;
    double peakMB = 0.0;
    int status = -1;
};

// Runs program with the arguments, standard output to /dev/null.
ProcessRun Run(const char* program, const char* argument1, const char* argument2)
{
    const auto start = std::chrono::steady_clock::now();
    const pid_t child = fork();
    if (child == 0) {
        const int null = open("/dev/null", O_WRONLY);
        dup2(null, 1);
        execlp(program, program, argument1, argument2, nullptr);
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

// Times the program over the cases file of state.range(0) rows, given as its last argument
// (after first, when there is one), and reports rows a second and the peak memory.
void MeasureProcess(benchmark::State& state, const char* program, const char* first)
{
    const long rows = state.range(0);
    const std::string& path = CasesFile(rows);
    double peakMB = 0.0;
    for (auto _ : state) {
        const ProcessRun run =
            first ? Run(program, first, path.c_str()) : Run(program, path.c_str(), nullptr);
        if (run.status != 0) {
            state.SkipWithError("the program failed");
            return;
        }
        state.SetIterationTime(run.seconds);
        peakMB = std::max(peakMB, run.peakMB);
    }
    state.counters["rows_per_s"] =
        benchmark::Counter(static_cast<double>(rows) * static_cast<double>(state.iterations()),
                           benchmark::Counter::kIsRate);
    state.counters["peak_MB"] = peakMB;
}

void BM_OstralinBatch(benchmark::State& state)
{
    MeasureProcess(state, OSTRALIN_PROGRAM, "batch");
}
BENCHMARK(BM_OstralinBatch)
    ->Arg(1'000'000)
    ->Iterations(5)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OstralinBatch)
    ->Arg(10'000'000)
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

void BM_CatSameFile(benchmark::State& state)
{
    MeasureProcess(state, "cat", nullptr);
}
BENCHMARK(BM_CatSameFile)
    ->Arg(1'000'000)
    ->Iterations(5)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    RemoveCasesFiles();
    return 0;
}
