/*
 * Shows the scores by contestant in a child window: the grouped set's children become the
 * document's rows, with the program's title and "Scores By Contestant.pdf" for export.
 */
#include "rptScores.h"

#include "GroupedRecordSet.h"
#include "ProgramInfo.h"
#include "ReportDocument.h"
#include "ScoreSummaryLayout.h"

rptScores::rptScores(const GroupedRecordSet& scores, QWidget* parent)
    : ReportWindow(std::make_unique<ReportDocument>(ScoreSummaryLayout::definition(), scores.children()),
                   ProgramInfo::title() + QStringLiteral("  -  Scores By Contestant"),
                   QStringLiteral("Scores By Contestant.pdf"), parent)
{
    setObjectName(QStringLiteral("rptScores"));
}
