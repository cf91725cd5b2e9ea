#pragma once

#include "RecordSet.h"

#include <algorithm>

// Where the fields of a score row stand in the rows the horse and best figures read (the reports' score details).
struct ScoreDetailColumns {
    int contestantID;
    int contestant;
    int eventType;
    int points;
    int time;
    int award;
    int place;
    int date;
    int city;
    int horse;

    explicit ScoreDetailColumns(const RecordSet& scores)
        : contestantID(scores.columnIndex(QStringLiteral("ContestantID"))),
          contestant(scores.columnIndex(QStringLiteral("Contestant"))),
          eventType(scores.columnIndex(QStringLiteral("EventType"))),
          points(scores.columnIndex(QStringLiteral("PointScore"))),
          time(scores.columnIndex(QStringLiteral("TimeScore"))),
          award(scores.columnIndex(QStringLiteral("AwardAmount"))), place(scores.columnIndex(QStringLiteral("Place"))),
          date(scores.columnIndex(QStringLiteral("EventDate"))), city(scores.columnIndex(QStringLiteral("City"))),
          horse(scores.columnIndex(QStringLiteral("Horse")))
    {
    }

    // Every field but the city, which only the bests name.
    bool complete() const
    {
        return std::min({contestantID, contestant, eventType, points, time, award, place, date, horse}) >= 0;
    }
};
