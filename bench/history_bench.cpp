// History window figures on a million draws of 6 from 49, and the balance-filtered "Generate all", each
// next to the plainest code doing the same work; the ratios are printed after the run.
#include "draws_bench_data.h"
#include "generate/random_generation.h"
#include "history/draw_history.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <map>
#include <random>
#include <string>

namespace {
constexpr int kDraws = 1'000'000;
constexpr int kK = 6;
constexpr int kN = 49;
static_assert(kK == kBenchK && kN == kBenchN);

// A million random draws in ascending order, as an import leaves them, with 20 free rows after.
const ResultsTable &drawTable()
{
    static const ResultsTable table = [] {
        ResultsTable t(kK + 1, kDraws + 21);
        forEachDraw(kDraws, [&](int d, const std::array<int, kBenchK> &draw) {
            for (int i = 0; i < kK; ++i)
                t.setCell(i + 1, d, QByteArray::number(draw[i]));
        });
        return t;
    }();
    return table;
}

// The cell's value the plainest way: its digits, no checks.
inline int plainValue(QByteArrayView cell)
{
    int value = 0;
    for (char ch : cell)
        value = value * 10 + (ch - '0');
    return value % 100;
}

const QList<int> kChecked = {3, 11, 19, 27, 35, 43};
} // namespace

// Floor: every cell read and counted, nothing else (no draw count, no waits, no checks of the text).
static void BM_Floor_PlainCount(benchmark::State &state)
{
    const ResultsTable &table = drawTable();
    for (auto _ : state) {
        std::array<long, 100> counts{};
        for (int r = 1; r < table.rowCount(); ++r)
            for (int c = 1; c < table.columnCount(); ++c)
                ++counts[static_cast<std::size_t>(plainValue(table.cellView(c, r)))];
        benchmark::DoNotOptimize(counts);
    }
}
BENCHMARK(BM_Floor_PlainCount)->Unit(benchmark::kMillisecond);

// The chart's figures: times drawn, draws, waits since last drawn.
static void BM_ChartCounts(benchmark::State &state)
{
    const ResultsTable &table = drawTable();
    for (auto _ : state) {
        const NumberHistory h = numberHistory(table, kN);
        benchmark::DoNotOptimize(h.counts.data());
        if (h.draws != kDraws)
            state.SkipWithError("wrong draw count");
    }
}
BENCHMARK(BM_ChartCounts)->Unit(benchmark::kMillisecond);

// Floor of the check: per draw, how many cells hold one of the six numbers.
static void BM_Floor_PlainHits(benchmark::State &state)
{
    const ResultsTable &table = drawTable();
    std::array<bool, 100> checked{};
    for (int v : kChecked)
        checked[static_cast<std::size_t>(v)] = true;
    for (auto _ : state) {
        std::array<long, kK + 1> hits{};
        for (int r = 1; r < table.rowCount(); ++r) {
            int h = 0;
            for (int c = 1; c < table.columnCount(); ++c)
                h += checked[static_cast<std::size_t>(plainValue(table.cellView(c, r)))];
            ++hits[static_cast<std::size_t>(std::min(h, kK))];
        }
        benchmark::DoNotOptimize(hits);
    }
}
BENCHMARK(BM_Floor_PlainHits)->Unit(benchmark::kMillisecond);

static void BM_CheckCombination(benchmark::State &state)
{
    const ResultsTable &table = drawTable();
    for (auto _ : state) {
        const CombinationCheck c = checkCombination(table, kN, kChecked, 100);
        benchmark::DoNotOptimize(c.best.data());
        if (c.draws != kDraws)
            state.SkipWithError("wrong draw count");
    }
}
BENCHMARK(BM_CheckCombination)->Unit(benchmark::kMillisecond);

// Floor of the filtered generator: "Generate all" without filters.
static void BM_Floor_GenerateAll(benchmark::State &state)
{
    const int n = static_cast<int>(state.range(0));
    const int k = static_cast<int>(state.range(1));
    RandomGenerator random;
    std::uint32_t seed = 1;
    for (auto _ : state) {
        BoardState board;
        benchmark::DoNotOptimize(generateAll(board, layoutFor(n).size, n, k, ClearMode::ClearAll, random, seed++).added);
    }
}
BENCHMARK(BM_Floor_GenerateAll)->Args({49, 6})->Args({99, 49})->Unit(benchmark::kMicrosecond);

// All three filters on, ranges about the middle: counting every passing combination and picking one.
static void BM_GenerateAllBalanced(benchmark::State &state)
{
    const int n = static_cast<int>(state.range(0));
    const int k = static_cast<int>(state.range(1));
    BalanceFilters filters = suggestedBalanceRanges(k, n);
    filters.odd.on = filters.low.on = filters.sum.on = true;
    RandomGenerator random;
    std::uint32_t seed = 1;
    for (auto _ : state) {
        BoardState board;
        const GenerateResult r =
            generateAllBalanced(board, layoutFor(n).size, n, k, ClearMode::ClearAll, random, seed++, filters);
        if (r.outcome != GenerateResult::Generated)
            state.SkipWithError("nothing generated");
    }
}
BENCHMARK(BM_GenerateAllBalanced)->Args({49, 6})->Args({99, 49})->Unit(benchmark::kMicrosecond);

namespace {
// Keeps each benchmark's time per iteration, to print every figure as a multiple of its floor.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    std::map<std::string, double> seconds, cpuSeconds;
    void ReportRuns(const std::vector<Run> &runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run &run : runs)
            if (run.run_type == Run::RT_Iteration && run.iterations > 0)
            {
                seconds[run.benchmark_name()] = run.real_accumulated_time / static_cast<double>(run.iterations);
                cpuSeconds[run.benchmark_name()] = run.cpu_accumulated_time / static_cast<double>(run.iterations);
            }
    }
    void printRatio(const std::string &name, const std::string &floor) const
    {
        const auto a = seconds.find(name);
        const auto b = seconds.find(floor);
        if (a == seconds.end() || b == seconds.end() || b->second <= 0)
            return;
        // On a shared machine the processor time is the steadier figure; both are shown.
        const double cpuA = cpuSeconds.at(name), cpuB = cpuSeconds.at(floor);
        std::printf("%-30s %9.3f ms (cpu %8.3f ms) = %6.2f x %s (%.3f ms, cpu %.3f ms; cpu ratio %.2f)\n",
                    name.c_str(), a->second * 1e3, cpuA * 1e3, a->second / b->second, floor.c_str(), b->second * 1e3,
                    cpuB * 1e3, cpuB > 0 ? cpuA / cpuB : 0.0);
    }
};
} // namespace

int main(int argc, char **argv)
{
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    std::printf("\nEach figure beside its floor (target: chart and check under 100 ms with a million draws):\n");
    reporter.printRatio("BM_ChartCounts", "BM_Floor_PlainCount");
    reporter.printRatio("BM_CheckCombination", "BM_Floor_PlainHits");
    reporter.printRatio("BM_GenerateAllBalanced/49/6", "BM_Floor_GenerateAll/49/6");
    reporter.printRatio("BM_GenerateAllBalanced/99/49", "BM_Floor_GenerateAll/99/49");
    benchmark::Shutdown();
    return 0;
}
