/*
 * Serves a flat Qt list model from a vector of text and identifier pairs. setEntries replaces the
 * vector as a whole, and removeRows shrinks it; each change is wrapped in the model's reset or
 * removal notifications.
 */
#include "ChoiceListModel.h"

ChoiceListModel::ChoiceListModel(QObject* parent) : QAbstractListModel(parent) {}

void ChoiceListModel::setEntries(std::vector<Entry> entries)
{
    beginResetModel();
    m_entries = std::move(entries);
    endResetModel();
}

int ChoiceListModel::rowCount(const QModelIndex& parent) const
{
    // A flat list: only the invisible root has rows.
    return parent.isValid() ? 0 : static_cast<int>(m_entries.size());
}

QVariant ChoiceListModel::data(const QModelIndex& index, int role) const
{
    // Qt asks about no item at all now and then (a combo box with none chosen, for its icon): no answer, quietly.
    if (!index.isValid() || !checkIndex(index, CheckIndexOption::IndexIsValid))
        return {};
    const Entry& entry = m_entries[static_cast<size_t>(index.row())];
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
        return entry.text;
    case Qt::UserRole:
        return entry.id;
    default:
        return {};
    }
}

bool ChoiceListModel::removeRows(int row, int count, const QModelIndex& parent)
{
    // Out-of-range requests fail without touching the list; an empty one succeeds and emits no
    // signals.
    if (parent.isValid() || row < 0 || count < 0 || row + count > rowCount())
        return false;
    if (count == 0)
        return true;
    beginRemoveRows(QModelIndex(), row, row + count - 1);
    m_entries.erase(m_entries.begin() + row, m_entries.begin() + row + count);
    endRemoveRows();
    return true;
}
