/*
 * Collects, for each contestant and event type in the score rows, the best mark in four measures
 * and the count of wins, optionally limited to one season. Rows are folded into a hash keyed by ID
 * and event type. A ContestantNames pass then gives all of one contestant's entries the same
 * printed name, and the list is sorted for printing.
 */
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
    // City is required here though ScoreDetailColumns::complete leaves it out, since every Mark
    // carries one.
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
        // The first row sets a name, and a later dated row no older than the newest date kept
        // replaces it, so of rows in date order the last dated spelling is kept.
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
            // Comparison is strict, so an equal value keeps the earlier row's mark; lower wins for
            // time and placing, higher for points and cheque, and an empty value changes nothing.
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
        // A placing without a number gives an empty optional, which never equals 1.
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
    // Each (ID, event type) pair occurs once, and the collator never calls different texts equal,
    // so this order is total and std::sort needs no stability.
    std::sort(result.begin(), result.end(), [&collator](const PersonalBests& a, const PersonalBests& b) {
        if (const int byName = collator.compare(a.contestant, b.contestant); byName != 0)
            return byName < 0;
        if (a.contestantID != b.contestantID)
            return a.contestantID < b.contestantID;
        return collator.compare(a.eventType, b.eventType) < 0;
    });
    return result;
}
