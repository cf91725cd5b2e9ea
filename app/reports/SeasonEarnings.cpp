/*
 * Builds one set of totals per contestant and season from score rows and money entries. of() first
 * checks that every needed column is present, then walks the score rows once, filing each dated
 * row under a (contestant ID, season year) key and under its event type within that season. It
 * then folds in SeasonMoney entries for the same keys, which can add seasons that have no scores.
 * The file-local take helpers keep the best placing, highest points and lowest time as rows
 * arrive. The finished seasons are named through the calendar and sorted.
 */
#include "SeasonEarnings.h"

#include "SeasonMoney.h"

#include <QCollator>
#include <QDateTime>
#include <QMap>

#include <algorithm>

namespace {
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

    // True only when every lookup gave an index of zero or more; one negative index makes of()
    // return an empty list.
    bool complete() const
    {
        return std::min({contestantID, contestant, eventType, scoreType, points, time, award, place, date}) >= 0;
    }
};

// An event date that does not convert to a valid date gives an invalid QDate, and of() skips that
// row.
QDate dateOf(const RecordSet& scores, const Columns& columns, int row)
{
    return scores.value(row, columns.date).toDateTime().date();
}

// Keeps the placing with the lowest number.
void takePlace(QString& best, const QString& place)
{
    const std::optional<int> number = SeasonEarnings::placeNumber(place);
    if (!number)
        return;
    const std::optional<int> current = SeasonEarnings::placeNumber(best);
    if (!current || *number < *current)
        best = place.trimmed();
}

// Values of 0 or less never count, so a ride without a score cannot become the best: points 0, 72,
// 68 leave 72.
void takeHighest(std::optional<double>& best, double value)
{
    if (value > 0.0 && (!best || value > *best))
        best = value;
}

// Same rule for times: 12.5, 0, 11.9 leave 11.9 rather than 0.
void takeLowest(std::optional<double>& best, double value)
{
    if (value > 0.0 && (!best || value < *best))
        best = value;
}
} // namespace

std::optional<int> SeasonEarnings::placeNumber(const QString& place)
{
    // Reads the leading run of digits after trimming: " 10th" gives "10" and so 10. "DQ" or "" has
    // no digits, toInt fails on the empty text and the result is none. "0" parses but is not above
    // 0, so it is none too.
    const QString trimmed = place.trimmed();
    qsizetype digits = 0;
    while (digits < trimmed.size() && trimmed.at(digits).isDigit())
        ++digits;
    bool ok = false;
    const int number = trimmed.left(digits).toInt(&ok);
    if (!ok || number <= 0)
        return std::nullopt;
    return number;
}

QList<int> SeasonEarnings::years(const RecordSet& scores, const SeasonCalendar& calendar, const RecordSet* money)
{
    // Both record sets go to SeasonMoney::seasons, the money rows first.
    return SeasonMoney::seasons(money, &scores, calendar);
}

QList<SeasonEarnings> SeasonEarnings::of(const RecordSet& scores, std::optional<int> onlyYear,
                                         const SeasonCalendar& calendar, const RecordSet* money)
{
    const Columns columns(scores);
    if (!columns.complete())
        return {};
    // Working state per key: the public figures, the date of the row that last named the
    // contestant, and the event types in a map keyed by name, so they come out in name order.
    struct Season {
        SeasonEarnings figures;
        QDate newest;
        QMap<QString, EventTypeFigures> eventTypes;
    };
    // Keyed by contestant ID and season year, so one contestant's seasons stay apart, and so do
    // two contestants sharing a name.
    QMap<QPair<QString, int>, Season> seasons;
    for (int row = 0; row < scores.rowCount(); ++row) {
        const QDate date = dateOf(scores, columns, row);
        if (!date.isValid())
            continue;
        const int seasonYear = calendar.seasonOf(date);
        if (onlyYear && *onlyYear != seasonYear)
            continue;
        const QString id = scores.value(row, columns.contestantID).toString();
        Season& season = seasons[{id, seasonYear}];
        SeasonEarnings& figures = season.figures;
        figures.contestantID = id;
        figures.year = seasonYear;
        // The name comes from the newest row. Because the test is >=, a later row with the same
        // date wins, and an empty name is replaced by any row's name.
        if (figures.contestant.isEmpty() || date >= season.newest) {
            figures.contestant = scores.value(row, columns.contestant).toString();
            season.newest = date;
        }
        const double award = scores.value(row, columns.award).toDouble();
        const QString place = scores.value(row, columns.place).toString();
        ++figures.events;
        figures.prizeMoney += award;
        takePlace(figures.bestPlace, place);

        const QString eventType = scores.value(row, columns.eventType).toString();
        EventTypeFigures& event = season.eventTypes[eventType];
        event.eventType = eventType;
        ++event.events;
        event.prizeMoney += award;
        takePlace(event.bestPlace, place);
        // The score forms store "Points" for a points event; anything else is a timed one.
        if (scores.value(row, columns.scoreType).toString() == QLatin1String("Points"))
            takeHighest(event.bestPoints, scores.value(row, columns.points).toDouble());
        else
            takeLowest(event.bestTime, scores.value(row, columns.time).toDouble());
    }

    // Money, and with it the net: a season with money entries but no scores is a season too.
    for (const SeasonMoney& entry : SeasonMoney::of(money, &scores, calendar, onlyYear)) {
        // operator[] creates the entry when the scores had none for this key; its empty
        // contestantID marks such a money-only season.
        Season& season = seasons[{entry.contestantID, entry.season}];
        SeasonEarnings& figures = season.figures;
        if (figures.contestantID.isEmpty()) {
            figures.contestantID = entry.contestantID;
            figures.contestant = entry.contestant;
            figures.year = entry.season;
        }
        // Money figures are assigned, not added, so a second entry for the same key replaces the
        // first.
        figures.incomeCents = entry.incomeCents;
        figures.entryFeeCents = entry.entryFeeCents;
        figures.mileageCents = entry.mileageCents;
        figures.otherCostCents = entry.otherCostCents();
        figures.netCents = entry.netCents();
    }

    QList<SeasonEarnings> result;
    result.reserve(seasons.size());
    for (Season& season : seasons) {
        season.figures.seasonName = calendar.name(season.figures.year);
        season.figures.eventTypes = season.eventTypes.values();
        result.append(std::move(season.figures));
    }
    QCollator collator;
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    // Locale-aware, case-insensitive name order. Ties fall back to contestant ID and then year,
    // and stable_sort keeps equal entries in map order.
    std::stable_sort(result.begin(), result.end(), [&collator](const SeasonEarnings& a, const SeasonEarnings& b) {
        if (const int byName = collator.compare(a.contestant, b.contestant); byName != 0)
            return byName < 0;
        if (a.contestantID != b.contestantID)
            return a.contestantID < b.contestantID;
        return a.year < b.year;
    });
    return result;
}
