/*
 * Builds ReportItem values for layouts: each helper fills the fields one kind of item uses and
 * leaves the rest at the struct's defaults. field starts from label and aggregate from field, so a
 * Field or Aggregate keeps the rect, text, alignment and font the simpler helper set before its
 * kind is changed.
 */
#pragma once

#include "ReportItem.h"

// Short ways to write report items in a layout. Every measure is in twips.
namespace ReportItems {
// The size and weight an item prints in; the defaults match ReportItem's, so {} gives 9-point
// regular.
struct Font {
    qreal pointSize = 9;
    bool bold = false;
};

inline ReportItem label(const QRectF& rect, const QString& text, Qt::Alignment alignment = Qt::AlignLeft,
                        Font font = {})
{
    ReportItem item;
    item.kind = ReportItem::Kind::Label;
    item.rect = rect;
    item.text = text;
    item.alignment = alignment;
    item.pointSize = font.pointSize;
    item.bold = font.bold;
    return item;
}

inline ReportItem field(const QRectF& rect, const QString& name, Qt::Alignment alignment = Qt::AlignLeft,
                        const QString& format = {}, Font font = {})
{
    ReportItem item = label(rect, name, alignment, font);
    item.kind = ReportItem::Kind::Field;
    item.format = format;
    return item;
}

inline ReportItem aggregate(const QRectF& rect, ReportItem::Function function, const QString& name,
                            Qt::Alignment alignment, const QString& format, Font font = {})
{
    ReportItem item = field(rect, name, alignment, format, font);
    item.kind = ReportItem::Kind::Aggregate;
    item.function = function;
    return item;
}

inline ReportItem horizontalRule(qreal left, qreal right, qreal y, qreal lineWidth = 15)
{
    ReportItem item;
    item.kind = ReportItem::Kind::HorizontalRule;
    // Zero height, so the line lies along the rect's top edge at y; its width is right - left,
    // e.g. 0 to 14000 gives 14000.
    item.rect = QRectF(left, y, right - left, 0);
    item.lineWidth = lineWidth;
    return item;
}

inline ReportItem verticalRule(qreal x, qreal top, qreal bottom, qreal lineWidth = 15)
{
    ReportItem item;
    item.kind = ReportItem::Kind::VerticalRule;
    // Zero width: the line runs down the rect's left edge at x, from top to bottom.
    item.rect = QRectF(x, top, 0, bottom - top);
    item.lineWidth = lineWidth;
    return item;
}
} // namespace ReportItems
