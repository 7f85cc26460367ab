// Writing the desktop shortcut as a freedesktop Desktop Entry launcher.
#include "extras/shell_link.h"

#include "app/line_buffer.h"

#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QStringList>

namespace {

// Escapes of the Desktop Entry "string" value type; a line break would end the value early.
QString escapeValue(const QString &text)
{
    QString out;
    out.reserve(text.size());
    for (const QChar ch : text) {
        switch (ch.unicode()) {
        case '\\': out += QStringLiteral("\\\\"); break;
        case '\n': out += QStringLiteral("\\n"); break;
        case '\r': out += QStringLiteral("\\r"); break;
        case '\t': out += QStringLiteral("\\t"); break;
        default: out += ch;
        }
    }
    return out;
}

// One Exec argument: quoted when it holds a reserved character, with '"', '`', '$' and '\'
// escaped inside the quotes; '%' doubled so no field code is read into it.
QString quoteExecArgument(const QString &arg, bool alwaysQuote)
{
    static const QString reserved = QStringLiteral(" \t\n\"'\\><~|&;$*?#()`");
    bool quote = alwaysQuote || arg.isEmpty();
    for (const QChar ch : arg)
        quote = quote || reserved.contains(ch);
    QString out;
    if (quote) {
        out += QLatin1Char('"');
        for (const QChar ch : arg) {
            if (ch == QLatin1Char('"') || ch == QLatin1Char('`') || ch == QLatin1Char('$')
                || ch == QLatin1Char('\\'))
                out += QLatin1Char('\\');
            out += ch;
        }
        out += QLatin1Char('"');
    } else {
        out = arg;
    }
    out.replace(QLatin1Char('%'), QStringLiteral("%%"));
    return out;
}

// A subfolder stays below the folder: relative, without "..".
bool isSafeSubfolder(const QString &subfolder)
{
    if (subfolder.startsWith(QLatin1Char('/')))
        return false;
    const QStringList parts = subfolder.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    for (const QString &p : parts)
        if (p == QStringLiteral(".."))
            return false;
    return true;
}

// Some desktops (GNOME's file manager among them) start a launcher on the desktop only once it is
// marked trusted. Without gio, or where the mark cannot be set, the launcher stays as written.
void markTrusted(const QString &path)
{
    const QString gio = QStandardPaths::findExecutable(QStringLiteral("gio"));
    if (gio.isEmpty())
        return;
    QProcess process;
    process.setStandardOutputFile(QProcess::nullDevice());
    process.setStandardErrorFile(QProcess::nullDevice());
    process.start(gio, {QStringLiteral("set"), path, QStringLiteral("metadata::trusted"), QStringLiteral("true")});
    if (process.waitForStarted(5000) && !process.waitForFinished(5000)) {
        process.kill();
        process.waitForFinished(1000);
    }
}

} // namespace

QString shellLinkFileName(const QString &linkName)
{
    QString name = linkName;
    // The name comes from the window title, which holds a plan file name: keep it one file name.
    for (QChar &ch : name)
        if (ch == QLatin1Char('/') || ch == QLatin1Char('\\') || ch == QChar(0))
            ch = QLatin1Char('_');
    if (name.isEmpty() || name == QStringLiteral(".") || name == QStringLiteral(".."))
        return {};
    const QString extension = QStringLiteral(".desktop");
    const QString tail = name.size() > extension.size() ? name.right(extension.size() - 1) : name;
    if (tail.toUpper() != QStringLiteral("DESKTOP"))
        name += extension;
    return name;
}

QByteArray desktopEntryText(const QString &target, const QString &arguments, const QString &workingFolder,
                            const QString &linkName, const QString &icon)
{
    QString exec = quoteExecArgument(target, true);
    for (const QString &arg : QProcess::splitCommand(arguments))
        exec += QLatin1Char(' ') + quoteExecArgument(arg, false);

    QString text;
    text += QStringLiteral("[Desktop Entry]\n");
    text += QStringLiteral("Type=Application\n");
    text += QStringLiteral("Version=1.0\n");
    text += QStringLiteral("Name=") + escapeValue(linkName) + QLatin1Char('\n');
    text += QStringLiteral("Exec=") + escapeValue(exec) + QLatin1Char('\n');
    text += QStringLiteral("Path=") + escapeValue(workingFolder) + QLatin1Char('\n');
    if (!icon.isEmpty())
        text += QStringLiteral("Icon=") + escapeValue(icon) + QLatin1Char('\n');
    text += QStringLiteral("Terminal=false\n");
    return text.toUtf8();
}

bool CreateShellLink(const QString &folder, const QString &target, const QString &arguments,
                     const QString &workingFolder, const QString &subfolder, const QString &linkName,
                     const QString &icon)
{
    QString sub = subfolder;
    sub.replace(QLatin1Char('\\'), QLatin1Char('/'));
    // Without a folder the link would land in the working directory: write nothing instead.
    if (folder.isEmpty() || !isSafeSubfolder(sub))
        return false;
    const QString fileName = shellLinkFileName(linkName);
    if (fileName.isEmpty())
        return false;

    QString dir = folder;
    if (!sub.isEmpty()) {
        if (!dir.endsWith(QLatin1Char('/')))
            dir += QLatin1Char('/');
        dir += sub;
    }
    if (!dir.endsWith(QLatin1Char('/')))
        dir += QLatin1Char('/');
    const QString path = dir + fileName;

    if (!writeFileAtomic(path, desktopEntryText(target, arguments, workingFolder, linkName, icon)).ok)
        return false;
    // Desktops start only launchers marked executable.
    if (!QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner
                                         | QFileDevice::ReadGroup | QFileDevice::ExeGroup
                                         | QFileDevice::ReadOther | QFileDevice::ExeOther))
        return false;
    markTrusted(path);
    return true;
}
