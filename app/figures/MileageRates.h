#pragma once

#include "RecordSet.h"

#include <QDate>
#include <QList>
#include <QString>

// A mileage rate and the day it holds from; it holds until the day before the next rate's.
struct MileageRate {
    QDate from;
    // Tenths of a cent per unit of distance (a mile or a kilometre, as the book's entries are kept).
    int tenthCents = 0;
    bool operator==(const MileageRate&) const = default;
};

// The book's mileage rates by date, per unit of the book's distance setting (tblMoney's mileage entries take the rate
// in force on their date when they are made, and keep it). There is always a rate: from the earliest date the book
// stores, the default 0.70 when the book holds none.
class MileageRates {
public:
    static constexpr int kDefaultTenthCents = 700;
    static constexpr int kMostTenthCents = 1000000;

    // The default rate alone.
    MileageRates();
    // The rows of LoadMileageRates (FromDate, RateTenthCents) in any order; rows whose date or rate the book could
    // not hold are left out, and the earliest date gets the default when no row covers it.
    static MileageRates fromRecordSet(const RecordSetPtr& rows);
    // Rates as given (ordered by date here), with the same repairs as fromRecordSet.
    static MileageRates fromList(QList<MileageRate> rates);

    // 1 January of the earliest year the book stores: the first rate's date.
    static QDate earliestDate();

    // The rate in force on the day; for an invalid date, the rate in force today.
    int rateOn(const QDate& date) const;
    // In date order, the first from earliestDate().
    const QList<MileageRate>& rates() const { return m_rates; }

    // The stored unit of a distance ("mi" or "km") from the book's DistanceUnit setting (settings rows Name,
    // Value): kilometres when it says "Kilometres", else miles.
    static QString bookUnit(const RecordSetPtr& settings);
    // The unit a written unit names ("mi", "miles", "km", "kilometres", "kilometers", any case, blanks around it),
    // or an empty text when it names none.
    static QString unitNamed(const QString& text);
    // A rate per fromUnit as the rate per toUnit, to the nearest tenth of a cent and at least 1.
    static int rateInUnit(int tenthCents, const QString& fromUnit, const QString& toUnit);

    // As SaveMileageRates takes them.
    QList<QDate> fromDates() const;
    QList<qint32> tenthCents() const;

private:
    QList<MileageRate> m_rates;
};
