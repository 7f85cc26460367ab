// Digit filters: eliminate or select the board's numbers by their decimal digits.
#pragma once
#include "board/board_state.h"
#include "generate/random_generation.h"
#include "generate/random_generator.h"

#include <array>

// Which of the digits 0..9 are ticked.
using DigitSet = std::array<bool, 10>;

// A cell text matches digit d when its first or (for two characters) its second character is d.
bool textHasDigit(const QByteArray &text, int digit);

struct DigitDeleteResult {
    enum Outcome {
        Deleted,         // the caller parks the current cell and repaints
        EliminatedLimit, // N - K <= E: language line 12, " ", messageCount (= N - K), " ", language line 11
        OccurrenceLimit, // N - K <= E + O: language line 24 alone
    };
    Outcome outcome = Deleted;
    int messageCount = 0;      // N - K for EliminatedLimit
    int eliminatedBefore = 0;  // E, after the clear step
    int occurrences = 0;       // O: ticked-digit occurrences in cells not eliminated (0 when not reached)
    int eliminated = 0;        // numbers newly eliminated
};

// The Delete run: clear step, E, refusal, occurrence count O, refusal, then every matching cell of a
// ticked digit becomes eliminated: a neutral one for digits 1..9, a neutral one or an insert candidate for
// digit 0. Selected numbers are never eliminated. A refusal keeps what the clear step removed.
DigitDeleteResult applyDigitDelete(BoardState &board, int size, int n, int k, ClearMode mode,
                                   const DigitSet &digits);

struct DigitInsertResult {
    enum Outcome {
        Inserted,      // the caller parks the current cell and repaints
        SelectedLimit, // K <= S: language line 10, " ", messageCount (= K), " ", language line 11
    };
    Outcome outcome = Inserted;
    int messageCount = 0;    // K for SelectedLimit
    int inserted = 0;        // numbers newly selected
    int candidatesLeft = 0;  // candidates that keep the value 2
};

// The Insert run: old candidates 2 -> 0, clear step, S, refusal, neutral matching cells -> 2, then while
// fewer than K are selected and candidates remain, one candidate chosen uniformly (random.draw over the
// candidates, columns outer and rows inner) becomes selected. Never reseeds.
DigitInsertResult applyDigitInsert(BoardState &board, int size, int n, int k, ClearMode mode,
                                   const DigitSet &digits, RandomGenerator &random);

// The Delete group's Clear button on the board: every eliminated mark removed (the window unticks the boxes).
void clearDigitDelete(BoardState &board);
// The Insert group's Clear button on the board: insert candidates and selected marks removed.
void clearDigitInsert(BoardState &board);
