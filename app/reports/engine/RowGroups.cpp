/*
 * Finds runs of rows whose key columns equal the row before, in one pass that grows the last run
 * or starts a new one.
 */
#include "RowGroups.h"

#include <algorithm>

QList<int> RowGroups::columns(const RecordSet& rows, const QStringList& fields)
{
    QList<int> result;
    for (const QString& field : fields) {
        const int column = rows.columnIndex(field);
        // A field the record set lacks gives a negative index and is dropped.
        if (column >= 0)
            result.append(column);
    }
    return result;
}

QList<RowGroups::Range> RowGroups::split(const RecordSet& rows, const QStringList& keyFields)
{
    const QList<int> keys = columns(rows, keyFields);
    QList<Range> ranges;
    for (int row = 0; row < rows.rowCount(); ++row) {
        // Row 0 always starts a run; with no known key columns all_of is true, so all rows form
        // one run.
        const bool continues = row > 0 && std::all_of(keys.cbegin(), keys.cend(), [&](int column) {
                                   return rows.value(row, column) == rows.value(row - 1, column);
                               });
        if (continues)
            ++ranges.last().count;
        else
            ranges.append({row, 1});
    }
    return ranges;
}
