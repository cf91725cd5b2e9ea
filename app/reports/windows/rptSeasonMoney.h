#pragma once

#include "RecordSet.h"
#include "ReportBuilders.h"
#include "SeasonCalendar.h"
#include "SeasonPickedReport.h"

// Season money in its child window, with a season picker: a single season (the newest at first) or all.
class rptSeasonMoney : public SeasonPickedReport {
    Q_OBJECT
public:
    rptSeasonMoney(RecordSetPtr money, RecordSetPtr scores, const SeasonCalendar& calendar, QWidget* parent = nullptr);
    rptSeasonMoney(RecordSetPtr money, RecordSetPtr scores, const SeasonCalendar& calendar, const QPageSize& paper,
                   QWidget* parent = nullptr);
    // rows: ReportBuilders::seasonRows.
    rptSeasonMoney(const ReportBuilders::Rows& rows, const QPageSize& paper, QWidget* parent = nullptr);
};
