// Counting the results table for the history window: frequencies, waits since last drawn, hits of a combination.
#include "history/draw_history.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <limits>
#include <optional>

int cellNumber(QByteArrayView text, int n)
{
    int v;
    // One or two digits are nearly every cell; anything else goes through the editor's integer rule.
    if (text.size() == 1) {
        v = text[0] - '0';
        if (v < 0 || v > 9)
            return 0;
    } else if (text.size() == 2 && text[0] >= '0' && text[0] <= '9' && text[1] >= '0' && text[1] <= '9') {
        v = (text[0] - '0') * 10 + (text[1] - '0');
    } else if (text.isEmpty()) {
        return 0;
    } else {
        const std::optional<int> parsed = parseInteger(text);
        if (!parsed)
            return 0;
        v = *parsed;
    }
    return v >= 1 && v <= n ? v : 0;
}

double NumberHistory::average() const
{
    if (n < 1)
        return 0.0;
    long long total = 0;
    for (int v = 1; v <= n; ++v)
        total += counts[static_cast<std::size_t>(v)];
    return static_cast<double>(total) / n;
}

NumberHistory numberHistory(const ResultsTable &table, int n)
{
    n = std::clamp(n, 0, 99);
    NumberHistory h;
    h.n = n;
    const auto size = static_cast<std::size_t>(n) + 1;
    h.counts.assign(size, 0);
    std::vector<int> lastDraw(size, 0); // 1-based index of the last draw holding the number, 0 never
    const int columns = table.columnCount();
    const int rows = table.rowCount();
    for (int r = 1; r < rows; ++r) {
        bool isDraw = false;
        const int draw = h.draws + 1;
        for (int c = 1; c < columns; ++c) {
            const QByteArrayView cell = table.cellView(c, r);
            if (cell.isEmpty())
                continue;
            isDraw = true;
            const auto v = static_cast<std::size_t>(cellNumber(cell, n));
            ++h.counts[v];
            lastDraw[v] = draw;
        }
        if (isDraw)
            ++h.draws;
    }
    h.counts[0] = 0;
    h.sinceLast.assign(size, -1);
    for (std::size_t v = 1; v < size; ++v)
        if (lastDraw[v] > 0)
            h.sinceLast[v] = h.draws - lastDraw[v];
    return h;
}

std::vector<int> overdueRanking(const NumberHistory &history)
{
    std::vector<int> ranking;
    for (int v = 1; v <= history.n; ++v)
        ranking.push_back(v);
    // A never drawn number waits longer than any drawn one.
    const auto wait = [&](int v) {
        const int s = history.sinceLast[static_cast<std::size_t>(v)];
        return s < 0 ? std::numeric_limits<int>::max() : s;
    };
    std::stable_sort(ranking.begin(), ranking.end(), [&](int a, int b) { return wait(a) > wait(b); });
    return ranking;
}

CombinationCheck checkCombination(const ResultsTable &table, int n, const QList<int> &numbers, int bestLimit)
{
    n = std::clamp(n, 0, 99);
    std::array<bool, 100> checked{};
    int k = 0;
    for (int v : numbers)
        if (v >= 1 && v <= n && !checked[static_cast<std::size_t>(v)]) {
            checked[static_cast<std::size_t>(v)] = true;
            ++k;
        }
    CombinationCheck result;
    result.drawsWithHits.assign(static_cast<std::size_t>(k) + 1, 0);
    // The best list is gathered per hit count, latest draws first, each level capped: then the levels
    // are joined from the top. Scanning from the last row gives "latest first" without a sort.
    std::vector<std::vector<int>> levels(static_cast<std::size_t>(k) + 1);
    bestLimit = std::max(bestLimit, 0);
    const int columns = table.columnCount();
    for (int r = table.rowCount() - 1; r >= 1; --r) {
        bool isDraw = false;
        std::uint64_t seen[2] = {0, 0};
        int hits = 0;
        for (int c = 1; c < columns; ++c) {
            const QByteArrayView cell = table.cellView(c, r);
            if (cell.isEmpty())
                continue;
            isDraw = true;
            const int v = cellNumber(cell, n);
            if (v == 0 || !checked[static_cast<std::size_t>(v)])
                continue;
            const std::uint64_t bit = std::uint64_t(1) << (v & 63);
            std::uint64_t &word = seen[v >> 6];
            if (!(word & bit)) { // a number written twice in one draw is one hit
                word |= bit;
                ++hits;
            }
        }
        if (!isDraw)
            continue;
        ++result.draws;
        ++result.drawsWithHits[static_cast<std::size_t>(hits)];
        std::vector<int> &level = levels[static_cast<std::size_t>(hits)];
        if (hits > 0 && static_cast<int>(level.size()) < bestLimit)
            level.push_back(r);
    }
    for (int h = k; h >= 1 && static_cast<int>(result.best.size()) < bestLimit; --h)
        for (int r : levels[static_cast<std::size_t>(h)]) {
            if (static_cast<int>(result.best.size()) >= bestLimit)
                break;
            result.best.push_back({r, h});
        }
    return result;
}

QByteArray drawLabel(const ResultsTable &table, int row)
{
    const QByteArray text = table.cell(0, row);
    return text.trimmed().isEmpty() ? QByteArray::number(row) : text;
}

QList<int> drawNumbers(const ResultsTable &table, int row, int n)
{
    QList<int> list;
    for (int c = 1; c < table.columnCount(); ++c) {
        const int v = cellNumber(table.cellView(c, row), n);
        if (v != 0 && !list.contains(v))
            list.append(v);
    }
    return list;
}
