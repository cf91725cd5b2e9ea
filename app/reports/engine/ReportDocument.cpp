/*
 * Lays a ReportDefinition out over its rows into pages once, then paints any page on any paint
 * device, prints a range of pages or writes the whole report as a PDF. The constructor finds which
 * aggregates each group level needs, computes them for every occurrence of each group, and hands
 * PageFlow a callback that measures each placed band. Measuring and painting share one path,
 * arrange: page -1 means laying out, so page codes stay unread and numbers that already fit are
 * not measured again. Every length is in twips until paintBand multiplies it by the device scale.
 */
#include "ReportDocument.h"

#include "MoneySum.h"
#include "PageFlow.h"
#include "PdfUnicodeCompletion.h"
#include "ReportFormat.h"
#include "SeasonMoney.h"
#include "ShownDate.h"

#include <QFile>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>

#include <algorithm>
#include <limits>
#include <numeric>

namespace {
// Twips per inch: paintPage divides the device's logical DPI by this to get device units per twip.
constexpr qreal kTwipsPerInch = 1440.0;
// Twips per point: a Letter page of 612×792 points is 12240×15840 twips.
constexpr qreal kTwipsPerPoint = 20.0;
} // namespace

ReportDocument::ReportDocument(ReportDefinition definition, RecordSetPtr rows, QDate today)
    : m_definition(std::move(definition)), m_rows(std::move(rows)), m_today(today),
      m_measure(std::make_unique<ReportTextMeasure>(m_definition.fontFamily))
{
    // The full paper with the orientation applied, in points; the definition's margins are twips
    // the report keeps for itself.
    const QSizeF points = m_definition.pageLayout().fullRectPoints().size();
    m_pageSize = points * kTwipsPerPoint;
    // Keys must be collected first: layout computes one value per key, and measuring a band can
    // read those values.
    collectAggregateKeys();
    layout();
}

// Which aggregates each level needs: those of its own header and footer; those of every other band count over
// the whole report.
void ReportDocument::collectAggregateKeys()
{
    // There is one aggregate level per group, and one more (index levels) for the bands outside
    // any group.
    const int levels = static_cast<int>(m_definition.groups.size());
    m_aggregates.assign(static_cast<size_t>(levels) + 1, {});
    if (!m_rows)
        return;
    // m_columnOf is keyed by each item's address inside m_definition, so the band item lists must
    // stay as they are after this runs.
    auto collect = [this](const ReportBand& band, int level) {
        for (const ReportItem& item : band.items) {
            if (item.kind == ReportItem::Kind::Field)
                m_columnOf.insert(&item, m_rows->columnIndex(item.text));
            if (item.kind != ReportItem::Kind::Aggregate)
                continue;
            const int column = m_rows->columnIndex(item.text);
            m_columnOf.insert(&item, column);
            QList<AggregateKey>& keys = m_aggregates[static_cast<size_t>(level)].keys;
            const bool money = ReportFormat::isMoney(item.format);
            // Two items with the same column, function and money flag share one key, so each
            // distinct aggregate is computed once per occurrence.
            const bool known = std::any_of(keys.cbegin(), keys.cend(), [&](const AggregateKey& key) {
                return key.column == column && key.function == item.function && key.money == money;
            });
            if (!known)
                keys.append({column, item.function, money});
        }
    };
    for (int level = 0; level < levels; ++level) {
        collect(m_definition.groups.at(level).header, level);
        collect(m_definition.groups.at(level).footer, level);
    }
    for (const ReportBand* band : {&m_definition.reportHeader, &m_definition.pageHeader, &m_definition.detail,
                                   &m_definition.pageFooter, &m_definition.reportFooter})
        collect(*band, levels);
}

// Nulls and values that are not numbers are left out; Count counts the rows whose field has a value (every row
// for an unknown field). An average or extreme over no values has no value.
void ReportDocument::computeAggregates(int level, const std::vector<std::pair<int, int>>& groups)
{
    // Values are stored flat, one row per occurrence and one column per key: occurrence 2 with 3
    // keys puts key 1 at index 7.
    LevelAggregates& aggregates = m_aggregates[static_cast<size_t>(level)];
    const size_t keyCount = static_cast<size_t>(aggregates.keys.size());
    aggregates.values.assign(groups.size() * keyCount, 0.0);
    aggregates.present.assign(groups.size() * keyCount, false);
    if (keyCount == 0)
        return;
    // Each occurrence is a run of rows (first, count) that one group value covers; the report
    // level is read at occurrence 0.
    for (size_t occurrence = 0; occurrence < groups.size(); ++occurrence) {
        const auto [first, count] = groups[occurrence];
        for (size_t k = 0; k < keyCount; ++k) {
            const AggregateKey& key = aggregates.keys.at(static_cast<qsizetype>(k));
            double sum = 0;
            double lowest = std::numeric_limits<double>::infinity();
            double highest = -std::numeric_limits<double>::infinity();
            qint64 sumCents = 0;
            int numbers = 0;
            int values = 0;
            for (int row = first; row < first + count; ++row) {
                // For a field the rows lack, every row counts as a value and there are no numbers,
                // so Sum stays 0 and Average, Minimum and Maximum have no value.
                if (key.column < 0) {
                    ++values;
                    continue;
                }
                const QVariant& value = m_rows->value(row, key.column);
                if (value.isNull())
                    continue;
                ++values;
                bool isNumber = false;
                // Text that converts, such as "12.5", counts as a number; text that does not still
                // counts toward Count.
                const double number = value.toDouble(&isNumber);
                if (!isNumber)
                    continue;
                ++numbers;
                if (key.money) {
                    // Each amount in whole cents, as its own line prints it, and the cents added as integers.
                    const qint64 cents = SeasonMoney::centsOf(number);
                    MoneySum::addTo(&sumCents, cents);
                    lowest = std::min(lowest, ReportFormat::dollarsOf(cents));
                    highest = std::max(highest, ReportFormat::dollarsOf(cents));
                    continue;
                }
                sum += number;
                lowest = std::min(lowest, number);
                highest = std::max(highest, number);
            }
            // A money sum is taken from the integer cents, so many amounts do not drift by a cent
            // the way adding doubles can.
            if (key.money)
                sum = ReportFormat::dollarsOf(sumCents);
            double result = 0;
            bool present = true;
            switch (key.function) {
            case ReportItem::Function::Sum:
                result = sum;
                break;
            case ReportItem::Function::Average:
                present = numbers > 0;
                // Once the cent sum has reached MoneySum::kBeyond, the average shows that value
                // itself instead of a quotient.
                if (present && key.money && sumCents == MoneySum::kBeyond) {
                    result = ReportFormat::dollarsOf(MoneySum::kBeyond);
                    break;
                }
                if (present && key.money) {
                    // The average cent, half a cent away from zero.
                    const qint64 twice = 2 * sumCents + (sumCents < 0 ? -numbers : numbers);
                    // Integer division truncates toward zero, so adding half the divisor first
                    // rounds half away from zero: 5 cents over 2 gives (10+2)/4 = 3, and -5 gives
                    // (-10-2)/4 = -3.
                    result = ReportFormat::dollarsOf(twice / (2 * static_cast<qint64>(numbers)));
                    break;
                }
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

// The rows' groups first: their aggregates are known before any band that prints them is measured.
void ReportDocument::layout()
{
    // The groups start wherever the value of a group's field changes from one row to the next;
    // grouping.levels() equals the number of groups, so the loop also covers the report level.
    PageFlow::Grouping grouping = PageFlow::Grouping::of(m_rows.get(), m_definition.groups);
    for (int level = 0; level <= grouping.levels(); ++level)
        computeAggregates(level, grouping.occurrences[static_cast<size_t>(level)]);
    // PageFlow decides where bands fall and where pages break, using measuredHeight for each band
    // it places.
    PageFlow flow(m_definition, m_pageSize.height(), std::move(grouping),
                  [this](const PlacedBand& band) { return measuredHeight(band); });
    flow.flowReport();
    // The placed bands stay in flow order, and m_pageStarts holds the index of each page's first
    // band in them.
    m_placed = flow.takeBands();
    m_pageStarts = flow.takePageStarts();
}

qreal ReportDocument::measuredHeight(const PlacedBand& placed) const
{
    const ReportBand& band = bandOf(placed);
    // A band with no items, or one whose printWhen field is blank on its row, takes no height;
    // page -1 asks arrange for layout-time heights.
    return band.isEmpty() || !printsFor(band, placed.row) ? 0 : arrange(band, placed, -1).height;
}

bool ReportDocument::printsFor(const ReportBand& band, int row) const
{
    if (band.printWhen.isEmpty())
        return true;
    // A band with a printWhen condition but no row to test, such as a report header, does not
    // print.
    if (!m_rows || row < 0 || row >= m_rows->rowCount())
        return false;
    const QVariant value = m_rows->value(row, m_rows->columnIndex(band.printWhen));
    // Only a null or empty value holds the band back; a zero or "false" still prints it.
    return !value.isNull() && !value.toString().isEmpty();
}

std::vector<ReportDocument::PlacedBand> ReportDocument::bandsOnPage(int page) const
{
    if (page < 0 || page >= pageCount())
        return {};
    // A page's bands run from its own start to the next page's start, or to the end on the last
    // page.
    const auto first = m_placed.cbegin() + m_pageStarts[static_cast<size_t>(page)];
    const auto last =
        page + 1 < pageCount() ? m_placed.cbegin() + m_pageStarts[static_cast<size_t>(page) + 1] : m_placed.cend();
    return {first, last};
}

const ReportBand& ReportDocument::bandOf(const PlacedBand& placed) const
{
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
        // The report footer falls out of the switch, and so does any role value the switch does
        // not name.
        break;
    }
    return m_definition.reportFooter;
}

QString ReportDocument::labelText(const QString& text, int page) const
{
    if (!text.contains(QLatin1Char('%')))
        return text;
    QString result;
    for (qsizetype i = 0; i < text.size(); ++i) {
        // A lone '%' at the end of the text is copied as it stands.
        if (text.at(i) != QLatin1Char('%') || i + 1 >= text.size()) {
            result += text.at(i);
            continue;
        }
        // For example "Page %p of %P" on page index 2 of 5 reads "Page 3 of 5"; %i is the title,
        // %D and %d are today's date long and short.
        switch (text.at(i + 1).unicode()) {
        case 'i':
            result += m_definition.title;
            break;
        case 'D':
            result += ShownDate::longText(m_today);
            break;
        case 'd':
            result += ShownDate::shortText(m_today);
            break;
        case 'p':
            result += QString::number(page + 1);
            break;
        case 'P':
            result += QString::number(pageCount());
            break;
        // An unknown code keeps its '%' and does not skip the next character, so "%%p" becomes '%'
        // followed by the page number.
        default:
            result += text.at(i);
            continue;
        }
        ++i;
    }
    return result;
}

QString ReportDocument::aggregateText(const ReportItem& item, const PlacedBand& placed) const
{
    const std::optional<double> value = aggregateValue(item, placed);
    // Without a value, as for an average over no numbers, the item prints nothing.
    return value ? ReportFormat::format(*value, item.format) : QString();
}

std::optional<double> ReportDocument::aggregateValue(const ReportItem& item, const PlacedBand& placed) const
{
    if (!m_rows)
        return std::nullopt;
    const bool groupBand = placed.role == Role::GroupHeader || placed.role == Role::GroupFooter;
    // Group headers and footers read their own level and occurrence; every other band reads the
    // report level at occurrence 0.
    const size_t level = groupBand ? static_cast<size_t>(placed.level) : m_aggregates.size() - 1;
    const size_t occurrence = groupBand ? static_cast<size_t>(placed.occurrence) : 0;
    const LevelAggregates& aggregates = m_aggregates[level];
    const int column = columnOf(item);
    for (qsizetype k = 0; k < aggregates.keys.size(); ++k) {
        const AggregateKey& key = aggregates.keys.at(k);
        // The lookup matches the same three parts collectAggregateKeys used, so a money and a
        // plain aggregate over one column stay apart.
        if (key.column != column || key.function != item.function || key.money != ReportFormat::isMoney(item.format))
            continue;
        const size_t at = occurrence * static_cast<size_t>(aggregates.keys.size()) + static_cast<size_t>(k);
        if (at >= aggregates.values.size() || !aggregates.present[at])
            return std::nullopt;
        return aggregates.values[at];
    }
    return std::nullopt;
}

QString ReportDocument::itemText(const ReportItem& item, const PlacedBand& placed, int page) const
{
    switch (item.kind) {
    case ReportItem::Kind::Label:
        return labelText(item.text, page);
    case ReportItem::Kind::Field:
        if (!m_rows || placed.row < 0)
            return {};
        // A field that names no column of the rows prints nothing.
        if (const int column = columnOf(item); column >= 0)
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
    // A rule's width is scaled to the device, but never thinner than one device unit, so hairlines
    // still show.
    pen.setWidthF(std::max(item.lineWidth * scale, 1.0));
    // Flat caps make the line end exactly at the rect's edges instead of reaching past them.
    pen.setCapStyle(Qt::FlatCap);
    painter.setPen(pen);
    // A horizontal rule lies along the top of its rect, a vertical one along its left edge.
    if (item.kind == ReportItem::Kind::HorizontalRule)
        painter.drawLine(QPointF(rect.left(), rect.top()), QPointF(rect.right(), rect.top()));
    else
        painter.drawLine(QPointF(rect.left(), rect.top()), QPointF(rect.left(), rect.bottom()));
}

bool ReportDocument::hasPageCodes(const ReportItem& item)
{
    // Any label with a '%' is treated this way, even one holding only %i or %D, which read the
    // same on every page.
    return item.kind == ReportItem::Kind::Label && item.text.contains(QLatin1Char('%'));
}

bool ReportDocument::storedAsNumber(const ReportItem& item, const PlacedBand& placed) const
{
    // Aggregates are always numbers; a field counts only when its stored value has a numeric type,
    // and number-like text is caught later by readsAsNumber.
    if (item.kind == ReportItem::Kind::Aggregate)
        return true;
    if (item.kind != ReportItem::Kind::Field || !m_rows || placed.row < 0)
        return false;
    const int column = columnOf(item);
    if (column < 0)
        return false;
    switch (m_rows->value(placed.row, column).typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Double:
    case QMetaType::Float:
        return true;
    default:
        return false;
    }
}

// Smaller in half points down to the floor; past it the number widens away from its alignment.
void ReportDocument::fitNumber(const ReportItem& item, const QString& text, Piece& piece) const
{
    const qreal room = item.rect.width();
    // Most numbers fit at their own size and keep it, along with their rect.
    if (m_measure->fits(item.pointSize, item.bold, text, room))
        return;
    qreal size = item.pointSize;
    qreal width = m_measure->width(size, item.bold, text);
    // For example a 10-point number that is too wide tries 9.5, then 9, and so on, stopping at
    // kSmallestNumberPoints.
    while (width > room && size > kSmallestNumberPoints) {
        size = std::max(kSmallestNumberPoints, size - 0.5);
        width = m_measure->width(size, item.bold, text);
    }
    piece.pointSize = size;
    if (width <= room)
        return;
    // Still too wide at the floor, the rect grows by the overflow plus one twip: leftward when
    // right-aligned, evenly on both sides when centred, rightward otherwise.
    const qreal more = width - room + 1;
    const Qt::Alignment horizontal = item.alignment & Qt::AlignHorizontal_Mask;
    if (horizontal & Qt::AlignRight)
        piece.rect.setLeft(piece.rect.left() - more);
    else if (horizontal & Qt::AlignHCenter)
        piece.rect.adjust(-more / 2, 0, more / 2, 0);
    else
        piece.rect.setRight(piece.rect.right() + more);
}

bool ReportDocument::numberFitsAsItIs(const ReportItem& item, const PlacedBand& placed) const
{
    // A field's value is converted without checking that it converted; an aggregate with no value
    // prints nothing and so always fits.
    std::optional<double> value;
    if (item.kind == ReportItem::Kind::Aggregate)
        value = aggregateValue(item, placed);
    else
        value = m_rows->value(placed.row, columnOf(item)).toDouble();
    if (!value)
        return true;
    // Cached by item and value, so a column of repeated amounts is measured once per distinct
    // value rather than once per row.
    const auto key = std::make_pair(reinterpret_cast<quintptr>(&item), *value);
    if (const auto known = m_numberFits.constFind(key); known != m_numberFits.cend())
        return *known;
    const bool fits =
        m_measure->fits(item.pointSize, item.bold, ReportFormat::format(*value, item.format), item.rect.width());
    m_numberFits.insert(key, fits);
    return fits;
}

ReportDocument::Arrangement ReportDocument::arrange(const ReportBand& band, const PlacedBand& placed, int page) const
{
    // The steps run in this order: numbers are fitted first, then neighbours make room beside
    // widened ones, then texts wrap in what width is left, and only a text that grew moves what
    // lies below it.
    Arranging work;
    work.result.height = band.height;
    setTextsAndFitNumbers(band, placed, page, work);
    narrowTextsBesideWidenedNumbers(band, work);
    if (wrapTexts(band, page < 0, work))
        moveDownBelowGrownTexts(band, work);
    return std::move(work.result);
}

// Every item where its band puts it, with its text; a number fitted to its item on its one line.
void ReportDocument::setTextsAndFitNumbers(const ReportBand& band, const PlacedBand& placed, int page,
                                           Arranging& work) const
{
    const bool layingOut = page < 0;
    const size_t count = static_cast<size_t>(band.items.size());
    work.result.pieces.resize(count);
    work.texts.resize(count);
    work.numbers.assign(count, 0);
    for (size_t i = 0; i < count; ++i) {
        const ReportItem& item = band.items.at(static_cast<qsizetype>(i));
        Piece& piece = work.result.pieces[i];
        // Each piece starts at its item's own rect and size; the later steps only change the
        // pieces.
        piece.rect = item.rect;
        piece.pointSize = item.pointSize;
        if (item.kind == ReportItem::Kind::HorizontalRule || item.kind == ReportItem::Kind::VerticalRule)
            continue;
        // Page codes read differently on every page (and are unknown while laying out): such labels keep their
        // one line.
        if (hasPageCodes(item)) {
            // While laying out, such a label gets no lines and no text, so it neither wraps nor
            // grows the band.
            if (page >= 0)
                piece.lines = {labelText(item.text, page)};
            continue;
        }
        // Items that head a group print on a detail band only when that row leads its group.
        if (item.headsGroup && placed.role == Role::Detail && !placed.leads)
            continue;
        const bool stored = storedAsNumber(item, placed);
        // Laying out, a number only matters when it does not fit as it is; whether it does is known by its value.
        if (stored && layingOut && numberFitsAsItIs(item, placed))
            continue;
        QString& text = work.texts[i];
        text = itemText(item, placed, page);
        // An empty text leaves the piece without lines, and it pushes nothing down.
        if (text.isEmpty())
            continue;
        if (stored || ReportFormat::readsAsNumber(text)) {
            work.numbers[i] = 1;
            fitNumber(item, text, piece);
            piece.lines = {text};
            // Only a number whose rect widened past its item is one that neighbouring texts must
            // give way to.
            if (piece.rect.width() > item.rect.width())
                work.widened.push_back(i);
        }
    }
}

// The texts beside a widened number give up the room it takes; a rule in the way moves aside.
void ReportDocument::narrowTextsBesideWidenedNumbers(const ReportBand& band, Arranging& work)
{
    // Room kept between a widened number and the text it pushes aside; a rule in the way stands in its middle.
    constexpr qreal kGap = 120;
    const size_t count = static_cast<size_t>(band.items.size());
    // Only items that overlap the number's own rect vertically are affected; other numbers are
    // never narrowed.
    for (const size_t n : work.widened) {
        const QRectF& own = band.items.at(static_cast<qsizetype>(n)).rect;
        const QRectF& taken = work.result.pieces[n].rect;
        for (size_t i = 0; i < count; ++i) {
            const ReportItem& item = band.items.at(static_cast<qsizetype>(i));
            if (i == n || work.numbers[i] || item.rect.bottom() <= own.top() || item.rect.top() >= own.bottom())
                continue;
            QRectF& rect = work.result.pieces[i].rect;
            if (item.kind == ReportItem::Kind::VerticalRule) {
                // A vertical rule at or inside the number's original left edge but right of where
                // it now starts moves to half the gap left of the widened number; the same holds
                // on the right.
                if (item.rect.left() > taken.left() && item.rect.left() <= own.left())
                    rect.moveLeft(taken.left() - kGap / 2);
                else if (item.rect.left() >= own.right() && item.rect.left() < taken.right())
                    rect.moveLeft(taken.right() + kGap / 2);
                continue;
            }
            if (item.kind == ReportItem::Kind::HorizontalRule)
                continue;
            // A text left of the number's centre loses its right part, one right of it loses its
            // left part, and each keeps at least one twip.
            if (item.rect.center().x() < own.center().x() && rect.right() > taken.left() - kGap)
                rect.setRight(std::max(rect.left() + 1, taken.left() - kGap));
            else if (item.rect.center().x() >= own.center().x() && rect.left() < taken.right() + kGap)
                rect.setLeft(std::min(rect.right() - 1, taken.right() + kGap));
        }
    }
}

// Texts wrap in the room left to them; what a grown text adds is its further lines. Laying out, a text that fits
// is not broken into lines. True when a text grew.
bool ReportDocument::wrapTexts(const ReportBand& band, bool layingOut, Arranging& work) const
{
    const size_t count = static_cast<size_t>(band.items.size());
    work.extra.assign(count, 0);
    bool grows = false;
    for (size_t i = 0; i < count; ++i) {
        const QString& text = work.texts[i];
        if (work.numbers[i] || text.isEmpty())
            continue;
        const ReportItem& item = band.items.at(static_cast<qsizetype>(i));
        Piece& piece = work.result.pieces[i];
        // While laying out only heights matter, so a text that fits is left without lines; when
        // painting every text gets its lines.
        if (layingOut && m_measure->fits(item.pointSize, item.bold, text, piece.rect.width()))
            continue;
        piece.lines = m_measure->wrap(item.pointSize, item.bold, text, piece.rect.width());
        if (piece.lines.size() > 1) {
            // Each line past the first adds one line spacing: three lines at a 240-twip spacing
            // add 480 twips.
            work.extra[i] =
                static_cast<qreal>(piece.lines.size() - 1) * m_measure->lineSpacing(item.pointSize, item.bold);
            grows = true;
        }
    }
    return grows;
}

// Whatever begins below a grown text moves down by what it and the texts above it grew; the band grows by the
// most, rules at its bottom go with it, and vertical rules stretch.
void ReportDocument::moveDownBelowGrownTexts(const ReportBand& band, Arranging& work)
{
    const size_t count = static_cast<size_t>(band.items.size());
    std::vector<size_t> byTop(count);
    std::iota(byTop.begin(), byTop.end(), size_t(0));
    // Stable sorting by top means an item is reached only after those above it, whose shifts it
    // depends on, and items with equal tops keep their band order.
    std::stable_sort(byTop.begin(), byTop.end(), [&band](size_t a, size_t b) {
        return band.items.at(static_cast<qsizetype>(a)).rect.top() <
               band.items.at(static_cast<qsizetype>(b)).rect.top();
    });
    std::vector<qreal> shift(count, 0);
    // The most that any text ending at or above y (with one twip of slack) has been pushed down
    // plus what it grew itself; rules and texts left blank push nothing.
    auto grownAbove = [&](qreal y) {
        qreal most = 0;
        for (size_t i = 0; i < count; ++i) {
            if (!work.texts[i].isEmpty() && band.items.at(static_cast<qsizetype>(i)).rect.bottom() <= y + 1)
                most = std::max(most, shift[i] + work.extra[i]);
        }
        return most;
    };
    qreal growth = 0;
    for (const size_t j : byTop) {
        // For example a text at the top that grows 480 twips moves an item starting just below it
        // down by 480, and anything below that item adds that item's own growth as well.
        shift[j] = grownAbove(band.items.at(static_cast<qsizetype>(j)).rect.top());
        growth = std::max(growth, shift[j] + work.extra[j]);
    }
    work.result.height = band.height + growth;
    for (size_t j = 0; j < count; ++j) {
        const ReportItem& item = band.items.at(static_cast<qsizetype>(j));
        Piece& piece = work.result.pieces[j];
        // Items reaching to within one twip of the band's bottom count as at its bottom.
        const bool atBottom = item.rect.bottom() >= band.height - 1;
        switch (item.kind) {
        case ReportItem::Kind::HorizontalRule:
            piece.rect.translate(0, atBottom ? growth : shift[j]);
            break;
        case ReportItem::Kind::VerticalRule: {
            // A vertical rule's top moves with what lies above it, while its bottom follows the
            // whole growth when it reaches the band's bottom, or the growth above its own bottom
            // otherwise.
            const qreal bottom = item.rect.bottom() + (atBottom ? growth : grownAbove(item.rect.bottom()));
            piece.rect.translate(0, shift[j]);
            piece.rect.setBottom(bottom);
            break;
        }
        default:
            piece.rect.translate(0, shift[j]);
            piece.rect.setHeight(piece.rect.height() + work.extra[j]);
            break;
        }
    }
}

void ReportDocument::paintBand(QPainter& painter, const PlacedBand& placed, int page, qreal scale, qreal zoom) const
{
    const ReportBand& band = bandOf(placed);
    const qreal left = m_definition.margins.left();
    // Each band is arranged again at paint time with the real page, so page codes read correctly
    // and every text gets its lines.
    const Arrangement arrangement = arrange(band, placed, page);
    for (qsizetype i = 0; i < band.items.size(); ++i) {
        const ReportItem& item = band.items.at(i);
        const Piece& piece = arrangement.pieces[static_cast<size_t>(i)];
        if (item.kind == ReportItem::Kind::HorizontalRule || item.kind == ReportItem::Kind::VerticalRule) {
            // Positions are relative to the left margin and the band's top on the page, in twips,
            // then scaled to device units.
            const QRectF rect((left + piece.rect.x()) * scale, (placed.top + piece.rect.y()) * scale,
                              piece.rect.width() * scale, piece.rect.height() * scale);
            paintRule(painter, item, rect, scale);
            continue;
        }
        if (piece.lines.isEmpty() || (piece.lines.size() == 1 && piece.lines.first().isEmpty()))
            continue;
        // The font size is in points with zoom applied; the scale applied to positions already
        // carries zoom as well.
        painter.setFont(m_measure->font(piece.pointSize * zoom, item.bold));
        painter.setPen(Qt::black);
        const Qt::Alignment horizontal = item.alignment & Qt::AlignHorizontal_Mask;
        // TextDontClip lets a widened or oversized number spill past its rect instead of being cut
        // off.
        const int flags = static_cast<int>(horizontal | Qt::AlignVCenter) | Qt::TextSingleLine | Qt::TextDontClip;
        // The first line sits where a single line would; the others follow a line apart.
        const qreal lineSpacing = m_measure->lineSpacing(piece.pointSize, item.bold);
        for (qsizetype line = 0; line < piece.lines.size(); ++line) {
            const QRectF rect((left + piece.rect.x()) * scale,
                              (placed.top + piece.rect.y() + static_cast<qreal>(line) * lineSpacing) * scale,
                              piece.rect.width() * scale, item.rect.height() * scale);
            painter.drawText(rect, flags, piece.lines.at(line));
        }
    }
}

void ReportDocument::paintPage(QPainter& painter, int page, qreal zoom) const
{
    if (page < 0 || page >= pageCount() || !painter.device())
        return;
    // At 96 DPI and zoom 1 this is 96/1440 device units per twip, so one inch of report spans 96
    // pixels.
    const qreal scale = painter.device()->logicalDpiX() / kTwipsPerInch * zoom;
    // The painter's state is saved and restored, so the caller's pen, font and hints are unchanged
    // afterwards; rules draw without antialiasing, text with it.
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    for (const PlacedBand& placed : bandsOnPage(page))
        paintBand(painter, placed, page, scale, zoom);
    painter.restore();
}

bool ReportDocument::print(QPagedPaintDevice& device, int first, int last,
                           const std::function<bool(int pagesDone, int pageTotal)>& progress) const
{
    QPainter painter;
    if (!paintPages(device, painter, first, last, progress)) {
        // After a failure the painter is ended only if it began, and false is returned whatever
        // ending does.
        if (painter.isActive())
            painter.end();
        return false;
    }
    // On success the result is whether ending the painter succeeded, which on a printer or PDF is
    // when the output completes.
    return painter.end();
}

// Begins the painter on the device and paints the pages; the caller ends it.
bool ReportDocument::paintPages(QPagedPaintDevice& device, QPainter& painter, int first, int last,
                                const std::function<bool(int pagesDone, int pageTotal)>& progress) const
{
    first = std::clamp(first, 0, pageCount() - 1);
    // A negative last means through the final page: first 3 and last -1 on five pages paints pages
    // 3 and 4, with a total of 2.
    last = last < 0 ? pageCount() - 1 : std::clamp(last, first, pageCount() - 1);
    // The layout is set before begin, so the device's first page already has the report's paper
    // and orientation.
    device.setPageLayout(m_definition.pageLayout());
    if (!painter.begin(&device))
        return false;
    const int total = last - first + 1;
    for (int page = first; page <= last; ++page) {
        // Each page after the first needs a new device page; one that cannot be started stops the
        // run.
        if (page > first && !device.newPage())
            return false;
        paintPage(painter, page);
        // A progress callback returning false stops after the page just painted and makes the run
        // fail.
        if (progress && !progress(page - first + 1, total))
            return false;
    }
    return true;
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
        // Opening the file for writing creates or truncates it, and its error string explains a
        // path that cannot be written.
        QFile probe(path);
        if (!probe.open(QIODevice::WriteOnly))
            return fail(probe.errorString());
    }
    QPdfWriter writer(path);
    writer.setCreator(QStringLiteral("Spurvane"));
    writer.setTitle(m_definition.title);
    // At 600 DPI one twip is 600/1440, about 0.42 device units.
    writer.setResolution(600);
    QPainter painter;
    PdfUnicodeCompletion completion;
    const bool painted = paintPages(writer, painter, 0, -1, progress);
    // The characters are collected from the painter before it ends, and only when every page was
    // painted.
    if (painted)
        completion.collect(painter);
    const bool ended = painter.isActive() && painter.end();
    if (!painted || !ended) {
        // A failed or stopped run deletes the partial file, so no unfinished PDF is left at the
        // path.
        QFile::remove(path);
        return fail(QStringLiteral("The report was not finished."));
    }
    // The file is whole without it; only characters beyond the first plane would not read back.
    QString why;
    // A failure here only logs a warning, and the PDF counts as written.
    if (!completion.complete(path, &why))
        qWarning("Characters beyond Unicode's first plane were not added to %s: %s", qPrintable(path), qPrintable(why));
    return true;
}
