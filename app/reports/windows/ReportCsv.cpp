/*
 * Writes a record set as CSV bytes: a byte order mark, one line of headings, then one line per row
 * with a cell for each column. Each column's field is looked up once, and a field the rows lack
 * gives an empty cell in every row. Each cell is written by the column's kind, except that nulls
 * are always empty and dates always come out as ISO dates.
 */
#include "ReportCsv.h"

#include "Csv.h"
#include "MoneySum.h"
#include "ReportFormat.h"
#include "SeasonMoney.h"

#include <QDate>
#include <QDateTime>

namespace {
void appendCell(QByteArray& out, const QVariant& value, const ReportCsv::Column& column)
{
    // A null value gives an empty cell whatever the column's kind, so a missing number or amount
    // is not written as 0.
    if (value.isNull()) {
        Csv::appendField(out, QString());
        return;
    }
    const int type = value.typeId();
    // Dates are checked before the column's kind, so a date in a text or money column is still
    // written as yyyy-MM-dd; a date-time keeps only its date.
    if (type == QMetaType::QDate || type == QMetaType::QDateTime) {
        Csv::appendField(out, value.toDate().isValid() ? value.toDate().toString(Qt::ISODate)
                                                       : value.toDateTime().date().toString(Qt::ISODate));
        return;
    }
    switch (column.kind) {
    case ReportCsv::Kind::Text:
        Csv::appendTextField(out, value.toString());
        return;
    case ReportCsv::Kind::Number:
        // Rounded as the report prints it.
        Csv::appendField(out, ReportFormat::formatNumber(
                                  value.toDouble(), column.decimals > 0 ? QStringLiteral("0.") +
                                                                              QString(column.decimals, QLatin1Char('0'))
                                                                        : QStringLiteral("0")));
        return;
    case ReportCsv::Kind::Money: {
        // The amount goes through SeasonMoney's rounding to whole cents, so the file shows the
        // same cents as the printed report.
        const qint64 cents = SeasonMoney::centsOf(value.toDouble());
        // A sum too large to hold comes back as MoneySum::kBeyond and is written as that text
        // rather than as a number.
        if (cents == MoneySum::kBeyond)
            Csv::appendTextField(out, MoneySum::beyondText());
        else
            Csv::appendField(out, ReportCsv::centsText(cents));
        return;
    }
    }
}
} // namespace

QString ReportCsv::centsText(qint64 cents)
{
    // The sign is taken from cents before splitting, because for -5 the whole part is 0 and would
    // lose it: whole 0, part -5, giving "-0.05".
    const qint64 whole = cents / 100;
    const qint64 part = cents % 100;
    const QString sign = cents < 0 ? QStringLiteral("-") : QString();
    // The part is padded to two digits: 123405 cents gives 1234 and 5, written "1234.05".
    return sign + QStringLiteral("%1.%2")
                      .arg(whole < 0 ? -whole : whole)
                      .arg(part < 0 ? -part : part, 2, 10, QLatin1Char('0'));
}

QByteArray ReportCsv::of(const RecordSet* rows, const QList<Column>& columns)
{
    QByteArray out = Csv::byteOrderMark();
    QStringList headings;
    for (const Column& column : columns)
        headings.append(column.heading);
    Csv::appendLine(out, headings);
    QList<int> fields;
    for (const Column& column : columns)
        fields.append(rows ? rows->columnIndex(column.field) : -1);
    // With no record set, the file is just the byte order mark and the line of headings.
    for (int row = 0; rows && row < rows->rowCount(); ++row) {
        for (qsizetype column = 0; column < columns.size(); ++column) {
            if (column > 0)
                out += ',';
            const int field = fields.at(column);
            appendCell(out, field >= 0 ? rows->value(row, field) : QVariant(), columns.at(column));
        }
        // Each row line ends in CR LF.
        out += "\r\n";
    }
    return out;
}
