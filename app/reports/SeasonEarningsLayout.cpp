/*
 * Lays out the season earnings report and turns SeasonEarnings figures into the flat rows it
 * prints. definition() groups the rows on ContestantID and Season; each group header prints a
 * season's figures and money above the table headings, with one detail line per event type, and a
 * report footer prints totals. rows() writes one row per event type of each season. It repeats the
 * season's figures, its money and the all-season totals on every row, so header and footer fields
 * find them on any row. The field names the bands use must match the column names rows() writes.
 */
#include "SeasonEarningsLayout.h"

#include "MoneySum.h"
#include "ReportFormat.h"
#include "ReportItems.h"
#include "ReportPageBands.h"
#include "ReportTable.h"
#include "SeasonMoney.h"

using namespace ReportItems;

namespace {
// Room between one group and the next.
constexpr qreal kGroupGap = 400;
// Money format text from ReportFormat, shared by every money cell in the table, group header and
// footer.
const QString kMoney = ReportFormat::money();

const ReportTable& table()
{
    // Built once, on the first call. Each column starts where the one before ends (0 + 2800 =
    // 2800, 2800 + 1100 = 3900, and on to 8650 + 1350 = 10000). The second text is the row field
    // the column prints and the last is its number format, so Best Time shows three decimals.
    static const ReportTable columns(
        {
            {QStringLiteral("Event Type"), QStringLiteral("EventType"), 0, 2800, Qt::AlignLeft, {}},
            {QStringLiteral("Events"), QStringLiteral("Events"), 2800, 1100, Qt::AlignHCenter, QStringLiteral("0")},
            {QStringLiteral("Prize Money"), QStringLiteral("PrizeMoney"), 3900, 1900, Qt::AlignRight, kMoney},
            {QStringLiteral("Best Placing"), QStringLiteral("BestPlace"), 5800, 1500, Qt::AlignHCenter, {}},
            {QStringLiteral("Best Points"), QStringLiteral("BestPoints"), 7300, 1350, Qt::AlignHCenter,
             QStringLiteral("0.00")},
            {QStringLiteral("Best Time"), QStringLiteral("BestTime"), 8650, 1350, Qt::AlignHCenter,
             QStringLiteral("0.000")},
        },
        SeasonEarningsLayout::kWidth);
    return columns;
}

ReportBand groupHeader()
{
    constexpr qreal width = SeasonEarningsLayout::kWidth;
    constexpr qreal figuresTop = 420;
    constexpr qreal moneyTop = 740;
    constexpr qreal netTop = 1040;
    constexpr qreal memoTop = 1340;
    constexpr qreal headingsTop = 1700;
    constexpr qreal headingsBottom = 2000;
    ReportBand band;
    // The band is exactly as tall as the headings' bottom edge, 2000, so the table headings from
    // 1700 to 2000 close the header.
    band.height = headingsBottom;
    band.items = {
        field({0, 60, 7000, 300}, QStringLiteral("Contestant"), Qt::AlignLeft, {}, {11, true}),
        // Room for "Undated" and "2025–26" as well as a year.
        label({width - 3000, 60, 1600, 300}, QStringLiteral("Season"), Qt::AlignRight, {11, true}),
        field({width - 1300, 60, 1300, 300}, QStringLiteral("SeasonName"), Qt::AlignLeft, {}, {11, true}),
        label({0, figuresTop, 900, 280}, QStringLiteral("Events")),
        field({900, figuresTop, 800, 280}, QStringLiteral("SeasonEvents"), Qt::AlignLeft, QStringLiteral("0")),
        label({1900, figuresTop, 1300, 280}, QStringLiteral("Prize Money")),
        field({3200, figuresTop, 2000, 280}, QStringLiteral("SeasonPrizeMoney"), Qt::AlignLeft, kMoney),
        label({5600, figuresTop, 1400, 280}, QStringLiteral("Best Placing")),
        field({7000, figuresTop, 3000, 280}, QStringLiteral("SeasonBestPlace")),
        // Money: other income, the costs (entry fees and mileage on their own lines), and the net.
        label({0, moneyTop, 1500, 280}, QStringLiteral("Other Income")),
        field({1500, moneyTop, 1700, 280}, QStringLiteral("SeasonIncome"), Qt::AlignLeft, kMoney),
        label({3300, moneyTop, 1200, 280}, QStringLiteral("Entry Fees")),
        field({4500, moneyTop, 1700, 280}, QStringLiteral("SeasonEntryFees"), Qt::AlignLeft, kMoney),
        // The vehicle cost the net counts: "Mileage" or "Fuel".
        field({6300, moneyTop, 1000, 280}, QStringLiteral("VehicleLabel")),
        field({7300, moneyTop, 2700, 280}, QStringLiteral("SeasonVehicle"), Qt::AlignLeft, kMoney),
        label({0, netTop, 1500, 280}, QStringLiteral("Other Costs")),
        field({1500, netTop, 1700, 280}, QStringLiteral("SeasonOtherCosts"), Qt::AlignLeft, kMoney),
        label({3300, netTop, 1200, 280}, QStringLiteral("Net"), Qt::AlignLeft, {10, true}),
        field({4500, netTop, 2500, 280}, QStringLiteral("SeasonNet"), Qt::AlignLeft, kMoney, {10, true}),
        // The vehicle cost left out of the net, when there is one.
        field({0, memoTop, 6300, 280}, QStringLiteral("SeasonMemoLabel")),
        field({6300, memoTop, 2000, 280}, QStringLiteral("SeasonMemo"), Qt::AlignRight, kMoney),
    };
    // Adds the table's column headings to this same band, between headingsTop and headingsBottom,
    // placed like the detail columns.
    table().addHeadings(band, headingsTop, headingsBottom);
    return band;
}

ReportBand reportFooter()
{
    constexpr qreal top = 200;
    constexpr qreal moneyTop = 560;
    constexpr qreal netTop = 900;
    constexpr qreal memoTop = 1240;
    ReportBand band;
    // Footer lines start at 200, 560, 900 and 1240 and are 300 high, so the last ends at 1540,
    // leaving 100 of room in the 1640 band.
    band.height = 1640;
    // Events and Prize Money are sums over the detail rows. Each detail row holds one event type's
    // counts, so the sums cover every event type of every season in the rows.
    band.items = {
        horizontalRule(0, SeasonEarningsLayout::kWidth, 100, 25),
        label({0, top, 2800, 300}, QStringLiteral("All Contestants"), Qt::AlignLeft, {10, true}),
        label({2800, top, 900, 300}, QStringLiteral("Events"), Qt::AlignLeft, {10, false}),
        aggregate({3700, top, 900, 300}, ReportItem::Function::Sum, QStringLiteral("Events"), Qt::AlignLeft,
                  QStringLiteral("0"), {10, false}),
        label({4800, top, 1400, 300}, QStringLiteral("Prize Money"), Qt::AlignLeft, {10, false}),
        aggregate({6200, top, 2200, 300}, ReportItem::Function::Sum, QStringLiteral("PrizeMoney"), Qt::AlignLeft,
                  kMoney, {10, false}),
        // The money totals are added up in whole cents beforehand; every row carries them.
        label({2800, moneyTop, 1500, 300}, QStringLiteral("Other Income"), Qt::AlignLeft, {10, false}),
        field({4300, moneyTop, 1700, 300}, QStringLiteral("TotalIncome"), Qt::AlignLeft, kMoney, {10, false}),
        label({6100, moneyTop, 1300, 300}, QStringLiteral("Costs"), Qt::AlignLeft, {10, false}),
        field({7400, moneyTop, 2600, 300}, QStringLiteral("TotalCosts"), Qt::AlignLeft, kMoney, {10, false}),
        label({2800, netTop, 1500, 300}, QStringLiteral("Net"), Qt::AlignLeft, {10, true}),
        field({4300, netTop, 2500, 300}, QStringLiteral("TotalNet"), Qt::AlignLeft, kMoney, {10, true}),
        field({2800, memoTop, 5000, 300}, QStringLiteral("TotalMemoLabel"), Qt::AlignLeft, {}, {10, false}),
        field({7800, memoTop, 2200, 300}, QStringLiteral("TotalMemo"), Qt::AlignRight, kMoney, {10, false}),
    };
    return band;
}

QVariant valueOrNull(const std::optional<double>& value)
{
    // A missing best becomes a null cell rather than a 0 value.
    return value ? QVariant(*value) : QVariant();
}

// Whole cents as the report's number: printing is the one place money leaves whole cents.
QVariant dollars(qint64 cents)
{
    return ReportFormat::dollarsOf(cents);
}

// The memo line's words and amount, or nothing when no vehicle cost was left out.
QVariantList memo(qint64 cents, SeasonCalendar::VehicleCosts counted)
{
    // Both cells null leaves the memo label and amount empty: 0 cents gives two nulls, while 1250
    // cents gives the memo text and the dollars of 1250 cents.
    if (cents == 0)
        return {QVariant(), QVariant()};
    return {SeasonMoney::memoText(counted), dollars(cents)};
}
} // namespace

ReportDefinition SeasonEarningsLayout::definition(const QString& seasonCaption, const QPageSize& paper)
{
    // The page header shows "Season Earnings  -  " followed by the caption passed in.
    ReportDefinition report =
        ReportPageBands::portraitPage(kWidth, QStringLiteral("Season Earnings  -  ") + seasonCaption, paper);
    // Grouped on the row columns that hold the contestant ID and the season year. rows() writes
    // all of a season's rows one after another, and the group's footer is an empty band, kGroupGap
    // high, that spaces groups apart.
    report.groups = {ReportGroup::repeating({QStringLiteral("ContestantID"), QStringLiteral("Season")}, groupHeader(),
                                            ReportBand{kGroupGap, {}})};
    // Detail lines are 280 high and come from the same table as the headings.
    report.detail = table().detail(280);
    report.reportFooter = reportFooter();
    return report;
}

RecordSetPtr SeasonEarningsLayout::rows(const QList<SeasonEarnings>& seasons)
{
    // There are 26 names, in the order each row's cells are appended: 12 per event type, then 14
    // of season money, totals and memo.
    const QStringList columns = {
        QStringLiteral("ContestantID"),   QStringLiteral("Contestant"),       QStringLiteral("Season"),
        QStringLiteral("SeasonEvents"),   QStringLiteral("SeasonPrizeMoney"), QStringLiteral("SeasonBestPlace"),
        QStringLiteral("EventType"),      QStringLiteral("Events"),           QStringLiteral("PrizeMoney"),
        QStringLiteral("BestPlace"),      QStringLiteral("BestPoints"),       QStringLiteral("BestTime"),
        QStringLiteral("SeasonName"),     QStringLiteral("SeasonIncome"),     QStringLiteral("SeasonEntryFees"),
        QStringLiteral("SeasonVehicle"),  QStringLiteral("SeasonOtherCosts"), QStringLiteral("SeasonNet"),
        QStringLiteral("TotalIncome"),    QStringLiteral("TotalCosts"),       QStringLiteral("TotalNet"),
        QStringLiteral("VehicleLabel"),   QStringLiteral("SeasonMemoLabel"),  QStringLiteral("SeasonMemo"),
        QStringLiteral("TotalMemoLabel"), QStringLiteral("TotalMemo")};
    // The totals over all seasons are added up first, because every row printed carries them for
    // the footer.
    qint64 income = 0;
    qint64 costs = 0;
    qint64 net = 0;
    qint64 memoTotal = 0;
    // The total memo uses the vehicle-cost setting of the last season in the list, and
    // StandardMileageRate when the list is empty.
    SeasonCalendar::VehicleCosts counted = SeasonCalendar::VehicleCosts::StandardMileageRate;
    for (const SeasonEarnings& season : seasons) {
        MoneySum::addTo(&income, season.incomeCents);
        // Costs are entry fees plus vehicle cost plus other costs; for example 2500 + 4000 + 500 =
        // 7000 cents.
        MoneySum::addTo(&costs,
                        MoneySum::add(MoneySum::add(season.entryFeeCents, season.vehicleCents), season.otherCostCents));
        MoneySum::addTo(&net, season.netCents);
        MoneySum::addTo(&memoTotal, season.memoCents);
        counted = season.vehicleCosts;
    }
    const QVariantList totalMemo = memo(memoTotal, counted);
    std::vector<QVariant> cells;
    for (const SeasonEarnings& season : seasons) {
        // Picks the word printed before the season's vehicle cost: "Mileage" for the standard
        // mileage rate and "Fuel" for any other setting.
        const bool mileage = season.vehicleCosts == SeasonCalendar::VehicleCosts::StandardMileageRate;
        QVariantList seasonMoney = {season.seasonName,
                                    dollars(season.incomeCents),
                                    dollars(season.entryFeeCents),
                                    dollars(season.vehicleCents),
                                    dollars(season.otherCostCents),
                                    dollars(season.netCents),
                                    dollars(income),
                                    dollars(costs),
                                    dollars(net),
                                    mileage ? QStringLiteral("Mileage") : QStringLiteral("Fuel")};
        // The memo label and amount for the season, then for the total: four cells, which bring
        // this list to 14.
        seasonMoney << memo(season.memoCents, season.vehicleCosts) << totalMemo;
        // A season with money entries but no scores still has its line.
        QList<SeasonEarnings::EventTypeFigures> events = season.eventTypes;
        // A default EventTypeFigures has an empty eventType, which the loop below turns into null
        // Events and PrizeMoney cells instead of 0 values.
        if (events.isEmpty())
            events.append(SeasonEarnings::EventTypeFigures());
        for (const SeasonEarnings::EventTypeFigures& event : events) {
            // The season-wide figures are repeated on each event-type row. Season holds the year,
            // while SeasonName carries the calendar's name for it.
            cells.insert(cells.end(), {season.contestantID, season.contestant, season.year, season.events,
                                       dollars(season.prizeCents), season.bestPlace, event.eventType,
                                       event.eventType.isEmpty() ? QVariant() : QVariant(event.events),
                                       event.eventType.isEmpty() ? QVariant() : dollars(event.prizeCents),
                                       event.bestPlace, valueOrNull(event.bestPoints), valueOrNull(event.bestTime)});
            cells.insert(cells.end(), seasonMoney.cbegin(), seasonMoney.cend());
        }
    }
    return std::make_shared<RecordSet>(columns, std::move(cells));
}
