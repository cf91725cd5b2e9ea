/*
 * Implements page flow. Grouping::of works out, for every row, the outermost group level that
 * starts there and lists each group's rows. The constructor measures the page header and, when a
 * group is kept together, every row. startReport, then flowRow for each row in order, then
 * finishReport append PlacedBands through push at m_y. They call breakPage or carryOver when a
 * band does not fit. m_y, m_pageHoldsBands, m_bodyStart and the per-level open and next
 * occurrences are shared by every step; breakPage reads them to repeat headings.
 */
#include "PageFlow.h"

#include "RowGroups.h"

#include <algorithm>
#include <utility>

namespace {
// The key fields of a level and of every level outside it: a change in any of them starts a new group.
QStringList cumulativeKeys(const QList<ReportGroup>& groups, int level)
{
    QStringList keys;
    for (int i = 0; i <= level; ++i)
        keys += groups.at(i).keyFields;
    return keys;
}
} // namespace

PageFlow::Grouping PageFlow::Grouping::of(const RecordSet* rows, const QList<ReportGroup>& groups)
{
    const int levels = static_cast<int>(groups.size());
    const int count = rows ? rows->rowCount() : 0;
    Grouping grouping;
    // Levels run innermost first, so an outer level's start overwrites an inner one's. For
    // example, with two levels, a row where only level 1 changes holds 1; if level 0 changes too,
    // it holds 0.
    grouping.startsAt.assign(static_cast<size_t>(count) + 1, levels);
    grouping.occurrences.resize(static_cast<size_t>(levels) + 1);
    for (int level = levels - 1; level >= 0 && count > 0; --level) {
        for (const RowGroups::Range& range : RowGroups::split(*rows, cumulativeKeys(groups, level))) {
            grouping.startsAt[static_cast<size_t>(range.first)] = level;
            grouping.occurrences[static_cast<size_t>(level)].emplace_back(range.first, range.count);
        }
    }
    // 0 after the last row closes every group there. With no rows, startsAt is just {0}.
    grouping.startsAt[static_cast<size_t>(count)] = 0;
    if (count > 0)
        grouping.occurrences[static_cast<size_t>(levels)].emplace_back(0, count);
    return grouping;
}

PageFlow::PageFlow(const ReportDefinition& definition, qreal pageHeight, Grouping grouping, Measure measure)
    : m_definition(definition), m_grouping(std::move(grouping)), m_measure(std::move(measure)),
      m_levels(static_cast<int>(definition.groups.size())),
      m_footerTop(pageHeight - definition.margins.bottom() - definition.pageFooter.height)
{
    const size_t levels = static_cast<size_t>(m_levels);
    m_openOccurrence.assign(levels, -1);
    m_openFirstRow.assign(levels, -1);
    m_nextOccurrence.assign(levels, 0);
    m_headingHeights.assign(levels, 0);
    m_detailHeadsGroup = std::any_of(definition.detail.items.cbegin(), definition.detail.items.cend(),
                                     [](const ReportItem& item) { return item.headsGroup; });
    m_pageHeaderHeight = heightOf(Role::PageHeader, -1, -1, 0);
    const QList<ReportGroup>& groups = definition.groups;
    // Rows are measured up front only when a group keeps together; as leading rows at row 0 and
    // wherever a group starts, the same rule flowRow uses.
    if (std::any_of(groups.cbegin(), groups.cend(), [](const ReportGroup& group) { return group.keepTogether; })) {
        const int rows = m_grouping.rowCount();
        m_rowHeights.resize(static_cast<size_t>(rows));
        for (int row = 0; row < rows; ++row)
            m_rowHeights[static_cast<size_t>(row)] = heightOf(
                Role::Detail, -1, row, 0, row == 0 || m_grouping.startsAt[static_cast<size_t>(row)] < m_levels);
    }
}

void PageFlow::flowReport()
{
    startReport();
    for (int row = 0; row < m_grouping.rowCount(); ++row)
        flowRow(row);
    finishReport();
}

void PageFlow::startReport()
{
    startPage();
    placeBand(Role::ReportHeader, -1, -1, 0, heightOf(Role::ReportHeader, -1, -1, 0), 0);
}

void PageFlow::flowRow(int row)
{
    const bool startsGroups = m_grouping.startsAt[static_cast<size_t>(row)] < m_levels;
    // Row 0 leads even in a report without groups, where startsAt never falls below m_levels.
    const bool leads = row == 0 || startsGroups;
    const qreal height = rowHeight(row, leads);
    if (startsGroups)
        placeGroupHeadings(row, height);
    placeRow(row, leads, height);
    placeGroupFooters(row);
}

void PageFlow::finishReport()
{
    const int rows = m_grouping.rowCount();
    const int lastRow = rows > 0 ? rows - 1 : -1;
    // The report footer is measured as level m_levels at the last row, or at -1 when there are no
    // rows.
    placeFooter(Role::ReportFooter, m_levels, lastRow, 0, heightOf(Role::ReportFooter, m_levels, lastRow, 0));
    finishPage();
}

void PageFlow::placeGroupHeadings(int row, qreal rowHeight)
{
    const int firstLevel = m_grouping.startsAt[static_cast<size_t>(row)];
    // The headings are summed with the first row, so they never end a page without it.
    qreal together = rowHeight;
    for (int level = firstLevel; level < m_levels; ++level) {
        const size_t at = static_cast<size_t>(level);
        m_headingHeights[at] = heightOf(Role::GroupHeader, level, row, m_nextOccurrence[at]);
        together += m_headingHeights[at];
    }
    bool startsPage = false;
    for (int level = firstLevel; level < m_levels; ++level)
        startsPage = startsPage || m_definition.groups.at(level).startsPage;
    // Breaking only when the page already holds bands avoids leaving an empty page.
    // breakPage(firstLevel) repeats only the outer headings, because the starting groups place
    // theirs afresh.
    if ((startsPage || !fits(together)) && m_pageHoldsBands)
        breakPage(firstLevel);
    else if (const qreal whole = keptTogetherHeight(firstLevel); !fits(whole) && m_pageHoldsBands)
        breakPage(firstLevel);
    for (int level = firstLevel; level < m_levels; ++level) {
        const size_t at = static_cast<size_t>(level);
        // Occurrences count up from 0 at each level.
        m_openOccurrence[at] = m_nextOccurrence[at]++;
        m_openFirstRow[at] = row;
        placeBand(Role::GroupHeader, level, row, m_openOccurrence[at], m_headingHeights[at], level);
    }
}

void PageFlow::placeRow(int row, bool leads, qreal height)
{
    if (height <= 0)
        return;
    if (!fits(height) && m_pageHoldsBands) {
        // After the break every open group may repeat its heading. A row that now opens the page
        // leads there, and is measured again when the detail band has leading-only items.
        breakPage(m_levels);
        if (!leads && m_detailHeadsGroup) {
            leads = true;
            height = heightOf(Role::Detail, -1, row, 0, true);
        }
    }
    push(Role::Detail, -1, row, 0, height, leads);
    m_pageHoldsBands = true;
}

void PageFlow::placeGroupFooters(int row)
{
    // The outermost level starting at the next row, and every level inside it, ends here; after
    // the last row that is 0, so every group closes.
    const int lastLevel = m_grouping.startsAt[static_cast<size_t>(row) + 1];
    for (int level = m_levels - 1; level >= lastLevel; --level) {
        const size_t at = static_cast<size_t>(level);
        placeFooter(Role::GroupFooter, level, row, m_openOccurrence[at],
                    heightOf(Role::GroupFooter, level, row, m_openOccurrence[at]));
        m_openOccurrence[at] = -1;
    }
}

void PageFlow::placeFooter(Role role, int level, int row, int occurrence, qreal height)
{
    if (height <= 0)
        return;
    // Rather than the footer beginning a page, the last row and what came with it go over too.
    if (!fits(height) && m_pageHoldsBands)
        carryOver(carriedFrom(height));
    push(role, level, row, occurrence, height);
    m_pageHoldsBands = true;
}

size_t PageFlow::carriedFrom(qreal footerHeight) const
{
    size_t from = m_bands.size();
    // Only the page's own body is searched, never its header or repeated headings. When it holds
    // no detail band, nothing is carried.
    for (size_t i = m_bands.size(); i > m_bodyStart; --i) {
        if (m_bands[i - 1].role == Role::Detail) {
            from = i - 1;
            break;
        }
    }
    if (from < m_bands.size()) {
        const qint32 detailRow = m_bands[from].row;
        // The headings of groups that start at that row stay with it.
        while (from > m_bodyStart && m_bands[from - 1].role == Role::GroupHeader && m_bands[from - 1].row == detailRow)
            --from;
    }
    // A band that fills a page of its own (a summary page) takes nothing along: nothing would fit beside it.
    qreal carriedHeight = 0;
    for (size_t i = from; i < m_bands.size(); ++i)
        carriedHeight += m_bands[i].height;
    // This is the room of an empty page, with the same 0.5 twip tolerance as fits().
    if (carriedHeight + footerHeight > m_footerTop - m_definition.margins.top() - m_pageHeaderHeight + 0.5)
        return m_bands.size();
    return from;
}

void PageFlow::carryOver(size_t from)
{
    // Bands that are the whole body of their page stay: the page would be left empty.
    std::vector<PlacedBand> carried;
    if (from > m_bodyStart && from < m_bands.size()) {
        carried.assign(m_bands.begin() + static_cast<std::ptrdiff_t>(from), m_bands.end());
        m_bands.erase(m_bands.begin() + static_cast<std::ptrdiff_t>(from), m_bands.end());
    }
    // The carried groups count as open while their headings repeat; a carried heading of its own repeats none at
    // or inside its level.
    int repeatBelow = m_levels;
    std::vector<size_t> reopened;
    for (const PlacedBand& band : carried) {
        const size_t at = static_cast<size_t>(band.level);
        if (band.role == Role::GroupHeader)
            repeatBelow = std::min(repeatBelow, static_cast<int>(band.level));
        // A carried footer's group has already closed; it is reopened so that breakPage repeats
        // its heading, then closed again below.
        if (band.role == Role::GroupFooter && m_openOccurrence[at] < 0) {
            m_openOccurrence[at] = band.occurrence;
            reopened.push_back(at);
        }
    }
    breakPage(repeatBelow);
    for (const size_t at : reopened)
        m_openOccurrence[at] = -1;
    // The first carried row opens the page: it leads its group there.
    bool opening = true;
    for (PlacedBand band : carried) {
        // std::exchange clears opening, so only the first carried detail band can be measured
        // again as leading.
        if (band.role == Role::Detail && std::exchange(opening, false) && !band.leads && m_detailHeadsGroup) {
            band.leads = true;
            band.height = static_cast<float>(heightOf(Role::Detail, -1, band.row, 0, true));
        }
        // push gives each carried band its new top from m_y.
        push(band.role, band.level, band.row, band.occurrence, band.height, band.leads);
    }
}

void PageFlow::breakPage(int repeatBelow)
{
    finishPage();
    startPage();
    for (int level = 0; level < repeatBelow; ++level) {
        const ReportGroup& group = m_definition.groups.at(level);
        const size_t at = static_cast<size_t>(level);
        // A heading repeats only for a group that asks for it, has a header and is open. It is
        // measured at the group's first row and occurrence.
        if (!group.repeatHeader || group.header.isEmpty() || m_openOccurrence[at] < 0)
            continue;
        const qreal height = heightOf(Role::GroupHeader, level, m_openFirstRow[at], m_openOccurrence[at]);
        if (height > 0)
            push(Role::GroupHeader, level, m_openFirstRow[at], m_openOccurrence[at], height);
    }
    // Repeated headings stay out of the body, so carriedFrom never moves them. m_pageHoldsBands
    // stays false, so a row that does not fit under them is placed anyway rather than breaking
    // again.
    m_bodyStart = m_bands.size();
}

void PageFlow::startPage()
{
    // A page starts at the index of its first band, its header.
    m_pageStarts.push_back(static_cast<qsizetype>(m_bands.size()));
    m_y = m_definition.margins.top();
    if (!m_definition.pageHeader.isEmpty())
        push(Role::PageHeader, -1, -1, 0, m_pageHeaderHeight);
    m_pageHoldsBands = false;
    m_bodyStart = m_bands.size();
}

void PageFlow::finishPage()
{
    if (m_definition.pageFooter.isEmpty())
        return;
    // The page footer is pinned at m_footerTop, wherever the body ended.
    m_y = m_footerTop;
    push(Role::PageFooter, -1, -1, 0, m_definition.pageFooter.height);
}

void PageFlow::placeBand(Role role, int level, int row, int occurrence, qreal height, int repeatBelow)
{
    if (height <= 0)
        return;
    if (!fits(height) && m_pageHoldsBands)
        breakPage(repeatBelow);
    push(role, level, row, occurrence, height);
    m_pageHoldsBands = true;
}

void PageFlow::push(Role role, int level, int row, int occurrence, qreal height, bool leads)
{
    m_bands.push_back({role, static_cast<qint16>(level), row, occurrence, static_cast<float>(m_y),
                       static_cast<float>(height), leads});
    m_y += height;
}

qreal PageFlow::heightOf(Role role, int level, int row, int occurrence, bool leads) const
{
    // The band is measured with a top and height of 0.
    return m_measure({role, static_cast<qint16>(level), row, occurrence, 0, 0, leads});
}

qreal PageFlow::rowHeight(int row, bool leads) const
{
    return m_rowHeights.empty() ? heightOf(Role::Detail, -1, row, 0, leads) : m_rowHeights[static_cast<size_t>(row)];
}

qreal PageFlow::newPageRoom(int repeatBelow) const
{
    // This is the room under the page header, less the heading of each open outer group that
    // repeats.
    qreal room = m_footerTop - m_definition.margins.top() - m_pageHeaderHeight;
    for (int level = 0; level < repeatBelow; ++level) {
        const size_t at = static_cast<size_t>(level);
        if (m_definition.groups.at(level).repeatHeader && m_openOccurrence[at] >= 0)
            room -= heightOf(Role::GroupHeader, level, m_openFirstRow[at], m_openOccurrence[at]);
    }
    return room;
}

qreal PageFlow::keptTogetherHeight(int firstLevel) const
{
    qreal outside = 0;
    // Levels run outward to inward; outside adds up the headings starting here that sit outside
    // the kept group. The first kept group that fits on a new page, headings included, gives the
    // height.
    for (int level = firstLevel; level < m_levels; ++level) {
        const size_t at = static_cast<size_t>(level);
        if (m_definition.groups.at(level).keepTogether) {
            std::vector<qint32> occurrence(static_cast<size_t>(m_levels));
            for (size_t outer = 0; outer < occurrence.size(); ++outer)
                occurrence[outer] =
                    static_cast<int>(outer) < firstLevel ? m_openOccurrence[outer] : m_nextOccurrence[outer];
            // The group about to open at this level is m_nextOccurrence, because its heading has
            // not been placed yet.
            const auto [first, count] = m_grouping.occurrences[at][static_cast<size_t>(m_nextOccurrence[at])];
            const qreal whole = outside + wholeGroupHeight(level, first, count, occurrence);
            if (whole <= newPageRoom(firstLevel))
                return whole;
        }
        outside += m_headingHeights[at];
    }
    return qreal(0);
}

// A group laid out in one piece: from its heading to its footer with the groups inside it, and the footers of the
// outer groups that end with it. occurrence holds, for every level, the group open at the first row.
qreal PageFlow::wholeGroupHeight(int level, int first, int count, std::vector<qint32> occurrence) const
{
    const std::vector<int>& startsAt = m_grouping.startsAt;
    qreal height = 0;
    for (int row = first; row < first + count; ++row) {
        const int starts = startsAt[static_cast<size_t>(row)];
        // At the first row, headings from the group's own level inward are counted at their
        // current occurrence. Later rows count only inner groups starting there, each one
        // occurrence further on.
        for (int inner = row == first ? level : std::max(starts, level + 1); inner < m_levels; ++inner) {
            qint32& at = occurrence[static_cast<size_t>(inner)];
            at += row == first ? 0 : 1;
            height += heightOf(Role::GroupHeader, inner, row, at);
        }
        // m_rowHeights is filled whenever a group keeps together, which is when this runs.
        height += m_rowHeights[static_cast<size_t>(row)];
        // Before the last row, footers stop inside the group. At its last row, the next row's
        // startsAt also counts the outer footers that end with it. For example, with two levels, a
        // level 1 group on rows 3 to 5 and level 0 starting at row 6, row 5 counts both footers.
        const int ends = row + 1 < first + count ? std::max(startsAt[static_cast<size_t>(row) + 1], level + 1)
                                                 : startsAt[static_cast<size_t>(row) + 1];
        for (int inner = m_levels - 1; inner >= ends; --inner)
            height += heightOf(Role::GroupFooter, inner, row, occurrence[static_cast<size_t>(inner)]);
    }
    return height;
}
