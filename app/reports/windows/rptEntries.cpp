/*
 * An entries report with a season picker that opens on the season containing today's date.
 */
#include "rptEntries.h"

#include "ReportDocument.h"

namespace {
SeasonPickedReport::Layout entriesLayout(const ReportBuilders::EntryRows& rows, const QDate& today)
{
    // Rows and today are copied into the function, so every season picked is laid out from the
    // same rows and date.
    return [rows, today](std::optional<int> season, const QPageSize& paper) {
        return ReportBuilders::entries(rows, season, today, paper).document;
    };
}

std::optional<int> openingSeason(const QList<int>& seasons, const SeasonCalendar& calendar, const QDate& today)
{
    // Opens on the season that holds today when that season has entries. Otherwise it opens on the
    // newest listed season, or on none, meaning all seasons, when the list is empty.
    const int current = calendar.seasonOf(today);
    if (seasons.contains(current))
        return current;
    QList<int> newestFirst = seasons;
    SeasonCalendar::sortNewestFirst(newestFirst);
    return newestFirst.isEmpty() ? std::nullopt : std::optional<int>(newestFirst.first());
}
} // namespace

rptEntries::rptEntries(const ReportBuilders::EntryRows& rows, const QDate& today, const QPageSize& paper,
                       QWidget* parent)
    : SeasonPickedReport(QStringLiteral("rptEntries"), QStringLiteral("Entries"), ReportBuilders::entrySeasons(rows),
                         rows.calendar, entriesLayout(rows, today),
                         openingSeason(ReportBuilders::entrySeasons(rows), rows.calendar, today), paper, parent)
{
    // One CSV column per report field, in this order, with the fee written as money.
    offerCsv({ReportCsv::text(QStringLiteral("Season"), QStringLiteral("SeasonName")),
              ReportCsv::text(QStringLiteral("Upcoming or Past"), QStringLiteral("When")),
              ReportCsv::text(QStringLiteral("Entry"), QStringLiteral("EntryID")),
              ReportCsv::text(QStringLiteral("Date"), QStringLiteral("Date")),
              ReportCsv::text(QStringLiteral("Time"), QStringLiteral("Time")),
              ReportCsv::text(QStringLiteral("Date Of"), QStringLiteral("DateOf")),
              ReportCsv::text(QStringLiteral("Rodeo"), QStringLiteral("Rodeo")),
              ReportCsv::text(QStringLiteral("City"), QStringLiteral("City")),
              ReportCsv::text(QStringLiteral("Contestant"), QStringLiteral("Contestant")),
              ReportCsv::text(QStringLiteral("Event Type"), QStringLiteral("EventType")),
              ReportCsv::text(QStringLiteral("Status"), QStringLiteral("Status")),
              ReportCsv::money(QStringLiteral("Fee"), QStringLiteral("Fee"))});
}
