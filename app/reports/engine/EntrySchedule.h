#pragma once

#include "SeasonCalendar.h"
#include "SeasonEntry.h"

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>

#include <optional>

// The entries report's figures: a season's entries by date, upcoming and past, with the fees paid and still to pay.
//
// An entry's date is its performance (or slack run), else the day its entries close; an entry with neither is
// undated and counts in the season "Undated". Relative to today (given by the caller), an entry dated today or later
// is upcoming and one dated before today is past; an undated entry is past once it is over (Ran, Drawn out, Turned out,
// Cancelled) and upcoming while it is Planned or Entered. Each group lists its entries by date and time, the undated
// ones last, entries of the same moment in the order they were added.
//
// The fees, in whole cents: an entry Entered, Drawn out, Turned out or Ran has its fee paid (recorded or still owed
// to the office: the rodeo holds the contestant to it); a Planned entry's fee is still to pay; a Cancelled entry's
// fee counts in neither (a rain-out's fee comes back).
class EntrySchedule {
public:
    enum class When { Upcoming, Past };

    struct Line {
        SeasonEntry entry;
        // The performance, else the closing date; invalid when the entry has neither.
        QDateTime date;
        // What the date is: "Performance", "Slack" or "Entries close"; empty when undated.
        QString dateKind;
        When when = When::Upcoming;
    };

    struct Season {
        int season = SeasonCalendar::kUndated;
        // The upcoming entries, then the past ones.
        QList<Line> lines;
        qint64 paidCents = 0;
        qint64 toPayCents = 0;
    };

    // The seasons shown (one, or every season when none), oldest first, the undated season last; a season without
    // entries is left out.
    static QList<Season> of(const QList<SeasonEntry>& entries, std::optional<int> season,
                            const SeasonCalendar& calendar, const QDate& today);
    // The seasons that hold entries, in no particular order.
    static QList<int> seasons(const QList<SeasonEntry>& entries, const SeasonCalendar& calendar);

    static QString whenText(When when);
    // Whether the entry's fee counts as paid, or as still to pay.
    static bool feePaid(EntryStatus status);
    static bool feeToPay(EntryStatus status);
    // The date an entry is listed by; invalid when undated.
    static QDateTime dateOf(const SeasonEntry& entry);
};
