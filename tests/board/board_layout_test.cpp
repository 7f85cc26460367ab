// The board layout for every board size and the cell texts.
#include "board/board_state.h"

#include <gtest/gtest.h>

// Each case covers a range of N that shares one square side, the smallest that holds N (37 to 49
// give 7, 50 gives 8); in every case the cell width equals 310 divided by the side, rounded down,
// less 1, so 310 / 7 = 44 gives 43.
TEST(BoardLayout, SizeCellAndGridForEveryBoardSize)
{
    struct Case {
        int firstN, lastN, size, cell, grid;
    } cases[] = {
        {2, 4, 2, 154, 314},   {5, 9, 3, 102, 314},   {10, 16, 4, 76, 311},
        {17, 25, 5, 61, 314},  {26, 36, 6, 50, 311},  {37, 49, 7, 43, 314},
        {50, 64, 8, 37, 311},  {65, 81, 9, 33, 314},  {82, 99, 10, 30, 319},
    };
    for (const auto &c : cases) {
        for (int n = c.firstN; n <= c.lastN; ++n) {
            const BoardLayout l = layoutFor(n, 310);
            EXPECT_EQ(l.size, c.size) << "N=" << n;
            EXPECT_EQ(l.cell, c.cell) << "N=" << n;
            // Boards below 10 numbers get 3 extra pixels: 9 -> 314 (311 + 3), 10 -> 311.
            EXPECT_EQ(l.grid, c.grid) << "N=" << n;
        }
    }
}

// A cell at column c, row r shows r * size + c + 1, and two spaces once that passes N: for N = 50
// (size 8), (1, 6) gives 50 and (2, 6) gives 51, hence blank.
TEST(BoardLayout, CellTextsRunInReadingOrderWithBlanksPastN)
{
    struct Case {
        int n;
        int column, row;
        const char *text;
    } cases[] = {
        {2, 0, 0, "1"},   {2, 1, 0, "2"},   {2, 0, 1, "  "},  {2, 1, 1, "  "},
        {49, 6, 6, "49"}, {49, 0, 1, "8"},  {49, 6, 0, "7"},
        {50, 0, 6, "49"}, {50, 1, 6, "50"}, {50, 2, 6, "  "}, {50, 0, 7, "  "}, {50, 7, 7, "  "},
        {99, 8, 9, "99"}, {99, 9, 9, "  "}, {99, 9, 0, "10"},
    };
    for (const auto &c : cases) {
        // The side is taken from layoutFor, so each case needs only N and the cell.
        const int size = layoutFor(c.n).size;
        EXPECT_EQ(cellText(c.column, c.row, size, c.n), QByteArray(c.text))
            << "N=" << c.n << " (" << c.column << "," << c.row << ")";
    }
}
