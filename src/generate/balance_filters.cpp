// Counting and numbering the combinations that pass the balance filters.
#include "generate/balance_filters.h"

#include "generate/random_generator.h"

#include <algorithm>
#include <cmath>
#include <limits>

BalanceFigures balanceFigures(const QList<int> &numbers, int n)
{
    BalanceFigures f;
    for (int v : numbers) {
        f.odd += v % 2;
        f.low += v <= lowerHalfTop(n);
        f.sum += v;
    }
    return f;
}

bool satisfiesBalance(const BalanceFilters &filters, const QList<int> &numbers, int n)
{
    const BalanceFigures f = balanceFigures(numbers, n);
    return filters.odd.holds(f.odd) && filters.low.holds(f.low) && filters.sum.holds(f.sum);
}

int smallestSum(int k)
{
    return k * (k + 1) / 2;
}

int largestSum(int k, int n)
{
    return k * (2 * n - k + 1) / 2;
}

BalanceFilters suggestedBalanceRanges(int k, int n)
{
    BalanceFilters f;
    if (k < 1 || n < 2)
        return f;
    const auto around = [k](double mean, BalanceRange &r) {
        const int m = static_cast<int>(std::lround(mean));
        r.min = std::clamp(m - 1, 0, k);
        r.max = std::clamp(m + 1, 0, k);
    };
    around(double(k) * ((n + 1) / 2) / n, f.odd);
    around(double(k) * lowerHalfTop(n) / n, f.low);
    // K numbers drawn without replacement from 1..N: mean K(N + 1)/2, variance K(N^2 - 1)/12 (N - K)/(N - 1).
    const double mean = k * (n + 1) / 2.0;
    const double sd = std::sqrt(k * (double(n) * n - 1) / 12.0 * (n - k) / (n - 1));
    f.sum.min = std::clamp(static_cast<int>(std::lround(mean - sd)), smallestSum(k), largestSum(k, n));
    f.sum.max = std::clamp(static_cast<int>(std::lround(mean + sd)), smallestSum(k), largestSum(k, n));
    return f;
}

// ---------------------------------------------------------------- groups and pairs

std::uint64_t BalancedCompletions::Group::at(int prefix, int j, int s) const
{
    if (j < 0 || j > maxPick || s < 0 || s > maxSum)
        return 0;
    return ways[(static_cast<std::size_t>(prefix) * (maxPick + 1) + j) * (maxSum + 1) + s];
}

std::uint64_t BalancedCompletions::Pair::at(int i, int j, int s) const
{
    if (i < 0 || i > maxI || j < 0 || j > maxJ || s < 0 || s > maxSum)
        return 0;
    const std::size_t at = (static_cast<std::size_t>(i) * (maxJ + 1) + j) * (maxSum + 1) + s;
    return prefix[at] - (s > 0 ? prefix[at - 1] : 0);
}

std::uint64_t BalancedCompletions::Pair::range(int i, int j, int lo, int hi) const
{
    lo = std::max(lo, 0);
    hi = std::min(hi, maxSum);
    if (i < 0 || i > maxI || j < 0 || j > maxJ || lo > hi)
        return 0;
    const std::size_t base = (static_cast<std::size_t>(i) * (maxJ + 1) + j) * (maxSum + 1);
    return prefix[base + hi] - (lo > 0 ? prefix[base + lo - 1] : 0);
}

namespace {
using Group = BalancedCompletions::Group;
using Pair = BalancedCompletions::Pair;

// Ways to pick j numbers with sum s from every prefix of the group; no count can exceed C(25, 12).
// Sums above sumCap can never pass (every number adds), so they are not kept.
void countGroup(Group &g, int need, int sumCap)
{
    const int m = static_cast<int>(g.numbers.size());
    g.maxPick = std::min(m, need);
    g.maxSum = 0;
    for (int v : g.numbers)
        g.maxSum += v;
    g.maxSum = std::min(g.maxSum, sumCap);
    const std::size_t layer = static_cast<std::size_t>(g.maxPick + 1) * (g.maxSum + 1);
    // Every layer after the first is written whole from the one before, so only the first is zeroed.
    g.ways.resize(layer * (m + 1));
    std::fill_n(g.ways.begin(), layer, 0u);
    g.ways[0] = 1;
    const std::size_t stride = static_cast<std::size_t>(g.maxSum + 1);
    for (int i = 1; i <= m; ++i) {
        const int x = g.numbers[static_cast<std::size_t>(i - 1)];
        const std::uint32_t *prev = g.ways.data() + layer * (i - 1);
        std::uint32_t *cur = g.ways.data() + layer * i;
        std::copy_n(prev, stride, cur); // j = 0: only the empty pick
        for (int j = 1; j <= g.maxPick; ++j) {
            const std::uint32_t *without = prev + j * stride;
            const std::uint32_t *with = prev + (j - 1) * stride;
            std::uint32_t *out = cur + j * stride;
            const int below = std::min(x, g.maxSum + 1);
            std::copy_n(without, below, out);
            for (int s = x; s <= g.maxSum; ++s)
                out[s] = without[s] + with[s - x];
        }
    }
}

// The sums a pick of j numbers of the group can reach, as the first and last non-zero entry.
struct SumSpan {
    int lo = 1, hi = 0; // empty when lo > hi
};
SumSpan spanOf(const Group &g, int j)
{
    SumSpan span;
    for (int s = 0; s <= g.maxSum; ++s)
        if (g.final(j, s)) {
            if (span.lo > span.hi)
                span.lo = s;
            span.hi = s;
        }
    return span;
}

// Ways to pick i of group A and j of group B with total sum s (at most C(50, 25): fits 64 bits).
void combine(Pair &p, const Group &a, const Group &b, int need, int sumCap)
{
    p.maxI = a.maxPick;
    p.maxJ = b.maxPick;
    p.maxSum = std::min(a.maxSum + b.maxSum, sumCap);
    const std::size_t stride = static_cast<std::size_t>(p.maxSum + 1);
    p.prefix.assign(static_cast<std::size_t>(p.maxI + 1) * (p.maxJ + 1) * stride, 0);
    std::vector<SumSpan> spansB;
    for (int j = 0; j <= p.maxJ; ++j)
        spansB.push_back(spanOf(b, j));
    // The final layer of a group: ways[j][s] over the whole group.
    const auto finalRow = [](const Group &g, int j) -> const std::uint32_t * {
        return g.ways.data() +
               (static_cast<std::size_t>(g.numbers.size()) * (g.maxPick + 1) + j) * (g.maxSum + 1);
    };
    for (int i = 0; i <= p.maxI; ++i) {
        const SumSpan sa = spanOf(a, i);
        const std::uint32_t *rowA = finalRow(a, i);
        for (int j = 0; j <= p.maxJ && i + j <= need; ++j) {
            const SumSpan sb = spansB[static_cast<std::size_t>(j)];
            const std::uint32_t *rowB = finalRow(b, j);
            std::uint64_t *out = p.prefix.data() + (static_cast<std::size_t>(i) * (p.maxJ + 1) + j) * stride;
            for (int s1 = sa.lo; s1 <= sa.hi; ++s1) {
                const std::uint64_t wa = rowA[s1];
                if (!wa)
                    continue;
                std::uint64_t *o = out + s1;
                const int top = std::min(sb.hi, p.maxSum - s1);
                for (int s2 = sb.lo; s2 <= top; ++s2)
                    o[s2] += wa * std::uint64_t(rowB[s2]);
            }
        }
    }
    // The ways by sum become running sums in place.
    for (std::size_t base = 0; base < p.prefix.size(); base += stride)
        for (std::size_t s = 1; s < stride; ++s)
            p.prefix[base + s] += p.prefix[base + s - 1];
}

// The pick numbered index among the ways[j][s] picks of the group (index < final(j, s)), ascending.
void unrankGroup(const Group &g, int j, int s, std::uint64_t index, QList<int> &out)
{
    for (int i = static_cast<int>(g.numbers.size()); i >= 1 && j > 0; --i) {
        const std::uint64_t without = g.at(i - 1, j, s);
        if (index < without)
            continue;
        index -= without;
        const int x = g.numbers[static_cast<std::size_t>(i - 1)];
        out.append(x);
        --j;
        s -= x;
    }
}

// Splits a pick of a group pair with total sum s into its two halves: the sum of the first group and the
// index within each group.
struct PairPick {
    int sumA = 0;
    std::uint64_t indexA = 0, indexB = 0;
};
PairPick unrankPair(const Group &a, const Group &b, int i, int j, int s, std::uint64_t index)
{
    PairPick pick;
    for (int s1 = 0; s1 <= std::min(s, a.maxSum); ++s1) {
        const std::uint64_t wa = a.final(i, s1);
        const std::uint64_t wb = b.final(j, s - s1);
        const std::uint64_t w = wa * wb;
        if (index >= w) {
            index -= w;
            continue;
        }
        pick.sumA = s1;
        pick.indexA = index / wb;
        pick.indexB = index % wb;
        return pick;
    }
    return pick;
}
} // namespace

BalancedCompletions::BalancedCompletions(const QList<int> &fixed, const QList<int> &candidates, int need, int n,
                                         const BalanceFilters &filters)
{
    if (need < 0 || need > candidates.size())
        return;
    const BalanceFigures f = balanceFigures(fixed, n);
    // What the picked numbers must add to the fixed ones; a filter that is off allows everything.
    const int oddLo = filters.odd.on ? filters.odd.min - f.odd : 0;
    const int oddHi = filters.odd.on ? filters.odd.max - f.odd : need;
    const int lowLo = filters.low.on ? filters.low.min - f.low : 0;
    const int lowHi = filters.low.on ? filters.low.max - f.low : need;
    sumLo_ = filters.sum.on ? filters.sum.min - f.sum : 0;
    sumHi_ = filters.sum.on ? filters.sum.max - f.sum : std::numeric_limits<int>::max() / 2;

    // Groups: 0 lower odd, 1 lower even, 2 upper odd, 3 upper even.
    QList<int> sorted = candidates;
    std::sort(sorted.begin(), sorted.end());
    for (int v : sorted)
        groups_[(v <= lowerHalfTop(n) ? 0 : 2) + (v % 2 == 0 ? 1 : 0)].numbers.push_back(v);
    const int sumCap = std::max(sumHi_, 0);
    for (Group &g : groups_)
        countGroup(g, need, sumCap);
    combine(lower_, groups_[0], groups_[1], need, sumCap);
    combine(upper_, groups_[2], groups_[3], need, sumCap);

    for (int a = 0; a <= groups_[0].maxPick; ++a)
        for (int b = 0; b <= groups_[1].maxPick && a + b <= need; ++b) {
            if (a + b < lowLo || a + b > lowHi)
                continue;
            for (int c = 0; c <= groups_[2].maxPick && a + b + c <= need; ++c) {
                const int d = need - a - b - c;
                if (d > groups_[3].maxPick || a + c < oddLo || a + c > oddHi)
                    continue;
                Split split{a, b, c, d, 0};
                const std::uint64_t *lower = lower_.prefix.data() +
                                             (static_cast<std::size_t>(a) * (lower_.maxJ + 1) + b) * (lower_.maxSum + 1);
                for (int sl = 0; sl <= lower_.maxSum; ++sl) {
                    const std::uint64_t wl = lower[sl] - (sl > 0 ? lower[sl - 1] : 0);
                    if (wl)
                        split.weight += BigCount(wl) * upper_.range(c, d, sumLo_ - sl, sumHi_ - sl);
                }
                if (split.weight) {
                    splits_.push_back(split);
                    total_ += split.weight;
                }
            }
        }
}

QList<int> BalancedCompletions::completion(BigCount index) const
{
    QList<int> out;
    for (const Split &split : splits_) {
        if (index >= split.weight) {
            index -= split.weight;
            continue;
        }
        // The lower-half sum first: each sl stands for its lower picks times the upper picks that fit.
        for (int sl = 0; sl <= lower_.maxSum; ++sl) {
            const std::uint64_t wl = lower_.at(split.a, split.b, sl);
            if (!wl)
                continue;
            const std::uint64_t wu = upper_.range(split.c, split.d, sumLo_ - sl, sumHi_ - sl);
            const BigCount w = BigCount(wl) * wu;
            if (index >= w) {
                index -= w;
                continue;
            }
            const auto lowerIndex = static_cast<std::uint64_t>(index / wu);
            auto upperIndex = static_cast<std::uint64_t>(index % wu);
            int su = std::max(sumLo_ - sl, 0);
            for (; su <= upper_.maxSum; ++su) {
                const std::uint64_t w2 = upper_.at(split.c, split.d, su);
                if (upperIndex < w2)
                    break;
                upperIndex -= w2;
            }
            const PairPick lo = unrankPair(groups_[0], groups_[1], split.a, split.b, sl, lowerIndex);
            const PairPick up = unrankPair(groups_[2], groups_[3], split.c, split.d, su, upperIndex);
            unrankGroup(groups_[0], split.a, lo.sumA, lo.indexA, out);
            unrankGroup(groups_[1], split.b, sl - lo.sumA, lo.indexB, out);
            unrankGroup(groups_[2], split.c, up.sumA, up.indexA, out);
            unrankGroup(groups_[3], split.d, su - up.sumA, up.indexB, out);
            std::sort(out.begin(), out.end());
            return out;
        }
    }
    return out;
}

BigCount drawBelow(RandomGenerator &random, BigCount bound)
{
    if (bound <= 1)
        return 0;
    int bits = 0;
    for (BigCount top = bound - 1; top; top >>= 1)
        ++bits;
    const BigCount mask = bits >= 128 ? ~BigCount(0) : (BigCount(1) << bits) - 1;
    // Whole 16-bit draws masked to the bound's bit length; values at or past the bound are drawn again.
    for (;;) {
        BigCount v = 0;
        for (int got = 0; got < bits; got += 16)
            v = (v << 16) | BigCount(random.draw(1 << 16));
        v &= mask;
        if (v < bound)
            return v;
    }
}
