#pragma once

#include <QString>
#include <QVariant>

// Format strings of report fields, always in the English (United States) form: the point is the decimal
// separator and the comma groups thousands, whatever the system's locale.
//
// Numbers: up to three sections separated by ";" (positive; negative; zero). In a section
//   0        a digit that is always shown           #     a digit shown only when significant
//   .        the decimal point                      ,     between integer digits: group thousands
//   "text"   printed as it is                       \c    the character c printed as it is
//   %        the value times 100, followed by "%"   other characters are printed as they are
// A value is rounded half away from zero to the decimals shown, read at 15 significant digits first so that
// 2.345 rounds to 2.35 as it reads. A negative value with a negative section prints by that section without its
// minus sign ("0.00;(0.00)" gives (3.00)); without one it prints with a leading minus sign. A value that rounds to
// zero prints as zero (by the zero section when there is one), never as a negative zero.
// Dates and moments: "Long Date", "Short Date" and "General Date" in the user's forms (ShownDate), otherwise a Qt date
// pattern ("MMM d, yyyy"). Text, and any value with an empty format, prints as stored; a null value prints empty.
class ReportFormat {
public:
    static QString format(const QVariant& value, const QString& formatString);
    static QString formatNumber(double value, const QString& formatString);
    // Whether a printed text is a number as the formats print one: digits grouped by commas, a decimal point, a
    // currency sign, a leading minus sign or the brackets of a loss, a trailing percent sign ("$1,250.00",
    // "(3.00)", "16.250"). "1st", "12/31/2026" and "Cody 2" are texts.
    static bool readsAsNumber(const QString& text);
    // Dollars and cents, grouped, a loss in parentheses.
    static QString dollars() { return QStringLiteral("\"$\"#,##0.00;(\"$\"#,##0.00)"); }
    // The reports' money columns: an amount in dollars is first taken to whole cents by the one rule every
    // figure uses (SeasonMoney::centsOf), then printed as dollars(); the report's sums and averages of such a
    // column are worked out in whole cents.
    static QString money() { return QStringLiteral("Money"); }
    static bool isMoney(const QString& formatString) { return formatString == money(); }
    // Whole cents as the dollars a money column carries.
    static double dollarsOf(qint64 cents) { return static_cast<double>(cents) / 100.0; }
};
