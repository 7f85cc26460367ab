// Figures of the past draws: how often each number was drawn, how long ago, and how a combination would have done.
#pragma once
#include "results/results_table.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QList>

#include <vector>

// The number 1..N a results cell holds, read by its value ("7", "07" and " 7" are all 7), or 0 when the
// cell holds no number of 1..N. Unlike the forecast's exact-text rule, an imported "07" counts here.
int cellNumber(QByteArrayView text, int n);

// A draw is a data row with at least one non-empty cell; rows are in the order of the table, the
// oldest draw first (add-from-board appends below the last draw).
struct NumberHistory {
    int n = 0;
    int draws = 0;
    std::vector<int> counts;    // index 1..N: cells holding the number (twice in one draw counts twice)
    std::vector<int> sinceLast; // index 1..N: draws held after the last draw with the number; -1 never drawn

    double average() const; // mean count over 1..N
};
NumberHistory numberHistory(const ResultsTable &table, int n);

// The numbers 1..N, the longest waiting first: never drawn first, then by draws since last drawn,
// descending; equal waits by ascending number.
std::vector<int> overdueRanking(const NumberHistory &history);

struct DrawHit {
    int row = 0;  // table row of the draw
    int hits = 0; // how many of the checked numbers it holds
    friend bool operator==(const DrawHit &, const DrawHit &) = default;
};

struct CombinationCheck {
    int draws = 0;
    std::vector<int> drawsWithHits; // index h = 0..count of checked numbers: draws holding exactly h of them
    std::vector<DrawHit> best;      // draws with at least one hit, most hits first, the latest first among equals
};
// Checks the numbers (distinct, 1..N) against every draw; keeps at most bestLimit draws in the best list.
CombinationCheck checkCombination(const ResultsTable &table, int n, const QList<int> &numbers, int bestLimit);

// The draw number shown for a row: the draw column's text, else the row number.
QByteArray drawLabel(const ResultsTable &table, int row);
// The numbers of 1..N a row holds, in column order, each once.
QList<int> drawNumbers(const ResultsTable &table, int row, int n);
