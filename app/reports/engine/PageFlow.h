#pragma once

#include "PlacedBand.h"
#include "RecordSet.h"
#include "ReportDefinition.h"

#include <functional>
#include <utility>
#include <vector>

// Lays a report's bands out onto pages, from the top of the first page to the foot of the last: the page header
// and footer on every page, then the report header, for every row the headings of the groups that start there,
// the row and the footers of the groups that end there, and the report footer. It knows a band only by the height
// it is measured at (0: it does not print) and decides where each goes and where a page breaks:
// - a group heading never sits alone at a page's foot: it goes to the next page with its first row, and a group
//   kept together starts a new page rather than split when it fits on one (placeGroupHeadings);
// - a group that starts a page always does, unless the page holds nothing yet (placeGroupHeadings);
// - a row too tall for what is left of the page breaks it (placeRow);
// - a group footer or the report footer never begins a page: the last row goes over with it (placeFooter);
// - a new page repeats the headings of the groups open on it that ask for it (breakPage).
// Bands never split; a band taller than an empty page is placed anyway and runs past the page's end.
//
// Typical use:
//     PageFlow flow(definition, pageHeight, PageFlow::Grouping::of(rows.get(), definition.groups), measure);
//     flow.flowReport();
//     bands = flow.takeBands(); pageStarts = flow.takePageStarts();
class PageFlow {
public:
    using Role = PlacedBand::Role;
    // The height, in twips, that a band prints at as placed (its top and height not yet set), grown where its
    // texts wrap; 0 when it does not print.
    using Measure = std::function<qreal(const PlacedBand& band)>;

    // Where the groups of the rows start and end.
    struct Grouping {
        // For every row, the outermost level whose group starts there (the number of levels when none does); for
        // the row after the last, 0: every group ends there.
        std::vector<int> startsAt;
        // For every level, then for the whole report, each group's first row and count of rows, in order.
        std::vector<std::vector<std::pair<int, int>>> occurrences;

        int levels() const { return static_cast<int>(occurrences.size()) - 1; }
        int rowCount() const { return static_cast<int>(startsAt.size()) - 1; }
        // A new group starts wherever a level's key fields (or those of a level outside it) differ from the row
        // before. rows may be null: no rows.
        static Grouping of(const RecordSet* rows, const QList<ReportGroup>& groups);
    };

    // pageHeight: the paper's height in twips, in the report's orientation.
    PageFlow(const ReportDefinition& definition, qreal pageHeight, Grouping grouping, Measure measure);

    // The whole report, first page to last.
    void flowReport();

    // The steps flowReport takes, in its order; each may be taken by itself on a flow begun with startReport.
    // The first page and the report header.
    void startReport();
    // One row: the headings of the groups starting at it, the row, the footers of the groups ending at it.
    void flowRow(int row);
    // The headings of the groups that start at the row, each group opened. They go to a new page when they would
    // not fit with the row (rowHeight), or when a group kept together would fit whole on a new page but not here.
    void placeGroupHeadings(int row, qreal rowHeight);
    // The row, at height as measured; on a new page when it does not fit, where it leads its group (measured again
    // when the row has items that print only where it leads).
    void placeRow(int row, bool leads, qreal height);
    // The footers of the groups that end at the row, innermost first, each group closed.
    void placeGroupFooters(int row);
    // A group footer or the report footer (level: the number of levels), at height. When it does not fit, it goes
    // to a new page with the last row before it (with the headings of groups that start at that row and the
    // footers after it) under the headings of its groups: unless they would not fit on a page together, when it
    // goes over alone.
    void placeFooter(Role role, int level, int row, int occurrence, qreal height);
    // The report footer and the last page's footer.
    void finishReport();
    // Ends the page with its footer and starts a new one with its header, on which the open groups outside the
    // given level repeat their headings when they ask for it (and their headings print).
    void breakPage(int repeatBelow);

    // Every band placed so far, page after page, and where in them each page starts.
    const std::vector<PlacedBand>& bands() const { return m_bands; }
    const std::vector<qsizetype>& pageStarts() const { return m_pageStarts; }
    std::vector<PlacedBand> takeBands() { return std::move(m_bands); }
    std::vector<qsizetype> takePageStarts() { return std::move(m_pageStarts); }

private:
    qreal heightOf(Role role, int level, int row, int occurrence, bool leads = false) const;
    // The row's height: measured up front when a group is kept together, otherwise now.
    qreal rowHeight(int row, bool leads) const;
    // Whether a band of the height fits between the position and the page footer.
    bool fits(qreal height) const { return m_y + height <= m_footerTop + 0.5; }
    // The room of a new page below its header and the repeated headings of the open groups outside the level.
    qreal newPageRoom(int repeatBelow) const;
    // A band that goes to a new page when it does not fit, with the headings of the groups outside repeatBelow.
    void placeBand(Role role, int level, int row, int occurrence, qreal height, int repeatBelow);
    void push(Role role, int level, int row, int occurrence, qreal height, bool leads = false);
    void startPage();
    void finishPage();
    // What the groups kept together that start at the row need, with the headings outside them that start there
    // too; 0 when none of them fits on a new page.
    qreal keptTogetherHeight(int firstLevel) const;
    qreal wholeGroupHeight(int level, int first, int count, std::vector<qint32> occurrence) const;
    // Where the bands that go over with a footer of the height begin; the end of the bands when none do.
    size_t carriedFrom(qreal footerHeight) const;
    // A new page for the bands from the index on, which move to it.
    void carryOver(size_t from);

    const ReportDefinition& m_definition;
    const Grouping m_grouping;
    const Measure m_measure;
    const int m_levels;
    // Where the page footer begins.
    const qreal m_footerTop;
    qreal m_pageHeaderHeight = 0;
    // Whether the detail band has items that print only where a row leads its group.
    bool m_detailHeadsGroup = false;
    // Groups kept together are measured before they are placed: every row is measured once, up front.
    std::vector<qreal> m_rowHeights;

    std::vector<PlacedBand> m_bands;
    std::vector<qsizetype> m_pageStarts;
    // The position on the page, from the paper's top edge.
    qreal m_y = 0;
    bool m_pageHoldsBands = false;
    // Where the current page's own bands begin, after its page header and repeated group headings.
    size_t m_bodyStart = 0;
    // By level: the open group (-1: none) and its first row, the next group and its heading's height.
    std::vector<qint32> m_openOccurrence;
    std::vector<qint32> m_openFirstRow;
    std::vector<qint32> m_nextOccurrence;
    std::vector<qreal> m_headingHeights;
};
