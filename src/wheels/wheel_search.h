// Wheels: sets of tickets that guarantee t hits whenever p drawn numbers are in the user's pool; their search,
// their exhaustive check and the lower bound for their size.
#pragma once
#include <cstdint>
#include <functional>
#include <vector>

// Tickets of k numbers out of the numbers 0..v-1; each ticket ascending.
using WheelBlocks = std::vector<std::vector<int>>;

// What a wheel is asked for. The guarantee is read on the pool less the keys: whenever p drawn numbers are
// among the pool's non-key numbers, some ticket holds t of them (drawn keys are hits on top of that).
struct WheelRequest {
    int k = 6;             // numbers per ticket (K of the lottery)
    std::vector<int> pool; // the pool, distinct numbers 1..99 (keys included)
    std::vector<int> keys; // numbers in every ticket; each also in the pool
    int t = 3;             // hits guaranteed...
    int p = 3;             // ...whenever this many drawn numbers are in the pool less the keys
    bool full = false;     // every ticket that can be made of the pool (keys in each)
    int budget = 0;        // above 0: at most this many tickets, for the best coverage found
    std::uint64_t seed = 1;
    std::uint64_t effort = 400000; // search steps of the first round; each round after it gets twice the last
    double seconds = 0;            // above 0: the first round also ends after this time (doubled likewise)
};

enum class WheelRefusal {
    None,
    PoolTooSmall,   // the pool (less the keys) must hold more numbers than a ticket's free places
    TooManyKeys,    // the keys leave fewer free places than the hits asked
    BadGuarantee,   // not 2 <= t <= p <= K, or p above the pool less the keys
    FullTooLarge,   // a full wheel above kFullWheelLimit tickets
    TooManyCombos,  // more p-subsets than can be counted
    BadNumbers,     // a number outside 1..99, twice in the pool, or a key outside the pool
};

constexpr std::uint64_t kFullWheelLimit = 100000;

// Why a request cannot be made, or None.
WheelRefusal checkWheelRequest(const WheelRequest &request);

// Binomial coefficient; saturates at UINT64_MAX.
std::uint64_t choose(int n, int r);

// Tickets in the full wheel of the request: every choice of the free places from the pool less the keys.
std::uint64_t fullWheelCount(const WheelRequest &request);

// Schoenheim's lower bound for a covering of all t-subsets of v numbers by blocks of k; 0 when t < 1.
std::uint64_t schoenheimBound(int v, int k, int t);

struct WheelCoverage {
    std::uint64_t subsets = 0; // p-subsets of the numbers
    std::uint64_t covered = 0; // of them, those meeting some ticket in at least t numbers
    bool stopped = false;      // the count was stopped before the end (figures incomplete)
    bool complete() const { return !stopped && covered == subsets; }
};
// Counts exhaustively how many p-subsets of 0..v-1 meet some block in at least t numbers. `keepGoing`, when
// given, is asked now and then; false stops the count.
WheelCoverage countCoverage(int v, const WheelBlocks &blocks, int t, int p,
                            const std::function<bool()> &keepGoing = {});

// The plain greedy: each ticket starts from the first uncovered p-subset and takes, one by one, the number
// that covers most new p-subsets (lowest number on ties). Empty when the problem is too large to index.
WheelBlocks plainGreedyWheel(int v, int k, int t, int p);

struct WheelProgress {
    double done = 0;       // share of this round's work done, 0..1
    std::size_t best = 0;  // tickets in the best guaranteed wheel so far, 0 when none yet
    double bestShare = 0;  // with a budget: share of p-subsets covered by the best tickets so far
};
// Called now and then from the searching thread; false stops the search (the best so far is kept).
using WheelProgressFn = std::function<bool(const WheelProgress &)>;

struct WheelResult {
    WheelRefusal refusal = WheelRefusal::None;
    std::vector<std::vector<int>> tickets; // ascending numbers of the lottery, keys included
    int t = 0, p = 0;
    int poolLessKeys = 0;       // the numbers the guarantee is read on
    WheelCoverage coverage;     // exhaustive count over the pool less the keys
    bool verified = false;      // the count found every p-subset covered
    std::uint64_t lowerBound = 0; // a known lower bound for the size; 0 when none is known
    bool stopped = false;       // the search was stopped before its round was over
    int round = 0;              // rounds run so far
    double secondsToBest = 0;   // time into the last round when its best wheel was found
    double share() const
    {
        return coverage.subsets ? double(coverage.covered) / double(coverage.subsets) : 0.0;
    }
};

// One wheel's search. run() makes the wheel; each later run() searches longer, starting from the best found.
class WheelSearch {
public:
    explicit WheelSearch(WheelRequest request);
    WheelResult run(const WheelProgressFn &progress = {});
    const WheelResult &best() const { return best_; }
    // The work of the next round: steps, and time when above 0 (by default each round doubles the last).
    void setNextRound(std::uint64_t effort, double seconds)
    {
        nextEffort_ = effort;
        nextSeconds_ = seconds;
    }

private:
    WheelRequest request_;
    std::vector<int> free_; // the pool less the keys, ascending
    int k_ = 0;             // free places per ticket
    WheelBlocks bestBlocks_; // over indexes into free_
    bool bestComplete_ = false;
    std::uint64_t nextEffort_ = 0;
    double nextSeconds_ = 0;
    WheelResult best_;
};
