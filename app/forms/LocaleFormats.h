#pragma once

#include <QDate>
#include <QLocale>
#include <QString>

#include <optional>

// The system's number and currency forms, as the score forms show and read them; dates are shown by ShownDate.
// Without a locale of its own (a bare C or POSIX environment) the system counts as English (United States).
namespace LocaleFormats {
QLocale locale();

// A stored single-precision number as text: up to seven significant digits, no grouping.
QString number(double value);
// Currency form with two decimals ("$1,250.00").
QString currency(double value);

// A number typed by the user: a plain decimal number with an optional sign and a point as the decimal separator,
// or the locale's own number form (its decimal separator and grouping). Exponents, "nan", "inf" and values
// beyond single precision are no numbers.
std::optional<float> readNumber(const QString& text);
// A cash amount: a number as readNumber reads it, or the currency form that currency() writes.
std::optional<float> readAmount(const QString& text);

// Whole cents in the currency form ("$1,250.00").
QString currencyCents(qint64 cents);
// A cash amount in whole cents, read as readAmount reads it but exactly, with at most two decimals.
std::optional<qint64> readCents(const QString& text);
// The same with any further decimals rounded half away from zero ("1.005" is 101 cents), as the prize box takes it.
std::optional<qint64> readCentsRounded(const QString& text);
// A number with at most `decimals` decimals as a whole number of its smallest unit ("0.655" with 3 is 655).
std::optional<qint64> readFixed(const QString& text, int decimals);
// The reverse of readFixed, in the locale's form, with at least two decimals ("0.70", "0.655").
QString fixedText(qint64 value, int decimals);
} // namespace LocaleFormats
