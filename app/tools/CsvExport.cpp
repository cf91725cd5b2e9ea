/*
 * Turns a record set into CSV bytes: a byte order mark, a header of the kept column names, then
 * one line per row, with each value converted by valueText and written through Csv::appendLine.
 */
#include "tools/CsvExport.h"

#include "tools/Csv.h"

#include <QDateTime>
#include <QLocale>

namespace {
const QString kCounterColumn = QStringLiteral("ID");
}

QString CsvExport::valueText(const QVariant& value)
{
    if (value.isNull())
        return {};
    switch (value.typeId()) {
    case QMetaType::QDateTime: {
        const QDateTime moment = value.toDateTime();
        // Example: 1 June 2025 at midnight is written "2025-06-01", and at 14:30 "2025-06-01
        // 14:30:00".
        if (moment.time() == QTime(0, 0))
            return moment.date().toString(Qt::ISODate);
        return moment.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    }
    case QMetaType::Double:
    case QMetaType::Float:
        // QString::number ignores the locale, so the decimal mark is always a point; this is the
        // shortest text that reads back to the same double, e.g. 0.1 as "0.1".
        return QString::number(value.toDouble(), 'g', QLocale::FloatingPointShortest);
    default:
        return value.toString();
    }
}

QByteArray CsvExport::toCsv(const RecordSet& records)
{
    QList<int> columns;
    QStringList header;
    for (int column = 0; column < records.columnCount(); ++column) {
        // Compared without case, so a column named id is also left out.
        if (records.columnNames().at(column).compare(kCounterColumn, Qt::CaseInsensitive) == 0)
            continue;
        columns.append(column);
        header.append(records.columnNames().at(column));
    }
    QByteArray out = Csv::byteOrderMark();
    out.reserve(static_cast<qsizetype>(records.rowCount()) * columns.size() * 12 + 256);
    Csv::appendLine(out, header);
    QStringList line;
    line.reserve(columns.size());
    for (int row = 0; row < records.rowCount(); ++row) {
        line.clear();
        for (const int column : columns)
            line.append(valueText(records.value(row, column)));
        Csv::appendLine(out, line);
    }
    return out;
}
