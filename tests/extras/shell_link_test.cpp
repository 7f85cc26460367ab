// The desktop shortcut: its file name rule, the launcher it writes, and where it may write.
#include "extras/shell_link.h"
#include "test_support.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

// The cases trace the rule: the last seven characters are compared with "desktop" ignoring case,
// and ".desktop" is appended only when they differ, so a name shorter than seven characters always
// gets the suffix.
TEST(ShellLinkFileName, AppendsDesktopUnlessTheNameEndsInIt)
{
    struct Case {
        const char *name;
        const char *expected;
    } cases[] = {
        {"Quarnel v. 2.0b - lotto.pln", "Quarnel v. 2.0b - lotto.pln.desktop"},
        {"Quarnel.desktop", "Quarnel.desktop"},
        {"Quarnel.DeskTop", "Quarnel.DeskTop"},
        {"xdesktop", "xdesktop.desktop"}, // 8 characters: compared whole, "XDESKTOP" is not "DESKTOP"
        {"desktop", "desktop"},           // 7 characters, the whole name is "desktop"
        {"DESKTOP", "DESKTOP"},
        {"ab", "ab.desktop"},
        {"a.desktop", "a.desktop"},       // 9 characters: the last seven are "desktop"
        {"desktopx", "desktopx.desktop"},
        {"abcdesktop", "abcdesktop"},     // no dot needed, only the last seven characters count
        {"Quarnel.lnk", "Quarnel.lnk.desktop"},
        {"x", "x.desktop"},
    };
    // The input name is streamed after each check so a failure report says which case broke.
    for (const auto &c : cases)
        EXPECT_EQ(shellLinkFileName(QString::fromUtf8(c.name)), QString::fromUtf8(c.expected)) << c.name;
}

// Path separators, both "/" and "\", become underscores so the result names one file directly in
// the target folder; an empty, "." or ".." name gives an empty result, which callers treat as a
// refusal.
TEST(ShellLinkFileName, KeepsTheNameOneFileName)
{
    struct Case {
        const char *name;
        const char *expected; // empty: refused
    } cases[] = {
        {"../../x", ".._.._x.desktop"},
        {"a\\b", "a_b.desktop"},
        {"/etc/passwd", "_etc_passwd.desktop"},
        {"", ""},
        {".", ""},
        {"..", ""},
    };
    for (const auto &c : cases)
        EXPECT_EQ(shellLinkFileName(QString::fromUtf8(c.name)), QString::fromUtf8(c.expected)) << c.name;
}

TEST(CreateShellLink, WritesAnExecutableLauncher)
{
    QTemporaryDir dir;
    const QString title = QStringLiteral("Quarnel v. 2.0b - Your lottery.pln");
    // The fifth argument names a subfolder of the target folder, as the Games test shows; it is
    // empty here, so the launcher goes straight into dir.
    ASSERT_TRUE(CreateShellLink(dir.path(), QStringLiteral("/opt/quarnel/quarnel"), QString(),
                                QStringLiteral("/opt/quarnel"), QString(), title,
                                QStringLiteral("/opt/quarnel/quarnel.png")));
    // The title ends in ".pln", not "desktop", so the file name is the whole title plus
    // ".desktop".
    const QString path = dir.filePath(title + QStringLiteral(".desktop"));
    ASSERT_TRUE(QFile::exists(path));
    // With an empty argument string Exec holds only the quoted program path; Path and Icon are
    // written bare, and every line, the last included, ends in a newline.
    EXPECT_EQ(readAll(path), QByteArray("[Desktop Entry]\n"
                                        "Type=Application\n"
                                        "Version=1.0\n"
                                        "Name=Quarnel v. 2.0b - Your lottery.pln\n"
                                        "Exec=\"/opt/quarnel/quarnel\"\n"
                                        "Path=/opt/quarnel\n"
                                        "Icon=/opt/quarnel/quarnel.png\n"
                                        "Terminal=false\n"));
    const QFileDevice::Permissions p = QFile::permissions(path);
    EXPECT_TRUE(p & QFileDevice::ReadOwner);
    EXPECT_TRUE(p & QFileDevice::WriteOwner);
    // The launcher must carry the owner execute bit as well as read and write.
    EXPECT_TRUE(p & QFileDevice::ExeOwner);
    // Hidden is included so that a dot-named temporary left behind by the write would also be
    // counted; one entry means only the launcher is there.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 1); // no temporary left
}

TEST(CreateShellLink, ReplacesAnEarlierLink)
{
    QTemporaryDir dir;
    // The earlier file holds "old", which is not a desktop entry, so the start of the new text
    // shows it was replaced.
    writeAll(dir.filePath(QStringLiteral("Q.desktop")), "old");
    // The title already ends in ".desktop", so no suffix is added and the same file is overwritten
    // instead of a "Q.desktop.desktop" being created.
    ASSERT_TRUE(CreateShellLink(dir.path(), QStringLiteral("/bin/q"), QString(), QStringLiteral("/bin"),
                                QString(), QStringLiteral("Q.desktop")));
    EXPECT_TRUE(readAll(dir.filePath(QStringLiteral("Q.desktop"))).startsWith("[Desktop Entry]\n"));
}

TEST(DesktopEntryText, QuotesAndEscapesTheCommandLine)
{
    const QByteArray text = desktopEntryText(QStringLiteral("/home/u/my games/quarnel"),
                                             QStringLiteral("--plan \"a b.pln\" 100%"),
                                             QStringLiteral("/home/u/my games"),
                                             QStringLiteral("Name with \\ and\nbreak"));
    // The path is quoted; a reserved-free argument stays bare; % is doubled for field codes.
    EXPECT_TRUE(text.contains("\nExec=\"/home/u/my games/quarnel\" --plan \"a b.pln\" 100%%\n"))
        << text.toStdString();
    // A backslash is escaped once for quoting and once as a string value; a line break cannot end the value.
    EXPECT_TRUE(text.contains("\nName=Name with \\\\ and\\nbreak\n")) << text.toStdString();
    // The working folder is written as it is, blank included, without quotes.
    EXPECT_TRUE(text.contains("\nPath=/home/u/my games\n"));

    // The program path holds one backslash and two double quotes, each of which needs escaping.
    const QByteArray withBackslash =
        desktopEntryText(QStringLiteral("/a\\b/\"q\""), QString(), QStringLiteral("/"), QStringLiteral("x"));
    EXPECT_TRUE(withBackslash.contains("\nExec=\"/a\\\\\\\\b/\\\\\"q\\\\\"\"\n")) << withBackslash.toStdString();
}

TEST(DesktopEntryText, IsUtf8)
{
    const QByteArray text = desktopEntryText(QStringLiteral("/q"), QString(), QStringLiteral("/"),
                                             QString::fromUtf8("Лото"));
    // The expected line is made by encoding the same characters as UTF-8, so the check fails if
    // the file text uses a local 8-bit encoding.
    EXPECT_TRUE(text.contains(QString::fromUtf8("Name=Лото\n").toUtf8()));
}

TEST(CreateShellLink, UnwritableFolderGivesFalse)
{
    QTemporaryDir dir;
    const QString locked = dir.filePath(QStringLiteral("locked"));
    ASSERT_TRUE(QDir().mkdir(locked));
    // The owner may read and enter the folder but not write, so creating a file inside should
    // fail.
    ASSERT_TRUE(QFile::setPermissions(locked, QFileDevice::ReadOwner | QFileDevice::ExeOwner));
    // Running as root ignores the mode: then there is nothing to test.
    const QString probe = locked + QStringLiteral("/probe");
    QFile probeFile(probe);
    // If the probe opens, the mode bits are not enforced for this user; the probe is removed and
    // write permission restored before skipping, so the temporary directory can still delete the
    // folder.
    if (probeFile.open(QIODevice::WriteOnly)) {
        probeFile.close();
        QFile::remove(probe);
        QFile::setPermissions(locked, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        GTEST_SKIP() << "the folder is writable for this user despite its mode";
    }
    EXPECT_FALSE(CreateShellLink(locked, QStringLiteral("/bin/q"), QString(), QStringLiteral("/bin"),
                                 QString(), QStringLiteral("Q")));
    // The failed call must leave nothing inside, hidden temporaries included.
    EXPECT_TRUE(QDir(locked).entryList(QDir::NoDotAndDotDot | QDir::AllEntries | QDir::Hidden).isEmpty());
    // Write permission is given back so the temporary directory's cleanup can remove the folder.
    QFile::setPermissions(locked, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
}

TEST(CreateShellLink, MissingOrEmptyFolderGivesFalse)
{
    QTemporaryDir dir;
    // The call gives false for a folder that does not exist and for an empty folder path.
    EXPECT_FALSE(CreateShellLink(dir.filePath(QStringLiteral("absent")), QStringLiteral("/bin/q"), QString(),
                                 QStringLiteral("/bin"), QString(), QStringLiteral("Q")));
    EXPECT_FALSE(CreateShellLink(QString(), QStringLiteral("/bin/q"), QString(), QStringLiteral("/bin"),
                                 QString(), QStringLiteral("Q")));
}

TEST(CreateShellLink, HostileNamesStayInsideTheFolder)
{
    QTemporaryDir root;
    // The desktop folder sits two levels down, so "../../x" followed as a path would land in
    // root/a, which the check below looks at.
    const QString desktop = root.filePath(QStringLiteral("a/b/Desktop"));
    ASSERT_TRUE(QDir().mkpath(desktop));

    EXPECT_TRUE(CreateShellLink(desktop, QStringLiteral("/bin/q"), QString(), QStringLiteral("/bin"), QString(),
                                QStringLiteral("../../x")));
    // The name is flattened to ".._.._x.desktop" and written inside the desktop folder itself.
    EXPECT_EQ(QDir(desktop).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral(".._.._x.desktop")});
    EXPECT_FALSE(QFile::exists(root.filePath(QStringLiteral("a/x.desktop"))));

    // Names with nothing left to name a file are refused.
    for (const char *name : {"..", ".", ""})
        EXPECT_FALSE(CreateShellLink(desktop, QStringLiteral("/bin/q"), QString(), QStringLiteral("/bin"),
                                     QString(), QString::fromUtf8(name)))
            << name;
    // A subfolder climbing out of the desktop folder is refused even though its target exists, and
    // so is the absolute "/tmp".
    EXPECT_FALSE(CreateShellLink(desktop, QStringLiteral("/bin/q"), QString(), QStringLiteral("/bin"),
                                 QStringLiteral("../.."), QStringLiteral("x")));
    EXPECT_FALSE(CreateShellLink(desktop, QStringLiteral("/bin/q"), QString(), QStringLiteral("/bin"),
                                 QStringLiteral("/tmp"), QStringLiteral("x")));
    // Nothing reached the root, and the desktop folder still holds only the launcher from the
    // first call.
    EXPECT_EQ(QDir(root.path()).entryList(QDir::Files | QDir::Hidden), QStringList());
    EXPECT_EQ(QDir(desktop).entryList(QDir::Files | QDir::Hidden).size(), 1);
}

TEST(CreateShellLink, WritesIntoAnExistingSubfolder)
{
    QTemporaryDir dir;
    // The subfolder is created before the call.
    ASSERT_TRUE(QDir().mkpath(dir.filePath(QStringLiteral("Games"))));
    EXPECT_TRUE(CreateShellLink(dir.path(), QStringLiteral("/bin/q"), QString(), QStringLiteral("/bin"),
                                QStringLiteral("Games"), QStringLiteral("Q")));
    EXPECT_TRUE(QFile::exists(dir.filePath(QStringLiteral("Games/Q.desktop"))));
}

// A stand-in for the gio tool, first on the PATH, that writes the arguments it got one per line.
class FakeGio {
public:
    // The old PATH is saved first so the destructor can put it back.
    FakeGio() : oldPath_(qgetenv("PATH"))
    {
        const QString script = dir_.filePath(QStringLiteral("gio"));
        // The script writes each argument it receives on its own line to a file named args beside
        // itself, so an argument split at blanks or expanded by a shell would show up as extra or
        // altered lines.
        writeAll(script, "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > \"$(dirname \"$0\")/args\"\n");
        QFile::setPermissions(script, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        // The script folder goes first on PATH, so a lookup of "gio" by name finds this script
        // before any installed tool.
        qputenv("PATH", dir_.path().toLocal8Bit() + ':' + oldPath_);
    }
    // The destructor runs on any exit from the test body, so PATH is restored even when an
    // assertion fails.
    ~FakeGio() { qputenv("PATH", oldPath_); }
    QByteArray arguments() const { return readAll(dir_.filePath(QStringLiteral("args"))); }

private:
    QTemporaryDir dir_;
    QByteArray oldPath_;
};

TEST(CreateShellLink, MarksTheLauncherTrustedThroughGioWithoutAShell)
{
    FakeGio gio;
    QTemporaryDir dir;
    // The folder name holds double quotes and "$HOME", and the title below holds a semicolon: a
    // shell would expand or split them.
    const QString desktop = dir.filePath(QStringLiteral("my \"desk\" $HOME"));
    ASSERT_TRUE(QDir().mkpath(desktop));
    ASSERT_TRUE(CreateShellLink(desktop, QStringLiteral("/bin/q"), QString(), QStringLiteral("/bin"), QString(),
                                QStringLiteral("Q; rm -rf x")));
    const QString link = desktop + QStringLiteral("/Q; rm -rf x.desktop");
    EXPECT_TRUE(QFile::exists(link));
    // Every argument arrives whole, however many blanks, quotes and dollars it holds.
    EXPECT_EQ(gio.arguments(), "set\n" + link.toUtf8() + "\nmetadata::trusted\ntrue\n");
}
