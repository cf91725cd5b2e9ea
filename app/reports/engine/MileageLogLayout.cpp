/*
 * Builds the mileage log report and the rows it reads. A column table is built once and shared:
 * its headings go into the group header and its cells make the detail band. There is one group per
 * contestant and year, whose footer prints totals that every row carries, and a report footer of
 * notes. rows() turns each MileageLog into one row per trip, using field names that must match the
 * ones definition() and the table refer to.
 */
#include "MileageLogLayout.h"

#include "MoneySum.h"
#include "ReportFormat.h"
#include "ReportItems.h"
#include "ReportPageBands.h"
#include "ReportTable.h"

using namespace ReportItems;

namespace {
const QString kMoney = ReportFormat::money();
// The height, in twips, of one line of text: each detail row, each footer line and each note line.
constexpr qreal kLine = 280;

// Each column is a heading, a field, a left edge, a width, an alignment and a format. The edges
// run 0, 1300, 5600, 9900, 11300 and 12700, and the last column ends at 12700 + 1600 = 14300,
// which is kWidth.
const ReportTable& table()
{
    static const ReportTable columns(
        {
            {QStringLiteral("Date"), QStringLiteral("Date"), 0, 1300, Qt::AlignLeft, QStringLiteral("Short Date")},
            {QStringLiteral("Destination"), QStringLiteral("Destination"), 1300, 4300, Qt::AlignLeft, {}},
            {QStringLiteral("Business Purpose"), QStringLiteral("Purpose"), 5600, 4300, Qt::AlignLeft, {}},
            {QStringLiteral("Distance"), QStringLiteral("DistanceText"), 9900, 1400, Qt::AlignRight, {}},
            {QStringLiteral("Rate"), QStringLiteral("RateText"), 11300, 1400, Qt::AlignRight, {}},
            {QStringLiteral("Deduction"), QStringLiteral("Deduction"), 12700, 1600, Qt::AlignRight, kMoney},
        },
        MileageLogLayout::kWidth);
    return columns;
}

QString moneyText(qint64 cents)
{
    // A sum equal to MoneySum::kBeyond prints MoneySum's own text instead of a formatted amount.
    return cents == MoneySum::kBeyond ? MoneySum::beyondText()
                                      : ReportFormat::format(ReportFormat::dollarsOf(cents), kMoney);
}

ReportBand groupHeader()
{
    constexpr qreal width = MileageLogLayout::kWidth;
    ReportBand band;
    // The name and year sit at 11 pt bold from 60 to 360, and the table's headings fill 480 to
    // 780. "Year" ends at 14300 - 1400 = 12900, and the year's name runs from 13000 to the right
    // edge.
    band.height = 820;
    band.items = {
        field({0, 60, 7000, 300}, QStringLiteral("Contestant"), Qt::AlignLeft, {}, {11, true}),
        label({width - 2800, 60, 1400, 300}, QStringLiteral("Year"), Qt::AlignRight, {11, true}),
        field({width - 1300, 60, 1300, 300}, QStringLiteral("YearName"), Qt::AlignLeft, {}, {11, true}),
    };
    table().addHeadings(band, 480, 780);
    return band;
}

// The year's totals under the table's columns: the trips, the distance of each unit driven (a line each, never
// added together) and the deduction.
ReportBand groupFooter()
{
    constexpr qreal top = 80;
    ReportBand band;
    // There are two stacked distance lines, one for each unit, so the height is 80 + 2 × 280 + 280
    // = 920. The distance and deduction fields sit just inside their table columns.
    band.height = top + 2 * kLine + 280;
    band.items = {
        field({0, top, 5540, kLine}, QStringLiteral("TotalsHeading"), Qt::AlignLeft, {}, {9, true}),
        field({5660, top, 4180, kLine}, QStringLiteral("Trips"), Qt::AlignLeft, {}, {9, true}),
        field({9960, top, 1280, kLine}, QStringLiteral("TotalDistance0"), Qt::AlignRight, {}, {9, true}),
        field({9960, top + kLine, 1280, kLine}, QStringLiteral("TotalDistance1"), Qt::AlignRight, {}, {9, true}),
        field({12760, top, 1480, kLine}, QStringLiteral("YearDeduction"), Qt::AlignRight, {}, {9, true}),
    };
    return band;
}

ReportBand notes(const QList<MileageLog>& logs, int year, const QString& contestant, int undatedTrips)
{
    QStringList lines;
    // The "no entries" line prints only when no log was given; its wording names the contestant
    // when there is one.
    if (logs.isEmpty() && contestant.isEmpty())
        lines.append(QStringLiteral("No mileage entries dated in %1.").arg(year));
    else if (logs.isEmpty())
        lines.append(QStringLiteral("No mileage entries of %1 dated in %2.").arg(contestant).arg(year));
    // Undated trips get one line: singular for 1, plural for more, and nothing for 0.
    if (undatedTrips == 1)
        lines.append(QStringLiteral("1 mileage entry without a date is in no year's log."));
    else if (undatedTrips > 1)
        lines.append(QStringLiteral("%1 mileage entries without a date are in no year's log.").arg(undatedTrips));
    ReportBand band;
    // With nothing to say, the band keeps its default height and items.
    if (lines.isEmpty())
        return band;
    // For example, two lines give 120 + 2 × 280 = 680 twips, with line i at 120 + i × 280.
    band.height = 120 + lines.size() * kLine;
    for (int i = 0; i < lines.size(); ++i)
        band.items.append(label({0, 120 + i * kLine, MileageLogLayout::kWidth, kLine}, lines.at(i)));
    return band;
}

} // namespace

QString MileageLogLayout::distanceText(qint64 distance, const QString& unit)
{
    // The distance is a whole count of units, passed to the number formatter as a double.
    return ReportFormat::formatNumber(static_cast<double>(distance), QStringLiteral("#,##0")) + QLatin1Char(' ') + unit;
}

QString MileageLogLayout::rateText(int rateTenthCents, const QString& unit)
{
    // The rate is held in tenths of a cent, so dividing by 1000.0 gives dollars: 655 becomes
    // 0.655.
    return ReportFormat::formatNumber(rateTenthCents / 1000.0, QStringLiteral("\"$\"#,##0.000")) + QLatin1Char('/') +
           unit;
}

ReportDefinition MileageLogLayout::definition(int year, const QString& contestant, const QList<MileageLog>& logs,
                                              int undatedTrips, const QPageSize& paper)
{
    QString caption = QStringLiteral("Mileage Log  -  %1").arg(year);
    // The contestant is added to the caption only when the log is one contestant's.
    if (!contestant.isEmpty())
        caption += QStringLiteral("  -  ") + contestant;
    ReportDefinition report = ReportPageBands::portraitPage(kWidth, caption, paper);
    // A destination and a purpose side by side, each room for a rodeo's name and city on one line: across the page.
    report.orientation = QPageLayout::Landscape;
    // A new group begins wherever ContestantID or Year differs from the row before. rows() emits
    // each log's trips next to each other, so one log makes one group.
    report.groups = {
        ReportGroup::repeating({QStringLiteral("ContestantID"), QStringLiteral("Year")}, groupHeader(), groupFooter())};
    report.detail = table().detail(kLine);
    // This band is empty unless notes() found something to say.
    report.reportFooter = notes(logs, year, contestant, undatedTrips);
    return report;
}

RecordSetPtr MileageLogLayout::rows(const QList<MileageLog>& logs)
{
    // There are 19 columns, in the same order as the 19 values each trip appends below; adding a
    // field means changing both lists.
    const QStringList columns = {
        QStringLiteral("ContestantID"), QStringLiteral("Contestant"),     QStringLiteral("Year"),
        QStringLiteral("YearName"),     QStringLiteral("MoneyID"),        QStringLiteral("Date"),
        QStringLiteral("Destination"),  QStringLiteral("Purpose"),        QStringLiteral("Distance"),
        QStringLiteral("Unit"),         QStringLiteral("DistanceText"),   QStringLiteral("Rate"),
        QStringLiteral("RateText"),     QStringLiteral("Deduction"),      QStringLiteral("TotalsHeading"),
        QStringLiteral("Trips"),        QStringLiteral("TotalDistance0"), QStringLiteral("TotalDistance1"),
        QStringLiteral("YearDeduction")};
    // The cells are stored flat and row by row, 19 values per trip.
    std::vector<QVariant> cells;
    for (const MileageLog& log : logs) {
        // Only units with a positive total are listed, miles first. distances.value() gives an
        // empty string for a missing entry, so a log of only kilometres prints them on the first
        // line and leaves the second blank.
        QStringList distances;
        if (log.miles > 0)
            distances.append(distanceText(log.miles, MileageLog::kMiles));
        if (log.kilometres > 0)
            distances.append(distanceText(log.kilometres, MileageLog::kKilometres));
        // For example, 1 gives "1 trip" and 1500 gives "1,500 trips".
        const QString trips = log.trips.size() == 1 ? QStringLiteral("1 trip")
                                                    : ReportFormat::formatNumber(static_cast<double>(log.trips.size()),
                                                                                 QStringLiteral("#,##0")) +
                                                          QStringLiteral(" trips");
        // A log without trips adds no rows, so its group and totals do not print. Every trip row
        // repeats its log's totals, so a footer read at any row of the group shows them.
        for (const MileageLog::Trip& trip : log.trips) {
            cells.insert(cells.end(), {log.contestantID, log.contestant, log.year, QString::number(log.year),
                                       trip.moneyID, trip.date, trip.destination, trip.purpose, trip.distance,
                                       trip.unit, distanceText(trip.distance, trip.unit), trip.rateTenthCents / 1000.0,
                                       rateText(trip.rateTenthCents, trip.unit), ReportFormat::dollarsOf(trip.cents),
                                       QStringLiteral("Totals for %1").arg(log.year), trips, distances.value(0),
                                       distances.value(1), moneyText(log.cents)});
        }
    }
    return std::make_shared<RecordSet>(columns, std::move(cells));
}
