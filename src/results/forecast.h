// The forecast: ranks the numbers 1..N by how often the results table holds them and proposes marks.
#pragma once
#include "board/board_state.h"
#include "results/results_table.h"

#include <QList>

#include <vector>

// The algorithms by the captions of their radio buttons.
enum class ForecastAlgorithm {
    Autor,  // K numbers spread evenly over the ranking, one step below Middle
    Middle, // K numbers spread evenly over the ranking
    More,   // the K least frequent numbers
    Less,   // the K most frequent numbers
};

struct ForecastResult {
    enum Message {
        NoMessage,
        TieWithEliminated, // language line 54, CR LF, language line 55
        TieNothingMarked,  // language line 59: a tie that eliminated nothing
    };
    QList<int> selected;   // numbers to select, in the order proposed
    QList<int> eliminated; // numbers to eliminate
    bool switchToNoClearAll = false; // set the clear mode to "No clear all"
    Message message = NoMessage;
};

struct RankEntry {
    int number = 0;
    int count = 0;
    friend bool operator==(const RankEntry &, const RankEntry &) = default;
};

// How often each number 1..N is the value of a data cell (rows 1.., columns 1..); index 0 unused.
// A cell counts by its decimal value whatever its leading zeros ("07" and "7" are 7); a cell with any
// other character (" 7", "+7") counts for nothing.
std::vector<int> countNumbers(const ResultsTable &table, int n);
// Sorts the ranking by count, least frequent first (descending: most frequent first), with the
// selection procedure that takes the first smallest (largest) remaining count. It is not stable: numbers
// of equal count end up in the order its exchanges leave them, and that order decides which numbers
// Middle and Autor pick, so the same table always gives the same proposal.
void selectionSort(std::vector<RankEntry> &ranking, bool descending);
// The ascending ranking of 1..N (entry 0 is position 1).
std::vector<RankEntry> forecastRanking(const ResultsTable &table, int n);
// The ascending ranking of the numbers 1..N of counts (index 0 unused, N = counts.size() - 1).
std::vector<RankEntry> rankingFromCounts(const std::vector<int> &counts);

// The proposal for K from N (1 <= K < N <= 99).
ForecastResult forecast(const ResultsTable &table, int k, int n, ForecastAlgorithm algorithm);
// The same proposal from the ascending ranking of 1..N (as rankingFromCounts gives it): what the forecast
// proposes for any table whose counts gave that ranking. For Less, `descending` (when given) receives the
// descending ranking the proposal was read from.
ForecastResult forecastFromRanking(const std::vector<RankEntry> &ascending, int k, ForecastAlgorithm algorithm,
                                   std::vector<RankEntry> *descending = nullptr);

// Wipes every mark of the board and sets the proposal's marks on the board cells of its numbers.
void applyForecast(BoardState &board, const ForecastResult &result, int n);
