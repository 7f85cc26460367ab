// The random generator and the "Generate one" and "Generate all" operations.
#include "board/board_marking.h"
#include "generate/random_generation.h"

#include "board_marks.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <set>

namespace {
// N = 35, K = 6: a 6 x 6 board whose last cell (5, 5) stands for no number.
constexpr int kN = 35;
constexpr int kK = 6;
constexpr int kSize = 6;

using ::cellOf;
using ::mark;

// The using-declarations above keep the two-argument ::cellOf visible. Without them, this
// one-argument overload would hide it inside the namespace and the call here would not compile.
BoardCell cellOf(int number)
{
    return cellOf(number, kSize);
}

// This forwards to the four-argument ::mark for the fixed 6 x 6 board, which the using-declaration
// keeps visible.
void mark(BoardState &board, std::initializer_list<int> numbers, std::int32_t value)
{
    mark(board, numbers, value, kSize);
}

// The generator is taken by value, so the draws advance a copy and the caller's generator keeps
// its state for later sequences.
std::vector<int> drawSequence(RandomGenerator g, int n, int count)
{
    std::vector<int> out;
    for (int i = 0; i < count; ++i)
        out.push_back(g.draw(n));
    return out;
}
} // namespace

TEST(RandomGenerator, FixedStartAndReseedRepeatTheirSequence)
{
    // Two default-constructed generators must produce the same 20 draws, so the starting state is
    // fixed.
    EXPECT_EQ(drawSequence(RandomGenerator(), 1000, 20), drawSequence(RandomGenerator(), 1000, 20));
    RandomGenerator a, b;
    a.draw(5);
    // Reseeding must discard the draw made before it, so a and b then repeat the same sequence.
    a.reseed(12345);
    b.reseed(12345);
    EXPECT_EQ(drawSequence(a, 1000, 20), drawSequence(b, 1000, 20));
    RandomGenerator c;
    c.reseed(12346);
    // b is unchanged by the earlier copy-based draws, so it still sits at seed 12345 and must
    // differ from seed 12346.
    EXPECT_NE(drawSequence(b, 1000, 20), drawSequence(c, 1000, 20));
}

TEST(RandomGenerator, DrawsStayInRangeAndReachEveryValue)
{
    RandomGenerator g;
    EXPECT_EQ(g.draw(1), 0);
    // A range of 0 returns 0 instead of dividing by zero.
    EXPECT_EQ(g.draw(0), 0); // no range at all: no crash, no division by zero
    for (int n : {2, 7, 50, 100}) {
        std::vector<int> seen(n, 0);
        // A hundred draws per possible value are enough for each value in 0 to n - 1 to appear at
        // least once.
        for (int i = 0; i < 100 * n; ++i) {
            const int v = g.draw(n);
            ASSERT_GE(v, 0);
            ASSERT_LT(v, n);
            ++seen[v];
        }
        for (int v = 0; v < n; ++v)
            EXPECT_GT(seen[v], 0) << "n=" << n << " value " << v;
    }
}

TEST(RandomGenerator, MillisecondsSinceMidnightIsATimeOfDay)
{
    // The result must stay below 86,400,000, the number of milliseconds in a day.
    EXPECT_LT(millisecondsSinceMidnightUtc(), 24u * 60 * 60 * 1000);
}

TEST(GenerateAll, EndsWithExactlyKNeutralPicksUnderEveryClearMode)
{
    BoardState start;
    mark(start, {1, 2, 3}, Selected);
    mark(start, {10, 11, 12, 13, 14, 15, 16, 17, 18, 19}, Eliminated);
    mark(start, {20}, InsertCandidate);

    for (ClearMode mode : {ClearMode::NoClear, ClearMode::ClearAll, ClearMode::ClearSelected,
                           ClearMode::ClearEliminated}) {
        BoardState afterClear = start;
        // afterClear is what each mode leaves before generating. With no clear the three picks
        // stay, so only 3 are added; Clear all leaves room for all 6.
        applyClearMode(afterClear, mode);
        for (std::uint32_t seed = 0; seed < 40; ++seed) {
            BoardState board = start;
            RandomGenerator random;
            // The last argument is the time value the run reseeds from, so the 40 seeds give 40
            // different draws per mode.
            const GenerateResult r = generateAll(board, kSize, kN, kK, mode, random, seed);
            SCOPED_TRACE(testing::Message() << "mode " << int(mode) << " seed " << seed);
            EXPECT_EQ(r.outcome, GenerateResult::Generated);
            // Only cells inside the 6 x 6 board are counted.
            EXPECT_EQ(board.countOnBoard(Selected, kSize), kK);
            EXPECT_EQ(r.added, kK - afterClear.count(Selected));
            // Every cell either kept its state after the clear step or was a neutral number that got selected.
            for (int c = 0; c < 10; ++c) {
                for (int row = 0; row < 10; ++row) {
                    if (board(c, row) == afterClear(c, row))
                        continue;
                    EXPECT_EQ(afterClear(c, row), Neutral) << c << "," << row;
                    EXPECT_EQ(board(c, row), Selected) << c << "," << row;
                    // A newly selected cell must hold a real number, never the blank last cell.
                    EXPECT_NE(cellText(c, row, kSize, kN), kBlankCell);
                }
            }
        }
    }
}

TEST(GenerateAll, ReseedsFromTheGivenTime)
{
    BoardState a, b;
    RandomGenerator ga, gb;
    // An extra draw beforehand changes gb's state. The boards still match because the run reseeds
    // from 4242.
    gb.draw(10); // a different state before the click makes no difference
    generateAll(a, kSize, kN, kK, ClearMode::ClearSelected, ga, 4242);
    generateAll(b, kSize, kN, kK, ClearMode::ClearSelected, gb, 4242);
    EXPECT_EQ(a, b);
}

TEST(Generate, LimitMessageKeepsWhatTheClearStepRemoved)
{
    BoardState start;
    mark(start, {1, 2, 3, 4, 5, 6}, Selected);
    mark(start, {7, 8}, Eliminated);
    for (bool all : {false, true}) {
        BoardState board = start;
        RandomGenerator random;
        // With six selected already equal to K, both generators refuse after ClearEliminated has
        // removed 7 and 8. So changed is true while added stays 0.
        const GenerateResult r = all ? generateAll(board, kSize, kN, kK, ClearMode::ClearEliminated, random, 1)
                                     : generateOne(board, kSize, kN, kK, ClearMode::ClearEliminated, random);
        EXPECT_EQ(r.outcome, GenerateResult::SelectedLimit);
        EXPECT_EQ(r.messageCount, kK);
        EXPECT_EQ(r.added, 0);
        EXPECT_TRUE(r.changed);
        EXPECT_EQ(board.count(Selected), 6);
        EXPECT_EQ(board.count(Eliminated), 0);
    }
}

TEST(GenerateOne, AddsOneUntilTheLimitAndReplacesUnderClearSelected)
{
    BoardState board;
    mark(board, {1, 2, 3}, Selected);
    RandomGenerator random;
    // Starting from three picks, each call adds one number until K = 6, and the seventh call
    // refuses.
    for (int expected = 4; expected <= kK; ++expected) {
        const GenerateResult r = generateOne(board, kSize, kN, kK, ClearMode::NoClear, random);
        EXPECT_EQ(r.outcome, GenerateResult::Generated);
        EXPECT_EQ(board.count(Selected), expected);
    }
    EXPECT_EQ(generateOne(board, kSize, kN, kK, ClearMode::NoClear, random).outcome,
              GenerateResult::SelectedLimit);

    // "Clear select" replaces the whole selection by a single number.
    generateOne(board, kSize, kN, kK, ClearMode::ClearSelected, random);
    EXPECT_EQ(board.count(Selected), 1);
}

TEST(GenerateOne, SameStartStateGivesTheSameNumbers)
{
    BoardState a, b;
    RandomGenerator ga, gb;
    for (int i = 0; i < kK; ++i) {
        generateOne(a, kSize, kN, kK, ClearMode::NoClear, ga);
        generateOne(b, kSize, kN, kK, ClearMode::NoClear, gb);
        EXPECT_EQ(a, b) << "pick " << i;
    }
}

TEST(GenerateOne, EveryNeutralNumberCanBePicked)
{
    BoardState start;
    mark(start, {4, 9}, Eliminated);
    std::set<int> picked;
    for (std::uint32_t seed = 0; seed < 1000; ++seed) {
        BoardState board = start;
        // Each seed gives the generator a different start, so over 1000 seeds every one of the 33
        // neutral numbers should be picked at least once.
        RandomGenerator random(seed);
        generateOne(board, kSize, kN, kK, ClearMode::NoClear, random);
        const QByteArray list = summarizeBoard(board, kSize, kN, kK).selectedList;
        // Only one number is selected, so the list is a single number and toInt reads it directly.
        picked.insert(list.toInt());
    }
    std::set<int> neutral;
    for (int number = 1; number <= kN; ++number)
        if (number != 4 && number != 9)
            neutral.insert(number);
    EXPECT_EQ(picked, neutral);
}

TEST(Generate, StopsWhenNoNeutralNumberIsLeft)
{
    // N = 10, K = 8 on a 4 x 4 board; restored marks (paste) leave more eliminated than N - K allows.
    const int n = 10, k = 8, size = 4;
    struct Case {
        bool all;
        int neutralLeft;
        int added;
    } cases[] = {{true, 0, 0}, {false, 0, 0}, {true, 1, 1}};
    for (const auto &c : cases) {
        BoardState board;
        mark(board, {1, 2, 3, 4, 5}, Selected, size);
        mark(board, {6, 7, 8, 9, 10}, Eliminated, size);
        // This case turns 10 back to neutral, so one free number exists: "Generate all" adds it
        // and then stops with NoFreeNumber, three short of K = 8.
        if (c.neutralLeft)
            mark(board, {10}, Neutral, size);
        RandomGenerator random;
        const GenerateResult r = c.all ? generateAll(board, size, n, k, ClearMode::NoClear, random, 7)
                                       : generateOne(board, size, n, k, ClearMode::NoClear, random);
        EXPECT_EQ(r.outcome, GenerateResult::NoFreeNumber);
        EXPECT_EQ(r.added, c.added);
        // The five earlier picks stay, and any added number comes out of the neutral cells, so the
        // eliminated count drops only by the number set back to neutral.
        EXPECT_EQ(board.count(Selected), 5 + c.added);
        EXPECT_EQ(board.count(Eliminated), 5 - c.neutralLeft);
    }
}
