// Balance filters for "Generate all": ranges for the count of odd numbers, of lower-half numbers and for the sum.
#pragma once
#include <QList>

#include <cstdint>
#include <vector>

// Counts of combinations: C(99, 49) needs more than 64 bits.
__extension__ typedef unsigned __int128 BigCount;

struct BalanceRange {
    bool on = false;
    int min = 0;
    int max = 0;
    bool holds(int value) const { return !on || (value >= min && value <= max); }
    friend bool operator==(const BalanceRange &, const BalanceRange &) = default;
};

struct BalanceFilters {
    BalanceRange odd; // how many odd numbers the combination holds
    BalanceRange low; // how many numbers of the lower half, 1..lowerHalfTop(N)
    BalanceRange sum; // the sum of its numbers
    bool anyOn() const { return odd.on || low.on || sum.on; }
    friend bool operator==(const BalanceFilters &, const BalanceFilters &) = default;
};

// The lower half of 1..N is 1..N/2 (for N = 49: 1..24).
inline int lowerHalfTop(int n)
{
    return n / 2;
}

struct BalanceFigures {
    int odd = 0;
    int low = 0;
    int sum = 0;
};
BalanceFigures balanceFigures(const QList<int> &numbers, int n);
bool satisfiesBalance(const BalanceFilters &filters, const QList<int> &numbers, int n);

// The smallest and largest sum of K numbers from 1..N.
int smallestSum(int k);
int largestSum(int k, int n);
// Ranges about the middle of K from N, offered when a filter is first switched on (all filters off):
// the expected odd and lower-half counts +-1, the expected sum +- one standard deviation.
BalanceFilters suggestedBalanceRanges(int k, int n);

// All ways to complete a combination: `fixed` are the numbers it already holds, `need` more are taken from
// `candidates` (distinct numbers of 1..N, none of them fixed) so that the whole satisfies the filters.
// The completions are counted exactly and numbered 0..count() - 1, so a uniform index gives a uniform
// completion. The candidates are split by odd/even and lower/upper half; each of the four groups is
// counted by size and sum, so the work stays small for every K and N up to 99.
class BalancedCompletions {
public:
    BalancedCompletions(const QList<int> &fixed, const QList<int> &candidates, int need, int n,
                        const BalanceFilters &filters);
    BigCount count() const { return total_; }
    // The completion numbered index (< count()), ascending.
    QList<int> completion(BigCount index) const;

    // Ways to pick j numbers of one group with sum s, for every prefix of the group (for unranking).
    struct Group {
        std::vector<int> numbers;
        int maxPick = 0; // j runs 0..maxPick
        int maxSum = 0;  // s runs 0..maxSum
        std::vector<std::uint32_t> ways; // [(prefix * (maxPick + 1) + j) * (maxSum + 1) + s]; at most C(25, 12)
        std::uint64_t at(int prefix, int j, int s) const;
        std::uint64_t final(int j, int s) const { return at(int(numbers.size()), j, s); }
    };
    // Ways to pick i numbers of a group A and j of a group B with total sum s.
    struct Pair {
        int maxI = 0, maxJ = 0, maxSum = 0;
        // Running sums over s: [(i * (maxJ + 1) + j) * (maxSum + 1) + s] counts the picks with sum <= s,
        // so that a range of sums is one subtraction (one table instead of two keeps big lotteries quick).
        std::vector<std::uint64_t> prefix;
        std::uint64_t at(int i, int j, int s) const;
        std::uint64_t range(int i, int j, int lo, int hi) const; // sums lo..hi, clipped
    };
    struct Split {
        int a = 0, b = 0, c = 0, d = 0; // picks from lower odd, lower even, upper odd, upper even
        BigCount weight = 0;
    };

private:
    Group groups_[4];
    Pair lower_, upper_;
    std::vector<Split> splits_;
    int sumLo_ = 0, sumHi_ = 0; // the sum range the picked numbers must reach
    BigCount total_ = 0;
};

// A uniform value in 0..bound - 1 (bound >= 1) from the program's generator, 16 bits per draw.
class RandomGenerator;
BigCount drawBelow(RandomGenerator &random, BigCount bound);
