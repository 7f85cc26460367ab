// Counting the results table, ranking the numbers and the four forecast algorithms.
#include "results/forecast.h"

#include <algorithm>

// Clamping n to 0..99 keeps every index read from byValue inside its 100 entries, and byValue
// starts zeroed for countCellValues to fill. The result has n + 1 entries with index 0 left at 0,
// so n = 5 gives six entries and counts[5] is how often 5 occurs.
std::vector<int> countNumbers(const ResultsTable &table, int n)
{
    n = std::clamp(n, 0, 99);
    std::uint32_t byValue[100] = {};
    table.countCellValues(byValue);
    std::vector<int> counts(static_cast<std::size_t>(n) + 1, 0);
    for (int v = 1; v <= n; ++v)
        counts[static_cast<std::size_t>(v)] = static_cast<int>(byValue[v]);
    return counts;
}

// Each pass finds m, the first entry from s onward with the smallest (largest) count, and swaps it
// into position s. The strict comparison keeps the earlier entry on ties. Example, ascending on
// (1,3),(2,1),(3,1): pass 0 swaps 2 to the front, giving (2,1),(1,3),(3,1); pass 1 swaps 3
// forward, giving (2,1),(3,1),(1,3).
void selectionSort(std::vector<RankEntry> &ranking, bool descending)
{
    const std::size_t size = ranking.size();
    for (std::size_t s = 0; s < size; ++s) {
        std::size_t m = s;
        for (std::size_t j = s; j < size; ++j) {
            const bool better = descending ? ranking[j].count > ranking[m].count : ranking[j].count < ranking[m].count;
            if (better)
                m = j;
        }
        std::swap(ranking[s], ranking[m]);
    }
}

std::vector<RankEntry> forecastRanking(const ResultsTable &table, int n)
{
    return rankingFromCounts(countNumbers(table, n));
}

// Entry i - 1 starts as number i with counts[i], and index 0 is skipped. So counts of size 0 or 1
// give an empty ranking.
std::vector<RankEntry> rankingFromCounts(const std::vector<int> &counts)
{
    std::vector<RankEntry> ranking;
    ranking.reserve(counts.size());
    for (std::size_t i = 1; i < counts.size(); ++i)
        ranking.push_back({static_cast<int>(i), counts[i]});
    selectionSort(ranking, false);
    return ranking;
}

namespace {
// The tie rule of More and Less on a ranking sorted their way: the boundary count is count(K); numbers
// before the tied block are selected, numbers after it eliminated, the tied block stays neutral.
void splitAtTie(const std::vector<RankEntry> &ranking, int k, ForecastResult &result)
{
    const int n = static_cast<int>(ranking.size());
    const auto count = [&](int position) { return ranking[static_cast<std::size_t>(position - 1)].count; };
    const int boundary = count(k);
    // a counts the tied numbers after position K and b the tied numbers up to K. Example: counts
    // 1,2,2,2,5 with K = 2 give boundary 2, a = 2 and b = 1.
    int a = 0;
    for (int j = k + 1; j <= n; ++j)
        a += count(j) == boundary;
    int b = 0;
    for (int j = 1; j <= k; ++j)
        b += count(j) == boundary;
    // In that example this eliminates position 5 and selects position 1, leaving positions 2 to 4
    // unmarked.
    for (int j = k + a + 1; j <= n; ++j)
        result.eliminated.append(ranking[static_cast<std::size_t>(j - 1)].number);
    for (int j = 1; j <= k - b; ++j)
        result.selected.append(ranking[static_cast<std::size_t>(j - 1)].number);
    result.switchToNoClearAll = true;
    result.message = result.eliminated.isEmpty() ? ForecastResult::TieNothingMarked : ForecastResult::TieWithEliminated;
}

void selectSpread(const std::vector<RankEntry> &ranking, int k, int n, int shift, ForecastResult &result)
{
    for (int t = 1; t <= k; ++t) {
        // Integer division spaces the picks n / k apart, centred by n / (2k). With n = 49 and k =
        // 6, Middle takes positions 4, 12, 20, 28, 36, 44 and Autor takes 3, 11, …, 43. With n = 3
        // and k = 2, Autor's first position is 0, which is skipped, so only one number is
        // proposed.
        const int p = (n / k) * t - n / (2 * k) - shift;
        if (p >= 1 && p <= n)
            result.selected.append(ranking[static_cast<std::size_t>(p - 1)].number);
    }
}
} // namespace

ForecastResult forecast(const ResultsTable &table, int k, int n, ForecastAlgorithm algorithm)
{
    // forecastFromRanking repeats this test against the ranking's size.
    if (n < 2 || n > 99 || k < 1 || k >= n)
        return {}; // no such lottery: nothing to propose
    return forecastFromRanking(forecastRanking(table, n), k, algorithm);
}

ForecastResult forecastFromRanking(const std::vector<RankEntry> &ascending, int k, ForecastAlgorithm algorithm,
                                   std::vector<RankEntry> *descendingOut)
{
    ForecastResult result;
    const int n = static_cast<int>(ascending.size());
    // Because k < n, position k + 1 exists for the More and Less comparisons below.
    if (n < 2 || n > 99 || k < 1 || k >= n)
        return result;
    const auto count = [](const std::vector<RankEntry> &ranking, int position) {
        return ranking[static_cast<std::size_t>(position - 1)].count;
    };
    const auto selectFirst = [&](const std::vector<RankEntry> &ranking) {
        for (int j = 1; j <= k; ++j)
            result.selected.append(ranking[static_cast<std::size_t>(j - 1)].number);
    };
    switch (algorithm) {
    case ForecastAlgorithm::Middle:
        selectSpread(ascending, k, n, 0, result);
        break;
    case ForecastAlgorithm::Autor:
        selectSpread(ascending, k, n, 1, result);
        break;
    case ForecastAlgorithm::More:
        // In an ascending ranking, count(K) is either below count(K + 1) or equal to it. Only the
        // strict case separates the first K cleanly; equality goes to the tie rule.
        if (count(ascending, k) < count(ascending, k + 1))
            selectFirst(ascending);
        else
            splitAtTie(ascending, k, result);
        break;
    case ForecastAlgorithm::Less: {
        // The descending sort runs on the ranking as the ascending sort left it.
        std::vector<RankEntry> descending = ascending;
        selectionSort(descending, true);
        if (count(descending, k) > count(descending, k + 1))
            selectFirst(descending);
        else
            splitAtTie(descending, k, result);
        if (descendingOut)
            *descendingOut = std::move(descending);
        break;
    }
    }
    return result;
}

void applyForecast(BoardState &board, const ForecastResult &result, int n)
{
    // Clearing first means the board ends with exactly the proposal's marks.
    board.clear();
    const int size = layoutFor(n).size;
    const auto mark = [&](int number, std::int32_t value) {
        // Numbers fill the layout row by row, size per row: with size 7, number 10 lands in column
        // 2, row 1. Numbers outside 1..n and cells outside the 10×10 board are skipped.
        const int column = (number - 1) % size;
        const int row = (number - 1) / size;
        if (number >= 1 && number <= n && column < 10 && row < 10)
            board(column, row) = value;
    };
    for (int number : result.selected)
        mark(number, Selected);
    // This loop runs second, so a number in both lists ends up Eliminated.
    for (int number : result.eliminated)
        mark(number, Eliminated);
}
