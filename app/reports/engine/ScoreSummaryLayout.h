#pragma once

#include "ReportDefinition.h"

// The score summary by contestant: one group per contestant and event type, its scores as ruled table rows under
// column headings, and a block of totals, averages, lows and highs after each group. Landscape, 14000 twips wide.
class ScoreSummaryLayout {
public:
    static constexpr qreal kWidth = 14000;

    static ReportDefinition definition(const QPageSize& paper = ReportDefinition::paperFor(QLocale::system()));
};
