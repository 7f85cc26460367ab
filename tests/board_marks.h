// Test helper: where a number sits on a board, and marking numbers by value.
#pragma once
#include "board/board_state.h"

#include <initializer_list>

inline BoardCell cellOf(int number, int size)
{
    return {(number - 1) % size, (number - 1) / size};
}

inline void mark(BoardState &board, std::initializer_list<int> numbers, std::int32_t value, int size)
{
    for (int number : numbers) {
        const BoardCell c = cellOf(number, size);
        board(c.column, c.row) = value;
    }
}
