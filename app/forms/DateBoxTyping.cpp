/*
 * Holds one whole date being typed into a date box, for display formats with three distinct parts
 * (day, month and a four-digit year) and non-empty separators. forFormat splits the format into
 * prefix, parts, separators and suffix, and begin seeds the parts with the date shown. type,
 * backspace, moveBy and restartAt edit the digits and move the current part; text and selection
 * give what to show, and date reads the result. m_typed marks parts the user has started: a shown
 * value is replaced by the first digit typed, and only a typed year may have two digits.
 */
#include "DateBoxTyping.h"

#include <algorithm>

namespace {
constexpr int kYearDigits = 4;

bool isSeparator(QChar character)
{
    return character.isPrint() && !character.isLetterOrNumber();
}

QString nameOf(QChar kind)
{
    if (kind == QLatin1Char('d'))
        return QStringLiteral("day");
    if (kind == QLatin1Char('M'))
        return QStringLiteral("month");
    return QStringLiteral("year");
}
} // namespace

std::optional<DateBoxTyping> DateBoxTyping::forFormat(const QString& format)
{
    DateBoxTyping typing;
    typing.m_format = format;
    int parts = 0;
    QString between;
    // Example: "dd.MM.yyyy" gives kinds d, M and y with widths 2, 2 and 4, separators "." and ".",
    // and an empty prefix and suffix. "yyyyMMdd" fails for its empty separators, and "dd.MM.yy"
    // for its two-digit year.
    for (qsizetype at = 0; at < format.size();) {
        const QChar character = format.at(at);
        if (!character.isLetter()) {
            // Quoted text could hold anything; such formats keep the date edit's own typing.
            if (character == QLatin1Char('\''))
                return std::nullopt;
            between += character;
            ++at;
            continue;
        }
        qsizetype end = at;
        while (end < format.size() && format.at(end) == character)
            ++end;
        const int width = static_cast<int>(end - at);
        const bool dayOrMonth = character == QLatin1Char('d') || character == QLatin1Char('M');
        // Any letter other than d, M or y fails here too, as does a fourth part or a three-letter
        // day or month.
        if (parts == 3 || !(dayOrMonth ? width <= 2 : character == QLatin1Char('y') && width == kYearDigits))
            return std::nullopt;
        if (parts == 0)
            typing.m_prefix = between;
        else
            typing.m_separators[parts - 1] = between;
        between.clear();
        typing.m_kinds[parts] = character;
        typing.m_widths[parts] = width;
        ++parts;
        at = end;
    }
    typing.m_suffix = between;
    const auto& kinds = typing.m_kinds;
    if (parts != 3 || kinds[0] == kinds[1] || kinds[1] == kinds[2] || kinds[0] == kinds[2] ||
        typing.m_separators[0].isEmpty() || typing.m_separators[1].isEmpty())
        return std::nullopt;
    return typing;
}

QStringList DateBoxTyping::partsOf(const QDate& date) const
{
    QStringList parts;
    for (int part = 0; part < 3; ++part) {
        const QChar kind = m_kinds.at(part);
        const int value = kind == QLatin1Char('d') ? date.day() : kind == QLatin1Char('M') ? date.month() : date.year();
        // Padded to the format's width: day 5 shows as "05" under "dd" and as "5" under "d".
        parts.append(QStringLiteral("%1").arg(value, m_widths.at(part), 10, QLatin1Char('0')));
    }
    return parts;
}

std::pair<int, int> DateBoxTyping::spanOf(const QString& text, int part) const
{
    // Works on the shown text, whose parts vary in length, by finding each separator in turn.
    // Example: in "14.03.2025", part 1 starts after the dot at 2, at 3, and ends at the next dot
    // at 5, giving {3, 2}.
    int start = static_cast<int>(m_prefix.size());
    for (int before = 0; before < part; ++before) {
        const qsizetype separator = text.indexOf(m_separators.at(before), start);
        // When a separator is not found, the span is empty at the text's end.
        if (separator < 0)
            return {static_cast<int>(text.size()), 0};
        start = static_cast<int>(separator + m_separators.at(before).size());
    }
    qsizetype end = part < 2 ? text.indexOf(m_separators.at(part), start) : text.size() - m_suffix.size();
    // indexOf's -1, or a suffix overlapping the part, makes the part run to the end.
    if (end < start)
        end = text.size();
    return {start, static_cast<int>(end) - start};
}

int DateBoxTyping::partAt(const QString& text, int position) const
{
    for (int part = 0; part < 2; ++part) {
        const auto [start, length] = spanOf(text, part);
        // A position at a part's end, just before its separator, counts as that part.
        if (position <= start + length)
            return part;
    }
    return 2;
}

void DateBoxTyping::begin(const QStringList& shownParts, int part)
{
    // Missing shown parts become empty strings.
    for (int index = 0; index < 3; ++index)
        m_parts[index] = shownParts.value(index);
    restartAt(part);
}

void DateBoxTyping::restartAt(int part)
{
    m_typed = {};
    m_part = std::clamp(part, 0, 2);
    // Every part reverts to not typed, so the first digit typed in any part replaces what is
    // shown.
    m_filledItself = false;
}

bool DateBoxTyping::isWhole(int part) const
{
    const QString& digits = m_parts.at(part);
    const QChar kind = m_kinds.at(part);
    if (kind == QLatin1Char('y'))
        return digits.size() >= kYearDigits;
    if (digits.size() >= 2)
        return true;
    // No month beyond 12, no day beyond 31: a larger first digit leaves no second.
    const int first = digits.isEmpty() ? 0 : digits.at(0).digitValue();
    // Example for a day: "4" is whole and "3" waits for a second digit; for a month "2" is whole
    // and "1" waits. An empty part reads as first digit 0 and is never whole.
    return first >= (kind == QLatin1Char('M') ? 2 : 4);
}

bool DateBoxTyping::type(QChar character)
{
    // A digit from any script is stored as its ASCII digit.
    if (character.isDigit() && character.digitValue() >= 0) {
        m_filledItself = false;
        // Digits typed past the last part are swallowed.
        if (m_part > 2)
            return true;
        if (!m_typed.at(m_part)) {
            m_parts[m_part].clear();
            m_typed[m_part] = true;
        }
        m_parts[m_part] += QChar(QLatin1Char('0' + character.digitValue()));
        if (isWhole(m_part)) {
            // Moving on by itself, as after "5" in a day, sets m_filledItself, so a separator
            // typed next is absorbed instead of skipping the following part.
            ++m_part;
            m_filledItself = true;
        }
        return true;
    }
    // Any printable character that is neither a letter nor a digit counts as a separator, whatever
    // the format's own separator is.
    if (!isSeparator(character))
        return false;
    if (m_filledItself)
        m_filledItself = false;
    else if (m_part <= 2)
        ++m_part;
    return true;
}

void DateBoxTyping::backspace()
{
    m_filledItself = false;
    // Just moved on from a part typed: the digit to take back is there.
    const bool cameByTyping = m_part > 0 && m_typed.at(m_part - 1) && (m_part > 2 || !m_typed.at(m_part));
    if (m_part <= 2 && !cameByTyping) {
        // A part still shown as it was is selected: it is emptied.
        if (!m_typed.at(m_part)) {
            m_parts[m_part].clear();
            m_typed[m_part] = true;
            return;
        }
        // A typed part that is already empty falls through and steps back.
        if (!m_parts.at(m_part).isEmpty()) {
            m_parts[m_part].chop(1);
            return;
        }
    }
    if (m_part == 0)
        return;
    // Stepping back marks the previous part as typed, so the next digit adds to what is left
    // instead of replacing it.
    --m_part;
    m_typed[m_part] = true;
    m_parts[m_part].chop(1);
}

void DateBoxTyping::moveBy(int step)
{
    // From past the end (3), Left goes to part 1; Right stays on part 2 after the clamp.
    restartAt(std::min(m_part, 2) + step);
}

QString DateBoxTyping::text() const
{
    return m_prefix + m_parts.at(0) + m_separators.at(0) + m_parts.at(1) + m_separators.at(1) + m_parts.at(2) +
           m_suffix;
}

std::pair<int, int> DateBoxTyping::selection() const
{
    const QString shown = text();
    // Past the end: the cursor sits before the suffix.
    if (m_part > 2)
        return {static_cast<int>(shown.size() - m_suffix.size()), 0};
    const auto [start, length] = spanOf(shown, m_part);
    // A part not yet typed is selected whole, so the next digit replaces it; a typed part puts the
    // cursor after its digits.
    if (!m_typed.at(m_part))
        return {start, length};
    return {start + length, 0};
}

int DateBoxTyping::valueOf(int part, bool finished) const
{
    const QString& digits = m_parts.at(part);
    bool ok = false;
    const int value = digits.toInt(&ok);
    if (!ok || digits.isEmpty())
        return -1;
    // Day and month, a year not typed over and a four-digit year are taken as they read.
    if (m_kinds.at(part) != QLatin1Char('y') || !m_typed.at(part) || digits.size() == kYearDigits)
        return value;
    // While the typing is unfinished a short year names no date, so the box's date does not jump
    // while the year is half typed.
    if (!finished || digits.size() != 2)
        return -1;
    const int thisYear = QDate::currentDate().year();
    // Two digits take the current century, then move by a century so the year lies between 79
    // years before and 20 years after the current year.
    int year = thisYear / 100 * 100 + value;
    if (year > thisYear + 20)
        year -= 100;
    else if (year <= thisYear - 80)
        year += 100;
    return year;
}

std::optional<QDate> DateBoxTyping::date(bool finished) const
{
    int day = -1;
    int month = -1;
    int year = -1;
    for (int part = 0; part < 3; ++part) {
        const int value = valueOf(part, finished);
        if (value < 0)
            return std::nullopt;
        const QChar kind = m_kinds.at(part);
        (kind == QLatin1Char('d') ? day : kind == QLatin1Char('M') ? month : year) = value;
    }
    const QDate named(year, month, day);
    // QDate rejects impossible combinations, such as day 31 of month 2, or a day or month of 0.
    if (!named.isValid())
        return std::nullopt;
    return named;
}

QString DateBoxTyping::orderInWords() const
{
    // Names the parts in format order, for example "day, month and year" for "dd.MM.yyyy".
    return nameOf(m_kinds.at(0)) + QStringLiteral(", ") + nameOf(m_kinds.at(1)) + QStringLiteral(" and ") +
           nameOf(m_kinds.at(2));
}

QString DateBoxTyping::written(const QDate& date) const
{
    const QStringList parts = partsOf(date);
    // The same pieces as text() but holding the date's padded parts, so the example and the range
    // limits in messages read as the box shows dates.
    return m_prefix + parts.at(0) + m_separators.at(0) + parts.at(1) + m_separators.at(1) + parts.at(2) + m_suffix;
}
