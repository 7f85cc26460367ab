// The undo history: steps of the board's marks and of the results table, recorded around the user's commands.
#include "app/undo_history_qt.h"

#include "app/main_window.h"
#include "lang/language_lines.h"

#include <QUndoCommand>

#include <utility>
#include <variant>

namespace {
// The keystrokes of one edit of a cell merge into one step.
constexpr int kTypingStep = 1;
// Steps beyond this many are dropped, the oldest first.
constexpr int kStepsKept = 1000;

struct MarksChange {
    BoardState before, after;
};
struct CellsChange {
    CellsSide before, after;
    int session = 0; // the edit of a cell it came from; 0 for other commands
};
// The window holds one side of the replacement, the step the other.
struct TableReplacement {
    TableSide other;
};

QString builtInName(int line)
{
    switch (line) {
    case kLineUndoMarking:
        return QStringLiteral("marking");
    case kLineUndoClearMarks:
        return QStringLiteral("clear");
    case kLineUndoPasteMarks:
        return QStringLiteral("paste marks");
    case kLineUndoGeneration:
        return QStringLiteral("generation");
    case kLineUndoForecast:
        return QStringLiteral("forecast");
    case kLineUndoTyping:
        return QStringLiteral("typing");
    case kLineUndoAddDraw:
        return QStringLiteral("add draw");
    case kLineUndoClearTable:
        return QStringLiteral("clear table");
    case kLineUndoImport:
        return QStringLiteral("import");
    }
    return {};
}

class UndoStep : public QUndoCommand {
public:
    using Change = std::variant<MarksChange, CellsChange, TableReplacement>;

    UndoStep(UndoHistory &history, int nameLine, Change change, int mergeId = -1)
        : history_(history), nameLine_(nameLine), change_(std::move(change)), mergeId_(mergeId)
    {
    }

    int nameLine() const { return nameLine_; }
    int id() const override { return mergeId_; }
    const Change &change() const { return change_; }
    Change takeChange() { return std::move(change_); }
    std::size_t tableBytes() const
    {
        const auto *t = std::get_if<TableReplacement>(&change_);
        return t ? t->other.table.memoryUsage() : 0;
    }

    // Another keystroke of the same edit of the same cell.
    bool continues(const CellsChange &next) const
    {
        const auto *c = std::get_if<CellsChange>(&change_);
        return mergeId_ == kTypingStep && c && c->session == next.session && !c->before.cells.isEmpty() &&
               !next.before.cells.isEmpty() && c->before.cells[0].column == next.before.cells[0].column &&
               c->before.cells[0].row == next.before.cells[0].row;
    }
    bool mergeWith(const QUndoCommand *other) override
    {
        const auto *next = static_cast<const UndoStep *>(other);
        const auto *c = std::get_if<CellsChange>(&next->change_);
        if (!c || !continues(*c))
            return false;
        CellsChange &mine = std::get<CellsChange>(change_);
        mine.after = c->after;
        // Typed and taken back with Esc: nothing is left to undo.
        setObsolete(mine.before.cells == mine.after.cells);
        return true;
    }

    // Pushing a step runs redo(): the command has made its change already.
    void redo() override
    {
        if (inWindow_)
            return;
        apply(false);
        inWindow_ = true;
    }
    void undo() override
    {
        apply(true);
        inWindow_ = false;
    }

private:
    void apply(bool back)
    {
        if (auto *m = std::get_if<MarksChange>(&change_))
            history_.putMarks(back ? m->before : m->after);
        else if (auto *c = std::get_if<CellsChange>(&change_))
            history_.putCells(back ? c->before : c->after);
        else if (auto *t = std::get_if<TableReplacement>(&change_))
            history_.exchangeTable(t->other);
    }

    UndoHistory &history_;
    int nameLine_;
    Change change_;
    int mergeId_;
    bool inWindow_ = true;
};

const UndoStep *stepAt(const QUndoStack &stack, int index)
{
    return static_cast<const UndoStep *>(stack.command(index));
}

// Counts a nesting level for as long as it lives.
struct Nested {
    int &depth;
    explicit Nested(int &d) : depth(d) { ++depth; }
    ~Nested() { --depth; }
};
struct Applying {
    bool &flag;
    explicit Applying(bool &f) : flag(f) { flag = true; }
    ~Applying() { flag = false; }
};
} // namespace

UndoHistory::UndoHistory(TForm1 &form) : QObject(&form), form_(form)
{
    stack_.setUndoLimit(kStepsKept);
    startAgain();
}

quint64 UndoHistory::newTableState()
{
    return ++lastState_;
}

void UndoHistory::setTableState(quint64 state)
{
    tableState_ = state;
    form_.ResultsChanged = !unchanged_.contains(state);
}

void UndoHistory::startAgain()
{
    if (busy())
        return;
    stack_.clear();
    tableState_ = newTableState();
    unchanged_ = {tableState_};
}

void UndoHistory::tableSaved()
{
    unchanged_ = {tableState_};
}

void UndoHistory::retranslate()
{
    for (int i = 0; i < stack_.count(); ++i) {
        // The steps are this history's own: their names may change, nothing else.
        auto *step = const_cast<UndoStep *>(stepAt(stack_, i));
        step->setText(form_.lngOr(step->nameLine(), builtInName(step->nameLine())));
    }
}

void UndoHistory::push(QUndoCommand *step)
{
    if (const std::size_t bytes = static_cast<UndoStep *>(step)->tableBytes())
        dropOldTables(bytes);
    step->setText(
        form_.lngOr(static_cast<UndoStep *>(step)->nameLine(), builtInName(static_cast<UndoStep *>(step)->nameLine())));
    stack_.push(step);
}

void UndoHistory::dropOldTables(std::size_t incoming)
{
    // The steps that would be redone go with the push anyway; below them, the newest tables are kept.
    std::size_t kept = incoming;
    int keepFrom = 0;
    for (int i = stack_.index() - 1; i >= 0; --i) {
        const std::size_t bytes = stepAt(stack_, i)->tableBytes();
        kept += bytes;
        if (bytes > 0 && kept > tableBytesKept_) {
            keepFrom = i + 1;
            break;
        }
    }
    if (keepFrom == 0)
        return;
    // Nothing below a dropped table can be undone either: the steps from keepFrom up start the history
    // again, moved into new steps (a QUndoStack drops old steps only by the count fixed while it is empty).
    QList<UndoStep *> keep;
    for (int i = keepFrom; i < stack_.index(); ++i) {
        auto *old = const_cast<UndoStep *>(stepAt(stack_, i));
        keep.append(new UndoStep(*this, old->nameLine(), old->takeChange()));
    }
    stack_.clear();
    for (UndoStep *step : keep) {
        step->setText(form_.lngOr(step->nameLine(), builtInName(step->nameLine())));
        stack_.push(step);
    }
}

void UndoHistory::runMarksCommand(int nameLine, const std::function<void()> &command)
{
    if (busy()) {
        command();
        return;
    }
    const BoardState before = form_.boardState;
    {
        const Nested running(running_);
        command();
    }
    if (form_.boardState != before)
        push(new UndoStep(*this, nameLine, MarksChange{before, form_.boardState}));
}

QList<CellText> UndoHistory::rowCells(const QList<int> &rows) const
{
    const ResultsTable &t = form_.results;
    const int columns = std::max(t.columnCount(), form_.K() + 1);
    QList<CellText> cells;
    for (int r : rows)
        for (int c = 0; r >= 0 && r < t.rowCount() && c < columns; ++c)
            cells.append({c, r, t.cell(c, r)});
    return cells;
}

void UndoHistory::runRowsChange(int nameLine, const QList<int> &rows, const std::function<void()> &command)
{
    if (busy()) {
        command();
        return;
    }
    CellsChange change;
    change.before = {rowCells(rows), form_.resultsCurrentColumn(), form_.resultsCurrentRow(), tableState_};
    {
        const Nested running(running_);
        command();
    }
    change.after = {rowCells(rows), form_.resultsCurrentColumn(), form_.resultsCurrentRow(), 0};
    // Only the cells that changed are kept.
    QList<CellText> before, after;
    for (qsizetype i = 0; i < change.before.cells.size() && i < change.after.cells.size(); ++i) {
        if (change.before.cells[i] != change.after.cells[i]) {
            before.append(change.before.cells[i]);
            after.append(change.after.cells[i]);
        }
    }
    if (before.isEmpty())
        return;
    change.before.cells = before;
    change.after.cells = after;
    change.after.tableState = newTableState();
    if (!form_.ResultsChanged)
        unchanged_.insert(change.after.tableState);
    tableState_ = change.after.tableState;
    push(new UndoStep(*this, nameLine, std::move(change)));
}

void UndoHistory::cellEdited(const QList<CellText> &before, const QList<CellText> &after)
{
    if (busy() || before.isEmpty())
        return;
    const int column = before[0].column, row = before[0].row;
    CellsChange change;
    change.session = form_.resultsModel->editSession();
    change.before = {before, column, row, tableState_};
    change.after = {after, column, row, newTableState()};
    // When this keystroke brings the cell back to where its edit started, the edit leaves no step and the
    // table is in the state it was in before it.
    quint64 state = change.after.tableState;
    if (stack_.index() > 0) {
        const UndoStep *top = stepAt(stack_, stack_.index() - 1);
        if (top->continues(change)) {
            const CellsSide &start = std::get<CellsChange>(top->change()).before;
            if (start.cells == after)
                state = start.tableState;
        }
    }
    push(new UndoStep(*this, kLineUndoTyping, std::move(change), kTypingStep));
    setTableState(state);
}

void UndoHistory::runTableReplacement(int nameLine, bool keepSize, const std::function<void()> &command)
{
    if (busy()) {
        command();
        return;
    }
    TForm1 &f = form_;
    TableReplacement change;
    TableSide &before = change.other;
    before.currentColumn = f.resultsCurrentColumn();
    before.currentRow = f.resultsCurrentRow();
    {
        const ResultsModel::TableChange tableChange(*f.resultsModel);
        const int columns = f.results.columnCount(), rows = f.results.rowCount();
        // The table is moved, not copied: a million draws are kept at no cost.
        before.table = std::exchange(f.results, keepSize ? ResultsTable(columns, rows) : ResultsTable());
        before.planName = f.CurrentPlanName;
        before.sourcePath = f.PlanSourcePath;
        before.planFileRows = f.PlanFileRows;
        before.planWritable = f.PlanWritable;
        before.k = f.K();
        before.n = f.N();
        before.marks = f.boardState;
        before.tableState = tableState_;
        const Nested running(running_);
        command();
    }
    tableState_ = newTableState();
    if (!f.ResultsChanged)
        unchanged_.insert(tableState_);
    push(new UndoStep(*this, nameLine, std::move(change)));
}

void UndoHistory::putMarks(const BoardState &marks)
{
    const Applying applying(applying_);
    form_.boardState = marks;
    form_.FormPaint();
}

void UndoHistory::putCells(const CellsSide &side)
{
    const Applying applying(applying_);
    form_.resultsModel->setCellTexts(side.cells);
    setTableState(side.tableState);
    form_.setResultsCurrentCell(side.currentColumn, side.currentRow);
}

void UndoHistory::exchangeTable(TableSide &side)
{
    const Applying applying(applying_);
    TForm1 &f = form_;
    TableSide now;
    now.currentColumn = f.resultsCurrentColumn();
    now.currentRow = f.resultsCurrentRow();
    {
        const ResultsModel::TableChange tableChange(*f.resultsModel);
        now.table = std::exchange(f.results, ResultsTable());
        now.planName = f.CurrentPlanName;
        now.sourcePath = f.PlanSourcePath;
        now.planFileRows = f.PlanFileRows;
        now.planWritable = f.PlanWritable;
        now.k = f.K();
        now.n = f.N();
        now.marks = f.boardState;
        now.tableState = tableState_;
        // The lottery first: its change handlers lay the board out and clear what K and N clear.
        if (side.k != f.K() || side.n != f.N())
            f.takeLotteryDefinition(side.k, side.n);
        f.results = std::move(side.table);
        f.boardState = side.marks;
        f.CurrentPlanName = side.planName;
        f.PlanSourcePath = side.sourcePath;
        f.PlanFileRows = side.planFileRows;
        f.PlanWritable = side.planWritable;
        f.setTitle();
        f.SelectLoto(f.CurrentPlanName);
        setTableState(side.tableState);
        f.setResultsCurrentCell(side.currentColumn, side.currentRow);
    }
    side = std::move(now);
    f.FormPaint();
}
