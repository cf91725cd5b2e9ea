#include "SeasonEarnings.h"

#include "NameCollation.h"
#include "ScoreResults.h"

#include <QDateTime>
#include <QMap>

#include <algorithm>
#include <limits>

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

    bool complete() const
    {
        return std::min({contestantID, contestant, eventType, scoreType, points, time, award, place, date}) >= 0;
    }
};

QDate dateOf(const RecordSet& scores, const Columns& columns, int row)
{
    return scores.value(row, columns.date).toDateTime().date();
}

int seasonOf(const QDate& date)
{
    return date.isValid() ? date.year() : SeasonEarnings::kUndated;
}

// Years in order, the undated season after them.
int seasonOrder(int year)
{
    return year == SeasonEarnings::kUndated ? std::numeric_limits<int>::max() : year;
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
} // namespace

std::optional<int> SeasonEarnings::placeNumber(const QString& place)
{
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

QList<int> SeasonEarnings::years(const RecordSet& scores)
{
    const Columns columns(scores);
    QList<int> found;
    if (columns.date < 0)
        return found;
    bool undated = false;
    for (int row = 0; row < scores.rowCount(); ++row) {
        const QDate date = dateOf(scores, columns, row);
        if (!date.isValid())
            undated = true;
        else if (!found.contains(date.year()))
            found.append(date.year());
    }
    std::sort(found.begin(), found.end(), std::greater<int>());
    if (undated)
        found.append(kUndated);
    return found;
}

QString SeasonEarnings::seasonName(int year)
{
    return year == kUndated ? QStringLiteral("Undated") : QString::number(year);
}

QList<SeasonEarnings> SeasonEarnings::of(const RecordSet& scores, std::optional<int> onlyYear)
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
        const int year = seasonOf(date);
        if (onlyYear && *onlyYear != year)
            continue;
        const QString id = scores.value(row, columns.contestantID).toString();
        Season& season = seasons[{id, year}];
        SeasonEarnings& figures = season.figures;
        figures.contestantID = id;
        figures.year = year;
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
        ScoreResults::takeBests(scores.value(row, columns.points), scores.value(row, columns.time), &event.bestPoints,
                                &event.bestTime);
    }

    const NameCollation collation;
    QList<SeasonEarnings> result;
    result.reserve(seasons.size());
    for (Season& season : seasons) {
        season.figures.eventTypes = season.eventTypes.values();
        std::stable_sort(season.figures.eventTypes.begin(), season.figures.eventTypes.end(),
                         [&collation](const EventTypeFigures& a, const EventTypeFigures& b) {
                             return collation(a.eventType, b.eventType);
                         });
        result.append(std::move(season.figures));
    }
    std::stable_sort(result.begin(), result.end(), [&collation](const SeasonEarnings& a, const SeasonEarnings& b) {
        if (const int byName = collation.compare(a.contestant, b.contestant); byName != 0)
            return byName < 0;
        if (a.contestantID != b.contestantID)
            return a.contestantID < b.contestantID;
        return seasonOrder(a.year) < seasonOrder(b.year);
    });
    return result;
}
