// The results table's cell store, its editing rules and add-from-board.
#include "results/results_table.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <iterator>
#include <vector>

namespace {
// Fills the data cells of a row with the given texts from column 1 on.
void fillRow(ResultsTable &t, int row, std::initializer_list<const char *> texts)
{
    // Column 0 holds the draw number, so data texts start in column 1.
    int c = 1;
    for (const char *text : texts)
        t.setCell(c++, row, QByteArray(text));
}
} // namespace

TEST(ResultsTableStore, KeepsShortLongAndBinaryTexts)
{
    // The constructor takes columns first, then rows, as do setCell and cell.
    ResultsTable t(3, 4);
    const QByteArray seven("1234567");
    const QByteArray eight("12345678");
    const QByteArray big(100000, 'x');
    // The length is given explicitly, because a plain char pointer would stop at the embedded NUL
    // and lose the "b".
    const QByteArray withNul("a\0b", 3);
    t.setCell(0, 0, seven);
    t.setCell(1, 0, eight);
    t.setCell(2, 3, big);
    t.setCell(1, 2, withNul);
    EXPECT_EQ(t.cell(0, 0), seven);
    EXPECT_EQ(t.cell(1, 0), eight);
    EXPECT_EQ(t.cell(2, 3), big);
    EXPECT_EQ(t.cell(1, 2), withNul);
    // A cell that was never written reads as an empty array.
    EXPECT_TRUE(t.cell(2, 2).isEmpty());

    // Long to short, short to long, long to long: every cell reads what was written last.
    t.setCell(1, 0, QByteArray("7"));
    t.setCell(0, 0, QByteArray("a longer text"));
    t.setCell(2, 3, QByteArray("another long one"));
    t.setCell(2, 0, QByteArray("third long text"));
    EXPECT_EQ(t.cell(1, 0), QByteArray("7"));
    EXPECT_EQ(t.cell(0, 0), QByteArray("a longer text"));
    EXPECT_EQ(t.cell(2, 3), QByteArray("another long one"));
    EXPECT_EQ(t.cell(2, 0), QByteArray("third long text"));

    // A cell set from a view of itself.
    t.setCell(2, 3, t.cellView(2, 3).first(10));
    EXPECT_EQ(t.cell(2, 3), QByteArray("another lo"));
}

TEST(ResultsTableStore, OutsideCellsDoNotExist)
{
    // Each of these writes falls outside the 2 x 2 table (column 2, row 2, column -1). None may
    // change it, as the comparison with a fresh table shows.
    ResultsTable t(2, 2);
    t.setCell(2, 0, QByteArray("x"));
    t.setCell(0, 2, QByteArray("x"));
    t.setCell(-1, 0, QByteArray("x"));
    EXPECT_EQ(t, ResultsTable(2, 2));
    EXPECT_TRUE(t.cell(5, 5).isEmpty());
    EXPECT_TRUE(t.cell(-1, -1).isEmpty());
}

TEST(ResultsTableStore, ShrinkingDiscardsAndGrowingAddsEmptyCells)
{
    ResultsTable t(4, 3);
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 4; ++c)
            t.setCell(c, r, QByteArray::number(c * 10 + r) + (c == 3 ? QByteArray(" long text") : QByteArray()));
    t.setColumnCount(2);
    t.setRowCount(2);
    EXPECT_EQ(t.columnCount(), 2);
    EXPECT_EQ(t.rowCount(), 2);
    // Cells inside the shrunk 2 x 2 area keep their texts.
    EXPECT_EQ(t.cell(1, 1), QByteArray("11"));
    EXPECT_EQ(t.cell(0, 1), QByteArray("1"));
    t.setColumnCount(4);
    t.setRowCount(3);
    // Growing back to 4 x 3 must not bring back any discarded text; only cells inside the earlier
    // 2 x 2 area keep theirs.
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 4; ++c)
            if (c >= 2 || r >= 2)
                EXPECT_TRUE(t.cell(c, r).isEmpty()) << c << "," << r;
    EXPECT_EQ(t.cell(1, 0), QByteArray("10"));
    // Fresh long texts after discarding long ones land in their own cells.
    t.setCell(3, 2, QByteArray("new long text 1"));
    t.setCell(2, 2, QByteArray("new long text 2"));
    EXPECT_EQ(t.cell(3, 2), QByteArray("new long text 1"));
    EXPECT_EQ(t.cell(2, 2), QByteArray("new long text 2"));
}

TEST(ResultsTableStore, ClearKeepsDimensionsAndCopiesAreIndependent)
{
    ResultsTable t(7, 160);
    t.setCell(6, 159, QByteArray("49"));
    t.setCell(0, 150, QByteArray("long draw number 1023"));
    // The copy is taken before the original is cleared and rewritten, and it must keep both its
    // short and its long texts.
    ResultsTable copy = t;
    t.clearCells();
    EXPECT_EQ(t.columnCount(), 7);
    EXPECT_EQ(t.rowCount(), 160);
    // clearCells keeps the 7 x 160 shape and leaves a table equal to a freshly made one.
    EXPECT_EQ(t, ResultsTable(7, 160));
    EXPECT_EQ(copy.cell(6, 159), QByteArray("49"));
    EXPECT_EQ(copy.cell(0, 150), QByteArray("long draw number 1023"));
    t.setCell(0, 150, QByteArray("another long text"));
    EXPECT_EQ(copy.cell(0, 150), QByteArray("long draw number 1023"));
}

TEST(ResultsTableStore, CountsOfCellValuesFollowEveryChange)
{
    // The counts by value must match the cells' texts after any sequence of writes, reshapes and clears.
    const QByteArray texts[] = {"", "7", "07", "007", "49", "99", "100", "0", "x", " 7", "12345678",
                                "000000000003", QByteArray("7\0", 2), "5"};
    // The reference count visits only data cells (row and column from 1). A text made only of
    // digits whose value is 1 to 99 counts under that value; anything else, including empty cells,
    // counts under 0. For example "07" counts as 7, while " 7" and "7\0" count as 0.
    const auto expectedCounts = [](const ResultsTable &t) {
        std::vector<std::uint32_t> counts(100, 0);
        for (int r = 1; r < t.rowCount(); ++r)
            for (int c = 1; c < t.columnCount(); ++c) {
                const QByteArray text = t.cell(c, r);
                bool digits = !text.isEmpty();
                for (char ch : text)
                    digits = digits && ch >= '0' && ch <= '9';
                const int v = digits ? text.toInt() : 0;
                ++counts[static_cast<std::size_t>(v >= 1 && v <= 99 ? v : 0)];
            }
        return counts;
    };
    ResultsTable t(4, 6);
    std::uint32_t seed = 12345;
    // A linear congruential generator with a fixed seed makes every run replay the same 3000
    // steps. next(n) takes the upper bits modulo n.
    const auto next = [&](std::uint32_t n) {
        seed = seed * 1103515245u + 12345u;
        return (seed >> 16) % n;
    };
    for (int step = 0; step < 3000; ++step) {
        // Of the 100 outcomes, 85 write a cell, 6 set the column count, 6 set the row count, 2
        // clear and 1 resets.
        const std::uint32_t op = next(100);
        if (op < 85)
            t.setCell(static_cast<int>(next(8)), static_cast<int>(next(10)), texts[next(std::size(texts))]);
        else if (op < 91)
            t.setColumnCount(static_cast<int>(next(7)));
        else if (op < 97)
            t.setRowCount(static_cast<int>(next(12)));
        else if (op < 99)
            t.clearCells();
        else
            t.reset(static_cast<int>(next(6)), static_cast<int>(next(9)));
        // One entry per value 0 to 99, starting at zero.
        std::uint32_t counts[100] = {};
        t.countCellValues(counts);
        // ASSERT stops at the first step whose counts differ, and the step number is reported.
        ASSERT_EQ(std::vector<std::uint32_t>(counts, counts + 100), expectedCounts(t)) << "step " << step;
    }
}

TEST(ResultsTableRows, EmptyRowsIgnoreTheDrawColumn)
{
    ResultsTable t(4, 6);
    t.setCell(0, 1, QByteArray("1")); // a draw number alone leaves the row empty
    // A number in column 3 alone is enough to make row 2 non-empty.
    fillRow(t, 2, {"", "", "5"});
    fillRow(t, 3, {"1", "2", "3"});
    EXPECT_TRUE(t.isRowEmpty(1));
    EXPECT_FALSE(t.isRowEmpty(2));
    // The search starts at row 1, skipping the label row, and row 1 holds only a draw number.
    EXPECT_EQ(t.firstEmptyRow(), 1);
    EXPECT_EQ(t.lastNonEmptyRow(), 3);
    EXPECT_EQ(t.lastRowWithText(), 3);
    t.setCell(0, 5, QByteArray("9"));
    // A draw number in row 5 does not move lastNonEmptyRow, which looks only at data columns.
    // lastRowWithText also counts column 0 and moves to 5.
    EXPECT_EQ(t.lastNonEmptyRow(), 3);
    EXPECT_EQ(t.lastRowWithText(), 5);

    ResultsTable full(2, 3);
    fillRow(full, 1, {"1"});
    fillRow(full, 2, {"2"});
    // Every data row holds a number, so there is no empty row and the result is -1.
    EXPECT_EQ(full.firstEmptyRow(), -1);
    // On an empty table lastNonEmptyRow falls back to row 0, while lastRowWithText gives -1.
    EXPECT_EQ(ResultsTable(2, 3).lastNonEmptyRow(), 0);
    EXPECT_EQ(ResultsTable(2, 3).lastRowWithText(), -1);
}

TEST(ParseInteger, AcceptsBlanksSignAndDigitsWithin32Bits)
{
    struct Case {
        const char *text;
        std::optional<int> value;
    } cases[] = {
        {"7", 7},        {"07", 7},     {" 7", 7},   {"7 ", 7},   {"\t+12\t", 12},
        {"-5", -5},      {"0", 0},      {"2147483647", 2147483647},
        {"-2147483648", std::numeric_limits<int>::min()},
        {"2147483648", std::nullopt},   {"99999999999999999999", std::nullopt},
        {"", std::nullopt}, {" ", std::nullopt}, {"+", std::nullopt}, {"a", std::nullopt},
        {"3a", std::nullopt}, {"1 2", std::nullopt}, {"0x10", std::nullopt}, {"$10", std::nullopt},
        {"--1", std::nullopt},
    };
    for (const auto &c : cases)
        EXPECT_EQ(parseInteger(QByteArray(c.text)), c.value) << c.text;
    // The message quotes the raw cell text.
    EXPECT_EQ(notAnIntegerMessage(QByteArray("a")), QStringLiteral("'a' is not a valid integer value"));
}

TEST(EditedCell, NumbersInRangeLabelTheirColumnAndRow)
{
    // N = 35: "3" then "36" then "35", typed into (2, 4).
    ResultsTable t(7, 100);
    t.setCell(2, 4, QByteArray("3"));
    // The in-range "3" must give a default-constructed EditCheck; the whole struct is compared,
    // not only the outcome.
    EXPECT_EQ(checkEditedCell(t, 2, 4, 35), EditCheck{});
    t.setCell(2, 4, QByteArray("36"));
    // 36 is above N = 35, so the check empties the cell.
    EXPECT_EQ(checkEditedCell(t, 2, 4, 35).outcome, EditCheck::OutOfRange);
    EXPECT_TRUE(t.cell(2, 4).isEmpty());
    t.setCell(2, 4, QByteArray("35"));
    EXPECT_EQ(checkEditedCell(t, 2, 4, 35).outcome, EditCheck::Accepted);
    EXPECT_EQ(t.cell(2, 4), QByteArray("35"));
    // Acceptance labels the column header with the column number and the draw cell with the row
    // number.
    EXPECT_EQ(t.cell(2, 0), QByteArray("2"));
    EXPECT_EQ(t.cell(0, 4), QByteArray("4"));

    // A pasted "07" is a number in range and stays as pasted.
    t.setCell(3, 4, QByteArray("07"));
    EXPECT_EQ(checkEditedCell(t, 3, 4, 35).outcome, EditCheck::Accepted);
    // The text is not rewritten to "7".
    EXPECT_EQ(t.cell(3, 4), QByteArray("07"));
}

TEST(EditedCell, RefusedTexts)
{
    struct Case {
        const char *text;
        EditCheck::Outcome outcome;
        const char *left; // the cell afterwards
    } cases[] = {
        {"0", EditCheck::OutOfRange, ""},
        {"-1", EditCheck::OutOfRange, ""},
        {"50", EditCheck::OutOfRange, ""},
        {"a", EditCheck::NotAnInteger, "a"},
        {"4 9", EditCheck::NotAnInteger, "4 9"},
    };
    for (const auto &c : cases) {
        ResultsTable t(7, 100);
        t.setCell(3, 5, QByteArray(c.text));
        const EditCheck check = checkEditedCell(t, 3, 5, 49);
        EXPECT_EQ(check.outcome, c.outcome) << c.text;
        EXPECT_EQ(t.cell(3, 5), QByteArray(c.left)) << c.text;
        if (c.outcome == EditCheck::NotAnInteger)
            EXPECT_EQ(check.text, QByteArray(c.text));
        // No labels for a refused text.
        EXPECT_TRUE(t.cell(3, 0).isEmpty()) << c.text;
        EXPECT_TRUE(t.cell(0, 5).isEmpty()) << c.text;
    }
}

TEST(EditedCell, EmptiedCellsUnlabel)
{
    ResultsTable t(7, 100);
    // Rows 1 and 5 each hold numbers in columns 1 and 2, with headers for both columns and draw
    // numbers for both rows.
    fillRow(t, 1, {"1", "2"});
    fillRow(t, 5, {"1", "2"});
    for (int c = 1; c <= 2; ++c)
        t.setCell(c, 0, QByteArray::number(c));
    t.setCell(0, 1, QByteArray("1"));
    t.setCell(0, 5, QByteArray("5"));

    // Row 1: the header cell goes; the row still holds a number, so its draw number stays.
    t.setCell(1, 1, {});
    // Column 1's header is emptied even though row 5 still holds a number in column 1.
    checkEditedCell(t, 1, 1, 49);
    EXPECT_TRUE(t.cell(1, 0).isEmpty());
    EXPECT_EQ(t.cell(0, 1), QByteArray("1"));

    // Row 5: the header stays; once the row is empty its draw number goes too.
    t.setCell(2, 5, {});
    checkEditedCell(t, 2, 5, 49);
    EXPECT_EQ(t.cell(2, 0), QByteArray("2"));
    EXPECT_EQ(t.cell(0, 5), QByteArray("5"));
    // Emptying the last number of row 5 removes its draw number.
    t.setCell(1, 5, {});
    checkEditedCell(t, 1, 5, 49);
    EXPECT_TRUE(t.cell(0, 5).isEmpty());
}

TEST(EditorOpens, LabelsFollowTheCell)
{
    ResultsTable t(7, 100);
    t.setCell(4, 0, QByteArray("4"));
    editorOpened(t, 4, 7); // an empty cell in any row empties its header cell
    EXPECT_TRUE(t.cell(4, 0).isEmpty());
    EXPECT_TRUE(t.cell(0, 7).isEmpty());
    t.setCell(4, 7, QByteArray("12"));
    // Opening the editor on a filled cell writes both labels, column "4" and row "7", and leaves
    // the cell's text as it was.
    editorOpened(t, 4, 7);
    EXPECT_EQ(t.cell(4, 0), QByteArray("4"));
    EXPECT_EQ(t.cell(0, 7), QByteArray("7"));
    EXPECT_EQ(t.cell(4, 7), QByteArray("12"));
}

TEST(AddFromBoard, AppendsTheSelectionAsTheNextDraw)
{
    // K = 6, N = 49, rows 1 to 4 filled, selection 3, 17, 25, 40, 41, 49 on the 7 x 7 board.
    ResultsTable t(7, 100);
    // Rows 1 to 4 hold numbers, so row 5 is the first empty row.
    for (int r = 1; r <= 4; ++r)
        fillRow(t, r, {"1", "2", "3", "4", "5", "6"});
    BoardState board;
    // The board is indexed (column, row) on a grid seven wide. Number n sits at ((n - 1) % 7, (n -
    // 1) / 7), e.g. 17 at (2, 2) and 49 at (6, 6).
    for (int number : {3, 17, 25, 40, 41, 49})
        board((number - 1) % 7, (number - 1) / 7) = Selected;
    // Cell (1, 1) is number 9. It is marked Eliminated, not Selected, and must not appear in the
    // texts.
    board(1, 1) = Eliminated;
    const QList<QByteArray> texts = selectedBoardTexts(board, 49);
    // The selected numbers come out as decimal texts in ascending order.
    EXPECT_EQ(texts, (QList<QByteArray>{"3", "17", "25", "40", "41", "49"}));

    const AddFromBoard added = addFromBoard(t, texts, 6);
    EXPECT_EQ(added.row, 5);
    // The current row moves one past the written row.
    EXPECT_EQ(added.currentRow, 6);
    EXPECT_EQ(t.cell(0, 5), QByteArray("5"));
    const char *expected[] = {"3", "17", "25", "40", "41", "49"};
    for (int c = 1; c <= 6; ++c) {
        EXPECT_EQ(t.cell(c, 5), QByteArray(expected[c - 1]));
        // Each written column also gets its header label.
        EXPECT_EQ(t.cell(c, 0), QByteArray::number(c));
    }
}

TEST(AddFromBoard, EdgesOfTheTable)
{
    const QList<QByteArray> six{"1", "2", "3", "4", "5", "6"};
    {
        // Row 99 of 100 is the first empty row: it is filled and stays current.
        ResultsTable t(7, 100);
        // Row 99 is the last row of the table, so the current row cannot move past it.
        for (int r = 1; r <= 98; ++r)
            fillRow(t, r, {"9"});
        const AddFromBoard added = addFromBoard(t, six, 6);
        EXPECT_EQ(added.row, 99);
        EXPECT_EQ(added.currentRow, 99);
        EXPECT_EQ(t.cell(6, 99), QByteArray("6"));
    }
    {
        // No empty row: nothing changes and row 1 becomes current.
        ResultsTable t(7, 100);
        for (int r = 1; r <= 99; ++r)
            fillRow(t, r, {"9"});
        const ResultsTable before = t;
        const AddFromBoard added = addFromBoard(t, six, 6);
        // Row -1 reports that nothing was written, and the table compares equal to its earlier
        // copy.
        EXPECT_EQ(added.row, -1);
        EXPECT_EQ(added.currentRow, 1);
        EXPECT_EQ(t, before);
    }
    {
        // Nothing selected: the row stays empty without a draw number, the current row still moves on.
        ResultsTable t(7, 100);
        fillRow(t, 1, {"9"});
        // An empty selection still claims row 2 and moves the current row to 3, but writes no draw
        // number.
        const AddFromBoard added = addFromBoard(t, {}, 6);
        EXPECT_EQ(added.row, 2);
        EXPECT_EQ(added.currentRow, 3);
        EXPECT_TRUE(t.cell(0, 2).isEmpty());
        EXPECT_TRUE(t.isRowEmpty(2));
    }
    {
        // Seven selected with K = 6: the six lowest are written, the seventh dropped.
        ResultsTable t(7, 100);
        // Only the first K = 6 texts are written; the table is not widened for the seventh.
        const AddFromBoard added = addFromBoard(t, {"1", "2", "3", "4", "5", "6", "7"}, 6);
        EXPECT_EQ(added.row, 1);
        EXPECT_EQ(t.cell(6, 1), QByteArray("6"));
        EXPECT_EQ(t.columnCount(), 7);
    }
}
