#pragma once

#include "ReportBand.h"

#include <QList>
#include <QString>
#include <QStringList>

// A ruled table of a report: column headings in a ruled box in a group header, and one ruled row per detail row
// under them, with vertical rules before the first column, between all columns and after the last.
class ReportTable {
public:
    struct Column {
        QString heading;
        QString field;
        qreal left;
        qreal width;
        Qt::Alignment alignment;
        QString format;
    };

    ReportTable(QList<Column> columns, qreal width) : m_columns(std::move(columns)), m_width(width) {}

    // The headings, centred and bold, in a ruled box from top to bottom of band.
    void addHeadings(ReportBand& band, qreal top, qreal bottom) const;
    // A detail band of the given height: the columns' fields inside a ruled row. The fields named in headings
    // head their group: printed on the row that leads it (ReportItem::headsGroup).
    ReportBand detail(qreal height, const QStringList& headings = {}) const;

private:
    void addColumnRules(ReportBand& band, qreal top, qreal bottom) const;

    QList<Column> m_columns;
    qreal m_width;
};
