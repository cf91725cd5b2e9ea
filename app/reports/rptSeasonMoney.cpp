/*
 * Sets up the season money report on SeasonPickedReport, which is given the seasons found in the
 * money entries and scores, the calendar, and a layout function that builds a document for each
 * chosen season and paper. The report opens on the newest season. The constructor also offers a
 * CSV export whose columns take their values from fields of the rows that SeasonMoneyLayout
 * produces.
 */
#include "rptSeasonMoney.h"

#include "ReportDialogs.h"
#include "ReportDocument.h"
#include "SeasonMoney.h"
#include "SeasonMoneyLayout.h"

namespace {
SeasonPickedReport::Layout seasonLayout(const RecordSetPtr& money, const RecordSetPtr& scores,
                                        const SeasonCalendar& calendar)
{
    // The lambda holds its own copies of the record set pointers and the calendar, so it can build
    // documents for as long as the window keeps it, whatever happens to the caller's copies.
    return [money, scores, calendar](std::optional<int> season, const QPageSize& paper) {
        // Computed again for each call, so a new season or paper always works from the same money
        // and scores.
        const QList<SeasonMoney> figures = SeasonMoney::of(money.get(), scores.get(), calendar, season);
        return std::make_unique<ReportDocument>(
            SeasonMoneyLayout::definition(calendar.caption(season), figures, calendar, paper),
            SeasonMoneyLayout::rows(figures, calendar));
    };
}
} // namespace

rptSeasonMoney::rptSeasonMoney(RecordSetPtr money, RecordSetPtr scores, const SeasonCalendar& calendar, QWidget* parent)
    : rptSeasonMoney(money, scores, calendar, ReportDialogs::preferredPaper(), parent)
{
}

rptSeasonMoney::rptSeasonMoney(RecordSetPtr money, RecordSetPtr scores, const SeasonCalendar& calendar,
                               const QPageSize& paper, QWidget* parent)
    : SeasonPickedReport(QStringLiteral("rptSeasonMoney"), QStringLiteral("Season Money"),
                         SeasonMoney::seasons(money.get(), scores.get(), calendar), calendar,
                         seasonLayout(money, scores, calendar), Opening::NewestSeason, paper, parent)
{
    // Each column pairs a heading with a field of the layout's rows; money columns go out as whole
    // cents with two decimals, and Entries and Miles as numbers with no decimals.
    offerCsv({ReportCsv::text(QStringLiteral("Contestant"), QStringLiteral("Contestant")),
              ReportCsv::text(QStringLiteral("Season"), QStringLiteral("SeasonName")),
              ReportCsv::text(QStringLiteral("Category"), QStringLiteral("Category")),
              ReportCsv::text(QStringLiteral("Kind"), QStringLiteral("Kind")),
              ReportCsv::number(QStringLiteral("Entries"), QStringLiteral("Entries")),
              ReportCsv::money(QStringLiteral("Amount"), QStringLiteral("Amount")),
              ReportCsv::number(QStringLiteral("Miles"), QStringLiteral("Miles")),
              ReportCsv::money(QStringLiteral("Mileage Deduction"), QStringLiteral("MileageDeduction")),
              ReportCsv::money(QStringLiteral("Prize Money"), QStringLiteral("PrizeMoney")),
              ReportCsv::money(QStringLiteral("Income"), QStringLiteral("Income")),
              ReportCsv::money(QStringLiteral("Costs"), QStringLiteral("Costs")),
              ReportCsv::money(QStringLiteral("Net"), QStringLiteral("Net"))});
}
