// Plan files: one lottery's results table as comma-ended tokens per row, N on the last line.
#pragma once
#include "app/line_buffer.h"
#include "results/results_table.h"

#include <QByteArrayView>

#include <utility>
#include <vector>

inline const QByteArray kNoNamePlan = QByteArrayLiteral("NoName.pln");

// Plan files above this size are refused before they are read (some 11 million draws of 6 from 49).
inline constexpr qint64 kMaxPlanBytes = 256LL * 1024 * 1024;

// The large-array allocator, but leaving new elements uninitialised: a read fills them at once, so
// zeroing them first would only cost time.
template <class T> struct UninitializedArrayAllocator : LargeArrayAllocator<T> {
    UninitializedArrayAllocator() = default;
    template <class U> UninitializedArrayAllocator(const UninitializedArrayAllocator<U> &) noexcept {}
    template <class U> void construct(U *p) noexcept { ::new (static_cast<void *>(p)) U; }
    template <class U, class... Args> void construct(U *p, Args &&...args)
    {
        ::new (static_cast<void *>(p)) U(std::forward<Args>(args)...);
    }
};

// A plan file's bytes in one block, as read.
using PlanBytes = std::vector<char, UninitializedArrayAllocator<char>>;

struct PlanLoad {
    FileFailure failure;   // could not open (also: not a regular file) or read it
    bool tooLarge = false; // above the size limit: not read at all
    PlanBytes bytes;
    bool ok() const { return failure.kind == FileFailure::None && !tooLarge; }
};
// Reads a plan file whole. Only a regular file is opened, and its size is checked before reading.
PlanLoad loadPlanFile(const QString &path, qint64 maxBytes = kMaxPlanBytes);

// The token written for a cell: "zz" for empty, "a" + x for one character x, two characters as they
// are, the first two characters of a longer text.
QByteArray planToken(QByteArrayView cellText);

// How many table rows to write. A save writes every row that came from the file it was read from
// (fileRows) and every row up to the last one holding any text, at least the header row, but not the
// empty rows kept free for new draws: so the table never grows from saving and reading it back, and a
// file read and written without change comes back byte for byte.
int planRowsToWrite(const ResultsTable &table, int fileRows);

// The bytes of a plan file, composed straight from the table: rows 0 to rowsToWrite - 1 (at most the row
// count), each with one token and a comma per column, then N in decimal; every line ends with CR LF.
QByteArray composePlan(const ResultsTable &table, int n, int rowsToWrite);

// K and N as a plan file states them, before the spin edits clamp them. Lines end at CR LF, a lone CR
// or a lone LF; a final line break starts no further line.
struct PlanHeader {
    enum Error {
        None,
        NoLines,      // the file is empty: there is no last line to hold N
        NotAnInteger, // the last line is not a whole number
    };
    Error error = None;
    int k = 0;          // commas of line 0 minus 1 (a line 0 without commas gives -1)
    int n = 0;          // the last line as an integer
    int lineCount = 0;  // lines of the file
    QByteArray badText; // the last line, when it is not a whole number
    int badLine = -1;   // its index, counted from 0
};
PlanHeader readPlanHeader(QByteArrayView bytes);
// The failure text naming the file and the line, e.g. `Plan file "x.pln": line 101 is "4 9", which is
// not a whole number`. Empty for a header without error.
QString planHeaderErrorText(const PlanHeader &header, const QString &fileName);

// What of a plan file the table cannot hold, so that writing it back would lose or change it. Only the
// first such place is reported. A file the program wrote never has one.
struct PlanMisfit {
    enum Kind {
        None,
        ColumnsOutOfRange, // line 0 gives K outside 1..98 (value: K)
        HighestOutOfRange, // the last line gives N outside 2..99 (value: N)
        KNotBelowN,        // K is not below N (value: K, value2: N; line: the line of N)
        CellTooLong,       // a cell of more than two characters: the writer keeps two (column, text)
        BeyondLastColumn,  // characters after the last column line 0 gives (column: the first one past it)
    };
    Kind kind = None;
    int line = -1;   // counted from 0
    int column = -1; // for CellTooLong and BeyondLastColumn
    int value = 0;
    int value2 = 0;
    QByteArray text;        // for CellTooLong: the cell's first characters
    qsizetype textSize = 0; // and its full length
    explicit operator bool() const { return kind != None; }
};
// K and N as the file states them, checked against what the spin edits can hold.
PlanMisfit checkPlanDefinition(const PlanHeader &header);

// How many draws a plan file holds: lines between the header line and the last line (N) with a number
// in any column after the draw column.
int planDrawCount(QByteArrayView bytes);

// The row count of a table about to receive a plan file of lineCount lines: lineCount + 10 when the file
// has more than 95 lines or more rows than the table holds, else the current count.
int planTableRows(int currentRows, int lineCount);

struct PlanFill {
    int currentRow = 1; // the row after the last numbered row (at most the last row)
    int fileRows = 0;   // table rows that came from the file (lines - 1), for planRowsToWrite
    PlanMisfit misfit;  // the first cell the table could not keep as the file has it
};
// Fills the table straight from a plan file's bytes, after K and N have been set (the column count
// decides which characters are kept) and the table has been emptied. Grows the table by planTableRows
// first. Tokens are split at commas, the markers 'z' and 'a' are dropped, and column 0 is renumbered
// from the line index unless the line starts with "zz" and its first token holds nothing but markers
// (an empty draw cell; "zz6" is numbered, so that its first rewrite is already stable). The start-up reader keeps at
// most two characters per cell (keepTwoCharsPerCell); Open keeps them all.
PlanFill fillTableFromPlan(ResultsTable &table, QByteArrayView bytes, bool keepTwoCharsPerCell);
