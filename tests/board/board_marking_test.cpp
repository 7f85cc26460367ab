// Marking the board by presses, the drawing pass's counts and lists, clearing, parking, copy and paste.
#include "board/board_marking.h"

#include "board_marks.h"

#include <gtest/gtest.h>

#include <initializer_list>

namespace {
constexpr int kN = 49;
constexpr int kK = 6;
constexpr int kSize = 7;

using ::cellOf;
using ::mark;

BoardCell cellOf(int number)
{
    return cellOf(number, kSize);
}

void mark(BoardState &board, std::initializer_list<int> numbers, std::int32_t value)
{
    mark(board, numbers, value, kSize);
}

// Marks neutral numbers other than `keep` with `value` until the board holds `count` of them.
void fillTo(BoardState &board, std::int32_t value, int count, int keep)
{
    for (int number = 1; number <= kN && board.countOnBoard(value, kSize) < count; ++number) {
        const BoardCell c = cellOf(number);
        if (number != keep && board(c.column, c.row) == Neutral)
            board(c.column, c.row) = value;
    }
    ASSERT_EQ(board.countOnBoard(value, kSize), count);
}
} // namespace

TEST(BoardPress, ButtonStateAndLimits)
{
    enum Full { NoneFull, SelectedFull, EliminatedFull };
    struct Case {
        Qt::MouseButton button;
        std::int32_t before;
        Full full;
        std::int32_t after;
        LimitMessage message;
        int messageCount;
    } cases[] = {
        {Qt::LeftButton, Neutral, NoneFull, Selected, LimitMessage::None, 0},
        {Qt::LeftButton, Neutral, SelectedFull, Neutral, LimitMessage::SelectedLimit, 6},
        {Qt::LeftButton, Neutral, EliminatedFull, Selected, LimitMessage::None, 0},
        {Qt::LeftButton, Eliminated, NoneFull, Selected, LimitMessage::None, 0},
        {Qt::LeftButton, Eliminated, SelectedFull, Eliminated, LimitMessage::SelectedLimit, 6},
        {Qt::LeftButton, Selected, SelectedFull, Neutral, LimitMessage::None, 0},
        {Qt::LeftButton, InsertCandidate, SelectedFull, Neutral, LimitMessage::None, 0},
        {Qt::RightButton, Neutral, NoneFull, Eliminated, LimitMessage::None, 0},
        {Qt::RightButton, Neutral, EliminatedFull, Neutral, LimitMessage::EliminatedLimit, 43},
        {Qt::RightButton, Neutral, SelectedFull, Eliminated, LimitMessage::None, 0},
        {Qt::RightButton, Selected, NoneFull, Eliminated, LimitMessage::None, 0},
        {Qt::RightButton, Selected, EliminatedFull, Selected, LimitMessage::EliminatedLimit, 43},
        {Qt::RightButton, Eliminated, EliminatedFull, Neutral, LimitMessage::None, 0},
        {Qt::RightButton, InsertCandidate, EliminatedFull, Neutral, LimitMessage::None, 0},
        {Qt::MiddleButton, Neutral, NoneFull, Neutral, LimitMessage::None, 0},
        {Qt::MiddleButton, Selected, NoneFull, Selected, LimitMessage::None, 0},
        {Qt::MiddleButton, Eliminated, NoneFull, Eliminated, LimitMessage::None, 0},
        {Qt::MiddleButton, InsertCandidate, NoneFull, InsertCandidate, LimitMessage::None, 0},
    };
    const int target = 20;
    const BoardCell t = cellOf(target);
    for (const auto &c : cases) {
        BoardState board;
        board(t.column, t.row) = c.before;
        if (c.full == SelectedFull)
            fillTo(board, Selected, kK, target);
        if (c.full == EliminatedFull)
            fillTo(board, Eliminated, kN - kK, target);
        const BoardState before = board;

        const PressResult r = pressCell(board, t.column, t.row, c.button, kSize, kN, kK);

        SCOPED_TRACE(testing::Message() << "button " << c.button << ", state " << c.before << ", full " << c.full);
        EXPECT_EQ(r.effect, PressResult::Pressed);
        EXPECT_EQ(r.cell, t);
        EXPECT_EQ(board(t.column, t.row), c.after);
        EXPECT_EQ(r.changed, c.after != c.before);
        EXPECT_EQ(r.message, c.message);
        EXPECT_EQ(r.messageCount, c.messageCount);
        // Only the pressed cell may change.
        BoardState others = board;
        others(t.column, t.row) = before(t.column, t.row);
        EXPECT_EQ(others, before);
    }
}

TEST(BoardPress, BlankCellAndStripChangeNothing)
{
    // N = 35: a 6 x 6 board whose last cell (5, 5) stands for no number.
    const BoardLayout layout = layoutFor(35);
    for (auto button : {Qt::LeftButton, Qt::RightButton, Qt::MiddleButton}) {
        BoardState board;
        const PressResult blank = pressCell(board, 5, 5, button, layout.size, 35, 6);
        EXPECT_EQ(blank.effect, PressResult::Blank);
        EXPECT_EQ(blank.cell, (BoardCell{5, 5}));
        EXPECT_FALSE(blank.changed);
        EXPECT_EQ(board, BoardState{});
    }

    // N = 49: cells of 43 pixels plus a line fill 308 of the board's 314 pixels; the rest is the strip.
    const BoardLayout l49 = layoutFor(49);
    BoardState board;
    for (auto point : {std::pair{310, 10}, std::pair{10, 310}, std::pair{-1, -1}}) {
        const PressResult r = pressAt(board, l49, point.first, point.second, Qt::LeftButton, 6);
        EXPECT_EQ(r.effect, PressResult::Ignored) << point.first << "," << point.second;
    }
    EXPECT_EQ(board, BoardState{});

    // A point inside the cells presses the cell under it: (2 * 44 + 5, 3 * 44 + 40) is number 24.
    const PressResult r = pressAt(board, l49, 93, 172, Qt::LeftButton, 6);
    EXPECT_EQ(r.cell, cellOf(24));
    EXPECT_EQ(board(2, 3), Selected);
}

TEST(BoardPress, DoubleClickIsTwoPresses)
{
    BoardState board;
    const BoardCell c = cellOf(7);
    pressCell(board, c.column, c.row, Qt::LeftButton, kSize, kN, kK);
    pressCell(board, c.column, c.row, Qt::LeftButton, kSize, kN, kK);
    EXPECT_EQ(board, BoardState{});
}

TEST(BoardSummary, ListsInReadingOrderAfterPresses)
{
    BoardState board;
    EXPECT_EQ(summarizeBoard(board, kSize, kN, kK).remaining, kK);
    EXPECT_TRUE(summarizeBoard(board, kSize, kN, kK).selectedList.isEmpty());

    for (int number : {12, 3, 45}) {
        const BoardCell c = cellOf(number);
        pressCell(board, c.column, c.row, Qt::LeftButton, kSize, kN, kK);
    }
    for (int number : {30, 7}) {
        const BoardCell c = cellOf(number);
        pressCell(board, c.column, c.row, Qt::RightButton, kSize, kN, kK);
    }
    mark(board, {20}, InsertCandidate); // neither counted nor listed

    const BoardSummary s = summarizeBoard(board, kSize, kN, kK);
    EXPECT_EQ(s.selectedList, QByteArray("3,12,45"));
    EXPECT_EQ(s.eliminatedList, QByteArray("7,30"));
    EXPECT_EQ(s.selectedCount, 3);
    EXPECT_EQ(s.eliminatedCount, 2);
    EXPECT_EQ(s.remaining, 3);
}

TEST(BoardSummary, PointedNumberFollowsTheCellAndItsState)
{
    BoardState board;
    mark(board, {1}, Selected, 6);
    const BoardLayout l35 = layoutFor(35); // 50-pixel cells, 51 per step
    // The drawing pass's point (-1, -1) shows the first cell.
    EXPECT_EQ(pointedNumber(board, l35, -1, -1).text, QByteArray("1"));
    EXPECT_EQ(pointedNumber(board, l35, -1, -1).state, Selected);
    const PointedNumber blank = pointedNumber(board, l35, 5 * 51 + 3, 5 * 51 + 3);
    EXPECT_EQ(blank.text, QByteArray("  "));
    EXPECT_EQ(blank.state, Neutral);
    EXPECT_EQ(pointedNumber(board, l35, 6 * 51 + 1, 0).text, QByteArray()); // the strip
}

TEST(BoardClear, EachButtonClearsItsValuesOverAllEntries)
{
    BoardState board;
    mark(board, {1, 2}, Selected);
    mark(board, {3}, Eliminated);
    mark(board, {4}, InsertCandidate);
    board(9, 9) = Selected; // off a 7 x 7 board: the clear buttons still reach it

    struct Case {
        void (*clear)(BoardState &);
        int selected, eliminated, candidates;
    } cases[] = {
        {clearAllMarks, 0, 0, 0},
        {clearSelectedMarks, 0, 1, 1},
        {clearEliminatedMarks, 3, 0, 1},
    };
    for (const auto &c : cases) {
        BoardState b = board;
        c.clear(b);
        EXPECT_EQ(b.count(Selected), c.selected);
        EXPECT_EQ(b.count(Eliminated), c.eliminated);
        EXPECT_EQ(b.count(InsertCandidate), c.candidates);
    }
}

TEST(BoardParking, LastNeutralCellInReadingOrder)
{
    // N = 35 without marks: the blank cell (5, 5) is the last neutral cell.
    EXPECT_EQ(parkingCell(BoardState{}, 6), (BoardCell{5, 5}));

    // 1..5 and 49 selected: the last neutral cell is 48, in column 5 of the last row.
    BoardState board;
    mark(board, {1, 2, 3, 4, 5, 49}, Selected);
    EXPECT_EQ(parkingCell(board, kSize), cellOf(48));

    // Reading order means rows outer: 43 (column 0, row 6) comes after 42 (column 6, row 5).
    BoardState rows;
    for (int number = 44; number <= 49; ++number)
        mark(rows, {number}, Eliminated);
    EXPECT_EQ(parkingCell(rows, kSize), cellOf(43));

    // No neutral cell: nothing to park on, the current cell stays. An insert candidate is no place either.
    BoardState full;
    for (int number = 1; number <= 4; ++number)
        mark(full, {number}, number == 4 ? InsertCandidate : Selected, 2);
    EXPECT_FALSE(parkingCell(full, 2).has_value());
}

TEST(BoardCopy, ClipboardTextsAndBuffer)
{
    const QString selectedWord = QStringLiteral("Selected:");
    const QString eliminatedWord = QStringLiteral("Eliminated:");
    BoardState board;
    mark(board, {3, 12, 45}, Selected);
    mark(board, {7}, Eliminated);
    mark(board, {9}, InsertCandidate);

    struct Case {
        CopyKind kind;
        const char *text;
        int selected, eliminated, candidates;
    } cases[] = {
        {CopyKind::All, "Selected: 3,12,45\r\nEliminated: 7", 3, 1, 1},
        {CopyKind::Selected, "3,12,45", 3, 0, 0},
        {CopyKind::Eliminated, "7", 0, 1, 0},
    };
    for (const auto &c : cases) {
        MarkCopyBuffer buffer;
        buffer(9, 9) = Selected; // every entry is overwritten
        const BoardState before = board;
        const CopyResult r = copyMarks(c.kind, board, buffer, kSize, kN, kK, selectedWord, eliminatedWord);
        EXPECT_EQ(r.clipboardText, QString::fromLatin1(c.text));
        EXPECT_EQ(buffer.count(Selected), c.selected);
        EXPECT_EQ(buffer.count(Eliminated), c.eliminated);
        EXPECT_EQ(buffer.count(InsertCandidate), c.candidates);
        EXPECT_EQ(board, before);
    }

    // Nothing selected: an empty text (the clipboard stays) and an empty buffer, so paste changes nothing.
    BoardState none;
    mark(none, {7}, Eliminated);
    MarkCopyBuffer buffer = board;
    EXPECT_TRUE(copyMarks(CopyKind::Selected, none, buffer, kSize, kN, kK, selectedWord, eliminatedWord)
                    .clipboardText.isEmpty());
    EXPECT_FALSE(pasteMarks(none, buffer));
    EXPECT_EQ(none.count(Eliminated), 1);
}

TEST(BoardCopy, PasteReplacesEveryMark)
{
    BoardState board;
    mark(board, {3, 12}, Selected);
    mark(board, {7}, Eliminated);
    MarkCopyBuffer buffer;

    // Copy selected, clear all, paste: the selected numbers return, the eliminated do not.
    copyMarks(CopyKind::Selected, board, buffer, kSize, kN, kK, {}, {});
    clearAllMarks(board);
    EXPECT_TRUE(pasteMarks(board, buffer));
    EXPECT_EQ(summarizeBoard(board, kSize, kN, kK).selectedList, QByteArray("3,12"));
    EXPECT_EQ(board.count(Eliminated), 0);

    // Copy eliminated, select something, paste: the eliminated return and the new selection is gone.
    mark(board, {7}, Eliminated);
    copyMarks(CopyKind::Eliminated, board, buffer, kSize, kN, kK, {}, {});
    mark(board, {20}, Selected);
    EXPECT_TRUE(pasteMarks(board, buffer));
    const BoardSummary s = summarizeBoard(board, kSize, kN, kK);
    EXPECT_EQ(s.selectedList, QByteArray());
    EXPECT_EQ(s.eliminatedList, QByteArray("7"));
}

TEST(BoardCopy, PastePassesTheLimits)
{
    // Six selected for K = 6, copied; K becomes 5 (which clears the board); paste brings all six back.
    BoardState board;
    mark(board, {1, 2, 3, 4, 5, 6}, Selected);
    MarkCopyBuffer buffer;
    copyMarks(CopyKind::All, board, buffer, kSize, kN, 6, {}, {});
    clearAllMarks(board);
    EXPECT_TRUE(pasteMarks(board, buffer));
    const BoardSummary s = summarizeBoard(board, kSize, kN, 5);
    EXPECT_EQ(s.selectedCount, 6);
    EXPECT_EQ(s.remaining, -1);
}
