#pragma once

#include "SeasonEntry.h"

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>

// The entries as an iCalendar file (RFC 5545) that phone and desktop calendars import: one event per performance
// (a slack run with a date too), with reminders before the closing date and the call-back or draw-out deadline.
// Performances are floating local times, as the book keeps them; a day without a time (midnight) is an all-day
// event. Saving the text safely is the caller's business.
class ICalendarWriter {
public:
    // How long a timed performance is shown for.
    static constexpr int kPerformanceHours = 2;

    // bookKey stays the same for one record book and differs between books (the caller's choice), so that an entry
    // exported again replaces its event rather than doubling it. stamp is the moment the file is made.
    ICalendarWriter(const QString& bookKey, const QDateTime& stamp);

    // The whole file, UTF-8 with CRLF line ends and lines folded at 75 octets.
    QByteArray calendar(const QList<SeasonEntry>& entries) const;

    // "<EntryID>-<the book's mark>@spurvane".
    QString uid(const SeasonEntry& entry) const;
    // When the reminder before a closing date or deadline goes off: a day before it, or for a day without a time at
    // 9:00 the day before. Reminders that would go off before the stamp are left out.
    static QDateTime reminderTime(const QDateTime& due);

    // A TEXT value: backslash, semicolon, comma and line breaks escaped, other control characters dropped.
    static QString escapedText(const QString& text);
    // One content line folded into lines of at most 75 octets, never inside a UTF-8 character, each ended by CRLF.
    static QByteArray foldedLine(const QByteArray& line);

private:
    void appendEvent(QByteArray& out, const SeasonEntry& entry) const;
    void appendReminder(QByteArray& out, const QString& what, const QDateTime& due, const QString& summary) const;

    QString m_bookMark;
    QDateTime m_stamp;
};
