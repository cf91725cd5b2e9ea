#pragma once

#include "RecordSet.h"
#include "SeasonCalendar.h"

#include <QDate>
#include <QList>
#include <QString>

#include <optional>

// A contestant's bests in one event type: the fastest time, the highest points, the biggest cheque and the best
// placing, each with the run it came from. Of equal marks the earliest run holds the best.
struct PersonalBests {
    struct Mark {
        double value = 0.0;
        // The placing as entered ("1st"), for the best placing.
        QString place;
        QDate date;
        QString city;
        QString horse;
    };

    QString contestantID;
    // As the book names the contestant now (the newest of the scores when the contestant is gone).
    QString contestant;
    QString eventType;
    // A time or points above 0; a cheque above 0; a placing that starts with a number.
    std::optional<Mark> fastestTime;
    std::optional<Mark> highestPoints;
    std::optional<Mark> biggestCheque;
    std::optional<Mark> bestPlacing;
    // Runs placed first.
    int wins = 0;

    // From score rows (ContestantID, Contestant, EventType, PointScore, TimeScore, AwardAmount, Place, EventDate,
    // City, Horse) in date order: one entry per contestant and event type, ordered by contestant name in the
    // locale's collation, then event type. With a season, only that season's scores.
    static QList<PersonalBests> of(const RecordSet& scores, std::optional<int> season = std::nullopt,
                                   const SeasonCalendar& calendar = SeasonCalendar());
};
