// Item model that shows the results table in a view: header row and draw column included, data cells editable.
#pragma once
#include "results/results_table.h"

#include <QAbstractTableModel>

// Model row r and column c are the table's row r and column c; row 0 and column 0 are ordinary model
// rows and columns (the view makes them look fixed). The model does not own the table.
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
    void beginTableChange() { beginResetModel(); }
    void endTableChange() { endResetModel(); }
    template <class Change>
    decltype(auto) changeTable(Change &&change)
    {
        beginResetModel();
        struct End {
            ResultsModel *m;
            ~End() { m->endResetModel(); }
        } end{this};
        return change(m_table);
    }

    // The editor is about to open on (column, row): applies the opening rule and refreshes the labels.
    void editorOpening(int column, int row);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    // Edit role on a data cell: stores the text (Windows-1251), checks it against 1..N, updates the
    // labels, then emits cellChecked with what the check found.
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;

signals:
    // After every edit: the window shows the message that goes with the outcome (none when Accepted).
    void cellChecked(int column, int row, const EditCheck &check);

private:
    void emitLabelsChanged(int column, int row);

    ResultsTable &m_table;
    int m_n = 99;
};
