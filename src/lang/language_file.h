// The language file: every interface text addressed by line number, three help sections and a check line.
#pragma once
#include "app/line_buffer.h"

#include <QString>

inline const QString kLanguageFileName = QStringLiteral("LanguageRus.txt");
// The most of a language file that is read: the shipped files hold some 8 KiB of texts and help.
inline constexpr qint64 kMaxLanguageFileBytes = 1024 * 1024;

// The lines of LanguageRus.txt as loaded, one text per line (a plain list: nothing wraps).
struct LanguageFile {
    LineList lines;

    LanguageFile() = default;
    explicit LanguageFile(LineList l) : lines(std::move(l)) {}

    int size() const { return static_cast<int>(lines.size()); }
    bool isEmpty() const { return lines.isEmpty(); }
    void clear() { lines.clear(); }

    bool has(int n) const { return n >= 0 && n < lines.size(); }
    // Line n, or empty text when the file has no such line.
    QByteArray line(int n) const { return has(n) ? lines[n] : QByteArray(); }

    // The text lines: lines 0 to 112 and the added lines after them, up to the first help marker (or
    // the check line); then, when lines follow the help sections, those from index kFirstLineAfterHelp on
    // (the indices between are empty). Help sections and the check line are not texts.
    LineList textLines() const;

    // True when the last line is the check text of all other lines.
    bool checkLineMatches() const;

    // Help section s (1 to 3): the lines strictly between the last "#<s>b" and the last "#<s>e".
    // Empty when a marker is missing, the end marker comes first, or nothing lies between them.
    LineList helpSection(int s) const;
};

// Fewest lines a usable file has: lines 0 to the highest index read, then the check line.
int minimumLanguageLines();

struct LanguageLoad {
    bool ok = false;          // read and long enough; the check line may still be wrong
    bool checkOk = false;     // the check line matches
    LanguageFile file;        // the lines read, also when the file is too short
    QString error;            // missing, unreadable or too short, naming the file
    FileFailure failure;      // missing or unreadable (too large included); None when it is too short
};
LanguageLoad loadLanguageFile(const QString &path);

// The fixed warning shown when the check line does not match, naming the file in lower case and ending
// with the maker's e-mail address.
QString languageCheckWarning(const QString &fileName = kLanguageFileName);

struct GenLngResult {
    bool ok = false;
    LineList lines;           // the file as written
    QString error;
    FileFailure failure; // could not be read or written; None when the file was empty
};
// Reloads the file, replaces its last line by the check text of all other lines and writes it back.
// A missing, unreadable or empty file is refused and left as it is.
GenLngResult genLng(const QString &path);
