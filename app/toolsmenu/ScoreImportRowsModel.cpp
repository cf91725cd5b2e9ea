/*
 * Presents a ScoreImport as a flat table for the preview: four fixed columns, then one for each
 * matched field, with each cell computed from the import on request. Showing a fresh check resets
 * the whole model. The one edit is the Import check box, which goes through setData to the
 * import's choose and then signals that cell; a change to the names' choices is signalled for the
 * whole Import column.
 */
#include "ScoreImportRowsModel.h"

#include "ScoreImport.h"

#include <QBrush>

ScoreImportRowsModel::ScoreImportRowsModel(ScoreImport* import, QObject* parent)
    : QAbstractTableModel(parent), m_import(import)
{
}

void ScoreImportRowsModel::showChecked(const QList<ScoreField>& fields)
{
    // A reset rather than a data change, since a new check may change both the row count and the
    // columns.
    beginResetModel();
    m_fields = fields;
    endResetModel();
}

void ScoreImportRowsModel::choicesChanged()
{
    // Only the Import column is announced, since choosing a name changes which rows go in but none
    // of their values; with no rows there is no range to announce.
    if (rowCount() > 0)
        emit dataChanged(index(0, ImportColumn), index(rowCount() - 1, ImportColumn));
}

int ScoreImportRowsModel::rowCount(const QModelIndex& parent) const
{
    // The table is flat: no item has children.
    return parent.isValid() ? 0 : static_cast<int>(m_import->rowCount());
}

int ScoreImportRowsModel::columnCount(const QModelIndex& parent) const
{
    // Example: three matched fields give seven columns, the values in columns four to six.
    return parent.isValid() ? 0 : FirstValueColumn + static_cast<int>(m_fields.size());
}

bool ScoreImportRowsModel::mayChoose(int row) const
{
    // A row with problems never goes in; nor do the rows of a name the user left out.
    const qsizetype name = m_import->unknownNameOf(row);
    return m_import->isValid(row) && (name < 0 || m_import->unknownNames().at(name).add);
}

bool ScoreImportRowsModel::isCell(const QModelIndex& index) const
{
    // Rejects an index of another model or one beyond the current size.
    return index.isValid() && index.model() == this && index.row() < rowCount() && index.column() < columnCount();
}

QString ScoreImportRowsModel::text(int row, int column) const
{
    switch (column) {
    case RowColumn:
        return QString::number(m_import->rowNumber(row));
    case ProblemsColumn:
        return m_import->isValid(row) ? QStringLiteral("OK") : m_import->rowProblems(row).join(u"; ");
    case DuplicateColumn:
        switch (m_import->duplicate(row)) {
        case ScoreImport::Duplicate::OfBook:
            return QStringLiteral("In your records");
        case ScoreImport::Duplicate::InFile:
            return QStringLiteral("Repeats row %1").arg(m_import->repeatOf(row));
        case ScoreImport::Duplicate::None:
            break;
        }
        return {};
    case ImportColumn:
        // Said in words too, for the screen reader and the tooltip.
        if (!m_import->isValid(row))
            return QStringLiteral("No (problems)");
        if (!mayChoose(row))
            return QStringLiteral("No (name left out)");
        return m_import->isImported(row) ? QStringLiteral("Yes") : QStringLiteral("No");
    default:
        // A column past the fields asks the import for LeaveOut's text.
        return m_import->valueText(row, m_fields.value(column - FirstValueColumn, ScoreField::LeaveOut));
    }
}

QVariant ScoreImportRowsModel::data(const QModelIndex& index, int role) const
{
    if (!isCell(index))
        return {};
    const int row = index.row();
    const int column = index.column();
    switch (role) {
    case Qt::DisplayRole:
        // The Import column shows its check box alone.
        return column == ImportColumn ? QVariant() : QVariant(text(row, column));
    case Qt::ToolTipRole:
    case Qt::AccessibleTextRole:
        return text(row, column);
    case Qt::CheckStateRole:
        if (column != ImportColumn)
            return {};
        // Shows whether the row goes in rather than its own choice, so a row with problems or of a
        // left-out name shows unchecked whatever it was chosen.
        return m_import->isImported(row) ? Qt::Checked : Qt::Unchecked;
    case Qt::ForegroundRole:
        // Problems are drawn dark red and duplicates dark blue; every other cell keeps the view's
        // colour.
        if (column == ProblemsColumn && !m_import->isValid(row))
            return QBrush(Qt::darkRed);
        if (column == DuplicateColumn && m_import->duplicate(row) != ScoreImport::Duplicate::None)
            return QBrush(Qt::darkBlue);
        return {};
    default:
        return {};
    }
}

bool ScoreImportRowsModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    // Only the Import box of a row the user may choose can change; anything else is refused with
    // false, and the view keeps its state.
    if (!isCell(index) || index.column() != ImportColumn || role != Qt::CheckStateRole || !mayChoose(index.row()))
        return false;
    m_import->choose(index.row(), value.value<Qt::CheckState>() == Qt::Checked);
    emit dataChanged(index, index);
    return true;
}

Qt::ItemFlags ScoreImportRowsModel::flags(const QModelIndex& index) const
{
    if (!isCell(index))
        return Qt::NoItemFlags;
    Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    // A row the user may not choose gets no checkable flag, so clicking its box changes nothing.
    if (index.column() == ImportColumn && mayChoose(index.row()))
        flags |= Qt::ItemIsUserCheckable;
    return flags;
}

QVariant ScoreImportRowsModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    // Vertical headers and every other role fall to the base class.
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(section, orientation, role);
    switch (section) {
    case RowColumn:
        return QStringLiteral("Row");
    case ProblemsColumn:
        return QStringLiteral("Problems");
    case DuplicateColumn:
        return QStringLiteral("Duplicate");
    case ImportColumn:
        return QStringLiteral("Import");
    default:
        // A section past the last column has no header.
        return section < columnCount() ? QVariant(fieldCaption(m_fields.at(section - FirstValueColumn))) : QVariant();
    }
}

void ScoreImportRowsModel::toggle(int row)
{
    if (row < 0 || row >= rowCount() || !mayChoose(row))
        return;
    // Goes through setData, so a toggle gets the same checks and change signal as a click on the
    // box. It flips what is shown (isImported), which for a row the user may choose is its own
    // choice.
    setData(index(row, ImportColumn), m_import->isImported(row) ? Qt::Unchecked : Qt::Checked, Qt::CheckStateRole);
}
