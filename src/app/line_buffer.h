// Line buffers: a text file as an ordered list of byte lines, read whole and replaced atomically.
#pragma once
#include <QByteArray>
#include <QFile>
#include <QList>
#include <QString>

#include <algorithm>
#include <cstddef>

using LineList = QList<QByteArray>;

// Splits at CR LF, a lone CR or a lone LF; a final line break starts no further line.
LineList splitLines(const QByteArray &text);
// Every line followed by CR LF, the last one included.
QByteArray joinLines(const LineList &lines);

// What went wrong with a file, for the window to put into words: the kind, the file, the system's reason.
struct FileFailure {
    enum Kind {
        None,
        CannotOpen,  // missing, no access, or not a regular file
        CannotRead,  // opened, but reading failed
        CannotWrite, // the new content could not be written whole; the old file is untouched
    };
    Kind kind = None;
    QString path;
    QString reason;
    // The plain English account, e.g. `Cannot write file "main.ini": No space left on device`.
    QString text() const;
};

struct LineFileRead {
    bool ok = false;
    LineList lines;
    QString error; // names the file and what went wrong
    FileFailure failure;
};
LineFileRead readLineFile(const QString &path);

// Opens path for reading only when it is a regular file (or a link to one). A FIFO, a device or a
// folder is refused at once: opening a FIFO would wait for a writer, and a device may never end.
// On failure *reason holds the system's reason.
bool openRegularFile(QFile &file, const QString &path, QString *reason);

// Reads an open file whole into `bytes` (a vector of char), refusing more than maxBytes: its size is
// checked first, and a file that grows meanwhile (or tells no size) is read on in chunks up to the limit.
// On Failed the file's errorString() says why.
enum class BoundedRead { Ok, TooLarge, Failed };
template <class Bytes>
BoundedRead readWholeFile(QFile &file, Bytes &bytes, qint64 maxBytes)
{
    if (file.size() > maxBytes)
        return BoundedRead::TooLarge;
    // One spare byte lets a regular file end with a short read, without regrowing the buffer.
    bytes.resize(static_cast<std::size_t>(file.size()) + 1);
    std::size_t filled = 0;
    for (;;) {
        if (filled == bytes.size())
            bytes.resize(filled + std::max<std::size_t>(filled / 2, 1 << 20));
        const qint64 got = file.read(bytes.data() + filled, static_cast<qint64>(bytes.size() - filled));
        if (got < 0)
            return BoundedRead::Failed;
        filled += static_cast<std::size_t>(got);
        if (filled > static_cast<std::size_t>(maxBytes))
            return BoundedRead::TooLarge;
        if (got == 0)
            break;
    }
    bytes.resize(filled);
    return BoundedRead::Ok;
}

struct FileWrite {
    bool ok = false;
    QString error;
    FileFailure failure;
};
// Writes to a temporary file beside the target, forces it to the disk and renames it over the target.
// Every byte is checked on its way: a full disk or a size limit fails the write and leaves the old file
// as it was.
FileWrite writeFileAtomic(const QString &path, const QByteArray &content);
inline FileWrite writeLineFile(const QString &path, const LineList &lines)
{
    return writeFileAtomic(path, joinLines(lines));
}
