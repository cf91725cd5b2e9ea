/*
 * Builds the season money report: definition() lays out a repeating group per contestant and
 * season, with a category table and a footer of the season's money. rows() writes one flat row per
 * category, and its columns feed those bands. Every row repeats its season's miles, deduction,
 * prize money, income, costs, net and memo, which the group footer prints once. The last page is
 * not read from rows: summary() adds up the same SeasonMoney list by contestant and prints
 * finished text labels. For that, definition() needs the figures and the body height worked out
 * from the paper and margins.
 */
#include "SeasonMoneyLayout.h"

#include "MoneySum.h"
#include "ReportFormat.h"
#include "ReportItems.h"
#include "ReportPageBands.h"
#include "ReportTable.h"

#include <QLocale>
#include <QMap>

#include <algorithm>
#include <cmath>

using namespace ReportItems;

namespace {
const QString kMoney = ReportFormat::money();
// Height of one printed line, in the same units as kWidth; every table row, footer line and
// summary line is one kLine tall.
constexpr qreal kLine = 280;

// Columns meet end to end, 0–4000, 4000–5600, 5600–7200 and 7200–10000, so Amount ends at the full
// width.
const ReportTable& table()
{
    static const ReportTable columns(
        {
            {QStringLiteral("Category"), QStringLiteral("Category"), 0, 4000, Qt::AlignLeft, {}},
            {QStringLiteral("Kind"), QStringLiteral("Kind"), 4000, 1600, Qt::AlignHCenter, {}},
            {QStringLiteral("Entries"), QStringLiteral("Entries"), 5600, 1600, Qt::AlignHCenter, QStringLiteral("0")},
            {QStringLiteral("Amount"), QStringLiteral("Amount"), 7200, 2800, Qt::AlignRight, kMoney},
        },
        SeasonMoneyLayout::kWidth);
    return columns;
}

QVariant dollars(qint64 cents)
{
    return ReportFormat::dollarsOf(cents);
}

// Printed money: the report's own currency form of whole cents.
QString moneyText(qint64 cents)
{
    // MoneySum's marker for an out-of-range sum is shown as MoneySum's own text, never as a
    // number.
    if (cents == MoneySum::kBeyond)
        return MoneySum::beyondText();
    const QLocale english(QLocale::English, QLocale::UnitedStates);
    // Digits use a fixed US English locale, whatever the system's, with two decimals and group
    // separators: 123456 cents gives 1,234.56.
    const QString amount = english.toString(static_cast<double>(std::llabs(cents)) / 100.0, 'f', 2);
    // A loss goes in brackets: -123456 cents gives ($1,234.56), 123456 gives $1,234.56.
    return cents < 0 ? QStringLiteral("($%1)").arg(amount) : QStringLiteral("$%1").arg(amount);
}

ReportBand groupHeader()
{
    constexpr qreal width = SeasonMoneyLayout::kWidth;
    ReportBand band;
    // The title line sits at 60–360 and the table headings at 480–780, leaving 40 at the foot of
    // the 820 band.
    band.height = 820;
    band.items = {
        field({0, 60, 7000, 300}, QStringLiteral("Contestant"), Qt::AlignLeft, {}, {11, true}),
        label({width - 3200, 60, 1400, 300}, QStringLiteral("Season"), Qt::AlignRight, {11, true}),
        field({width - 1700, 60, 1700, 300}, QStringLiteral("SeasonName"), Qt::AlignLeft, {}, {11, true}),
    };
    table().addHeadings(band, 480, 780);
    return band;
}

ReportBand groupFooter()
{
    const qreal top = 120;
    ReportBand band;
    // Seven lines (the six below and the memo) from 120, plus 400 free at the foot: 120 + 1960 +
    // 400 = 2480.
    band.height = top + 7 * kLine + 400;
    const QList<std::pair<QString, QString>> lines = {
        {QStringLiteral("Miles"), QStringLiteral("Miles")},
        {QStringLiteral("Mileage Deduction"), QStringLiteral("MileageDeduction")},
        {QStringLiteral("Prize Money"), QStringLiteral("PrizeMoney")},
        {QStringLiteral("Income"), QStringLiteral("Income")},
        {QStringLiteral("Costs"), QStringLiteral("Costs")},
        {QStringLiteral("Net"), QStringLiteral("Net")},
    };
    for (int i = 0; i < lines.size(); ++i) {
        // Only the Net line is bold.
        const bool net = lines.at(i).second == QLatin1String("Net");
        // Lines fall at 120, 400, 680, 960, 1240 and 1520; labels fill 4400–7200 and values
        // 7200–10000.
        const qreal y = top + i * kLine;
        band.items.append(label({4400, y, 2800, kLine}, lines.at(i).first, Qt::AlignLeft, {9, net}));
        // The first line, Miles, is a count with group separators, not money.
        band.items.append(field({7200, y, 2800, kLine}, lines.at(i).second, Qt::AlignRight,
                                i == 0 ? QStringLiteral("#,##0") : kMoney, {9, net}));
    }
    // The vehicle cost the net leaves out, outside the figures above; nothing when there is none.
    const qreal memoTop = top + lines.size() * kLine;
    // The memo comes after the six lines, at 120 + 6 × 280 = 1800. Its words end where its amount
    // starts at 7200, right-aligned against it.
    band.items.append(field({0, memoTop, 7200, kLine}, QStringLiteral("MemoLabel"), Qt::AlignRight));
    band.items.append(field({7200, memoTop, 2800, kLine}, QStringLiteral("Memo"), Qt::AlignRight, kMoney));
    return band;
}

// Sums in cents for one contestant, or for everyone in the total line; the name is the one from
// the last season read for that contestant.
struct ContestantTotals {
    QString contestant;
    qint64 prize = 0;
    qint64 income = 0;
    qint64 costs = 0;
    qint64 net = 0;
    qint64 memo = 0;
};

// The summary of every contestant on a page of its own: a band as tall as a page's body always starts one.
ReportBand summary(const QList<SeasonMoney>& figures, qreal bodyHeight)
{
    // QMap iterates in key order, so order is kept separately: it lists contestants as they first
    // appear in the figures, which is the printed order.
    QMap<QString, ContestantTotals> byContestant;
    QStringList order;
    ContestantTotals all;
    for (const SeasonMoney& season : figures) {
        if (!byContestant.contains(season.contestantID))
            order.append(season.contestantID);
        ContestantTotals& totals = byContestant[season.contestantID];
        totals.contestant = season.contestant;
        // Each season adds to its contestant's sums and to the grand total alike.
        for (ContestantTotals* sum : {&totals, &all}) {
            MoneySum::addTo(&sum->prize, season.prizeCents);
            MoneySum::addTo(&sum->income, season.incomeCents);
            MoneySum::addTo(&sum->costs, season.costCents);
            MoneySum::addTo(&sum->net, season.netCents());
            MoneySum::addTo(&sum->memo, season.memoCents());
        }
    }
    constexpr qreal width = SeasonMoneyLayout::kWidth;
    // Room for a total in the tens of billions, bold and in brackets, before it has to shrink far.
    const qreal columns[] = {0, 2800, 4600, 6400, 8200};
    const auto row = [&](ReportBand& band, qreal y, const QStringList& texts, bool bold) {
        for (int i = 0; i < texts.size(); ++i) {
            // A text spans from its column's left edge to the next one, or to the full width for
            // the last, less 60 between. A row of one text, like the remainder line, runs from 0
            // to 9940.
            const qreal right = i + 1 < texts.size() ? columns[i + 1] : width;
            band.items.append(label({columns[i], y, right - columns[i] - 60, kLine}, texts.at(i),
                                    i == 0 ? Qt::AlignLeft : Qt::AlignRight, {9, bold}));
        }
    };
    ReportBand band;
    band.height = bodyHeight;
    band.items.append(label({0, 0, width, 360}, QStringLiteral("All Contestants"), Qt::AlignLeft, {12, true}));
    // Below the 360-high title; after the headings and the rule, the first contestant sits at 480
    // + 280 + 80 = 840.
    qreal y = 480;
    row(band, y,
        {QStringLiteral("Contestant"), QStringLiteral("Prize Money"), QStringLiteral("Income"), QStringLiteral("Costs"),
         QStringLiteral("Net")},
        true);
    y += kLine;
    band.items.append(horizontalRule(0, width, y + 20, 15));
    y += 80;
    // Room for the total line below: the rest of the contestants are counted on one line.
    const int room = std::max(1, static_cast<int>((bodyHeight - y - 3 * kLine) / kLine));
    for (int i = 0; i < order.size(); ++i) {
        if (i == room - 1 && order.size() > room) {
            row(band, y, {QStringLiteral("... and %1 more").arg(order.size() - i)}, false);
            y += kLine;
            break;
        }
        const ContestantTotals& totals = byContestant.value(order.at(i));
        row(band, y,
            {totals.contestant, moneyText(totals.prize), moneyText(totals.income), moneyText(totals.costs),
             moneyText(totals.net)},
            false);
        y += kLine;
    }
    // The rule, total line and memo line fit within the three lines that room held back.
    band.items.append(horizontalRule(0, width, y + 20, 15));
    y += 80;
    row(band, y,
        {QStringLiteral("Total"), moneyText(all.prize), moneyText(all.income), moneyText(all.costs),
         moneyText(all.net)},
        true);
    // The memo line shows only when some season left a vehicle cost out. Then figures has at least
    // one season, and the first season's way of counting names it.
    if (all.memo != 0) {
        y += kLine + 80;
        band.items.append(label({0, y, columns[3] - 60, kLine}, SeasonMoney::memoText(figures.first().vehicleCosts),
                                Qt::AlignLeft, {9, false}));
        band.items.append(
            label({columns[3], y, width - columns[3], kLine}, moneyText(all.memo), Qt::AlignRight, {9, false}));
    }
    return band;
}
} // namespace

ReportDefinition SeasonMoneyLayout::definition(const QString& seasonCaption, const QList<SeasonMoney>& figures,
                                               const SeasonCalendar&, const QPageSize& paper)
{
    ReportDefinition report =
        ReportPageBands::portraitPage(kWidth, QStringLiteral("Season Money  -  ") + seasonCaption, paper);
    report.groups = {ReportGroup::repeating({QStringLiteral("ContestantID"), QStringLiteral("Season")}, groupHeader(),
                                            groupFooter())};
    report.detail = table().detail(kLine);
    // The paper's height in points times 20 gives twips, the unit of the bands.
    const qreal pageHeight = report.pageLayout().fullRect(QPageLayout::Point).height() * 20.0;
    const qreal bodyHeight = pageHeight - report.margins.top() - report.margins.bottom() - report.pageHeader.height -
                             report.pageFooter.height;
    // The summary band is rounded down to just under the body height, so it fills a page without
    // coming out taller than one.
    report.reportFooter = summary(figures, std::floor(bodyHeight) - 1);
    return report;
}

RecordSetPtr SeasonMoneyLayout::rows(const QList<SeasonMoney>& figures, const SeasonCalendar& calendar)
{
    const QStringList columns = {QStringLiteral("ContestantID"), QStringLiteral("Contestant"),
                                 QStringLiteral("Season"),       QStringLiteral("SeasonName"),
                                 QStringLiteral("Category"),     QStringLiteral("Kind"),
                                 QStringLiteral("Entries"),      QStringLiteral("Amount"),
                                 QStringLiteral("Miles"),        QStringLiteral("MileageDeduction"),
                                 QStringLiteral("PrizeMoney"),   QStringLiteral("Income"),
                                 QStringLiteral("Costs"),        QStringLiteral("Net"),
                                 QStringLiteral("MemoLabel"),    QStringLiteral("Memo")};
    std::vector<QVariant> cells;
    for (const SeasonMoney& season : figures) {
        QList<SeasonMoney::CategoryFigures> categories = season.categories;
        // A season of prize money only still has its group.
        if (categories.isEmpty())
            categories.append(SeasonMoney::CategoryFigures());
        // The memo pair is null for a season whose memo is 0, so the footer prints nothing there.
        const bool memo = season.memoCents() != 0;
        for (const SeasonMoney::CategoryFigures& category : categories) {
            // The empty category added for a season with no categories gets null Kind, Entries and
            // Amount, so its row shows only the season's figures.
            const bool none = category.category.isEmpty();
            // A category not counted in the net reads Memo, whichever side it is on.
            QString kind = category.income ? QStringLiteral("Income") : QStringLiteral("Cost");
            if (!category.counted)
                kind = QStringLiteral("Memo");
            // Sixteen cells in the order of the column list; the last eight repeat the season's
            // figures on each of its rows.
            cells.insert(cells.end(),
                         {season.contestantID, season.contestant, season.season, calendar.name(season.season),
                          category.category, none ? QVariant() : QVariant(kind),
                          none ? QVariant() : QVariant(category.count), none ? QVariant() : dollars(category.cents),
                          season.miles, dollars(season.mileageCents), dollars(season.prizeCents),
                          dollars(season.incomeCents), dollars(season.costCents), dollars(season.netCents()),
                          memo ? QVariant(SeasonMoney::memoText(season.vehicleCosts)) : QVariant(),
                          memo ? dollars(season.memoCents()) : QVariant()});
        }
    }
    return std::make_shared<RecordSet>(columns, std::move(cells));
}
