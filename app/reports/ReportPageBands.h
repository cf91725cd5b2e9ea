#pragma once

#include "ReportBand.h"

// The page header and footer the program's reports share: the report title with the report's caption under it,
// and a rule over the product name with the page number beside it.
class ReportPageBands {
public:
    static ReportBand header(qreal width, const QString& caption, bool ruleBelow);
    static ReportBand footer(qreal width);
};
