// Line buffers: a text file as an ordered list of byte lines, read whole and replaced atomically.
#pragma once
#include <QByteArray>
#include <QList>
#include <QString>

using LineList = QList<QByteArray>;

// Splits at CR LF, a lone CR or a lone LF; a final line break starts no further line.
LineList splitLines(const QByteArray &text);
// Every line followed by CR LF, the last one included.
QByteArray joinLines(const LineList &lines);

struct LineFileRead {
    bool ok = false;
    LineList lines;
    QString error; // names the file and what went wrong
};
LineFileRead readLineFile(const QString &path);

struct FileWrite {
    bool ok = false;
    QString error;
};
// Writes to a temporary file beside the target and renames it over the target.
FileWrite writeFileAtomic(const QString &path, const QByteArray &content);
inline FileWrite writeLineFile(const QString &path, const LineList &lines)
{
    return writeFileAtomic(path, joinLines(lines));
}
