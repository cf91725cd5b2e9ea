/*
 * Builds the season earnings report in two halves that must agree: definition() lays out bands
 * whose fields name columns, and rows() produces a flat RecordSet whose column list supplies those
 * names. Each contestant's season forms a repeating group keyed by ContestantID and Season. The
 * group has a header with the season's figures and money, a headings band shown only when the
 * season has event types, then one detail line per event type from the shared column table. rows()
 * totals the money over all seasons before writing any row, because every row carries the grand
 * totals that the report footer prints. The footer sums the per-event Events and PrizeMoney
 * columns itself.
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
// Money display format from ReportFormat, given to every money field and money column in this
// file.
const QString kMoney = ReportFormat::money();

// Shared column table for the event rows, built once on first use; each entry reads as heading,
// row column, left, width, alignment and format. Each column starts where the one before ends
// (0+2800, 2800+1100, 3900+1900, 5800+1500, 7300+1350, 8650+1350), so the last ends at kWidth,
// 10000. The same table makes both the headings band and the detail band, so headings and values
// line up.
const ReportTable& table()
{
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

// The figures' labels and values sit in three columns that line up from one line to the next.
constexpr qreal kLabelLeft[] = {0, 3400, 6900};
// Each value ends 100 short of the next label: column 0 is 0–1500 label and 1500–3300 value,
// column 1 is 3400–4900 and 4900–6800, and column 2 is 6900–8300 and 8300–10000, the full width.
constexpr qreal kLabelWidth[] = {1500, 1500, 1400};
constexpr qreal kValueWidth[] = {1800, 1900, 1700};

// Label box of a figure column at the given top, one 280-high line; column must be 0, 1 or 2, the
// size of the arrays.
QRectF labelCell(int column, qreal top)
{
    return {kLabelLeft[column], top, kLabelWidth[column], 280};
}

// Value box, starting right where the same column's label ends.
QRectF valueCell(int column, qreal top)
{
    return {kLabelLeft[column] + kLabelWidth[column], top, kValueWidth[column], 280};
}

// The contestant's season and its figures; the event table's headings follow in a band of their own.
ReportBand groupHeader()
{
    constexpr qreal width = SeasonEarningsLayout::kWidth;
    // Tops of the four rows of figures, about 300 apart below the 300-high title line; the memo
    // row at 1340 ends at 1620, inside the band's 1700.
    constexpr qreal figuresTop = 420;
    constexpr qreal moneyTop = 740;
    constexpr qreal netTop = 1040;
    constexpr qreal memoTop = 1340;
    ReportBand band;
    band.height = 1700;
    band.items = {
        field({0, 60, 7000, 300}, QStringLiteral("Contestant"), Qt::AlignLeft, {}, {11, true}),
        // Room for "Undated" and "2025–26" as well as a year.
        label({width - 3000, 60, 1600, 300}, QStringLiteral("Season"), Qt::AlignRight, {11, true}),
        field({width - 1300, 60, 1300, 300}, QStringLiteral("SeasonName"), Qt::AlignLeft, {}, {11, true}),
        label(labelCell(0, figuresTop), QStringLiteral("Events")),
        field(valueCell(0, figuresTop), QStringLiteral("SeasonEvents"), Qt::AlignLeft, QStringLiteral("0")),
        label(labelCell(1, figuresTop), QStringLiteral("Prize Money")),
        field(valueCell(1, figuresTop), QStringLiteral("SeasonPrizeMoney"), Qt::AlignLeft, kMoney),
        label(labelCell(2, figuresTop), QStringLiteral("Best Placing")),
        field(valueCell(2, figuresTop), QStringLiteral("SeasonBestPlace")),
        // Money: other income, the costs (entry fees and mileage on their own lines), and the net.
        label(labelCell(0, moneyTop), QStringLiteral("Other Income")),
        field(valueCell(0, moneyTop), QStringLiteral("SeasonIncome"), Qt::AlignLeft, kMoney),
        label(labelCell(1, moneyTop), QStringLiteral("Entry Fees")),
        field(valueCell(1, moneyTop), QStringLiteral("SeasonEntryFees"), Qt::AlignLeft, kMoney),
        // The vehicle cost the net counts: "Mileage" or "Fuel".
        field(labelCell(2, moneyTop), QStringLiteral("VehicleLabel")),
        field(valueCell(2, moneyTop), QStringLiteral("SeasonVehicle"), Qt::AlignLeft, kMoney),
        label(labelCell(0, netTop), QStringLiteral("Other Costs")),
        field(valueCell(0, netTop), QStringLiteral("SeasonOtherCosts"), Qt::AlignLeft, kMoney),
        label(labelCell(1, netTop), QStringLiteral("Net"), Qt::AlignLeft, {10, true}),
        field(valueCell(1, netTop), QStringLiteral("SeasonNet"), Qt::AlignLeft, kMoney, {10, true}),
        // The vehicle cost left out of the net, when there is one, under the vehicle cost's value.
        field({0, memoTop, kLabelLeft[2] + kLabelWidth[2], 280}, QStringLiteral("SeasonMemoLabel")),
        field(valueCell(2, memoTop), QStringLiteral("SeasonMemo"), Qt::AlignLeft, kMoney),
    };
    return band;
}

// The event table's headings, for a season with runs only: a season of money entries alone has no table.
ReportBand eventHeadings()
{
    constexpr qreal headingsBottom = 300;
    ReportBand band;
    band.height = headingsBottom;
    // EventType is empty on the row that rows() adds for a season without event types, and that
    // row gets no headings.
    band.printWhen = QStringLiteral("EventType");
    // Headings run from 0 to 300, filling the whole band.
    table().addHeadings(band, 0, headingsBottom);
    return band;
}

ReportBand reportFooter()
{
    // Line tops are 200, 560, 900 and 1240 with 300-high boxes below the rule at 100; the last
    // line ends at 1540, inside the 1640 band.
    constexpr qreal top = 200;
    constexpr qreal moneyTop = 560;
    constexpr qreal netTop = 900;
    constexpr qreal memoTop = 1240;
    // Two columns of labels and values after "All Contestants", lined up from one line to the next.
    constexpr qreal firstLabel = 2800;
    // Each first-column value ends 100 short of the next label, so the Events sum spans 4300 to
    // 4300 + (6100 − 4300 − 100) = 6000. The second column's values run to the full width.
    constexpr qreal firstValue = 4300;
    constexpr qreal secondLabel = 6100;
    constexpr qreal secondValue = 7500;
    constexpr qreal width = SeasonEarningsLayout::kWidth;
    ReportBand band;
    band.height = 1640;
    band.items = {
        horizontalRule(0, width, 100, 25),
        label({0, top, firstLabel, 300}, QStringLiteral("All Contestants"), Qt::AlignLeft, {10, true}),
        label({firstLabel, top, firstValue - firstLabel, 300}, QStringLiteral("Events"), Qt::AlignLeft, {10, false}),
        aggregate({firstValue, top, secondLabel - firstValue - 100, 300}, ReportItem::Function::Sum,
                  QStringLiteral("Events"), Qt::AlignLeft, QStringLiteral("0"), {10, false}),
        label({secondLabel, top, secondValue - secondLabel, 300}, QStringLiteral("Prize Money"), Qt::AlignLeft,
              {10, false}),
        aggregate({secondValue, top, width - secondValue, 300}, ReportItem::Function::Sum, QStringLiteral("PrizeMoney"),
                  Qt::AlignLeft, kMoney, {10, false}),
        // The money totals are added up in whole cents beforehand; every row carries them.
        label({firstLabel, moneyTop, firstValue - firstLabel, 300}, QStringLiteral("Other Income"), Qt::AlignLeft,
              {10, false}),
        field({firstValue, moneyTop, secondLabel - firstValue - 100, 300}, QStringLiteral("TotalIncome"), Qt::AlignLeft,
              kMoney, {10, false}),
        label({secondLabel, moneyTop, secondValue - secondLabel, 300}, QStringLiteral("Costs"), Qt::AlignLeft,
              {10, false}),
        field({secondValue, moneyTop, width - secondValue, 300}, QStringLiteral("TotalCosts"), Qt::AlignLeft, kMoney,
              {10, false}),
        label({firstLabel, netTop, firstValue - firstLabel, 300}, QStringLiteral("Net"), Qt::AlignLeft, {10, true}),
        field({firstValue, netTop, secondLabel - firstValue - 100, 300}, QStringLiteral("TotalNet"), Qt::AlignLeft,
              kMoney, {10, true}),
        // As in a season's figures, the memo line runs from the left edge up to its amount.
        field({0, memoTop, secondValue, 300}, QStringLiteral("TotalMemoLabel"), Qt::AlignLeft, {}, {10, false}),
        field({secondValue, memoTop, width - secondValue, 300}, QStringLiteral("TotalMemo"), Qt::AlignLeft, kMoney,
              {10, false}),
    };
    return band;
}

// An absent best becomes a null QVariant, so its cell prints empty rather than as zero.
QVariant valueOrNull(const std::optional<double>& value)
{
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
    // With nothing left out, both cells are null. The list keeps two entries either way, so every
    // row has as many cells as the column list.
    if (cents == 0)
        return {QVariant(), QVariant()};
    // The words depend on how the vehicle cost was counted.
    return {SeasonMoney::memoText(counted), dollars(cents)};
}
} // namespace

ReportDefinition SeasonEarningsLayout::definition(const QString& seasonCaption, const QPageSize& paper)
{
    // Page frame at the report width with the seasons' caption after the title, on the given
    // paper; the bands below fill it.
    ReportDefinition report =
        ReportPageBands::portraitPage(kWidth, QStringLiteral("Season Earnings  -  ") + seasonCaption, paper);
    // Both groups break on the same pair of columns, so they open and close together for each
    // contestant's season. The outer one holds the figures and closes with a blank 400-high footer
    // as the gap. The inner one holds only the headings, so its printWhen can drop them while the
    // figures still print.
    const QStringList season = {QStringLiteral("ContestantID"), QStringLiteral("Season")};
    report.groups = {ReportGroup::repeating(season, groupHeader(), ReportBand{kGroupGap, {}, {}}),
                     ReportGroup::repeating(season, eventHeadings(), ReportBand())};
    // One 280-high line per row, built from the same column table as the headings.
    report.detail = table().detail(280);
    // The empty row of a season without event types prints no detail line, only its group's
    // figures.
    report.detail.printWhen = QStringLiteral("EventType");
    report.reportFooter = reportFooter();
    return report;
}

RecordSetPtr SeasonEarningsLayout::rows(const QList<SeasonEarnings>& seasons)
{
    // The order here is the order of every row's cells: twelve event cells, then fourteen season
    // and total money cells, 26 in all. A column added here needs its cell at the same place in
    // the inserts below.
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
    // Totals over every season are found first, since each row written in the next loop carries
    // them.
    qint64 income = 0;
    qint64 costs = 0;
    qint64 net = 0;
    qint64 memoTotal = 0;
    // The last season's way of counting the vehicle cost names the total memo. With no seasons
    // this default is kept, but the memo total is then 0 and prints nothing.
    SeasonCalendar::VehicleCosts counted = SeasonCalendar::VehicleCosts::StandardMileageRate;
    for (const SeasonEarnings& season : seasons) {
        MoneySum::addTo(&income, season.incomeCents);
        // Costs are entry fees plus vehicle cost plus other costs, added with MoneySum like the
        // other sums.
        MoneySum::addTo(&costs,
                        MoneySum::add(MoneySum::add(season.entryFeeCents, season.vehicleCents), season.otherCostCents));
        MoneySum::addTo(&net, season.netCents);
        MoneySum::addTo(&memoTotal, season.memoCents);
        counted = season.vehicleCosts;
    }
    const QVariantList totalMemo = memo(memoTotal, counted);
    std::vector<QVariant> cells;
    for (const SeasonEarnings& season : seasons) {
        // VehicleLabel reads Mileage for the standard mileage rate and Fuel for any other way.
        const bool mileage = season.vehicleCosts == SeasonCalendar::VehicleCosts::StandardMileageRate;
        // The fourteen money cells are the same for every event-type row of the season, so they
        // are built once. In order they are the season name, five season amounts, the three
        // totals, the vehicle label, the season's memo pair and the total memo pair.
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
        seasonMoney << memo(season.memoCents, season.vehicleCosts) << totalMemo;
        // A season with money entries but no scores still has its line.
        QList<SeasonEarnings::EventTypeFigures> events = season.eventTypes;
        // An empty EventTypeFigures gives the season one row, whose empty EventType turns off both
        // the headings and the detail line.
        if (events.isEmpty())
            events.append(SeasonEarnings::EventTypeFigures());
        for (const SeasonEarnings::EventTypeFigures& event : events) {
            // The Season column gets the year while SeasonName gets the printed name. The empty
            // row's Events and PrizeMoney are null rather than zero, so it shows no figure of its
            // own.
            cells.insert(cells.end(), {season.contestantID, season.contestant, season.year, season.events,
                                       dollars(season.prizeCents), season.bestPlace, event.eventType,
                                       event.eventType.isEmpty() ? QVariant() : QVariant(event.events),
                                       event.eventType.isEmpty() ? QVariant() : dollars(event.prizeCents),
                                       event.bestPlace, valueOrNull(event.bestPoints), valueOrNull(event.bestTime)});
            cells.insert(cells.end(), seasonMoney.cbegin(), seasonMoney.cend());
        }
    }
    // The RecordSet takes the flat cell list with the column names; by the inserts above, its size
    // is a multiple of 26.
    return std::make_shared<RecordSet>(columns, std::move(cells));
}
