#pragma once

#include "ScoreField.h"

#include <QDate>
#include <QString>
#include <QStringView>

#include <optional>

// The values of a score file read as a person wrote them, shared by the column matching's guess and the rows'
// checks. Each reader answers nothing for a text it cannot read; blanks around the text are left out.
namespace ScoreValues {
using DateOrder = ScoreDateOrder;
using DecimalSeparator = ScoreDecimalSeparator;

// A date: ISO (2025-03-14, a time after it left out), year first (2025/03/14), day and month in the order given
// (14/03/2025, 14.03.25; two-digit years the latest such year not after today's), or with an English month name
// ("14 Mar 2025", "March 14, 2025").
std::optional<QDate> readDate(QStringView text, DateOrder order, const QDate& today);
// Which order a date of numbers alone must be read in, when only one can read it (03/14/2025: month first).
std::optional<DateOrder> provenOrder(QStringView text);

// A number with a point or comma as its decimal separator and the other, a blank or an apostrophe as its thousands
// separator, as plain decimal text ("-1234.56"). A lone separator that could be either (1,234) is read as the
// decimal separator given says; one that cannot group thousands (14,87) is a decimal separator.
std::optional<QString> plainDecimal(QStringView text, DecimalSeparator separator);
// Points: a number, single precision.
std::optional<float> readPoints(QStringView text, DecimalSeparator separator);
// A time in seconds: 14.872, 0:14.872, 1:02.5 or 1:00:02.5, perhaps with "s" or "sec" after it. "NT", "DQ" and
// the like (no time) read as 0.
std::optional<float> readTime(QStringView text, DecimalSeparator separator);
// A prize in whole cents: a number with currency symbols ($ € £ ¥ kr, codes as USD, the system's symbol) before or
// after it, negative by a minus or parentheses; further decimals rounded half away from zero, as the prize box
// rounds them.
std::optional<qint64> readCents(QStringView text, DecimalSeparator separator);
// "Points" or "Time" and their short forms: true for a time.
std::optional<bool> readIsTime(QStringView text);

// What the decimal separator of a number must be, when its writing shows it (1.234,56 or 14,87: a comma).
std::optional<DecimalSeparator> provenSeparator(QStringView text);
// Whether the text carries a currency symbol or code.
bool holdsCurrency(QStringView text);
} // namespace ScoreValues
