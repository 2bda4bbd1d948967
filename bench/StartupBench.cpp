// The calculator's start-up as a user meets it: from the start of a new process to the
// calculator window first shown (offscreen), and the process's peak memory by then. Each
// iteration starts this program again as the calculator, which tells the benchmark through
// a pipe when its window shows.
#include <RecordingDesktop.h>
#include <WinApp.h>
#include <WindowDriver.h>

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

constexpr char ChildFlag[] = "--run-calculator-for-benchmark";

// The calculator itself, with a note to the benchmark when its window shows.
int RunCalculator(int writeFd, char* program)
{
    char* argv[] = {program, nullptr};
    const int argc = 1;
    const TestToolkit toolkit(program);
    OnNextModal([writeFd](WindowDriver& w) {
        rusage usage{};
        getrusage(RUSAGE_SELF, &usage);
        const long peakKiB = usage.ru_maxrss;
        if (write(writeFd, &peakKiB, sizeof peakKiB) != sizeof peakKiB)
            std::_Exit(3);
        w.Press(Key::Escape);
    });
    return AfxWinMain(argc, argv);
}

std::string ProgramPath()
{
    char path[4096];
    const ssize_t n = readlink("/proc/self/exe", path, sizeof path - 1);
    return std::string(path, n > 0 ? static_cast<std::size_t>(n) : 0);
}

void BM_StartUpToWindowShown(benchmark::State& state)
{
    const std::string program = ProgramPath();
    long peakKiB = 0;
    for (auto _ : state) {
        int fds[2];
        if (pipe(fds) != 0) {
            state.SkipWithError("no pipe");
            return;
        }
        const auto start = std::chrono::steady_clock::now();
        const pid_t child = fork();
        if (child == 0) {
            close(fds[0]);
            const std::string fd = std::to_string(fds[1]);
            execl(program.c_str(), program.c_str(), ChildFlag, fd.c_str(), nullptr);
            std::_Exit(127);
        }
        close(fds[1]);
        const bool shown = read(fds[0], &peakKiB, sizeof peakKiB) == sizeof peakKiB;
        const auto end = std::chrono::steady_clock::now();
        close(fds[0]);
        int status = 0;
        waitpid(child, &status, 0);
        if (!shown) {
            state.SkipWithError("the calculator window never showed");
            return;
        }
        state.SetIterationTime(std::chrono::duration<double>(end - start).count());
    }
    state.counters["peak_MB"] = static_cast<double>(peakKiB) / 1024.0;
}
BENCHMARK(BM_StartUpToWindowShown)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

} // namespace

int main(int argc, char** argv)
{
    if (argc == 3 && std::strcmp(argv[1], ChildFlag) == 0)
        return RunCalculator(std::atoi(argv[2]), argv[0]);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
