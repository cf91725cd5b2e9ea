#pragma once

#include "ReportBand.h"
#include "ReportDefinition.h"

#include <QPageSize>

// The page header and footer the program's reports share: the report title with the report's caption under it,
// and a rule over the product name with the page number beside it.
class ReportPageBands {
public:
    static ReportBand header(qreal width, const QString& caption, bool ruleBelow);
    static ReportBand footer(qreal width);
    // A portrait report with the program's title, the season reports' margins, this header (ruled below) and the
    // footer; its groups and detail are the caller's.
    static ReportDefinition portraitPage(qreal width, const QString& caption, const QPageSize& paper);
};
