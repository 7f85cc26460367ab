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

// What went wrong with a file, for the window to put into words: the kind, the file and the reason.
struct FileFailure {
    enum Kind {
        None,
        CannotOpen,  // missing, no access, or not a regular file
        CannotRead,  // opened, but reading failed, or the file is larger than the program reads
        CannotWrite, // the new content could not be written whole; the old file is untouched
    };
    // The reasons a user meets, which the window names in the interface's language; for any other the
    // system's own words in `reason` are all there is.
    enum Reason {
        Other,
        NoSuchFile, // also: a folder on the way is missing or is no folder
        NoAccess,   // permission denied
        IsFolder,
        NotRegularFile, // a FIFO, a device, a socket
        NoSpace,        // the disk (or the user's quota) is full
        ReadOnlyFileSystem,
        TooLarge,          // larger than the program reads of this file (sizeLimit)
        TooLargeForSystem, // larger than the system lets a file grow here
        DeviceError,       // input/output error
    };
    Kind kind = None;
    QString path;
    QString reason; // the system's own words (English where the system has no others)
    Reason why = Other;
    qint64 sizeLimit = 0; // TooLarge: the most bytes the program reads of this file

    // A failure with the reason of a system error number (errno).
    static FileFailure fromError(Kind kind, const QString &path, int error);
    static FileFailure tooLarge(const QString &path, qint64 sizeLimit);
    // The plain English account, e.g. `Cannot write file "main.ini": No space left on device`.
    QString text() const;
};

struct LineFileRead {
    bool ok = false;
    LineList lines;
    QString error; // names the file and what went wrong
    FileFailure failure;
};
// Reads a regular file of at most maxBytes whole and splits it into lines; a larger file is refused
// before anything of it is read.
LineFileRead readLineFile(const QString &path, qint64 maxBytes);

// Opens path for reading only when it is a regular file (or a link to one). A FIFO, a device or a
// folder is refused at once: opening a FIFO would wait for a writer, and a device may never end.
// On failure *failure says why (kind CannotOpen).
bool openRegularFile(QFile &file, const QString &path, FileFailure *failure);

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
// Writes all of data to an open descriptor, going on after short writes and interruptions. Returns 0,
// or the system's error number of the failure (ENOSPC for a full disk).
int writeWhole(int fd, const char *data, qsizetype size);

// Writes to a temporary file beside the target, forces it to the disk, renames it over the target and
// forces the folder to the disk, so that a power cut leaves the old file or the new one. Every byte is
// checked on its way: a full disk or a size limit fails the write and leaves the old file as it was.
// A link is followed: the file it points to is replaced. The temporary file is hidden, named after the
// target and ends in kTemporaryFileSuffix (see isWriteLeftover); a process killed before the rename
// leaves it behind.
FileWrite writeFileAtomic(const QString &path, const QByteArray &content);
inline FileWrite writeLineFile(const QString &path, const LineList &lines)
{
    return writeFileAtomic(path, joinLines(lines));
}

// The temporary files of writeFileAtomic are named "." + the target's name (its start, for a long one)
// + "." + six letters or digits + this suffix, e.g. ".main.ini.x7Qa2b.quarnel-tmp".
inline constexpr char kTemporaryFileSuffix[] = ".quarnel-tmp";
// True for a name writeFileAtomic gives its temporary files.
bool isWriteLeftover(const QString &fileName);
// Deletes what writes killed before their rename left in the folder: regular files named as
// writeFileAtomic names its temporary files. Returns how many were deleted.
int removeWriteLeftovers(const QString &folder);
