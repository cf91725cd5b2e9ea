#pragma once

#include "RecordSet.h"

#include <QList>
#include <QStringList>

// Splits ordered rows into runs of equal key values: a run ends where any key field differs from the row before.
// Rows must arrive ordered by the keys for every distinct key to form one run.
class RowGroups {
public:
    struct Range {
        int first = 0;
        int count = 0;
    };

    static QList<Range> split(const RecordSet& rows, const QStringList& keyFields);
    // Column indexes of the fields; unknown names are left out.
    static QList<int> columns(const RecordSet& rows, const QStringList& fields);
};
