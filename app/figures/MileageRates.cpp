/*
 * Keeps a book's dated mileage rates as a list sorted by start date whose first entry always sits
 * on earliestDate(), and converts rates and unit names. fromRecordSet reads the two columns and
 * passes the pairs to fromList, which drops what the book cannot store, lets the last rate given
 * for a day win and supplies the default for the earliest date. rateOn then searches that sorted
 * list.
 */
#include "MileageRates.h"

#include "BookVocabulary.h"
#include "StorableDate.h"

#include <QMap>

#include <algorithm>

MileageRates::MileageRates() : m_rates{{earliestDate(), kDefaultTenthCents}} {}

QDate MileageRates::earliestDate()
{
    return QDate(StorableDate::kEarliestYear, 1, 1);
}

MileageRates MileageRates::fromRecordSet(const RecordSetPtr& rows)
{
    QList<MileageRate> rates;
    const int dateColumn = rows ? rows->columnIndex(QStringLiteral("FromDate")) : -1;
    const int rateColumn = rows ? rows->columnIndex(QStringLiteral("RateTenthCents")) : -1;
    for (int row = 0; dateColumn >= 0 && rateColumn >= 0 && row < rows->rowCount(); ++row) {
        bool ok = false;
        const int rate = rows->value(row, rateColumn).toInt(&ok);
        const QDate from = QDate::fromString(rows->value(row, dateColumn).toString(), Qt::ISODate);
        // A rate that is not a number becomes 0, which fromList discards, as it does a date that
        // is not ISO text.
        rates.append({from, ok ? rate : 0});
    }
    return fromList(rates);
}

MileageRates MileageRates::fromList(QList<MileageRate> rates)
{
    // One rate a day, the last given winning; a day the book cannot hold or a rate out of range is no rate.
    QMap<QDate, int> byDate;
    for (const MileageRate& rate : rates) {
        if (rate.from.isValid() && rate.from >= earliestDate() && rate.from.year() <= StorableDate::kLatestYear &&
            rate.tenthCents >= 1 && rate.tenthCents <= kMostTenthCents)
            byDate.insert(rate.from, rate.tenthCents);
    }
    // rateOn relies on the list starting at earliestDate() to find a rate for every day from then
    // on.
    if (!byDate.contains(earliestDate()))
        byDate.insert(earliestDate(), kDefaultTenthCents);
    MileageRates result;
    // The default-constructed result already holds the default rate; it is cleared so the map's
    // entries, in date order, form the whole list.
    result.m_rates.clear();
    for (auto it = byDate.cbegin(); it != byDate.cend(); ++it)
        result.m_rates.append({it.key(), it.value()});
    return result;
}

int MileageRates::rateOn(const QDate& date) const
{
    const QDate day = date.isValid() ? date : QDate::currentDate();
    // The last rate from the day or before; the first holds from the earliest date on, so one always does.
    const auto after = std::upper_bound(m_rates.cbegin(), m_rates.cend(), day,
                                        [](const QDate& d, const MileageRate& rate) { return d < rate.from; });
    // With rates of 700 from the earliest date and 655 from 2023-01-01, a day in June 2022 finds
    // upper_bound at the 2023 rate, so the one before, 700, applies.
    return after == m_rates.cbegin() ? m_rates.first().tenthCents : std::prev(after)->tenthCents;
}

QList<QDate> MileageRates::fromDates() const
{
    QList<QDate> dates;
    for (const MileageRate& rate : m_rates)
        dates << rate.from;
    return dates;
}

QList<qint32> MileageRates::tenthCents() const
{
    QList<qint32> values;
    for (const MileageRate& rate : m_rates)
        values << rate.tenthCents;
    return values;
}

QString MileageRates::bookUnit(const RecordSetPtr& settings)
{
    for (int row = 0; settings && row < settings->rowCount(); ++row) {
        // The first settings row with this name decides; any value but the kilometres word means
        // miles.
        if (settings->value(row, 0).toString() == BookVocabulary::kDistanceUnit)
            return settings->value(row, 1).toString() == BookVocabulary::kKilometres ? BookVocabulary::kKilometresUnit
                                                                                     : BookVocabulary::kMilesUnit;
    }
    return BookVocabulary::kMilesUnit;
}

QString MileageRates::unitNamed(const QString& text)
{
    const QString name = text.trimmed().toLower();
    if (name == QLatin1String("mi") || name == QLatin1String("mile") || name == QLatin1String("miles"))
        return BookVocabulary::kMilesUnit;
    if (name == QLatin1String("km") || name == QLatin1String("kilometre") || name == QLatin1String("kilometres") ||
        name == QLatin1String("kilometer") || name == QLatin1String("kilometers"))
        return BookVocabulary::kKilometresUnit;
    return {};
}

int MileageRates::rateInUnit(int tenthCents, const QString& fromUnit, const QString& toUnit)
{
    // A mile is exactly 1.609344 km: whole numbers only, rounded half up.
    constexpr qint64 kMetresPerMileMillionths = 1609344;
    constexpr qint64 kMillion = 1000000;
    qint64 rate = tenthCents;
    if (fromUnit == BookVocabulary::kMilesUnit && toUnit == BookVocabulary::kKilometresUnit)
        rate = (rate * kMillion + kMetresPerMileMillionths / 2) / kMetresPerMileMillionths;
    else if (fromUnit == BookVocabulary::kKilometresUnit && toUnit == BookVocabulary::kMilesUnit)
        rate = (rate * kMetresPerMileMillionths + kMillion / 2) / kMillion;
    // Kept within 1 and kMostTenthCents, the range fromList accepts.
    return static_cast<int>(std::clamp<qint64>(rate, 1, kMostTenthCents));
}
