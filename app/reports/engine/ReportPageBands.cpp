/*
 * Builds the page bands the reports share and a portrait report around them; portraitPage calls
 * header with the rule turned on and footer, both sized to the body width it is given.
 */
#include "ReportPageBands.h"

#include "ProgramInfo.h"
#include "ReportItems.h"

using namespace ReportItems;

ReportBand ReportPageBands::header(qreal width, const QString& caption, bool ruleBelow)
{
    ReportBand band;
    // 1000 twips holds the 420-twip title, the caption from 440 to 780 and the optional rule at
    // 880.
    band.height = 1000;
    band.items = {
        label({0, 0, width, 420}, QStringLiteral("%i"), Qt::AlignHCenter, {16, true}),
        label({0, 440, width, 340}, caption, Qt::AlignHCenter, {12, false}),
    };
    if (ruleBelow)
        band.items.append(horizontalRule(0, width, 880, 25));
    return band;
}

ReportBand ReportPageBands::footer(qreal width)
{
    ReportBand band;
    band.height = 480;
    // The product name is centred over the whole width and the page label takes the rightmost 4000
    // twips, both from 160 to 440.
    band.items = {
        horizontalRule(0, width, 100, 20),
        label({0, 160, width, 280}, ProgramInfo::title(), Qt::AlignHCenter, {9, true}),
        label({width - 4000, 160, 4000, 280}, QStringLiteral("Page %p of %P"), Qt::AlignRight, {8, false}),
    };
    return band;
}

ReportDefinition ReportPageBands::portraitPage(qreal width, const QString& caption, const QPageSize& paper)
{
    ReportDefinition report;
    report.title = ProgramInfo::title();
    report.paper = paper;
    report.orientation = QPageLayout::Portrait;
    // Left 1100, top 1440, right 400, bottom 1440 twips: one inch above and below.
    report.margins = QMarginsF(1100, 1440, 400, 1440);
    report.width = width;
    report.pageHeader = header(width, caption, true);
    report.pageFooter = footer(width);
    return report;
}
