#pragma once

#include "RecordSet.h"

#include <QList>
#include <QString>

#include <optional>

// What one contestant's scores add up to in one season (the calendar year of the event date).
struct SeasonEarnings {
    // The season of the scores without an event date: counted like any other, shown after the dated ones.
    static constexpr int kUndated = 0;

    struct EventTypeFigures {
        QString eventType;
        int events = 0;
        double prizeMoney = 0.0;
        QString bestPlace;
        // The highest points and the fastest time, by the rule of ScoreResults whatever the score type's text.
        // None when the season has no such score in the event type.
        std::optional<double> bestPoints;
        std::optional<double> bestTime;
    };

    QString contestantID;
    // As the newest of the season's scores names the contestant.
    QString contestant;
    // The calendar year, or kUndated.
    int year = 0;
    // Every score recorded in the season counts as an event entered, whether it won anything or not.
    int events = 0;
    double prizeMoney = 0.0;
    // The placing with the lowest number, as it was entered ("1st"); empty when no placing starts with a number.
    QString bestPlace;
    // Ordered by event type name, in name order.
    QList<EventTypeFigures> eventTypes;

    // From score rows (ContestantID, Contestant, EventType, ScoreType, PointScore, TimeScore, AwardAmount, Place,
    // EventDate): one entry per contestant and season, ordered by contestant name (in name order), then year, the
    // undated season last. With a year (or kUndated), only that season.
    static QList<SeasonEarnings> of(const RecordSet& scores, std::optional<int> year = std::nullopt);
    // The seasons that have scores, newest first; kUndated last when a score has no event date.
    static QList<int> years(const RecordSet& scores);
    // "2026", or "Undated".
    static QString seasonName(int year);
    // The number a placing starts with ("2nd" is 2, " 10th" is 10), or none.
    static std::optional<int> placeNumber(const QString& place);
};
