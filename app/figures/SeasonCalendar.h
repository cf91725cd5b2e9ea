#pragma once

#include "RecordSet.h"

#include <QDate>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <optional>

// The book's seasons and mileage rates, as stored with the book: the month a season starts in (a season is named
// by the year it starts in, "2025", or by both years when it does not start in January, "2025–26"), and the
// mileage rate in tenths of a cent per mile, with an optional rate of its own for a season, and which vehicle
// costs the net counts. A row without a date (none, empty text, or text that is no date) is in the season
// "Undated", which comes after every dated season.
class SeasonCalendar {
public:
    static constexpr int kDefaultRateTenthCents = 700;
    // The season of the rows without a date.
    static constexpr int kUndated = 0;
    static const QString kVehicleCostsSetting;

    // The tax rules take one or the other: the rate per mile (which stands for fuel and wear) or what the vehicle
    // actually cost (fuel and its other costs).
    enum class VehicleCosts { StandardMileageRate, ActualCosts };

    SeasonCalendar() = default;
    SeasonCalendar(int startMonth, int defaultRateTenthCents, QMap<int, int> seasonRates = {},
                   VehicleCosts vehicleCosts = VehicleCosts::StandardMileageRate);
    // From the book's settings rows (Name, Value); a missing or unreadable setting keeps its default.
    static SeasonCalendar fromSettings(const RecordSetPtr& settings);

    int startMonth() const { return m_startMonth; }
    int defaultRate() const { return m_defaultRate; }
    const QMap<int, int>& seasonRates() const { return m_seasonRates; }
    VehicleCosts vehicleCosts() const { return m_vehicleCosts; }

    // The year the season holding the date starts in; kUndated for a date that is not valid.
    int seasonOf(const QDate& date) const;
    // The date of a stored value: invalid for none, empty text or text that is no date.
    static QDate storedDate(const QVariant& value);
    // The season of a stored date value, kUndated when there is no date.
    int seasonOfStored(const QVariant& value) const { return seasonOf(storedDate(value)); }
    // "2025", "2025–26", or "Undated".
    QString name(int season) const;
    // The dated season a name names: as name() writes it, typed with a hyphen ("2025-26"), or the year it starts
    // in; none for text that is no such name.
    std::optional<int> seasonNamed(const QString& text) const;
    // The title of a report of one season ("Season 2025", "Undated") or of all ("All Seasons").
    QString caption(std::optional<int> season) const;
    // Seasons in time order, the undated one after every dated one.
    static bool isEarlier(int season, int other);
    // Newest first, the undated season last: the order of the season pickers.
    static void sortNewestFirst(QList<int>& seasons);
    QDate firstDay(int season) const;
    QDate lastDay(int season) const;
    // The rate of the season in tenths of a cent per mile.
    int rate(int season) const;

    // The settings as the book stores them.
    QStringList settingNames() const;
    QStringList settingValues() const;

    // Miles at a rate, in whole cents, half a cent rounded up.
    static qint64 mileageCents(qint64 miles, int rateTenthCents);

private:
    int m_startMonth = 1;
    int m_defaultRate = kDefaultRateTenthCents;
    QMap<int, int> m_seasonRates;
    VehicleCosts m_vehicleCosts = VehicleCosts::StandardMileageRate;
};
