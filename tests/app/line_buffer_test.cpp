// Splitting files into lines and writing them back.
#include "app/cp1251.h"
#include "app/line_buffer.h"
#include "test_support.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>

#include <QTemporaryDir>
#include <gtest/gtest.h>

// Each of CRLF, LF and CR ends one line; a break at the very end adds no empty line, and "\n\r" is
// LF then CR, two breaks and two empty lines, not one CRLF.
TEST(LineBuffer, SplitsAtEveryKindOfLineBreak)
{
    EXPECT_EQ(splitLines("a\r\nb\nc\rd"), (LineList{"a", "b", "c", "d"}));
    EXPECT_EQ(splitLines("a\r\n"), (LineList{"a"}));
    // The second CRLF ends an empty line of its own.
    EXPECT_EQ(splitLines("a\r\n\r\n"), (LineList{"a", ""}));
    EXPECT_EQ(splitLines(""), LineList{});
    EXPECT_EQ(splitLines("\n\r"), (LineList{"", ""}));
}

// The second write replaces the whole file, so nothing of "x" or its empty line is left.
TEST(LineBuffer, WritesCrLfAfterEveryLineAndReplacesTheFile)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("f.txt"));
    ASSERT_TRUE(writeLineFile(path, {"x", ""}).ok);
    ASSERT_TRUE(writeLineFile(path, {"a", "b"}).ok);
    const LineFileRead r = readLineFile(path, 1024);
    ASSERT_TRUE(r.ok);
    EXPECT_EQ(r.lines, (LineList{"a", "b"}));
    // joinLines puts CRLF after every line, the last one included.
    EXPECT_EQ(joinLines(r.lines), QByteArray("a\r\nb\r\n"));
}

// On the write side a missing folder is reported under CannotWrite with the same NoSuchFile reason
// that a missing file gets on the read side.
TEST(LineBuffer, ReportsMissingFilesAndUnwritableTargets)
{
    QTemporaryDir dir;
    const LineFileRead r = readLineFile(dir.filePath(QStringLiteral("none.txt")), 1024);
    EXPECT_FALSE(r.ok);
    EXPECT_TRUE(r.error.contains(QStringLiteral("none.txt")));
    EXPECT_EQ(r.failure.why, FileFailure::NoSuchFile);
    const FileWrite w = writeLineFile(dir.filePath(QStringLiteral("no/such/dir/f.txt")), {"a"});
    EXPECT_FALSE(w.ok);
    EXPECT_EQ(w.failure.kind, FileFailure::CannotWrite);
    EXPECT_EQ(w.failure.why, FileFailure::NoSuchFile);
}

// A FIFO, the character device /dev/null and a folder are each refused before any read, and the
// error names the path.
TEST(LineBuffer, RefusesAtOnceWhatIsNotARegularFile)
{
    QTemporaryDir dir;
    const QString fifoPath = dir.filePath(QStringLiteral("fifo.txt"));
    TestFifo fifo(fifoPath);
    ASSERT_TRUE(fifo.isValid());
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("folder.txt")));
    const struct {
        QString path;
        FileFailure::Reason why;
    } cases[] = {{fifoPath, FileFailure::NotRegularFile},
                 {QStringLiteral("/dev/null"), FileFailure::NotRegularFile},
                 {dir.filePath(QStringLiteral("folder.txt")), FileFailure::IsFolder}};
    for (const auto &c : cases) {
        const LineFileRead r = readLineFile(c.path, 1024);
        EXPECT_FALSE(r.ok) << c.path.toStdString();
        EXPECT_TRUE(r.error.contains(c.path)) << r.error.toStdString();
        EXPECT_EQ(r.failure.why, c.why) << c.path.toStdString();
    }
    EXPECT_FALSE(fifo.wasUnblocked()); // nothing waited on the FIFO

    // A link to a regular file is a regular file.
    writeAll(dir.filePath(QStringLiteral("real.txt")), "a\r\n");
    // The link is followed, so it reads as the file it points to.
    ASSERT_TRUE(QFile::link(dir.filePath(QStringLiteral("real.txt")), dir.filePath(QStringLiteral("link.txt"))));
    EXPECT_EQ(readLineFile(dir.filePath(QStringLiteral("link.txt")), 1024).lines, LineList{"a"});
}

TEST(LineBuffer, ReadsAFileUpToItsLimitAndRefusesALargerOneUnread)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("f.txt"));
    writeAll(path, QByteArray(1000, 'a') + "\r\nb\r\n");
    // 1000 'a' bytes, CRLF, "b" and CRLF make 1000 + 2 + 1 + 2 = 1005, so the limit is inclusive:
    // 1005 passes, and 1004 is refused with 1004 given as the limit.
    const qint64 size = 1005;
    EXPECT_TRUE(readLineFile(path, size).ok);
    const LineFileRead over = readLineFile(path, size - 1);
    EXPECT_FALSE(over.ok);
    EXPECT_EQ(over.failure.kind, FileFailure::CannotRead);
    EXPECT_EQ(over.failure.why, FileFailure::TooLarge);
    EXPECT_EQ(over.failure.sizeLimit, size - 1);

    // A file of a gibibyte is refused from its size, at once and without the memory to hold it.
    const QString huge = dir.filePath(QStringLiteral("huge.txt"));
    {
        QFile f(huge);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // Only the length is set, so the file is a gibibyte in size without the test writing one.
        ASSERT_TRUE(f.resize(qint64(1) << 30));
    }
    QElapsedTimer clock;
    clock.start();
    const LineFileRead r = readLineFile(huge, 64 * 1024);
    // A second is far less than reading a gibibyte would take, and no lines come back.
    EXPECT_LT(clock.elapsed(), 1000);
    EXPECT_EQ(r.failure.why, FileFailure::TooLarge);
    EXPECT_TRUE(r.lines.isEmpty());
}

TEST(Cp1251, RoundTripsCyrillicAndMarksUnknownCharacters)
{
    const QString text = QStringLiteral(u"Лотереи: Ёё №");
    EXPECT_EQ(fromCp1251(toCp1251(text)), text);
    // A character the code page lacks becomes '?'.
    EXPECT_EQ(toCp1251(QStringLiteral(u"a\u4e00")), QByteArray("a?"));
    EXPECT_EQ(toCp1251(QStringLiteral(u"Абв")), QByteArray("\xC0\xE1\xE2"));
}
