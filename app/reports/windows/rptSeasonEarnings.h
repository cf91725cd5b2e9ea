#pragma once

#include "RecordSet.h"
#include "ReportBuilders.h"
#include "SeasonCalendar.h"
#include "SeasonPickedReport.h"

// Season earnings in their child window, with a season picker: a single season (the newest at first), the undated
// scores when there are any, or all.
class rptSeasonEarnings : public SeasonPickedReport {
    Q_OBJECT
public:
    // scores: the rows of the season scores command; kept, so that picking a season reads nothing again.
    explicit rptSeasonEarnings(RecordSetPtr scores, QWidget* parent = nullptr);
    // With the book's money entries and its seasons.
    rptSeasonEarnings(RecordSetPtr scores, RecordSetPtr money, const SeasonCalendar& calendar,
                      QWidget* parent = nullptr);
    rptSeasonEarnings(RecordSetPtr scores, RecordSetPtr money, const SeasonCalendar& calendar, const QPageSize& paper,
                      QWidget* parent = nullptr);
    // rows: ReportBuilders::seasonRows.
    rptSeasonEarnings(const ReportBuilders::Rows& rows, const QPageSize& paper, QWidget* parent = nullptr);
};
