// Recognition of a lottery's draw history file as a lottery site lets you download it: the separator,
// the header, the columns of the drawn numbers, K, N and the order of the draws; and the table it fills.
#pragma once
#include "results/import_file.h"
#include "results/results_table.h"

#include <QString>
#include <QStringList>

#include <compare>
#include <cstdint>
#include <vector>

// Where one drawn number is read: a field of the line, or one number of a field that holds several
// ("10 35 39 51 57 20").
struct HistorySlot {
    int field = 0; // the field's position in the line, from 0
    int part = -1; // -1: the whole field; else the number's position in the field, from 0
    friend auto operator<=>(const HistorySlot &, const HistorySlot &) = default;
};

// One column of the file as the recogniser sees it: a field, or one number of a field holding several.
struct HistoryColumn {
    enum Kind {
        Number, // numbers of 1..99 on (nearly) every line
        Extra,  // such numbers, but a bonus or extra ball (by its name or its values)
        Date,
        DrawNumber, // a counter that runs up or down from line to line
        Amount,     // figures with thousands separators, currency, decimals
        Text,       // anything else: words, counts, codes
        Empty,
    };
    HistorySlot slot;
    QString name; // the header's text for the field; empty without a header
    Kind kind = Text;
    bool drawn = false;    // read as a drawn number
    bool pickable = false; // holds numbers of 1..99: the user may take it as a drawn number
};

// A line that holds no draw in the columns of the drawn numbers.
struct HistoryLineFault {
    enum Problem {
        None,
        NoNumbers,  // the columns of the drawn numbers are all empty or missing
        Missing,    // the line has no such field, or the field is empty (`position`)
        NotANumber, // `text` at `position` is no number of 1..99
        Repeated,   // `text` at `position` occurs twice in the draw
    };
    Problem problem = None;
    qsizetype line = -1; // from 0
    int position = 0;    // the drawn number's position in the draw, from 1
    QByteArray text;     // as it stands (its first 24 bytes)
};

struct HistoryRecognition {
    enum Refusal {
        Accepted,
        EmptyFile,       // no line holds anything
        NotText,         // NUL bytes: a binary file, or text in an encoding of two bytes per character
        NoNumberColumns, // no column holds numbers of 1..99 on (nearly) every line
        NoDraws,         // columns were found, but no line gives a draw
        TooManyNumbers,  // more than 98 numbers per draw
    };
    Refusal refusal = Accepted;

    // Why the columns taken may not be the right ones; the window asks the user to look.
    enum Uncertainty {
        Certain,
        TiedGroups,        // two groups of columns of the same size could each be the draw (`otherGroup`)
        OneColumn,         // only one column holds numbers of 1..99
        LastColumnUnclear, // the group's last column may be an extra ball (`unclearColumn`, left out)
        LinesDoNotFit,     // more than one line in a hundred gives no draw
    };
    Uncertainty uncertainty = Certain;
    std::vector<int> otherGroup; // TiedGroups: the columns (indices into `columns`) of the group not taken
    int unclearColumn = -1;      // LastColumnUnclear: index into `columns`
    bool givenChoice = false;    // the drawn columns were given, not guessed

    bool utf8 = false;           // the text is UTF-8 (else Windows-1251)
    char separator = 0;          // ',', ';', '\t', '|'; ' ' for runs of blanks; 0: one field per line
    qsizetype headerLine = -1;   // from 0; -1 without a header
    QStringList header;          // its fields
    QString headerText;          // the header line as it stands (its first 16,004 bytes)
    qsizetype firstDataLine = 0; // the first line after the header (and any lines before it)
    std::vector<HistoryColumn> columns;
    std::vector<HistorySlot> drawn; // the drawn numbers' columns, in the order a draw is written

    int k = 0;       // numbers per draw
    int highest = 0; // the highest number of all draws
    // The draws, k numbers each, oldest first, and the line (from 0) each came from.
    std::vector<std::uint8_t> numbers;
    std::vector<qint32> drawLines;
    qsizetype draws() const { return static_cast<qsizetype>(drawLines.size()); }

    enum Order {
        OldestFirst, // by `orderColumn`
        NewestFirst, // by `orderColumn`: the draws have been reversed
        FileOrder,   // no dates or draw numbers tell: taken as oldest first, as the file runs
    };
    Order order = FileOrder;
    int orderColumn = -1; // index into `columns`

    qsizetype faultyLines = 0; // lines after the header that give no draw (empty lines not counted)
    HistoryLineFault firstFault;

    // The first and the last lines after the header, as the preview shows them.
    struct Row {
        qsizetype line = 0; // from 0
        QStringList cells;
    };
    std::vector<Row> firstRows, lastRows;

    // The first line of the file (from 0) whose draw holds a number above n, and that number;
    // line -1 when there is none.
    struct Above {
        qsizetype line = -1;
        int number = 0;
    };
    Above firstNumberAbove(int n) const;
    // Index into `columns` of a slot, or -1.
    int columnOf(const HistorySlot &slot) const;
};

struct HistoryOptions {
    std::vector<HistorySlot> drawn; // when not empty, these are the drawn numbers' columns
    int previewRows = 5;            // lines shown from the start and from the end
};

// Recognises the layout of the lines and reads every draw. Never fails on any input: a file that is no
// draw history comes back refused, with the reason.
HistoryRecognition recogniseHistory(const ImportLines &lines, const HistoryOptions &options = {});

// Fills the table with the draws, replacing its content as the import does: K + 1 columns, draws + 20
// rows, header 1..K, the draw column numbered 1..draws, each number in its plain decimal form. Returns
// the last row filled, or -1 without draws.
int fillTableFromHistory(ResultsTable &table, const HistoryRecognition &recognition);

// The saved-choice key of a recognised file: its header line in Windows-1251; empty without a header or
// for a header of more than 4,000 characters.
QByteArray historyHeaderKey(const HistoryRecognition &recognition);
