// Item model over the results table: display texts, editing and change notification.
#include "results/results_model.h"

#include "app/cp1251.h"

#include <utility>

ResultsModel::ResultsModel(ResultsTable &table, QObject *parent) : QAbstractTableModel(parent), m_table(table)
{
}

int ResultsModel::rowCount(const QModelIndex &parent) const
{
    // Table row 0 is the header, so the model has one row fewer. A table of zero rows gives 0, not
    // -1.
    return parent.isValid() ? 0 : std::max(m_table.rowCount() - 1, 0);
}

int ResultsModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : std::max(m_table.columnCount() - 1, 0);
}

QVariant ResultsModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || (role != Qt::DisplayRole && role != Qt::EditRole))
        return {};
    // The table holds Windows-1251 bytes. Display and edit roles get the same text, and an empty
    // cell gives an empty string.
    const QByteArrayView text = m_table.cellView(tableColumn(index), tableRow(index));
    if (text.isEmpty())
        return QString();
    return fromCp1251(text.toByteArray());
}

QVariant ResultsModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole || section < 0)
        return {};
    // Section s is table cell (s + 1, 0) horizontally and (0, s + 1) vertically.
    const QByteArrayView text = orientation == Qt::Horizontal ? m_table.cellView(section + 1, 0)
                                                              : m_table.cellView(0, section + 1);
    return fromCp1251(text.toByteArray());
}

Qt::ItemFlags ResultsModel::flags(const QModelIndex &index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable;
}

bool ResultsModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (!index.isValid() || role != Qt::EditRole)
        return false;
    const int c = tableColumn(index);
    const int r = tableRow(index);
    QList<CellText> before;
    // On the first keystroke of an edit of this cell, the snapshot from before the editor opened
    // is taken and emptied. Later keystrokes compare against the cell as it stood just before each
    // one.
    if (m_openEdit && m_openEdit->column == c && m_openEdit->row == r && !m_openEdit->beforeOpening.isEmpty())
        before = std::exchange(m_openEdit->beforeOpening, {});
    else
        before = labelledCell(c, r);
    // The text is stored before the check, since the check reads the cell and may empty it or
    // label it.
    m_table.setCell(c, r, toCp1251(value.toString()));
    const EditCheck check = checkEditedCell(m_table, c, r, m_n);
    emit dataChanged(index, index);
    emitLabelsChanged(c, r);
    // cellChecked comes for every edit, Accepted included, and before cellEdited.
    emit cellChecked(c, r, check);
    if (QList<CellText> after = labelledCell(c, r); after != before)
        emit cellEdited(before, after);
    return true;
}

QList<CellText> ResultsModel::labelledCell(int column, int row) const
{
    // The order is the cell, its header cell, then its draw cell; revert and the comparisons rely
    // on the same order.
    return {{column, row, m_table.cell(column, row)},
            {column, 0, m_table.cell(column, 0)},
            {0, row, m_table.cell(0, row)}};
}

void ResultsModel::setCellTexts(const QList<CellText> &cells)
{
    for (const CellText &c : cells) {
        // Entries outside the table's current size are skipped, so an undo after the table shrank
        // does not write out of range.
        if (c.column >= m_table.columnCount() || c.row >= m_table.rowCount())
            continue;
        m_table.setCell(c.column, c.row, c.text);
        // Data cells refresh their view cell; header-row and draw-column cells refresh only the
        // header sections.
        if (c.column >= 1 && c.row >= 1) {
            const QModelIndex index = cellIndex(c.column, c.row);
            emit dataChanged(index, index);
        } else {
            emitLabelsChanged(c.column, c.row);
        }
    }
}

void ResultsModel::editorOpening(int column, int row)
{
    // Each opening starts a new session number, so the keystrokes of the same edit can be grouped.
    ++m_session;
    // The snapshot is taken before the opening rule runs. OpenEdit then keeps the texts as they
    // stand after it, which is what Esc restores.
    QList<CellText> before = labelledCell(column, row);
    editorOpened(m_table, column, row);
    m_openEdit = OpenEdit{column, row, m_table.cell(column, row), m_table.cell(column, 0), m_table.cell(0, row),
                          std::move(before)};
    emitLabelsChanged(column, row);
}

void ResultsModel::revert()
{
    // Exchange clears the open edit first, so a second revert does nothing. A cell outside the
    // table is skipped.
    const std::optional<OpenEdit> edit = std::exchange(m_openEdit, std::nullopt);
    if (!edit || edit->column >= m_table.columnCount() || edit->row >= m_table.rowCount())
        return;
    const QList<CellText> before = labelledCell(edit->column, edit->row);
    m_table.setCell(edit->column, edit->row, edit->cell);
    m_table.setCell(edit->column, 0, edit->header);
    m_table.setCell(0, edit->row, edit->draw);
    const QModelIndex index = cellIndex(edit->column, edit->row);
    emit dataChanged(index, index);
    emitLabelsChanged(edit->column, edit->row);
    if (QList<CellText> after = labelledCell(edit->column, edit->row); after != before)
        emit cellEdited(before, after);
}

bool ResultsModel::submit()
{
    // After submit, a later revert has nothing to restore.
    m_openEdit.reset();
    return true;
}

void ResultsModel::emitLabelsChanged(int column, int row)
{
    // Table column c is horizontal section c - 1 and row r is vertical section r - 1. For cell (3,
    // 5) that is sections 2 and 4; the draw column and the header row have no section of their
    // own.
    if (column < 0 || row < 0 || column >= m_table.columnCount() || row >= m_table.rowCount())
        return;
    if (column >= 1)
        emit headerDataChanged(Qt::Horizontal, column - 1, column - 1);
    if (row >= 1)
        emit headerDataChanged(Qt::Vertical, row - 1, row - 1);
}
