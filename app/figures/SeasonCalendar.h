#pragma once

#include "RecordSet.h"

#include <QDate>
#include <QMap>
#include <QString>
#include <QStringList>

// The book's seasons and mileage rates, as stored with the book: the month a season starts in (a season is named
// by the year it starts in, "2025", or by both years when it does not start in January, "2025–26"), and the
// mileage rate in tenths of a cent per mile, with an optional rate of its own for a season.
class SeasonCalendar {
public:
    static constexpr int kDefaultRateTenthCents = 700;

    SeasonCalendar() = default;
    SeasonCalendar(int startMonth, int defaultRateTenthCents, QMap<int, int> seasonRates = {});
    // From the book's settings rows (Name, Value); a missing or unreadable setting keeps its default.
    static SeasonCalendar fromSettings(const RecordSetPtr& settings);

    int startMonth() const { return m_startMonth; }
    int defaultRate() const { return m_defaultRate; }
    const QMap<int, int>& seasonRates() const { return m_seasonRates; }

    // The year the season holding the date starts in.
    int seasonOf(const QDate& date) const;
    QString name(int season) const;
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
};
