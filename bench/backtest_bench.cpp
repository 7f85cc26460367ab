// The backtest of the four forecasts on 4,210 and on 100,000 draws of 6 from 49, beside a plain loop that
// recounts the draws before each one from scratch, and the whole backtest (random ticket and its 200
// replays included) against its time goals.
#include "backtest/backtest.h"
#include "bench_ratio.h"
#include "draws_bench_data.h"

#include <benchmark/benchmark.h>

#include <bit>
#include <chrono>
#include <cstdio>
#include <map>

namespace {
const BacktestDraws &drawsOf(int count)
{
    static std::map<int, BacktestDraws> made;
    auto it = made.find(count);
    if (it == made.end()) {
        BacktestDraws d;
        forEachDraw(count, [&](int, const std::array<int, kBenchK> &draw) { d.append(draw); });
        it = made.emplace(count, std::move(d)).first;
    }
    return it->second;
}

BacktestInput inputFor(int window, int replays)
{
    BacktestInput in;
    in.k = kBenchK;
    in.n = kBenchN;
    in.window = window;
    in.replays = replays;
    return in;
}

// The same counting, the plain way: before each draw the counts of the draws before it (or of the last
// `window`) are counted again from scratch; then the same four proposals and their hits.
long long plainRecount(const BacktestDraws &draws, int window)
{
    long long hits = 0;
    std::vector<int> counts(kBenchN + 1);
    constexpr std::array<ForecastAlgorithm, 4> algorithms = {ForecastAlgorithm::Autor, ForecastAlgorithm::Middle,
                                                             ForecastAlgorithm::More, ForecastAlgorithm::Less};
    for (int d = 0; d < draws.count(); ++d) {
        std::fill(counts.begin(), counts.end(), 0);
        for (int e = window > 0 ? std::max(0, d - window) : 0; e < d; ++e)
            for (std::uint8_t v : draws.draw(e))
                ++counts[v];
        std::uint64_t drawn = 0;
        for (std::uint8_t v : draws.draw(d))
            drawn |= std::uint64_t(1) << v;
        const std::vector<RankEntry> ranking = rankingFromCounts(counts);
        for (ForecastAlgorithm a : algorithms)
            for (int v : forecastFromRanking(ranking, kBenchK, a).selected)
                hits += (drawn >> v) & 1;
    }
    return hits;
}
} // namespace

// The four algorithms (no random ticket band): args draws, window (0: all).
static void BM_Forecasts(benchmark::State &state)
{
    const BacktestDraws &draws = drawsOf(static_cast<int>(state.range(0)));
    const BacktestInput in = inputFor(static_cast<int>(state.range(1)), 0);
    for (auto _ : state) {
        const BacktestResult r = runBacktest(draws, in);
        if (r.tested != draws.count())
            state.SkipWithError("wrong count of tested draws");
        benchmark::DoNotOptimize(r.strategies[0].hits);
    }
}
BENCHMARK(BM_Forecasts)->Args({4210, 0})->Args({100000, 1000})->Unit(benchmark::kMillisecond);

static void BM_Floor_Recount(benchmark::State &state)
{
    const BacktestDraws &draws = drawsOf(static_cast<int>(state.range(0)));
    const int window = static_cast<int>(state.range(1));
    for (auto _ : state)
        benchmark::DoNotOptimize(plainRecount(draws, window));
}
BENCHMARK(BM_Floor_Recount)->Args({4210, 0})->Args({100000, 1000})->Unit(benchmark::kMillisecond);

// The whole backtest as the page runs it: the four algorithms, a random ticket and 200 replays.
static void BM_Backtest(benchmark::State &state)
{
    const BacktestDraws &draws = drawsOf(static_cast<int>(state.range(0)));
    const BacktestInput in = inputFor(static_cast<int>(state.range(1)), 200);
    for (auto _ : state) {
        const BacktestResult r = runBacktest(draws, in);
        benchmark::DoNotOptimize(r.bandHigh.data());
    }
}
BENCHMARK(BM_Backtest)->Args({4210, 0})->Args({100000, 0})->Args({100000, 1000})->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    int status = runBenchmarksWithRatios(
        argc, argv,
        {
            {"4 forecasts, 4,210 draws / recount", "BM_Forecasts/4210/0", "BM_Floor_Recount/4210/0", 1.0},
            {"4 forecasts, 100,000 draws W=1000 / recount", "BM_Forecasts/100000/1000", "BM_Floor_Recount/100000/1000",
             1.0},
        });
    // The time goals of the whole backtest, as the page runs it: one run each, after the measurements.
    const auto seconds = [](int draws, int window) {
        const auto start = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(runBacktest(drawsOf(draws), inputFor(window, 200)).tested);
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    };
    struct Goal {
        const char *what;
        int draws, window;
        double goal;
    };
    for (const Goal &g :
         {Goal{"whole backtest, 4,210 draws", 4210, 0, 1.0}, Goal{"whole backtest, 100,000 draws", 100000, 0, 10.0}}) {
        const double s = seconds(g.draws, g.window);
        const bool ok = s <= g.goal;
        std::printf("%-44s %9.3f s (goal %.0f s) %s\n", g.what, s, g.goal, ok ? "ok" : "ABOVE GOAL");
        status |= ok ? 0 : 1;
    }
    return status;
}
