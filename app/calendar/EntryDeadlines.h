#pragma once

#include "SeasonEntry.h"

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QMap>
#include <QString>

// The dates an entry carries.
enum class EntryDateKind { EntriesClose, Deadline, Performance };

// One date of one entry.
struct EntryDate {
    EntryDateKind kind = EntryDateKind::Performance;
    QDateTime when;
    SeasonEntry entry;
    // The entry's place in the list the deadlines were made from.
    int entryIndex = -1;
    // Whole calendar days from now's date to the date's day; below 0 for a day gone. Zero outside upcoming() and
    // noticeItems(), which are given a now.
    qint64 daysLeft = 0;
    // Gone by already (noticeItems() only: a closing date or deadline missed while the entry is still Planned).
    bool passed = false;
};

// What one day of a month carries.
struct DayMarks {
    int closes = 0;
    int deadlines = 0;
    int performances = 0;
};

// The dates of the season's entries: what comes next, what the start-up notice names and what a month shows. The
// caller gives "now", so that every answer follows the clock it is asked about and tests can fix it.
//
// A date at midnight is a day without a time: it stays ahead until that day is over. A slack run with a date counts
// as its performance.
class EntryDeadlines {
public:
    // Closing dates and deadlines this many days ahead (and today) are named in the start-up notice.
    static constexpr int kNoticeDays = 3;

    explicit EntryDeadlines(QList<SeasonEntry> entries);

    const QList<SeasonEntry>& entries() const { return m_entries; }

    // Every closing date, deadline and performance still ahead of entries that have not run and are not cancelled,
    // by day, closing dates and deadlines before the performances of the same day, then by time.
    QList<EntryDate> upcoming(const QDateTime& now) const;

    // Each entry the start-up notice names, once, by its first date that calls for it: a closing date or deadline
    // within kNoticeDays days, or one gone by while the entry is still Planned. Entries that ran or are cancelled
    // are never named.
    QList<EntryDate> noticeItems(const QDateTime& now) const;
    // One line per item of noticeItems(); empty when nothing needs saying.
    QString noticeText(const QDateTime& now) const;
    static QString noticeLine(const EntryDate& item);

    // The days of a month (1 to 31) that carry a date of an entry that is not cancelled, with how many of each kind.
    QMap<int, DayMarks> monthMarks(int year, int month) const;
    // The dates of entries that are not cancelled on one day, in the order of upcoming().
    QList<EntryDate> datesOn(const QDate& day) const;

    // "Entries close", "Deadline", "Performance" or "Slack", for lists.
    static QString kindText(const EntryDate& date);

private:
    // The day and time are kept apart as well: a local QDateTime works them out afresh at every call.
    struct DatedEntry {
        EntryDateKind kind;
        QDateTime when;
        QDate day;
        QTime time;
        int entryIndex;
    };

    static bool isBefore(const DatedEntry& left, const DatedEntry& right);
    static bool isAhead(const DatedEntry& dated, const QDateTime& now, const QDate& today);
    QList<DatedEntry>::const_iterator firstOnOrAfter(const QDate& day) const;
    EntryDate dateOf(const DatedEntry& dated) const;
    const SeasonEntry& entryOf(const DatedEntry& dated) const { return m_entries.at(dated.entryIndex); }

    QList<SeasonEntry> m_entries;
    // Every date given, in the order of upcoming().
    QList<DatedEntry> m_dates;
};
