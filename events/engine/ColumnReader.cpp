/*
 * Builds a column reader that knows whether its column is declared DATETIME, hands back its
 * distinct values, and turns stored moment text into QDateTime.
 */
#include "ColumnReader.h"

#include <QDate>
#include <QDateTime>
#include <QTime>

ColumnReader::ColumnReader(sqlite3_stmt* statement, int column) : m_column(column)
{
    const char* declared = sqlite3_column_decltype(statement, column);
    // A column with no declared type gives null and is read as text. The match is exact and
    // case-sensitive.
    m_isDateTime = declared && qstrcmp(declared, "DATETIME") == 0;
}

std::vector<QVariant> ColumnReader::takeValues()
{
    m_values.shrink_to_fit();
    return std::move(m_values);
}

QVariant ColumnReader::moment(const QByteArray& text)
{
    auto digits = [&](int at, int count) {
        int value = 0;
        for (int i = at; i < at + count; ++i) {
            const char c = text.at(i);
            if (c < '0' || c > '9')
                return -1;
            value = value * 10 + (c - '0');
        }
        return value;
    };
    // For "2026-03-14T09:05:00" the digits are 2026, 3, 14, 9, 5 and 0. A non-digit yields -1,
    // which makes the date or time invalid and sends the text to the general parser.
    if (text.size() == 19 && text.at(4) == '-' && text.at(7) == '-' && text.at(10) == 'T') {
        const QDate date(digits(0, 4), digits(5, 2), digits(8, 2));
        const QTime time(digits(11, 2), digits(14, 2), digits(17, 2));
        if (date.isValid() && time.isValid())
            return QDateTime(date, time);
    }
    const QString value = QString::fromUtf8(text);
    const QDateTime parsed = QDateTime::fromString(value, Qt::ISODate);
    return parsed.isValid() ? QVariant(parsed) : QVariant(value);
}
