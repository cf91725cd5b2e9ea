#pragma once

#include "RecordSet.h"
#include "ReportDefinition.h"
#include "TaxYear.h"

// The tax summary: for every contestant of the year, a summary page (income by line, expenses by line, the totals,
// the net profit and the memo of the vehicle cost left out), then the detail pages listing, line by line, every
// entry each figure adds up and the entries without a date that count in no year. Each part starts a page and
// names the contestant, the year and the form. Portrait, 10000 twips wide.
class TaxSummaryLayout {
public:
    static constexpr qreal kWidth = 10000;

    static ReportDefinition definition(int year,
                                       const QPageSize& paper = ReportDefinition::paperFor(QLocale::system()));
    // One row per printed line; FormName, Kind (Summary, Detail, Memo or Not counted), Line, Date, ID, Description
    // and Figure are the lines as a preparer's CSV file takes them.
    static RecordSetPtr rows(const QList<TaxYear>& figures);
    // What the report says of a form: its name, or that no form is chosen.
    static QString formText(TaxForms::Form form);
    static const QString kNotAdvice;
};
