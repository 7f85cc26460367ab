// Plan files: one lottery's results table as comma-ended tokens per row, N on the last line.
#pragma once
#include "app/line_buffer.h"
#include "results/results_table.h"

inline const QByteArray kNoNamePlan = QByteArrayLiteral("NoName.pln");

// The token written for a cell: "zz" for empty, "a" + x for one character x, two characters as they
// are, the first two characters of a longer text.
QByteArray planToken(QByteArrayView cellText);

// How many table rows to write. A save writes every row that came from the file it was read from
// (fileRows) and every row up to the last one holding any text, at least the header row, but not the
// empty rows kept free for new draws: so the table never grows from saving and reading it back, and a
// file read and written without change comes back byte for byte.
int planRowsToWrite(const ResultsTable &table, int fileRows);

// The lines of a plan file: rows 0 to rowsToWrite - 1 (at most the row count), each with one token and
// a comma per column, then N in decimal.
LineList composePlan(const ResultsTable &table, int n, int rowsToWrite);

// K and N as a plan file states them, before the spin edits clamp them.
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
PlanHeader readPlanHeader(const LineList &lines);
// The failure text naming the file and the line, e.g. `Plan file "x.pln": line 101 is "4 9", which is
// not a whole number`. Empty for a header without error.
QString planHeaderErrorText(const PlanHeader &header, const QString &fileName);

// The row count of a table about to receive a plan file of lineCount lines: lineCount + 10 when the file
// has more than 95 lines or more rows than the table holds, else the current count.
int planTableRows(int currentRows, int lineCount);

struct PlanFill {
    int currentRow = 1; // the row after the last numbered row (at most the last row)
    int fileRows = 0;   // table rows that came from the file (lines - 1), for planRowsToWrite
};
// Fills the table from a plan file's lines, after K and N have been set (the column count decides which
// characters are kept) and the table has been emptied. Grows the table by planTableRows first. Tokens
// are split at commas, the markers 'z' and 'a' are dropped, and column 0 is renumbered from the line
// index unless the line starts with "zz". The start-up reader keeps at most two characters per cell
// (keepTwoCharsPerCell); Open keeps them all.
PlanFill fillTableFromPlan(ResultsTable &table, const LineList &lines, bool keepTwoCharsPerCell);
