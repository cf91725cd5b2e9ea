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
} // namespace CsvExport
