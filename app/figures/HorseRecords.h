#pragma once

#include "RecordSet.h"
#include "SeasonCalendar.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

// One horse's record from the scores that name it. A horse is the text of a score's Horse field with letter case
// and surrounding blanks set aside ("Dash", "dash ", "DASH" are one horse), shown as its most used spelling.
struct HorseRecord {
    // The figures of a group of runs: an event type's, a season's or the horse's whole record.
    struct Figures {
        // The event type or the season's name; empty for the whole record.
        QString name;
        // The line of the runs without a date.
        bool undated = false;
        // How a season's line is headed in a report (SeasonCalendar::caption: "Season 2025", "Undated").
        QString heading;
        int runs = 0;
        // Over the times and the points above 0; none without such a score. Only an event type's line has them:
        // the times and points of different events do not compare.
        std::optional<double> bestTime;
        std::optional<double> averageTime;
        std::optional<double> bestPoints;
        std::optional<double> averagePoints;
        // Placings entered: first, second, third, and every other placing (a higher number, or a placing without
        // a number such as "Avg"); a run without a placing counts in none.
        int firsts = 0;
        int seconds = 0;
        int thirds = 0;
        int otherPlaces = 0;
        // Each run's prize in whole cents (SeasonMoney::centsOf), added up.
        qint64 prizeCents = 0;
    };

    QString key;
    QString horse;
    Figures total;
    // Sorted by the locale's collation.
    QStringList eventTypes;
    QStringList riders;
    QDate firstRun;
    QDate lastRun;
    // Ordered by event type name.
    QList<Figures> byEventType;
    // Oldest season first; the runs without an event date in the season "Undated", last.
    QList<Figures> bySeason;

    // From score rows (ContestantID, Contestant, EventType, PointScore, TimeScore, AwardAmount, Place, EventDate,
    // Horse): one record per horse, ordered by the horse's name in the locale's collation. With a season, only the
    // runs of that season.
    static QList<HorseRecord> of(const RecordSet& scores, std::optional<int> season = std::nullopt,
                                 const SeasonCalendar& calendar = SeasonCalendar());
    // The seasons with runs on a horse, newest first, the undated season last.
    static QList<int> seasons(const RecordSet& scores, const SeasonCalendar& calendar = SeasonCalendar());
    // What makes two spellings one horse; empty when the text names no horse.
    static QString keyOf(const QString& horse);
};
