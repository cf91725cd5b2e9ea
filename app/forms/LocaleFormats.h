#pragma once

#include <QDate>
#include <QLocale>
#include <QString>

#include <optional>

// The system's number, short date and currency forms, as the score forms show and read them. Without a locale
// of its own (a bare C or POSIX environment) the system counts as English (United States).
namespace LocaleFormats {
QLocale locale();

QString shortDate(const QDate& date);
// The short date form with the year in four digits, for the date picker.
QString shortDateFormat();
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
} // namespace LocaleFormats
