// Where the bands of a report fall on its pages: every report's pages on a made-up book against the pages checked
// in, and each decision of the page flow (a group heading kept with its first row, a row that breaks the page, a
// footer kept with its rows, the headings a page break repeats) on bands of known heights.
#include "ReportTestData.h"

#include "AddressBookLayout.h"
#include "HorseRecords.h"
#include "HorseRecordsLayout.h"
#include "PageFlow.h"
#include "PersonalBests.h"
#include "PersonalBestsLayout.h"
#include "ReportDocument.h"
#include "ScoreSummaryLayout.h"
#include "SeasonCalendar.h"
#include "SeasonEarnings.h"
#include "SeasonEarningsLayout.h"
#include "SeasonMoney.h"
#include "SeasonMoneyLayout.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QSaveFile>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {
using Role = ReportDocument::Role;

// This name, like the city below, is long enough to wrap in a report column, so the page flow gets
// rows taller than one line.
const QString kLongName = QStringLiteral("Bartholomew Maximilian Fitzgerald Vanderbilt-Montgomery Worthington");
const QString kLongCity = QStringLiteral("Rancho Santa Margarita Heights, CA");

// A made-up book of a few hundred scores over two seasons and some undated, five event types of points and times,
// names and cities long enough to wrap, horses, placings and cheques; money entries in several categories; an
// address book. Everything follows from the row numbers, so the book is the same on every run.
struct PageFlowBook {
    RecordSetPtr scores;
    RecordSetPtr money;
    RecordSetPtr addresses;

    // Every value is derived from the loop counters. The book is therefore the same on every run,
    // and the checked-in pages stay valid.
    PageFlowBook()
    {
        const QStringList events = {QStringLiteral("Bareback Riding"), QStringLiteral("Barrel Racing"),
                                    QStringLiteral("Bull Riding"), QStringLiteral("Steer Wrestling"),
                                    QStringLiteral("Tie-Down Roping")};
        const QStringList scoreColumns = {
            QStringLiteral("ID"),        QStringLiteral("ContestantID"), QStringLiteral("Contestant"),
            QStringLiteral("EventType"), QStringLiteral("ScoreType"),    QStringLiteral("PointScore"),
            QStringLiteral("TimeScore"), QStringLiteral("AwardAmount"),  QStringLiteral("OtherAward"),
            QStringLiteral("Place"),     QStringLiteral("City"),         QStringLiteral("EventDate"),
            QStringLiteral("Horse")};
        std::vector<QVariant> cells;
        std::vector<QVariant> moneyCells;
        // number counts scores across all contestants. It drives each score's ID, date, scores,
        // award, other award, city and horse.
        int number = 0;
        // There are eighteen contestants, with IDs C-2 through C-19.
        for (int contestant = 0; contestant < 18; ++contestant) {
            const QString id = QStringLiteral("C-%1").arg(contestant + 2);
            // Contestants 3, 8 and 13 get the long name, with their index appended so each name
            // stays distinct.
            const QString name = contestant % 5 == 3
                                     ? QStringLiteral("%1 %2").arg(kLongName).arg(contestant)
                                     : QStringLiteral("Rider %1 Adams").arg(contestant, 2, 10, QLatin1Char('0'));
            // Each contestant enters 1 + contestant % 4 events, which is between one and four.
            for (int event = 0; event < 1 + contestant % 4; ++event) {
                const QString eventType = events.at((contestant + event) % events.size());
                // Three of the five events are scored by time and the other two by points.
                const bool timed = eventType.contains(QLatin1String("Racing")) ||
                                   eventType.contains(QLatin1String("Wrestling")) ||
                                   eventType.contains(QLatin1String("Roping"));
                // Each event holds 1 + (contestant × 7 + event × 3) % 9 scores, between one and
                // nine. For example, contestant 1's first event holds 1 + 7 = 8 scores.
                for (int score = 0; score < 1 + (contestant * 7 + event * 3) % 9; ++score) {
                    ++number;
                    // Every thirteenth score is undated. The others fall in 2025 when number % 3
                    // is 0 and in 2026 otherwise. The day stays within 1..28, so each date is
                    // valid in any month. Score 14 works out to 2026, month 3, day 1 + 98 % 28 =
                    // 15.
                    const QDate date = number % 13 == 0 ? QDate()
                                                        : QDate(2025 + (number % 3 == 0 ? 0 : 1), 1 + number % 12,
                                                                1 + (number * 7) % 28);
                    // Places cycle through 1st, 3rd and none.
                    const QString place = score % 3 == 0   ? QStringLiteral("1st")
                                          : score % 3 == 1 ? QStringLiteral("3rd")
                                                           : QString();
                    // The thirteen cells must follow scoreColumns in order. Timed rows carry a
                    // zero point score and points rows a zero time. Awards have quarter fractions,
                    // so money columns show cents.
                    cells.insert(cells.end(),
                                 {QStringLiteral("S-%1").arg(number), id, name, eventType,
                                  timed ? QStringLiteral("Time") : QStringLiteral("Points"),
                                  timed ? 0.0 : 60.0 + number % 30, timed ? 8.0 + (number % 90) / 10.0 : 0.0,
                                  (number * 37 % 500) + 0.25 * (number % 4),
                                  number % 11 == 0 ? QStringLiteral("Buckle") : QString(), place,
                                  number % 6 == 0 ? kLongCity : QStringLiteral("Cody, WY"),
                                  date.isValid() ? QVariant(QDateTime(date, QTime(0, 0))) : QVariant(),
                                  number % 5 == 4 ? QString() : QStringLiteral("Horse %1").arg(number % 7)});
                }
            }
            const QStringList categories = {SeasonMoney::kEntryFees, SeasonMoney::kMileage, SeasonMoney::kFuel,
                                            QStringLiteral("Lodging"), QStringLiteral("Sponsorship")};
            // Contestant % 6 money entries are made, so contestants 0, 6 and 12 have none.
            for (int entry = 0; entry < contestant % 6; ++entry) {
                const QString category = categories.at((contestant + entry) % categories.size());
                // The six cells follow the money columns in order. Only mileage entries carry
                // miles.
                moneyCells.insert(moneyCells.end(),
                                  {id, name, QDateTime(QDate(2025 + entry % 2, 2 + entry, 10), QTime(0, 0)), category,
                                   qint64(1000 + contestant * 2500 + entry * 99),
                                   category == SeasonMoney::kMileage ? qint64(120 + entry * 40) : qint64(0)});
            }
        }
        scores = std::make_shared<RecordSet>(scoreColumns, std::move(cells));
        money = std::make_shared<RecordSet>(QStringList{QStringLiteral("ContestantID"), QStringLiteral("Contestant"),
                                                        QStringLiteral("EntryDate"), QStringLiteral("Category"),
                                                        QStringLiteral("AmountCents"), QStringLiteral("Miles")},
                                            std::move(moneyCells));

        const QStringList addressColumns = {
            QStringLiteral("FName"),   QStringLiteral("MName"),   QStringLiteral("LName"),
            QStringLiteral("Add1"),    QStringLiteral("Add2"),    QStringLiteral("City"),
            QStringLiteral("State"),   QStringLiteral("Zip"),     QStringLiteral("Country"),
            QStringLiteral("Phone1"),  QStringLiteral("Phone2"),  QStringLiteral("Phone3"),
            QStringLiteral("Email"),   QStringLiteral("Twitter"), QStringLiteral("MySpace"),
            QStringLiteral("FaceBook")};
        std::vector<QVariant> addressCells;
        for (int entry = 0; entry < 23; ++entry) {
            const bool longOne = entry % 4 == 1;
            // The sixteen cells follow addressColumns in order. Entries 1, 5, 9 and so on are the
            // long ones, with a doubled street line that wraps.
            addressCells.insert(
                addressCells.end(),
                {QStringLiteral("Jo %1").arg(entry), entry % 3 == 0 ? QStringLiteral("Lee") : QString(),
                 longOne ? kLongName : QStringLiteral("Baker %1").arg(entry, 2, 10, QLatin1Char('0')),
                 longOne ? QStringLiteral("%1 %2").arg(kLongCity, kLongCity) : QStringLiteral("12 Main Street"),
                 entry % 2 == 0 ? QStringLiteral("Suite 4") : QString(), longOne ? kLongCity : QStringLiteral("Cody"),
                 QStringLiteral("WY"), QStringLiteral("82414"), QStringLiteral("USA"), QStringLiteral("307-555-0100"),
                 QString(), QString(), QStringLiteral("jo%1@example.com").arg(entry), QString(), QString(), QString()});
        }
        addresses = std::make_shared<RecordSet>(addressColumns, std::move(addressCells));
    }
};

// Every band of every page: its role, level, row, occurrence, top and height in twips, and whether it leads.
QString pagesDump(const ReportDocument& document)
{
    // The table is indexed by the role's integer value, so its order has to follow that of
    // ReportDocument::Role.
    static const char* const roles[] = {"RH", "PH", "GH", "D", "GF", "PF", "RF"};
    QString dump;
    for (int page = 0; page < document.pageCount(); ++page) {
        dump += QStringLiteral("page %1\n").arg(page + 1);
        for (const ReportDocument::PlacedBand& band : document.bandsOnPage(page)) {
            // A line reads, for example, "D L0 R5 O1 2000.00+500.00 leads". Tops and heights are
            // printed with two decimals so the text compares exactly.
            dump += QStringLiteral("%1 L%2 R%3 O%4 %5+%6%7\n")
                        .arg(QLatin1String(roles[static_cast<int>(band.role)]))
                        .arg(band.level)
                        .arg(band.row)
                        .arg(band.occurrence)
                        .arg(static_cast<double>(band.top), 0, 'f', 2)
                        .arg(static_cast<double>(band.height), 0, 'f', 2)
                        .arg(band.leads ? QStringLiteral(" leads") : QString());
        }
    }
    return dump;
}

// name is used both in the trace and as the file name of the report's checked-in pages.
struct PageFlowReport {
    const char* name;
    std::function<std::unique_ptr<ReportDocument>(const PageFlowBook&)> make;
};

// Each entry builds one report from the same book on Letter paper. The figure-based reports are
// given no season and a default SeasonCalendar, to match the "All Seasons" title.
QList<PageFlowReport> pageFlowReports()
{
    const QPageSize letter(QPageSize::Letter);
    const QString allSeasons = QStringLiteral("All Seasons");
    return {
        {"score-summary",
         [=](const PageFlowBook& book) {
             return std::make_unique<ReportDocument>(ScoreSummaryLayout::definition(letter), book.scores);
         }},
        {"address-book",
         [=](const PageFlowBook& book) {
             return std::make_unique<ReportDocument>(AddressBookLayout::definition(letter), book.addresses);
         }},
        {"season-earnings",
         [=](const PageFlowBook& book) {
             return std::make_unique<ReportDocument>(
                 SeasonEarningsLayout::definition(allSeasons, letter),
                 SeasonEarningsLayout::rows(
                     SeasonEarnings::of(*book.scores, std::nullopt, SeasonCalendar(), book.money.get())));
         }},
        {"season-money",
         [=](const PageFlowBook& book) {
             const SeasonCalendar calendar;
             // The figures are computed once and fed to both the definition and its rows, so the
             // two describe the same entries.
             const QList<SeasonMoney> figures = SeasonMoney::of(book.money.get(), book.scores.get(), calendar);
             return std::make_unique<ReportDocument>(
                 SeasonMoneyLayout::definition(allSeasons, figures, calendar, letter),
                 SeasonMoneyLayout::rows(figures, calendar));
         }},
        {"horse-records",
         [=](const PageFlowBook& book) {
             return std::make_unique<ReportDocument>(
                 HorseRecordsLayout::definition(allSeasons, letter),
                 HorseRecordsLayout::rows(HorseRecord::of(*book.scores, std::nullopt, SeasonCalendar())));
         }},
        {"personal-bests",
         [=](const PageFlowBook& book) {
             return std::make_unique<ReportDocument>(
                 PersonalBestsLayout::definition(allSeasons, letter),
                 PersonalBestsLayout::rows(PersonalBests::of(*book.scores, std::nullopt, SeasonCalendar())));
         }},
    };
}

QString goldenPath(const char* report)
{
    // The file is <report>.txt in the directory that PAGE_FLOW_PAGES names.
    return QStringLiteral(PAGE_FLOW_PAGES) + QLatin1Char('/') + QLatin1String(report) + QStringLiteral(".txt");
}
} // namespace

// The pages as they were laid out when the page flow became a piece of its own. SPURVANE_WRITE_PAGE_FLOW_PAGES=1
// writes them anew (after a change of layout that is meant).
TEST(PageFlowPages, EveryReportBreaksItsPagesAsBefore)
{
    const PageFlowBook book;
    // When the variable is 1, the test writes each report's pages instead of comparing them.
    const bool write = qEnvironmentVariableIntValue("SPURVANE_WRITE_PAGE_FLOW_PAGES") == 1;
    for (const PageFlowReport& report : pageFlowReports()) {
        SCOPED_TRACE(report.name);
        const std::unique_ptr<ReportDocument> document = report.make(book);
        // Fewer than three pages would leave too few page breaks to check.
        EXPECT_GT(document->pageCount(), 2) << "a book long enough to break pages";
        const QString dump = pagesDump(*document);
        if (write) {
            QDir().mkpath(QStringLiteral(PAGE_FLOW_PAGES));
            // QSaveFile writes to a temporary file and replaces the target only on commit. A
            // failed write therefore leaves the old pages in place.
            QSaveFile out(goldenPath(report.name));
            ASSERT_TRUE(out.open(QIODevice::WriteOnly));
            out.write(dump.toUtf8());
            ASSERT_TRUE(out.commit());
            // A freshly written file is not compared with itself.
            continue;
        }
        QFile golden(goldenPath(report.name));
        ASSERT_TRUE(golden.open(QIODevice::ReadOnly)) << goldenPath(report.name).toStdString();
        // Both texts end in a newline, so both splits end in the same empty line.
        const QStringList expected = QString::fromUtf8(golden.readAll()).split(QLatin1Char('\n'));
        const QStringList actual = dump.split(QLatin1Char('\n'));
        // The first line that differs, with the page it is on.
        QString page;
        // The loop runs to the longer list, and the shorter side reads as "(end)". Extra or
        // missing lines are therefore reported like changed ones.
        for (qsizetype line = 0; line < std::max(expected.size(), actual.size()); ++line) {
            const QString want = expected.value(line, QStringLiteral("(end)"));
            // The last "page N" line seen is kept so that a failure can name the page it falls on.
            if (want.startsWith(QLatin1String("page ")))
                page = want;
            if (want != actual.value(line, QStringLiteral("(end)"))) {
                ADD_FAILURE() << "line " << line + 1 << " (" << page.toStdString() << "): expected "
                              << want.toStdString() << ", laid out " << actual.value(line).toStdString();
                // Only the first difference is reported, because every line after a moved band
                // would differ too.
                break;
            }
        }
    }
}

namespace {
// Bands of known heights on a page 10,000 twips high: below a 1,000 margin and a page header of 1,000 the body
// runs from 2,000 to the page footer at 8,500 (500 high, above a 1,000 margin): 6,500 twips, 13 rows of 500.
constexpr qreal kPageHeight = 10000;
constexpr qreal kBodyTop = 2000;
constexpr qreal kFooterTop = 8500;

// The field order matters to the aggregates used below. Level{300, 200, true, true} means a 300
// heading, a 200 footer, a repeated heading and a group kept together.
struct Level {
    qreal heading = 300;
    qreal footer = 0;
    bool repeat = true;
    bool keepTogether = false;
    bool startsPage = false;
};

// A report of rows with the given keys ("a/x": the row's key at the outer level, then at the inner), its bands
// measured at the heights set here, and the page flow over it.
class FlowBook {
public:
    // There is one column L<n> per level. Each key is split on '/', and a missing part becomes a
    // null cell. With no levels, a single "Row" column holds one cell per key, so the record set
    // still has as many rows as there are keys.
    FlowBook(QList<Level> levels, const QStringList& keys) : m_levels(std::move(levels))
    {
        QStringList columns;
        for (qsizetype level = 0; level < m_levels.size(); ++level)
            columns.append(QStringLiteral("L%1").arg(level));
        std::vector<QVariant> cells;
        for (const QString& key : keys) {
            const QStringList parts = key.split(QLatin1Char('/'));
            for (qsizetype level = 0; level < m_levels.size(); ++level)
                cells.push_back(parts.value(level));
        }
        if (columns.isEmpty()) {
            columns.append(QStringLiteral("Row"));
            cells.assign(static_cast<size_t>(keys.size()), QVariant(QStringLiteral("row")));
        }
        m_rows = std::make_shared<RecordSet>(columns, std::move(cells));
    }
    // Rows without groups.
    explicit FlowBook(int rows) : FlowBook({}, QStringList(rows, QString())) {}

    // At 500, thirteen rows exactly fill the 6,500-twip body.
    qreal rowHeight = 500;
    // Where a row leads its group, when the detail band has items that print only there.
    qreal leadingRowHeight = 500;
    // When set, this adds an item flagged headsGroup to the detail band, and measure gives
    // leadingRowHeight to the rows that lead.
    bool headsGroup = false;
    qreal reportFooter = 0;
    // By row: a row measured otherwise; by level and row: a heading measured otherwise.
    QHash<int, qreal> rowHeights;
    QHash<std::pair<int, int>, qreal> headingHeights;

    // The definition and the flow are built once, on the first call. Heights and flags must
    // therefore be set before then. m_definition is kept as a member because measure reads its
    // page header and footer heights for as long as the flow runs.
    PageFlow& flow()
    {
        if (!m_flow) {
            m_definition = definition();
            // The measuring callback captures this, so the FlowBook has to stay where it is while
            // the flow is used. The cases keep it behind a unique_ptr.
            m_flow = std::make_unique<PageFlow>(m_definition, kPageHeight,
                                                PageFlow::Grouping::of(m_rows.get(), m_definition.groups),
                                                [this](const PlacedBand& band) { return measure(band); });
        }
        return *m_flow;
    }
    // The whole report laid out.
    FlowBook& flowed()
    {
        flow().flowReport();
        return *this;
    }

    // Every page as its bands: PH, RH, GH<level>:<row>, D<row> (with * where it leads), GF<level>:<row>, RF, PF.
    QStringList pages()
    {
        // bands holds the bands of every page in one list. pageStarts gives the index of each
        // page's first band, and a page ends where the next one starts or at the end of the list.
        QStringList pages;
        const std::vector<PlacedBand>& bands = flow().bands();
        const std::vector<qsizetype>& starts = flow().pageStarts();
        for (size_t page = 0; page < starts.size(); ++page) {
            const size_t end = page + 1 < starts.size() ? static_cast<size_t>(starts[page + 1]) : bands.size();
            QStringList tokens;
            for (size_t i = static_cast<size_t>(starts[page]); i < end; ++i)
                tokens.append(token(bands[i]));
            pages.append(tokens.join(QLatin1Char(' ')));
        }
        return pages;
    }
    const RecordSetPtr& records() const { return m_rows; }
    // A fresh definition is built here from the current levels, so this can be called before
    // flow().
    QList<ReportGroup> groups() const { return definition().groups; }
    // The placed band the token names.
    const PlacedBand* band(const QString& wanted)
    {
        for (const PlacedBand& placed : flow().bands()) {
            if (token(placed) == wanted)
                return &placed;
        }
        return nullptr;
    }

private:
    // The definition has 1,000-twip margins on every side, a 1,000 page header and a 500 page
    // footer. Each level becomes one group keyed on its L<n> column.
    ReportDefinition definition() const
    {
        ReportDefinition definition;
        definition.margins = QMarginsF(1000, 1000, 1000, 1000);
        definition.pageHeader.height = 1000;
        definition.pageFooter.height = 500;
        definition.reportFooter.height = reportFooter;
        for (qsizetype level = 0; level < m_levels.size(); ++level) {
            const Level& wanted = m_levels.at(level);
            ReportGroup group{{QStringLiteral("L%1").arg(level)}, {}, {}, wanted.repeat, wanted.keepTogether};
            group.startsPage = wanted.startsPage;
            group.header.height = wanted.heading;
            group.footer.height = wanted.footer;
            definition.groups.append(group);
        }
        definition.detail.height = rowHeight;
        if (headsGroup) {
            ReportItem heading;
            heading.headsGroup = true;
            definition.detail.items.append(heading);
        }
        return definition;
    }

    // Heights come from the settings, not from any layout of text. The report header measures 0,
    // so the body begins right under the page header.
    qreal measure(const PlacedBand& band) const
    {
        switch (band.role) {
        case PlacedBand::Role::PageHeader:
            return m_definition.pageHeader.height;
        case PlacedBand::Role::PageFooter:
            return m_definition.pageFooter.height;
        case PlacedBand::Role::ReportHeader:
            return 0;
        case PlacedBand::Role::ReportFooter:
            return reportFooter;
        case PlacedBand::Role::GroupHeader:
            // A (level, row) entry in headingHeights overrides the level's heading height for that
            // one heading.
            return headingHeights.value({band.level, band.row}, m_levels.at(band.level).heading);
        case PlacedBand::Role::GroupFooter:
            return m_levels.at(band.level).footer;
        case PlacedBand::Role::Detail:
            break;
        }
        // A row's own entry in rowHeights comes first. Otherwise, the taller leading height is
        // used only when the row leads and the detail band heads its group.
        return rowHeights.value(band.row, band.leads && headsGroup ? leadingRowHeight : rowHeight);
    }

    static QString token(const PlacedBand& band)
    {
        switch (band.role) {
        case PlacedBand::Role::PageHeader:
            return QStringLiteral("PH");
        case PlacedBand::Role::PageFooter:
            return QStringLiteral("PF");
        case PlacedBand::Role::ReportHeader:
            return QStringLiteral("RH");
        case PlacedBand::Role::ReportFooter:
            return QStringLiteral("RF");
        case PlacedBand::Role::GroupHeader:
            return QStringLiteral("GH%1:%2").arg(band.level).arg(band.row);
        case PlacedBand::Role::GroupFooter:
            return QStringLiteral("GF%1:%2").arg(band.level).arg(band.row);
        case PlacedBand::Role::Detail:
            break;
        }
        return QStringLiteral("D%1%2").arg(band.row).arg(band.leads ? QStringLiteral("*") : QString());
    }

    QList<Level> m_levels;
    RecordSetPtr m_rows;
    ReportDefinition m_definition;
    std::unique_ptr<PageFlow> m_flow;
};

// count keys, each the given one.
QStringList repeated(const QString& key, int count)
{
    // This gives count rows with the same key, so they form one group.
    return QStringList(count, key);
}

// Rows from..to, the first marked as leading.
QString rows(int from, int to, bool firstLeads = true)
{
    QStringList tokens;
    for (int row = from; row <= to; ++row)
        tokens.append(
            QStringLiteral("D%1%2").arg(row).arg(row == from && firstLeads ? QStringLiteral("*") : QString()));
    return tokens.join(QLatin1Char(' '));
}
} // namespace

// Each entry of startsAt is the outermost level whose group starts at that row, where 2 (the level
// count) means none. One further entry, 0, follows the last row. occurrences lists (first row, row
// count) runs per level, and the extra level holds the whole report as one run.
TEST(PageFlowGrouping, GroupsStartWhereAKeyOfTheirLevelOrOfOneOutsideItChanges)
{
    const FlowBook book({Level{}, Level{}}, {"a/x", "a/x", "a/y", "b/y", "b/y", "c/y"});
    const PageFlow::Grouping grouping = PageFlow::Grouping::of(book.records().get(), book.groups());
    // The inner group starts again where only the outer key changes (row 3: b/y after a/y).
    EXPECT_EQ(grouping.startsAt, (std::vector<int>{0, 2, 1, 0, 2, 0, 0}));
    using Runs = std::vector<std::pair<int, int>>;
    EXPECT_EQ(grouping.occurrences.at(0), (Runs{{0, 3}, {3, 2}, {5, 1}}));
    EXPECT_EQ(grouping.occurrences.at(1), (Runs{{0, 2}, {2, 1}, {3, 2}, {5, 1}}));
    EXPECT_EQ(grouping.occurrences.at(2), (Runs{{0, 6}}));
    EXPECT_EQ(grouping.levels(), 2);
    EXPECT_EQ(grouping.rowCount(), 6);

    // With no record set there are no rows. Only the closing entry remains, and the whole-report
    // level has no runs.
    const PageFlow::Grouping none = PageFlow::Grouping::of(nullptr, book.groups());
    EXPECT_EQ(none.startsAt, std::vector<int>{0});
    EXPECT_EQ(none.rowCount(), 0);
    EXPECT_TRUE(none.occurrences.at(2).empty());
}

namespace {
struct FlowCase {
    const char* what;
    std::function<std::unique_ptr<FlowBook>()> make;
    QStringList pages;
};

// Each case builds a fresh FlowBook, flows the whole report and compares every page's tokens.
void expectPages(const QList<FlowCase>& cases)
{
    for (const FlowCase& flowCase : cases) {
        SCOPED_TRACE(flowCase.what);
        const std::unique_ptr<FlowBook> book = flowCase.make();
        EXPECT_EQ(book->flowed().pages(), flowCase.pages);
    }
}

} // namespace

TEST(PageFlowDecisions, AGroupHeadingGoesToTheNextPageWithItsFirstRow)
{
    // Group a takes 300 + 8 × 500 + 200 = 4,500 of the 6,500 body, leaving 2,000. Group b needs
    // 300 + 2,000 + 200 = 2,500, which fits a new page, so a kept-together b starts one. Unkept,
    // it splits after D10 at 6,300, because D11 would reach 6,800.
    const Level keptTogether{300, 200, true, true};
    const Level split{300, 200, true, false};
    // In the first case, 300 + 11 × 500 = 5,800 leaves 700. That is room for b's 300 heading but
    // not for its heading and row at 800. In the second, 10 rows leave 1,200, enough for both.
    expectPages({
        {"room for the heading alone: it goes over with its row",
         [] { return std::make_unique<FlowBook>(QList<Level>{Level{}}, repeated("a", 11) + repeated("b", 1)); },
         {"PH GH0:0 " + rows(0, 10) + " PF", "PH GH0:11 D11* PF"}},
        {"room for the heading and its row: both stay",
         [] { return std::make_unique<FlowBook>(QList<Level>{Level{}}, repeated("a", 10) + repeated("b", 1)); },
         {"PH GH0:0 " + rows(0, 9) + " GH0:10 D10* PF"}},
        {"an inner group's heading goes over under the outer group's repeated heading",
         [] {
             return std::make_unique<FlowBook>(QList<Level>{Level{}, Level{}},
                                               repeated("a/x", 11) + repeated("a/y", 1));
         },
         {"PH GH0:0 GH1:0 " + rows(0, 10) + " PF", "PH GH0:0 GH1:11 D11* PF"}},
        {"a group kept together that fits on a new page starts one",
         [=] { return std::make_unique<FlowBook>(QList<Level>{keptTogether}, repeated("a", 8) + repeated("b", 4)); },
         {"PH GH0:0 " + rows(0, 7) + " GF0:7 PF", "PH GH0:8 " + rows(8, 11) + " GF0:11 PF"}},
        {"the same group not kept together splits",
         [=] { return std::make_unique<FlowBook>(QList<Level>{split}, repeated("a", 8) + repeated("b", 4)); },
         {"PH GH0:0 " + rows(0, 7) + " GF0:7 GH0:8 " + rows(8, 10) + " PF", "PH GH0:8 D11 GF0:11 PF"}},
        {"a group kept together but longer than a page starts where it is",
         [=] { return std::make_unique<FlowBook>(QList<Level>{keptTogether}, repeated("a", 8) + repeated("b", 15)); },
         {"PH GH0:0 " + rows(0, 7) + " GF0:7 GH0:8 " + rows(8, 10) + " PF",
          "PH GH0:8 " + rows(11, 22, false) + " GF0:22 PF"}},
    });
}

// The first group is already at the top of a page, so it forces no break.
TEST(PageFlowDecisions, AGroupThatStartsAPageAlwaysDoesButTheFirst)
{
    const Level ownPage{300, 0, true, false, true};
    expectPages({
        {"two short groups each on a page of their own",
         [=] { return std::make_unique<FlowBook>(QList<Level>{ownPage}, repeated("a", 2) + repeated("b", 2)); },
         {"PH GH0:0 " + rows(0, 1) + " PF", "PH GH0:2 " + rows(2, 3) + " PF"}},
        {"an inner group starting a page under its outer group's repeated heading; a new outer group too",
         [=] {
             // Group y starts page 2 under the repeated GH0:0. Group b then starts page 3 with
             // both of its headings.
             return std::make_unique<FlowBook>(QList<Level>{ownPage, ownPage}, QStringList{"a/x", "a/y", "a/y", "b/y"});
         },
         {"PH GH0:0 GH1:0 D0* PF", "PH GH0:0 GH1:1 " + rows(1, 2) + " PF", "PH GH0:3 GH1:3 D3* PF"}},
        {"an inner group that does not start a page shares it",
         [=] {
             return std::make_unique<FlowBook>(QList<Level>{ownPage, Level{}}, QStringList{"a/x", "a/y", "b/y"});
         },
         {"PH GH0:0 GH1:0 D0* GH1:1 D1* PF", "PH GH0:2 GH1:2 D2* PF"}},
    });
}

// This test covers rows without headings.
TEST(PageFlowDecisions, ARowTooTallForWhatIsLeftBreaksThePage)
{
    expectPages({
        {"thirteen rows fill the body to the footer; the fourteenth starts a page",
         [] { return std::make_unique<FlowBook>(14); },
         {"PH " + rows(0, 12) + " PF", "PH D13 PF"}},
        {"a tall row goes over and the rows after it follow",
         [] {
             auto book = std::make_unique<FlowBook>(10);
             // Rows 0..7 take 4,000. Row 8 at 3,000 would reach 7,000, beyond the 6,500 body, so
             // it goes over.
             book->rowHeights.insert(8, 3000);
             return book;
         },
         {"PH " + rows(0, 7) + " PF", "PH D8 D9 PF"}},
        {"a row taller than a page prints alone, past the page's end",
         [] {
             auto book = std::make_unique<FlowBook>(2);
             // At 9,000, row 0 is taller than any body, yet it is placed rather than dropped.
             book->rowHeights.insert(0, 9000);
             return book;
         },
         {"PH D0* PF", "PH D1 PF"}},
        {"a row of no height is left out",
         [] {
             auto book = std::make_unique<FlowBook>(3);
             // A row of height 0 gets no band at all.
             book->rowHeights.insert(1, 0);
             return book;
         },
         {"PH D0* D2 PF"}},
    });

    // A row that continues its group on a new page leads it there, measured with the items that head the group.
    FlowBook book({Level{}}, repeated("a", 14));
    book.headsGroup = true;
    book.leadingRowHeight = 700;
    // The leading D0 measures 700, so the heading (300), D0 and 11 rows of 500 reach exactly
    // 6,500. On page 2 the repeated heading ends at 2,300, and D12 leads there at 700.
    EXPECT_EQ(book.flowed().pages(), (QStringList{"PH GH0:0 " + rows(0, 11) + " PF", "PH GH0:0 D12* D13 PF"}));
    const PlacedBand* leading = book.band("D12*");
    const PlacedBand* next = book.band("D13");
    const PlacedBand* lastOnFirstPage = book.band("D11");
    ASSERT_TRUE(leading && next && lastOnFirstPage);
    EXPECT_EQ(leading->top, 2300);
    EXPECT_EQ(leading->height, 700);
    EXPECT_EQ(next->top, 3000);
    EXPECT_EQ(lastOnFirstPage->top + lastOnFirstPage->height, kFooterTop) << "the first page filled to its footer";
}

TEST(PageFlowDecisions, AFooterIsKeptWithItsLastRows)
{
    // In the first case, 300 + 700 + 10 × 500 leaves D11 ending exactly at the footer top with no
    // room for the 800 footer. D11 therefore goes over with the footer. The last case's D11, at
    // 6,000, fills its new page, so the footer cannot bring it along.
    expectPages({
        {"the last row goes over with its group's footer, under the repeated heading",
         [] {
             auto book = std::make_unique<FlowBook>(QList<Level>{Level{300, 800}}, repeated("a", 12));
             book->headsGroup = true;
             return book;
         },
         {"PH GH0:0 " + rows(0, 10) + " PF", "PH GH0:0 D11* GF0:11 PF"}},
        {"a group's only row takes its heading along, which is not repeated",
         [] {
             auto book =
                 std::make_unique<FlowBook>(QList<Level>{Level{300, 300}}, repeated("a", 10) + repeated("b", 1));
             book->headsGroup = true;
             return book;
         },
         {"PH GH0:0 " + rows(0, 9) + " GF0:9 PF", "PH GH0:10 D10* GF0:10 PF"}},
        {"an outer footer takes the row and the inner footer along, under both groups' headings",
         [] {
             auto book =
                 std::make_unique<FlowBook>(QList<Level>{Level{300, 400}, Level{300, 300}}, repeated("a/x", 11));
             book->headsGroup = true;
             return book;
         },
         {"PH GH0:0 GH1:0 " + rows(0, 9) + " PF", "PH GH0:0 GH1:0 D10* GF1:10 GF0:10 PF"}},
        {"the report footer takes the last row along",
         [] {
             auto book = std::make_unique<FlowBook>(13);
             book->reportFooter = 1000;
             return book;
         },
         {"PH " + rows(0, 11) + " PF", "PH D12 RF PF"}},
        {"a report footer that fills a page takes no row along",
         [] {
             // The 6,200 footer fits a page alone, but with a 500 row it would need 6,700.
             auto book = std::make_unique<FlowBook>(12);
             book->reportFooter = 6200;
             return book;
         },
         {"PH " + rows(0, 11) + " PF", "PH RF PF"}},
        {"the only row of its page stays there and the footer goes over alone",
         [] {
             auto book = std::make_unique<FlowBook>(QList<Level>{Level{300, 300}}, repeated("a", 12));
             book->rowHeights.insert(11, 6000);
             return book;
         },
         {"PH GH0:0 " + rows(0, 10) + " PF", "PH GH0:0 D11 PF", "PH GH0:0 GF0:11 PF"}},
    });
}

TEST(PageFlowDecisions, APageBreakRepeatsTheHeadingsOfTheOpenGroups)
{
    // Taken a step at a time: a row under two headings, then pages broken below each level.
    FlowBook book({Level{300}, Level{400}}, {"a/x"});
    // The steps run one at a time: headings from level 0, then row 0 as leading, then three
    // breaks. breakPage(n) repeats the headings of the levels above n: both, then level 0 only,
    // then none. The last page is left unfinished, so it has no PF.
    PageFlow& flow = book.flow();
    flow.startReport();
    flow.placeGroupHeadings(0, 500);
    flow.placeRow(0, true, 500);
    flow.breakPage(2);
    flow.breakPage(1);
    flow.breakPage(0);
    EXPECT_EQ(book.pages(), (QStringList{"PH GH0:0 GH1:0 D0* PF", "PH GH0:0 GH1:0 PF", "PH GH0:0 PF", "PH"}));
    const std::vector<PlacedBand>& bands = flow.bands();
    const std::vector<qsizetype>& starts = flow.pageStarts();
    ASSERT_EQ(starts.size(), 4U);
    // starts[1] is page 2's PH, so the next two bands are the repeated headings at 2,000 and
    // 2,300. The band just before starts[1] is page 1's PF at 8,500.
    EXPECT_EQ(bands[static_cast<size_t>(starts[1]) + 1].top, kBodyTop);
    EXPECT_EQ(bands[static_cast<size_t>(starts[1]) + 2].top, kBodyTop + 300);
    EXPECT_EQ(bands[static_cast<size_t>(starts[1]) - 1].top, kFooterTop);

    // What a break below both levels repeats, after that same row.
    struct Case {
        const char* what;
        Level outer;
        Level inner;
        // The inner heading measured 0 for the row (a band printed only where a field has a value).
        bool innerHeadingOmitted;
        bool groupsClosed;
        QStringList pages;
    };
    // Footers measure 0 here, so no GF bands appear. The first case is not repeated because repeat
    // is false. The second is omitted on the first page and not repeated. The third has no level-0
    // band at all. Once placeGroupFooters(0) closes both groups, nothing is repeated.
    const QList<Case> cases = {
        {"a group that does not ask for it",
         Level{300},
         Level{400, 0, false},
         false,
         false,
         {"PH GH0:0 GH1:0 D0* PF", "PH GH0:0"}},
        {"a heading that does not print for the group's first row",
         Level{300},
         Level{400},
         true,
         false,
         {"PH GH0:0 D0* PF", "PH GH0:0"}},
        {"a group without a heading", Level{0}, Level{400}, false, false, {"PH GH1:0 D0* PF", "PH GH1:0"}},
        {"groups closed", Level{300}, Level{400}, false, true, {"PH GH0:0 GH1:0 D0* PF", "PH"}},
    };
    for (const Case& breakCase : cases) {
        SCOPED_TRACE(breakCase.what);
        FlowBook broken({breakCase.outer, breakCase.inner}, {"a/x"});
        if (breakCase.innerHeadingOmitted)
            broken.headingHeights.insert({1, 0}, 0);
        PageFlow& steps = broken.flow();
        steps.startReport();
        steps.placeGroupHeadings(0, 500);
        steps.placeRow(0, true, 500);
        if (breakCase.groupsClosed)
            steps.placeGroupFooters(0);
        steps.breakPage(2);
        EXPECT_EQ(broken.pages(), breakCase.pages);
    }
}
