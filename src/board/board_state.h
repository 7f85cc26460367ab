// The board: the mark table indexed [column][row], and the layout rule for a lottery of N numbers.
#pragma once
#include <QByteArray>

#include <array>
#include <cstdint>

// Mark values of a board entry.
enum Mark : std::int32_t { Neutral = 0, Selected = 1, Eliminated = -1, InsertCandidate = 2 };

// 10 x 10 entries, column-major: the ten entries of one column are adjacent.
struct BoardState {
    std::array<std::array<std::int32_t, 10>, 10> e{};

    std::int32_t &operator()(int column, int row) { return e[column][row]; }
    std::int32_t operator()(int column, int row) const { return e[column][row]; }
    void clear() { e = {}; }
    // Over all 100 entries.
    int count(std::int32_t value) const
    {
        int n = 0;
        for (const auto &col : e)
            for (auto v : col)
                n += (v == value);
        return n;
    }
    // Over the board's size x size cells only.
    int countOnBoard(std::int32_t value, int size) const
    {
        int n = 0;
        for (int c = 0; c < size && c < 10; ++c)
            for (int r = 0; r < size && r < 10; ++r)
                n += (e[c][r] == value);
        return n;
    }
    friend bool operator==(const BoardState &, const BoardState &) = default;
};

// The copy buffer of the copy and paste buttons has exactly the board's layout and values.
using MarkCopyBuffer = BoardState;

// A board cell, column and row counted from 0.
struct BoardCell {
    int column = 0;
    int row = 0;
    friend bool operator==(const BoardCell &, const BoardCell &) = default;
};

// Geometry of the board for N, given the board's reference height.
struct BoardLayout {
    int n = 0;    // highest number
    int size = 0; // C: columns = rows
    int cell = 0; // w: cell width and height
    int grid = 0; // S: the board's width and height in pixels
};

constexpr int kBoardRefHeight = 310;
BoardLayout layoutFor(int n, int refHeight = kBoardRefHeight);

// The blank text of a cell that stands for no number.
inline const QByteArray kBlankCell = QByteArrayLiteral("  ");
// Text of cell (column, row) on a board of size C for N: the number, or the blank "  ".
QByteArray cellText(int column, int row, int size, int n);
