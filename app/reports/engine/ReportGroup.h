#pragma once

#include "ReportBand.h"

#include <QStringList>

#include <utility>

// One grouping level. A new group starts wherever the values of keyFields (and of every outer level's key
// fields) differ from the row before, so the rows must arrive ordered by them. The header prints before the
// group's first row and is never left at the bottom of a page without that row; the footer prints after the
// group's last row, and its aggregates cover exactly the group's rows.
struct ReportGroup {
    QStringList keyFields;
    ReportBand header;
    ReportBand footer;
    // Print the header again at the top of a page on which the group continues.
    bool repeatHeader = false;
    // Start the group on a new page rather than split it, when it fits on one (with the headers that start with
    // it and the footers that end with it). A group longer than a page splits as any other.
    bool keepTogether = false;
    // Start every group on a new page (the first one on the report's first page), as a part of a report that is
    // read by itself.
    bool startsPage = false;

    // A group whose header prints again on every page it continues on, as the program's reports group their rows.
    static ReportGroup repeating(QStringList keyFields, ReportBand header, ReportBand footer)
    {
        return {std::move(keyFields), std::move(header), std::move(footer), true, false};
    }
};
