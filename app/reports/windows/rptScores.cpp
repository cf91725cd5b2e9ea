/*
 * Shows the score summary for a grouped score record set, laid out once at construction on the
 * preferred paper. The window has a fixed caption and PDF file name and offers a CSV file of the
 * scores. There are no pickers, so nothing in this file lays the summary out again.
 */
#include "rptScores.h"

#include "GroupedRecordSet.h"
#include "ProgramInfo.h"
#include "ReportBuilders.h"
#include "ReportDialogs.h"
#include "ReportDocument.h"

rptScores::rptScores(const GroupedRecordSet& scores, QWidget* parent)
    : ReportWindow(ReportBuilders::scoreSummary(scores, ReportDialogs::preferredPaper()).document,
                   ProgramInfo::title() + QStringLiteral("  -  Scores By Contestant"),
                   QStringLiteral("Scores By Contestant.pdf"), parent)
{
    setObjectName(QStringLiteral("rptScores"));
    // Each column pairs a heading with a field name; Points keeps two decimals, Time three, and
    // Award is written as money.
    offerCsv({ReportCsv::text(QStringLiteral("Contestant"), QStringLiteral("Contestant")),
              ReportCsv::text(QStringLiteral("Event Type"), QStringLiteral("EventType")),
              ReportCsv::text(QStringLiteral("Date"), QStringLiteral("EventDate")),
              ReportCsv::text(QStringLiteral("Score Type"), QStringLiteral("ScoreType")),
              ReportCsv::number(QStringLiteral("Points"), QStringLiteral("PointScore"), 2),
              ReportCsv::number(QStringLiteral("Time"), QStringLiteral("TimeScore"), 3),
              ReportCsv::money(QStringLiteral("Award"), QStringLiteral("AwardAmount")),
              ReportCsv::text(QStringLiteral("Other Award"), QStringLiteral("OtherAward")),
              ReportCsv::text(QStringLiteral("Placement"), QStringLiteral("Place")),
              ReportCsv::text(QStringLiteral("City"), QStringLiteral("City"))});
}
