// Draws of 6 from 49 as a results site exports them, and the floors of the import's fill and the
// forecast's count: the plainest code doing the same work.
#pragma once
#include "results/results_table.h"

#include <QByteArray>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdint>
#include <cstring>
#include <random>
#include <vector>

inline constexpr int kBenchK = 6;
inline constexpr int kBenchN = 49;

// Calls each(d, draw) for the draws d = 1..count, each kBenchK distinct numbers of 1..kBenchN in
// ascending order (a std::array); the same draws on every run.
template <class F>
void forEachDraw(int count, F &&each)
{
    std::mt19937 rng(20240601);
    std::array<int, kBenchN> pool;
    for (int i = 0; i < kBenchN; ++i)
        pool[i] = i + 1;
    for (int d = 1; d <= count; ++d) {
        // A partial shuffle picks the distinct numbers.
        for (int i = 0; i < kBenchK; ++i)
            std::swap(pool[i], pool[i + std::uniform_int_distribution<int>(0, kBenchN - 1 - i)(rng)]);
        std::array<int, kBenchK> draw;
        std::copy_n(pool.begin(), kBenchK, draw.begin());
        std::sort(draw.begin(), draw.end());
        each(d, draw);
    }
}

// `draws` lines of 6 distinct numbers in ascending order, separated by commas, ending in CR LF.
inline QByteArray drawText(int draws)
{
    QByteArray text;
    text.reserve(static_cast<qsizetype>(draws) * 20);
    forEachDraw(draws, [&](int, const std::array<int, kBenchK> &draw) {
        for (int i = 0; i < kBenchK; ++i) {
            if (i)
                text.append(',');
            text.append(QByteArray::number(draw[i]));
        }
        text.append("\r\n", 2);
    });
    return text;
}

// The floor of the import's fill: the table's cells as 8-byte slots (length, then up to 7 bytes) in one
// fresh zeroed block (the huge-page mapping a big table gets), written in one pass over the text: the
// header row, each row's number, each field; then freed, as a table is. Returns the rows filled.
inline std::size_t plainFill(const QByteArray &text, int k)
{
    const std::size_t columns = static_cast<std::size_t>(k) + 1;
    const std::size_t lines = static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n'));
    const std::size_t bytes = (lines + 20) * columns * 8;
    auto *block = static_cast<std::uint64_t *>(allocateLargeArray(bytes));
    if (bytes < (std::size_t(2) << 20))
        std::memset(block, 0, bytes); // small blocks come from the heap, not zeroed
    const auto put = [&](std::size_t row, std::size_t column, const char *p, std::size_t n) {
        std::uint64_t v = n;
        for (std::size_t i = 0; i < n; ++i)
            v |= std::uint64_t(static_cast<unsigned char>(p[i])) << (8 * (i + 1));
        block[row * columns + column] = v;
    };
    char number[24];
    for (int c = 1; c <= k; ++c)
        put(0, static_cast<std::size_t>(c), number, static_cast<std::size_t>(std::to_chars(number, number + 24, c).ptr - number));
    std::size_t row = 1, column = 1;
    const char *field = text.constData();
    for (const char *p = text.constData(), *end = p + text.size(); p < end; ++p) {
        if (*p == ',' || *p == '\r') {
            put(row, column++, field, static_cast<std::size_t>(p - field));
        } else if (*p == '\n') {
            put(row, 0, number, static_cast<std::size_t>(std::to_chars(number, number + 24, row).ptr - number));
            ++row;
            column = 1;
        } else {
            continue;
        }
        field = p + 1;
    }
    benchmark::DoNotOptimize(block);
    benchmark::ClobberMemory();
    freeLargeArray(block, bytes);
    return row - 1;
}

// The numbers of the text's draws, one byte each, in file order.
inline std::vector<std::uint8_t> drawNumbers(const QByteArray &text)
{
    std::vector<std::uint8_t> numbers;
    numbers.reserve(static_cast<std::size_t>(text.size() / 3));
    int v = 0;
    for (const char ch : text) {
        if (ch >= '0' && ch <= '9') {
            v = v * 10 + (ch - '0');
        } else if (v) {
            numbers.push_back(static_cast<std::uint8_t>(v));
            v = 0;
        }
    }
    return numbers;
}

// The floor of the forecast's count: every number counted into an array.
inline std::array<int, 100> plainCount(const std::vector<std::uint8_t> &numbers)
{
    std::array<int, 100> counts{};
    for (const std::uint8_t v : numbers)
        ++counts[v];
    return counts;
}
