#pragma once

#include "RecordSet.h"

#include <QList>
#include <QStringList>
#include <QVariantList>

// Child rows shaped into parent rows: one parent for each distinct combination of the key fields, holding exactly
// the child rows with those values. The child rows are ordered by the keys, so each parent's rows lie together.
class GroupedRecordSet {
public:
    struct Parent {
        QVariantList keys;
        int firstRow = 0;
        int rowCount = 0;
    };

    GroupedRecordSet() = default;
    GroupedRecordSet(RecordSetPtr children, QStringList keyFields);

    bool isOpen() const { return m_children != nullptr; }
    const RecordSetPtr& children() const { return m_children; }
    const QStringList& keyFields() const { return m_keyFields; }
    const QList<Parent>& parents() const { return m_parents; }
    // A parent's key field by name; invalid for another name.
    QVariant parentField(int parent, const QString& name) const;

private:
    RecordSetPtr m_children;
    QStringList m_keyFields;
    QList<Parent> m_parents;
};
