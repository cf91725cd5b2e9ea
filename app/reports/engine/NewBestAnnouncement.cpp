/*
 * Makes a status line when a saved score beats the contestant's best other score in the same event
 * type. It reads the saved score by its ID, then checks time and then points. For each measure it
 * looks up the best other score that has a result, and returns a line for the first measure that
 * is beaten.
 */
#include "NewBestAnnouncement.h"

#include "Connection.h"
#include "ScoreResults.h"
#include "ShownDate.h"

#include <QDateTime>

#include <optional>

QString NewBestAnnouncement::text(Connection& connection, const QString& scoreID)
{
    RecordSetPtr saved;
    // A failed query or an unknown ScoreID gives an empty line.
    if (!connection.execute(QStringLiteral("SELECT ContestantID, Contestant, EventType, PointScore, TimeScore "
                                           "FROM tblScores WHERE ScoreID = ? LIMIT 1;"),
                            {scoreID}, &saved) ||
        !saved || saved->isEmpty())
        return {};
    const QString contestantID = saved->value(0, 0).toString();
    const QString contestant = saved->value(0, 1).toString();
    const QString eventType = saved->value(0, 2).toString();

    // The best of the contestant's other scores in the event type, through the index of the column asked.
    struct Kind {
        std::optional<double> value;
        QString column;
        QString order;
        int decimals;
    };
    // A lower time is better (ASC, 3 decimals) and higher points are better (DESC, 2 decimals). A
    // measure the saved score has no value for is skipped.
    const Kind kinds[] = {
        {ScoreResults::time(saved->value(0, 4)), QStringLiteral("TimeScore"), QStringLiteral("ASC"), 3},
        {ScoreResults::points(saved->value(0, 3)), QStringLiteral("PointScore"), QStringLiteral("DESC"), 2},
    };
    for (const Kind& kind : kinds) {
        if (!kind.value)
            continue;
        RecordSetPtr previous;
        // "> 0" leaves out scores without a result, "IS NOT ?" leaves out the saved score itself,
        // and ORDER BY with LIMIT 1 takes the best one. The column and order are inserted from the
        // fixed kinds above.
        const QString query = QStringLiteral("SELECT %1, City, EventDate FROM tblScores WHERE ContestantID = ? AND "
                                             "EventType = ? AND %1 > 0 AND ScoreID IS NOT ? ORDER BY %1 %2 LIMIT 1;")
                                  .arg(kind.column, kind.order);
        if (!connection.execute(query, {contestantID, eventType, scoreID}, &previous) || !previous ||
            previous->isEmpty())
            continue;
        const double was = previous->value(0, 0).toDouble();
        // A tie does not count as beaten. For example, a time of 14.2 against a best of 14.5 uses
        // ASC: 14.2 < 14.5, so the time is beaten.
        const bool beaten = kind.order == QLatin1String("ASC") ? *kind.value < was : *kind.value > was;
        if (!beaten)
            continue;
        // The line names the previous best's value, city and date.
        return QStringLiteral("New personal best for %1 in %2: %3 (was %4, %5, %6)")
            .arg(contestant.trimmed(), eventType, QString::number(*kind.value, 'f', kind.decimals),
                 QString::number(was, 'f', kind.decimals), previous->value(0, 1).toString(),
                 ShownDate::shortText(previous->value(0, 2).toDateTime().date()));
    }
    return {};
}
