// Item model that shows the results table in a view: header row and draw column included, data cells editable.
#pragma once
#include "results/results_table.h"

#include <QAbstractTableModel>
#include <QList>

#include <optional>

// One cell of the results table, header row and draw column included, with its text.
struct CellText {
    int column = 0;
    int row = 0;
    QByteArray text;
    friend bool operator==(const CellText &, const CellText &) = default;
};

// The view's body holds the data cells: model row r and column c are the table's row r + 1 and column
// c + 1. The header row 0 and the draw column 0 are the view's own horizontal and vertical headers, so they
// stay in place while the draws scroll. The model does not own the table.
class ResultsModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit ResultsModel(ResultsTable &table, QObject *parent = nullptr);

    const ResultsTable &table() const { return m_table; }
    // N, for the check of an edited cell.
    void setHighestNumber(int n) { m_n = n; }
    int highestNumber() const { return m_n; }

    // Bulk changes of the table (clear, import, plan reading, add from the board) go between these two,
    // or through changeTable(): the views drop what they know and ask again once, instead of per cell.
    // Changes nest: only the outermost one resets the model, so an operation whose handlers each change
    // the table (a new K and N, then the import) makes the views rebuild once, when it ends.
    void beginTableChange()
    {
        if (m_changeDepth++ == 0) {
            m_openEdit.reset(); // the cell of an open edit may hold another draw, or none, afterwards
            beginResetModel();
        }
    }
    void endTableChange()
    {
        if (--m_changeDepth > 0)
            return;
        endResetModel();
        emit tableChangeEnded();
    }
    bool isChangingTable() const { return m_changeDepth > 0; }
    // One bulk change for as long as the object lives.
    class TableChange {
    public:
        explicit TableChange(ResultsModel &model) : m_model(model) { m_model.beginTableChange(); }
        ~TableChange() { m_model.endTableChange(); }
        TableChange(const TableChange &) = delete;
        TableChange &operator=(const TableChange &) = delete;

    private:
        ResultsModel &m_model;
    };
    template <class Change>
    decltype(auto) changeTable(Change &&change)
    {
        beginTableChange();
        struct End {
            ResultsModel *m;
            ~End() { m->endTableChange(); }
        } end{this};
        return change(m_table);
    }

    // The editor is about to open on (column, row): applies the opening rule and refreshes the labels,
    // then keeps the cell and its labels as they stand, for an edit ended with Esc.
    void editorOpening(int column, int row);
    // The edit ended with Esc (the view asks the model to revert): the cell and its labels get back what
    // they held when the editor opened, without a check, since that text was in the cell before.
    void revert() override;
    // The edit ended and keeps what was typed.
    bool submit() override;
    // Counts the editors opened: the keystrokes of one edit of a cell share the number.
    int editSession() const { return m_session; }
    // Puts texts into cells (an undo or redo), the header row and draw column included; the views follow
    // cell by cell. No check runs: each text stood in its cell before.
    void setCellTexts(const QList<CellText> &cells);

    // Table cell (column, row) of a data cell <-> the model index showing it.
    QModelIndex cellIndex(int column, int row) const { return index(row - 1, column - 1); }
    static int tableColumn(const QModelIndex &index) { return index.column() + 1; }
    static int tableRow(const QModelIndex &index) { return index.row() + 1; }

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    // Horizontal: the header row's cell of the column; vertical: the draw column's cell of the row.
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    // Edit role on a data cell: stores the text (Windows-1251), checks it against 1..N, updates the
    // labels, then emits cellChecked with what the check found.
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;

signals:
    // The outermost bulk change has ended and the views know the new table.
    void tableChangeEnded();
    // After every edit: the window shows the message that goes with the outcome (none when Accepted).
    void cellChecked(int column, int row, const EditCheck &check);
    // Last after every keystroke of an edit and after an edit ended with Esc, when the cell or its labels
    // changed: the cell, its header cell and its draw cell before and after. The first keystroke of an
    // edit gives them as they were before the editor opened (opening it may label or unlabel them).
    void cellEdited(const QList<CellText> &before, const QList<CellText> &after);

private:
    void emitLabelsChanged(int column, int row);
    // Cell (column, row) with its header cell and its draw cell.
    QList<CellText> labelledCell(int column, int row) const;

    ResultsTable &m_table;
    int m_n = 99;
    int m_changeDepth = 0;
    int m_session = 0;
    // The cell of the open editor with its header and draw cells as they were when it opened, and as they
    // were before (until the first keystroke reports them).
    struct OpenEdit {
        int column = 0, row = 0;
        QByteArray cell, header, draw;
        QList<CellText> beforeOpening;
    };
    std::optional<OpenEdit> m_openEdit;
};
