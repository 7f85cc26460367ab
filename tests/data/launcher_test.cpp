// The launchers: the desktop entry shipped with the program, the one run.sh leaves in the program
// folder and the shortcut of the first start are valid desktop entries that start the program in its
// folder, however awkward the folder's name.
#include "extras/shell_link.h"
#include "test_support.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

namespace {

struct ToolRun {
    int exitCode = -1;
    QString output;
};

ToolRun runTool(const QString &name, const QStringList &arguments)
{
    const QString program = QStandardPaths::findExecutable(name);
    if (program.isEmpty())
        return {-1, name + QStringLiteral(" is not installed (test.sh installs it)")};
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(program, arguments);
    if (!p.waitForFinished(30000))
        return {-1, name + QStringLiteral(" did not finish")};
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1, QString::fromLocal8Bit(p.readAll())};
}

// What desktop-file-validate says of the file: nothing for a file without errors, warnings or hints.
QString validatorComplaints(const QString &path)
{
    const ToolRun r = runTool(QStringLiteral("desktop-file-validate"), {path});
    return r.exitCode == 0 ? r.output.trimmed() : r.output + QStringLiteral(" (exit %1)").arg(r.exitCode);
}

// A program folder with blanks, quotes, a dollar, a backslash and a backquote in its name, holding a
// stand-in program that writes the folder it was started in.
class AwkwardProgramFolder {
public:
    AwkwardProgramFolder() : path_(root_.filePath(QStringLiteral("my \"lotto\" $HOME \\ `x` Лото")))
    {
        QDir().mkpath(path_);
        writeAll(program(), "#!/bin/sh\npwd > \"$(dirname \"$0\")/started-in\"\n");
        QFile::setPermissions(program(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    }
    QString path() const { return path_; }
    QString program() const { return path_ + QStringLiteral("/quarnel"); }

    // Starts the launcher as a desktop does and waits for the folder the program reports.
    QString launch(const QString &launcher) const
    {
        const QString report = path_ + QStringLiteral("/started-in");
        QFile::remove(report);
        const ToolRun r = runTool(QStringLiteral("gio"), {QStringLiteral("launch"), launcher});
        if (r.exitCode != 0)
            return QStringLiteral("not started: ") + r.output;
        QDeadlineTimer deadline(10000);
        while (!QFile::exists(report) && !deadline.hasExpired())
            QThread::msleep(20);
        QThread::msleep(50); // the line may still be on its way
        return QString::fromUtf8(readAll(report)).trimmed();
    }

private:
    QTemporaryDir root_;
    QString path_;
};

} // namespace

TEST(ShippedLauncher, IsAValidDesktopEntryWithItsIcon)
{
    const QString entry = sourcePath(QStringLiteral("data/quarnel.desktop"));
    EXPECT_EQ(validatorComplaints(entry).toStdString(), "");
    const QByteArray text = readAll(entry);
    EXPECT_TRUE(text.contains("\nExec=quarnel\n"));
    EXPECT_TRUE(text.contains("\nIcon=quarnel\n"));

    const QByteArray png = readAll(sourcePath(QStringLiteral("data/quarnel.png")));
    ASSERT_GE(png.size(), 24);
    EXPECT_TRUE(png.startsWith("\x89PNG\r\n\x1a\n"));
    EXPECT_EQ(png.mid(12, 12), QByteArray("IHDR\0\0\1\0\0\0\1\0", 12)); // 256 x 256
    EXPECT_TRUE(readAll(sourcePath(QStringLiteral("data/quarnel.svg"))).contains("<svg"));
}

TEST(ProgramFolderLauncher, IsValidAndStartsTheProgramInItsFolder)
{
    AwkwardProgramFolder folder;
    const QString launcher = folder.path() + QStringLiteral("/quarnel.desktop");
    // The writer run.sh uses.
    QProcess bash;
    bash.setStandardOutputFile(launcher);
    bash.start(QStringLiteral("bash"), {QStringLiteral("-c"),
                                        QStringLiteral(". \"$1/scripts_common.sh\" && "
                                                       "quarnel_write_launcher \"$1/data/quarnel.desktop\" \"$2\""),
                                        QStringLiteral("bash"), sourcePath(QString()), folder.path()});
    ASSERT_TRUE(bash.waitForFinished(30000));
    ASSERT_EQ(bash.exitCode(), 0);

    EXPECT_EQ(validatorComplaints(launcher).toStdString(), "");
    // The icon beside the program, the backslash escaped as in every string value.
    QString icon = folder.path() + QStringLiteral("/quarnel.png");
    icon.replace(QStringLiteral("\\"), QStringLiteral("\\\\"));
    const QString text = QString::fromUtf8(readAll(launcher));
    EXPECT_TRUE(text.contains(QStringLiteral("\nIcon=") + icon + QLatin1Char('\n'))) << text.toStdString();
    EXPECT_EQ(folder.launch(launcher).toStdString(), folder.path().toStdString());
}

TEST(DesktopShortcut, IsValidAndStartsTheProgramInItsFolder)
{
    AwkwardProgramFolder folder;
    QTemporaryDir desktop;
    const QString title = QStringLiteral("Quarnel v. 2.0b - Your lottery.pln");
    ASSERT_TRUE(CreateShellLink(desktop.path(), folder.program(), QString(), folder.path(), QString(), title,
                                folder.path() + QStringLiteral("/quarnel.png")));
    const QString launcher = desktop.filePath(title + QStringLiteral(".desktop"));
    EXPECT_EQ(validatorComplaints(launcher).toStdString(), "");
    EXPECT_EQ(folder.launch(launcher).toStdString(), folder.path().toStdString());
}
