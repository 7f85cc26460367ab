// Plan files: tokens, the writer, the two readers and stable save/read cycles.
#include "app/plan_file.h"

#include "test_support.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {
// What a reader does with the table: the K change gives K + 1 columns and 100 empty rows when K differs
// (here always, as after a change of K), then the file fills it.
struct Read {
    ResultsTable table;
    PlanFill fill;
};
Read readPlan(const QByteArray &bytes, bool startUp, int rowsBefore = 100)
{
    const PlanHeader h = readPlanHeader(bytes);
    EXPECT_EQ(h.error, PlanHeader::None);
    Read r;
    // The clamp keeps the column count between 2 and 99, whatever K the header reports.
    r.table.reset(std::clamp(h.k, 1, 98) + 1, rowsBefore);
    r.fill = fillTableFromPlan(r.table, bytes, startUp);
    return r;
}
// Joins the lines first, so each test can write a file as its separate lines.
Read readPlan(const LineList &lines, bool startUp, int rowsBefore = 100)
{
    return readPlan(joinLines(lines), startUp, rowsBefore);
}

LineList lines(std::initializer_list<const char *> texts)
{
    LineList l;
    for (const char *t : texts)
        l.append(QByteArray(t));
    return l;
}
} // namespace

// planToken writes an empty cell as "zz", puts "a" before a one-character cell, keeps two
// characters as they are, and keeps only the first two of a longer cell.
TEST(PlanToken, MarksShortCellsAndCutsLongOnes)
{
    struct Case {
        const char *cell;
        const char *token;
    } cases[] = {{"", "zz"}, {"7", "a7"}, {"49", "49"}, {"123", "12"}, {"1023", "10"}};
    for (const auto &c : cases)
        EXPECT_EQ(planToken(QByteArray(c.cell)), QByteArray(c.token)) << c.cell;
}

// composePlan writes the first `rows` rows, each token followed by a comma and each line ended by
// CRLF, then N on a last line of its own.
TEST(PlanWriter, WritesTokensCommasAndN)
{
    ResultsTable t(4, 100);
    t.setCell(1, 0, QByteArray("1"));
    t.setCell(2, 0, QByteArray("2"));
    t.setCell(0, 1, QByteArray("1"));
    t.setCell(1, 1, QByteArray("5"));
    t.setCell(2, 1, QByteArray("17"));
    t.setCell(3, 1, QByteArray("123"));
    // Three rows give three token lines plus the N line; row 2 is all empty, so it is four "zz".
    // The 123 in column 3 is cut to "12".
    EXPECT_EQ(composePlan(t, 36, 3), QByteArray("zz,a1,a2,zz,\r\na1,a5,17,12,\r\nzz,zz,zz,zz,\r\n36\r\n"));
    // 100 rows plus the N line make 101 lines.
    EXPECT_EQ(splitLines(composePlan(t, 36, 100)).size(), 101); // every row when asked for them all
}

TEST(PlanReader, RoundTripKeepsShortCellsAndCutsLongOnes)
{
    // Column 0 holds the draw number, so seven columns give K = 6.
    ResultsTable t(7, 100); // K = 6
    for (int c = 1; c <= 6; ++c)
        t.setCell(c, 0, QByteArray::number(c));
    const char *row1[] = {"3", "17", "25", "40", "41", "49"};
    for (int c = 1; c <= 6; ++c)
        t.setCell(c, 1, QByteArray(row1[c - 1]));
    t.setCell(0, 1, QByteArray("1"));
    t.setCell(2, 2, QByteArray("123")); // row 2 has no draw number: written "zz", not renumbered
    t.setCell(0, 3, QByteArray("3"));
    t.setCell(1, 3, QByteArray("07"));
    // planRowsToWrite(t, 0) covers rows 0 to 3, the last one with a cell set, so the file is four
    // token lines plus N.
    const QByteArray file = composePlan(t, 49, planRowsToWrite(t, 0));
    ASSERT_EQ(splitLines(file).size(), 5);
    EXPECT_EQ(readPlanHeader(file).k, 6);
    EXPECT_EQ(readPlanHeader(file).n, 49);

    // Both readers must agree here, because every token in the file has at most two characters.
    for (bool startUp : {true, false}) {
        const Read r = readPlan(file, startUp);
        ResultsTable expected = t;
        // The writer kept only "12" of "123", so that is what any reader can bring back.
        expected.setCell(2, 2, QByteArray("12"));
        EXPECT_EQ(r.table, expected) << startUp;
        EXPECT_EQ(r.fill.currentRow, 3) << startUp; // one past the count of numbered lines (1 and 3)
        // fileRows counts the lines before the N line: rows 0 to 3 give 4.
        EXPECT_EQ(r.fill.fileRows, 4) << startUp;
    }
}

TEST(PlanReader, RenumbersTheDrawColumnFromTheLineIndex)
{
    // Row numbers of 100 and more are stored cut to two characters and come back whole.
    ResultsTable t(2, 130);
    for (int r = 1; r < 130; ++r) {
        t.setCell(0, r, QByteArray::number(r));
        t.setCell(1, r, QByteArray("1"));
    }
    // Writes all 130 rows, which with the N line makes 131 lines.
    const QByteArray file = composePlan(t, 10, 130);
    EXPECT_EQ(splitLines(file)[123], QByteArray("12,a1,"));
    const Read r = readPlan(file, true);
    EXPECT_EQ(r.table.cell(0, 123), QByteArray("123"));
    EXPECT_EQ(r.fill.currentRow, 130);
    // 131 lines give 131 + 10 = 141 rows, by the rule tested in RowCountRule.
    EXPECT_EQ(r.table.rowCount(), 141);
    EXPECT_EQ(r.table.cell(1, 129), QByteArray("1"));
}

// Only the open reader brings back a token longer than two characters whole; both drop the "a"
// marker, so "a5" reads as "5".
TEST(PlanReader, StartUpKeepsTwoCharactersOpenKeepsAll)
{
    // An edited file with a three-digit token.
    const LineList file = lines({"zz,a1,a2,", "a1,123,a5,", "10"});
    EXPECT_EQ(readPlan(file, true).table.cell(1, 1), QByteArray("12"));
    EXPECT_EQ(readPlan(file, false).table.cell(1, 1), QByteArray("123"));
    EXPECT_EQ(readPlan(file, false).table.cell(2, 1), QByteArray("5"));
}

TEST(PlanReader, LineZeroDecidesTheColumns)
{
    // A later line with more commas spills into columns that are not part of the table.
    const LineList file = lines({"zz,a1,a2,", "a1,a3,a4,a5,a6,", "zz,", "10"});
    const Read r = readPlan(file, false);
    EXPECT_EQ(r.table.columnCount(), 3);
    EXPECT_EQ(r.table.cell(2, 1), QByteArray("4"));
    EXPECT_EQ(r.table.cell(1, 2), QByteArray());
    EXPECT_EQ(r.fill.currentRow, 2);
}

// With no bytes at all there is no line to take N from.
TEST(PlanReader, HeaderFailures)
{
    EXPECT_EQ(readPlanHeader({}).error, PlanHeader::NoLines);
    const PlanHeader bad = readPlanHeader(joinLines(lines({"zz,a1,", "a1,a2,", "4 9"})));
    EXPECT_EQ(bad.error, PlanHeader::NotAnInteger);
    EXPECT_EQ(bad.badText, QByteArray("4 9"));
    EXPECT_EQ(bad.badLine, 2);
    EXPECT_EQ(planHeaderErrorText(bad, QStringLiteral("x.pln")),
              QStringLiteral("Plan file \"x.pln\": line 3 is \"4 9\", which is not a whole number"));
    const PlanHeader noCommas = readPlanHeader(joinLines(lines({"abc", " 35 "})));
    EXPECT_EQ(noCommas.error, PlanHeader::None);
    EXPECT_EQ(noCommas.k, -1);
    EXPECT_EQ(noCommas.n, 35);
}

// A file of up to 95 lines whose rows fit leaves the row count alone. A larger file, or one with
// more rows than the table, gets lineCount + 10 rows: 96 lines give 106, and 50 lines in a 30-row
// table give 60.
TEST(PlanReader, RowCountRule)
{
    struct Case {
        int currentRows;
        int lineCount;
        int rows;
    } cases[] = {
        {100, 95, 100}, // up to 95 lines: the table keeps its rows
        {100, 7, 100},   {100, 96, 106}, {100, 101, 111},
        {160, 151, 161}, {30, 50, 60}, // more file rows than table rows: grow so that none is lost
        {49, 50, 49},                  // exactly room for lines 0 to 48
    };
    // The first value streamed after a failure is the table's row count, the second the line
    // count.
    for (const auto &c : cases)
        EXPECT_EQ(planTableRows(c.currentRows, c.lineCount), c.rows) << c.currentRows << " " << c.lineCount;
}

// Without the growth, rows 30 to 48 of the file would have no row to land in.
TEST(PlanReader, FileLongerThanTheTableLosesNoRow)
{
    // After an import of 10 lines the table has 30 rows; a 50-line plan file still comes in whole.
    ResultsTable source(3, 49);
    for (int r = 1; r < 49; ++r)
        source.setCell(1, r, QByteArray::number(r % 10 + 1));
    const QByteArray file = composePlan(source, 20, 49);
    ASSERT_EQ(splitLines(file).size(), 50);
    const Read r = readPlan(file, true, 30);
    EXPECT_EQ(r.table.rowCount(), 60);
    EXPECT_EQ(r.table.cell(1, 48), QByteArray("9"));
}

// Both readers run three read-and-write cycles on the same file, and every write must give back
// the bytes first saved.
TEST(PlanCycle, ReadAndWriteBackIsByteIdenticalEveryTime)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("lotto.pln"));

    // A file as saved from a full 100-row table: 101 lines.
    ResultsTable t(7, 100);
    for (int c = 1; c <= 6; ++c)
        t.setCell(c, 0, QByteArray::number(c));
    for (int r = 1; r <= 12; ++r) {
        t.setCell(0, r, QByteArray::number(r));
        for (int c = 1; c <= 6; ++c)
            t.setCell(c, r, QByteArray::number((r * 7 + c * 5) % 49 + 1));
    }
    // Writes all 100 rows: 12 draws and 88 empty rows, plus the N line, make 101 lines.
    ASSERT_TRUE(writeFileAtomic(path, composePlan(t, 49, 100)).ok);
    const QByteArray original = readAll(path);

    for (bool startUp : {true, false}) {
        for (int cycle = 0; cycle < 3; ++cycle) {
            const PlanLoad file = loadPlanFile(path);
            ASSERT_TRUE(file.ok());
            const Read r = readPlan(QByteArray(file.bytes.data(), qsizetype(file.bytes.size())), startUp);
            // 101 lines give 101 + 10 = 111 rows, as RowCountRule shows.
            EXPECT_EQ(r.table.rowCount(), 111);
            // fileRows is 100, so the write covers those 100 rows and not all 111; that keeps the
            // file at 101 lines each cycle.
            ASSERT_TRUE(writeFileAtomic(path, composePlan(r.table, 49, planRowsToWrite(r.table, r.fill.fileRows))).ok);
            EXPECT_EQ(readAll(path), original) << "cycle " << cycle;
        }
    }
}

TEST(PlanCycle, NewTableSavesItsDrawsAndKeepsRoomOnReading)
{
    // A fresh table with three draws added is saved without its empty rows, and reading it gives the
    // usual 100 rows with room for new draws.
    ResultsTable t(7, 100);
    // Each call takes the next row and a draw number, so rows 1 to 3 become numbered draws, as the
    // equality after reading shows.
    for (int r = 1; r <= 3; ++r)
        addFromBoard(t, {"1", "2", "3", "4", "5", "6"}, 6);
    // Only rows 0 to 3 are written: four token lines and N.
    const QByteArray file = composePlan(t, 49, planRowsToWrite(t, 0));
    EXPECT_EQ(splitLines(file).size(), 5);
    const Read r = readPlan(file, true);
    // A 5-line file fits the 100 rows the table had before, so no row is added.
    EXPECT_EQ(r.table.rowCount(), 100);
    EXPECT_EQ(r.table, t);
    EXPECT_EQ(r.fill.currentRow, 4);
    // Writing with the fileRows of 4 gives back the same five lines.
    EXPECT_EQ(composePlan(r.table, 49, planRowsToWrite(r.table, r.fill.fileRows)), file);

    // Draws added after reading are written too.
    ResultsTable more = r.table;
    addFromBoard(more, {"7"}, 6);
    // The added draw is in row 4, past fileRows, and is still written: five token lines plus N.
    EXPECT_EQ(splitLines(composePlan(more, 49, planRowsToWrite(more, r.fill.fileRows))).size(), 6);
}

TEST(PlanCycle, LargeFileComesBackWhole)
{
    // A 150-line file: 149 rows and N; the table gets 160 rows.
    LineList file;
    file.append(QByteArray("zz,a1,a2,a3,"));
    for (int r = 1; r < 149; ++r)
        file.append(planToken(QByteArray::number(r)) + QByteArrayLiteral(",a1,12,a9,"));
    file.append(QByteArray("36"));
    const Read r = readPlan(file, true);
    // 150 lines are more than 95, so the table gets 150 + 10 = 160 rows.
    EXPECT_EQ(r.table.rowCount(), 160);
    EXPECT_EQ(r.table.cell(0, 148), QByteArray("148"));
    EXPECT_EQ(r.table.cell(3, 148), QByteArray("9"));
    EXPECT_EQ(r.fill.currentRow, 149);
    // Written back, the renumbered draws are cut the same way again, so the bytes come out
    // identical to the file read.
    EXPECT_EQ(composePlan(r.table, 36, planRowsToWrite(r.table, r.fill.fileRows)), joinLines(file));
}

// CRLF, LF and CR each end one line, and a break at the very end adds no line. "\n\r" counts as
// two breaks, and a further empty line becomes the last line, which is not a number.
TEST(PlanReader, FindsTheLastLineWhateverTheLineBreaks)
{
    struct Case {
        QByteArray bytes;
        int lineCount;
        PlanHeader::Error error;
        int n;
    } cases[] = {
        {"zz,a1,\r\n49\r\n", 2, PlanHeader::None, 49},
        {"zz,a1,\r\n49", 2, PlanHeader::None, 49},
        {"zz,a1,\n49\n", 2, PlanHeader::None, 49},
        {"zz,a1,\r49\r", 2, PlanHeader::None, 49},
        {"zz,a1,\n\r49", 3, PlanHeader::None, 49},
        {"zz,a1,\r\n49\r\n\r\n", 3, PlanHeader::NotAnInteger, 0}, // an empty last line
        {"49", 1, PlanHeader::None, 49},
        {"", 0, PlanHeader::NoLines, 0},
    };
    for (const auto &c : cases) {
        const PlanHeader h = readPlanHeader(c.bytes);
        EXPECT_EQ(h.lineCount, c.lineCount) << c.bytes.toStdString();
        EXPECT_EQ(h.error, c.error) << c.bytes.toStdString();
        EXPECT_EQ(h.n, c.n) << c.bytes.toStdString();
    }
}

namespace {
// Checks the header's K and N first and reads the rows only when they pass, so a definition misfit
// is reported before any cell misfit.
PlanMisfit misfitOf(const QByteArray &bytes, bool startUp)
{
    const PlanMisfit definition = checkPlanDefinition(readPlanHeader(bytes));
    // A PlanMisfit tests true only when there is a misfit, as the EXPECT_FALSE checks below use
    // it.
    return definition ? definition : readPlan(bytes, startUp).fill.misfit;
}
} // namespace

TEST(PlanFit, FilesThisProgramWritesAlwaysFit)
{
    ResultsTable t(7, 130);
    for (int r = 0; r < 130; ++r)
        for (int c = 0; c < 7; ++c)
            if ((r + c) % 5)
                t.setCell(c, r, QByteArray::number((r * 7 + c) % 49 + 1));
    t.setCell(0, 123, QByteArray("123")); // written "12", renumbered on reading
    // The second file is the smallest table, with K = 1 and N = 2, written as one line and N.
    for (const QByteArray &file : {composePlan(t, 49, 130), composePlan(ResultsTable(2, 1), 2, 1)})
        for (bool startUp : {true, false})
            EXPECT_FALSE(misfitOf(file, startUp)) << file.left(40).toStdString();
    // Markers inside a token and empty fields past the last column lose nothing either.
    EXPECT_FALSE(misfitOf("zz,a1,a2,\r\na1,1a2,a5,,zz,\r\n10\r\n", true));
}

// Line and column count from zero; column is -1 where the fault is in K or N, and value then holds
// that K or N.
TEST(PlanFit, NamesTheFirstPlaceTheTableCannotKeep)
{
    struct Case {
        const char *name;
        QByteArray bytes;
        PlanMisfit::Kind kind;
        int line;
        int column;
        int value;
    } cases[] = {
        {"three digits", "zz,a1,a2,\r\na1,a5,a7,\r\na2,123,a5,\r\n10\r\n", PlanMisfit::CellTooLong, 2, 1, 0},
        {"long first cell of line 0", "a123,a1,\r\nzz,zz,\r\n10\r\n", PlanMisfit::CellTooLong, 0, 0, 0},
        {"more fields than line 0", "zz,a1,a2,\r\na1,a3,a4,a5,a6,\r\n10\r\n", PlanMisfit::BeyondLastColumn, 1, 3, 0},
        {"K = 150", "zz," + QByteArray("a1,").repeated(150) + "\r\n99\r\n", PlanMisfit::ColumnsOutOfRange, 0, -1, 150},
        {"no commas", "abc\r\n35\r\n", PlanMisfit::ColumnsOutOfRange, 0, -1, -1},
        {"N = 500", "zz,a1,\r\n500\r\n", PlanMisfit::HighestOutOfRange, 1, -1, 500},
        {"N = 1", "zz,a1,\r\n1\r\n", PlanMisfit::HighestOutOfRange, 1, -1, 1},
        {"N = -7", "zz,a1,\r\na1,a3,\r\n-7\r\n", PlanMisfit::HighestOutOfRange, 2, -1, -7},
        {"K not below N", "zz,a1,a2,a3,\r\n3\r\n", PlanMisfit::KNotBelowN, 1, -1, 3},
    };
    for (const auto &c : cases) {
        for (bool startUp : {true, false}) {
            const PlanMisfit m = misfitOf(c.bytes, startUp);
            EXPECT_EQ(m.kind, c.kind) << c.name;
            EXPECT_EQ(m.line, c.line) << c.name;
            EXPECT_EQ(m.column, c.column) << c.name;
            EXPECT_EQ(m.value, c.value) << c.name;
        }
    }
    // The misfit also carries the cell text that did not fit.
    EXPECT_EQ(misfitOf(cases[0].bytes, true).text, QByteArray("123"));

    // A huge cell is named by its first characters and its length; the start-up reader keeps two of them.
    const QByteArray big = "zz,a1,\r\na1," + QByteArray(10'000'000, '7') + ",\r\n10\r\n";
    const Read r = readPlan(big, true);
    EXPECT_EQ(r.fill.misfit.kind, PlanMisfit::CellTooLong);
    // Only the first 20 characters are kept in text, while textSize holds the full length.
    EXPECT_EQ(r.fill.misfit.text, QByteArray(20, '7'));
    EXPECT_EQ(r.fill.misfit.textSize, 10'000'000);
    EXPECT_EQ(r.table.cell(1, 1), QByteArray("77"));
}

// Tokens that start with "zz" but have more after it are read once into a form the writer writes
// differently; from then on, read and write give the same bytes.
TEST(PlanCycle, AFirstTokenOfZzAndMoreIsStableFromTheFirstRewrite)
{
    const QByteArray file = "zz,a1,a2,\r\nzz6,a3,a4,\r\nzza,a5,zz,\r\nzz,zz,zz,\r\n10\r\n";
    for (bool startUp : {true, false}) {
        const Read first = readPlan(file, startUp);
        EXPECT_EQ(first.table.cell(0, 1), QByteArray("1")) << startUp; // numbered like any other draw
        EXPECT_EQ(first.table.cell(0, 2), QByteArray()) << startUp;    // markers only: an empty draw cell
        const QByteArray written = composePlan(first.table, 10, planRowsToWrite(first.table, first.fill.fileRows));
        // "zz6" comes back as "a1", and "zza" as a plain "zz".
        EXPECT_EQ(written, QByteArray("zz,a1,a2,\r\na1,a3,a4,\r\nzz,a5,zz,\r\nzz,zz,zz,\r\n10\r\n")) << startUp;
        const Read second = readPlan(written, startUp);
        EXPECT_EQ(composePlan(second.table, 10, planRowsToWrite(second.table, second.fill.fileRows)), written);
        EXPECT_EQ(second.fill.currentRow, first.fill.currentRow);
    }
}

// A 12-byte file loads whole, and a size limit below it yields tooLarge with no bytes.
TEST(PlanLoad, RefusesLargeFilesAndWhatIsNotARegularFileBeforeReading)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("p.pln"));
    writeAll(path, "zz,a1,\r\n10\r\n");
    const PlanLoad ok = loadPlanFile(path);
    EXPECT_TRUE(ok.ok());
    EXPECT_EQ(QByteArray(ok.bytes.data(), qsizetype(ok.bytes.size())), QByteArray("zz,a1,\r\n10\r\n"));
    // The limit of 11 is one byte less than the file holds.
    const PlanLoad large = loadPlanFile(path, 11);
    EXPECT_TRUE(large.tooLarge);
    EXPECT_TRUE(large.bytes.empty());

    const QString fifoPath = dir.filePath(QStringLiteral("fifo.pln"));
    TestFifo fifo(fifoPath);
    ASSERT_TRUE(fifo.isValid());
    // A FIFO, a device, a directory and a missing file all fail as CannotOpen, and each failure
    // keeps its path and a reason.
    for (const QString &p :
         {fifoPath, QStringLiteral("/dev/zero"), dir.path(), dir.filePath(QStringLiteral("none.pln"))}) {
        const PlanLoad load = loadPlanFile(p);
        EXPECT_EQ(load.failure.kind, FileFailure::CannotOpen) << p.toStdString();
        EXPECT_EQ(load.failure.path, p);
        EXPECT_FALSE(load.failure.reason.isEmpty());
    }
    // Loading the FIFO never got as far as unblocking its other end.
    EXPECT_FALSE(fifo.wasUnblocked());
}
