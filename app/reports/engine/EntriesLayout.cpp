/*
 * Builds the entries report's layout and the flat record set its fields read. rows() turns each
 * season's lines into one row per entry, and every row repeats its season's key, name, heading,
 * When text and fee totals, so the Season and When groups and the season footer can read them from
 * any row. definition() sets up those two groups, the nine-column detail table and, for a report
 * of all seasons, a footer whose totals it adds up itself from the figures. Nothing here sorts:
 * rows come out in the order the figures hold them.
 */
#include "EntriesLayout.h"

#include "MoneySum.h"
#include "ReportFormat.h"
#include "ReportItems.h"
#include "ReportPageBands.h"
#include "ReportTable.h"
#include "ShownDate.h"

using namespace ReportItems;

namespace {
// One money format, shared by the fee column, the season totals and moneyText, so all three print
// alike.
const QString kMoney = ReportFormat::money();
// Twips: the height of a detail row and of each totals line.
constexpr qreal kLine = 280;
const QString kPaidLabel = QStringLiteral("Fees paid (Entered, Drawn out, Turned out, Ran)");
const QString kToPayLabel = QStringLiteral("Still to pay (Planned)");

// Built once, on the first call. Each column starts where the one before ends (1300, 2300, 3650,
// 6300, 7950, 9750, 12000, 13200), and the fee column's 1100 brings the last edge to exactly
// 14300, the report's width.
const ReportTable& table()
{
    static const ReportTable columns(
        {
            {QStringLiteral("Date"), QStringLiteral("Date"), 0, 1300, Qt::AlignLeft, QStringLiteral("Short Date")},
            {QStringLiteral("Time"), QStringLiteral("Time"), 1300, 1000, Qt::AlignLeft, {}},
            {QStringLiteral("Date Of"), QStringLiteral("DateOf"), 2300, 1350, Qt::AlignLeft, {}},
            {QStringLiteral("Rodeo"), QStringLiteral("Rodeo"), 3650, 2650, Qt::AlignLeft, {}},
            {QStringLiteral("City"), QStringLiteral("City"), 6300, 1650, Qt::AlignLeft, {}},
            {QStringLiteral("Contestant"), QStringLiteral("Contestant"), 7950, 1800, Qt::AlignLeft, {}},
            {QStringLiteral("Event Type"), QStringLiteral("EventType"), 9750, 2250, Qt::AlignLeft, {}},
            {QStringLiteral("Status"), QStringLiteral("Status"), 12000, 1200, Qt::AlignLeft, {}},
            {QStringLiteral("Fee"), QStringLiteral("Fee"), 13200, 1100, Qt::AlignRight, kMoney},
        },
        EntriesLayout::kWidth);
    return columns;
}

// A moment's time in the user's short form; none for a day without a time (midnight), as the calendar reads it.
QString timeText(const QDateTime& moment)
{
    // An invalid moment gives no time. A time of exactly midnight also gives none, so an entry set
    // for 00:00 shows only its date.
    if (!moment.isValid() || moment.time() == QTime(0, 0))
        return {};
    return ShownDate::locale().toString(moment.time(), QLocale::ShortFormat);
}

// A total as a money column carries it: dollars, or the text that says it is past what prints exactly.
QVariant total(qint64 cents)
{
    // MoneySum::kBeyond marks a sum that ran past what the figures carry; any other value is
    // turned into dollars.
    return cents == MoneySum::kBeyond ? QVariant(MoneySum::beyondText()) : QVariant(ReportFormat::dollarsOf(cents));
}

ReportBand seasonHeader()
{
    ReportBand band;
    // The heading sits from 60 to 400, which leaves 80 twips above the group's first row.
    band.height = 480;
    band.items = {field({0, 60, 6000, 340}, QStringLiteral("SeasonHeading"), Qt::AlignLeft, {}, {12, true})};
    return band;
}

ReportBand whenHeader()
{
    ReportBand band;
    // The heading takes 100 to 400. The column headings follow from 460 to 760, inside the
    // 800-high band.
    band.height = 800;
    band.items = {field({0, 100, 4000, 300}, QStringLiteral("When"), Qt::AlignLeft, {}, {11, true})};
    table().addHeadings(band, 460, 760);
    return band;
}

// Two lines of a label and its amount, right-aligned under the fee column.
void addTotals(ReportBand& band, qreal top, const QList<ReportItem>& amounts)
{
    // The label runs from 4000 to 12300 (14300 - 4000 - 2000 = 8300 wide). The amount takes the
    // last 2000 twips, so its right edge meets the fee column's.
    constexpr qreal width = EntriesLayout::kWidth;
    const QStringList labels = {kPaidLabel, kToPayLabel};
    for (int i = 0; i < labels.size(); ++i) {
        const qreal y = top + i * kLine;
        band.items.append(label({4000, y, width - 4000 - 2000, kLine}, labels.at(i), Qt::AlignRight, {9, true}));
        // Each amount's rect is replaced here, so callers pass items with empty rects. amounts
        // must hold at least two items, one for each label.
        ReportItem amount = amounts.at(i);
        amount.rect = {width - 2000, y, 2000, kLine};
        band.items.append(amount);
    }
}

ReportBand seasonFooter()
{
    ReportBand band;
    // 120 above, two 280 lines, and 360 below: 1040 twips.
    band.height = 120 + 2 * kLine + 360;
    addTotals(band, 120,
              {field({}, QStringLiteral("SeasonPaid"), Qt::AlignRight, kMoney, {9, true}),
               field({}, QStringLiteral("SeasonToPay"), Qt::AlignRight, kMoney, {9, true})});
    return band;
}

// Every season's fees added up, after the last season.
ReportBand allSeasonsFooter(const QList<EntrySchedule::Season>& figures)
{
    // Summed with MoneySum::addTo, as EntrySchedule sums each season, so a kBeyond season total
    // goes through the same accumulation.
    qint64 paid = 0;
    qint64 toPay = 0;
    for (const EntrySchedule::Season& season : figures) {
        MoneySum::addTo(&paid, season.paidCents);
        MoneySum::addTo(&toPay, season.toPayCents);
    }
    ReportBand band;
    // Rule at 60, title from 120 to 460, totals from 460 to 1020, and 120 to spare: 1140 twips.
    band.height = 120 + 340 + 2 * kLine + 120;
    band.items = {horizontalRule(0, EntriesLayout::kWidth, 60, 25),
                  label({0, 120, 4000, 340}, QStringLiteral("All Seasons"), Qt::AlignLeft, {12, true})};
    // These totals are in no row, so they are fixed labels rather than fields. moneyText formats
    // them the way the money column formats the season totals.
    addTotals(band, 120 + 340,
              {label({}, EntriesLayout::moneyText(paid), Qt::AlignRight, {9, true}),
               label({}, EntriesLayout::moneyText(toPay), Qt::AlignRight, {9, true})});
    return band;
}
} // namespace

QString EntriesLayout::moneyText(qint64 cents)
{
    // Passing through total() lets a kBeyond sum come out as the beyond text, run through the same
    // money format.
    return ReportFormat::format(total(cents), kMoney);
}

ReportDefinition EntriesLayout::definition(const QString& seasonCaption, const QList<EntrySchedule::Season>& figures,
                                           bool allSeasons, const QPageSize& paper)
{
    ReportDefinition report =
        ReportPageBands::portraitPage(kWidth, QStringLiteral("Entries  -  ") + seasonCaption, paper);
    // Nine columns of names and places: across the page, so that a row keeps to one line.
    report.orientation = QPageLayout::Landscape;
    // Season is the outer group and When the inner one. The When group's footer is an empty
    // 160-twip band that only spaces one half from the next.
    report.groups = {ReportGroup::repeating({QStringLiteral("Season")}, seasonHeader(), seasonFooter()),
                     ReportGroup::repeating({QStringLiteral("When")}, whenHeader(), ReportBand{160, {}, {}})};
    report.detail = table().detail(kLine);
    // A report of all seasons with no figures gets no closing totals.
    if (allSeasons && !figures.isEmpty())
        report.reportFooter = allSeasonsFooter(figures);
    return report;
}

RecordSetPtr EntriesLayout::rows(const QList<EntrySchedule::Season>& figures, const SeasonCalendar& calendar)
{
    const QStringList columns = {
        QStringLiteral("Season"),     QStringLiteral("SeasonName"), QStringLiteral("SeasonHeading"),
        QStringLiteral("When"),       QStringLiteral("EntryID"),    QStringLiteral("Date"),
        QStringLiteral("Time"),       QStringLiteral("DateOf"),     QStringLiteral("Rodeo"),
        QStringLiteral("City"),       QStringLiteral("Contestant"), QStringLiteral("EventType"),
        QStringLiteral("Status"),     QStringLiteral("Fee"),        QStringLiteral("SeasonPaid"),
        QStringLiteral("SeasonToPay")};
    // Row-major: each entry adds exactly 16 values, in the order of columns above. Adding a column
    // means changing both lists together.
    std::vector<QVariant> cells;
    for (const EntrySchedule::Season& season : figures) {
        for (const EntrySchedule::Line& line : season.lines) {
            const SeasonEntry& entry = line.entry;
            // An undated line has a null Date, and timeText gives an empty time for it. The
            // entry's own fee is converted straight to dollars, while the season totals go through
            // total() so that kBeyond is handled.
            cells.insert(cells.end(),
                         {season.season, calendar.name(season.season), calendar.caption(season.season),
                          EntrySchedule::whenText(line.when), entry.entryID,
                          line.date.isValid() ? QVariant(line.date) : QVariant(), timeText(line.date), line.dateKind,
                          entry.rodeo, entry.city, entry.contestant, entry.eventType, entryStatusText(entry.status),
                          ReportFormat::dollarsOf(entry.feeCents), total(season.paidCents), total(season.toPayCents)});
        }
    }
    return std::make_shared<RecordSet>(columns, std::move(cells));
}
