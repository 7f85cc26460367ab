// Marking the board: the press rule, the counts and lists of the drawing pass, clearing, parking, copy and paste.
#include "board/board_marking.h"

namespace {
// The extra bound of 10 keeps indices inside the 10 x 10 entries even when size is larger.
bool onBoard(int column, int row, int size)
{
    return column >= 0 && row >= 0 && column < size && row < size && column < 10 && row < 10;
}

// Runs over every stored entry, cells past size and N included.
void replaceValue(BoardState &board, std::int32_t from, std::int32_t to)
{
    for (auto &col : board.e)
        for (auto &v : col)
            if (v == from)
                v = to;
}
} // namespace

PressResult pressCell(BoardState &board, int column, int row, Qt::MouseButton button, int size, int n, int k)
{
    PressResult result;
    if (!onBoard(column, row, size))
        return result;
    // The limits use the counts as they were before this press.
    const int selected = board.countOnBoard(Selected, size);
    const int eliminated = board.countOnBoard(Eliminated, size);

    result.cell = {column, row};
    // A blank cell still reports its position, so the caller can move the current cell, but its
    // entry is never touched.
    if (cellText(column, row, size, n) == kBlankCell) {
        result.effect = PressResult::Blank;
        return result;
    }
    result.effect = PressResult::Pressed;

    std::int32_t &entry = board(column, row);
    const std::int32_t before = entry;
    // Any button other than left or right leaves the entry as it is, with effect Pressed and
    // changed false.
    if (button == Qt::LeftButton) {
        if (entry == Neutral || entry == Eliminated) {
            if (selected < k) {
                entry = Selected;
            } else {
                result.message = LimitMessage::SelectedLimit;
                result.messageCount = k;
            }
        } else {
            entry = Neutral; // a selected number or an insert candidate
        }
    } else if (button == Qt::RightButton) {
        if (entry == Neutral || entry == Selected) {
            // For example, N = 49 and K = 6 allow at most 43 eliminated numbers.
            if (eliminated < n - k) {
                entry = Eliminated;
            } else {
                result.message = LimitMessage::EliminatedLimit;
                result.messageCount = n - k;
            }
        } else {
            entry = Neutral; // an eliminated number or an insert candidate
        }
    }
    // false when a limit stopped the press or the button has no rule.
    result.changed = entry != before;
    return result;
}

std::optional<BoardCell> cellAtPoint(int x, int y, const BoardLayout &layout)
{
    // Each cell is w pixels plus one line. With w = 20, x = 45 gives column 45 / 21 = 2. A step of
    // 0 or less would divide by zero.
    const int step = layout.cell + 1;
    if (step <= 0)
        return std::nullopt;
    const BoardCell cell{x / step, y / step};
    if (!onBoard(cell.column, cell.row, layout.size))
        return std::nullopt;
    return cell;
}

PressResult pressAt(BoardState &board, const BoardLayout &layout, int x, int y, Qt::MouseButton button, int k)
{
    // Checked first because truncation toward zero would map x = -5 to column 0.
    if (x < 0 || y < 0)
        return {};
    const auto cell = cellAtPoint(x, y, layout);
    if (!cell)
        return {};
    return pressCell(board, cell->column, cell->row, button, layout.size, layout.n, k);
}

BoardSummary summarizeBoard(const BoardState &board, int size, int n, int k)
{
    BoardSummary s;
    // The lists come out in reading order, row by row and left to right within a row.
    for (int r = 0; r < size && r < 10; ++r) {
        for (int c = 0; c < size && c < 10; ++c) {
            const std::int32_t v = board(c, r);
            if (v != Selected && v != Eliminated)
                continue;
            QByteArray &list = v == Selected ? s.selectedList : s.eliminatedList;
            if (!list.isEmpty())
                list += ',';
            list += cellText(c, r, size, n);
            ++(v == Selected ? s.selectedCount : s.eliminatedCount);
        }
    }
    // Can go below zero when a paste brought in more than K selected numbers.
    s.remaining = k - s.selectedCount;
    return s;
}

PointedNumber pointedNumber(const BoardState &board, const BoardLayout &layout, int x, int y)
{
    PointedNumber p;
    const auto cell = cellAtPoint(x, y, layout);
    if (!cell)
        return p;
    p.text = cellText(cell->column, cell->row, layout.size, layout.n);
    const std::int32_t v = board(cell->column, cell->row);
    // Insert candidates and any other state are reported as Neutral.
    p.state = (v == Selected || v == Eliminated) ? v : std::int32_t(Neutral);
    return p;
}

void clearAllMarks(BoardState &board)
{
    board.clear();
}

void clearSelectedMarks(BoardState &board)
{
    replaceValue(board, Selected, Neutral);
}

void clearEliminatedMarks(BoardState &board)
{
    replaceValue(board, Eliminated, Neutral);
}

std::optional<BoardCell> parkingCell(const BoardState &board, int size)
{
    // Each neutral cell overwrites the previous one, so the last in reading order wins.
    std::optional<BoardCell> last;
    for (int r = 0; r < size && r < 10; ++r)
        for (int c = 0; c < size && c < 10; ++c)
            if (board(c, r) == Neutral)
                last = BoardCell{c, r};
    return last;
}

CopyResult copyMarks(CopyKind kind, const BoardState &board, MarkCopyBuffer &buffer, int size, int n, int k,
                     const QString &selectedWord, const QString &eliminatedWord)
{
    // All 100 entries are copied whatever the board size, while the clipboard lists cover only the
    // size x size cells.
    for (int c = 0; c < 10; ++c) {
        for (int r = 0; r < 10; ++r) {
            const std::int32_t v = board(c, r);
            switch (kind) {
            case CopyKind::All: buffer(c, r) = v; break;
            case CopyKind::Selected: buffer(c, r) = v == Selected ? v : 0; break;
            case CopyKind::Eliminated: buffer(c, r) = v == Eliminated ? v : 0; break;
            }
        }
    }
    const BoardSummary s = summarizeBoard(board, size, n, k);
    // The lists hold digits and commas only.
    const QString selected = QString::fromLatin1(s.selectedList);
    const QString eliminated = QString::fromLatin1(s.eliminatedList);
    CopyResult result;
    switch (kind) {
    case CopyKind::All:
        result.clipboardText = selectedWord + u' ' + selected + QStringLiteral("\r\n") + eliminatedWord + u' '
                               + eliminated;
        break;
    case CopyKind::Selected: result.clipboardText = selected; break;
    case CopyKind::Eliminated: result.clipboardText = eliminated; break;
    }
    return result;
}

bool pasteMarks(BoardState &board, const MarkCopyBuffer &buffer)
{
    // A buffer of 100 zeros means nothing was copied, and the board is left as it is.
    if (buffer.count(0) == 100)
        return false;
    board = buffer;
    return true;
}
