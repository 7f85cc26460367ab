// Item model over the results table: display texts, editing and change notification.
#include "results/results_model.h"

#include "app/cp1251.h"

ResultsModel::ResultsModel(ResultsTable &table, QObject *parent) : QAbstractTableModel(parent), m_table(table)
{
}

int ResultsModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_table.rowCount();
}

int ResultsModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_table.columnCount();
}

QVariant ResultsModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || (role != Qt::DisplayRole && role != Qt::EditRole))
        return {};
    const QByteArrayView text = m_table.cellView(index.column(), index.row());
    if (text.isEmpty())
        return QString();
    return fromCp1251(text.toByteArray());
}

Qt::ItemFlags ResultsModel::flags(const QModelIndex &index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    if (index.row() >= 1 && index.column() >= 1)
        f |= Qt::ItemIsEditable;
    return f;
}

bool ResultsModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (!index.isValid() || role != Qt::EditRole || index.row() < 1 || index.column() < 1)
        return false;
    const int c = index.column();
    const int r = index.row();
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
    emitLabelsChanged(column, row);
}

void ResultsModel::emitLabelsChanged(int column, int row)
{
    if (column < 0 || row < 0 || column >= m_table.columnCount() || row >= m_table.rowCount())
        return;
    const QModelIndex header = this->index(0, column);
    const QModelIndex draw = this->index(row, 0);
    emit dataChanged(header, header);
    emit dataChanged(draw, draw);
}
