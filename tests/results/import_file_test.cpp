// Import of results: loading lines, the three format tests and filling the table.
#include "results/import_file.h"

#include "app/line_buffer.h"

#include "test_support.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstdint>
#include <iterator>

namespace {
// Builds ImportLines from a C string, which ends at its first NUL. Texts holding NULs are built
// with an explicit length instead.
ImportLines linesOf(const char *text) { return ImportLines(QByteArray(text)); }
} // namespace

TEST(ImportLines, SplitsAtEveryKindOfLineBreak)
{
    // CR LF is one break, LF CR is two, and a lone CR is one. So "\n\r" yields an empty line, as
    // does "\r\r\n" after 5, and the text after the last break is a line even without a break.
    const ImportLines l(QByteArray("1,2\r\n3,4\n\r5\r\r\n6"));
    ASSERT_EQ(l.size(), 6);
    const char *expected[] = {"1,2", "3,4", "", "5", "", "6"};
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(l.line(i), QByteArrayView(expected[i])) << i;
    // A final break adds no empty line, an empty text has no lines, and a lone break makes one
    // empty line.
    EXPECT_EQ(linesOf("a\r\n").size(), 1);
    EXPECT_EQ(linesOf("a\r\n").line(0), QByteArrayView("a"));
    EXPECT_EQ(linesOf("").size(), 0);
    EXPECT_EQ(linesOf("\n").size(), 1);
    EXPECT_TRUE(linesOf("\n").line(0).isEmpty());
    EXPECT_TRUE(l.line(6).isEmpty());
}

TEST(ImportLines, SplitsLongTextsAsTheLineBufferDoes)
{
    // Breaks of every kind at every offset, a CR LF across each 16-byte boundary included.
    const char *pieces[] = {"1,2", "\r\n", "\n", "\r", "\r\r\n", "34,5,6,7,8,9,10,11", "", "\n\r"};
    // Runs once without and once with a UTF-8 byte order mark. ImportLines must drop the mark, so
    // the reference is splitLines on the text after its first three bytes.
    for (const bool bom : {false, true}) {
        QByteArray text = bom ? QByteArray("\xEF\xBB\xBF") : QByteArray();
        std::uint32_t seed = 7;
        for (int i = 0; i < 4000; ++i) {
            // A fixed linear congruential step from seed 7 gives the same 4000-piece text on every
            // run. The bits from 16 up pick one of the eight pieces.
            seed = seed * 1103515245u + 12345u;
            text += pieces[(seed >> 16) % std::size(pieces)];
        }
        const LineList expected = splitLines(bom ? text.mid(3) : text);
        const ImportLines lines{QByteArrayView(text)};
        ASSERT_EQ(lines.size(), expected.size()) << bom;
        // ASSERT stops at the first differing line, so one offset error does not flood the output.
        for (qsizetype i = 0; i < lines.size(); ++i)
            ASSERT_EQ(lines.line(i), QByteArrayView(expected[i])) << i;
    }
}

TEST(ImportLines, LoadsAFileAndReportsAMissingOne)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("draws.txt"));
    // The lines end in CR LF, and the trailing one adds no third line.
    writeAll(path, QByteArray("3,17,25,40,41,49\r\n1,2,3,4,5,6\r\n"));
    const ImportLoad load = loadImportFile(path);
    ASSERT_TRUE(load.ok);
    EXPECT_EQ(load.lines.size(), 2);
    EXPECT_EQ(load.lines.line(1), QByteArrayView("1,2,3,4,5,6"));

    const ImportLoad missing = loadImportFile(dir.filePath(QStringLiteral("none.txt")));
    EXPECT_FALSE(missing.ok);
    // The error text names the file that was not found.
    EXPECT_TRUE(missing.error.contains(QStringLiteral("none.txt")));
    EXPECT_FALSE(loadImportFile(dir.path()).ok); // a folder is no file
    // Neither is a FIFO or a device: refused at once instead of waiting for a writer or an end.
    const QString fifoPath = dir.filePath(QStringLiteral("fifo.txt"));
    TestFifo fifo(fifoPath);
    ASSERT_TRUE(fifo.isValid());
    for (const QString &p : {fifoPath, QStringLiteral("/dev/zero")}) {
        const ImportLoad special = loadImportFile(p);
        EXPECT_FALSE(special.ok) << p.toStdString();
        EXPECT_TRUE(special.error.contains(p)) << special.error.toStdString();
    }
    // The FIFO helper's flag must still be false after both loads have returned.
    EXPECT_FALSE(fifo.wasUnblocked());

    // A file above the size limit is refused, not read.
    writeAll(path, QByteArray(3 * 1024 * 1024, '1'));
    // The second argument is a byte limit. A 3 MiB file against 2 MiB is refused, and the error
    // states the limit in MiB.
    const ImportLoad big = loadImportFile(path, 2 * 1024 * 1024);
    EXPECT_FALSE(big.ok);
    EXPECT_TRUE(big.error.contains(QStringLiteral("larger than 2 MiB")));
    // With a limit equal to the file's size the same file loads, so a file of exactly the limit is
    // accepted.
    EXPECT_TRUE(loadImportFile(path, 3 * 1024 * 1024).ok);
}

TEST(ImportTests, FirstFailedTestInReportOrder)
{
    struct Case {
        const char *name;
        const char *file;
        int k;
        const char *separator;
        bool drawNumbers;
        bool fixedWidth;
        ImportTest result;
        qsizetype line; // the failing line, from 0
    } cases[] = {
        {"one draw", "3,17,25,40,41,49", 6, ",", false, true, ImportTest::Passed, -1},
        {"one draw read as having a draw number", "3,17,25,40,41,49", 6, ",", true, true, ImportTest::Count, 0},
        {"draw number first", "1023,3,17,25,40,41,49", 6, ",", true, true, ImportTest::Passed, -1},
        {"second line longer", "3,17,25,40,41,49\r\n10,17,25,40,41,49", 6, ",", false, true, ImportTest::Lengths, 1},
        {"second line longer, free width", "3,17,25,40,41,49\r\n10,17,25,40,41,49", 6, ",", false, false,
         ImportTest::Passed, -1},
        {"zero-padded then plain", "01,05,12,33,40,41\r\n1,5,12,33,40,41", 6, ",", false, true, ImportTest::Lengths,
         1},
        {"zero-padded then plain, free width", "01,05,12,33,40,41\r\n1,5,12,33,40,41", 6, ",", false, false,
         ImportTest::Passed, -1},
        {"semicolons", "3;17;25;40;41;49", 6, ",", false, true, ImportTest::Symbols, 0},
        {"blank line", "1,2,3,4,5,6\r\n\r\n1,2,3,4,5,6", 6, ",", false, true, ImportTest::Symbols, 1},
        {"blank line last", "1,2,3,4,5,6\r\n\r\n", 6, ",", false, true, ImportTest::Symbols, 1},
        {"two-character separator", "3, 17, 25", 3, ", ", false, false, ImportTest::Symbols, 0},
        {"two-character separator, digits only", "31725", 3, ", ", false, false, ImportTest::Count, 0},
        {"empty file", "", 6, ",", false, true, ImportTest::Passed, -1},
        // Symbols is reported before lengths and count even when it fails on a later line.
        {"lengths and count fail early, symbols late", "1,2\r\n10,2,3\r\n1;2", 2, ",", false, true,
         ImportTest::Symbols, 2},
        {"lengths before count", "1,2,3\r\n10,2", 2, ",", false, true, ImportTest::Lengths, 1},
        {"count alone, its first line", "1,2\r\n1,2,3\r\n1,2,3", 2, ",", false, false, ImportTest::Count, 1},
        {"blanks are no symbol", "1, 2", 2, ",", false, false, ImportTest::Symbols, 0},
        // The values come last: a later count failure is reported before an earlier bad value.
        {"count before values", "1,1\r\n1,2,3", 2, ",", false, false, ImportTest::Count, 1},
        {"lengths before values", "1,1\r\n10,2", 2, ",", false, true, ImportTest::Lengths, 1},
        {"first bad value", "1,2\r\n3,3\r\n4,50", 2, ",", false, false, ImportTest::Values, 1},
        // A byte order mark is no character of the first line; elsewhere it is.
        {"byte order mark", "\xEF\xBB\xBF" "01,02\r\n03,04", 2, ",", false, true, ImportTest::Passed, -1},
        {"byte order mark inside", "01,02\r\n\xEF\xBB\xBF" "03,04", 2, ",", false, false, ImportTest::Symbols, 1},
    };
    // Every case uses N 49 and reads back which test failed and at which line, counted from 0, or
    // -1 when all pass. With several failures the order is Symbols, Lengths, Count, Values,
    // whatever their lines.
    for (const auto &c : cases) {
        const ImportLines lines{QByteArray(c.file)};
        const ImportCheck check = testImportLines(lines, c.k, 49, QByteArray(c.separator), c.drawNumbers, c.fixedWidth);
        // Fixed width compares each line's length with the first line's, so 10 against 3, or 1
        // against 01, fails Lengths, while free width passes the same lines. With draw numbers on,
        // a line needs k + 1 fields, so six fields fail Count.
        EXPECT_EQ(check.test, c.result) << c.name;
        // Blanks fail Symbols under a comma separator. A two-character separator still fails
        // Symbols on "3, 17, 25", while "31725" holds neither character and reaches Count as one
        // field.
        EXPECT_EQ(check.line, c.line) << c.name;
    }
}

TEST(ImportTests, SymbolTestNamesTheFirstBadCharacterOrTheEmptyLine)
{
    // Each check uses k 3, N 49, a comma separator and free width.
    const auto check = [](const char *file) {
        return testImportLines(ImportLines(QByteArray(file)), 3, 49, ",", false, false);
    };
    const ImportCheck semicolon = check("1,2,3\r\n4,5;6,x");
    EXPECT_EQ(semicolon.problem, ImportCheck::BadCharacter);
    EXPECT_EQ(semicolon.character, ';');
    EXPECT_EQ(semicolon.line, 1);
    // A tab at the end of a line is a bad character too.
    EXPECT_EQ(check("1,2,3\t").character, '\t');
    // A blank second line is reported as EmptyLine rather than as a bad character.
    EXPECT_EQ(check("1,2,3\n\n").problem, ImportCheck::EmptyLine);
}

TEST(ImportTests, ValuesAreDistinctNumbersOfOneToN)
{
    struct Case {
        const char *name;
        const char *line;
        bool drawNumbers;
        ImportCheck::Problem problem;
        int field;        // from 1, the draw number included
        const char *text; // the field
    } cases[] = {
        {"sound", "3,17,25,40,41,49", false, ImportCheck::None, 0, ""},
        {"leading zeros", "03,07,25,40,41,49", false, ImportCheck::None, 0, ""},
        {"above N", "3,17,25,40,41,50", false, ImportCheck::NotANumber, 6, "50"},
        {"zero", "0,17,25,40,41,49", false, ImportCheck::NotANumber, 1, "0"},
        {"zeros", "3,00,25,40,41,49", false, ImportCheck::NotANumber, 2, "00"},
        // A cell keeps two characters through a plan file: a longer field would be cut, not imported.
        {"longer than a cell", "3,17,25,40,41,123456789", false, ImportCheck::NotANumber, 6, "123456789"},
        {"three digits of a small value", "3,17,025,40,41,49", false, ImportCheck::NotANumber, 3, "025"},
        {"empty field", "3,17,,40,41,49", false, ImportCheck::EmptyField, 3, ""},
        {"empty last field", "3,17,25,40,41,", false, ImportCheck::EmptyField, 6, ""},
        {"repeated", "3,17,25,17,41,49", false, ImportCheck::Repeated, 4, "17"},
        {"repeated with another width", "3,17,25,40,03,49", false, ImportCheck::Repeated, 5, "03"},
        // The draw number is not a drawn number: any digits, even the value of a drawn number.
        {"draw number", "1023,3,17,25,40,41,49", true, ImportCheck::None, 0, ""},
        {"draw number equal to a number", "3,3,17,25,40,41,49", true, ImportCheck::None, 0, ""},
        {"draw number zero", "0,3,17,25,40,41,49", true, ImportCheck::None, 0, ""},
        {"empty draw number", ",3,17,25,40,41,49", true, ImportCheck::None, 0, ""},
        {"bad number after a draw number", "12,3,17,25,40,41,99", true, ImportCheck::NotANumber, 7, "99"},
    };
    for (const auto &c : cases) {
        const ImportCheck check =
            testImportLines(ImportLines(QByteArray(c.drawNumbers ? "1,1,2,3,4,5,6\r\n" : "1,2,3,4,5,6\r\n") + c.line),
                            6, 49, ",", c.drawNumbers, false);
        if (c.problem == ImportCheck::None) {
            EXPECT_EQ(check.test, ImportTest::Passed) << c.name;
            continue;
        }
        // A value must be 1 to N in at most two digits, so 50, 0, 00, 025 and the long run fail as
        // NotANumber. 03 and 3 count as the same value and fail as Repeated.
        EXPECT_EQ(check.test, ImportTest::Values) << c.name;
        EXPECT_EQ(check.problem, c.problem) << c.name;
        EXPECT_EQ(check.line, 1) << c.name;
        EXPECT_EQ(check.field, c.field) << c.name;
        // The text is the offending field as written, which is empty for an empty field.
        EXPECT_EQ(check.text, QByteArray(c.text)) << c.name;
    }
}

TEST(ImportTests, BinaryFileFailsTheSymbolTest)
{
    QByteArray binary("\x7F" "ELF\x02\x01", 6);
    binary.append('\0');
    binary.append(QByteArray(1000, '\0'));
    binary.append("\xFF\xFE\r\n1,2", 7);
    // A binary header, NUL runs and high bytes fail the symbol test, which is reported before any
    // count or value result.
    EXPECT_EQ(testImportLines(ImportLines(binary), 2, 49, ",", false, false).test, ImportTest::Symbols);
    // NUL bytes hidden between digits.
    const ImportCheck nul = testImportLines(ImportLines(QByteArray("1,\0" "2", 4)), 2, 49, ",", false, false);
    EXPECT_EQ(nul.test, ImportTest::Symbols);
    // The NUL itself is reported as the bad character.
    EXPECT_EQ(nul.character, '\0');
}

TEST(ImportInto, OneDrawWithoutDrawNumbers)
{
    ResultsTable t(4, 100);
    t.setCell(1, 50, QByteArray("old"));
    // Returns the number of draws imported, 1 here.
    const int current = importInto(t, linesOf("3,17,25,40,41,49"), 6, false, ",");
    EXPECT_EQ(current, 1);
    // The table is remade k + 1 columns wide, 7 where it had 4, with one draw plus 20 rows, so the
    // old cell at row 50 is gone.
    EXPECT_EQ(t.columnCount(), 7);
    EXPECT_EQ(t.rowCount(), 21);
    const char *expected[] = {"3", "17", "25", "40", "41", "49"};
    for (int c = 1; c <= 6; ++c) {
        EXPECT_EQ(t.cell(c, 1), QByteArray(expected[c - 1]));
        // Row 0 is the header of positions 1 to 6. Without draw numbers, the draw column counts
        // draws from 1.
        EXPECT_EQ(t.cell(c, 0), QByteArray::number(c));
    }
    EXPECT_EQ(t.cell(0, 1), QByteArray("1"));
    // Only row 1 holds text below the header row.
    EXPECT_EQ(t.lastRowWithText(), 1);
}

TEST(ImportInto, DrawNumberGoesIntoTheDrawColumnWhole)
{
    ResultsTable t;
    // With draw numbers on, each line's first field goes whole into column 0 and the rest fill
    // columns 1 to k.
    const int current = importInto(t, linesOf("1023,3,17,25,40,41,49\r\n1024,1,2,3,4,5,6\r\n"), 6, true, ",");
    EXPECT_EQ(current, 2);
    EXPECT_EQ(t.cell(0, 1), QByteArray("1023"));
    EXPECT_EQ(t.cell(0, 2), QByteArray("1024"));
    EXPECT_EQ(t.cell(1, 1), QByteArray("3"));
    EXPECT_EQ(t.cell(6, 1), QByteArray("49"));
    EXPECT_EQ(t.cell(6, 2), QByteArray("6"));
}

TEST(ImportInto, FieldsAsTheyStand)
{
    ResultsTable t;
    importInto(t, linesOf("3,17,,40,41,49\r\n01,05,12,33,40,41"), 6, false, ",");
    // Fields are copied as text: an empty field stays an empty cell, and 01 and 05 keep their
    // zeros.
    EXPECT_TRUE(t.cell(3, 1).isEmpty());
    EXPECT_EQ(t.cell(4, 1), QByteArray("40"));
    EXPECT_EQ(t.cell(1, 2), QByteArray("01"));
    EXPECT_EQ(t.cell(2, 2), QByteArray("05"));

    // More fields than K (the tests were passed with other settings): the last one ends in column K.
    importInto(t, linesOf("1,2,3,4"), 2, false, ",");
    // The table is narrowed to k + 1 columns, although it was wider before.
    EXPECT_EQ(t.columnCount(), 3);
    EXPECT_EQ(t.cell(1, 1), QByteArray("1"));
    EXPECT_EQ(t.cell(2, 1), QByteArray("4"));

    // A longer separator matches nothing: the whole line is one field.
    importInto(t, linesOf("1, 2"), 2, false, ", ");
    EXPECT_EQ(t.cell(1, 1), QByteArray("1, 2"));
}

TEST(ImportInto, EmptyFileAndManyLines)
{
    ResultsTable t(7, 100);
    t.setCell(2, 2, QByteArray("9"));
    // An empty file returns -1 yet still resets the table. It gets the header row for k 6 and 20
    // rows, and the old 9 at row 2 is cleared.
    EXPECT_EQ(importInto(t, ImportLines(), 6, false, ","), -1);
    EXPECT_EQ(t.rowCount(), 20);
    EXPECT_EQ(t.columnCount(), 7);
    ResultsTable expected(7, 20);
    for (int c = 1; c <= 6; ++c)
        expected.setCell(c, 0, QByteArray::number(c));
    // The whole table must equal a fresh 7 by 20 table that holds only the header.
    EXPECT_EQ(t, expected);

    QByteArray file;
    for (int i = 0; i < 150; ++i)
        file += QByteArray::number(i % 9 + 1) + ",2,3\r\n";
    // 150 lines give 150 draws and 170 rows.
    EXPECT_EQ(importInto(t, ImportLines(file), 3, false, ","), 150);
    EXPECT_EQ(t.rowCount(), 170);
    EXPECT_EQ(t.cell(0, 150), QByteArray("150"));
    // Row r holds file line r - 1. Its first field is (r - 1) % 9 + 1, so row 150 gets 149 % 9 + 1
    // = 6.
    EXPECT_EQ(t.cell(1, 150), QByteArray("6")); // line 149
    // Row 151 is one of the empty rows after the draws.
    EXPECT_TRUE(t.cell(0, 151).isEmpty());
}

TEST(ImportInto, HugeLineIsOneCell)
{
    // A single line of megabytes passes through tests and import without trouble.
    const QByteArray digits(4 * 1024 * 1024, '7');
    const ImportLines lines(digits + "\r\n");
    // With k 1, one field of four million digits is too long to be a value. With k 6 it is too few
    // fields. Symbols and Lengths pass, since it is all digits on one line.
    EXPECT_EQ(testImportLines(lines, 1, 49, ",", false, true).test, ImportTest::Values); // a number too long
    EXPECT_EQ(testImportLines(lines, 6, 49, ",", false, true).test, ImportTest::Count);
    ResultsTable t;
    EXPECT_EQ(importInto(t, lines, 1, false, ","), 1);
    // The import copies the whole line into one cell without cutting it.
    EXPECT_EQ(t.cell(1, 1), digits);
}
