/*
 * Builds the horse records report's layout and turns HorseRecord values into its rows. Each horse
 * gives an All Runs row, then one row for each event type, then one for each season. Every row
 * repeats the horse's six own fields, so the group keyed on HorseKey can show the horse's header
 * from whichever row starts it. The detail table prints each row's figures, and the group's footer
 * is an empty band that puts kGroupGap between horses.
 */
#include "HorseRecordsLayout.h"

#include "ReportFormat.h"
#include "ReportItems.h"
#include "ReportPageBands.h"
#include "ReportTable.h"

using namespace ReportItems;

namespace {
// Room between one group and the next.
constexpr qreal kGroupGap = 400;
// The prize column formats money the same way as the entries report.
const QString kMoney = ReportFormat::money();

// Built once, on the first call. The columns run edge to edge: 0, 1900, 2500, 3600, 4700, 5800,
// 6900, 7400, 7900, 8400, 9050, with the last ending at 10400. Times print with three decimals,
// points with two, and counts as whole numbers.
const ReportTable& table()
{
    static const ReportTable columns(
        {
            {QStringLiteral("Runs Of"), QStringLiteral("Line"), 0, 1900, Qt::AlignLeft, {}},
            {QStringLiteral("Runs"), QStringLiteral("Runs"), 1900, 600, Qt::AlignHCenter, QStringLiteral("0")},
            {QStringLiteral("Best Time"), QStringLiteral("BestTime"), 2500, 1100, Qt::AlignHCenter,
             QStringLiteral("0.000")},
            {QStringLiteral("Avg Time"), QStringLiteral("AverageTime"), 3600, 1100, Qt::AlignHCenter,
             QStringLiteral("0.000")},
            {QStringLiteral("Best Points"), QStringLiteral("BestPoints"), 4700, 1100, Qt::AlignHCenter,
             QStringLiteral("0.00")},
            {QStringLiteral("Avg Points"), QStringLiteral("AveragePoints"), 5800, 1100, Qt::AlignHCenter,
             QStringLiteral("0.00")},
            {QStringLiteral("1st"), QStringLiteral("Firsts"), 6900, 500, Qt::AlignHCenter, QStringLiteral("0")},
            {QStringLiteral("2nd"), QStringLiteral("Seconds"), 7400, 500, Qt::AlignHCenter, QStringLiteral("0")},
            {QStringLiteral("3rd"), QStringLiteral("Thirds"), 7900, 500, Qt::AlignHCenter, QStringLiteral("0")},
            {QStringLiteral("Other"), QStringLiteral("OtherPlaces"), 8400, 650, Qt::AlignHCenter, QStringLiteral("0")},
            {QStringLiteral("Prize Money"), QStringLiteral("PrizeMoney"), 9050, 1350, Qt::AlignRight, kMoney},
        },
        HorseRecordsLayout::kWidth);
    return columns;
}

ReportBand groupHeader()
{
    // The name takes 60 to 360. The three info lines start 300 apart (420, 720, 1020) and are 280
    // high each. The column headings take 1380 to 1680, which is also the band's height, so the
    // rows begin right under them.
    constexpr qreal width = HorseRecordsLayout::kWidth;
    constexpr qreal runsTop = 420;
    constexpr qreal eventsTop = 720;
    constexpr qreal ridersTop = 1020;
    constexpr qreal headingsTop = 1380;
    constexpr qreal headingsBottom = 1680;
    ReportBand band;
    band.height = headingsBottom;
    band.items = {
        field({0, 60, width, 300}, QStringLiteral("Horse"), Qt::AlignLeft, {}, {11, true}),
        label({0, runsTop, 1200, 280}, QStringLiteral("First Run")),
        field({1200, runsTop, 2000, 280}, QStringLiteral("FirstRun"), Qt::AlignLeft, QStringLiteral("Short Date")),
        label({3400, runsTop, 1200, 280}, QStringLiteral("Last Run")),
        field({4600, runsTop, 2000, 280}, QStringLiteral("LastRun"), Qt::AlignLeft, QStringLiteral("Short Date")),
        label({0, eventsTop, 1200, 280}, QStringLiteral("Event Types")),
        field({1200, eventsTop, width - 1200, 280}, QStringLiteral("EventTypes")),
        label({0, ridersTop, 1200, 280}, QStringLiteral("Riders")),
        field({1200, ridersTop, width - 1200, 280}, QStringLiteral("Riders")),
    };
    table().addHeadings(band, headingsTop, headingsBottom);
    return band;
}

// A figure the horse does not have becomes a null cell instead of 0.
QVariant valueOrNull(const std::optional<double>& value)
{
    return value ? QVariant(*value) : QVariant();
}
} // namespace

ReportDefinition HorseRecordsLayout::definition(const QString& seasonCaption, const QPageSize& paper)
{
    ReportDefinition report =
        ReportPageBands::portraitPage(kWidth, QStringLiteral("Horse Records  -  ") + seasonCaption, paper);
    report.groups = {
        ReportGroup::repeating({QStringLiteral("HorseKey")}, groupHeader(), ReportBand{kGroupGap, {}, {}})};
    // Each figures row is 280 twips high.
    report.detail = table().detail(280);
    return report;
}

RecordSetPtr HorseRecordsLayout::rows(const QList<HorseRecord>& horses)
{
    const QStringList columns = {
        QStringLiteral("HorseKey"),    QStringLiteral("Horse"),      QStringLiteral("FirstRun"),
        QStringLiteral("LastRun"),     QStringLiteral("EventTypes"), QStringLiteral("Riders"),
        QStringLiteral("Line"),        QStringLiteral("Runs"),       QStringLiteral("BestTime"),
        QStringLiteral("AverageTime"), QStringLiteral("BestPoints"), QStringLiteral("AveragePoints"),
        QStringLiteral("Firsts"),      QStringLiteral("Seconds"),    QStringLiteral("Thirds"),
        QStringLiteral("OtherPlaces"), QStringLiteral("PrizeMoney")};
    // Row-major: each row is the 6 own values plus 11 figures, 17 in all, in the order of columns.
    std::vector<QVariant> cells;
    for (const HorseRecord& horse : horses) {
        const QVariantList own = {horse.key,
                                  horse.horse,
                                  horse.firstRun.isValid() ? QVariant(horse.firstRun) : QVariant(),
                                  horse.lastRun.isValid() ? QVariant(horse.lastRun) : QVariant(),
                                  horse.eventTypes.join(QStringLiteral(", ")),
                                  horse.riders.join(QStringLiteral(", "))};
        // Captures cells and own by reference, so every row of this horse starts with the same six
        // values.
        auto addLine = [&](const QString& name, const HorseRecord::Figures& figures) {
            cells.insert(cells.end(), own.cbegin(), own.cend());
            cells.insert(cells.end(),
                         {name, figures.runs, valueOrNull(figures.bestTime), valueOrNull(figures.averageTime),
                          valueOrNull(figures.bestPoints), valueOrNull(figures.averagePoints), figures.firsts,
                          figures.seconds, figures.thirds, figures.otherPlaces,
                          ReportFormat::dollarsOf(figures.prizeCents)});
        };
        // The total comes first, then the event types under their names, then the seasons under
        // their headings. Each keeps the order of its list in the HorseRecord.
        addLine(QStringLiteral("All Runs"), horse.total);
        for (const HorseRecord::Figures& figures : horse.byEventType)
            addLine(figures.name, figures);
        for (const HorseRecord::Figures& figures : horse.bySeason)
            addLine(figures.heading, figures);
    }
    return std::make_shared<RecordSet>(columns, std::move(cells));
}
