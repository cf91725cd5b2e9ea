#pragma once

#include "MileageLog.h"
#include "RecordSet.h"
#include "ReportDefinition.h"

// The mileage log: one group per contestant and year with a ruled row per trip (date, destination, business
// purpose, distance with its unit, rate per unit, deduction) and the year's totals at its end (trips, the distance
// in each unit driven, the deduction). Landscape, 14300 twips wide (Letter's and A4's body).
class MileageLogLayout {
public:
    static constexpr qreal kWidth = 14300;

    // The year shown, and the contestant when the log is one contestant's (empty: all of them); the report's last
    // lines say when it holds no trips, and how many entries without a date no year's log holds.
    static ReportDefinition definition(int year, const QString& contestant, const QList<MileageLog>& logs,
                                       int undatedTrips,
                                       const QPageSize& paper = ReportDefinition::paperFor(QLocale::system()));
    // One row per trip, each carrying its year's totals.
    static RecordSetPtr rows(const QList<MileageLog>& logs);
    // "1,234 mi"; "$0.655/mi".
    static QString distanceText(qint64 distance, const QString& unit);
    static QString rateText(int rateTenthCents, const QString& unit);
};
