// Marking the board: the press rule, the counts and lists of the drawing pass, clearing, parking, copy and paste.
#pragma once
#include "board/board_state.h"

#include <QByteArray>
#include <QString>
#include <Qt>

#include <optional>

// Which limit message a marking operation asks the window to show.
enum class LimitMessage {
    None,
    SelectedLimit,   // language line 10, " ", count (= K), " ", language line 11
    EliminatedLimit, // language line 12, " ", count (= N - K), " ", language line 11
};

struct PressResult {
    enum Effect {
        Ignored, // the press fell past the last cell: nothing happens, not even a current-cell move
        Blank,   // a cell that stands for no number: it becomes the current cell, no mark changes
        Pressed, // a number's cell: it becomes the current cell and the button's rule ran
    };
    Effect effect = Ignored;
    BoardCell cell;        // the pressed cell (valid unless Ignored)
    bool changed = false;  // the cell's mark changed
    LimitMessage message = LimitMessage::None;
    int messageCount = 0;  // the number shown inside the limit message
};

// A press with `button` on cell (column, row) of a size x size board for K from N. Limits use the counts
// over the board's cells before the press. Left: neutral or eliminated -> selected while fewer than K are
// selected, anything else -> neutral. Right: neutral or selected -> eliminated while fewer than N - K are
// eliminated, anything else -> neutral. Any other button changes no mark. A column or row outside the
// board is Ignored.
PressResult pressCell(BoardState &board, int column, int row, Qt::MouseButton button, int size, int n, int k);

// The cell under a point of the board's client area (w + 1 pixels per cell, divisions truncating toward
// zero), or nothing when the point lies outside the cells (the strip past the last column or row).
std::optional<BoardCell> cellAtPoint(int x, int y, const BoardLayout &layout);

// A press at a point of the board's client area: cellAtPoint, then pressCell; negative points are Ignored.
PressResult pressAt(BoardState &board, const BoardLayout &layout, int x, int y, Qt::MouseButton button, int k);

// What the drawing pass writes into the counters and lists.
struct BoardSummary {
    int selectedCount = 0;
    int eliminatedCount = 0;
    int remaining = 0;          // K minus the selected count; negative after a paste past the limit
    QByteArray selectedList;    // cell texts in reading order joined by ",", e.g. "3,12,45"
    QByteArray eliminatedList;
};
// Counts and lists over the board's size x size cells in reading order (rows outer, columns inner).
BoardSummary summarizeBoard(const BoardState &board, int size, int n, int k);

// The current-number display for a pointer position: the cell's text and its state (for the colour).
struct PointedNumber {
    QByteArray text;      // a number, the blank "  ", or empty past the last cell
    std::int32_t state = Neutral; // Selected, Eliminated, or Neutral for every other state
};
PointedNumber pointedNumber(const BoardState &board, const BoardLayout &layout, int x, int y);

// The clear buttons, over all 100 entries.
void clearAllMarks(BoardState &board);        // every entry, insert candidates included
void clearSelectedMarks(BoardState &board);   // entries equal to 1
void clearEliminatedMarks(BoardState &board); // entries equal to -1

// The cell the grid's current cell parks on: the last neutral cell in reading order (a blank cell past N
// counts, its entry is 0); nothing when no cell is neutral, and the current cell stays.
std::optional<BoardCell> parkingCell(const BoardState &board, int size);

// The three copy buttons.
enum class CopyKind { All, Selected, Eliminated };
struct CopyResult {
    // The text for the clipboard; empty means leave the clipboard as it is.
    QString clipboardText;
};
// Fills the copy buffer (All: every entry; Selected: 1 where the board holds 1; Eliminated: -1 where the
// board holds -1; 0 elsewhere) and returns the clipboard text: for All, selectedWord " " selected list
// CR LF eliminatedWord " " eliminated list; for the others the bare list.
CopyResult copyMarks(CopyKind kind, const BoardState &board, MarkCopyBuffer &buffer, int size, int n, int k,
                     const QString &selectedWord, const QString &eliminatedWord);

// Paste: when any buffer entry is non-zero, the board becomes the buffer (no limit check); returns whether
// it did. The caller repaints either way.
bool pasteMarks(BoardState &board, const MarkCopyBuffer &buffer);
