/*
 * Assembles the score summary report: one static seven-column table feeds both the headings in the
 * group header and the detail row, so headings and cells share the same lefts and widths. The
 * group header names the contestant and event type above the headings, the group footer adds a
 * block of aggregates, and definition places them between the shared page header and footer on a
 * landscape page.
 */
#include "ScoreSummaryLayout.h"

#include "ProgramInfo.h"
#include "ReportFormat.h"
#include "ReportItems.h"
#include "ReportPageBands.h"
#include "ReportTable.h"

using namespace ReportItems;

namespace {
const ReportTable& table()
{
    // Built once on first use and shared by groupHeader and definition. Each left is the previous
    // left plus width: 0+1700, 1700+1500 = 3200, up to City at 11200+2800 = 14000, which meets
    // kWidth, so the table's closing rule falls on City's right edge.
    static const ReportTable columns(
        {
            {QStringLiteral("Score Type"), QStringLiteral("ScoreType"), 0, 1700, Qt::AlignHCenter, {}},
            {QStringLiteral("Points"), QStringLiteral("PointScore"), 1700, 1500, Qt::AlignHCenter,
             QStringLiteral("0.00")},
            {QStringLiteral("Time"), QStringLiteral("TimeScore"), 3200, 1500, Qt::AlignHCenter,
             QStringLiteral("0.000")},
            {QStringLiteral("Award"), QStringLiteral("AwardAmount"), 4700, 2000, Qt::AlignRight, ReportFormat::money()},
            {QStringLiteral("Other Award"), QStringLiteral("OtherAward"), 6700, 2700, Qt::AlignHCenter, {}},
            {QStringLiteral("Placement"), QStringLiteral("Place"), 9400, 1800, Qt::AlignLeft, {}},
            {QStringLiteral("City"), QStringLiteral("City"), 11200, 2800, Qt::AlignHCenter, {}},
        },
        ScoreSummaryLayout::kWidth);
    return columns;
}

ReportBand groupHeader()
{
    constexpr qreal width = ScoreSummaryLayout::kWidth;
    constexpr qreal headingsTop = 1000;
    constexpr qreal headingsBottom = 1300;
    ReportBand band;
    // The band ends at the bottom of the headings box, so nothing of it lies below the box.
    band.height = headingsBottom;
    // Contestant and EventType are fields read from the group's row; the long date is
    // right-aligned in the last 6000 twips, just above the headings box at 1000.
    band.items = {
        field({0, 60, 8000, 300}, QStringLiteral("Contestant"), Qt::AlignLeft, {}, {11, true}),
        field({0, 380, 8000, 280}, QStringLiteral("EventType"), Qt::AlignLeft, {}, {10, false}),
        label({width - 6000, 700, 6000, 260}, QStringLiteral("%D"), Qt::AlignRight),
    };
    table().addHeadings(band, headingsTop, headingsBottom);
    return band;
}

// Four label-value columns; line 1 sums, line 2 averages, line 3 lows, line 4 highs.
ReportBand groupFooter()
{
    // One label-value column pair: a label of labelWidth at labelLeft with its value right after
    // it, and a caption for each of the four functions.
    struct Measure {
        const char* field;
        qreal labelLeft;
        qreal labelWidth;
        qreal valueWidth;
        Qt::Alignment alignment;
        const char* format;
        const char* labels[4];
    };
    // Each value ends at labelLeft + labelWidth + valueWidth: 2900, 6000 and 10400, each before
    // the next block starts at 3300, 6500 and 11000.
    const Measure measures[] = {
        {"PointScore",
         0,
         1400,
         1500,
         Qt::AlignLeft,
         "0.00;(0.00)",
         {"Total Points", "Avg Points", "Low Points", "High Points"}},
        {"TimeScore",
         3300,
         1300,
         1400,
         Qt::AlignRight,
         "0.000;(0.000)",
         {"Total Time", "Avg Time", "Low Time", "High Time"}},
        {"AwardAmount",
         6500,
         2100,
         1800,
         Qt::AlignRight,
         "Money", // ReportFormat::money(): added up in whole cents
         {"Total Award Amount", "Average Award Amt", "Lowest Award Amt", "Highest Award Amt"}},
    };
    // Indexed by line, in step with each measure's labels.
    const ReportItem::Function functions[] = {ReportItem::Function::Sum, ReportItem::Function::Average,
                                              ReportItem::Function::Minimum, ReportItem::Function::Maximum};
    constexpr qreal firstLine = 180;
    constexpr qreal lineHeight = 250;

    ReportBand band;
    band.height = 1400;
    // The rule at 100 lies above the first line at 180.
    band.items.append(horizontalRule(0, ScoreSummaryLayout::kWidth, 100));
    for (const Measure& measure : measures) {
        for (int line = 0; line < 4; ++line) {
            // Line tops 180, 430, 680 and 930; the last line ends at 1180, inside the 1400-twip
            // band.
            const qreal top = firstLine + line * lineHeight;
            band.items.append(
                label({measure.labelLeft, top, measure.labelWidth, lineHeight}, QLatin1String(measure.labels[line])));
            band.items.append(aggregate({measure.labelLeft + measure.labelWidth, top, measure.valueWidth, lineHeight},
                                        functions[line], QLatin1String(measure.field), measure.alignment,
                                        QLatin1String(measure.format)));
        }
    }
    // On the sums' line, right of the award block.
    band.items.append(label({11000, firstLine, 1400, lineHeight}, QStringLiteral("Total Events")));
    // Every stored score has its counter, so counting it counts every row of the group, whatever its type.
    band.items.append(aggregate({12400, firstLine, 1000, lineHeight}, ReportItem::Function::Count, QStringLiteral("ID"),
                                Qt::AlignLeft, QStringLiteral("0")));
    return band;
}
} // namespace

ReportDefinition ScoreSummaryLayout::definition(const QPageSize& paper)
{
    ReportDefinition report;
    report.title = ProgramInfo::title();
    report.paper = paper;
    report.orientation = QPageLayout::Landscape;
    // The top, bottom and right margins of ReportPageBands::portraitPage, but a 1000-twip left
    // margin.
    report.margins = QMarginsF(1000, 1440, 400, 1440);
    report.width = kWidth;
    report.pageHeader = ReportPageBands::header(kWidth, QStringLiteral("Scores By Contestant"), true);
    report.groups = {ReportGroup::repeating({QStringLiteral("Contestant"), QStringLiteral("EventType")}, groupHeader(),
                                            groupFooter())};
    // Rows are 280 twips and no field heads the group, so every detail row prints all seven cells.
    report.detail = table().detail(280);
    report.pageFooter = ReportPageBands::footer(kWidth);
    return report;
}
