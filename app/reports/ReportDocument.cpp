/*
 * Lays out a report definition over a record set as pages of placed bands, measured in twips, then
 * paints those pages on any paint device or into a PDF file. The constructor does all the work up
 * front: collectAggregateKeys finds which aggregates each group level and the whole report need,
 * and layout splits the rows into nested groups, computes every aggregate and places each band on
 * a page. Painting reads only the placed bands, so pages can be painted any number of times and in
 * any order. The text of fields, labels and aggregates is resolved at paint time from the placed
 * band's row, occurrence and page.
 */
#include "ReportDocument.h"

#include "ReportFormat.h"
#include "RowGroups.h"

#include <QFile>
#include <QFontMetricsF>
#include <QLocale>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>

#include <algorithm>
#include <limits>

namespace {
// Sizes and positions are held in twips, 1440 to the inch and 20 to the point, so a page 612
// points wide is 12240 twips.
constexpr qreal kTwipsPerInch = 1440.0;
constexpr qreal kTwipsPerPoint = 20.0;

// The key fields of a level and of every level outside it: a change in any of them starts a new group.
QStringList cumulativeKeys(const QList<ReportGroup>& groups, int level)
{
    QStringList keys;
    // Level 0 is the outermost, so level 1's keys are level 0's fields followed by its own; a new
    // outer group therefore always starts a new inner one.
    for (int i = 0; i <= level; ++i)
        keys += groups.at(i).keyFields;
    return keys;
}
} // namespace

ReportDocument::ReportDocument(ReportDefinition definition, RecordSetPtr rows, QDate today)
    : m_definition(std::move(definition)), m_rows(std::move(rows)), m_today(today)
{
    // The full rect covers the whole sheet with the margins included; layout and painting apply
    // the margins themselves.
    const QSizeF points = m_definition.pageLayout().fullRectPoints().size();
    m_pageSize = points * kTwipsPerPoint;
    // The keys must exist before layout, which computes their values for each group occurrence.
    collectAggregateKeys();
    layout();
}

// Which aggregates each level needs: those of its own header and footer; those of every other band count over
// the whole report.
void ReportDocument::collectAggregateKeys()
{
    const int levels = static_cast<int>(m_definition.groups.size());
    // One entry for each group level, plus a last one for the whole report that also serves every
    // band outside the groups.
    m_aggregates.assign(static_cast<size_t>(levels) + 1, {});
    // Without rows every level keeps no keys, so no aggregate is computed or shown.
    if (!m_rows)
        return;
    auto collect = [this](const ReportBand& band, int level) {
        for (const ReportItem& item : band.items) {
            if (item.kind != ReportItem::Kind::Aggregate)
                continue;
            // An unknown field gives a negative column; it is still kept as a key, and
            // computeAggregates counts every row for it.
            const int column = m_rows->columnIndex(item.text);
            QList<AggregateKey>& keys = m_aggregates[static_cast<size_t>(level)].keys;
            // Two items with the same field and function share one key, so that value is computed
            // once.
            const bool known = std::any_of(keys.cbegin(), keys.cend(), [&](const AggregateKey& key) {
                return key.column == column && key.function == item.function;
            });
            if (!known)
                keys.append({column, item.function});
        }
    };
    for (int level = 0; level < levels; ++level) {
        collect(m_definition.groups.at(level).header, level);
        collect(m_definition.groups.at(level).footer, level);
    }
    // Bands outside the groups all use the last level, whose single occurrence spans every row.
    for (const ReportBand* band : {&m_definition.reportHeader, &m_definition.pageHeader, &m_definition.detail,
                                   &m_definition.pageFooter, &m_definition.reportFooter})
        collect(*band, levels);
}

// Nulls and values that are not numbers are left out; Count counts the rows whose field has a value (every row
// for an unknown field). An average or extreme over no values has no value.
void ReportDocument::computeAggregates(int level, const std::vector<std::pair<int, int>>& groups)
{
    LevelAggregates& aggregates = m_aggregates[static_cast<size_t>(level)];
    const size_t keyCount = static_cast<size_t>(aggregates.keys.size());
    // Values are stored flat, keyCount of them for each occurrence: key k of occurrence o sits at
    // o * keyCount + k, the same index aggregateText reads.
    aggregates.values.assign(groups.size() * keyCount, 0.0);
    aggregates.present.assign(groups.size() * keyCount, false);
    if (keyCount == 0)
        return;
    for (size_t occurrence = 0; occurrence < groups.size(); ++occurrence) {
        const auto [first, count] = groups[occurrence];
        for (size_t k = 0; k < keyCount; ++k) {
            const AggregateKey& key = aggregates.keys.at(static_cast<qsizetype>(k));
            double sum = 0;
            double lowest = std::numeric_limits<double>::infinity();
            double highest = -std::numeric_limits<double>::infinity();
            int numbers = 0;
            int values = 0;
            // For the values 4, null, "n/a" and 8, values reaches 3 and numbers reaches 2, giving
            // Sum 12, Average 6, Minimum 4, Maximum 8 and Count 3.
            for (int row = first; row < first + count; ++row) {
                // A key with no column counts rows but never collects numbers, so its Sum is 0 and
                // its Average, Minimum and Maximum have no value.
                if (key.column < 0) {
                    ++values;
                    continue;
                }
                const QVariant& value = m_rows->value(row, key.column);
                if (value.isNull())
                    continue;
                ++values;
                bool isNumber = false;
                const double number = value.toDouble(&isNumber);
                if (!isNumber)
                    continue;
                ++numbers;
                sum += number;
                lowest = std::min(lowest, number);
                highest = std::max(highest, number);
            }
            double result = 0;
            bool present = true;
            // Sum and Count stay present even over no values, and then show 0.
            switch (key.function) {
            case ReportItem::Function::Sum:
                result = sum;
                break;
            case ReportItem::Function::Average:
                present = numbers > 0;
                result = present ? sum / numbers : 0;
                break;
            case ReportItem::Function::Minimum:
                present = numbers > 0;
                result = present ? lowest : 0;
                break;
            case ReportItem::Function::Maximum:
                present = numbers > 0;
                result = present ? highest : 0;
                break;
            case ReportItem::Function::Count:
                result = values;
                break;
            }
            aggregates.values[occurrence * keyCount + k] = result;
            aggregates.present[occurrence * keyCount + k] = present;
        }
    }
}

void ReportDocument::layout()
{
    const QList<ReportGroup>& groups = m_definition.groups;
    const int levels = static_cast<int>(groups.size());
    const int rows = rowCount();

    // For every row, the outermost level whose group starts there (levels when none does).
    std::vector<int> startsAt(static_cast<size_t>(rows) + 1, levels);
    std::vector<std::vector<std::pair<int, int>>> occurrences(static_cast<size_t>(levels) + 1);
    // Levels run innermost first so that, where several groups start on the same row, the outer
    // level's write is the one that stays.
    for (int level = levels - 1; level >= 0 && rows > 0; --level) {
        // With levels keyed on Region and then Town, and rows (N,A), (N,A), (N,B), (S,B), level 1
        // starts at rows 0, 2 and 3 and level 0 at rows 0 and 3, so startsAt reads 0, 2, 1, 0,
        // followed by 0 for the row after the last.
        for (const RowGroups::Range& range : RowGroups::split(*m_rows, cumulativeKeys(groups, level))) {
            startsAt[static_cast<size_t>(range.first)] = level;
            occurrences[static_cast<size_t>(level)].emplace_back(range.first, range.count);
        }
    }
    // The row after the last starts every level, so every group ends there.
    startsAt[static_cast<size_t>(rows)] = 0;
    // The whole-report level has one occurrence spanning every row, and none when there are no
    // rows; its aggregates then have no values.
    if (rows > 0)
        occurrences[static_cast<size_t>(levels)].emplace_back(0, rows);
    for (int level = 0; level <= levels; ++level)
        computeAggregates(level, occurrences[static_cast<size_t>(level)]);

    const QMarginsF& margins = m_definition.margins;
    const qreal bodyBottom = m_pageSize.height() - margins.bottom();
    // The page footer sits at a fixed place above the bottom margin, and the body must end at
    // footerTop.
    const qreal footerTop = bodyBottom - m_definition.pageFooter.height;
    // The top of the next band, in twips from the top of the sheet.
    qreal y = 0;
    // Only bands placed through place set this; page headers and repeated group headers do not. A
    // band that does not fit is therefore still put on a page that holds nothing else, instead of
    // starting page after page.
    bool pageHoldsBands = false;
    // The occurrence and first row of the group open at each level, -1 when none is open; newPage
    // reads them to repeat headers.
    std::vector<qint32> openOccurrence(static_cast<size_t>(levels), -1);
    std::vector<qint32> openFirstRow(static_cast<size_t>(levels), -1);

    auto push = [&](Role role, int level, int row, int occurrence, const ReportBand& band) {
        m_placed.push_back({role, static_cast<qint16>(level), row, occurrence, static_cast<float>(y)});
        y += band.height;
    };
    auto startPage = [&] {
        // Each page records the index of its first band in m_placed, and bandsOnPage slices
        // m_placed between consecutive starts.
        m_pageStarts.push_back(static_cast<qsizetype>(m_placed.size()));
        y = margins.top();
        if (!m_definition.pageHeader.isEmpty())
            push(Role::PageHeader, -1, -1, 0, m_definition.pageHeader);
        pageHoldsBands = false;
    };
    auto finishPage = [&] {
        if (m_definition.pageFooter.isEmpty())
            return;
        // The footer goes to its fixed position, whatever space the body left above it.
        y = footerTop;
        push(Role::PageFooter, -1, -1, 0, m_definition.pageFooter);
    };
    // A new page, on which the open groups below the given level show their headers again when they ask for it.
    auto newPage = [&](int repeatBelow) {
        finishPage();
        startPage();
        for (int level = 0; level < repeatBelow; ++level) {
            const ReportGroup& group = groups.at(level);
            // Repeated headers are pushed directly: they do not check the space left, and they do
            // not count as bands the page holds.
            if (group.repeatHeader && !group.header.isEmpty() && openOccurrence[static_cast<size_t>(level)] >= 0)
                push(Role::GroupHeader, level, openFirstRow[static_cast<size_t>(level)],
                     openOccurrence[static_cast<size_t>(level)], group.header);
        }
    };
    // Half a twip of slack keeps a band whose bottom lands on the footer line, give or take
    // rounding, on the current page.
    auto fits = [&](qreal height) { return y + height <= footerTop + 0.5; };
    // Bands never split; a band taller than an empty page is printed anyway and cut off.
    auto place = [&](Role role, int level, int row, int occurrence, const ReportBand& band, int repeatBelow) {
        if (band.isEmpty())
            return;
        if (!fits(band.height) && pageHoldsBands)
            newPage(repeatBelow);
        push(role, level, row, occurrence, band);
        pageHoldsBands = true;
    };

    startPage();
    place(Role::ReportHeader, -1, -1, 0, m_definition.reportHeader, 0);
    std::vector<qint32> nextOccurrence(static_cast<size_t>(levels), 0);
    for (int row = 0; row < rows; ++row) {
        const int firstLevel = startsAt[static_cast<size_t>(row)];
        if (firstLevel < levels) {
            // The headers stay with the first row: they go to a new page together when they do not fit.
            qreal together = m_definition.detail.height;
            for (int level = firstLevel; level < levels; ++level)
                together += groups.at(level).header.height;
            // newPage(firstLevel) repeats only the groups that stay open outside the ones starting
            // here, because those print their own headers next.
            if (!fits(together) && pageHoldsBands)
                newPage(firstLevel);
            for (int level = firstLevel; level < levels; ++level) {
                const size_t at = static_cast<size_t>(level);
                // Occurrences are numbered in the order groups start at each level: the nth group
                // started at a level reads the nth range RowGroups::split gave for that level.
                openOccurrence[at] = nextOccurrence[at]++;
                openFirstRow[at] = row;
                // A header that itself needs a new page repeats only the outer groups, including
                // any opened at this same row.
                place(Role::GroupHeader, level, row, openOccurrence[at], groups.at(level).header, level);
            }
        }
        // Passing levels lets every open group repeat its header when the detail band starts a new
        // page.
        place(Role::Detail, -1, row, 0, m_definition.detail, levels);
        // The outermost level starting at the next row closes that level and every level inside
        // it. In the example above, row 1 is followed by a start at level 1, so only the Town
        // footer prints after it.
        const int lastLevel = startsAt[static_cast<size_t>(row) + 1];
        for (int level = levels - 1; level >= lastLevel; --level) {
            const size_t at = static_cast<size_t>(level);
            // Footers close innermost first, each with its group's occurrence and the group's last
            // row for field items. The group is then marked closed, so later pages do not repeat
            // its header.
            place(Role::GroupFooter, level, row, openOccurrence[at], groups.at(level).footer, level);
            openOccurrence[at] = -1;
        }
    }
    // The report footer reads the whole-report aggregates through level levels and the fields of
    // the last row; with no rows its fields show nothing.
    place(Role::ReportFooter, levels, rows > 0 ? rows - 1 : -1, 0, m_definition.reportFooter, 0);
    // The last page gets its footer here; every earlier page got one from newPage.
    finishPage();
}

std::vector<ReportDocument::PlacedBand> ReportDocument::bandsOnPage(int page) const
{
    // A page outside the layout yields no bands.
    if (page < 0 || page >= pageCount())
        return {};
    const auto first = m_placed.cbegin() + m_pageStarts[static_cast<size_t>(page)];
    // The last page runs to the end of m_placed.
    const auto last =
        page + 1 < pageCount() ? m_placed.cbegin() + m_pageStarts[static_cast<size_t>(page) + 1] : m_placed.cend();
    return {first, last};
}

const ReportBand& ReportDocument::bandOf(const PlacedBand& placed) const
{
    // Group bands look up their level's group; ReportFooter, and any value outside the switch,
    // fall through to the report footer.
    switch (placed.role) {
    case Role::ReportHeader:
        return m_definition.reportHeader;
    case Role::PageHeader:
        return m_definition.pageHeader;
    case Role::GroupHeader:
        return m_definition.groups.at(placed.level).header;
    case Role::Detail:
        return m_definition.detail;
    case Role::GroupFooter:
        return m_definition.groups.at(placed.level).footer;
    case Role::PageFooter:
        return m_definition.pageFooter;
    case Role::ReportFooter:
        break;
    }
    return m_definition.reportFooter;
}

QString ReportDocument::labelText(const QString& text, int page) const
{
    // Text without a percent sign is returned as it is, with no copy made.
    if (!text.contains(QLatin1Char('%')))
        return text;
    QString result;
    for (qsizetype i = 0; i < text.size(); ++i) {
        // A lone percent sign at the very end is kept unchanged.
        if (text.at(i) != QLatin1Char('%') || i + 1 >= text.size()) {
            result += text.at(i);
            continue;
        }
        // The codes are %i for the title, %D and %d for today's date in the system locale's long
        // and short forms, %p for this page's number counting from 1, and %P for the page count.
        // "Page %p of %P" on page index 2 of 5 reads "Page 3 of 5".
        switch (text.at(i + 1).unicode()) {
        case 'i':
            result += m_definition.title;
            break;
        case 'D':
            result += QLocale::system().toString(m_today, QLocale::LongFormat);
            break;
        case 'd':
            result += QLocale::system().toString(m_today, QLocale::ShortFormat);
            break;
        case 'p':
            result += QString::number(page + 1);
            break;
        case 'P':
            result += QString::number(pageCount());
            break;
        // An unknown code keeps its percent sign and lets the next character be read afresh, so
        // "%%p" on the first page reads "%1".
        default:
            result += text.at(i);
            continue;
        }
        // Skips the code letter that was just replaced.
        ++i;
    }
    return result;
}

QString ReportDocument::aggregateText(const ReportItem& item, const PlacedBand& placed) const
{
    if (!m_rows)
        return {};
    const bool groupBand = placed.role == Role::GroupHeader || placed.role == Role::GroupFooter;
    // Group bands read their own level and occurrence; every other band reads the whole-report
    // level, whose only occurrence is 0. A group header's aggregate covers its whole group,
    // including rows printed later, because layout computed every value beforehand.
    const size_t level = groupBand ? static_cast<size_t>(placed.level) : m_aggregates.size() - 1;
    const size_t occurrence = groupBand ? static_cast<size_t>(placed.occurrence) : 0;
    const LevelAggregates& aggregates = m_aggregates[level];
    const int column = m_rows->columnIndex(item.text);
    for (qsizetype k = 0; k < aggregates.keys.size(); ++k) {
        const AggregateKey& key = aggregates.keys.at(k);
        if (key.column != column || key.function != item.function)
            continue;
        const size_t at = occurrence * static_cast<size_t>(aggregates.keys.size()) + static_cast<size_t>(k);
        // Nothing is shown for an absent result, such as an average over no numbers, or when the
        // level has no occurrences, as with no rows.
        if (at >= aggregates.values.size() || !aggregates.present[at])
            return {};
        return ReportFormat::format(aggregates.values[at], item.format);
    }
    return {};
}

QString ReportDocument::itemText(const ReportItem& item, const PlacedBand& placed, int page) const
{
    switch (item.kind) {
    case ReportItem::Kind::Label:
        return labelText(item.text, page);
    case ReportItem::Kind::Field:
        // Page headers and footers carry row -1 and so never show fields; group headers carry
        // their group's first row, while group footers and the report footer carry the last.
        if (!m_rows || placed.row < 0)
            return {};
        if (const int column = m_rows->columnIndex(item.text); column >= 0)
            return ReportFormat::format(m_rows->value(placed.row, column), item.format);
        return {};
    case ReportItem::Kind::Aggregate:
        return aggregateText(item, placed);
    case ReportItem::Kind::HorizontalRule:
    case ReportItem::Kind::VerticalRule:
        break;
    }
    return {};
}

void ReportDocument::paintRule(QPainter& painter, const ReportItem& item, const QRectF& rect, qreal scale)
{
    QPen pen(Qt::black);
    // lineWidth is in twips and is never drawn thinner than one device unit; flat caps end the
    // line exactly at the rectangle's edges.
    pen.setWidthF(std::max(item.lineWidth * scale, 1.0));
    pen.setCapStyle(Qt::FlatCap);
    painter.setPen(pen);
    // A horizontal rule runs along the top edge of the item's rectangle, and a vertical one down
    // its left edge.
    if (item.kind == ReportItem::Kind::HorizontalRule)
        painter.drawLine(QPointF(rect.left(), rect.top()), QPointF(rect.right(), rect.top()));
    else
        painter.drawLine(QPointF(rect.left(), rect.top()), QPointF(rect.left(), rect.bottom()));
}

void ReportDocument::paintBand(QPainter& painter, const PlacedBand& placed, int page, qreal scale, qreal zoom) const
{
    const ReportBand& band = bandOf(placed);
    const qreal left = m_definition.margins.left();
    for (const ReportItem& item : band.items) {
        // Item rectangles are in twips, relative to the left margin and the band's top; scale
        // turns them into device units.
        const QRectF rect((left + item.rect.x()) * scale, (placed.top + item.rect.y()) * scale,
                          item.rect.width() * scale, item.rect.height() * scale);
        if (item.kind == ReportItem::Kind::HorizontalRule || item.kind == ReportItem::Kind::VerticalRule) {
            paintRule(painter, item, rect, scale);
            continue;
        }
        const QString text = itemText(item, placed, page);
        if (text.isEmpty())
            continue;
        QFont font(m_definition.fontFamily);
        font.setStyleHint(QFont::SansSerif);
        // No ligatures: the printed and exported text reads and searches as it was stored ("Bluff", not "Bluﬀ").
        font.setStyleStrategy(QFont::PreferNoShaping);
        // Point sizes do not depend on the device, so only zoom, and not the twip scale, enlarges
        // the font.
        font.setPointSizeF(item.pointSize * zoom);
        font.setBold(item.bold);
        painter.setFont(font);
        painter.setPen(Qt::black);
        // The metrics are for the painter's device, so the elision matches the width actually
        // drawn; text stays on one line, centred vertically and cut with an ellipsis at the item's
        // width.
        const QFontMetricsF metrics(font, painter.device());
        const Qt::Alignment horizontal = item.alignment & Qt::AlignHorizontal_Mask;
        painter.drawText(rect, static_cast<int>(horizontal | Qt::AlignVCenter) | Qt::TextSingleLine,
                         metrics.elidedText(text, Qt::ElideRight, rect.width()));
    }
}

void ReportDocument::paintPage(QPainter& painter, int page, qreal zoom) const
{
    if (page < 0 || page >= pageCount() || !painter.device())
        return;
    // Device units per twip: a 600 dpi PDF writer at zoom 1 gives 600 / 1440 ≈ 0.417, so a page
    // 12240 twips wide is 5100 units.
    const qreal scale = painter.device()->logicalDpiX() / kTwipsPerInch * zoom;
    // The painter's state is restored afterwards, so one painter can paint page after page.
    painter.save();
    // Antialiasing stays off so rules stay sharp; text keeps its own antialiasing.
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    for (const PlacedBand& placed : bandsOnPage(page))
        paintBand(painter, placed, page, scale, zoom);
    painter.restore();
}

bool ReportDocument::print(QPagedPaintDevice& device, int first, int last,
                           const std::function<bool(int pagesDone, int pageTotal)>& progress) const
{
    // first is clamped into the layout's pages. A negative last means through the final page;
    // otherwise last is clamped between first and the final page.
    first = std::clamp(first, 0, pageCount() - 1);
    last = last < 0 ? pageCount() - 1 : std::clamp(last, first, pageCount() - 1);
    // The page layout is set before begin, which starts the first page.
    device.setPageLayout(m_definition.pageLayout());
    QPainter painter;
    if (!painter.begin(&device))
        return false;
    const int total = last - first + 1;
    for (int page = first; page <= last; ++page) {
        // The device starts the first page itself, so newPage is called only between pages.
        if (page > first && !device.newPage()) {
            painter.end();
            return false;
        }
        paintPage(painter, page);
        // A progress callback that returns false cancels printing; completed pages are counted
        // from 1.
        if (progress && !progress(page - first + 1, total)) {
            painter.end();
            return false;
        }
    }
    // Whether the device finished its output decides the result.
    return painter.end();
}

bool ReportDocument::writePdf(const QString& path, QString* error,
                              const std::function<bool(int pagesDone, int pageTotal)>& progress) const
{
    auto fail = [&](const QString& why) {
        if (error)
            *error = why;
        return false;
    };
    // A file that cannot be written would otherwise only show as a painter that does not start.
    {
        // Opening for writing creates or truncates the file, so an unwritable path fails here with
        // the system's reason.
        QFile probe(path);
        if (!probe.open(QIODevice::WriteOnly))
            return fail(probe.errorString());
    }
    QPdfWriter writer(path);
    writer.setCreator(QStringLiteral("Spurvane"));
    writer.setTitle(m_definition.title);
    // At 600 dpi each twip maps to 600 / 1440 device units in paintPage.
    writer.setResolution(600);
    if (!print(writer, 0, -1, progress)) {
        // The partly written file is removed, so a cancelled or failed print leaves nothing at the
        // path.
        QFile::remove(path);
        return fail(QStringLiteral("The report was not finished."));
    }
    return true;
}
