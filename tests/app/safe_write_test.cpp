// Replacing a file: when the disk fills up or refuses the write the old bytes stay and the failure names
// its reason; the replacement follows links and keeps permissions; a write killed before its rename
// leaves only a hidden file that the cleanup recognises.
#include "app/line_buffer.h"
#include "test_support.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

#include <fcntl.h>
#include <unistd.h>

#include <gtest/gtest.h>

namespace {

// Returns "<missing>" when the file cannot be opened, so a file that vanished fails any comparison
// with its old bytes instead of comparing as an empty array.
QByteArray readBytes(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

// `name` becomes the test's name through the lambda given to INSTANTIATE_TEST_SUITE_P. In every
// listed case `content` is larger than `limit`, so the new bytes can never all be taken.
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
        // The limit object lives only inside these braces, so it is destroyed before any check
        // below reads the file or lists the folder.
        const FileSizeLimit limit(c.limit);
        w = writeFileAtomic(path, QByteArray(c.content, 'x'));
    }
    EXPECT_FALSE(w.ok);
    EXPECT_EQ(w.failure.kind, FileFailure::CannotWrite);
    EXPECT_EQ(w.failure.why, FileFailure::TooLargeForSystem);
    EXPECT_TRUE(w.error.contains(QStringLiteral("main.ini")));
    EXPECT_FALSE(w.failure.reason.isEmpty());
    EXPECT_EQ(readBytes(path), old);
    // No temporary file is left behind.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("main.ini")});
}

// The limits run from nothing to several MiB: 3 << 20 is 3145728 bytes of limit against 5 << 20 =
// 5242880 of content. The two middle cases sit one byte either side of 16384, each with one byte
// more content than its limit.
INSTANTIATE_TEST_SUITE_P(Cases, FullDisk,
                         ::testing::Values(FullDiskCase{"Nothing", 0, 100}, FullDiskCase{"OneByte", 1, 100},
                                           FullDiskCase{"JustUnderTheBuffer", 16383, 16384},
                                           FullDiskCase{"JustOverTheBuffer", 16385, 16386},
                                           FullDiskCase{"SeveralMiB", 3 << 20, 5 << 20}),
                         [](const auto &info) { return std::string(info.param.name); });

// This is the other edge: content exactly as long as the limit, 16384 against 16384, must succeed
// and replace the old bytes.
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

// ---------------------------------------------------------------- reasons a user meets

TEST(WriteReasons, AFullDiskIsNoSpaceAndLeavesTheOldFile)
{
    // A file system of 256 * 1024 = 262144 bytes. Where it cannot be mounted, AFullDeviceIsNoSpace
    // checks the same cause through the always-full device.
    SmallFileSystem disk(256 * 1024);
    if (!disk.isMounted())
        GTEST_SKIP() << "no right to mount a small file system here; the full device below stands in";
    const QString path = disk.filePath(QStringLiteral("my.pln"));
    ASSERT_TRUE(writeFileAtomic(path, "old").ok);
    fillUp(disk.path());
    const FileWrite w = writeFileAtomic(path, QByteArray(64 * 1024, 'n'));
    EXPECT_FALSE(w.ok);
    EXPECT_EQ(w.failure.kind, FileFailure::CannotWrite);
    EXPECT_EQ(w.failure.why, FileFailure::NoSpace) << w.error.toStdString();
    EXPECT_EQ(readBytes(path), QByteArray("old"));
    // Hidden files are listed too, so a temporary file left by the failed write would show up next
    // to the filler and the plan.
    EXPECT_EQ(QDir(disk.path()).entryList(QDir::Files | QDir::Hidden),
              (QStringList{QStringLiteral("filler"), QStringLiteral("my.pln")}));
}

TEST(WriteReasons, AFullDeviceIsNoSpace)
{
    // The writer's own step, on a device that is always full.
    const int fd = ::open("/dev/full", O_WRONLY | O_CLOEXEC);
    ASSERT_GE(fd, 0);
    const QByteArray content(100000, 'n');
    // Only the low-level write step runs here. Its error number is then classed by
    // FileFailure::fromError, since every write to /dev/full fails for lack of space.
    const int error = writeWhole(fd, content.constData(), content.size());
    ::close(fd);
    EXPECT_EQ(FileFailure::fromError(FileFailure::CannotWrite, QStringLiteral("x"), error).why, FileFailure::NoSpace);
}

TEST(WriteReasons, AReadOnlyFileSystemIsNamedSo)
{
    SmallFileSystem disk(256 * 1024);
    if (!disk.isMounted())
        GTEST_SKIP() << "no right to mount a small file system here";
    const QString path = disk.filePath(QStringLiteral("main.ini"));
    ASSERT_TRUE(writeFileAtomic(path, "old").ok);
    ASSERT_TRUE(disk.makeReadOnly());
    const FileWrite w = writeFileAtomic(path, "new");
    EXPECT_EQ(w.failure.why, FileFailure::ReadOnlyFileSystem) << w.error.toStdString();
    EXPECT_EQ(readBytes(path), QByteArray("old"));
}

TEST(WriteReasons, AFolderWithoutWritePermissionIsNoAccess)
{
    if (runningAsRoot())
        GTEST_SKIP() << "root writes whatever the permissions say";
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("main.ini"));
    ASSERT_TRUE(writeFileAtomic(path, "old").ok);
    // Without write permission on the folder no new entry can be made in it, so the replacement
    // cannot create its temporary file there.
    ASSERT_TRUE(QFile::setPermissions(dir.path(), QFileDevice::ReadOwner | QFileDevice::ExeOwner));
    const FileWrite w = writeFileAtomic(path, "new");
    // Write permission is given back before any check, because removing the folder's entries when
    // the temporary directory goes away needs it.
    QFile::setPermissions(dir.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    EXPECT_EQ(w.failure.why, FileFailure::NoAccess) << w.error.toStdString();
    EXPECT_EQ(readBytes(path), QByteArray("old"));
}

// ---------------------------------------------------------------- what the replacement keeps

TEST(AtomicWrite, ALinkStaysALinkAndItsFileGetsTheNewContent)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("real.pln"));
    const QString link = dir.filePath(QStringLiteral("link.pln"));
    ASSERT_TRUE(writeFileAtomic(file, "old").ok);
    ASSERT_TRUE(QFile::link(file, link));
    // The write goes through the link's name. The link must then still be a link, and the file it
    // points to must hold the new bytes.
    ASSERT_TRUE(writeFileAtomic(link, "new").ok);
    EXPECT_TRUE(QFileInfo(link).isSymLink());
    EXPECT_EQ(readBytes(file), QByteArray("new"));
}

TEST(AtomicWrite, TheNewFileKeepsTheOldOnesPermissions)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("main.ini"));
    ASSERT_TRUE(writeFileAtomic(path, "old").ok);
    const auto permissions = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup;
    ASSERT_TRUE(QFile::setPermissions(path, permissions));
    ASSERT_TRUE(writeFileAtomic(path, "new").ok);
    // ReadUser and WriteUser are masked out because Qt reports them for the running user, who owns
    // the file here. What is left must equal exactly the owner and group bits set above.
    EXPECT_EQ(QFile::permissions(path) & ~(QFileDevice::ReadUser | QFileDevice::WriteUser), permissions);
}

TEST(AtomicWrite, AWriteKilledBeforeItsRenameLeavesOnlyAHiddenFileTheCleanupTakes)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("my.pln"));
    ASSERT_TRUE(writeFileAtomic(path, "old").ok);
    // Files of the user that only look alike stay.
    const QStringList userFiles = {QStringLiteral("notes.quarnel-tmp"), QStringLiteral(".x.quarnel-tmp"),
                                   QStringLiteral(".my.pln.abc.quarnel-tmp"), QStringLiteral("a.pln")};
    for (const QString &name : userFiles)
        writeAll(dir.filePath(name), "mine");
    // This listing is taken after the look-alike files exist, so the last comparison requires
    // every one of them to survive the cleanup.
    const QStringList before = QDir(dir.path()).entryList(QDir::Files | QDir::Hidden);

    ASSERT_TRUE(killWriteBeforeRename(path));
    EXPECT_EQ(readBytes(path), QByteArray("old"));
    QStringList left = QDir(dir.path()).entryList(QDir::Files | QDir::Hidden);
    for (const QString &name : before)
        left.removeOne(name);
    ASSERT_EQ(left.size(), 1);
    const QString leftover = left.constFirst();
    EXPECT_TRUE(leftover.startsWith(QLatin1Char('.'))) << leftover.toStdString(); // hidden
    EXPECT_FALSE(leftover.endsWith(QStringLiteral(".pln"), Qt::CaseInsensitive)) << leftover.toStdString();
    // The one new file must be hidden, lack a .pln ending and be recognised by isWriteLeftover.
    EXPECT_TRUE(isWriteLeftover(leftover)) << leftover.toStdString();

    // Exactly one file is removed, and the folder then matches its listing from before the killed
    // write.
    EXPECT_EQ(removeWriteLeftovers(dir.path()), 1);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), before);
}
