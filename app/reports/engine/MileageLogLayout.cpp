#include "MileageLogLayout.h"

#include "MoneySum.h"
#include "ReportFormat.h"
#include "ReportItems.h"
#include "ReportPageBands.h"
#include "ReportTable.h"

using namespace ReportItems;

namespace {
const QString kMoney = ReportFormat::money();
constexpr qreal kLine = 280;
// Trips, miles, kilometres and the deduction: a unit not driven leaves no line.
constexpr int kTotalLines = 4;

const ReportTable& table()
{
    static const ReportTable columns(
        {
            {QStringLiteral("Date"), QStringLiteral("Date"), 0, 1150, Qt::AlignLeft, QStringLiteral("Short Date")},
            {QStringLiteral("Destination"), QStringLiteral("Destination"), 1150, 3050, Qt::AlignLeft, {}},
            {QStringLiteral("Business Purpose"), QStringLiteral("Purpose"), 4200, 2850, Qt::AlignLeft, {}},
            {QStringLiteral("Distance"), QStringLiteral("DistanceText"), 7050, 1050, Qt::AlignRight, {}},
            {QStringLiteral("Rate"), QStringLiteral("RateText"), 8100, 1050, Qt::AlignRight, {}},
            {QStringLiteral("Deduction"), QStringLiteral("Deduction"), 9150, 1250, Qt::AlignRight, kMoney},
        },
        MileageLogLayout::kWidth);
    return columns;
}

QString moneyText(qint64 cents)
{
    return cents == MoneySum::kBeyond ? MoneySum::beyondText()
                                      : ReportFormat::format(ReportFormat::dollarsOf(cents), kMoney);
}

ReportBand groupHeader()
{
    constexpr qreal width = MileageLogLayout::kWidth;
    ReportBand band;
    band.height = 820;
    band.items = {
        field({0, 60, 7000, 300}, QStringLiteral("Contestant"), Qt::AlignLeft, {}, {11, true}),
        label({width - 2800, 60, 1400, 300}, QStringLiteral("Year"), Qt::AlignRight, {11, true}),
        field({width - 1300, 60, 1300, 300}, QStringLiteral("YearName"), Qt::AlignLeft, {}, {11, true}),
    };
    table().addHeadings(band, 480, 780);
    return band;
}

ReportBand groupFooter()
{
    constexpr qreal top = 120;
    ReportBand band;
    band.height = top + kTotalLines * kLine + 360;
    band.items.append(field({0, top, 4000, kLine}, QStringLiteral("TotalsHeading"), Qt::AlignLeft, {}, {9, true}));
    for (int i = 0; i < kTotalLines; ++i) {
        const qreal y = top + i * kLine;
        band.items.append(field({4600, y, 3400, kLine}, QStringLiteral("TotalLabel%1").arg(i), Qt::AlignLeft));
        band.items.append(field({8000, y, 2400, kLine}, QStringLiteral("TotalValue%1").arg(i), Qt::AlignRight));
    }
    return band;
}

ReportBand notes(const QList<MileageLog>& logs, int year, const QString& contestant, int undatedTrips)
{
    QStringList lines;
    if (logs.isEmpty() && contestant.isEmpty())
        lines.append(QStringLiteral("No mileage entries dated in %1.").arg(year));
    else if (logs.isEmpty())
        lines.append(QStringLiteral("No mileage entries of %1 dated in %2.").arg(contestant).arg(year));
    if (undatedTrips == 1)
        lines.append(QStringLiteral("1 mileage entry without a date is in no year's log."));
    else if (undatedTrips > 1)
        lines.append(QStringLiteral("%1 mileage entries without a date are in no year's log.").arg(undatedTrips));
    ReportBand band;
    if (lines.isEmpty())
        return band;
    band.height = 120 + lines.size() * kLine;
    for (int i = 0; i < lines.size(); ++i)
        band.items.append(label({0, 120 + i * kLine, MileageLogLayout::kWidth, kLine}, lines.at(i)));
    return band;
}

// The year's total lines as label and value texts, in the order they print.
QList<std::pair<QString, QString>> totalLines(const MileageLog& log)
{
    const auto count = [](qint64 number) {
        return ReportFormat::formatNumber(static_cast<double>(number), QStringLiteral("#,##0"));
    };
    QList<std::pair<QString, QString>> lines = {{QStringLiteral("Trips"), count(log.trips.size())}};
    if (log.miles > 0)
        lines.append({QStringLiteral("Miles"), count(log.miles)});
    if (log.kilometres > 0)
        lines.append({QStringLiteral("Kilometres"), count(log.kilometres)});
    lines.append({QStringLiteral("Deduction"), moneyText(log.cents)});
    return lines;
}
} // namespace

QString MileageLogLayout::distanceText(qint64 distance, const QString& unit)
{
    return ReportFormat::formatNumber(static_cast<double>(distance), QStringLiteral("#,##0")) + QLatin1Char(' ') + unit;
}

QString MileageLogLayout::rateText(int rateTenthCents, const QString& unit)
{
    return ReportFormat::formatNumber(rateTenthCents / 1000.0, QStringLiteral("\"$\"#,##0.000")) + QLatin1Char('/') +
           unit;
}

ReportDefinition MileageLogLayout::definition(int year, const QString& contestant, const QList<MileageLog>& logs,
                                              int undatedTrips, const QPageSize& paper)
{
    QString caption = QStringLiteral("Mileage Log  -  %1").arg(year);
    if (!contestant.isEmpty())
        caption += QStringLiteral("  -  ") + contestant;
    ReportDefinition report = ReportPageBands::portraitPage(kWidth, caption, paper);
    report.groups = {
        ReportGroup::repeating({QStringLiteral("ContestantID"), QStringLiteral("Year")}, groupHeader(), groupFooter())};
    report.detail = table().detail(kLine);
    report.reportFooter = notes(logs, year, contestant, undatedTrips);
    return report;
}

RecordSetPtr MileageLogLayout::rows(const QList<MileageLog>& logs)
{
    QStringList columns = {
        QStringLiteral("ContestantID"), QStringLiteral("Contestant"),   QStringLiteral("Year"),
        QStringLiteral("YearName"),     QStringLiteral("MoneyID"),      QStringLiteral("Date"),
        QStringLiteral("Destination"),  QStringLiteral("Purpose"),      QStringLiteral("Distance"),
        QStringLiteral("Unit"),         QStringLiteral("DistanceText"), QStringLiteral("Rate"),
        QStringLiteral("RateText"),     QStringLiteral("Deduction"),    QStringLiteral("TotalsHeading")};
    for (int i = 0; i < kTotalLines; ++i)
        columns << QStringLiteral("TotalLabel%1").arg(i) << QStringLiteral("TotalValue%1").arg(i);
    std::vector<QVariant> cells;
    for (const MileageLog& log : logs) {
        const QList<std::pair<QString, QString>> totals = totalLines(log);
        for (const MileageLog::Trip& trip : log.trips) {
            cells.insert(cells.end(), {log.contestantID, log.contestant, log.year, QString::number(log.year),
                                       trip.moneyID, trip.date, trip.destination, trip.purpose, trip.distance,
                                       trip.unit, distanceText(trip.distance, trip.unit), trip.rateTenthCents / 1000.0,
                                       rateText(trip.rateTenthCents, trip.unit), ReportFormat::dollarsOf(trip.cents),
                                       QStringLiteral("Totals for %1").arg(log.year)});
            for (int i = 0; i < kTotalLines; ++i) {
                cells.push_back(i < totals.size() ? QVariant(totals.at(i).first) : QVariant());
                cells.push_back(i < totals.size() ? QVariant(totals.at(i).second) : QVariant());
            }
        }
    }
    return std::make_shared<RecordSet>(columns, std::move(cells));
}
