// One running copy per program folder: a second start hands over to the running copy and ends without
// touching a file; a copy that crashed does not keep the folder locked.
#include "app/program_window.h"
#include "app/single_instance_qt.h"
#include "gui_support.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocalSocket>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTest>

#include <gtest/gtest.h>

#include <map>

namespace {

// Every file of the folder with its bytes and modification time.
std::map<QString, QByteArray> snapshot(const QString &folder)
{
    std::map<QString, QByteArray> files;
    const QDir dir(folder);
    for (const QFileInfo &f : dir.entryInfoList(QDir::Files | QDir::Hidden | QDir::System)) {
        QFile file(f.filePath());
        QByteArray bytes = file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(unreadable)");
        bytes += "@" + QByteArray::number(f.lastModified().toMSecsSinceEpoch());
        files[f.fileName()] = bytes;
    }
    return files;
}

bool listening(const QString &folder)
{
    QLocalSocket probe;
    probe.connectToServer(SingleInstance::serverName(folder));
    const bool connected = probe.waitForConnected(200);
    probe.abort();
    return connected;
}

// The program copied into a program folder of its own and started there, off screen.
struct ProgramCopy {
    ProgramFolder folder;
    QString program = folder.path(QStringLiteral("quarnel"));
    ProgramCopy()
    {
        folder.remove(QStringLiteral("1.pln")); // no first-run dialog
        QFile::copy(QStringLiteral(QUARNEL_PROGRAM), program);
        QFile(program).setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    }
    void start(QProcess &p) const
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        env.insert(QStringLiteral("ASAN_OPTIONS"), QStringLiteral("detect_leaks=0"));
        p.setProcessEnvironment(env);
        p.setProcessChannelMode(QProcess::ForwardedChannels);
        p.start(program, {});
        ASSERT_TRUE(p.waitForStarted(10000));
    }
};

} // namespace

TEST(SingleInstance, ASecondStartHandsOverToTheRunningCopyAndWritesNothing)
{
    ProgramCopy copy;
    const QString folder = QDir::currentPath();
    QProcess first;
    copy.start(first);
    ASSERT_TRUE(waitUntil([&] { return listening(folder); }, 60000)) << "the first copy never got going";

    const auto before = snapshot(folder);
    QProcess second;
    copy.start(second);
    // It ends by itself once the running copy has answered (a message box would keep it waiting).
    ASSERT_TRUE(second.waitForFinished(30000));
    EXPECT_EQ(second.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(second.exitCode(), 0);
    EXPECT_EQ(snapshot(folder), before);
    EXPECT_EQ(first.state(), QProcess::Running);

    // A copy that crashed leaves its lock behind; the next start takes it over and runs.
    first.kill();
    first.waitForFinished(10000);
    ASSERT_TRUE(QFileInfo::exists(kInstanceLockFile));
    QProcess third;
    copy.start(third);
    EXPECT_TRUE(waitUntil([&] { return listening(folder); }, 60000));
    EXPECT_EQ(third.state(), QProcess::Running);
    third.kill();
    third.waitForFinished(10000);
}

TEST(SingleInstance, WhenTheRunningCopyCannotBeReachedTheSecondSaysSoAndEnds)
{
    ProgramFolder folder;
    const auto before = snapshot(QDir::currentPath());
    SingleInstance running(QDir::currentPath()); // holds the lock but answers nobody
    ASSERT_EQ(running.take(), SingleInstance::Start::First);
    RecordingInteraction ui;
    EXPECT_EQ(runProgram(ui), 0);
    ASSERT_EQ(ui.messages.size(), 1);
    EXPECT_TRUE(ui.messages[0].contains(QStringLiteral("Quarnel"))) << ui.messages[0].toStdString();
    EXPECT_TRUE(ui.messages[0].contains(QDir::toNativeSeparators(QDir::currentPath())));
    auto after = snapshot(QDir::currentPath());
    after.erase(kInstanceLockFile);
    EXPECT_EQ(after, before);
}

TEST(SingleInstance, OneLockPerFolder)
{
    ProgramFolder a;
    const QString folderA = QDir::currentPath();
    SingleInstance first(folderA);
    EXPECT_EQ(first.take(), SingleInstance::Start::First);
    EXPECT_EQ(SingleInstance(folderA).take(), SingleInstance::Start::Running);
    ProgramFolder b;
    EXPECT_EQ(SingleInstance(QDir::currentPath()).take(), SingleInstance::Start::First);
    EXPECT_EQ(SingleInstance::serverName(folderA), SingleInstance::serverName(folderA + QStringLiteral("/.")));
    EXPECT_NE(SingleInstance::serverName(folderA), SingleInstance::serverName(QDir::currentPath()));
}
