#pragma once

#include "RecordSet.h"

#include <QByteArray>
#include <QList>
#include <QString>

// A report's rows as a CSV file, one line of the file for each line of the report. A column holds one kind of
// value, and numbers are written plainly (no currency sign, no thousands separator), so that a spreadsheet reads
// them as numbers; dates are written as yyyy-MM-dd.
class ReportCsv {
public:
    enum class Kind {
        // Text as it is; a text a spreadsheet would run as a formula is guarded.
        Text,
        // A number rounded to the column's decimals as the report prints it.
        Number,
        // Dollars taken to whole cents by the reports' one rule, written with two decimals ("1234.50").
        Money,
    };
    struct Column {
        QString heading;
        QString field;
        Kind kind = Kind::Text;
        int decimals = 0;
    };

    static Column text(const QString& heading, const QString& field) { return {heading, field, Kind::Text, 0}; }
    static Column number(const QString& heading, const QString& field, int decimals = 0)
    {
        return {heading, field, Kind::Number, decimals};
    }
    static Column money(const QString& heading, const QString& field) { return {heading, field, Kind::Money, 2}; }

    static QByteArray of(const RecordSet* rows, const QList<Column>& columns);
    // Whole cents as the file writes them: "-1234.05".
    static QString centsText(qint64 cents);
};
