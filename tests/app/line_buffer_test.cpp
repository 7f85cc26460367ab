// Splitting files into lines and writing them back.
#include "app/cp1251.h"
#include "app/line_buffer.h"
#include "test_support.h"

#include <QDir>
#include <QFile>

#include <QTemporaryDir>
#include <gtest/gtest.h>

TEST(LineBuffer, SplitsAtEveryKindOfLineBreak)
{
    EXPECT_EQ(splitLines("a\r\nb\nc\rd"), (LineList{"a", "b", "c", "d"}));
    EXPECT_EQ(splitLines("a\r\n"), (LineList{"a"}));
    EXPECT_EQ(splitLines("a\r\n\r\n"), (LineList{"a", ""}));
    EXPECT_EQ(splitLines(""), LineList{});
    EXPECT_EQ(splitLines("\n\r"), (LineList{"", ""}));
}

TEST(LineBuffer, WritesCrLfAfterEveryLineAndReplacesTheFile)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("f.txt"));
    ASSERT_TRUE(writeLineFile(path, {"x", ""}).ok);
    ASSERT_TRUE(writeLineFile(path, {"a", "b"}).ok);
    const LineFileRead r = readLineFile(path);
    ASSERT_TRUE(r.ok);
    EXPECT_EQ(r.lines, (LineList{"a", "b"}));
    EXPECT_EQ(joinLines(r.lines), QByteArray("a\r\nb\r\n"));
}

TEST(LineBuffer, ReportsMissingFilesAndUnwritableTargets)
{
    QTemporaryDir dir;
    const LineFileRead r = readLineFile(dir.filePath(QStringLiteral("none.txt")));
    EXPECT_FALSE(r.ok);
    EXPECT_TRUE(r.error.contains(QStringLiteral("none.txt")));
    EXPECT_FALSE(writeLineFile(dir.filePath(QStringLiteral("no/such/dir/f.txt")), {"a"}).ok);
}

TEST(LineBuffer, RefusesAtOnceWhatIsNotARegularFile)
{
    QTemporaryDir dir;
    const QString fifoPath = dir.filePath(QStringLiteral("fifo.txt"));
    TestFifo fifo(fifoPath);
    ASSERT_TRUE(fifo.isValid());
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("folder.txt")));
    for (const QString &path : {fifoPath, QStringLiteral("/dev/null"), dir.filePath(QStringLiteral("folder.txt"))}) {
        const LineFileRead r = readLineFile(path);
        EXPECT_FALSE(r.ok) << path.toStdString();
        EXPECT_TRUE(r.error.contains(path)) << r.error.toStdString();
    }
    EXPECT_FALSE(fifo.wasUnblocked()); // nothing waited on the FIFO

    // A link to a regular file is a regular file.
    writeAll(dir.filePath(QStringLiteral("real.txt")), "a\r\n");
    ASSERT_TRUE(QFile::link(dir.filePath(QStringLiteral("real.txt")), dir.filePath(QStringLiteral("link.txt"))));
    EXPECT_EQ(readLineFile(dir.filePath(QStringLiteral("link.txt"))).lines, LineList{"a"});
}

TEST(Cp1251, RoundTripsCyrillicAndMarksUnknownCharacters)
{
    const QString text = QStringLiteral(u"Лотереи: Ёё №");
    EXPECT_EQ(fromCp1251(toCp1251(text)), text);
    EXPECT_EQ(toCp1251(QStringLiteral(u"a\u4e00")), QByteArray("a?"));
    EXPECT_EQ(toCp1251(QStringLiteral(u"Абв")), QByteArray("\xC0\xE1\xE2"));
}
