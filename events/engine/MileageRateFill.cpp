/*
 * Turns a version-4 book's settings rows into dated rate rows in two passes. The first pass
 * gathers the start month, the default rate and the rate of each season. The second builds a QMap
 * keyed by first day, which yields the rows in date order; an insert at an existing date replaces
 * that date's rate.
 */
#include "MileageRateFill.h"

#include "BookVocabulary.h"
#include "StorableDate.h"

#include <QMap>

#include <algorithm>

namespace {
// Only an upper cap; callers pass only rates above 0.
int storableRate(int rate)
{
    // The seasons' rules took any rate above 0; the table holds the widest any form takes.
    return std::min(rate, MileageRateFill::kMostRateTenthCents);
}
} // namespace

namespace MileageRateFill {
QDate earliestDate()
{
    return QDate(StorableDate::kEarliestYear, 1, 1);
}

QString storedDate(const QDate& date)
{
    return date.toString(QStringLiteral("yyyy-MM-dd"));
}

QList<Row> fromSettings(const RecordSetPtr& settings)
{
    // As SeasonCalendar::fromSettings reads them, so that every date keeps the rate it had.
    int startMonth = 1;
    int defaultRate = kDefaultRateTenthCents;
    QMap<int, int> seasonRates;
    const QString seasonRatePrefix = BookVocabulary::kMileageRate + QLatin1Char(':');
    // Null settings give a single row: the default rate from earliestDate().
    for (int row = 0; settings && row < settings->rowCount(); ++row) {
        const QString name = settings->value(row, 0).toString();
        bool ok = false;
        const int value = settings->value(row, 1).toString().toInt(&ok);
        // A value that is not a whole number is skipped, so the setting keeps its default.
        if (!ok)
            continue;
        if (name == BookVocabulary::kSeasonStartMonth) {
            startMonth = value;
        } else if (name == BookVocabulary::kMileageRate) {
            defaultRate = value;
        } else if (name.startsWith(seasonRatePrefix)) {
            const int season = name.mid(seasonRatePrefix.size()).toInt(&ok);
            // Season rates of 0 or below are ignored, as is a name whose year is not a number.
            if (ok && value > 0)
                seasonRates.insert(season, value);
        }
    }
    // A start month outside 1 to 12 falls back to January.
    if (startMonth < 1 || startMonth > 12)
        startMonth = 1;
    defaultRate = storableRate(defaultRate > 0 ? defaultRate : kDefaultRateTenthCents);

    const QDate earliest = earliestDate();
    const QDate latest(StorableDate::kLatestYear, 12, 31);
    QMap<QDate, int> rates{{earliest, defaultRate}};
    for (auto season = seasonRates.cbegin(); season != seasonRates.cend(); ++season) {
        const int year = season.key();
        // Seasons wholly outside the dates the book stores hold no entry.
        if (year < StorableDate::kEarliestYear - 1 || year > StorableDate::kLatestYear)
            continue;
        const QDate first(year, startMonth, 1);
        const QDate next(year + 1, startMonth, 1);
        if (next <= earliest)
            continue;
        // With start month 7, season kEarliestYear-1 starts before earliest, so its rate replaces
        // the default at earliest and applies until 1 July.
        rates.insert(std::max(first, earliest), storableRate(season.value()));
        // Seasons 2020 and 2021 with start month 4 give rows from 2020-04-01, 2021-04-01, then the
        // default again from 2022-04-01. No default row is added past the latest stored date.
        if (!seasonRates.contains(year + 1) && next <= latest)
            rates.insert(next, defaultRate);
    }
    QList<Row> rows;
    for (auto rate = rates.cbegin(); rate != rates.cend(); ++rate)
        rows.append({rate.key(), rate.value()});
    return rows;
}
} // namespace MileageRateFill
