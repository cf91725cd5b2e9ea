#pragma once

#include <QRectF>
#include <QString>

// One element of a report band. Positions and sizes are in twips (1440 to the inch), x from the left edge of the
// report body and y from the top of the band.
struct ReportItem {
    enum class Kind {
        // text: printed as it is, with the codes %i (report title), %D (today, long date), %d (today, short
        // date), %p (page number) and %P (number of pages) replaced.
        Label,
        // text: the field name; its value in the band's row, formatted by format.
        Field,
        // text: the field name; aggregate over the rows of the band's group (or of the whole report in the
        // report header and footer), formatted by format.
        Aggregate,
        // A line along the top edge of rect, from its left to its right.
        HorizontalRule,
        // A line along the left edge of rect, from its top to its bottom.
        VerticalRule,
    };
    enum class Function { Sum, Average, Minimum, Maximum, Count };

    Kind kind = Kind::Label;
    QRectF rect;
    QString text;
    Function function = Function::Sum;
    QString format;
    Qt::Alignment alignment = Qt::AlignLeft;
    qreal pointSize = 9;
    bool bold = false;
    // Detail fields: printed where the row leads its innermost group (the whole report without groups), on the
    // group's first row and again on its first row on every further page; blank on the rows between. An event
    // type printed once for its lines, that a page break never leaves behind.
    bool headsGroup = false;
    // Rules: the line width in twips.
    qreal lineWidth = 15;
};
