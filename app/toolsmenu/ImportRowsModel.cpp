/*
 * Presents a CsvImport's rows as a read-only table. Column 0 is the row's number in the import,
 * column 1 its problems joined by semicolons or "OK", and the rest its values in the order of the
 * import's field names. Cells are asked of the import on each request, and one row's values are
 * kept between calls.
 */
#include "ImportRowsModel.h"

#include "CsvImport.h"

#include <QBrush>

ImportRowsModel::ImportRowsModel(const CsvImport* import, QObject* parent)
    : QAbstractTableModel(parent), m_import(import)
{
    m_headers = QStringList{QStringLiteral("Row"), QStringLiteral("Problems")} + m_import->fieldNames();
}

int ImportRowsModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(m_import->rowCount());
}

int ImportRowsModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(m_headers.size());
}

const QStringList& ImportRowsModel::valuesOf(int row) const
{
    // m_madeRow starts at -1, so the first request always builds the row; after that, the cells of
    // one row share a single call to rowValues.
    if (row != m_madeRow) {
        m_madeValues = m_import->rowValues(row);
        m_madeRow = row;
    }
    return m_madeValues;
}

QVariant ImportRowsModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= rowCount() || index.column() >= columnCount())
        return {};
    const int row = index.row();
    const bool valid = m_import->isValid(row);
    if (role == Qt::ForegroundRole)
        return index.column() == 1 && !valid ? QVariant(QBrush(Qt::darkRed)) : QVariant();
    if (role != Qt::DisplayRole && role != Qt::ToolTipRole && role != Qt::AccessibleTextRole)
        return {};
    switch (index.column()) {
    case 0:
        return QString::number(m_import->rowNumber(row));
    case 1:
        return valid ? QStringLiteral("OK") : m_import->rowProblems(row).join(u"; ");
    default:
        // The value's index is the cell's column less the two leading columns; QStringList::value
        // gives an empty string past the end, so a short row shows blank cells.
        return valuesOf(row).value(index.column() - 2);
    }
}

QVariant ImportRowsModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole)
        return m_headers.value(section);
    return QAbstractTableModel::headerData(section, orientation, role);
}
