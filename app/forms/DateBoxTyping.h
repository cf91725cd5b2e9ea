#pragma once

#include <QDate>
#include <QString>
#include <QStringList>

#include <array>
#include <optional>
#include <utility>

// A date as a person types it, part by part in the order of a date format such as "M/d/yyyy" or "dd.MM.yyyy".
// Digits fill the current part: two for the day and the month, four for the year, but a month from 2 on or a day
// from 4 on is whole with one digit. A separator ends a part early; right after a part that filled itself it is
// only the separator the person was going to type anyway.
class DateBoxTyping {
public:
    // Only formats of three numeric parts (d or dd, M or MM, yyyy) with text between them can be typed this way.
    static std::optional<DateBoxTyping> forFormat(const QString& format);

    // The parts of a date in the format's order, as the format writes them.
    QStringList partsOf(const QDate& date) const;
    // The part that a position of text falls in, text being written in the format.
    int partAt(const QString& text, int position) const;
    // Where a part stands in text: its start and length.
    std::pair<int, int> spanOf(const QString& text, int part) const;

    // Begins with the parts as shown; the next digit replaces the given part.
    void begin(const QStringList& shownParts, int part);
    // Goes on from a part with what is shown; the next digit replaces it.
    void restartAt(int part);

    // A digit or a separator; false for anything else, which changes nothing.
    bool type(QChar character);
    // Takes back the last digit, or empties the current part when nothing was typed in it yet.
    void backspace();
    // Moves to the part before or after.
    void moveBy(int step);

    QString text() const;
    // The current part as a span of text() to select, or the place of the cursor (length 0).
    std::pair<int, int> selection() const;
    // The part typing goes on in: 0 to 2, or 3 once the last part is whole.
    int part() const { return m_part; }

    // The date the parts name, or nothing when they name none. Once typing is finished, two year digits mean the
    // year that ends in them within the hundred years up to twenty years from now; until then a year is typed
    // whole only with four digits.
    std::optional<QDate> date(bool finished) const;

    // "month, day and year" in the format's order.
    QString orderInWords() const;
    // A date written in the format.
    QString written(const QDate& date) const;

private:
    DateBoxTyping() = default;
    bool isWhole(int part) const;
    int valueOf(int part, bool finished) const;

    QString m_format;
    QString m_prefix;
    std::array<QChar, 3> m_kinds{};
    std::array<int, 3> m_widths{};
    std::array<QString, 2> m_separators;
    QString m_suffix;

    std::array<QString, 3> m_parts;
    std::array<bool, 3> m_typed{};
    int m_part = 0;
    bool m_filledItself = false;
};
