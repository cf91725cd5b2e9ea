/*
 * Writes the entries as iCalendar text: one VEVENT per entry that has a performance date, each
 * with up to two VALARM reminders. Every content line goes through appendLine, which encodes it as
 * UTF-8 and folds it. Text values pass through escapedText first, so folding counts the octets of
 * the escaped text. Event start times are written as local times with no zone, while DTSTAMP and
 * alarm triggers are converted to UTC and end in Z. The stamp given to the constructor is both the
 * DTSTAMP of every event and the cut-off for reminders.
 */
#include "ICalendarWriter.h"

#include "ShownDate.h"

#include <QCryptographicHash>
#include <QStringList>
#include <QTime>

namespace {
const QString kDateFormat = QStringLiteral("yyyyMMdd");
const QString kDateTimeFormat = QStringLiteral("yyyyMMdd'T'HHmmss");
// The limit is counted without the CRLF that ends each line.
constexpr int kFoldOctets = 75;

bool isDayOnly(const QDateTime& moment)
{
    // A performance at exactly 00:00 is therefore also written as an all-day event.
    return moment.time() == QTime(0, 0);
}

QString utcText(const QDateTime& moment)
{
    // For example, 14:00 UTC on 15 March 2024 is written as "20240315T140000Z".
    return moment.toUTC().toString(kDateTimeFormat) + QLatin1Char('Z');
}

// "$1,234.56", from whole cents.
QString feeText(qint64 cents)
{
    // Commas go in from the right every three digits. For example, "1234567" takes a comma at 4,
    // then at 1, giving "1,234,567". The cents are padded to two digits, so 5 becomes "05". The
    // only caller passes a positive fee.
    QString dollars = QString::number(cents / 100);
    for (qsizetype at = dollars.size() - 3; at > 0; at -= 3)
        dollars.insert(at, QLatin1Char(','));
    return QStringLiteral("$%1.%2").arg(dollars).arg(cents % 100, 2, 10, QLatin1Char('0'));
}

QString summaryOf(const SeasonEntry& entry)
{
    QStringList parts;
    // Empty parts are skipped, so the summary has no stray separators.
    for (const QString& part : {entry.rodeo, entry.eventType, entry.contestant}) {
        if (!part.isEmpty())
            parts << part;
    }
    QString summary = parts.join(QStringLiteral(" - "));
    if (entry.slack)
        summary += QStringLiteral(" (slack)");
    return summary;
}

QString descriptionOf(const SeasonEntry& entry)
{
    QStringList lines;
    const auto add = [&lines](const char* label, const QString& value) {
        if (!value.isEmpty())
            lines << QStringLiteral("%1: %2").arg(QLatin1String(label), value);
    };
    add("Associations", entry.associations);
    add("Draw", entry.draw);
    add("Horse", entry.horse);
    add("Partner", entry.partner);
    // A fee of zero or less writes no Fee line.
    if (entry.feeCents > 0)
        add("Fee", feeText(entry.feeCents));
    add("Status", entryStatusText(entry.status));
    return lines.join(QLatin1Char('\n'));
}

QString shownMoment(const QDateTime& moment)
{
    const QString day = ShownDate::shortText(moment.date());
    if (isDayOnly(moment))
        return day;
    // The time follows the short format of the locale the dates are shown in.
    return day + QLatin1Char(' ') + ShownDate::locale().toString(moment.time(), QLocale::ShortFormat);
}

void appendLine(QByteArray& out, const QString& line)
{
    // A single call may produce several physical lines, each ended by CRLF.
    out += ICalendarWriter::foldedLine(line.toUtf8());
}

void appendText(QByteArray& out, const char* name, const QString& value)
{
    appendLine(out, QLatin1String(name) + QLatin1Char(':') + ICalendarWriter::escapedText(value));
}
} // namespace

ICalendarWriter::ICalendarWriter(const QString& bookKey, const QDateTime& stamp) : m_stamp(stamp)
{
    // A short mark of the key: stable, and free of characters a UID would have to escape.
    m_bookMark =
        QString::fromLatin1(QCryptographicHash::hash(bookKey.toUtf8(), QCryptographicHash::Sha256).toHex().left(16));
}

QString ICalendarWriter::uid(const SeasonEntry& entry) const
{
    // appendText escapes the whole UID, so characters in entryID that TEXT values escape are still
    // escaped.
    return QStringLiteral("%1-%2@spurvane").arg(entry.entryID, m_bookMark);
}

QDateTime ICalendarWriter::reminderTime(const QDateTime& due)
{
    // For example, a deadline on 15 March with no time reminds at 09:00 on 14 March, while one at
    // 17:30 reminds at 17:30 the day before.
    if (isDayOnly(due))
        return QDateTime(due.date().addDays(-1), QTime(9, 0));
    return due.addDays(-1);
}

QString ICalendarWriter::escapedText(const QString& text)
{
    QString escaped;
    escaped.reserve(text.size() + text.size() / 8);
    for (qsizetype at = 0; at < text.size(); ++at) {
        const QChar character = text.at(at);
        // CR, LF and a CRLF pair each become a single "\n" escape. The LF of a pair is skipped, so
        // it is not escaped a second time.
        if (character == QLatin1Char('\r')) {
            escaped += QLatin1String("\\n");
            if (at + 1 < text.size() && text.at(at + 1) == QLatin1Char('\n'))
                ++at;
        } else if (character == QLatin1Char('\n')) {
            escaped += QLatin1String("\\n");
        } else if (character == QLatin1Char('\\') || character == QLatin1Char(';') || character == QLatin1Char(',')) {
            escaped += QLatin1Char('\\');
            escaped += character;
        } else if (character == QLatin1Char('\t') || (character.unicode() >= 0x20 && character.unicode() != 0x7f)) {
            escaped += character;
        }
    }
    return escaped;
}

QByteArray ICalendarWriter::foldedLine(const QByteArray& line)
{
    QByteArray folded;
    folded.reserve(line.size() + line.size() / 24 + 2);
    qsizetype start = 0;
    // The first line carries 75 octets. Each continuation line starts with a space that counts
    // toward its 75, so it carries 74 octets of content.
    qsizetype room = kFoldOctets;
    while (line.size() - start > room) {
        qsizetype end = start + room;
        // Back off to the first byte of a UTF-8 character.
        while (end > start && (static_cast<unsigned char>(line.at(end)) & 0xC0) == 0x80)
            --end;
        folded += line.mid(start, end - start);
        folded += "\r\n ";
        start = end;
        room = kFoldOctets - 1;
    }
    // What remains fits within room and ends the content line.
    folded += line.mid(start);
    folded += "\r\n";
    return folded;
}

QByteArray ICalendarWriter::calendar(const QList<SeasonEntry>& entries) const
{
    QByteArray out;
    appendLine(out, QStringLiteral("BEGIN:VCALENDAR"));
    appendLine(out, QStringLiteral("VERSION:2.0"));
    appendLine(out, QStringLiteral("PRODID:-//Spurvane//Rodeo Record Book//EN"));
    appendLine(out, QStringLiteral("CALSCALE:GREGORIAN"));
    appendLine(out, QStringLiteral("METHOD:PUBLISH"));
    for (const SeasonEntry& entry : entries) {
        // An entry with no performance date gives no event, so its closing date and deadline do
        // not appear in the file.
        if (entry.performance.isValid())
            appendEvent(out, entry);
    }
    appendLine(out, QStringLiteral("END:VCALENDAR"));
    return out;
}

void ICalendarWriter::appendEvent(QByteArray& out, const SeasonEntry& entry) const
{
    const QDateTime start = entry.performance.toLocalTime();
    const QString summary = summaryOf(entry);
    appendLine(out, QStringLiteral("BEGIN:VEVENT"));
    appendText(out, "UID", uid(entry));
    appendLine(out, QStringLiteral("DTSTAMP:") + utcText(m_stamp));
    // An all-day event ends on the following day, because DTEND of a DATE value is exclusive.
    if (isDayOnly(start)) {
        appendLine(out, QStringLiteral("DTSTART;VALUE=DATE:") + start.date().toString(kDateFormat));
        appendLine(out, QStringLiteral("DTEND;VALUE=DATE:") + start.date().addDays(1).toString(kDateFormat));
    } else {
        // No Z and no TZID: the start is a floating local time.
        appendLine(out, QStringLiteral("DTSTART:") + start.toString(kDateTimeFormat));
        appendLine(out, QStringLiteral("DURATION:PT%1H").arg(kPerformanceHours));
    }
    appendText(out, "SUMMARY", summary);
    if (!entry.city.isEmpty())
        appendText(out, "LOCATION", entry.city);
    appendText(out, "DESCRIPTION", descriptionOf(entry));
    // A cancelled entry keeps its event, marked cancelled, but gets no reminders.
    if (entry.status == EntryStatus::Cancelled) {
        appendLine(out, QStringLiteral("STATUS:CANCELLED"));
    } else {
        appendReminder(out, QStringLiteral("Entries close"), entry.entriesClose, summary);
        appendReminder(out, QStringLiteral("Call-back or draw-out deadline"), entry.deadline, summary);
    }
    appendLine(out, QStringLiteral("END:VEVENT"));
}

void ICalendarWriter::appendReminder(QByteArray& out, const QString& what, const QDateTime& due,
                                     const QString& summary) const
{
    if (!due.isValid())
        return;
    const QDateTime local = due.toLocalTime();
    // The reminder is worked out from the local due time, so a day with no time is seen at local
    // midnight.
    const QDateTime trigger = reminderTime(local);
    // An import would only show a reminder of the past as overdue.
    if (trigger < m_stamp)
        return;
    appendLine(out, QStringLiteral("BEGIN:VALARM"));
    appendLine(out, QStringLiteral("ACTION:DISPLAY"));
    // For example, "Entries close on <shown day>: <summary>".
    appendText(out, "DESCRIPTION", QStringLiteral("%1 on %2: %3").arg(what, shownMoment(local), summary));
    appendLine(out, QStringLiteral("TRIGGER;VALUE=DATE-TIME:") + utcText(trigger));
    appendLine(out, QStringLiteral("END:VALARM"));
}
