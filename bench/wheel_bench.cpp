// Wheel sizes beside the best known ones: each case searched once on one core within two seconds, with the
// plain greedy (the floor) measured in the same run; prints the table of sizes, ratios and times.
//
// The best known covering sizes C(v,k,t) are those kept by the La Jolla Covering Repository
//; "2 if 6" on 49 numbers in 19 tickets, "2 if 5" on 90 in 100 and "3 if 6" on 49
// in 163 are the best known lottery wheels for those guarantees.
#include "wheels/wheel_search.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace {
struct Case {
    int v, k, t, p;
    std::size_t record;
    bool stretch = false;
};

const std::vector<Case> kCases = {
    {10, 6, 3, 3, 10},  {12, 6, 3, 3, 15},  {14, 6, 3, 3, 25},  {16, 6, 3, 3, 38}, {18, 6, 3, 3, 48},
    {20, 6, 3, 3, 71},  {10, 6, 4, 4, 20},  {12, 6, 4, 4, 41},  {14, 6, 4, 4, 80}, {16, 6, 4, 4, 152},
    {10, 5, 3, 3, 17},  {12, 5, 3, 3, 29},  {14, 5, 3, 3, 43},  {16, 5, 3, 3, 65}, {10, 6, 5, 5, 50},
    {12, 6, 5, 5, 132}, {20, 6, 2, 2, 16},  {30, 6, 2, 2, 31},  {49, 6, 2, 2, 82}, {49, 6, 2, 6, 19},
    {90, 5, 2, 5, 100}, {49, 6, 3, 6, 163, true},
};

constexpr double kSeconds = 2.0;

struct Found {
    std::size_t size = 0;
    bool verified = false;
    double toBest = 0;  // seconds into the search when its final size was reached
    double total = 0;   // seconds of the whole search, the exhaustive check included
    std::size_t greedy = 0;
    double greedyTime = 0;
};
std::map<std::string, Found> found;

std::string name(const Case &c)
{
    return std::to_string(c.t) + " if " + std::to_string(c.p) + ", " + std::to_string(c.k) + " of " +
           std::to_string(c.v);
}

WheelRequest requestFor(const Case &c)
{
    WheelRequest r;
    r.k = c.k;
    for (int x = 1; x <= c.v; ++x)
        r.pool.push_back(x);
    r.t = c.t;
    r.p = c.p;
    r.seed = 1;
    r.effort = std::uint64_t(1) << 40;
    r.seconds = kSeconds;
    return r;
}

void searchCase(benchmark::State &state, Case c)
{
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        WheelSearch search(requestFor(c));
        const WheelResult r = search.run();
        Found &f = found[name(c)];
        f.total = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        f.size = r.tickets.size();
        f.verified = r.verified;
        f.toBest = r.secondsToBest;
        state.counters["tickets"] = double(f.size);
        state.counters["record"] = double(c.record);
    }
}

void greedyCase(benchmark::State &state, Case c)
{
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        const WheelBlocks g = plainGreedyWheel(c.v, c.k, c.t, c.p);
        Found &f = found[name(c)];
        f.greedyTime = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        f.greedy = g.size();
        state.counters["tickets"] = double(g.size());
    }
}

int printTable()
{
    int result = 0;
    std::printf("\nWheels beside the best known sizes (La Jolla Covering Repository; the lottery wheels: best known)\n");
    std::printf("%-20s %7s %7s %6s %9s %8s  %7s %6s %8s  %s\n", "case", "found", "record", "ratio", "to best",
                "total", "greedy", "ratio", "greedy s", "goal");
    for (const Case &c : kCases) {
        const auto it = found.find(name(c));
        if (it == found.end() || it->second.size == 0)
            continue;
        const Found &f = it->second;
        const double ratio = double(f.size) / double(c.record);
        const bool sizeOk = c.record <= 20 ? f.size <= c.record : ratio <= 1.10;
        const bool ok = f.verified && sizeOk && f.toBest <= kSeconds;
        if (!ok && !c.stretch)
            result = 1;
        char greedy[32] = "-", greedyRatio[32] = "-", greedyTime[32] = "-";
        if (f.greedy) {
            std::snprintf(greedy, sizeof greedy, "%zu", f.greedy);
            std::snprintf(greedyRatio, sizeof greedyRatio, "%.2f", double(f.greedy) / double(c.record));
            std::snprintf(greedyTime, sizeof greedyTime, "%.3f", f.greedyTime);
        }
        std::printf("%-20s %7zu %7zu %6.2f %8.2fs %7.2fs  %7s %6s %8s  %s%s\n", name(c).c_str(), f.size, c.record,
                    ratio, f.toBest, f.total, greedy, greedyRatio, greedyTime,
                    !f.verified ? "NOT VERIFIED" : ok ? "ok" : "ABOVE GOAL", c.stretch ? " (stretch)" : "");
    }
    std::printf("goal: verified, equal to the record where it is 20 or less, else within 1.10x, found within %.0f s\n",
                kSeconds);
    std::fflush(stdout);
    return result;
}
} // namespace

int main(int argc, char **argv)
{
    for (const Case &c : kCases) {
        const std::string n = name(c);
        benchmark::RegisterBenchmark(("wheel/" + n).c_str(), searchCase, c)
            ->Iterations(1)
            ->Unit(benchmark::kSecond);
        // The plain greedy needs every p-subset indexed; the largest pools have none to show.
        if (choose(c.v, c.p) <= 3000000)
            benchmark::RegisterBenchmark(("greedy/" + n).c_str(), greedyCase, c)
                ->Iterations(1)
                ->Unit(benchmark::kMillisecond);
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 2;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return printTable();
}
