// Line splitting and the atomic file writer shared by every file the program keeps.
#include "app/line_buffer.h"

#include <QFile>
#include <QSaveFile>

LineList splitLines(const QByteArray &text)
{
    LineList lines;
    const char *p = text.constData();
    const qsizetype n = text.size();
    qsizetype start = 0;
    for (qsizetype i = 0; i < n; ++i) {
        const char ch = p[i];
        if (ch != '\r' && ch != '\n')
            continue;
        lines.append(QByteArray(p + start, i - start));
        if (ch == '\r' && i + 1 < n && p[i + 1] == '\n')
            ++i;
        start = i + 1;
    }
    if (start < n)
        lines.append(QByteArray(p + start, n - start));
    return lines;
}

QByteArray joinLines(const LineList &lines)
{
    qsizetype total = 0;
    for (const auto &l : lines)
        total += l.size() + 2;
    QByteArray out;
    out.reserve(total);
    for (const auto &l : lines) {
        out.append(l);
        out.append("\r\n", 2);
    }
    return out;
}

LineFileRead readLineFile(const QString &path)
{
    LineFileRead r;
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        r.error = QStringLiteral("Cannot open file \"%1\": %2").arg(path, f.errorString());
        return r;
    }
    const QByteArray all = f.readAll();
    if (f.error() != QFileDevice::NoError) {
        r.error = QStringLiteral("Cannot read file \"%1\": %2").arg(path, f.errorString());
        return r;
    }
    r.lines = splitLines(all);
    r.ok = true;
    return r;
}

FileWrite writeFileAtomic(const QString &path, const QByteArray &content)
{
    FileWrite w;
    QSaveFile f(path);
    if (!f.open(QIODevice::WriteOnly)) {
        w.error = QStringLiteral("Cannot write file \"%1\": %2").arg(path, f.errorString());
        return w;
    }
    if (f.write(content) != content.size() || !f.commit()) {
        w.error = QStringLiteral("Cannot write file \"%1\": %2").arg(path, f.errorString());
        f.cancelWriting();
        return w;
    }
    w.ok = true;
    return w;
}
