#pragma once

#include "RecordSet.h"
#include "ReportDefinition.h"
#include "SeasonEarnings.h"

// Season earnings: one group per contestant and season with the season's events, prize money and best placing,
// then a ruled row per event type with its own figures and best points and time; the report ends with the
// totals of every contestant. Portrait, 10000 twips wide.
class SeasonEarningsLayout {
public:
    static constexpr qreal kWidth = 10000;

    // seasonCaption names the seasons shown ("Season 2026", "All Seasons") under the report's caption.
    static ReportDefinition definition(const QString& seasonCaption,
                                       const QPageSize& paper = ReportDefinition::paperFor(QLocale::system()));
    // The report's rows: one per contestant, season and event type, in the order of the figures, each carrying its
    // season's figures (Season, SeasonEvents, SeasonPrizeMoney, SeasonBestPlace) beside the event type's own
    // (EventType, Events, PrizeMoney, BestPlace, BestPoints, BestTime; no best prints empty).
    static RecordSetPtr rows(const QList<SeasonEarnings>& seasons);
};
