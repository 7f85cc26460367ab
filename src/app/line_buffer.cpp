// Line splitting and the atomic file writer shared by every file the program keeps.
#include "app/line_buffer.h"

#include <QFile>
#include <QSaveFile>

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

QString FileFailure::text() const
{
    switch (kind) {
    case None:
        return {};
    case CannotOpen:
        return QStringLiteral("Cannot open file \"%1\": %2").arg(path, reason);
    case CannotRead:
        return QStringLiteral("Cannot read file \"%1\": %2").arg(path, reason);
    case CannotWrite:
        return QStringLiteral("Cannot write file \"%1\": %2").arg(path, reason);
    }
    return {};
}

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

bool openRegularFile(QFile &file, const QString &path, QString *reason)
{
    // Opened without blocking and checked on the open descriptor, so that nothing can swap a FIFO in
    // between the check and the open.
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        *reason = QString::fromLocal8Bit(std::strerror(errno));
        return false;
    }
    struct stat st;
    if (::fstat(fd, &st) != 0) {
        *reason = QString::fromLocal8Bit(std::strerror(errno));
        ::close(fd);
        return false;
    }
    if (!S_ISREG(st.st_mode)) {
        *reason =
            S_ISDIR(st.st_mode) ? QString::fromLocal8Bit(std::strerror(EISDIR)) : QStringLiteral("not a regular file");
        ::close(fd);
        return false;
    }
    // O_NONBLOCK means nothing for a regular file. The QFile owns the descriptor from here on, also
    // when its open fails.
    if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        *reason = file.errorString();
        return false;
    }
    return true;
}

LineFileRead readLineFile(const QString &path)
{
    LineFileRead r;
    QFile f;
    QString reason;
    if (!openRegularFile(f, path, &reason)) {
        r.failure = {FileFailure::CannotOpen, path, reason};
        r.error = r.failure.text();
        return r;
    }
    const QByteArray all = f.readAll();
    if (f.error() != QFileDevice::NoError) {
        r.failure = {FileFailure::CannotRead, path, f.errorString()};
        r.error = r.failure.text();
        return r;
    }
    r.lines = splitLines(all);
    r.ok = true;
    return r;
}

FileWrite writeFileAtomic(const QString &path, const QByteArray &content)
{
    FileWrite w;
    auto fail = [&](const QString &reason) {
        w.failure = {FileFailure::CannotWrite, path, reason};
        w.error = w.failure.text();
        return w;
    };
    QSaveFile f(path);
    // Unbuffered: a buffered write reports success and its error surfaces only in the flush inside
    // commit(), which does not fail for it; the file would be replaced by an empty one.
    if (!f.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return fail(f.errorString());
    if (f.write(content) != content.size()) {
        const QString reason = f.errorString();
        f.cancelWriting();
        return fail(reason);
    }
    // A file system that allocates late reports a full disk only here; commit() ignores that result.
    if (::fsync(f.handle()) != 0) {
        const QString reason = QString::fromLocal8Bit(std::strerror(errno));
        f.cancelWriting();
        return fail(reason);
    }
    if (!f.commit())
        return fail(f.errorString());
    w.ok = true;
    return w;
}
