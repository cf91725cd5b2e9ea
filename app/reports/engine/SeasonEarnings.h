#pragma once

#include "RecordSet.h"
#include "SeasonCalendar.h"

#include <QList>
#include <QString>

#include <optional>

// What one contestant's scores and money entries add up to in one season (by default the calendar year of the
// event date; see SeasonCalendar).
struct SeasonEarnings {
    // The season of the scores and money entries without a date: counted like any other, shown after the dated
    // ones.
    static constexpr int kUndated = SeasonCalendar::kUndated;

    struct EventTypeFigures {
        QString eventType;
        int events = 0;
        qint64 prizeCents = 0;
        QString bestPlace;
        // The highest points and the fastest time, by the rule of ScoreResults whatever the score type's text.
        // None when the season has no such score in the event type.
        std::optional<double> bestPoints;
        std::optional<double> bestTime;
    };

    QString contestantID;
    // As the book names the contestant now (the newest of the season's rows when the contestant is gone).
    QString contestant;
    // The year the season starts in, or kUndated; and its name ("2025", "2025–26" for a season starting in
    // October, or "Undated").
    int year = 0;
    QString seasonName;
    // Every score recorded in the season counts as an event entered, whether it won anything or not.
    int events = 0;
    // Each score's prize in whole cents (SeasonMoney::centsOf), added up.
    qint64 prizeCents = 0;
    // The placing with the lowest number, as it was entered ("1st"); empty when no placing starts with a number.
    QString bestPlace;
    // Ordered by event type name, in name order.
    QList<EventTypeFigures> eventTypes;
    // The season's money entries, in whole cents: other income, entry fees, mileage, the vehicle cost the net counts
    // (the mileage deduction or the fuel, see SeasonCalendar::VehicleCosts), the other costs, the net (prize money
    // plus income minus the costs counted), and the vehicle cost left out of the net.
    SeasonCalendar::VehicleCosts vehicleCosts = SeasonCalendar::VehicleCosts::StandardMileageRate;
    qint64 incomeCents = 0;
    qint64 entryFeeCents = 0;
    qint64 mileageCents = 0;
    qint64 vehicleCents = 0;
    qint64 otherCostCents = 0;
    qint64 netCents = 0;
    qint64 memoCents = 0;

    // From score rows (ContestantID, Contestant, EventType, ScoreType, PointScore, TimeScore, AwardAmount, Place,
    // EventDate): one entry per contestant and season, ordered by contestant name (in name order), then year, the
    // undated season last. With a year (or kUndated), only that season. With money rows (see SeasonMoney), seasons
    // with money entries but no scores are there too.
    static QList<SeasonEarnings> of(const RecordSet& scores, std::optional<int> year = std::nullopt,
                                    const SeasonCalendar& calendar = SeasonCalendar(),
                                    const RecordSet* money = nullptr);
    // The seasons that have scores (or money entries), newest first; kUndated last when a row has no date.
    static QList<int> years(const RecordSet& scores, const SeasonCalendar& calendar = SeasonCalendar(),
                            const RecordSet* money = nullptr);
    // The calendar's name of the season, or "Undated".
    static QString nameOfSeason(int year, const SeasonCalendar& calendar = SeasonCalendar());
    // The number a placing starts with ("2nd" is 2, " 10th" is 10), or none.
    static std::optional<int> placeNumber(const QString& place);
};
