#pragma once

#include <QDate>
#include <QLocale>
#include <QString>

// Dates as the user reads them, in lists, forms, questions and reports alike: the user's short form with the year
// in four digits, or the user's long form. A bare C or POSIX environment counts as English (United States). Files
// (copies, CSV, the error log) keep their own fixed forms.
namespace ShownDate {
inline QLocale locale()
{
    const QLocale current;
    if (current.language() == QLocale::C)
        return QLocale(QLocale::English, QLocale::UnitedStates);
    return current;
}

// The short form with a four-digit year: "M/d/yy" becomes "M/d/yyyy", so that no century is guessed.
inline QString shortFormat()
{
    QString format = locale().dateFormat(QLocale::ShortFormat);
    if (!format.contains(QLatin1String("yyyy")))
        format.replace(QLatin1String("yy"), QLatin1String("yyyy"));
    return format;
}

// Empty for a date that is not valid.
inline QString shortText(const QDate& date)
{
    return date.isValid() ? locale().toString(date, shortFormat()) : QString();
}

inline QString longText(const QDate& date)
{
    return date.isValid() ? locale().toString(date, QLocale::LongFormat) : QString();
}
} // namespace ShownDate
