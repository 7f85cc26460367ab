// Line buffers: a text file as an ordered list of byte lines, read whole and replaced atomically.
#pragma once
#include <QByteArray>
#include <QList>
#include <QString>

class QFile;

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
