/*
 * Turns score rows into the progress chart's data. It finds the needed columns, collects the
 * matching rows' dated points and times in two lists, keeps the longer list, sorts it by date and
 * averages it per season. The result is built fresh on each call.
 */
#include "ProgressSeries.h"

#include "ScoreResults.h"

#include "HorseRecords.h"

#include <QDateTime>
#include <QMap>

#include <algorithm>

ProgressSeries ProgressSeries::of(const RecordSet& scores, const QString& contestantID, const QString& eventType,
                                  const SeasonCalendar& calendar, const QString& horseKey)
{
    const int horse = scores.columnIndex(QStringLiteral("Horse"));
    const int contestant = scores.columnIndex(QStringLiteral("ContestantID"));
    const int event = scores.columnIndex(QStringLiteral("EventType"));
    const int points = scores.columnIndex(QStringLiteral("PointScore"));
    const int time = scores.columnIndex(QStringLiteral("TimeScore"));
    const int date = scores.columnIndex(QStringLiteral("EventDate"));
    ProgressSeries series;
    // Horse is not required here, since only a horse filter reads it; without the other columns
    // the series stays empty, with an empty scoreType.
    if (std::min({contestant, event, points, time, date}) < 0)
        return series;

    QList<Point> pointsFound;
    QList<Point> timesFound;
    for (int row = 0; row < scores.rowCount(); ++row) {
        if (scores.value(row, contestant).toString() != contestantID ||
            scores.value(row, event).toString() != eventType)
            continue;
        // A horse filter on rows with no Horse column skips every row, so the series comes out
        // empty.
        if (!horseKey.isEmpty() && (horse < 0 || HorseRecord::keyOf(scores.value(row, horse).toString()) != horseKey))
            continue;
        const QDate day = scores.value(row, date).toDateTime().date();
        if (!day.isValid())
            continue;
        if (const std::optional<double> value = ScoreResults::points(scores.value(row, points)))
            pointsFound.append({day, *value});
        if (const std::optional<double> value = ScoreResults::time(scores.value(row, time)))
            timesFound.append({day, *value});
    }
    if (pointsFound.isEmpty() && timesFound.isEmpty())
        return series;
    // Example: 3 points and 3 times draw points; 2 points and 5 times draw times.
    const bool drawPoints = pointsFound.size() >= timesFound.size();
    series.scoreType = drawPoints ? QStringLiteral("Points") : QStringLiteral("Time");
    series.points = drawPoints ? pointsFound : timesFound;
    // Stable, so scores on one day keep their row order.
    std::stable_sort(series.points.begin(), series.points.end(),
                     [](const Point& a, const Point& b) { return a.date < b.date; });

    QMap<int, QList<Point>> byYear;
    // QMap iterates seasons in ascending key order, and each season's list keeps the date order,
    // so first() and last() are its earliest and latest events.
    for (const Point& point : series.points)
        byYear[calendar.seasonOf(point.date)].append(point);
    for (auto it = byYear.cbegin(); it != byYear.cend(); ++it) {
        double sum = 0.0;
        for (const Point& point : it.value())
            sum += point.value;
        series.seasons.append(
            {it.key(), it.value().first().date, it.value().last().date, sum / static_cast<double>(it.value().size())});
    }
    return series;
}
