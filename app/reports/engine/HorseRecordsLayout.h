#pragma once

#include "HorseRecords.h"
#include "RecordSet.h"
#include "ReportDefinition.h"

// Horse records: one group per horse with its first and last run, event types and riders, then a ruled table of
// its whole record, each event type and each season. Portrait, 10400 twips wide.
class HorseRecordsLayout {
public:
    static constexpr qreal kWidth = 10400;

    // seasonCaption names the seasons shown ("Season 2026", "All Seasons") under the report's caption.
    static ReportDefinition definition(const QString& seasonCaption,
                                       const QPageSize& paper = ReportDefinition::paperFor(QLocale::system()));
    // One row per line of the report: the horse's own fields (HorseKey, Horse, FirstRun, LastRun, EventTypes,
    // Riders) beside the line's (Line, Runs, BestTime, AverageTime, BestPoints, AveragePoints, Firsts, Seconds,
    // Thirds, OtherPlaces, PrizeMoney; no figure prints empty).
    static RecordSetPtr rows(const QList<HorseRecord>& horses);
};
