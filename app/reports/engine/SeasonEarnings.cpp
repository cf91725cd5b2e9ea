/*
 * Adds up score rows into one SeasonEarnings per contestant and season. of scans the scores once
 * into a map keyed by contestant ID and season, folding in counts, prize cents, best places and
 * per-event-type figures; then it merges the money entries into the same map, settles one display
 * name per contestant across all their seasons, and sorts the event types and the results by
 * collated name.
 */
#include "SeasonEarnings.h"

#include "ContestantNames.h"
#include "MoneySum.h"
#include "NameCollation.h"
#include "ScoreResults.h"
#include "SeasonMoney.h"

#include <QDateTime>
#include <QMap>

#include <algorithm>

namespace {
// Indexes of the score columns of reads, negative where the record set lacks one.
struct Columns {
    int contestantID;
    int contestant;
    int eventType;
    int scoreType;
    int points;
    int time;
    int award;
    int place;
    int date;

    explicit Columns(const RecordSet& scores)
        : contestantID(scores.columnIndex(QStringLiteral("ContestantID"))),
          contestant(scores.columnIndex(QStringLiteral("Contestant"))),
          eventType(scores.columnIndex(QStringLiteral("EventType"))),
          scoreType(scores.columnIndex(QStringLiteral("ScoreType"))),
          points(scores.columnIndex(QStringLiteral("PointScore"))),
          time(scores.columnIndex(QStringLiteral("TimeScore"))),
          award(scores.columnIndex(QStringLiteral("AwardAmount"))), place(scores.columnIndex(QStringLiteral("Place"))),
          date(scores.columnIndex(QStringLiteral("EventDate")))
    {
    }

    bool complete() const
    {
        // The smallest index is negative when any column is missing, and of then returns an empty
        // list.
        return std::min({contestantID, contestant, eventType, scoreType, points, time, award, place, date}) >= 0;
    }
};

QDate dateOf(const RecordSet& scores, const Columns& columns, int row)
{
    return SeasonCalendar::storedDate(scores.value(row, columns.date));
}

// Keeps the placing with the lowest number.
void takePlace(QString& best, const QString& place)
{
    // A placing without a leading number never replaces the best.
    const std::optional<int> number = SeasonEarnings::placeNumber(place);
    if (!number)
        return;
    const std::optional<int> current = SeasonEarnings::placeNumber(best);
    // An empty or unnumbered best takes the first numbered place; e.g. best "3rd" and place "1st"
    // give 1 < 3, so best becomes "1st". Ties keep the earlier one, and " 10th" is kept as "10th".
    if (!current || *number < *current)
        best = place.trimmed();
}
} // namespace

std::optional<int> SeasonEarnings::placeNumber(const QString& place)
{
    return ScoreResults::placeNumber(place);
}

QList<int> SeasonEarnings::years(const RecordSet& scores, const SeasonCalendar& calendar, const RecordSet* money)
{
    return SeasonMoney::seasons(money, &scores, calendar);
}

QString SeasonEarnings::nameOfSeason(int year, const SeasonCalendar& calendar)
{
    return calendar.name(year);
}

QList<SeasonEarnings> SeasonEarnings::of(const RecordSet& scores, std::optional<int> onlyYear,
                                         const SeasonCalendar& calendar, const RecordSet* money)
{
    const Columns columns(scores);
    if (!columns.complete())
        return {};
    struct Season {
        SeasonEarnings figures;
        QDate newest;
        QMap<QString, EventTypeFigures> eventTypes;
    };
    QMap<QPair<QString, int>, Season> seasons;
    for (int row = 0; row < scores.rowCount(); ++row) {
        const QDate date = dateOf(scores, columns, row);
        const int year = calendar.seasonOf(date);
        // Rows outside the chosen season are skipped before any entry is made, so this loop makes
        // no entry for a contestant without scores in it.
        if (onlyYear && *onlyYear != year)
            continue;
        const QString id = scores.value(row, columns.contestantID).toString();
        // operator[] creates the entry on the pair's first row; ID and year are set again on every
        // row.
        Season& season = seasons[{id, year}];
        SeasonEarnings& figures = season.figures;
        figures.contestantID = id;
        figures.year = year;
        // The name on the newest-dated row wins; with equal dates a later row replaces an earlier
        // one, and an empty name is always replaced.
        if (figures.contestant.isEmpty() || date >= season.newest) {
            figures.contestant = scores.value(row, columns.contestant).toString();
            season.newest = date;
        }
        // Each row's award becomes whole cents before it is added, for the season and for its
        // event type alike.
        const qint64 award = SeasonMoney::centsOf(scores.value(row, columns.award).toDouble());
        const QString place = scores.value(row, columns.place).toString();
        ++figures.events;
        MoneySum::addTo(&figures.prizeCents, award);
        takePlace(figures.bestPlace, place);

        const QString eventType = scores.value(row, columns.eventType).toString();
        EventTypeFigures& event = season.eventTypes[eventType];
        event.eventType = eventType;
        ++event.events;
        MoneySum::addTo(&event.prizeCents, award);
        takePlace(event.bestPlace, place);
        ScoreResults::takeBests(scores.value(row, columns.points), scores.value(row, columns.time), &event.bestPoints,
                                &event.bestTime);
    }

    // Money, and with it the net: a season with money entries but no scores is a season too.
    for (const SeasonMoney& entry : SeasonMoney::of(money, &scores, calendar, onlyYear)) {
        // A pair with money but no scores is created here; its empty contestantID marks it as new,
        // so it takes the name and season from the money entry.
        Season& season = seasons[{entry.contestantID, entry.season}];
        SeasonEarnings& figures = season.figures;
        if (figures.contestantID.isEmpty()) {
            figures.contestantID = entry.contestantID;
            figures.contestant = entry.contestant;
            figures.year = entry.season;
            // A null date: the season gives the name lookup below no newest date.
            season.newest = QDate();
        }
        // Assigned, not added: a later money entry for the same pair replaces the earlier one.
        figures.incomeCents = entry.incomeCents;
        figures.entryFeeCents = entry.entryFeeCents;
        figures.mileageCents = entry.mileageCents;
        figures.vehicleCents = entry.vehicleCents();
        figures.otherCostCents = entry.otherCostCents();
        figures.netCents = entry.netCents();
        figures.memoCents = entry.memoCents();
    }

    ContestantNames names;
    // Every season is seen before any name is read, and names.of takes only the ID, so all of a
    // contestant's seasons get the same name.
    for (const Season& season : std::as_const(seasons))
        names.see(season.figures.contestantID, season.figures.contestant, season.newest);
    const NameCollation collation;
    QList<SeasonEarnings> result;
    result.reserve(seasons.size());
    for (Season& season : seasons) {
        season.figures.contestant = names.of(season.figures.contestantID);
        season.figures.seasonName = nameOfSeason(season.figures.year, calendar);
        season.figures.vehicleCosts = calendar.vehicleCosts();
        // values() in event type key order; the stable sort then reorders by collation.
        season.figures.eventTypes = season.eventTypes.values();
        std::stable_sort(season.figures.eventTypes.begin(), season.figures.eventTypes.end(),
                         [&collation](const EventTypeFigures& a, const EventTypeFigures& b) {
                             return collation(a.eventType, b.eventType);
                         });
        result.append(std::move(season.figures));
    }
    // By collated name first; two contestants with the same name stay apart by ID, and one
    // contestant's seasons follow SeasonCalendar::isEarlier.
    std::stable_sort(result.begin(), result.end(), [&collation](const SeasonEarnings& a, const SeasonEarnings& b) {
        if (const int byName = collation.compare(a.contestant, b.contestant); byName != 0)
            return byName < 0;
        // IDs compare as strings, so "10" sorts before "9".
        if (a.contestantID != b.contestantID)
            return a.contestantID < b.contestantID;
        return SeasonCalendar::isEarlier(a.year, b.year);
    });
    return result;
}
