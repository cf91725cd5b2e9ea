/*
 * Describes the address book report: a page header, a page footer and one fixed 2700-high detail
 * block for each row, with no groups or totals.
 */
#include "AddressBookLayout.h"

#include "ProgramInfo.h"
#include "ReportItems.h"
#include "ReportPageBands.h"

using namespace ReportItems;

namespace {
ReportBand detail()
{
    constexpr qreal width = AddressBookLayout::kWidth;
    constexpr qreal line = 260;
    const Font name{11, true};
    ReportBand band;
    // Each entry's block has the name line at 80, three address lines from 400 in steps of 260, a
    // rule at 1240, then the labelled lines from 1320, and a double rule at 2420 and 2480 that
    // closes the block.
    band.height = 2700;
    band.items = {
        horizontalRule(0, width, 0, 20),
        field({0, 80, 2600, 300}, QStringLiteral("FName"), Qt::AlignLeft, {}, name),
        field({2700, 80, 1800, 300}, QStringLiteral("MName"), Qt::AlignLeft, {}, name),
        field({4600, 80, 5400, 300}, QStringLiteral("LName"), Qt::AlignLeft, {}, name),
        field({0, 400, 7000, line}, QStringLiteral("Add1")),
        field({0, 400 + line, 7000, line}, QStringLiteral("Add2")),
        field({0, 400 + 2 * line, 3000, line}, QStringLiteral("City")),
        field({3100, 400 + 2 * line, 1200, line}, QStringLiteral("State")),
        field({4400, 400 + 2 * line, 1500, line}, QStringLiteral("Zip")),
        field({6000, 400 + 2 * line, 4000, line}, QStringLiteral("Country")),
        horizontalRule(0, width, 1240),
        horizontalRule(0, width, 2420, 20),
        horizontalRule(0, width, 2480, 20),
    };
    struct Labelled {
        const char* label;
        const char* field;
    };
    // Pairs of label text and row field. The loops below start both columns at the same top, so
    // the fourth right-hand line ends at 1320 + 4 × 260 = 2360, above the double rule. The loop
    // counts, 3 and 4, match the array lengths.
    const Labelled left[] = {{"Home", "Phone1"}, {"Celluar", "Phone2"}, {"Work", "Phone3"}};
    const Labelled right[] = {
        {"Email", "Email"}, {"Twitter", "Twitter"}, {"MySpace", "MySpace"}, {"FaceBook", "FaceBook"}};
    constexpr qreal firstLine = 1320;
    for (int i = 0; i < 3; ++i) {
        const qreal top = firstLine + i * line;
        band.items.append(label({0, top, 1000, line}, QLatin1String(left[i].label), Qt::AlignLeft, {9, true}));
        band.items.append(field({1100, top, 3600, line}, QLatin1String(left[i].field)));
    }
    for (int i = 0; i < 4; ++i) {
        const qreal top = firstLine + i * line;
        band.items.append(label({5000, top, 1100, line}, QLatin1String(right[i].label), Qt::AlignLeft, {9, true}));
        band.items.append(field({6200, top, 3800, line}, QLatin1String(right[i].field)));
    }
    return band;
}
} // namespace

ReportDefinition AddressBookLayout::definition(const QPageSize& paper)
{
    ReportDefinition report;
    report.title = ProgramInfo::title();
    report.paper = paper;
    report.orientation = QPageLayout::Portrait;
    // The margins in twips, in the order left, top, right, bottom: 1000 on the left, 400 on the
    // right, and 1440 at top and bottom.
    report.margins = QMarginsF(1000, 1440, 400, 1440);
    report.width = kWidth;
    report.pageHeader = ReportPageBands::header(kWidth, QStringLiteral("Address Book"), false);
    report.detail = detail();
    report.pageFooter = ReportPageBands::footer(kWidth);
    return report;
}
