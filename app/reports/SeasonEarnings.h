#pragma once

#include "RecordSet.h"
#include "SeasonCalendar.h"

#include <QList>
#include <QString>

#include <optional>

// What one contestant's scores and money entries add up to in one season (by default the calendar year of the
// event date; see SeasonCalendar).
struct SeasonEarnings {
    struct EventTypeFigures {
        QString eventType;
        int events = 0;
        double prizeMoney = 0.0;
        QString bestPlace;
        // The highest points and the fastest time greater than 0: a ride without a score or a run without a time
        // is no best. None when the season has no such score in the event type.
        std::optional<double> bestPoints;
        std::optional<double> bestTime;
    };

    QString contestantID;
    // As the newest of the season's scores names the contestant.
    QString contestant;
    // The year the season starts in, and its name ("2025", or "2025–26" for a season starting in October).
    int year = 0;
    QString seasonName;
    // Every score recorded in the season counts as an event entered, whether it won anything or not.
    int events = 0;
    double prizeMoney = 0.0;
    // The placing with the lowest number, as it was entered ("1st"); empty when no placing starts with a number.
    QString bestPlace;
    // Ordered by event type name.
    QList<EventTypeFigures> eventTypes;
    // The season's money entries, in whole cents: other income, entry fees, mileage, the other costs, and the net
    // (prize money plus income minus costs).
    qint64 incomeCents = 0;
    qint64 entryFeeCents = 0;
    qint64 mileageCents = 0;
    qint64 otherCostCents = 0;
    qint64 netCents = 0;

    // From score rows (ContestantID, Contestant, EventType, ScoreType, PointScore, TimeScore, AwardAmount, Place,
    // EventDate): one entry per contestant and season, ordered by contestant name, then year. With a year, only
    // that season. Rows without an event date belong to no season. With money rows (see SeasonMoney), seasons
    // with money entries but no scores are there too.
    static QList<SeasonEarnings> of(const RecordSet& scores, std::optional<int> year = std::nullopt,
                                    const SeasonCalendar& calendar = SeasonCalendar(),
                                    const RecordSet* money = nullptr);
    // The seasons that have scores (or money entries), newest first.
    static QList<int> years(const RecordSet& scores, const SeasonCalendar& calendar = SeasonCalendar(),
                            const RecordSet* money = nullptr);
    // The number a placing starts with ("2nd" is 2, " 10th" is 10), or none.
    static std::optional<int> placeNumber(const QString& place);
};
