/*
 * Works out the entries report's figures from a list of entries. of() places each entry in the
 * season of its listing date, skips entries outside a requested season, makes a Line for each, and
 * adds its fee to paid or to pay by status. It then orders the seasons with
 * SeasonCalendar::isEarlier and sorts each season's lines stably with listedBefore. seasons() uses
 * the same date-to-season rule, so the seasons it lists are the ones of() can group.
 */
#include "EntrySchedule.h"

#include "EntryDeadlines.h"
#include "MoneySum.h"

#include <QMap>
#include <QSet>

#include <algorithm>

namespace {
// Over: the entry's date no longer tells anything about whether it is still to come.
bool isOver(EntryStatus status)
{
    // Any status other than Planned or Entered counts as over.
    return status != EntryStatus::Planned && status != EntryStatus::Entered;
}

EntrySchedule::Line lineOf(const SeasonEntry& entry, const QDate& today)
{
    EntrySchedule::Line line;
    line.entry = entry;
    // Only a dated line gets a kind label; an undated line keeps an empty dateKind.
    line.date = EntrySchedule::dateOf(entry);
    if (line.date.isValid()) {
        const bool performance = entry.performance.isValid();
        EntryDate date;
        date.kind = performance ? EntryDateKind::Performance : EntryDateKind::EntriesClose;
        date.entry = entry;
        line.dateKind = EntryDeadlines::kindText(date);
        // Only the day is compared: an entry dated today is upcoming, whatever its time.
        line.when = line.date.date() < today ? EntrySchedule::When::Past : EntrySchedule::When::Upcoming;
    } else {
        // With no date to compare against, the status decides: Planned or Entered are upcoming,
        // and anything else is past.
        line.when = isOver(entry.status) ? EntrySchedule::When::Past : EntrySchedule::When::Upcoming;
    }
    return line;
}

// Upcoming before past; within each by date, the undated last. The sort is stable: entries of one moment keep the
// order they were added in.
bool listedBefore(const EntrySchedule::Line& left, const EntrySchedule::Line& right)
{
    // This is a strict ordering and returns false for ties, so stable_sort keeps tied lines (same
    // When, same moment, or both undated) in the order they were added.
    if (left.when != right.when)
        return left.when == EntrySchedule::When::Upcoming;
    if (left.date.isValid() != right.date.isValid())
        return left.date.isValid();
    // Both undated gives false both ways, so they count as equal.
    return left.date.isValid() && left.date < right.date;
}
} // namespace

QDateTime EntrySchedule::dateOf(const SeasonEntry& entry)
{
    return entry.performance.isValid() ? entry.performance : entry.entriesClose;
}

bool EntrySchedule::feePaid(EntryStatus status)
{
    return status == EntryStatus::Entered || status == EntryStatus::DrawnOut || status == EntryStatus::TurnedOut ||
           status == EntryStatus::Ran;
}

bool EntrySchedule::feeToPay(EntryStatus status)
{
    return status == EntryStatus::Planned;
}

QString EntrySchedule::whenText(When when)
{
    return when == When::Upcoming ? QStringLiteral("Upcoming") : QStringLiteral("Past");
}

QList<int> EntrySchedule::seasons(const QList<SeasonEntry>& entries, const SeasonCalendar& calendar)
{
    QSet<int> found;
    for (const SeasonEntry& entry : entries)
        found.insert(calendar.seasonOf(dateOf(entry).date()));
    return found.values();
}

QList<EntrySchedule::Season> EntrySchedule::of(const QList<SeasonEntry>& entries, std::optional<int> season,
                                               const SeasonCalendar& calendar, const QDate& today)
{
    // Keyed by season number, so each season's Season is created on its first entry through
    // operator[].
    QMap<int, Season> bySeason;
    for (const SeasonEntry& entry : entries) {
        const int own = calendar.seasonOf(dateOf(entry).date());
        if (season && *season != own)
            continue;
        Season& figures = bySeason[own];
        figures.season = own;
        figures.lines.append(lineOf(entry, today));
        // A status counts toward at most one total. Cancelled, or any status that neither function
        // accepts, adds to neither.
        if (feePaid(entry.status))
            MoneySum::addTo(&figures.paidCents, entry.feeCents);
        else if (feeToPay(entry.status))
            MoneySum::addTo(&figures.toPayCents, entry.feeCents);
    }
    QList<Season> shown = bySeason.values();
    // The QMap's key order is replaced by SeasonCalendar::isEarlier.
    std::sort(shown.begin(), shown.end(), [](const Season& left, const Season& right) {
        return SeasonCalendar::isEarlier(left.season, right.season);
    });
    for (Season& figures : shown)
        std::stable_sort(figures.lines.begin(), figures.lines.end(), listedBefore);
    return shown;
}
