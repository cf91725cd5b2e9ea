#include "stats/ProgressSeries.h"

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
    const int type = scores.columnIndex(QStringLiteral("ScoreType"));
    const int points = scores.columnIndex(QStringLiteral("PointScore"));
    const int time = scores.columnIndex(QStringLiteral("TimeScore"));
    const int date = scores.columnIndex(QStringLiteral("EventDate"));
    ProgressSeries series;
    if (std::min({contestant, event, type, points, time, date}) < 0)
        return series;

    struct Score {
        QDate date;
        bool isPoints;
        double value;
    };
    QList<Score> found;
    int pointsScores = 0;
    for (int row = 0; row < scores.rowCount(); ++row) {
        if (scores.value(row, contestant).toString() != contestantID ||
            scores.value(row, event).toString() != eventType)
            continue;
        if (!horseKey.isEmpty() && (horse < 0 || HorseRecord::keyOf(scores.value(row, horse).toString()) != horseKey))
            continue;
        const QDate day = scores.value(row, date).toDateTime().date();
        const bool isPoints = scores.value(row, type).toString() == QLatin1String("Points");
        const double value = scores.value(row, isPoints ? points : time).toDouble();
        if (!day.isValid() || value <= 0.0)
            continue;
        found.append({day, isPoints, value});
        pointsScores += isPoints ? 1 : 0;
    }
    if (found.isEmpty())
        return series;
    const bool drawPoints = pointsScores * 2 >= found.size();
    series.scoreType = drawPoints ? QStringLiteral("Points") : QStringLiteral("Time");
    for (const Score& score : found) {
        if (score.isPoints == drawPoints)
            series.points.append({score.date, score.value});
    }
    std::stable_sort(series.points.begin(), series.points.end(),
                     [](const Point& a, const Point& b) { return a.date < b.date; });

    QMap<int, QList<Point>> byYear;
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
