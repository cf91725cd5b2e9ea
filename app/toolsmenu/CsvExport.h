#pragma once

#include "RecordSet.h"

#include <QByteArray>
#include <QString>

// A table of the record book as a spreadsheet file: a header row of column names, then one line per record.
// Dates are written in ISO form (a date alone when its time is midnight), numbers with a point. The row counter
// of the table is left out: records are known by their identifiers.
namespace CsvExport {
QByteArray toCsv(const RecordSet& records);
// The text of one value as it appears in the file.
QString valueText(const QVariant& value);
// Money entries as the file shows them: the amount in dollars and cents ("125.50") and the mileage rate per mile
// ("0.655") in place of the whole cents and tenths of a cent they are kept in.
RecordSetPtr moneyForExport(const RecordSetPtr& entries);
// Entries for the season ahead as the file shows them: the fee in dollars and cents ("125.50").
RecordSetPtr entriesForExport(const RecordSetPtr& entries);
// Whole units of 10^-decimals as an exact decimal text.
QString decimalText(qint64 units, int decimals);
} // namespace CsvExport
