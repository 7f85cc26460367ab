// Random generation: the clear mode step and the "Generate one" and "Generate all" operations on the board.
#pragma once
#include "board/board_state.h"
#include "generate/balance_filters.h"
#include "generate/random_generator.h"

#include <QList>

// The clear mode of the "Accidentally" tab: which marks the generators and digit filters remove first.
enum class ClearMode { NoClear, ClearAll, ClearSelected, ClearEliminated };

// Removes the marks of the mode over all 100 entries (ClearAll also resets insert candidates).
void applyClearMode(BoardState &board, ClearMode mode);

// The neutral numbers of the board (entry 0, not blank), columns outer and rows inner.
QList<BoardCell> generationCandidates(const BoardState &board, int size, int n);

struct GenerateResult {
    enum Outcome {
        Generated,     // the caller parks the current cell and repaints
        SelectedLimit, // K or more were selected after the clear step: the selected-limit message with
                       // messageCount = K; nothing generated, what the clear step removed stays removed
        NoFreeNumber,  // no neutral number was left while fewer than K were selected: the numbers chosen
                       // before stay selected; the caller reports it, parks and repaints
        NoBalancedCombination, // no combination passes the balance filters: the board is as it was
    };
    Outcome outcome = Generated;
    int messageCount = 0;  // K for SelectedLimit
    int added = 0;         // numbers newly selected
    bool changed = false;  // the board differs from before the call (clear step included)
};

// "Generate one": clear step, limit check, then one neutral number chosen uniformly (attempts draw
// draw(M + 1) over the M candidates; 0 selects nothing and the attempt repeats). Never reseeds.
GenerateResult generateOne(BoardState &board, int size, int n, int k, ClearMode mode, RandomGenerator &random);

// "Generate all": reseeds the generator with reseedMs (the caller passes millisecondsSinceMidnightUtc()),
// clear step, limit check, then attempts as for "Generate one" until K numbers are selected on the board.
GenerateResult generateAll(BoardState &board, int size, int n, int k, ClearMode mode, RandomGenerator &random,
                           std::uint32_t reseedMs);

// "Generate all" with balance filters (at least one on): reseeds, clear step and limit check as above, then
// completes the surviving selection with one combination drawn uniformly among all that pass the filters.
// When none passes (NoBalancedCombination) or too few neutral numbers are left (NoFreeNumber), the board
// is put back as it was before the call, clear step included.
GenerateResult generateAllBalanced(BoardState &board, int size, int n, int k, ClearMode mode, RandomGenerator &random,
                                   std::uint32_t reseedMs, const BalanceFilters &filters);
