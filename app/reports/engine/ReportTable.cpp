/*
 * Turns the column list into report items: addHeadings adds the heading box to a band the caller
 * owns, detail builds a new one-row band, and both end with addColumnRules so the vertical rules
 * span exactly the box or the row.
 */
#include "ReportTable.h"

#include "ReportItems.h"

using namespace ReportItems;

namespace {
// Room between a cell's rules and its text.
constexpr qreal kCellInset = 60;
} // namespace

void ReportTable::addColumnRules(ReportBand& band, qreal top, qreal bottom) const
{
    for (const Column& column : m_columns)
        band.items.append(verticalRule(column.left, top, bottom));
    // Each column gives its left rule; this one closes the table at m_width, not at the last
    // column's left plus width.
    band.items.append(verticalRule(m_width, top, bottom));
}

void ReportTable::addHeadings(ReportBand& band, qreal top, qreal bottom) const
{
    band.items.append(horizontalRule(0, m_width, top));
    band.items.append(horizontalRule(0, m_width, bottom));
    for (const Column& column : m_columns)
        band.items.append(
            label({column.left, top, column.width, bottom - top}, column.heading, Qt::AlignHCenter, {9, true}));
    addColumnRules(band, top, bottom);
}

ReportBand ReportTable::detail(qreal height, const QStringList& headings) const
{
    ReportBand band;
    band.height = height;
    band.items = {horizontalRule(0, m_width, 0), horizontalRule(0, m_width, height)};
    for (const Column& column : m_columns) {
        // The field sits 60 twips inside each side rule, e.g. a 1700-wide column at 0 prints from
        // 60 to 1640.
        band.items.append(field({column.left + kCellInset, 0, column.width - 2 * kCellInset, height}, column.field,
                                column.alignment, column.format));
        // Matched by field name, not by heading text.
        band.items.last().headsGroup = headings.contains(column.field);
    }
    addColumnRules(band, 0, height);
    return band;
}
