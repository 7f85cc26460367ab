// Walk-forward backtest: each forecast, the ticket list and a random ticket replayed over the past draws, against
// chance.
#pragma once
#include "results/forecast.h"
#include "results/results_table.h"

#include <array>
#include <cstdint>
#include <functional>
#include <span>
#include <utility>
#include <vector>

// What is replayed: the four forecast algorithms, every ticket of the ticket list, and one random ticket per draw.
enum class BacktestStrategy { Autor, Middle, More, Less, Tickets, Random };
inline constexpr int kBacktestStrategies = 6;
inline constexpr std::array<BacktestStrategy, kBacktestStrategies> kAllBacktestStrategies = {
    BacktestStrategy::Autor, BacktestStrategy::Middle,  BacktestStrategy::More,
    BacktestStrategy::Less,  BacktestStrategy::Tickets, BacktestStrategy::Random};

// The draws of a results table, oldest first, each with the numbers the forecast counts in it.
struct BacktestDraws {
    std::vector<std::uint8_t> numbers;       // every draw's numbers, one draw after another
    std::vector<std::uint32_t> starts = {0}; // draw d holds numbers[starts[d] .. starts[d + 1])

    int count() const { return static_cast<int>(starts.size()) - 1; }
    std::span<const std::uint8_t> draw(int d) const
    {
        return {numbers.data() + starts[static_cast<std::size_t>(d)],
                numbers.data() + starts[static_cast<std::size_t>(d) + 1]};
    }
    void append(std::span<const int> draw);
};
// The rows of the table that hold a number of 1..N, in table order; each row's numbers are its cells read as
// the forecast reads them (digits only, "07" is 7), in column order, a number written twice kept twice.
BacktestDraws backtestDraws(const ResultsTable &table, int n);

struct BacktestInput {
    int k = 0;
    int n = 0;
    int window = 0; // each forecast counts only the last `window` draws before the one it predicts; 0: all of them
    std::vector<std::vector<int>> tickets; // played at every draw; numbers outside 1..N and repeats are left out
    std::uint64_t seed = 1;                // the random ticket and the replays: the same seed, the same figures
    int replays = 200;                     // random-ticket replays behind the band
};

// Called now and then with the draws done and all of them; false stops the run.
using BacktestProgress = std::function<bool(int done, int total)>;

struct StrategyFigures {
    bool played = false;              // false: nothing to play (no tickets)
    int tickets = 0;                  // tickets played at each draw
    int draws = 0;                    // draws tested
    long long hits = 0;               // hits of every ticket over those draws
    double expected = 0;              // what chance gives for that total, exactly
    double variance = 0;              // its variance under chance
    std::vector<long long> hitCounts; // index h = 0..K: (ticket, draw) pairs with h hits
    std::vector<double> chanceShare;  // index h = 0..K: the share of such pairs chance gives
    std::vector<double> path;         // after each tested draw: hits so far minus their expectation, per ticket
    double z = 0;                     // (hits - expected) / its standard deviation
    double p = 1;                     // one-sided: the chance of a total at least this high

    double hitsPerTicket() const; // mean hits of one ticket in one draw
    double chancePerTicket() const;
};

struct BacktestResult {
    int k = 0;
    int n = 0;
    int window = 0;
    int draws = 0;        // draws of the table
    int tested = 0;       // of them, the draws holding K different numbers of 1..N, which are scored
    bool stopped = false; // the progress callback asked to stop; the figures are those of the draws done
    std::array<StrategyFigures, kBacktestStrategies> strategies;
    std::vector<double> chance; // index h = 0..K: P(a random K-pick hits h)
    // After each tested draw, where the replays' hits so far minus their expectation lie: 5% and 95%.
    std::vector<double> bandLow, bandHigh;

    const StrategyFigures &figures(BacktestStrategy s) const { return strategies[static_cast<std::size_t>(s)]; }
};

// Walks forward through the draws, oldest first: before draw i, each algorithm ranks the counts of the draws
// before i (or of the last `window` of them) exactly as the forecast ranks a table holding them, with the
// board empty, and plays its proposal; a proposal of fewer than K numbers (a tie, or Autor when N < 3K) is
// completed from its free numbers in the order of its ranking. Draw i itself is counted only after it is scored.
BacktestResult runBacktest(const BacktestDraws &draws, const BacktestInput &input,
                           const BacktestProgress &progress = {});

// ---- Chance ----

// P(h hits), h = 0..K, for `picks` different numbers when K of 1..N are drawn (0 where h cannot happen).
std::vector<double> hitChances(int k, int n, int picks);
// Mean and variance of the hits of one draw when number x is held by timesPlayed[x] tickets (index 1..N).
std::pair<double, double> chanceMoments(const std::vector<int> &timesPlayed, int k, int n);
// The one-sided p-value of a z-score: P(Z >= z).
double upperTail(double z);
// Holm's step-down adjustment: each p-value multiplied by the number of hypotheses not yet rejected before it,
// kept monotone and at most 1; in the order given.
std::vector<double> holmAdjusted(const std::vector<double> &p);

// Every test the user ran in one session of the window (a strategy over a window W), so that the verdicts
// account for all of them: trying many windows until one looks good does not make it good.
class BacktestFamily {
public:
    static constexpr double kLevel = 0.05;

    // A new test, or a rerun of the same strategy and window, which replaces its p-value.
    void record(BacktestStrategy strategy, int window, double p);
    int size() const { return static_cast<int>(tests_.size()); }
    // The test's p-value after the Holm correction over every test recorded; 1 for a test never recorded.
    double corrected(BacktestStrategy strategy, int window) const;
    bool betterThanChance(BacktestStrategy strategy, int window) const { return corrected(strategy, window) <= kLevel; }
    // Records every played strategy of the run.
    void recordRun(const BacktestResult &result);

private:
    struct Test {
        BacktestStrategy strategy;
        int window;
        double p;
    };
    std::vector<Test> tests_;
};
