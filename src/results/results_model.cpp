// Item model over the results table: display texts, editing and change notification.
#include "results/results_model.h"

#include "app/cp1251.h"

#include <utility>

ResultsModel::ResultsModel(ResultsTable &table, QObject *parent) : QAbstractTableModel(parent), m_table(table)
{
}

int ResultsModel::rowCount(const QModelIndex &parent) const
{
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
    const QByteArrayView text = m_table.cellView(tableColumn(index), tableRow(index));
    if (text.isEmpty())
        return QString();
    return fromCp1251(text.toByteArray());
}

QVariant ResultsModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole || section < 0)
        return {};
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
    m_table.setCell(c, r, toCp1251(value.toString()));
    const EditCheck check = checkEditedCell(m_table, c, r, m_n);
    emit dataChanged(index, index);
    emitLabelsChanged(c, r);
    emit cellChecked(c, r, check);
    return true;
}

void ResultsModel::editorOpening(int column, int row)
{
    editorOpened(m_table, column, row);
    m_openEdit = OpenEdit{column, row, m_table.cell(column, row), m_table.cell(column, 0), m_table.cell(0, row)};
    emitLabelsChanged(column, row);
}

void ResultsModel::revert()
{
    const std::optional<OpenEdit> edit = std::exchange(m_openEdit, std::nullopt);
    if (!edit || edit->column >= m_table.columnCount() || edit->row >= m_table.rowCount())
        return;
    m_table.setCell(edit->column, edit->row, edit->cell);
    m_table.setCell(edit->column, 0, edit->header);
    m_table.setCell(0, edit->row, edit->draw);
    const QModelIndex index = cellIndex(edit->column, edit->row);
    emit dataChanged(index, index);
    emitLabelsChanged(edit->column, edit->row);
}

bool ResultsModel::submit()
{
    m_openEdit.reset();
    return true;
}

void ResultsModel::emitLabelsChanged(int column, int row)
{
    if (column < 0 || row < 0 || column >= m_table.columnCount() || row >= m_table.rowCount())
        return;
    if (column >= 1)
        emit headerDataChanged(Qt::Horizontal, column - 1, column - 1);
    if (row >= 1)
        emit headerDataChanged(Qt::Vertical, row - 1, row - 1);
}
