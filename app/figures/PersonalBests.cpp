#include "PersonalBests.h"

#include "ContestantNames.h"
#include "NameCollation.h"
#include "ScoreDetailColumns.h"
#include "ScoreResults.h"
#include "ShownDate.h"

#include <QDateTime>
#include <QHash>

#include <algorithm>

namespace {
using Columns = ScoreDetailColumns;

} // namespace

QList<PersonalBests> PersonalBests::of(const RecordSet& scores, std::optional<int> season,
                                       const SeasonCalendar& calendar)
{
    const Columns columns(scores);
    if (!columns.complete() || columns.city < 0)
        return {};
    struct Entry {
        PersonalBests bests;
        QDate newest;
    };
    QHash<QPair<QString, QString>, Entry> entries;
    for (int row = 0; row < scores.rowCount(); ++row) {
        const QDate date = SeasonCalendar::storedDate(scores.value(row, columns.date));
        if (season && calendar.seasonOf(date) != *season)
            continue;
        const QString id = scores.value(row, columns.contestantID).toString();
        const QString eventType = scores.value(row, columns.eventType).toString();
        Entry& entry = entries[{id, eventType}];
        PersonalBests& bests = entry.bests;
        bests.contestantID = id;
        bests.eventType = eventType;
        if (bests.contestant.isEmpty() || (date.isValid() && date >= entry.newest)) {
            bests.contestant = scores.value(row, columns.contestant).toString();
            entry.newest = date;
        }
        const QString place = scores.value(row, columns.place).toString().trimmed();
        const Mark mark{0.0, place, date, scores.value(row, columns.city).toString(),
                        scores.value(row, columns.horse).toString().trimmed()};
        auto take = [&mark](std::optional<Mark>& best, std::optional<double> value, bool higherWins) {
            if (!value)
                return;
            if (best && (higherWins ? *value <= best->value : *value >= best->value))
                return;
            best = mark;
            best->value = *value;
        };
        take(bests.fastestTime, ScoreResults::time(scores.value(row, columns.time)), false);
        take(bests.highestPoints, ScoreResults::points(scores.value(row, columns.points)), true);
        take(bests.biggestCheque, ScoreResults::amount(scores.value(row, columns.award)), true);
        const std::optional<int> placeNumber = ScoreResults::placeNumber(place);
        take(bests.bestPlacing, placeNumber ? std::optional<double>(*placeNumber) : std::nullopt, false);
        if (placeNumber == 1)
            ++bests.wins;
    }

    ContestantNames names;
    for (const Entry& entry : std::as_const(entries))
        names.see(entry.bests.contestantID, entry.bests.contestant, entry.newest);
    QList<PersonalBests> result;
    result.reserve(entries.size());
    for (const Entry& entry : std::as_const(entries)) {
        result.append(entry.bests);
        result.last().contestant = names.of(entry.bests.contestantID);
    }
    const NameCollation collator;
    std::sort(result.begin(), result.end(), [&collator](const PersonalBests& a, const PersonalBests& b) {
        if (const int byName = collator.compare(a.contestant, b.contestant); byName != 0)
            return byName < 0;
        if (a.contestantID != b.contestantID)
            return a.contestantID < b.contestantID;
        return collator.compare(a.eventType, b.eventType) < 0;
    });
    return result;
}

QString PersonalBests::newBestAnnouncement(Connection& connection, const QString& scoreID)
{
    RecordSetPtr saved;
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
    const Kind kinds[] = {
        {ScoreResults::time(saved->value(0, 4)), QStringLiteral("TimeScore"), QStringLiteral("ASC"), 3},
        {ScoreResults::points(saved->value(0, 3)), QStringLiteral("PointScore"), QStringLiteral("DESC"), 2},
    };
    for (const Kind& kind : kinds) {
        if (!kind.value)
            continue;
        RecordSetPtr previous;
        const QString query = QStringLiteral("SELECT %1, City, EventDate FROM tblScores WHERE ContestantID = ? AND "
                                             "EventType = ? AND %1 > 0 AND ScoreID IS NOT ? ORDER BY %1 %2 LIMIT 1;")
                                  .arg(kind.column, kind.order);
        if (!connection.execute(query, {contestantID, eventType, scoreID}, &previous) || !previous ||
            previous->isEmpty())
            continue;
        const double was = previous->value(0, 0).toDouble();
        const bool beaten = kind.order == QLatin1String("ASC") ? *kind.value < was : *kind.value > was;
        if (!beaten)
            continue;
        return QStringLiteral("New personal best for %1 in %2: %3 (was %4, %5, %6)")
            .arg(contestant.trimmed(), eventType, QString::number(*kind.value, 'f', kind.decimals),
                 QString::number(was, 'f', kind.decimals), previous->value(0, 1).toString(),
                 ShownDate::shortText(previous->value(0, 2).toDateTime().date()));
    }
    return {};
}
