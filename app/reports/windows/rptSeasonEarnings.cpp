/*
 * Shows season earnings in a season-picked report window. The three convenience constructors each
 * fill in a default and pass on to the next: no money and a default calendar, then the preferred
 * paper, then the Rows bundle. The last constructor hands the base the seasons with earnings, the
 * calendar, a layout function and the newest-season opening, then offers the CSV columns.
 */
#include "rptSeasonEarnings.h"

#include "ReportBuilders.h"
#include "ReportDialogs.h"
#include "ReportDocument.h"

namespace {
// The lambda holds its own copy of rows, so the base can call it for each picked season and paper
// after the constructor's argument is gone.
SeasonPickedReport::Layout seasonLayout(const ReportBuilders::Rows& rows)
{
    return [rows](std::optional<int> season, const QPageSize& paper) {
        // Only the document of the built report is passed back to the base.
        return ReportBuilders::seasonEarnings(rows, season, paper).document;
    };
}
} // namespace

// With scores alone the money set is null and the calendar is a default SeasonCalendar.
rptSeasonEarnings::rptSeasonEarnings(RecordSetPtr scores, QWidget* parent)
    : rptSeasonEarnings(scores, nullptr, SeasonCalendar(), parent)
{
}

// Adds the preferred paper when the caller gives none.
rptSeasonEarnings::rptSeasonEarnings(RecordSetPtr scores, RecordSetPtr money, const SeasonCalendar& calendar,
                                     QWidget* parent)
    : rptSeasonEarnings(scores, money, calendar, ReportDialogs::preferredPaper(), parent)
{
}

rptSeasonEarnings::rptSeasonEarnings(RecordSetPtr scores, RecordSetPtr money, const SeasonCalendar& calendar,
                                     const QPageSize& paper, QWidget* parent)
    : rptSeasonEarnings(ReportBuilders::Rows{std::move(scores), std::move(money), calendar, {}}, paper, parent)
{
}

// The picker's seasons come from seasonEarningsSeasons, over the same rows that the layout
// function uses. The window opens on the newest of them.
rptSeasonEarnings::rptSeasonEarnings(const ReportBuilders::Rows& rows, const QPageSize& paper, QWidget* parent)
    : SeasonPickedReport(QStringLiteral("rptSeasonEarnings"), QStringLiteral("Season Earnings"),
                         ReportBuilders::seasonEarningsSeasons(rows), rows.calendar, seasonLayout(rows),
                         Opening::NewestSeason, paper, parent)
{
    // The season's own figures on each of its event type's lines, so that each line of the file stands alone.
    offerCsv({ReportCsv::text(QStringLiteral("Contestant"), QStringLiteral("Contestant")),
              ReportCsv::text(QStringLiteral("Season"), QStringLiteral("SeasonName")),
              ReportCsv::text(QStringLiteral("Event Type"), QStringLiteral("EventType")),
              ReportCsv::number(QStringLiteral("Events"), QStringLiteral("Events")),
              ReportCsv::money(QStringLiteral("Prize Money"), QStringLiteral("PrizeMoney")),
              ReportCsv::text(QStringLiteral("Best Placing"), QStringLiteral("BestPlace")),
              ReportCsv::number(QStringLiteral("Best Points"), QStringLiteral("BestPoints"), 2),
              ReportCsv::number(QStringLiteral("Best Time"), QStringLiteral("BestTime"), 3),
              ReportCsv::number(QStringLiteral("Season Events"), QStringLiteral("SeasonEvents")),
              ReportCsv::money(QStringLiteral("Season Prize Money"), QStringLiteral("SeasonPrizeMoney")),
              ReportCsv::money(QStringLiteral("Other Income"), QStringLiteral("SeasonIncome")),
              ReportCsv::money(QStringLiteral("Entry Fees"), QStringLiteral("SeasonEntryFees")),
              ReportCsv::money(QStringLiteral("Vehicle Costs"), QStringLiteral("SeasonVehicle")),
              ReportCsv::money(QStringLiteral("Other Costs"), QStringLiteral("SeasonOtherCosts")),
              ReportCsv::money(QStringLiteral("Net"), QStringLiteral("SeasonNet"))});
}
