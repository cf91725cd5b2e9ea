#pragma once

#include "ReportBuilders.h"
#include "SeasonPickedReport.h"

#include <QDate>

// The entries for the season ahead in their child window, with a season picker: it opens on the season holding
// today when that season has entries, otherwise on the newest; upcoming and past as seen on the day given.
class rptEntries : public SeasonPickedReport {
    Q_OBJECT
public:
    // rows: ReportBuilders::entryRows.
    rptEntries(const ReportBuilders::EntryRows& rows, const QDate& today, const QPageSize& paper,
               QWidget* parent = nullptr);
};
