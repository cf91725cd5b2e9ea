#include "forms/RecordListModel.h"

RecordListModel::RecordListModel(QList<Column> columns, QObject* parent)
    : QAbstractTableModel(parent), m_columns(std::move(columns)), m_fieldIndex(m_columns.size(), -1)
{
}

void RecordListModel::setRecords(RecordSetPtr records)
{
    beginResetModel();
    m_records = std::move(records);
    m_rowOfKey.clear();
    for (int column = 0; column < m_columns.size(); ++column)
        m_fieldIndex[column] = m_records ? m_records->columnIndex(m_columns.at(column).field) : -1;
    endResetModel();
}

QString RecordListModel::text(int row, int column) const
{
    if (!m_records || row < 0 || row >= m_records->rowCount() || column < 0 || column >= m_columns.size())
        return {};
    const int field = m_fieldIndex.at(column);
    if (field < 0)
        return {};
    const QVariant& value = m_records->value(row, field);
    return value.isNull() ? QString() : value.toString();
}

int RecordListModel::rowOfKey(const QString& key) const
{
    if (m_rowOfKey.isEmpty() && rowCount() > 0) {
        m_rowOfKey.reserve(rowCount());
        // The first row wins when a key repeats.
        for (int row = rowCount() - 1; row >= 0; --row)
            m_rowOfKey.insert(this->key(row), row);
    }
    return m_rowOfKey.value(key, -1);
}

int RecordListModel::rowCount(const QModelIndex& parent) const
{
    if (parent.isValid() || !m_records)
        return 0;
    return m_records->rowCount();
}

int RecordListModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(m_columns.size());
}

QVariant RecordListModel::data(const QModelIndex& index, int role) const
{
    if (role != Qt::DisplayRole || !checkIndex(index, CheckIndexOption::IndexIsValid))
        return {};
    const int field = m_fieldIndex.at(index.column());
    if (field < 0)
        return {};
    const QVariant& value = m_records->value(index.row(), field);
    if (value.isNull())
        return {};
    return value.toString();
}

QVariant RecordListModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 || section >= m_columns.size())
        return {};
    return m_columns.at(section).header;
}
