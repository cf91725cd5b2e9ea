/*
 * Describes the personal-bests report and turns PersonalBests entries into the record set it
 * reads. definition puts each contestant in an outer group whose header carries the name and the
 * column headings. An inner event-type group keeps its lines together, and the detail rows come
 * from the shared column table. rows flattens every entry into one line per mark it holds, each
 * with 15 cells in the order of the column list, so the layout and the CSV read the same record
 * set.
 */
#include "PersonalBestsLayout.h"

#include "ReportFormat.h"
#include "ReportItems.h"
#include "ReportPageBands.h"
#include "ReportTable.h"

#include <iterator>

using namespace ReportItems;

namespace {
// Room between one group and the next.
constexpr qreal kGroupGap = 400;
// Read once, as the format text for the Biggest Cheque line.
const QString kMoney = ReportFormat::money();

const ReportTable& table()
{
    // Built once on first use. Each column's left edge is the previous left plus its width:
    // 0+2100=2100, +600=2700, +1550=4250, +1400=5650, +1300=6950, +1500=8450, and +1550 ends at
    // 10000, which is kWidth.
    static const ReportTable columns(
        {
            {QStringLiteral("Event Type"), QStringLiteral("LineEventType"), 0, 2100, Qt::AlignLeft, {}},
            {QStringLiteral("Wins"), QStringLiteral("LineWins"), 2100, 600, Qt::AlignHCenter, QStringLiteral("0")},
            {QStringLiteral("Best"), QStringLiteral("Best"), 2700, 1550, Qt::AlignLeft, {}},
            // A cheque of $999,999,999.99 shrinks to stay whole.
            {QStringLiteral("Mark"), QStringLiteral("Mark"), 4250, 1400, Qt::AlignRight, {}},
            {QStringLiteral("Date"), QStringLiteral("Date"), 5650, 1300, Qt::AlignHCenter,
             QStringLiteral("Short Date")},
            {QStringLiteral("City"), QStringLiteral("City"), 6950, 1500, Qt::AlignLeft, {}},
            {QStringLiteral("Horse"), QStringLiteral("Horse"), 8450, 1550, Qt::AlignLeft, {}},
        },
        PersonalBestsLayout::kWidth);
    return columns;
}

ReportBand groupHeader()
{
    constexpr qreal headingsTop = 460;
    constexpr qreal headingsBottom = 760;
    ReportBand band;
    // The band ends where the headings end, so the headings placed from 460 to 760 sit on its
    // bottom edge.
    band.height = headingsBottom;
    band.items = {
        field({0, 60, PersonalBestsLayout::kWidth, 300}, QStringLiteral("Contestant"), Qt::AlignLeft, {}, {11, true}),
    };
    table().addHeadings(band, headingsTop, headingsBottom);
    return band;
}

} // namespace

ReportDefinition PersonalBestsLayout::definition(const QString& seasonCaption, const QPageSize& paper)
{
    ReportDefinition report =
        ReportPageBands::portraitPage(kWidth, QStringLiteral("Personal Bests  -  ") + seasonCaption, paper);
    // An event type's lines stay on one page under its name: a page never opens with a line whose event type is
    // on the page before, and the rare event type longer than a page prints its name again where it goes on.
    ReportGroup eventType;
    // Keyed on LineEventType rather than EventType: EventType is blank after an event type's first
    // line, while LineEventType is carried on every line, so the key stays the same across the
    // whole event type.
    eventType.keyFields = {QStringLiteral("LineEventType")};
    eventType.keepTogether = true;
    // Contestant outer, event type inner; the contestant footer is an empty band of kGroupGap
    // twips that spaces one contestant from the next.
    report.groups = {
        ReportGroup::repeating({QStringLiteral("ContestantID")}, groupHeader(), ReportBand{kGroupGap, {}, {}}),
        eventType};
    // Rows are 280 twips high; the two fields named are the ones the Event Type and Wins columns
    // read.
    report.detail = table().detail(280, {QStringLiteral("LineEventType"), QStringLiteral("LineWins")});
    return report;
}

RecordSetPtr PersonalBestsLayout::rows(const QList<PersonalBests>& bests)
{
    const QStringList columns = {
        QStringLiteral("ContestantID"),  QStringLiteral("Contestant"), QStringLiteral("EventType"),
        QStringLiteral("Wins"),          QStringLiteral("Best"),       QStringLiteral("Mark"),
        QStringLiteral("Date"),          QStringLiteral("City"),       QStringLiteral("Horse"),
        QStringLiteral("LineEventType"), QStringLiteral("LineWins"),   QStringLiteral("MarkTime"),
        QStringLiteral("MarkPoints"),    QStringLiteral("MarkMoney"),  QStringLiteral("MarkPlace")};
    // The mark once more in a column of its kind, for the CSV file: a time, points, dollars or a placing.
    enum Kind { Time, Points, Money, Place };
    // A flat list, 15 cells per line in the order of columns; both the mark loop and the no-mark
    // case must add exactly that many.
    std::vector<QVariant> cells;
    for (const PersonalBests& entry : bests) {
        struct Line {
            QString best;
            const std::optional<PersonalBests::Mark>* mark;
            QString format;
            Kind kind;
        };
        // Fixed order of the lines; a mark the entry does not hold adds no line.
        const Line lines[] = {
            {QStringLiteral("Fastest Time"), &entry.fastestTime, QStringLiteral("0.000"), Time},
            {QStringLiteral("Highest Points"), &entry.highestPoints, QStringLiteral("0.00"), Points},
            {QStringLiteral("Biggest Cheque"), &entry.biggestCheque, kMoney, Money},
            {QStringLiteral("Best Placing"), &entry.bestPlacing, {}, Place},
        };
        bool first = true;
        for (const Line& line : lines) {
            if (!*line.mark)
                continue;
            const PersonalBests::Mark& mark = **line.mark;
            // Only Best Placing has no format text, so it shows the placing as written; the other
            // marks are formatted from their value.
            const QString text = line.format.isEmpty() ? mark.place : ReportFormat::format(mark.value, line.format);
            // 11 cells: EventType and Wins are null after the first line, while LineEventType and
            // LineWins repeat on every line; an invalid date becomes null.
            cells.insert(cells.end(),
                         {entry.contestantID, entry.contestant, first ? QVariant(entry.eventType) : QVariant(),
                          first ? QVariant(entry.wins) : QVariant(), line.best, text,
                          mark.date.isValid() ? QVariant(mark.date) : QVariant(), mark.city, mark.horse,
                          entry.eventType, entry.wins});
            // Four null cells, one per Kind, matching MarkTime, MarkPoints, MarkMoney and
            // MarkPlace. Only the line's own kind is filled: a Biggest Cheque line sets byKind[2],
            // the MarkMoney column, and leaves the other three null.
            QVariant byKind[4];
            byKind[line.kind] = line.kind == Place ? QVariant(mark.place) : QVariant(mark.value);
            cells.insert(cells.end(), std::begin(byKind), std::end(byKind));
            first = false;
        }
        // No mark at all: one line with the event type and its wins, and every cell from Best on
        // is null apart from LineEventType and LineWins.
        if (first)
            cells.insert(cells.end(), {entry.contestantID, entry.contestant, entry.eventType, entry.wins, QVariant(),
                                       QVariant(), QVariant(), QVariant(), QVariant(), entry.eventType, entry.wins,
                                       QVariant(), QVariant(), QVariant(), QVariant()});
    }
    return std::make_shared<RecordSet>(columns, std::move(cells));
}
