// The calculation and the window's number text, per call, beside the C library's own
// conversions as the simple alternative.
#include <Calculate.h>
#include <NumberText.h>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

void BM_CalculateGetWidth(benchmark::State& state)
{
    ImpedanceFields fields;
    fields.Er = 4.5;
    fields.Height = 1.6;
    double z = 20;
    for (auto _ : state) {
        fields.Z = z;
        benchmark::DoNotOptimize(Calculate(fields, CalcMode::GetWidth));
        benchmark::DoNotOptimize(fields.WidthMM);
        z = z < 120 ? z + 0.5 : 20; // both regimes
    }
}
BENCHMARK(BM_CalculateGetWidth);

void BM_CalculateGetImpedanceZ(benchmark::State& state)
{
    ImpedanceFields fields;
    fields.Er = 4.5;
    fields.Height = 1.6;
    double w = 0.1;
    for (auto _ : state) {
        fields.WidthMM = w;
        fields.WidthMil = 0;
        benchmark::DoNotOptimize(Calculate(fields, CalcMode::GetImpedanceZ));
        benchmark::DoNotOptimize(fields.Z);
        w = w < 10 ? w + 0.05 : 0.1;
    }
}
BENCHMARK(BM_CalculateGetImpedanceZ);

const std::vector<double> Values = {
    50, 0.1, 1.0 / 3, 0.00001, 118.58234, 0.25400050800101603, 123456789012345678.0, -42.9571};

void BM_FormatNumber(benchmark::State& state)
{
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(afx::FormatNumber(Values[i]));
        i = (i + 1) % Values.size();
    }
}
BENCHMARK(BM_FormatNumber);

// The alternative: the C library's "%.15g", which differs in its exponent's width.
void BM_SnprintfG15(benchmark::State& state)
{
    std::size_t i = 0;
    char text[40];
    for (auto _ : state) {
        benchmark::DoNotOptimize(std::snprintf(text, sizeof text, "%.15g", Values[i]));
        benchmark::DoNotOptimize(std::string(text));
        i = (i + 1) % Values.size();
    }
}
BENCHMARK(BM_SnprintfG15);

const std::vector<std::u16string> Texts = {
    u"50", u"  12.5 mm", u"0.333333333333333", u"1.23456789012346e+017", u"118.58234", u"-.5"};

void BM_ScanNumber(benchmark::State& state)
{
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(afx::ScanNumber(Texts[i]));
        i = (i + 1) % Texts.size();
    }
}
BENCHMARK(BM_ScanNumber);

// The alternative: the C library's strtod on the same texts, already narrowed to bytes.
void BM_Strtod(benchmark::State& state)
{
    std::vector<std::string> narrow;
    for (const auto& t : Texts)
        narrow.emplace_back(t.begin(), t.end());
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(std::strtod(narrow[i].c_str(), nullptr));
        i = (i + 1) % narrow.size();
    }
}
BENCHMARK(BM_Strtod);

} // namespace

BENCHMARK_MAIN();
