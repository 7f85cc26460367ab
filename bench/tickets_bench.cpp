// Ten thousand tickets of 6 from 49: making them, checking them against a draw and against 4,210 past draws,
// each next to the plainest code doing the same work; the ratios are printed after the run.
#include "bench_ratio.h"
#include "draws_bench_data.h"
#include "generate/random_generator.h"
#include "tickets/ticket_list.h"

#include <benchmark/benchmark.h>

#include <array>
#include <random>
#include <set>
#include <vector>

namespace {
constexpr int kTickets = 10'000;
constexpr int kDraws = 4'210; // as many as the real 6/49 history holds

const std::vector<NumberMask> &pastDraws()
{
    static const std::vector<NumberMask> draws = [] {
        std::vector<NumberMask> d;
        forEachDraw(kDraws, [&](int, const std::array<int, kBenchK> &draw) {
            d.push_back(numberMask(QList<int>(draw.begin(), draw.end())));
        });
        return d;
    }();
    return draws;
}

const std::vector<Ticket> &tickets()
{
    static const std::vector<Ticket> t = [] {
        RandomGenerator random(2024);
        return generateTickets(BoardState{}, 7, kBenchN, kBenchK, kTickets, BalanceFilters{}, {}, random).tickets;
    }();
    return t;
}

// The same tickets as plain arrays, for the floors.
const std::vector<std::array<int, kBenchK>> &plainTickets()
{
    static const std::vector<std::array<int, kBenchK>> t = [] {
        std::vector<std::array<int, kBenchK>> out;
        for (const Ticket &ticket : tickets()) {
            std::array<int, kBenchK> a{};
            std::copy(ticket.begin(), ticket.end(), a.begin());
            out.push_back(a);
        }
        return out;
    }();
    return t;
}

std::array<bool, 100> drawnTable(NumberMask draw)
{
    std::array<bool, 100> drawn{};
    for (int v = 1; v <= kBenchN; ++v)
        drawn[static_cast<std::size_t>(v)] = (draw >> v) & 1;
    return drawn;
}
} // namespace

// Floor: distinct random tickets by a partial shuffle each, kept in a set; no board, no filters.
static void BM_Floor_PlainTickets(benchmark::State &state)
{
    for (auto _ : state) {
        std::mt19937 rng(7);
        std::set<std::array<int, kBenchK>> made;
        std::array<int, kBenchN> pool;
        for (int i = 0; i < kBenchN; ++i)
            pool[static_cast<std::size_t>(i)] = i + 1;
        while (made.size() < static_cast<std::size_t>(kTickets)) {
            for (int i = 0; i < kBenchK; ++i)
                std::swap(pool[static_cast<std::size_t>(i)],
                          pool[static_cast<std::size_t>(i + std::uniform_int_distribution<int>(0, kBenchN - 1 - i)(rng))]);
            std::array<int, kBenchK> t;
            std::copy_n(pool.begin(), kBenchK, t.begin());
            std::sort(t.begin(), t.end());
            made.insert(t);
        }
        benchmark::DoNotOptimize(made);
    }
}
BENCHMARK(BM_Floor_PlainTickets)->Unit(benchmark::kMillisecond);

static void BM_GenerateTickets(benchmark::State &state)
{
    for (auto _ : state) {
        RandomGenerator random(7);
        benchmark::DoNotOptimize(
            generateTickets(BoardState{}, 7, kBenchN, kBenchK, kTickets, BalanceFilters{}, {}, random));
    }
}
BENCHMARK(BM_GenerateTickets)->Unit(benchmark::kMillisecond);

// With all three balance filters on, about the middle of 6 from 49.
static void BM_GenerateTicketsFiltered(benchmark::State &state)
{
    BalanceFilters filters;
    filters.odd = {true, 2, 4};
    filters.low = {true, 2, 4};
    filters.sum = {true, 120, 180};
    for (auto _ : state) {
        RandomGenerator random(7);
        benchmark::DoNotOptimize(generateTickets(BoardState{}, 7, kBenchN, kBenchK, kTickets, filters, {}, random));
    }
}
BENCHMARK(BM_GenerateTicketsFiltered)->Unit(benchmark::kMillisecond);

// Floor: each ticket's numbers looked up in a table of the drawn numbers.
static void BM_Floor_PlainCheck(benchmark::State &state)
{
    const auto drawn = drawnTable(pastDraws().back());
    for (auto _ : state) {
        std::vector<int> hits(plainTickets().size());
        std::array<int, kBenchK + 1> byHits{};
        for (std::size_t i = 0; i < plainTickets().size(); ++i) {
            int h = 0;
            for (int v : plainTickets()[i])
                h += drawn[static_cast<std::size_t>(v)];
            hits[i] = h;
            ++byHits[static_cast<std::size_t>(h)];
        }
        benchmark::DoNotOptimize(hits);
        benchmark::DoNotOptimize(byHits);
    }
}
BENCHMARK(BM_Floor_PlainCheck)->Unit(benchmark::kMicrosecond);

static void BM_CheckTickets(benchmark::State &state)
{
    QList<int> draw;
    for (int v = 1; v <= kBenchN; ++v)
        if ((pastDraws().back() >> v) & 1)
            draw.append(v);
    for (auto _ : state)
        benchmark::DoNotOptimize(checkTickets(tickets(), draw, kBenchK));
}
BENCHMARK(BM_CheckTickets)->Unit(benchmark::kMicrosecond);

// Floor: every ticket against every draw by table lookups, the best per draw counted.
static void BM_Floor_PlainHistory(benchmark::State &state)
{
    for (auto _ : state) {
        std::array<int, kBenchK + 1> drawsByBest{};
        for (const NumberMask d : pastDraws()) {
            const auto drawn = drawnTable(d);
            int best = 0;
            for (const auto &t : plainTickets()) {
                int h = 0;
                for (int v : t)
                    h += drawn[static_cast<std::size_t>(v)];
                best = std::max(best, h);
            }
            ++drawsByBest[static_cast<std::size_t>(best)];
        }
        benchmark::DoNotOptimize(drawsByBest);
    }
}
BENCHMARK(BM_Floor_PlainHistory)->Unit(benchmark::kMillisecond);

static void BM_CheckHistory(benchmark::State &state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(checkTicketsAgainstHistory(tickets(), pastDraws(), kBenchK));
}
BENCHMARK(BM_CheckHistory)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    return runBenchmarksWithRatios(
        argc, argv,
        {
            // Each ticket is drawn uniformly among the combinations the board and filters allow (counted and
            // numbered first), which the floor does not do.
            {"generate 10,000 tickets", "BM_GenerateTickets", "BM_Floor_PlainTickets", 8.0},
            {"generate 10,000 tickets, three filters on", "BM_GenerateTicketsFiltered", "BM_Floor_PlainTickets", 10.0},
            {"check 10,000 tickets against a draw", "BM_CheckTickets", "BM_Floor_PlainCheck", 3.0},
            {"10,000 tickets against 4,210 draws", "BM_CheckHistory", "BM_Floor_PlainHistory", 1.5},
        });
}
