#include "SeasonCalendar.h"

#include "DatabaseSchema.h"

SeasonCalendar::SeasonCalendar(int startMonth, int defaultRateTenthCents, QMap<int, int> seasonRates)
    : m_startMonth(startMonth >= 1 && startMonth <= 12 ? startMonth : 1),
      m_defaultRate(defaultRateTenthCents > 0 ? defaultRateTenthCents : kDefaultRateTenthCents),
      m_seasonRates(std::move(seasonRates))
{
}

SeasonCalendar SeasonCalendar::fromSettings(const RecordSetPtr& settings)
{
    int startMonth = 1;
    int rate = kDefaultRateTenthCents;
    QMap<int, int> seasonRates;
    const QString seasonRatePrefix = DatabaseSchema::kMileageRate + QLatin1Char(':');
    for (int row = 0; settings && row < settings->rowCount(); ++row) {
        const QString name = settings->value(row, 0).toString();
        bool ok = false;
        const int value = settings->value(row, 1).toString().toInt(&ok);
        if (!ok)
            continue;
        if (name == DatabaseSchema::kSeasonStartMonth) {
            startMonth = value;
        } else if (name == DatabaseSchema::kMileageRate) {
            rate = value;
        } else if (name.startsWith(seasonRatePrefix)) {
            const int season = name.mid(seasonRatePrefix.size()).toInt(&ok);
            if (ok && value > 0)
                seasonRates.insert(season, value);
        }
    }
    return SeasonCalendar(startMonth, rate, seasonRates);
}

int SeasonCalendar::seasonOf(const QDate& date) const
{
    return date.month() >= m_startMonth ? date.year() : date.year() - 1;
}

QString SeasonCalendar::name(int season) const
{
    if (m_startMonth == 1)
        return QString::number(season);
    return QStringLiteral("%1\u2013%2").arg(season).arg((season + 1) % 100, 2, 10, QLatin1Char('0'));
}

QDate SeasonCalendar::firstDay(int season) const
{
    return QDate(season, m_startMonth, 1);
}

QDate SeasonCalendar::lastDay(int season) const
{
    return firstDay(season).addYears(1).addDays(-1);
}

int SeasonCalendar::rate(int season) const
{
    return m_seasonRates.value(season, m_defaultRate);
}

QStringList SeasonCalendar::settingNames() const
{
    QStringList names{DatabaseSchema::kSeasonStartMonth, DatabaseSchema::kMileageRate};
    for (auto it = m_seasonRates.cbegin(); it != m_seasonRates.cend(); ++it)
        names << DatabaseSchema::kMileageRate + QLatin1Char(':') + QString::number(it.key());
    return names;
}

QStringList SeasonCalendar::settingValues() const
{
    QStringList values{QString::number(m_startMonth), QString::number(m_defaultRate)};
    for (auto it = m_seasonRates.cbegin(); it != m_seasonRates.cend(); ++it)
        values << QString::number(it.value());
    return values;
}

qint64 SeasonCalendar::mileageCents(qint64 miles, int rateTenthCents)
{
    return (miles * rateTenthCents + 5) / 10;
}
