/*
 * Turns score rows into one record per horse. of() folds each row into a Horse by key, feeding one
 * Tally for all runs, one per event type and one per season. It then turns the sums into Figures,
 * ranks every listed name in one NameCollation pass and sorts the horses by chosen name. seasons()
 * walks the same rows only to list the seasons that hold a named horse. RowReader caches key and
 * date work that many rows share. Both return empty when the score columns are incomplete.
 */
#include "HorseRecords.h"

#include "MoneySum.h"
#include "NameCollation.h"
#include "ScoreDetailColumns.h"
#include "ScoreResults.h"
#include "SeasonMoney.h"

#include <QDateTime>
#include <QHash>
#include <QMap>
#include <QSet>

#include <algorithm>
#include <utility>
#include <vector>

namespace {
using Columns = ScoreDetailColumns;

// Sums kept while the runs are read; the averages are worked out at the end.
struct Tally {
    HorseRecord::Figures figures;
    double timeSum = 0.0;
    int times = 0;
    double pointSum = 0.0;
    int pointCount = 0;

    void add(std::optional<double> time, std::optional<double> points, qint64 award, const QString& place)
    {
        ++figures.runs;
        MoneySum::addTo(&figures.prizeCents, award);
        if (time) {
            timeSum += *time;
            ++times;
            // A lower time is better and higher points are better, so the best time keeps the
            // minimum and best points the maximum.
            if (!figures.bestTime || *time < *figures.bestTime)
                figures.bestTime = time;
        }
        if (points) {
            pointSum += *points;
            ++pointCount;
            if (!figures.bestPoints || *points > *figures.bestPoints)
                figures.bestPoints = points;
        }
        // A blank place counts toward no placing. Any other place that is not 1, 2 or 3 counts as
        // another place, including one placeNumber cannot read (taken as 0).
        if (place.trimmed().isEmpty())
            return;
        switch (ScoreResults::placeNumber(place).value_or(0)) {
        case 1:
            ++figures.firsts;
            break;
        case 2:
            ++figures.seconds;
            break;
        case 3:
            ++figures.thirds;
            break;
        default:
            ++figures.otherPlaces;
            break;
        }
    }

    // With results only for one event type's runs.
    HorseRecord::Figures finished(const QString& name, bool withResults) const
    {
        HorseRecord::Figures result = figures;
        result.name = name;
        // Without results, the bests are dropped and no averages are made, so only the event-type
        // tallies carry times and points.
        if (!withResults) {
            result.bestTime.reset();
            result.bestPoints.reset();
            return result;
        }
        if (times > 0)
            result.averageTime = timeSum / times;
        if (pointCount > 0)
            result.averagePoints = pointSum / pointCount;
        return result;
    }
};

struct Horse {
    QString key;
    // Runs per trimmed spelling; the record is named by the spelling with the most runs.
    QHash<QString, int> spellings;
    // The order spellings were first met, so that equal counts pick the earliest.
    QStringList spellingOrder;
    Tally total;
    QMap<QString, Tally> eventTypes;
    QMap<int, Tally> seasons;
    // Contestant identifier to name; each later row overwrites the name.
    QMap<QString, QString> riders;
    QDate firstRun;
    QDate lastRun;
};

// Many runs share a spelling and a day: each is worked out once.
class RowReader {
public:
    // Keys are cached per raw spelling, so each differently padded spelling is folded once.
    QString key(const QVariant& horse)
    {
        const QString spelling = horse.toString();
        auto found = m_keys.constFind(spelling);
        if (found == m_keys.cend())
            found = m_keys.insert(spelling, HorseRecord::keyOf(spelling));
        return *found;
    }

    QDate date(const QVariant& value)
    {
        // Only text dates are cached; a value of any other type goes to storedDate every time.
        if (value.typeId() != QMetaType::QString)
            return SeasonCalendar::storedDate(value);
        const QString text = value.toString();
        auto found = m_dates.constFind(text);
        if (found == m_dates.cend())
            found = m_dates.insert(text, SeasonCalendar::storedDate(value));
        return *found;
    }

private:
    QHash<QString, QString> m_keys;
    QHash<QString, QDate> m_dates;
};

// In name order by the texts' places among all the names of the records (see NameCollation::places).
QStringList collated(const QStringList& texts, const QHash<QString, int>& place)
{
    // Pairs of (place, input index): sorting them orders by collation place, and equal places keep
    // the input order. A text missing from place gets 0.
    std::vector<std::pair<int, qsizetype>> order;
    order.reserve(static_cast<size_t>(texts.size()));
    for (qsizetype i = 0; i < texts.size(); ++i)
        order.emplace_back(place.value(texts.at(i)), i);
    std::sort(order.begin(), order.end());
    QStringList sorted;
    sorted.reserve(texts.size());
    for (const auto& [rank, index] : order)
        sorted.append(texts.at(index));
    return sorted;
}
} // namespace

QString HorseRecord::keyOf(const QString& horse)
{
    // " Star " and "STAR" give the same key. A blank name gives an empty key, which the callers
    // skip.
    return horse.trimmed().toCaseFolded();
}

QList<int> HorseRecord::seasons(const RecordSet& scores, const SeasonCalendar& calendar)
{
    const Columns columns(scores);
    if (!columns.complete())
        return {};
    QSet<int> found;
    RowReader reader;
    for (int row = 0; row < scores.rowCount(); ++row) {
        if (reader.key(scores.value(row, columns.horse)).isEmpty())
            continue;
        // The set drops repeated seasons; sortNewestFirst then orders what remains.
        found.insert(calendar.seasonOf(reader.date(scores.value(row, columns.date))));
    }
    QList<int> result(found.cbegin(), found.cend());
    SeasonCalendar::sortNewestFirst(result);
    return result;
}

QList<HorseRecord> HorseRecord::of(const RecordSet& scores, std::optional<int> season, const SeasonCalendar& calendar)
{
    const Columns columns(scores);
    if (!columns.complete())
        return {};
    QHash<QString, Horse> horses;
    RowReader reader;
    for (int row = 0; row < scores.rowCount(); ++row) {
        const QString horseKey = reader.key(scores.value(row, columns.horse));
        if (horseKey.isEmpty())
            continue;
        // The counted spelling is trimmed but keeps its case, while the key also folds case.
        const QString spelling = scores.value(row, columns.horse).toString().trimmed();
        const QDate date = reader.date(scores.value(row, columns.date));
        const int runSeason = calendar.seasonOf(date);
        // The season is needed both to filter rows and to file the run, so it is worked out before
        // the skip.
        if (season && runSeason != *season)
            continue;
        Horse& horse = horses[horseKey];
        horse.key = horseKey;
        if (!horse.spellings.contains(spelling))
            horse.spellingOrder.append(spelling);
        ++horse.spellings[spelling];

        const std::optional<double> time = ScoreResults::time(scores.value(row, columns.time));
        const std::optional<double> points = ScoreResults::points(scores.value(row, columns.points));
        const qint64 award = SeasonMoney::centsOf(scores.value(row, columns.award).toDouble());
        const QString place = scores.value(row, columns.place).toString();
        horse.total.add(time, points, award, place);
        horse.eventTypes[scores.value(row, columns.eventType).toString()].add(time, points, award, place);
        horse.seasons[runSeason].add(time, points, award, place);
        // The name of the newest run, as the scores arrive in date order.
        horse.riders.insert(scores.value(row, columns.contestantID).toString(),
                            scores.value(row, columns.contestant).toString());
        // Undated runs count in the tallies but leave the first and last run untouched.
        if (date.isValid()) {
            if (!horse.firstRun.isValid() || date < horse.firstRun)
                horse.firstRun = date;
            if (!horse.lastRun.isValid() || date > horse.lastRun)
                horse.lastRun = date;
        }
    }

    // Every name a record lists, put in name order once: collating list by list compared the same names again and
    // again.
    QSet<QString> names;
    // Event types, rider names and spellings are ranked in one places() call, and these ranks
    // order every list below.
    for (const Horse& horse : std::as_const(horses)) {
        for (auto it = horse.eventTypes.cbegin(); it != horse.eventTypes.cend(); ++it)
            names.insert(it.key());
        for (const QString& rider : horse.riders)
            names.insert(rider);
        for (const QString& spelling : horse.spellingOrder)
            names.insert(spelling);
    }
    const QHash<QString, int> place = NameCollation().places(names.values());

    QList<HorseRecord> result;
    result.reserve(horses.size());
    for (const Horse& horse : std::as_const(horses)) {
        HorseRecord record;
        record.key = horse.key;
        int most = 0;
        // spellingOrder with a strict > keeps the earliest spelling on equal counts: Star 2 met
        // before STAR 2 gives Star.
        for (const QString& spelling : horse.spellingOrder) {
            if (horse.spellings.value(spelling) > most) {
                most = horse.spellings.value(spelling);
                record.horse = spelling;
            }
        }
        // Totals and seasons are finished without results, so only byEventType holds bests and
        // averages.
        record.total = horse.total.finished({}, false);
        for (auto it = horse.eventTypes.cbegin(); it != horse.eventTypes.cend(); ++it)
            record.byEventType.append(it.value().finished(it.key(), true));
        QList<int> seasonOrder = horse.seasons.keys();
        // Seasons follow SeasonCalendar::isEarlier, not the map's numeric key order.
        std::sort(seasonOrder.begin(), seasonOrder.end(), &SeasonCalendar::isEarlier);
        for (const int runSeason : seasonOrder) {
            record.bySeason.append(horse.seasons.value(runSeason).finished(calendar.name(runSeason), false));
            record.bySeason.last().undated = runSeason == SeasonCalendar::kUndated;
            record.bySeason.last().heading = calendar.caption(runSeason);
        }
        record.eventTypes = collated(horse.eventTypes.keys(), place);
        // Rider names are deduplicated, so two identifiers under one name list it once.
        record.riders = collated(QSet<QString>(horse.riders.cbegin(), horse.riders.cend()).values(), place);
        record.firstRun = horse.firstRun;
        record.lastRun = horse.lastRun;
        result.append(std::move(record));
    }
    // Horses sort by the collation place of their chosen name, and by key when places are equal,
    // so the order does not depend on the hash.
    std::sort(result.begin(), result.end(), [&place](const HorseRecord& a, const HorseRecord& b) {
        if (const int byName = place.value(a.horse) - place.value(b.horse); byName != 0)
            return byName < 0;
        return a.key < b.key;
    });
    return result;
}
