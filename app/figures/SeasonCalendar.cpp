/*
 * Holds the book's season start month, its default and per-season mileage rates and its
 * vehicle-cost choice, read from and written back to the settings rows as name and value lists
 * that stay in step. seasonOf maps a date to the year its season starts in. name, seasonNamed,
 * caption, firstDay and lastDay turn that number to and from text and dates under the same start
 * month. isEarlier and sortNewestFirst put kUndated after every dated season, whatever its numeric
 * value.
 */
#include "SeasonCalendar.h"

#include "BookVocabulary.h"

#include <QDateTime>
#include <QRegularExpression>

#include <algorithm>

const QString SeasonCalendar::kVehicleCostsSetting = QStringLiteral("VehicleCosts");

namespace {
const QString kStandardMileageRate = QStringLiteral("StandardMileageRate");
// Only the text kActualCosts switches to actual costs on reading; any other text leaves the choice
// as it was.
const QString kActualCosts = QStringLiteral("ActualCosts");
} // namespace

// A start month outside 1 to 12 becomes January and a rate of 0 or less becomes 700, so every
// later method can rely on both.
SeasonCalendar::SeasonCalendar(int startMonth, int defaultRateTenthCents, QMap<int, int> seasonRates,
                               VehicleCosts vehicleCosts)
    : m_startMonth(startMonth >= 1 && startMonth <= 12 ? startMonth : 1),
      m_defaultRate(defaultRateTenthCents > 0 ? defaultRateTenthCents : kDefaultRateTenthCents),
      m_seasonRates(std::move(seasonRates)), m_vehicleCosts(vehicleCosts)
{
}

SeasonCalendar SeasonCalendar::fromSettings(const RecordSetPtr& settings)
{
    int startMonth = 1;
    int rate = kDefaultRateTenthCents;
    QMap<int, int> seasonRates;
    VehicleCosts vehicleCosts = VehicleCosts::StandardMileageRate;
    const QString seasonRatePrefix = BookVocabulary::kMileageRate + QLatin1Char(':');
    // Rows are read in order, so a later row with the same name wins; a null settings set gives
    // every default.
    for (int row = 0; settings && row < settings->rowCount(); ++row) {
        const QString name = settings->value(row, 0).toString();
        if (name == kVehicleCostsSetting) {
            if (settings->value(row, 1).toString() == kActualCosts)
                vehicleCosts = VehicleCosts::ActualCosts;
            continue;
        }
        bool ok = false;
        // Every other setting is a whole number; a row whose value does not read as one is skipped
        // and its default stays.
        const int value = settings->value(row, 1).toString().toInt(&ok);
        if (!ok)
            continue;
        if (name == BookVocabulary::kSeasonStartMonth) {
            startMonth = value;
        } else if (name == BookVocabulary::kMileageRate) {
            rate = value;
        } else if (name.startsWith(seasonRatePrefix)) {
            // A season's own rate row is named the mileage rate name, ":" and the season; a season
            // part that is no number, or a rate of 0 or less, is dropped.
            const int season = name.mid(seasonRatePrefix.size()).toInt(&ok);
            if (ok && value > 0)
                seasonRates.insert(season, value);
        }
    }
    return SeasonCalendar(startMonth, rate, seasonRates, vehicleCosts);
}

int SeasonCalendar::seasonOf(const QDate& date) const
{
    if (!date.isValid())
        return kUndated;
    // With seasons starting in September, 10 March 2025 falls in season 2024 and 1 September 2025
    // in season 2025.
    return date.month() >= m_startMonth ? date.year() : date.year() - 1;
}

QDate SeasonCalendar::storedDate(const QVariant& value)
{
    if (value.isNull())
        return {};
    if (value.typeId() == QMetaType::QDate)
        return value.toDate();
    return value.toDateTime().date();
}

QString SeasonCalendar::caption(std::optional<int> season) const
{
    if (!season)
        return QStringLiteral("All Seasons");
    return *season == kUndated ? name(*season) : QStringLiteral("Season %1").arg(name(*season));
}

bool SeasonCalendar::isEarlier(int season, int other)
{
    if (season == kUndated || other == kUndated)
        return season != kUndated && other == kUndated;
    return season < other;
}

void SeasonCalendar::sortNewestFirst(QList<int>& seasons)
{
    std::sort(seasons.begin(), seasons.end(), [](int a, int b) {
        if (a == kUndated || b == kUndated)
            return b == kUndated && a != kUndated;
        return a > b;
    });
}

QString SeasonCalendar::name(int season) const
{
    if (season == kUndated)
        return QStringLiteral("Undated");
    if (m_startMonth == 1)
        return QString::number(season);
    // The second year is two digits, zero-padded: season 2099 with a start month other than
    // January is "2099–00".
    return QStringLiteral("%1\u2013%2").arg(season).arg((season + 1) % 100, 2, 10, QLatin1Char('0'));
}

std::optional<int> SeasonCalendar::seasonNamed(const QString& text) const
{
    static const QRegularExpression named(QStringLiteral("^(\\d{4})(?:\\s*[\u2013-]\\s*(\\d{2}))?$"));
    const QRegularExpressionMatch match = named.match(text.trimmed());
    if (!match.hasMatch())
        return std::nullopt;
    const int season = match.captured(1).toInt();
    // The year it starts in alone names a season too; the second year only when the season runs into it.
    const QString nextYear = match.captured(2);
    // So "2025-26" names nothing when seasons start in January, and "2025-27" never names a
    // season.
    if (nextYear.isEmpty() || (m_startMonth != 1 && nextYear.toInt() == (season + 1) % 100))
        return season;
    return std::nullopt;
}

QDate SeasonCalendar::firstDay(int season) const
{
    return QDate(season, m_startMonth, 1);
}

QDate SeasonCalendar::lastDay(int season) const
{
    // Season 2025 starting in September runs from 1 September 2025 to 31 August 2026.
    return firstDay(season).addYears(1).addDays(-1);
}

int SeasonCalendar::rate(int season) const
{
    return m_seasonRates.value(season, m_defaultRate);
}

QStringList SeasonCalendar::settingNames() const
{
    QStringList names{BookVocabulary::kSeasonStartMonth, BookVocabulary::kMileageRate, kVehicleCostsSetting};
    // QMap walks seasons in ascending order, and settingValues walks the same map, so each name
    // lines up with its value.
    for (auto it = m_seasonRates.cbegin(); it != m_seasonRates.cend(); ++it)
        names << BookVocabulary::kMileageRate + QLatin1Char(':') + QString::number(it.key());
    return names;
}

QStringList SeasonCalendar::settingValues() const
{
    QStringList values{QString::number(m_startMonth), QString::number(m_defaultRate),
                       m_vehicleCosts == VehicleCosts::ActualCosts ? kActualCosts : kStandardMileageRate};
    for (auto it = m_seasonRates.cbegin(); it != m_seasonRates.cend(); ++it)
        values << QString::number(it.value());
    return values;
}

qint64 SeasonCalendar::mileageCents(qint64 miles, int rateTenthCents)
{
    // Adding 5 before dividing by 10 rounds half a cent up: 1 mile at 655 tenths is (655 + 5) / 10
    // = 66 cents.
    return (miles * rateTenthCents + 5) / 10;
}
