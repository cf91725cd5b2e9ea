#pragma once

#include "RecordSet.h"
#include "SeasonCalendar.h"

#include <QDate>
#include <QList>
#include <QString>

// What the progress chart draws for one contestant and event type: each score's points or time by event date,
// and per season (the calendar year unless the book's seasons start in another month) the average of that
// season's values.
struct ProgressSeries {
    struct Point {
        QDate date;
        double value = 0.0;
    };
    struct SeasonAverage {
        // The year the season starts in.
        int year = 0;
        // The season's first and last event dates, between which its average is drawn.
        QDate first;
        QDate last;
        double average = 0.0;
    };

    // "Points" or "Time"; empty when there is nothing to draw.
    QString scoreType;
    // In date order (entry order within a day).
    QList<Point> points;
    // In year order.
    QList<SeasonAverage> seasons;

    // From score rows (ContestantID, EventType, ScoreType, PointScore, TimeScore, EventDate): the scores of the
    // contestant (by identifier) in the event type. Which numbers count is the rule of ScoreResults, whatever the
    // score type's text: a row may give points, a time or both. When both kinds are present, the kind with the
    // most values is drawn (points on a tie) and the other left out. Rows without an event date have no place.
    // With a horse (its key, see HorseRecord), only the runs on that horse; the rows then need a Horse column.
    static ProgressSeries of(const RecordSet& scores, const QString& contestantID, const QString& eventType,
                             const SeasonCalendar& calendar = SeasonCalendar(), const QString& horseKey = {});
};
