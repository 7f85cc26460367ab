// Import of past draws from a foreign text file: loading, the three format tests and filling the table.
#pragma once
#include "app/line_buffer.h"
#include "results/results_table.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <vector>

// A loaded file: its bytes kept whole, plus where each line starts. Lines end at CR LF, a lone CR or a
// lone LF; a final line break starts no further line. A UTF-8 byte order mark at the start is skipped.
class ImportLines {
public:
    ImportLines() = default;
    explicit ImportLines(QByteArrayView bytes);
    using Bytes = std::vector<char, LargeArrayAllocator<char>>;
    explicit ImportLines(Bytes bytes);

    qsizetype size() const { return static_cast<qsizetype>(m_starts.size()) - 1; }
    bool isEmpty() const { return size() == 0; }
    // Line i without its line break; valid while this object lives unchanged.
    QByteArrayView line(qsizetype i) const;
    // Bytes held: the file's text and the line starts.
    std::size_t memoryUsage() const
    {
        return m_bytes.capacity() + m_starts.capacity() * sizeof(qsizetype);
    }

private:
    void indexLines();

    Bytes m_bytes;
    // m_starts[i] is where line i starts; a last entry marks the end of the last line's break.
    std::vector<qsizetype, LargeArrayAllocator<qsizetype>> m_starts{0};
};

// Files above this size are refused rather than read into memory (some 14 million draws of 6 from 49).
inline constexpr qint64 kMaxImportBytes = 256LL * 1024 * 1024;

struct ImportLoad {
    bool ok = false;
    ImportLines lines;
    QString error;       // names the file and what went wrong
    FileFailure failure; // the same, for the window to put into words
};
ImportLoad loadImportFile(const QString &path, qint64 maxBytes = kMaxImportBytes);

// Which format test failed first, in the order they are reported.
enum class ImportTest {
    Passed,
    Symbols, // language line 110: a character other than a digit or the separator, or an empty line
    Lengths, // language line 111: with fixed-width numbers, a line of another length than the first
    Count,   // language line 112: not K separators (with draw numbers) or K - 1 (without)
    Values,  // a drawn number that is empty, not in 1..N, too long for a cell, or repeated in its draw
};

// The first failure of the tests: which test, on which line and what exactly was wrong there.
struct ImportCheck {
    enum Problem {
        None,         // Passed, Lengths, Count: the test and the line say it all
        EmptyLine,    // Symbols
        BadCharacter, // Symbols: `character` is the first byte that is neither a digit nor the separator
        EmptyField,   // Values: field `field` holds nothing
        NotANumber,   // Values: `text` is 0, above N, or longer than the two characters a cell keeps
        Repeated,     // Values: `text` has the value of an earlier number of the same draw
    };
    ImportTest test = ImportTest::Passed;
    Problem problem = None;
    qsizetype line = -1;    // index of the failing line, from 0
    char character = 0;     // BadCharacter
    int field = 0;          // Values: the field's position in the line, from 1 (the draw number is 1)
    QByteArray text;        // Values: the field as it stands
    friend bool operator==(const ImportCheck &, const ImportCheck &) = default;
};

// The separator byte, when the separator text is exactly one character; a longer (or empty) text
// matches no character of a line.
std::optional<char> importSeparator(QByteArrayView separatorText);

// Runs the tests over every line in file order and reports the first failure of the first test that
// fails, in the order symbols, lengths, count, values. The values test reads each drawn number (the
// draw number, when the lines start with one, is not a drawn number and is not looked at) as one or two
// digits, leading zeros allowed, with a value in 1..N, and no value twice within a line.
ImportCheck testImportLines(const ImportLines &lines, int k, int n, QByteArrayView separatorText,
                            bool withDrawNumbers, bool fixedWidth);

// Fills the table from the lines, which replace its content: K + 1 columns, M + 20 rows, header 1..K,
// draw column 1..M unless the file brings draw numbers, the fields as they stand (an empty field is an
// empty cell; fields past column K all land in column K). Returns the row to make current: the last
// imported row M, or -1 for an empty file (the current row stays).
int importInto(ResultsTable &table, const ImportLines &lines, int k, bool withDrawNumbers,
               QByteArrayView separatorText);
