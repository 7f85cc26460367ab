// The digit filters' Delete and Insert runs and their Clear buttons.
#include "board/board_marking.h"
#include "generate/digit_filters.h"

#include "board_marks.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>

namespace {
// Starts from a value-initialised set, so only the listed digits end up ticked and an empty list
// ticks none.
DigitSet digitsOf(std::initializer_list<int> ticked)
{
    DigitSet set{};
    for (int d : ticked)
        set[d] = true;
    return set;
}

// Reads the mark of one number by turning it into its board cell with the shared cellOf helper, so
// callers can check numbers instead of columns and rows.
std::int32_t stateOf(const BoardState &board, int number, int size)
{
    const BoardCell c = cellOf(number, size);
    return board(c.column, c.row);
}
} // namespace

// Each case marks the board, runs one delete and checks the outcome, the occurrence count and the
// lists afterwards. Occurrences count digits, not numbers: digit 1 appears in 14 numbers up to 49
// but 15 times, because 11 holds it twice. Digits 3 and 8 together match 18 numbers, and 33 and 38
// add one more each, giving 20. Digit 4 would give 15, but 4 and 14 are already eliminated, which
// leaves 13.
TEST(DigitDelete, EliminatesMatchingNeutralNumbersOrRefuses)
{
    struct Case {
        const char *name;
        int n, k;
        ClearMode mode;
        std::initializer_list<int> digits;
        std::initializer_list<int> selected, eliminated, candidates;
        DigitDeleteResult::Outcome outcome;
        int occurrences;
        const char *selectedAfter;
        const char *eliminatedAfter;
    } cases[] = {
        {"digit 0", 49, 6, ClearMode::NoClear, {0}, {}, {}, {}, DigitDeleteResult::Deleted, 4, "", "10,20,30,40"},
        {"digit 1 counts 11 twice", 49, 6, ClearMode::NoClear, {1}, {}, {}, {}, DigitDeleteResult::Deleted, 15, "",
         "1,10,11,12,13,14,15,16,17,18,19,21,31,41"},
        {"occurrences reach N - K", 10, 8, ClearMode::NoClear, {1}, {}, {}, {},
         DigitDeleteResult::OccurrenceLimit, 2, "", ""},
        {"selected numbers stay", 49, 6, ClearMode::NoClear, {5}, {5, 15}, {}, {}, DigitDeleteResult::Deleted, 5,
         "5,15", "25,35,45"},
        {"no digit ticked", 49, 6, ClearMode::NoClear, {}, {3}, {4}, {}, DigitDeleteResult::Deleted, 0, "3", "4"},
        {"eliminated numbers are not counted again", 49, 6, ClearMode::NoClear, {4}, {}, {4, 14}, {},
         DigitDeleteResult::Deleted, 13, "", "4,14,24,34,40,41,42,43,44,45,46,47,48,49"},
        {"digit 0 takes an insert candidate", 49, 6, ClearMode::NoClear, {0}, {}, {}, {20},
         DigitDeleteResult::Deleted, 4, "", "10,20,30,40"},
        {"digit 2 leaves an insert candidate", 49, 6, ClearMode::NoClear, {2}, {}, {}, {12},
         DigitDeleteResult::Deleted, 15, "", "2,20,21,22,23,24,25,26,27,28,29,32,42"},
        {"several digits", 49, 6, ClearMode::NoClear, {3, 8}, {}, {}, {}, DigitDeleteResult::Deleted, 20, "",
         "3,8,13,18,23,28,30,31,32,33,34,35,36,37,38,39,43,48"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // The board side comes from the layout for N, for example 7 for N = 49, so the cell
        // mapping matches the one the code under test uses.
        const int size = layoutFor(c.n).size;
        BoardState board;
        mark(board, c.selected, Selected, size);
        mark(board, c.eliminated, Eliminated, size);
        mark(board, c.candidates, InsertCandidate, size);
        // The snapshot is compared only when the run refuses, to show that a refusal leaves every
        // mark as it was.
        const BoardState before = board;

        // With N = 10 and K = 8, digit 1 occurs in 1 and 10, two occurrences, which equals N - K =
        // 2. That run must refuse and change nothing.
        const DigitDeleteResult r = applyDigitDelete(board, size, c.n, c.k, c.mode, digitsOf(c.digits));

        EXPECT_EQ(r.outcome, c.outcome);
        EXPECT_EQ(r.occurrences, c.occurrences);
        // A Deleted run may change the board, so only the other outcomes require it to be
        // unchanged.
        if (c.outcome != DigitDeleteResult::Deleted) {
            EXPECT_EQ(board, before);
        }
        const BoardSummary s = summarizeBoard(board, size, c.n, c.k);
        EXPECT_EQ(s.selectedList, QByteArray(c.selectedAfter));
        EXPECT_EQ(s.eliminatedList, QByteArray(c.eliminatedAfter));
        // No case, refused or not, may leave more than N - K numbers eliminated.
        EXPECT_LE(s.eliminatedCount, c.n - c.k);
    }
}

TEST(DigitDelete, FullEliminationRefusesAfterTheClearStep)
{
    // N - K = 3 numbers already eliminated; "Clear select" removes the selection before the refusal.
    const int n = 9, k = 6, size = 3;
    BoardState board;
    mark(board, {1, 2}, Selected, size);
    mark(board, {7, 8, 9}, Eliminated, size);
    // Digit 5 matches only 5, which is neutral, yet the run still refuses because the eliminated
    // count already equals N - K. The message count is that limit, 3.
    const DigitDeleteResult r = applyDigitDelete(board, size, n, k, ClearMode::ClearSelected, digitsOf({5}));
    EXPECT_EQ(r.outcome, DigitDeleteResult::EliminatedLimit);
    EXPECT_EQ(r.messageCount, 3);
    // The selection of 1 and 2 is gone even though the run refused, showing that the clear step
    // ran before the limit check.
    EXPECT_EQ(board.count(Selected), 0);
    EXPECT_EQ(board.count(Eliminated), 3);
}

TEST(DigitInsert, SelectsRandomCandidatesUpToK)
{
    // K = 6 with 2 selected and digit 7: four of 7, 17, 27, 37, 47 become selected, the fifth stays a candidate.
    const int n = 49, k = 6, size = 7;
    BoardState board;
    mark(board, {1, 2}, Selected, size);
    RandomGenerator random;
    // A default-constructed generator is used, so which four of the five matching numbers get
    // selected depends only on its fixed starting state.
    const DigitInsertResult r = applyDigitInsert(board, size, n, k, ClearMode::NoClear, digitsOf({7}), random);
    EXPECT_EQ(r.outcome, DigitInsertResult::Inserted);
    // Four is K minus the two numbers already selected, and the one matching number left over
    // keeps the candidate mark.
    EXPECT_EQ(r.inserted, 4);
    EXPECT_EQ(r.candidatesLeft, 1);
    int selectedSevens = 0;
    for (int number : {7, 17, 27, 37, 47})
        selectedSevens += stateOf(board, number, size) == Selected;
    EXPECT_EQ(selectedSevens, 4);
    EXPECT_EQ(board.count(Selected), 6);
    // The left-over candidate is listed nowhere.
    EXPECT_EQ(summarizeBoard(board, size, n, k).selectedCount, 6);

    // The next run resets it first, even when it then refuses with the K message.
    const BoardState withCandidate = board;
    // The same digit again, with six numbers already selected, must be refused with K as the
    // message count.
    const DigitInsertResult again = applyDigitInsert(board, size, n, k, ClearMode::NoClear, digitsOf({7}), random);
    EXPECT_EQ(again.outcome, DigitInsertResult::SelectedLimit);
    EXPECT_EQ(again.messageCount, 6);
    EXPECT_EQ(board.count(InsertCandidate), 0);
    // The expected board is the earlier one with every InsertCandidate turned back to Neutral. The
    // refused run may reset candidates but touch nothing else.
    BoardState expected = withCandidate;
    for (auto &column : expected.e)
        for (auto &v : column)
            if (v == InsertCandidate)
                v = Neutral;
    EXPECT_EQ(board, expected);
}

// Each case runs one insert with a fresh generator and checks how many numbers end selected and
// how many candidates remain. With no clear step, three selected numbers leave room for three of
// the 14 numbers holding a 1, so 11 stay candidates. After "Clear select" there is room for six,
// so 8 stay.
TEST(DigitInsert, CasesByClearModeAndCandidates)
{
    struct Case {
        const char *name;
        int n, k;
        ClearMode mode;
        std::initializer_list<int> digits;
        std::initializer_list<int> selected;
        int selectedAfter;
        int candidatesLeft;
    } cases[] = {
        // Fewer candidates than K - S: all of 9, 19, 29, 39, 49 become selected and S stays below K.
        {"too few candidates", 49, 6, ClearMode::ClearSelected, {9}, {2, 3, 4}, 5, 0},
        // "Clear select" drops the old selection, so K of the 14 numbers with digit 1 are selected.
        {"clear select", 49, 6, ClearMode::ClearSelected, {1}, {2, 3, 4}, 6, 8},
        {"no clear", 49, 6, ClearMode::NoClear, {1}, {2, 3, 4}, 6, 11},
        // Every digit on a 6 x 6 board: the blank cell never matches and is never chosen.
        {"blank cell", 35, 34, ClearMode::NoClear, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}, {}, 34, 1},
        {"no digit", 49, 6, ClearMode::NoClear, {}, {}, 0, 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const int size = layoutFor(c.n).size;
        BoardState board;
        mark(board, c.selected, Selected, size);
        RandomGenerator random;
        const DigitInsertResult r = applyDigitInsert(board, size, c.n, c.k, c.mode, digitsOf(c.digits), random);
        EXPECT_EQ(r.outcome, DigitInsertResult::Inserted);
        EXPECT_EQ(board.count(Selected), c.selectedAfter);
        EXPECT_EQ(r.candidatesLeft, c.candidatesLeft);
        EXPECT_EQ(board.count(InsertCandidate), c.candidatesLeft);
        // Only a board with more cells than N has the blank last cell, which must stay Neutral
        // even when every digit is ticked.
        if (size * size > c.n) {
            EXPECT_EQ(board(size - 1, size - 1), Neutral);
        }
        // Every selected or left-over number carries a ticked digit, unless it was selected before.
        for (int number = 1; number <= c.n; ++number) {
            const std::int32_t v = stateOf(board, number, size);
            // Neutral cells and numbers marked before the run are skipped. Under ClearSelected the
            // earlier picks become neutral and are skipped as well.
            if (v == Neutral || std::find(c.selected.begin(), c.selected.end(), number) != c.selected.end())
                continue;
            bool match = false;
            for (int d : c.digits)
                match = match || textHasDigit(QByteArray::number(number), d);
            EXPECT_TRUE(match) << number;
        }
    }
}

// Two generators in the same state must give identical boards and must end in the same state, so a
// run's picks and its use of the generator depend only on the state it starts from.
TEST(DigitInsert, SamePicksFromTheSameGeneratorState)
{
    const int n = 49, k = 6, size = 7;
    BoardState a, b;
    RandomGenerator ga, gb;
    applyDigitInsert(a, size, n, k, ClearMode::ClearSelected, digitsOf({1, 2}), ga);
    applyDigitInsert(b, size, n, k, ClearMode::ClearSelected, digitsOf({1, 2}), gb);
    EXPECT_EQ(a, b);
    EXPECT_EQ(ga.state(), gb.state());
}

// Each clear button resets only its own marks. The delete clear removes only Eliminated marks,
// while the insert clear removes Selected and InsertCandidate marks but keeps the eliminated 3.
TEST(DigitFilters, ClearButtonsOnTheBoard)
{
    const int size = 7;
    BoardState board;
    mark(board, {1, 2}, Selected, size);
    mark(board, {3}, Eliminated, size);
    mark(board, {4}, InsertCandidate, size);

    BoardState del = board;
    clearDigitDelete(del);
    EXPECT_EQ(del.count(Eliminated), 0);
    EXPECT_EQ(del.count(Selected), 2);
    EXPECT_EQ(del.count(InsertCandidate), 1);

    BoardState ins = board;
    clearDigitInsert(ins);
    EXPECT_EQ(ins.count(Selected), 0);
    EXPECT_EQ(ins.count(InsertCandidate), 0);
    EXPECT_EQ(ins.count(Eliminated), 1);
}

TEST(DigitFilters, DigitMatchUsesBothCharacters)
{
    // A digit matches when it is either character of the text, first or second.
    EXPECT_TRUE(textHasDigit("7", 7));
    EXPECT_TRUE(textHasDigit("17", 7));
    EXPECT_TRUE(textHasDigit("71", 7));
    EXPECT_FALSE(textHasDigit("1", 7));
    // The blank cell's text matches none of the ten digits, so digit filters can never pick or
    // eliminate it.
    for (int d = 0; d < 10; ++d)
        EXPECT_FALSE(textHasDigit(kBlankCell, d));
}
