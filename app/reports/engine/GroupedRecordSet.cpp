/*
 * Gives a child record set, already ordered by the key fields, a list of parent rows.
 * RowGroups::split marks each run of rows with equal keys, and each parent keeps that run's first
 * row, row count and key values. A null child set leaves the list of parents empty.
 */
#include "GroupedRecordSet.h"

#include "RowGroups.h"

GroupedRecordSet::GroupedRecordSet(RecordSetPtr children, QStringList keyFields)
    : m_children(std::move(children)), m_keyFields(std::move(keyFields))
{
    if (!m_children)
        return;
    const QList<int> columns = RowGroups::columns(*m_children, m_keyFields);
    for (const RowGroups::Range& range : RowGroups::split(*m_children, m_keyFields)) {
        Parent parent{{}, range.first, range.count};
        for (int column : columns)
            parent.keys.append(m_children->value(range.first, column));
        m_parents.append(parent);
    }
}

QVariant GroupedRecordSet::parentField(int parent, const QString& name) const
{
    const qsizetype key = m_keyFields.indexOf(name);
    // Gives an invalid value for an out-of-range parent, or for a name that is not a key field.
    if (parent < 0 || parent >= m_parents.size() || key < 0 || key >= m_parents.at(parent).keys.size())
        return {};
    return m_parents.at(parent).keys.at(key);
}
