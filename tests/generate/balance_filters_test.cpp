// Balance filters: exact counts against enumeration, every pick passing, refusals leaving the board alone, uniform picks.
#include "generate/balance_filters.h"
#include "generate/random_generation.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <set>

namespace {
BalanceRange on(int min, int max)
{
    return {true, min, max};
}

// Every set of `need` candidates, by plain recursion.
void enumerate(const QList<int> &candidates, int need, int from, QList<int> &pick, QList<QList<int>> &out)
{
    if (need == 0) {
        out.append(pick);
        return;
    }
    // The upper bound leaves enough candidates for the picks still needed, and later picks start
    // after the current index, so each set appears once, in candidate order.
    for (int i = from; i <= candidates.size() - need; ++i) {
        pick.append(candidates[i]);
        enumerate(candidates, need - 1, i + 1, pick, out);
        pick.removeLast();
    }
}

// The completions that pass, found the slow way: sorted whole combinations.
std::set<QList<int>> passingByEnumeration(const QList<int> &fixed, const QList<int> &candidates, int need, int n,
                                          const BalanceFilters &f)
{
    QList<QList<int>> all;
    QList<int> pick;
    enumerate(candidates, need, 0, pick, all);
    std::set<QList<int>> passing;
    // Each set is checked with the fixed numbers in front of it, but only the completion itself is
    // stored, which is what BalancedCompletions returns.
    for (const QList<int> &p : all)
        if (satisfiesBalance(f, fixed + p, n))
            passing.insert(p);
    return passing;
}

BigCount binomial(int n, int k)
{
    if (k < 0 || k > n)
        return 0;
    BigCount r = 1;
    // After step i, r equals C(n - k + i, i), so multiplying before dividing keeps every division
    // exact; C(5, 2): i = 1 gives 4, i = 2 gives 4 * 5 / 2 = 10.
    for (int i = 1; i <= k; ++i)
        r = r * BigCount(n - k + i) / BigCount(i);
    return r;
}

QList<int> range(int first, int last, QList<int> without = {})
{
    QList<int> list;
    for (int v = first; v <= last; ++v)
        if (!without.contains(v))
            list.append(v);
    return list;
}

BoardCell cellOf(int number, int size)
{
    return {(number - 1) % size, (number - 1) / size};
}

QList<int> numbersWith(const BoardState &board, int n, int value)
{
    const int size = layoutFor(n).size;
    QList<int> list;
    for (int v = 1; v <= n; ++v)
        if (board(cellOf(v, size).column, cellOf(v, size).row) == value)
            list.append(v);
    return list;
}

void mark(BoardState &board, int n, const QList<int> &numbers, int value)
{
    const int size = layoutFor(n).size;
    for (int v : numbers)
        board(cellOf(v, size).column, cellOf(v, size).row) = value;
}
} // namespace

TEST(BalancedCompletions, CountsAndNumbersEveryPassingCompletionExactlyOnce)
{
    struct Case {
        const char *name;
        int n, need;
        QList<int> fixed, candidates;
        BalanceFilters filters;
    };
    const Case cases[] = {
        {"3 from 10, odd 1..2", 10, 3, {}, range(1, 10), {on(1, 2), {}, {}}},
        {"3 from 10, all three", 10, 3, {}, range(1, 10), {on(1, 2), on(1, 2), on(12, 18)}},
        {"5 from 20 around kept and eliminated numbers", 20, 3, {2, 19}, range(1, 20, {2, 19, 4, 5}),
         {on(2, 3), on(1, 4), on(40, 60)}},
        {"4 from 15, sum only", 15, 4, {}, range(1, 15), {{}, {}, on(20, 25)}},
        {"6 from 25, lower half only", 25, 6, {}, range(1, 25), {{}, on(4, 6), {}}},
        {"sum out of reach", 10, 3, {}, range(1, 10), {{}, {}, on(28, 30)}},
        {"odd count beyond the odd numbers left", 12, 4, {}, range(1, 12, {1, 3, 5, 7}), {on(3, 4), {}, {}}},
        {"the kept numbers alone break a filter", 10, 1, {1, 3}, range(4, 10), {on(0, 1), {}, {}}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const std::set<QList<int>> expected = passingByEnumeration(c.fixed, c.candidates, c.need, c.n, c.filters);
        const BalancedCompletions completions(c.fixed, c.candidates, c.need, c.n, c.filters);
        // The counts must agree first; then every index from 0 to count - 1 is decoded, and equal
        // sets of equal size mean the indices give distinct passing completions.
        ASSERT_EQ(static_cast<std::size_t>(completions.count()), expected.size());
        std::set<QList<int>> seen;
        for (BigCount i = 0; i < completions.count(); ++i)
            seen.insert(completions.completion(i));
        EXPECT_EQ(seen, expected); // as many distinct completions as indices, each one passing
    }
}

TEST(BalancedCompletions, LargeLotteriesCountExactlyBeyondSixtyFourBits)
{
    // 49 from 99 with no filter on: C(99, 49), about 5e28.
    const BalancedCompletions all({}, range(1, 99), 49, 99, {{true, 0, 49}, {}, {}});
    EXPECT_TRUE(all.count() == binomial(99, 49));
    // Odd count 20..25 of 49: 50 odd and 49 even numbers.
    BigCount expected = 0;
    for (int odd = 20; odd <= 25; ++odd)
        expected += binomial(50, odd) * binomial(49, 49 - odd);
    const BalancedCompletions odd({}, range(1, 99), 49, 99, {on(20, 25), {}, {}});
    EXPECT_TRUE(odd.count() == expected);
    // The last index, count - 1, tries the far end of the numbering.
    const QList<int> last = odd.completion(odd.count() - 1);
    EXPECT_EQ(last.size(), 49);
    EXPECT_TRUE(satisfiesBalance({on(20, 25), {}, {}}, last, 99));
    // A sum filter that only the very middle passes still finds combinations, and they pass.
    const BalanceFilters middle{on(24, 25), on(24, 25), on(2450, 2451)};
    const BalancedCompletions tight({}, range(1, 99), 49, 99, middle);
    ASSERT_TRUE(tight.count() > 0);
    // count / 3 picks an index well inside the range rather than at either end.
    EXPECT_TRUE(satisfiesBalance(middle, tight.completion(tight.count() / 3), 99));
}

TEST(GenerateAllBalanced, EveryPickPassesKeepsTheSelectionAndNeverTakesAnEliminatedNumber)
{
    const int n = 49, k = 6;
    const BoardLayout l = layoutFor(n);
    const BalanceFilters filters{on(2, 3), on(3, 4), on(120, 160)};
    RandomGenerator random;
    for (std::uint32_t seed = 1; seed <= 300; ++seed) {
        BoardState board;
        // Two numbers are kept and 1..8 are eliminated, so each run must add 6 - 2 = 4 numbers
        // from 9..49.
        mark(board, n, {10, 33}, Selected);
        mark(board, n, {1, 2, 3, 4, 5, 6, 7, 8}, Eliminated);
        const GenerateResult r = generateAllBalanced(board, l.size, n, k, ClearMode::NoClear, random, seed, filters);
        ASSERT_EQ(r.outcome, GenerateResult::Generated);
        EXPECT_EQ(r.added, 4);
        const QList<int> selected = numbersWith(board, n, Selected);
        ASSERT_EQ(selected.size(), k);
        EXPECT_TRUE(selected.contains(10) && selected.contains(33));
        EXPECT_EQ(numbersWith(board, n, Eliminated), range(1, 8));
        EXPECT_TRUE(satisfiesBalance(filters, selected, n)) << seed;
    }
}

TEST(GenerateAllBalanced, WhenNothingPassesTheBoardStaysAsItWasClearStepIncluded)
{
    const int n = 10, k = 3;
    const BoardLayout l = layoutFor(n);
    struct Case {
        const char *name;
        BalanceFilters filters;
        GenerateResult::Outcome outcome;
    };
    // With 2 kept and 1, 3, 4, 5, 7 eliminated, the free numbers are 6, 8, 9, 10: the largest sum
    // is 27, 9 is the only odd one, and 2 is the only one in 1..5.
    const Case cases[] = {
        {"sum beyond 8 + 9 + 10", {{}, {}, on(28, 30)}, GenerateResult::NoBalancedCombination},
        {"three odd numbers with only 9 odd and free", {on(3, 3), {}, {}}, GenerateResult::NoBalancedCombination},
        {"two lower-half numbers with only 2 left in 1..5", {{}, on(2, 3), {}}, GenerateResult::NoBalancedCombination},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        BoardState board;
        mark(board, n, {2}, Selected);
        mark(board, n, {1, 3, 4, 5, 7}, Eliminated);
        const BoardState before = board;
        RandomGenerator random;
        // "Clear select" would drop 2 first: a refusal puts it back.
        const GenerateResult r =
            generateAllBalanced(board, l.size, n, k, ClearMode::ClearSelected, random, 5, c.filters);
        EXPECT_EQ(r.outcome, c.outcome);
        // changed false and the whole board equal to its copy show the clear step was undone too.
        EXPECT_FALSE(r.changed);
        EXPECT_EQ(board, before);
    }
    // Too few free numbers is its own report, with the board as it was too.
    BoardState board;
    // Only 9 and 10 stay free, fewer than the three numbers needed.
    mark(board, n, range(1, 8), Eliminated);
    const BoardState before = board;
    RandomGenerator random;
    const GenerateResult r =
        generateAllBalanced(board, l.size, n, k, ClearMode::NoClear, random, 5, {on(0, 3), {}, {}});
    EXPECT_EQ(r.outcome, GenerateResult::NoFreeNumber);
    EXPECT_EQ(board, before);
}

TEST(GenerateAllBalanced, PicksAreUniformOverThePassingCombinations)
{
    // 3 from 10 with two filters, 30000 seeded clicks: a chi-square test against equal frequencies.
    const int n = 10, k = 3;
    const BoardLayout l = layoutFor(n);
    const BalanceFilters filters{on(1, 2), {}, on(11, 19)};
    const std::set<QList<int>> passing = passingByEnumeration({}, range(1, 10), k, n, filters);
    ASSERT_GT(passing.size(), 20u);
    std::map<QList<int>, int> seen;
    RandomGenerator random;
    const int clicks = 30000;
    for (int i = 0; i < clicks; ++i) {
        // A fresh board and a different seed each time make the clicks independent draws.
        BoardState board;
        ASSERT_EQ(generateAllBalanced(board, l.size, n, k, ClearMode::ClearAll, random, 1000u + i, filters).outcome,
                  GenerateResult::Generated);
        const QList<int> pick = numbersWith(board, n, Selected);
        ASSERT_TRUE(passing.count(pick)) << "a pick outside the passing set";
        ++seen[pick];
    }
    EXPECT_EQ(seen.size(), passing.size()); // every passing combination comes up
    // Each passing combination should come up clicks / size times.
    const double expected = double(clicks) / passing.size();
    double chi = 0;
    for (const QList<int> &p : passing) {
        const double d = seen[p] - expected;
        chi += d * d / expected;
    }
    // The 99.9% point of chi-square (Wilson-Hilferty): a fair generator stays below it.
    const double df = double(passing.size()) - 1;
    // 3.09 is the normal 99.9% point; with df 30, for example, the bound is about 59.8.
    const double bound = df * std::pow(1 - 2 / (9 * df) + 3.09 * std::sqrt(2 / (9 * df)), 3);
    EXPECT_LT(chi, bound) << "df " << df;
}

TEST(GenerateAllBalanced, TheLimitCheckComesFirstAsWithoutFilters)
{
    const int n = 10, k = 3;
    BoardState board;
    // Three selected numbers already reach k = 3; their sum 6 would pass the filter, so the
    // refusal can only come from the limit.
    mark(board, n, {1, 2, 3}, Selected);
    RandomGenerator random;
    const GenerateResult r =
        generateAllBalanced(board, layoutFor(n).size, n, k, ClearMode::NoClear, random, 1, {{}, {}, on(6, 6)});
    EXPECT_EQ(r.outcome, GenerateResult::SelectedLimit);
    EXPECT_EQ(r.messageCount, 3);
    EXPECT_EQ(numbersWith(board, n, Selected), (QList<int>{1, 2, 3}));
}

TEST(BalanceFilters, SuggestedRangesSitAroundTheMiddle)
{
    const BalanceFilters f = suggestedBalanceRanges(6, 49);
    EXPECT_FALSE(f.anyOn());
    EXPECT_EQ(f.odd, (BalanceRange{false, 2, 4}));
    EXPECT_EQ(f.low, (BalanceRange{false, 2, 4}));
    // 150 = 6 * (49 + 1) / 2, and 1075 = 6 * 50 * 43 / 12 is the variance of a sum of six numbers
    // drawn without repetition from 1..49.
    EXPECT_EQ(f.sum, (BalanceRange{false, 117, 183})); // 150 +- sqrt(1075)
    // 1 + 2 + ... + 6 = 21.
    EXPECT_EQ(smallestSum(6), 21);
    EXPECT_EQ(largestSum(6, 49), 279);
}
