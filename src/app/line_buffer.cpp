// Line splitting and the atomic file writer shared by every file the program keeps.
#include "app/line_buffer.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QRegularExpression>

#include <cerrno>
#include <cstring>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {
QString systemWords(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

FileFailure::Reason reasonOf(int error)
{
    switch (error) {
    case ENOENT:
    case ENOTDIR:
        return FileFailure::NoSuchFile;
    case EACCES:
    case EPERM:
        return FileFailure::NoAccess;
    case EISDIR:
        return FileFailure::IsFolder;
    case ENOSPC:
    case EDQUOT:
        return FileFailure::NoSpace;
    case EROFS:
        return FileFailure::ReadOnlyFileSystem;
    case EFBIG:
        return FileFailure::TooLargeForSystem;
    case EIO:
        return FileFailure::DeviceError;
    default:
        return FileFailure::Other;
    }
}

// A size as the limits are set: whole MiB or KiB where it is one.
QString sizeWords(qint64 bytes)
{
    if (bytes > 0 && bytes % (1024 * 1024) == 0)
        return QStringLiteral("%1 MiB").arg(bytes / (1024 * 1024));
    if (bytes > 0 && bytes % 1024 == 0)
        return QStringLiteral("%1 KiB").arg(bytes / 1024);
    return QStringLiteral("%1 bytes").arg(bytes);
}

FileFailure notRegularFile(const QString &path)
{
    FileFailure f;
    f.kind = FileFailure::CannotOpen;
    f.path = path;
    f.reason = QStringLiteral("not a regular file");
    f.why = FileFailure::NotRegularFile;
    return f;
}
} // namespace

FileFailure FileFailure::fromError(Kind kind, const QString &path, int error)
{
    FileFailure f;
    f.kind = kind;
    f.path = path;
    f.reason = systemWords(error);
    f.why = reasonOf(error);
    return f;
}

FileFailure FileFailure::tooLarge(const QString &path, qint64 sizeLimit)
{
    FileFailure f;
    f.kind = CannotRead;
    f.path = path;
    f.reason = QStringLiteral("it is larger than %1").arg(sizeWords(sizeLimit));
    f.why = TooLarge;
    f.sizeLimit = sizeLimit;
    return f;
}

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

bool openRegularFile(QFile &file, const QString &path, FileFailure *failure)
{
    // Opened without blocking and checked on the open descriptor, so that nothing can swap a FIFO in
    // between the check and the open.
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        *failure = FileFailure::fromError(FileFailure::CannotOpen, path, errno);
        return false;
    }
    struct stat st;
    if (::fstat(fd, &st) != 0) {
        *failure = FileFailure::fromError(FileFailure::CannotOpen, path, errno);
        ::close(fd);
        return false;
    }
    if (!S_ISREG(st.st_mode)) {
        *failure =
            S_ISDIR(st.st_mode) ? FileFailure::fromError(FileFailure::CannotOpen, path, EISDIR) : notRegularFile(path);
        ::close(fd);
        return false;
    }
    // O_NONBLOCK means nothing for a regular file. The QFile owns the descriptor from here on, also
    // when its open fails.
    if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        *failure = {FileFailure::CannotOpen, path, file.errorString()};
        return false;
    }
    return true;
}

LineFileRead readLineFile(const QString &path, qint64 maxBytes)
{
    LineFileRead r;
    auto failed = [&](FileFailure failure) {
        r.failure = std::move(failure);
        r.error = r.failure.text();
        return r;
    };
    QFile f;
    FileFailure failure;
    if (!openRegularFile(f, path, &failure))
        return failed(failure);
    std::vector<char> bytes;
    switch (readWholeFile(f, bytes, maxBytes)) {
    case BoundedRead::Ok:
        break;
    case BoundedRead::TooLarge:
        return failed(FileFailure::tooLarge(path, maxBytes));
    case BoundedRead::Failed:
        return failed({FileFailure::CannotRead, path, f.errorString()});
    }
    r.lines = splitLines(QByteArray::fromRawData(bytes.data(), static_cast<qsizetype>(bytes.size())));
    r.ok = true;
    return r;
}

namespace {
const QString kTemporarySuffix = QString::fromLatin1(kTemporaryFileSuffix);

QString randomLetters(int count)
{
    static const char letters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    QString s;
    for (int i = 0; i < count; ++i)
        s += QLatin1Char(letters[QRandomGenerator::global()->bounded(int(sizeof(letters) - 1))]);
    return s;
}

// The file a write to path replaces: a link is followed to the file it points to, also when that file
// does not exist yet.
QString finalTarget(const QString &path)
{
    QFileInfo info(path);
    for (int depth = 0; depth < 128 && info.isSymLink(); ++depth)
        info.setFile(info.symLinkTarget());
    return info.isSymLink() ? path : info.filePath();
}
} // namespace

int writeWhole(int fd, const char *data, qsizetype size)
{
    while (size > 0) {
        const ssize_t n = ::write(fd, data, static_cast<std::size_t>(std::min<qsizetype>(size, 1 << 30)));
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return errno;
        if (n == 0)
            return EIO; // a device that takes nothing and says nothing
        data += n;
        size -= n;
    }
    return 0;
}

FileWrite writeFileAtomic(const QString &path, const QByteArray &content)
{
    FileWrite w;
    auto fail = [&](FileFailure failure) {
        w.failure = std::move(failure);
        w.failure.kind = FileFailure::CannotWrite;
        w.failure.path = path;
        w.error = w.failure.text();
        return w;
    };
    auto failWith = [&](int error) { return fail(FileFailure::fromError(FileFailure::CannotWrite, path, error)); };

    const QFileInfo target(finalTarget(path));
    const QByteArray targetName = QFile::encodeName(target.filePath());
    const QString folder = target.absolutePath();
    struct stat old;
    const bool replacing = ::stat(targetName.constData(), &old) == 0;
    if (replacing && S_ISDIR(old.st_mode))
        return failWith(EISDIR);
    // A FIFO or a device in the file's place is no file of ours to replace.
    if (replacing && !S_ISREG(old.st_mode))
        return fail(notRegularFile(path));

    // The temporary file: hidden, named after the target, never mistaken for a plan or any other file.
    QString stem = target.fileName();
    while (QFile::encodeName(stem).size() > 150)
        stem.chop(1);
    QByteArray temporary;
    int fd = -1;
    for (int attempt = 0; fd < 0; ++attempt) {
        temporary = QFile::encodeName(folder + QLatin1String("/.") + stem + QLatin1Char('.') + randomLetters(6) +
                                      kTemporarySuffix);
        fd = ::open(temporary.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0 && (errno != EEXIST || attempt == 100))
            return failWith(errno);
    }
    auto abandon = [&](int error) {
        ::close(fd);
        ::unlink(temporary.constData());
        return failWith(error);
    };
    // The new file keeps the old one's permissions (where the owner lets us set them).
    if (replacing)
        (void)::fchmod(fd, old.st_mode & 07777);

    if (const int error = writeWhole(fd, content.constData(), content.size()))
        return abandon(error);
    // A file system that allocates late reports a full disk only here.
    if (::fsync(fd) != 0)
        return abandon(errno);
    if (::close(fd) != 0 && errno != EINTR) {
        const int error = errno;
        ::unlink(temporary.constData());
        return failWith(error);
    }
    if (::rename(temporary.constData(), targetName.constData()) != 0) {
        const int error = errno;
        ::unlink(temporary.constData());
        return failWith(error);
    }
    // The rename is an entry of the folder: forced to the disk too, so that a power cut cannot undo it.
    // The new file is in place whatever this says; a file system that cannot sync folders has no need to.
    const int dir = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        (void)::fsync(dir);
        ::close(dir);
    }
    w.ok = true;
    return w;
}

bool isWriteLeftover(const QString &fileName)
{
    static const QRegularExpression pattern(QStringLiteral("^\\..+\\.[A-Za-z0-9]{6}") +
                                            QRegularExpression::escape(kTemporarySuffix) + QLatin1Char('$'));
    return pattern.match(fileName).hasMatch();
}

int removeWriteLeftovers(const QString &folder)
{
    const QDir dir(folder);
    int removed = 0;
    // Regular files only: a link or a folder of that name is not the writer's.
    const QStringList names = dir.entryList({QLatin1Char('*') + kTemporarySuffix},
                                            QDir::Files | QDir::Hidden | QDir::NoSymLinks | QDir::System);
    for (const QString &name : names) {
        if (!isWriteLeftover(name))
            continue;
        struct stat st;
        const QByteArray local = QFile::encodeName(dir.filePath(name));
        if (::lstat(local.constData(), &st) == 0 && S_ISREG(st.st_mode) && ::unlink(local.constData()) == 0)
            ++removed;
    }
    return removed;
}
