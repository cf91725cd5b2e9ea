/*
 * Shows season money in a season-picked report window. The first constructor adds the preferred
 * paper, and the second bundles the record sets and calendar into Rows. The third gives the base
 * the seasons with money, the calendar, a layout function and the newest-season opening, then
 * offers the CSV columns.
 */
#include "rptSeasonMoney.h"

#include "ReportBuilders.h"
#include "ReportDialogs.h"
#include "ReportDocument.h"

namespace {
// The lambda keeps a copy of rows, so each later season or paper choice is laid out from the same
// data without reading it again.
SeasonPickedReport::Layout seasonLayout(const ReportBuilders::Rows& rows)
{
    return [rows](std::optional<int> season, const QPageSize& paper) {
        return ReportBuilders::seasonMoney(rows, season, paper).document;
    };
}
} // namespace

// Adds the preferred paper when the caller gives none.
rptSeasonMoney::rptSeasonMoney(RecordSetPtr money, RecordSetPtr scores, const SeasonCalendar& calendar, QWidget* parent)
    : rptSeasonMoney(money, scores, calendar, ReportDialogs::preferredPaper(), parent)
{
}

rptSeasonMoney::rptSeasonMoney(RecordSetPtr money, RecordSetPtr scores, const SeasonCalendar& calendar,
                               const QPageSize& paper, QWidget* parent)
    : rptSeasonMoney(ReportBuilders::Rows{std::move(scores), std::move(money), calendar, {}}, paper, parent)
{
}

// The seasons come from seasonMoneySeasons, which differs from the list the earnings report
// offers. The window opens on the newest season.
rptSeasonMoney::rptSeasonMoney(const ReportBuilders::Rows& rows, const QPageSize& paper, QWidget* parent)
    : SeasonPickedReport(QStringLiteral("rptSeasonMoney"), QStringLiteral("Season Money"),
                         ReportBuilders::seasonMoneySeasons(rows), rows.calendar, seasonLayout(rows),
                         Opening::NewestSeason, paper, parent)
{
    // Each column pairs a heading with a field name; amounts are written as money, while Entries
    // and Miles are plain numbers.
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
