// Runs the registered benchmarks and then prints each measured step beside its floor as a ratio.
#pragma once
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

struct BenchRatio {
    std::string what;  // the step, in words
    std::string step;  // benchmark name of the step
    std::string floor; // benchmark name of its floor
    double goal;       // the highest acceptable ratio
};

namespace bench_ratio_detail {
// Keeps the real time of every run, preferring the median when repetitions were asked for.
class Reporter : public benchmark::ConsoleReporter {
public:
    std::map<std::string, double> medians, singles;

    void ReportRuns(const std::vector<Run> &runs) override
    {
        for (const Run &run : runs) {
            if (run.error_occurred)
                continue;
            if (run.run_type == Run::RT_Aggregate) {
                if (run.aggregate_name == "median")
                    medians[run.run_name.str()] = run.GetAdjustedRealTime();
            } else {
                singles[run.run_name.str()] = run.GetAdjustedRealTime();
            }
        }
        ConsoleReporter::ReportRuns(runs);
    }

    const double *time(const std::string &name) const
    {
        if (auto it = medians.find(name); it != medians.end())
            return &it->second;
        if (auto it = singles.find(name); it != singles.end())
            return &it->second;
        return nullptr;
    }
};
} // namespace bench_ratio_detail

// Prints one step beside its floor (same unit) as a ratio with its goal; returns 0 within the goal, else 1.
inline int printRatio(const std::string &what, double step, double floor, double goal)
{
    const double ratio = step / floor;
    const bool ok = ratio <= goal;
    std::printf("%-44s %12.2f %12.2f %7.2fx %5.1fx %s\n", what.c_str(), step, floor, ratio, goal,
                ok ? "ok" : "ABOVE GOAL");
    std::fflush(stdout);
    return ok ? 0 : 1;
}

// Returns 0 when every ratio that was measured is within its goal, 1 otherwise.
inline int runBenchmarksWithRatios(int argc, char **argv, const std::vector<BenchRatio> &ratios)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 2;
    bench_ratio_detail::Reporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    int result = 0;
    std::printf("\n%-44s %12s %12s %8s %6s\n", "step beside its floor (same run, same unit)", "step", "floor", "ratio",
                "goal");
    for (const BenchRatio &r : ratios) {
        const double *step = reporter.time(r.step);
        const double *floor = reporter.time(r.floor);
        if (!step || !floor || *floor <= 0)
            continue;
        result |= printRatio(r.what, *step, *floor, r.goal);
    }
    std::fflush(stdout);
    return result;
}
