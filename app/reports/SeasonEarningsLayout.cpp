#include "SeasonEarningsLayout.h"

#include "ProgramInfo.h"
#include "ReportItems.h"
#include "ReportPageBands.h"
#include "ReportTable.h"

using namespace ReportItems;

namespace {
const QString kMoney = QStringLiteral("\"$\"#,##0.00;(\"$\"#,##0.00)");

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

ReportBand groupHeader()
{
    constexpr qreal width = SeasonEarningsLayout::kWidth;
    constexpr qreal figuresTop = 420;
    constexpr qreal headingsTop = 820;
    constexpr qreal headingsBottom = 1120;
    ReportBand band;
    band.height = headingsBottom;
    band.items = {
        field({0, 60, 7000, 300}, QStringLiteral("Contestant"), Qt::AlignLeft, {}, {11, true}),
        // Room for "Undated" as well as a year.
        label({width - 3000, 60, 1600, 300}, QStringLiteral("Season"), Qt::AlignRight, {11, true}),
        field({width - 1300, 60, 1300, 300}, QStringLiteral("Season"), Qt::AlignLeft, QStringLiteral("0"), {11, true}),
        label({0, figuresTop, 900, 280}, QStringLiteral("Events")),
        field({900, figuresTop, 800, 280}, QStringLiteral("SeasonEvents"), Qt::AlignLeft, QStringLiteral("0")),
        label({1900, figuresTop, 1300, 280}, QStringLiteral("Prize Money")),
        field({3200, figuresTop, 2000, 280}, QStringLiteral("SeasonPrizeMoney"), Qt::AlignLeft, kMoney),
        label({5600, figuresTop, 1400, 280}, QStringLiteral("Best Placing")),
        field({7000, figuresTop, 3000, 280}, QStringLiteral("SeasonBestPlace")),
    };
    table().addHeadings(band, headingsTop, headingsBottom);
    return band;
}

// Room between one contestant's season and the next.
ReportBand groupFooter()
{
    ReportBand band;
    band.height = 400;
    return band;
}

ReportBand reportFooter()
{
    constexpr qreal top = 200;
    ReportBand band;
    band.height = 700;
    band.items = {
        horizontalRule(0, SeasonEarningsLayout::kWidth, 100, 25),
        label({0, top, 2800, 300}, QStringLiteral("All Contestants"), Qt::AlignLeft, {10, true}),
        label({2800, top, 900, 300}, QStringLiteral("Events"), Qt::AlignLeft, {10, false}),
        aggregate({3700, top, 900, 300}, ReportItem::Function::Sum, QStringLiteral("Events"), Qt::AlignLeft,
                  QStringLiteral("0"), {10, false}),
        label({4800, top, 1400, 300}, QStringLiteral("Prize Money"), Qt::AlignLeft, {10, false}),
        aggregate({6200, top, 2200, 300}, ReportItem::Function::Sum, QStringLiteral("PrizeMoney"), Qt::AlignLeft,
                  kMoney, {10, false}),
    };
    return band;
}

// The year as a number, the undated season by its name.
QVariant seasonValue(int year)
{
    return year == SeasonEarnings::kUndated ? QVariant(SeasonEarnings::seasonName(year)) : QVariant(year);
}

QVariant valueOrNull(const std::optional<double>& value)
{
    return value ? QVariant(*value) : QVariant();
}
} // namespace

ReportDefinition SeasonEarningsLayout::definition(const QString& seasonCaption, const QPageSize& paper)
{
    ReportDefinition report;
    report.title = ProgramInfo::title();
    report.paper = paper;
    report.orientation = QPageLayout::Portrait;
    report.margins = QMarginsF(1100, 1440, 400, 1440);
    report.width = kWidth;
    report.pageHeader = ReportPageBands::header(kWidth, QStringLiteral("Season Earnings  -  ") + seasonCaption, true);
    ReportGroup group;
    group.keyFields = {QStringLiteral("ContestantID"), QStringLiteral("Season")};
    group.header = groupHeader();
    group.footer = groupFooter();
    group.repeatHeader = true;
    report.groups = {group};
    report.detail = table().detail(280);
    report.reportFooter = reportFooter();
    report.pageFooter = ReportPageBands::footer(kWidth);
    return report;
}

RecordSetPtr SeasonEarningsLayout::rows(const QList<SeasonEarnings>& seasons)
{
    const QStringList columns = {
        QStringLiteral("ContestantID"), QStringLiteral("Contestant"),       QStringLiteral("Season"),
        QStringLiteral("SeasonEvents"), QStringLiteral("SeasonPrizeMoney"), QStringLiteral("SeasonBestPlace"),
        QStringLiteral("EventType"),    QStringLiteral("Events"),           QStringLiteral("PrizeMoney"),
        QStringLiteral("BestPlace"),    QStringLiteral("BestPoints"),       QStringLiteral("BestTime")};
    std::vector<QVariant> cells;
    for (const SeasonEarnings& season : seasons) {
        for (const SeasonEarnings::EventTypeFigures& event : season.eventTypes) {
            cells.insert(cells.end(),
                         {season.contestantID, season.contestant, seasonValue(season.year), season.events,
                          season.prizeMoney, season.bestPlace, event.eventType, event.events, event.prizeMoney,
                          event.bestPlace, valueOrNull(event.bestPoints), valueOrNull(event.bestTime)});
        }
    }
    return std::make_shared<RecordSet>(columns, std::move(cells));
}
