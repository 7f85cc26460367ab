// Board layout rule.
#include "board/board_state.h"

#include <cmath>

// The side is the square root rounded up: N = 49 gives 7, N = 50 gives 8.
BoardLayout layoutFor(int n, int refHeight)
{
    BoardLayout l;
    l.n = n;
    const double s = std::sqrt(static_cast<double>(n));
    const int whole = static_cast<int>(s);
    l.size = (s == whole) ? whole : whole + 1;
    l.cell = (refHeight - l.size) / l.size;
    // Each cell plus two pixels, less one; fewer than ten numbers add three.
    l.grid = l.size * (l.cell + 2) - 1 + (n < 10 ? 3 : 0);
    return l;
}

QByteArray cellText(int column, int row, int size, int n)
{
    const int number = row * size + column + 1;
    return number <= n ? QByteArray::number(number) : kBlankCell;
}
