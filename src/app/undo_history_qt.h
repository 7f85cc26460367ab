// The main window's undo history: every change a command of the user's made to the board's marks or to the
// results table, as one step that Edit > Undo takes back and Edit > Redo makes again.
#pragma once
#include "board/board_state.h"
#include "results/results_model.h"
#include "results/results_table.h"

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QSet>
#include <QString>
#include <QUndoStack>

#include <functional>

class TForm1;

// What a replacement of the results table (Clear, an import) changes, as one side of its step: the table
// itself (moved in and out, never copied), the plan it belongs to, the lottery, the marks (a new K or N
// clears them) and the table's current cell.
struct TableSide {
    ResultsTable table;
    QByteArray planName;
    QString sourcePath;
    int planFileRows = 0;
    bool planWritable = false;
    int k = 0, n = 0;
    BoardState marks;
    int currentColumn = 1, currentRow = 0;
    quint64 tableState = 0;
};

// A change of a few cells of the results table, as one side of its step.
struct CellsSide {
    QList<CellText> cells;
    int currentColumn = 1, currentRow = 0;
    quint64 tableState = 0;
};

class UndoHistory : public QObject {
    Q_OBJECT
public:
    explicit UndoHistory(TForm1 &form);

    QUndoStack &stack() { return stack_; }

    // Runs a command of the user's; when it changed the board's marks, the change is one step, named by
    // language line nameLine.
    void runMarksCommand(int nameLine, const std::function<void()> &command);
    // Runs a command that replaces the results table (Clear, an import) as one step. The table before it is
    // moved out, with the plan, K, N and the marks; the command finds an empty table of the same size
    // (keepSize) or none.
    void runTableReplacement(int nameLine, bool keepSize, const std::function<void()> &command);
    // Runs a command that changes cells in the given rows of the results table as one step.
    void runRowsChange(int nameLine, const QList<int> &rows, const std::function<void()> &command);
    // A keystroke or an Esc in a cell of the results table: one edit of a cell is one step.
    void cellEdited(const QList<CellText> &before, const QList<CellText> &after);

    // New Lottery, Open, a change of K or N: the steps so far are dropped. Not while a step runs or is
    // taken back (an import sets K and N as part of its own step).
    void startAgain();
    // The table was written to a plan file: only its state as it now stands matches a file.
    void tableSaved();
    // The step names in the interface's language (after a language switch).
    void retranslate();

    // The changes a step makes when it is undone or redone.
    void putMarks(const BoardState &marks);
    void putCells(const CellsSide &side);
    // Puts the side's table, plan, lottery and marks into the window and what was there into the side.
    void exchangeTable(TableSide &side);

    // The bytes of tables the steps may hold: when a new table would take them past this, the oldest
    // steps go, down to the newest table.
    void setTableBytesKept(std::size_t bytes) { tableBytesKept_ = bytes; }

private:
    bool busy() const { return running_ > 0 || applying_; }
    quint64 newTableState();
    void setTableState(quint64 state);
    void push(QUndoCommand *step);
    void dropOldTables(std::size_t incoming);
    QList<CellText> rowCells(const QList<int> &rows) const;

    TForm1 &form_;
    QUndoStack stack_;
    int running_ = 0;       // commands being recorded, nested
    bool applying_ = false; // a step is being undone or redone
    // Every state of the table gets a number; those known to match their plan file (as loaded, saved or
    // cleared) say that the table is unchanged when an undo or redo comes back to them.
    quint64 tableState_ = 0;
    quint64 lastState_ = 0;
    QSet<quint64> unchanged_;
    std::size_t tableBytesKept_ = std::size_t(256) << 20;
};
