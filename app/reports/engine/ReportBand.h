#pragma once

#include "ReportItem.h"

#include <QList>

// A horizontal strip of a report of fixed height. A band is never split across pages; a band of no height prints
// nothing.
struct ReportBand {
    qreal height = 0; // twips
    QList<ReportItem> items;
    // A field name: the band prints only for rows where that field holds a value (an empty table prints no
    // headings and no blank line). Empty: always.
    QString printWhen;

    bool isEmpty() const { return height <= 0; }
};
