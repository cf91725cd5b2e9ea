/*
 * Flattens each entry's three optional dates into one list of records sorted by local day,
 * converting each date to local time once, and answers every query from that list. Queries bound
 * to a day begin with the binary search in firstOnOrAfter, which depends on that sort putting the
 * day first. The start-up notice scans from the beginning, so it can reach dates already gone by.
 * Each record refers to its entry by index into m_entries, and status and texts are read from the
 * entry when a query runs.
 */
#include "EntryDeadlines.h"

#include "ShownDate.h"

#include <QSet>
#include <QStringList>

#include <algorithm>
#include <utility>

namespace {
bool isOver(EntryStatus status)
{
    // Both statuses end an entry, so its dates are no longer upcoming or named in the notice.
    return status == EntryStatus::Ran || status == EntryStatus::Cancelled;
}

bool isDeadlineKind(EntryDateKind kind)
{
    // Closing dates and deadlines both count here; only a performance does not.
    return kind != EntryDateKind::Performance;
}

// "Cody Stampede (Jane Doe, Barrel Racing)": the event type tells two entries of one contestant at a rodeo apart.
QString entryName(const SeasonEntry& entry)
{
    QStringList who;
    if (!entry.contestant.isEmpty())
        who << entry.contestant;
    if (!entry.eventType.isEmpty())
        who << entry.eventType;
    // With neither a contestant nor an event type, the rodeo's name stands alone, without empty
    // brackets.
    if (who.isEmpty())
        return entry.rodeo;
    return QStringLiteral("%1 (%2)").arg(entry.rodeo, who.join(QStringLiteral(", ")));
}

QString daysLeftText(qint64 daysLeft)
{
    // Only dates still ahead reach this function, so daysLeft is 0 or more.
    if (daysLeft == 0)
        return QStringLiteral("today");
    if (daysLeft == 1)
        return QStringLiteral("1 day left");
    return QStringLiteral("%1 days left").arg(daysLeft);
}
} // namespace

EntryDeadlines::EntryDeadlines(QList<SeasonEntry> entries) : m_entries(std::move(entries))
{
    m_dates.reserve(m_entries.size() * 2);
    for (int index = 0; index < m_entries.size(); ++index) {
        const SeasonEntry& entry = m_entries.at(index);
        for (const auto& [kind, when] : {std::pair{EntryDateKind::EntriesClose, entry.entriesClose},
                                         std::pair{EntryDateKind::Deadline, entry.deadline},
                                         std::pair{EntryDateKind::Performance, entry.performance}}) {
            // An invalid date is one not given, and it never enters the list.
            if (!when.isValid())
                continue;
            // Converting once makes every comparison use the day and time the local calendar
            // shows.
            const QDateTime local = when.toLocalTime();
            m_dates.append(DatedEntry{kind, local, local.date(), local.time(), index});
        }
    }
    // A stable sort keeps records that compare equal (same day, class, time and kind) in the order
    // of the entries, so such ties follow the rows' order.
    std::stable_sort(m_dates.begin(), m_dates.end(), &EntryDeadlines::isBefore);
}

bool EntryDeadlines::isBefore(const DatedEntry& left, const DatedEntry& right)
{
    if (left.day != right.day)
        return left.day < right.day;
    // On one day, closing dates and deadlines sort ahead of performances whatever their times. For
    // example, a 17:00 deadline sorts before an 08:00 performance on the same day.
    if (isDeadlineKind(left.kind) != isDeadlineKind(right.kind))
        return isDeadlineKind(left.kind);
    if (left.time != right.time)
        return left.time < right.time;
    // Same time: the enum's order (EntriesClose, then Deadline, then Performance) decides.
    return left.kind < right.kind;
}

bool EntryDeadlines::isAhead(const DatedEntry& dated, const QDateTime& now, const QDate& today)
{
    // A midnight time means no time was given, so the date stays ahead all of its day. For
    // example, at 15:00 a midnight deadline for today is still ahead, while a 09:00 deadline for
    // today has passed.
    if (dated.time == QTime(0, 0))
        return dated.day >= today;
    return dated.when >= now;
}

QList<EntryDeadlines::DatedEntry>::const_iterator EntryDeadlines::firstOnOrAfter(const QDate& day) const
{
    // Returns the first record whose day is on or after the given day, or the end when there is
    // none.
    return std::lower_bound(m_dates.cbegin(), m_dates.cend(), day,
                            [](const DatedEntry& dated, const QDate& wanted) { return dated.day < wanted; });
}

EntryDate EntryDeadlines::dateOf(const DatedEntry& dated) const
{
    // daysLeft and passed are left at 0 and false; callers that have a "now" fill them in.
    return EntryDate{dated.kind, dated.when, entryOf(dated), dated.entryIndex, 0, false};
}

QList<EntryDate> EntryDeadlines::upcoming(const QDateTime& now) const
{
    const QDateTime localNow = now.toLocalTime();
    const QDate today = localNow.date();
    QList<EntryDate> dates;
    // Days before today can never be ahead, so the search skips them. isAhead still drops today's
    // timed dates that are already earlier than now.
    for (auto dated = firstOnOrAfter(today); dated != m_dates.cend(); ++dated) {
        if (isOver(entryOf(*dated).status) || !isAhead(*dated, localNow, today))
            continue;
        EntryDate date = dateOf(*dated);
        date.daysLeft = today.daysTo(dated->day);
        dates.append(std::move(date));
    }
    return dates;
}

QList<EntryDate> EntryDeadlines::noticeItems(const QDateTime& now) const
{
    const QDateTime localNow = now.toLocalTime();
    const QDate today = localNow.date();
    // For example, on the 10th with kNoticeDays at 3, dates up to and including the 13th are
    // named.
    const QDate lastDay = today.addDays(kNoticeDays);
    QList<EntryDate> items;
    QSet<int> named;
    // The scan starts at the first record, not at today, because a date weeks gone still belongs
    // in the notice while its entry is Planned.
    for (const DatedEntry& dated : m_dates) {
        // The list is sorted by day, so the first record past lastDay ends the scan.
        if (dated.day > lastDay)
            break;
        const SeasonEntry& entry = entryOf(dated);
        // named holds the entries already in the notice, so each entry appears once, by its
        // earliest qualifying date in sort order.
        if (!isDeadlineKind(dated.kind) || isOver(entry.status) || named.contains(dated.entryIndex))
            continue;
        const bool passed = !isAhead(dated, localNow, today);
        // A date gone by counts only for a Planned entry. An entry that is Entered or further
        // along skips its past dates, but a later date of the same entry can still name it,
        // because the entry is not yet in named.
        if (passed && entry.status != EntryStatus::Planned)
            continue;
        EntryDate item = dateOf(dated);
        item.daysLeft = today.daysTo(dated.day);
        item.passed = passed;
        items.append(std::move(item));
        named.insert(dated.entryIndex);
    }
    return items;
}

QString EntryDeadlines::noticeLine(const EntryDate& item)
{
    const QString name = entryName(item.entry);
    const QString day = ShownDate::shortText(item.when.date());
    const bool closing = item.kind == EntryDateKind::EntriesClose;
    // A date gone by gets no days-left text; the sentence says the entry is still Planned.
    if (item.passed) {
        return closing ? QStringLiteral("Entries closed for %1 on %2 while the entry is still Planned.").arg(name, day)
                       : QStringLiteral("The call-back or draw-out deadline for %1 passed on %2 while the entry is "
                                        "still Planned.")
                             .arg(name, day);
    }
    return closing ? QStringLiteral("Entries close for %1 on %2 - %3.").arg(name, day, daysLeftText(item.daysLeft))
                   : QStringLiteral("The call-back or draw-out deadline for %1 is on %2 - %3.")
                         .arg(name, day, daysLeftText(item.daysLeft));
}

QString EntryDeadlines::noticeText(const QDateTime& now) const
{
    QStringList lines;
    for (const EntryDate& item : noticeItems(now))
        lines << noticeLine(item);
    return lines.join(QLatin1Char('\n'));
}

QMap<int, DayMarks> EntryDeadlines::monthMarks(int year, int month) const
{
    QMap<int, DayMarks> marks;
    const QDate first(year, month, 1);
    // A month outside 1 to 12, such as 13, gives an invalid first day and an empty map.
    if (!first.isValid())
        return marks;
    // For example, February 2024 runs from the 1st to 1 March minus one day, the 29th.
    const QDate last = first.addMonths(1).addDays(-1);
    for (auto dated = firstOnOrAfter(first); dated != m_dates.cend() && dated->day <= last; ++dated) {
        // Entries that ran keep their marks; only cancelled entries are hidden.
        if (entryOf(*dated).status == EntryStatus::Cancelled)
            continue;
        // operator[] makes a zeroed DayMarks the first time a day is seen.
        DayMarks& day = marks[dated->day.day()];
        switch (dated->kind) {
        case EntryDateKind::EntriesClose:
            ++day.closes;
            break;
        case EntryDateKind::Deadline:
            ++day.deadlines;
            break;
        case EntryDateKind::Performance:
            ++day.performances;
            break;
        }
    }
    return marks;
}

QList<EntryDate> EntryDeadlines::datesOn(const QDate& day) const
{
    QList<EntryDate> dates;
    // The loop stops at the first record of another day, so the dates keep the list's order within
    // the day.
    for (auto dated = firstOnOrAfter(day); dated != m_dates.cend() && dated->day == day; ++dated) {
        if (entryOf(*dated).status != EntryStatus::Cancelled)
            dates.append(dateOf(*dated));
    }
    return dates;
}

QString EntryDeadlines::kindText(const EntryDate& date)
{
    switch (date.kind) {
    case EntryDateKind::EntriesClose:
        return QStringLiteral("Entries close");
    case EntryDateKind::Deadline:
        return QStringLiteral("Deadline");
    case EntryDateKind::Performance:
        break;
    }
    // A performance is labelled by the entry's slack flag.
    return date.entry.slack ? QStringLiteral("Slack") : QStringLiteral("Performance");
}
