// Replacing a file when the disk fills up: the old bytes stay and the failure is reported.
#include "app/line_buffer.h"
#include "test_support.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

QByteArray readBytes(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

struct FullDiskCase {
    const char *name;
    rlim_t limit;      // bytes the file system takes
    qsizetype content; // bytes of the new content
};

class FullDisk : public ::testing::TestWithParam<FullDiskCase> {};

} // namespace

TEST_P(FullDisk, LeavesTheOldFileAndReportsTheFailure)
{
    const FullDiskCase c = GetParam();
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("main.ini"));
    const QByteArray old = "old settings\r\n";
    ASSERT_TRUE(writeFileAtomic(path, old).ok);

    FileWrite w;
    {
        const FileSizeLimit limit(c.limit);
        w = writeFileAtomic(path, QByteArray(c.content, 'x'));
    }
    EXPECT_FALSE(w.ok);
    EXPECT_EQ(w.failure.kind, FileFailure::CannotWrite);
    EXPECT_TRUE(w.error.contains(QStringLiteral("main.ini")));
    EXPECT_FALSE(w.failure.reason.isEmpty());
    EXPECT_EQ(readBytes(path), old);
    // No temporary file is left behind.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("main.ini")});
}

INSTANTIATE_TEST_SUITE_P(Cases, FullDisk,
                         ::testing::Values(FullDiskCase{"Nothing", 0, 100}, FullDiskCase{"OneByte", 1, 100},
                                           FullDiskCase{"JustUnderTheBuffer", 16383, 16384},
                                           FullDiskCase{"JustOverTheBuffer", 16385, 16386},
                                           FullDiskCase{"SeveralMiB", 3 << 20, 5 << 20}),
                         [](const auto &info) { return std::string(info.param.name); });

TEST(FullDisk, AWriteThatFitsStillReplacesTheFile)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("a.pln"));
    ASSERT_TRUE(writeFileAtomic(path, "old").ok);
    {
        const FileSizeLimit limit(16384);
        ASSERT_TRUE(writeFileAtomic(path, QByteArray(16384, 'y')).ok);
    }
    EXPECT_EQ(readBytes(path), QByteArray(16384, 'y'));
}
