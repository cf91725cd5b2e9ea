/*
 * Tests the reports from the database query to the finished page. DataReport runs grouped or plain
 * queries against the events database, and ReportDocument lays the rows out as pages through a
 * layout definition. The tests read those pages back as PDF text or as placed bands. Menu tests
 * trigger frmMain's actions and check the message boxes, the MDI sub-windows and the shared data
 * source kept by ReportWindows. The ReportWindow tests click its buttons and replace the print and
 * PDF-file dialogs through ReportDialogs' testing hooks. Fixture tear-downs clear those hooks and
 * release the shared data source, so no test inherits another's state.
 */
#include "ReportTestData.h"

#include "AddressBookLayout.h"
#include "ChildForms.h"
#include "DataReport.h"
#include "EventsLibrary.h"
#include "DerivedKeyCache.h"
#include "HelpViewer.h"
#include "MdiWorkspace.h"
#include "MessageBox.h"
#include "ModGlobal.h"
#include "NameCollation.h"
#include "ProgramTest.h"
#include "RecordBookArchive.h"
#include "ReportDialogs.h"
#include "ReportDocument.h"
#include "ReportPreview.h"
#include "ReportWindow.h"
#include "ReportWindows.h"
#include "ScoreSummaryLayout.h"
#include "ShownDate.h"
#include "SeasonEarnings.h"
#include "RecordListModel.h"
#include "frmMain.h"
#include "rptSeasonEarnings.h"
#include "frmProgressChart.h"
#include "FileChooser.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QPrinter>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>

namespace {
using Role = ReportDocument::Role;

// Object names of the two menu actions that open the printed reports; menuAction looks them up
// with findChild, so they must match the names frmMain gives its actions.
const QString kScoresMenu = QStringLiteral("mnuReportsScoresByContestant");
const QString kAddressesMenu = QStringLiteral("mnuReportsAddressBook");

// Builds a score row carrying only a time; every other field keeps ScoreRow's default. The fixed
// default date keeps date ordering the same on every run.
ScoreRow timed(const QString& contestant, const QString& event, double time, QDate date = QDate(2026, 6, 1))
{
    ScoreRow row;
    row.contestant = contestant;
    row.eventType = event;
    row.time = time;
    row.date = date;
    return row;
}

// Counterpart of timed for point-scored rows; tests change time, award, place or contestant on the
// returned copy when a case needs them.
ScoreRow points(const QString& contestant, const QString& event, double value, QDate date = QDate(2026, 6, 1))
{
    ScoreRow row;
    row.contestant = contestant;
    row.eventType = event;
    row.points = value;
    row.date = date;
    return row;
}

// Lines of a page's text with runs of blanks made single, so that columns read as "Total Time 45.150".
QString squeezed(const QString& text)
{
    QStringList lines;
    // Splitting on newlines keeps line boundaries, so tests can still match text that starts or
    // ends a page; simplified also trims both ends of each line.
    for (const QString& line : text.split(QLatin1Char('\n')))
        lines.append(line.simplified());
    return lines.join(QLatin1Char('\n'));
}

// The PDF of a document, its pages' text squeezed.
QStringList pdfText(const ReportDocument& document, const QTemporaryDir& folder)
{
    // Every call writes the same file name in the folder, so a second call within one test
    // overwrites the first PDF.
    const QString path = folder.filePath(QStringLiteral("report.pdf"));
    QString error;
    // The failure is reported with the error text, but it cannot stop the function, because
    // gtest's ASSERT macros only work in functions returning void; the callers' page-count
    // assertions catch a missing file.
    EXPECT_TRUE(document.writePdf(path, &error)) << error.toStdString();
    QStringList pages = pdfPages(path);
    for (QString& page : pages)
        page = squeezed(page);
    return pages;
}

// The text of one child row's column in a data source's grouped scores.
QStringList childColumn(const GroupedRecordSet& grouped, const GroupedRecordSet::Parent& parent, const QString& name)
{
    // A parent's children form one contiguous run in the shared child set. For example, a parent
    // with firstRow 3 and rowCount 2 yields rows 3 and 4.
    QStringList values;
    const int column = grouped.children()->columnIndex(name);
    for (int row = parent.firstRow; row < parent.firstRow + parent.rowCount; ++row)
        values.append(grouped.children()->value(row, column).toString());
    return values;
}

// Fixture for tests that need the program environment from ProgramTest. It adds helpers that store
// score rows through the rodeo data library and open a DataReport on the events database, plus a
// scratch folder for PDFs.
class ReportTest : public ProgramTest {
protected:
    void TearDown() override
    {
        // The data source and both dialog hooks are static state; they are cleared before the base
        // tear-down so the next test starts without a leftover connection or fake dialog.
        ReportWindows::releaseDataSource();
        ReportDialogs::setPrinterChoiceForTesting({});
        ReportDialogs::setPdfFileChoiceForTesting({});
        ProgramTest::TearDown();
    }

    // Callers wrap this in ASSERT_TRUE, so a failed insert stops the test before any report is
    // read.
    bool add(const QList<ScoreRow>& rows) { return addScores(*env->rodeo(), rows); }

    // Each call gives a fresh DataReport on the same file; as the address-book test shows, it
    // connects only on its first command.
    DataReport dataSource() { return DataReport(env->appFolder().filePath(QStringLiteral("events/rodeo.mdb"))); }

    // The temporary folder is made on construction and removed, with its contents, when the
    // fixture is destroyed.
    QTemporaryDir scratch;
};
} // namespace

// Data source

TEST_F(ReportTest, ThreeTimesInOneEventTypeFormOneGroupWithTheirTotals)
{
    ASSERT_TRUE(add({timed(QStringLiteral("Jess Corbin"), QStringLiteral("Barrel Racing"), 15.2),
                     timed(QStringLiteral("Jess Corbin"), QStringLiteral("Barrel Racing"), 14.9),
                     timed(QStringLiteral("Jess Corbin"), QStringLiteral("Barrel Racing"), 15.05)}));
    DataReport source = dataSource();
    // lastError's description is printed on failure to tell a database error from a query that
    // merely returned nothing.
    ASSERT_TRUE(source.cmdScores_Grouping()) << source.lastError().description.toStdString();
    const GroupedRecordSet& grouped = source.rscmdScores_Grouping();
    ASSERT_EQ(grouped.parents().size(), 1);
    EXPECT_EQ(grouped.parentField(0, QStringLiteral("Contestant")).toString(), QStringLiteral("Jess Corbin"));
    EXPECT_EQ(grouped.parentField(0, QStringLiteral("EventType")).toString(), QStringLiteral("Barrel Racing"));
    EXPECT_EQ(grouped.parents().first().rowCount, 3);

    // The document gets only the child rows, and the footer totals come from the layout's own
    // computation over them. Worked example: 15.2 + 14.9 + 15.05 = 45.15, the average is 15.05,
    // the low is 14.9 and the high is 15.2. Times print with three decimals and points with two.
    const ReportDocument document(ScoreSummaryLayout::definition(), grouped.children());
    const QStringList pages = pdfText(document, scratch);
    ASSERT_EQ(pages.size(), 1);
    const QString& page = pages.first();
    EXPECT_TRUE(page.contains(QStringLiteral("Total Points 0.00 Total Time 45.150"))) << page.toStdString();
    EXPECT_TRUE(page.contains(QStringLiteral("Avg Points 0.00 Avg Time 15.050"))) << page.toStdString();
    EXPECT_TRUE(page.contains(QStringLiteral("Low Points 0.00 Low Time 14.900"))) << page.toStdString();
    EXPECT_TRUE(page.contains(QStringLiteral("High Points 0.00 High Time 15.200"))) << page.toStdString();
    EXPECT_TRUE(page.contains(QStringLiteral("Total Events 3"))) << page.toStdString();
}

TEST_F(ReportTest, GroupsComeByContestantThenEventTypeWithRowsByDateAndOnlyRowsWithAValue)
{
    // Zero points and no time: the grouped query must drop this row.
    ScoreRow nothing = points(QStringLiteral("Wade Harlan"), QStringLiteral("Bull Riding"), 0);
    // Six rows: a lowercase spelling of a name, one contestant in two event types, a row dated
    // July 4 stored before one dated May 2, and the empty row held in nothing.
    ASSERT_TRUE(add({points(QStringLiteral("wade harlan"), QStringLiteral("Bull Riding"), 80),
                     points(QStringLiteral("Wade Harlan"), QStringLiteral("Bull Riding"), 84, QDate(2026, 7, 4)),
                     nothing, timed(QStringLiteral("Wade Harlan"), QStringLiteral("Barrel Racing"), 16.1),
                     points(QStringLiteral("Boone McCready"), QStringLiteral("Bareback Riding"), 78),
                     points(QStringLiteral("Wade Harlan"), QStringLiteral("Bull Riding"), 81, QDate(2026, 5, 2))}));
    DataReport source = dataSource();
    ASSERT_TRUE(source.cmdScores_Grouping());
    const GroupedRecordSet& grouped = source.rscmdScores_Grouping();

    // Each group is labelled as contestant/event type so that the order of both keys is checked in
    // one comparison.
    QStringList groups;
    for (int i = 0; i < grouped.parents().size(); ++i)
        groups.append(grouped.parentField(i, QStringLiteral("Contestant")).toString() + QLatin1Char('/') +
                      grouped.parentField(i, QStringLiteral("EventType")).toString());
    // Two event types give two groups; a differently written name is a group of its own.
    EXPECT_EQ(
        groups,
        QStringList({QStringLiteral("Boone McCready/Bareback Riding"), QStringLiteral("Wade Harlan/Barrel Racing"),
                     QStringLiteral("Wade Harlan/Bull Riding"), QStringLiteral("wade harlan/Bull Riding")}));
    // Parent 2 is the capitalised name with Bull Riding. Its 81 dated May 2 comes before the 84
    // dated July 4, although the 84 was stored first.
    EXPECT_EQ(childColumn(grouped, grouped.parents().at(2), QStringLiteral("PointScore")),
              QStringList({QStringLiteral("81"), QStringLiteral("84")}))
        << "rows by date; the row without points or time is left out";
    // Five of the six rows remain; only the row with neither points nor time is missing.
    EXPECT_EQ(grouped.children()->rowCount(), 5);
}

TEST_F(ReportTest, TwoContestantsWithTheSameDisplayNameAreOneGroup)
{
    ScoreRow first = points(QStringLiteral("Tully Ashford"), QStringLiteral("Saddle Bronc Riding"), 82);
    ScoreRow second = points(QStringLiteral("Tully Ashford"), QStringLiteral("Saddle Bronc Riding"), 77);
    // Different contestantIDs under one shown name: grouping keys on the name, so both rows fall
    // into a single group of two.
    first.contestantID = QStringLiteral("C-2");
    second.contestantID = QStringLiteral("C-3");
    ASSERT_TRUE(add({first, second}));
    DataReport source = dataSource();
    ASSERT_TRUE(source.cmdScores_Grouping());
    ASSERT_EQ(source.rscmdScores_Grouping().parents().size(), 1);
    EXPECT_EQ(source.rscmdScores_Grouping().parents().first().rowCount, 2);
}

TEST_F(ReportTest, AddressBookComesByLastNameAndTheConnectionOnlyReads)
{
    ASSERT_TRUE(env->addAddress(QStringLiteral("A-1"), QStringLiteral("Carl"), QStringLiteral("Cobb")));
    ASSERT_TRUE(env->addAddress(QStringLiteral("A-2"), QStringLiteral("Abe"), QStringLiteral("Adams")));
    // The lowercase last name must land between Adams and Cobb, so the sort is not a plain
    // code-point comparison, which would put it last.
    ASSERT_TRUE(env->addAddress(QStringLiteral("A-3"), QStringLiteral("Bea"), QStringLiteral("bolton")));
    DataReport source = dataSource();
    EXPECT_FALSE(source.isConnected()) << "opened on first use";
    ASSERT_TRUE(source.cmdAddressBook());
    EXPECT_TRUE(source.isConnected());
    const RecordSet& rows = *source.rscmdAddressBook();
    QStringList order;
    for (int row = 0; row < rows.rowCount(); ++row)
        order.append(rows.value(row, rows.columnIndex(QStringLiteral("LName"))).toString());
    EXPECT_EQ(order, QStringList({QStringLiteral("Adams"), QStringLiteral("bolton"), QStringLiteral("Cobb")}));

    // The report connection refuses writes: execute returns false, and running the query again
    // still finds all three rows.
    EXPECT_FALSE(source.conReport()->execute(QStringLiteral("DELETE FROM tblAddressBook;")));
    ASSERT_TRUE(source.cmdAddressBook());
    EXPECT_EQ(source.rscmdAddressBook()->rowCount(), 3);
}

TEST(NameCollation, SortsByLettersThenAccentsThenCapitalsFirstIgnoringStrayBlanks)
{
    // The list is in the expected order. Leading and trailing blanks only break ties, so " Aaron"
    // still comes before "Abe", and "Bo " stays next to "Bo".
    const QStringList sorted = {QStringLiteral(" Aaron"), QStringLiteral("Abe"),   QStringLiteral("Avery"),
                                QStringLiteral("Ávila"),  QStringLiteral("Bo"),    QStringLiteral("Bo "),
                                QStringLiteral("bo"),     QStringLiteral("Édgar"), QStringLiteral("Émile"),
                                QStringLiteral("émilie"), QStringLiteral("Oscar"), QStringLiteral("Öztürk"),
                                QStringLiteral("Zeke")};
    const NameCollation collation;
    QStringList shuffled = sorted;
    // Reversing the expected order before a stable sort means the result matches only if the
    // comparator places every pair itself; the collation object serves directly as
    // std::stable_sort's less-than.
    std::reverse(shuffled.begin(), shuffled.end());
    std::stable_sort(shuffled.begin(), shuffled.end(), collation);
    EXPECT_EQ(shuffled, sorted);
    EXPECT_NE(collation.compare(QStringLiteral("Bo"), QStringLiteral("Bo ")), 0) << "two spellings stay two";

    // Reversing again puts the input out of order, so each rank must be checked against the
    // string's index in sorted, not against its position.
    std::reverse(shuffled.begin(), shuffled.end());
    // The appended copy of the last name duplicates the reversed list's first element. Since every
    // sorted entry is distinct, each rank equals that index: the two copies both rank 12, not 12
    // and 13.
    const std::vector<int> ranks = collation.ranks(shuffled + QStringList{QStringLiteral("Zeke")});
    for (qsizetype i = 0; i < shuffled.size(); ++i)
        EXPECT_EQ(ranks[static_cast<size_t>(i)], sorted.indexOf(shuffled.at(i))) << shuffled.at(i).toStdString();
    EXPECT_EQ(ranks.back(), ranks.front()) << "equal texts share their place";
}

// Accents and capitals in the order a person sorts them; the same in every sorted place.
TEST_F(ReportTest, NamesSortAsAPersonSortsThemInEveryReportAndList)
{
    const QStringList sorted = {QStringLiteral("Aaron"), QStringLiteral("Avery"),  QStringLiteral("Ávila"),
                                QStringLiteral("Bo"),    QStringLiteral("bo"),     QStringLiteral("Edgar"),
                                QStringLiteral("Émile"), QStringLiteral("émilie"), QStringLiteral("Zeke")};
    // Stored reversed with the third and sixth entries swapped, so neither the insertion order nor
    // its reverse matches the expected one.
    QStringList stored = sorted;
    std::reverse(stored.begin(), stored.end());
    std::swap(stored[2], stored[5]);
    QList<ScoreRow> rows;
    for (int i = 0; i < stored.size(); ++i) {
        ScoreRow row = points(stored.at(i), QStringLiteral("Bull Riding"), 80);
        // Distinct IDs from C-2 upward keep each name its own contestant; the same names are
        // stored as last names of address entries A-1 upward.
        row.contestantID = QStringLiteral("C-%1").arg(i + 2);
        rows.append(row);
        ASSERT_TRUE(env->addAddress(QStringLiteral("A-%1").arg(i + 1), QStringLiteral("Pat"), stored.at(i)));
    }
    ASSERT_TRUE(add(rows));
    DataReport source = dataSource();

    ASSERT_TRUE(source.cmdScores_Grouping());
    QStringList scoreGroups;
    for (int i = 0; i < source.rscmdScores_Grouping().parents().size(); ++i)
        scoreGroups.append(source.rscmdScores_Grouping().parentField(i, QStringLiteral("Contestant")).toString());
    EXPECT_EQ(scoreGroups, sorted) << "score summary";

    ASSERT_TRUE(source.cmdAddressBook());
    const RecordSet& addresses = *source.rscmdAddressBook();
    QStringList lastNames;
    for (int row = 0; row < addresses.rowCount(); ++row)
        lastNames.append(addresses.value(row, addresses.columnIndex(QStringLiteral("LName"))).toString());
    EXPECT_EQ(lastNames, sorted) << "address book";

    // The same stored names are read through each path that sorts them: season earnings, the
    // progress chart's contestant list and the record list model.
    ASSERT_TRUE(source.cmdSeasonScores());
    const RecordSetPtr seasonScores = source.rscmdSeasonScores();
    QStringList seasonNames;
    for (const SeasonEarnings& season : SeasonEarnings::of(*seasonScores))
        seasonNames.append(season.contestant);
    EXPECT_EQ(seasonNames, sorted) << "season earnings";

    frmProgressChart chart(seasonScores);
    const auto* contestants = chart.findChild<QComboBox*>(QStringLiteral("cboContestant"));
    ASSERT_NE(contestants, nullptr);
    QStringList chartNames;
    for (int i = 0; i < contestants->count(); ++i)
        chartNames.append(contestants->itemText(i));
    EXPECT_EQ(chartNames, sorted) << "progress chart";

    // The model is built with one column, Contestant, titled the same. Row indices are then
    // stable-sorted with the model's lessThan on column 0, and the model text is read back in that
    // order.
    RecordListModel list({{QStringLiteral("Contestant"), QStringLiteral("Contestant")}});
    list.setRecords(seasonScores);
    std::vector<int> order(static_cast<size_t>(list.rowCount()));
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [&list](int a, int b) { return list.lessThan(a, b, 0); });
    QStringList listNames;
    for (const int row : order)
        listNames.append(list.text(row, 0));
    EXPECT_EQ(listNames, sorted) << "update list sorted by its name column";
}

TEST_F(ReportTest, EveryRunReadsTheRowsAsTheyAreNow)
{
    ASSERT_TRUE(add({points(QStringLiteral("Mateo Salas"), QStringLiteral("Bull Riding"), 85)}));
    DataReport source = dataSource();
    ASSERT_TRUE(source.cmdScores_Grouping());
    // The child set from the first run is kept. The second run must build new rows rather than
    // refill that set, so the kept one still has one row while the new one has two.
    const RecordSetPtr before = source.rscmdScores_Grouping().children();
    ASSERT_TRUE(add({points(QStringLiteral("Mateo Salas"), QStringLiteral("Bull Riding"), 88)}));
    ASSERT_TRUE(source.cmdScores_Grouping());
    EXPECT_EQ(before->rowCount(), 1) << "a window keeps the rows it was made with";
    EXPECT_EQ(source.rscmdScores_Grouping().children()->rowCount(), 2);
}

TEST_F(ReportTest, AMissingDatabaseFailsTheCommandWithoutRows)
{
    // A database file that does not exist: the command fails, leaves the grouped set closed and
    // records an error.
    DataReport source(env->appFolder().filePath(QStringLiteral("events/gone.mdb")));
    EXPECT_FALSE(source.cmdScores_Grouping());
    EXPECT_FALSE(source.rscmdScores_Grouping().isOpen());
    EXPECT_TRUE(source.lastError().isSet());
}

// Layout

TEST(ReportLayout, TotalEventsCountsEveryRowOfTheGroupWhateverItsScoreType)
{
    // One typed row, one with an empty type and one whose type was never stored.
    const QStringList columns = {QStringLiteral("ID"),          QStringLiteral("Contestant"),
                                 QStringLiteral("EventType"),   QStringLiteral("ScoreType"),
                                 QStringLiteral("PointScore"),  QStringLiteral("TimeScore"),
                                 QStringLiteral("AwardAmount"), QStringLiteral("EventDate")};
    const QString rider = QStringLiteral("Cody Ramsey");
    const QString event = QStringLiteral("Bull Riding");
    const QDateTime day(QDate(2026, 6, 1), QTime(0, 0));
    // Cells are flattened row by row, eight to a row in column order, giving three rows for one
    // contestant and event.
    const auto rows =
        std::make_shared<RecordSet>(columns, std::vector<QVariant>{1,    rider, event, QStringLiteral("Points"),
                                                                   80.0, 0.0,   0.0,   day,
                                                                   2,    rider, event, QString(""),
                                                                   82.0, 0.0,   0.0,   day,
                                                                   3,    rider, event, QVariant(),
                                                                   84.0, 0.0,   0.0,   day});
    // The third argument is the date the report prints, fixed here so the page text does not
    // depend on the day the test runs.
    const ReportDocument document(ScoreSummaryLayout::definition(), rows, QDate(2026, 12, 15));
    QTemporaryDir scratch;
    const QStringList pages = pdfText(document, scratch);
    ASSERT_EQ(pages.size(), 1);
    // All three rows count, so the count does not depend on ScoreType being set.
    EXPECT_TRUE(pages.first().contains(QStringLiteral("Total Events 3"))) << pages.first().toStdString();
}

TEST(ReportLayout, AwardsFormatInTheDetailAndTheGroupFooter)
{
    // Both rows of the first contestant are timed with awards; the penalty row copies them but has
    // -3 points, no award and another contestant, so it forms a second group.
    ScoreRow low = points(QStringLiteral("Cody Ramsey"), QStringLiteral("Tie-Down Roping"), 0);
    low.time = 9.5;
    low.award = 100;
    ScoreRow high = low;
    high.award = 1250.5;
    high.time = 8.75;
    high.place = QStringLiteral("1st");
    high.otherAward = QStringLiteral("Champion buckle");
    ScoreRow penalty = low;
    penalty.points = -3;
    penalty.award = 0;
    penalty.contestant = QStringLiteral("Hank Pruett");
    const ReportDocument document(ScoreSummaryLayout::definition(), scoreRecordSet({low, high, penalty}),
                                  QDate(2026, 12, 15));
    QTemporaryDir scratch;
    const QStringList pages = pdfText(document, scratch);
    ASSERT_EQ(pages.size(), 1);
    const QString& page = pages.first();
    EXPECT_TRUE(page.contains(QStringLiteral("$100.00"))) << page.toStdString();
    // The high row's detail line in column order: score type, points with two decimals, time with
    // three, award as currency with a thousands separator, other award, placement and city.
    EXPECT_TRUE(page.contains(QStringLiteral("Time 0.00 8.750 $1,250.50 Champion buckle 1st Cody, WY")))
        << page.toStdString();
    // Group footer over the first contestant's two rows: 100 + 1250.5 = 1350.50, and the average
    // is 1350.50 / 2 = 675.25.
    EXPECT_TRUE(page.contains(QStringLiteral("Total Award Amount $1,350.50"))) << page.toStdString();
    EXPECT_TRUE(page.contains(QStringLiteral("Average Award Amt $675.25"))) << page.toStdString();
    // The second group's total of -3 points is printed in parentheses rather than with a minus
    // sign.
    EXPECT_TRUE(page.contains(QStringLiteral("Total Points (3.00)"))) << page.toStdString();
    for (const char* text : {"Score Type", "Points", "Time", "Award", "Other Award", "Placement", "City"})
        EXPECT_TRUE(page.contains(QLatin1String(text))) << text;
    EXPECT_TRUE(page.contains(ShownDate::longText(QDate(2026, 12, 15))));
    // Groups follow contestant order, so the first contestant appears before the penalty row's
    // contestant.
    EXPECT_LT(page.indexOf(QStringLiteral("Cody Ramsey")), page.indexOf(QStringLiteral("Hank Pruett")));
}

TEST(ReportLayout, EveryPageHasItsHeadersAndFootersAndNoGroupHeaderEndsAPage)
{
    QList<ScoreRow> rows;
    for (int contestant = 0; contestant < 30; ++contestant) {
        // Zero-padded names, Rider 00 to Rider 29, so text order equals numeric order.
        const QString name = QStringLiteral("Rider %1").arg(contestant, 2, 10, QLatin1Char('0'));
        for (int event = 0; event < 2; ++event) {
            // Groups of different sizes, so that page ends fall on every kind of band.
            for (int score = 0; score < 1 + (contestant * 7 + event * 3) % 9; ++score)
                rows.append(points(name, event ? QStringLiteral("Bull Riding") : QStringLiteral("Bareback Riding"),
                                   70 + score));
        }
    }
    const ReportDocument document(ScoreSummaryLayout::definition(QPageSize(QPageSize::Letter)), scoreRecordSet(rows));
    ASSERT_GT(document.pageCount(), 5);
    // Twips at 1440 per inch: 11 in × 1440 = 15840 wide and 8.5 in × 1440 = 12240 high.
    EXPECT_EQ(document.pageSize(), QSizeF(15840, 12240)) << "Letter, landscape";
    const ReportDefinition& definition = document.definition();
    EXPECT_LE(definition.margins.left() + definition.width + definition.margins.right(), document.pageSize().width());

    // Top edge of the page footer band; every body band must end at or above it, with half a twip
    // allowed for rounding.
    const qreal footerTop = document.pageSize().height() - definition.margins.bottom() - definition.pageFooter.height;
    int groupHeaders = 0;
    for (int page = 0; page < document.pageCount(); ++page) {
        const std::vector<ReportDocument::PlacedBand> bands = document.bandsOnPage(page);
        // Each page holds at least a page header, one body band and a page footer.
        ASSERT_GE(bands.size(), 3u);
        EXPECT_EQ(bands.front().role, Role::PageHeader);
        EXPECT_EQ(bands.back().role, Role::PageFooter);
        for (size_t i = 1; i + 1 < bands.size(); ++i) {
            // Band definitions are chosen by role from the first group level only; any body band
            // that is neither Detail nor GroupHeader is taken as that group's footer.
            const ReportBand& band = bands[i].role == Role::Detail        ? definition.detail
                                     : bands[i].role == Role::GroupHeader ? definition.groups.first().header
                                                                          : definition.groups.first().footer;
            EXPECT_LE(bands[i].top + band.height, footerTop + 0.5) << "page " << page;
            if (bands[i].role == Role::GroupHeader) {
                ++groupHeaders;
                // A group header must be followed by a detail band. If the header were the last
                // body band, the next band would be the page footer and this check would fail.
                EXPECT_EQ(bands[i + 1].role, Role::Detail) << "group header at the end of page " << page;
            }
        }
    }
    // There are 30 × 2 = 60 groups; headers repeated on continued pages push the count higher.
    EXPECT_GE(groupHeaders, 60) << "every group, and the continued ones again";

    QTemporaryDir scratch;
    const QStringList pages = pdfText(document, scratch);
    ASSERT_EQ(pages.size(), document.pageCount());
    QStringList firstSeen;
    for (int page = 0; page < pages.size(); ++page) {
        const QString& text = pages.at(page);
        // Each page starts with the page header's two lines and ends with the footer's page count.
        EXPECT_TRUE(text.startsWith(QStringLiteral("Spurvane\nScores By Contestant"))) << text.toStdString();
        EXPECT_TRUE(text.trimmed().endsWith(QStringLiteral("Spurvane Page %1 of %2").arg(page + 1).arg(pages.size())))
            << text.toStdString();
        // A rider name alone on its line comes from a group header; the order of first sightings
        // across pages gives the group order.
        const QRegularExpression rider(QStringLiteral("^(Rider \\d\\d)$"), QRegularExpression::MultilineOption);
        for (auto match = rider.globalMatch(text); match.hasNext();) {
            const QString name = match.next().captured(1);
            if (!firstSeen.contains(name))
                firstSeen.append(name);
        }
    }
    QStringList expected;
    for (int contestant = 0; contestant < 30; ++contestant)
        expected.append(QStringLiteral("Rider %1").arg(contestant, 2, 10, QLatin1Char('0')));
    EXPECT_EQ(firstSeen, expected) << "groups in their order";
}

TEST(ReportLayout, AddressBlocksKeepTheirLabelsWhenFieldsAreEmptyAndNeverSplit)
{
    QStringList columns = {QStringLiteral("FName"), QStringLiteral("MName"),  QStringLiteral("LName"),
                           QStringLiteral("Add1"),  QStringLiteral("Phone1"), QStringLiteral("Email")};
    std::vector<QVariant> cells;
    for (int i = 0; i < 9; ++i) {
        cells.insert(cells.end(),
                     {QStringLiteral("First%1").arg(i), i == 0 ? QVariant(QStringLiteral("Q")) : QVariant(),
                      QStringLiteral("Last%1").arg(i), QStringLiteral("%1 Corral Street").arg(i + 1),
                      i == 0 ? QVariant(QStringLiteral("555-0101")) : QVariant(QString()),
                      QStringLiteral("person%1@example.com").arg(i)});
    }
    const ReportDocument document(AddressBookLayout::definition(QPageSize(QPageSize::Letter)),
                                  std::make_shared<RecordSet>(columns, std::move(cells)));
    // Portrait Letter in twips: 8.5 in × 1440 = 12240 wide and 11 in × 1440 = 15840 high.
    EXPECT_EQ(document.pageSize(), QSizeF(12240, 15840)) << "Letter, portrait";
    ASSERT_GT(document.pageCount(), 1);
    QTemporaryDir scratch;
    const QStringList pages = pdfText(document, scratch);
    ASSERT_EQ(pages.size(), document.pageCount());
    int blocks = 0;
    for (int page = 0; page < pages.size(); ++page) {
        const QString& text = pages.at(page);
        EXPECT_TRUE(text.startsWith(QStringLiteral("Spurvane\nAddress Book"))) << text.toStdString();
        EXPECT_TRUE(text.trimmed().endsWith(QStringLiteral("Spurvane Page %1 of %2").arg(page + 1).arg(pages.size())));
        // Blocks on a page are counted by one label, and the Home and FaceBook labels must occur
        // as often. So every block keeps all its labels despite empty fields, and none is cut at a
        // page end.
        const int onPage = static_cast<int>(text.count(QStringLiteral("Celluar")));
        EXPECT_EQ(text.count(QStringLiteral("Home")), onPage);
        EXPECT_EQ(text.count(QStringLiteral("FaceBook")), onPage);
        // Each block whole on its page: the name line and the last label together.
        EXPECT_EQ(text.count(QRegularExpression(QStringLiteral("First\\d"))), onPage);
        blocks += onPage;
    }
    // All nine blocks appear exactly once across the pages.
    EXPECT_EQ(blocks, 9);
    // The first block prints its middle initial between the first and last names.
    EXPECT_TRUE(pages.first().contains(QStringLiteral("First0 Q Last0")));
    EXPECT_TRUE(pages.first().contains(QStringLiteral("Home 555-0101 Email person0@example.com")));
    // The second block's phone is empty, so the Home label stands with no value before Email.
    EXPECT_TRUE(pages.first().contains(QStringLiteral("Home Email person1@example.com")));
}

TEST(ReportLayout, APageRendersOnAnImageAtAnyZoom)
{
    const ReportDocument document(
        ScoreSummaryLayout::definition(QPageSize(QPageSize::Letter)),
        scoreRecordSet({points(QStringLiteral("Wade Harlan"), QStringLiteral("Bull Riding"), 87)}));
    // Paints page 0 onto a white 1200 × 1000 image and returns the bounding box of every pixel
    // darker than mid-grey.
    auto render = [&](qreal zoom) {
        QImage image(QSize(1200, 1000), QImage::Format_RGB32);
        image.setDotsPerMeterX(3780); // 96 dpi
        image.setDotsPerMeterY(3780);
        image.fill(Qt::white);
        QPainter painter(&image);
        document.paintPage(painter, 0, zoom);
        painter.end();
        QRect inked;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (qGray(image.pixel(x, y)) < 128)
                    inked |= QRect(x, y, 1, 1);
        return inked;
    };
    const QRect normal = render(1.0);
    const QRect doubled = render(0.5);
    ASSERT_FALSE(normal.isEmpty());
    // The body starts at the left margin (1000 twips: about 67 pixels at 96 dpi) and scales with the zoom.
    EXPECT_NEAR(normal.left(), 67, 3);
    // At zoom 0.5 the margin halves to about 33 pixels and the inked width halves; the tolerances
    // of 3 and 4 pixels absorb antialiasing and rounding.
    EXPECT_NEAR(doubled.left(), 33, 3);
    EXPECT_NEAR(doubled.width(), normal.width() / 2.0, 4);
}

TEST(ReportLayout, AReportWithoutRowsHasOnePageWithItsHeaderAndFooter)
{
    // No record set at all: the layout still produces one page with only its page header and
    // footer, and no group or detail bands.
    const ReportDocument document(ScoreSummaryLayout::definition(), nullptr);
    ASSERT_EQ(document.pageCount(), 1);
    const auto bands = document.bandsOnPage(0);
    ASSERT_EQ(bands.size(), 2u);
    EXPECT_EQ(bands.front().role, Role::PageHeader);
    EXPECT_EQ(bands.back().role, Role::PageFooter);
}

// Menu commands

namespace {
QAction* menuAction(frmMain& window, const QString& name)
{
    // Finds an action by object name; the result is null when frmMain has no action of that name.
    return window.findChild<QAction*>(name);
}

QList<QMdiSubWindow*> reportWindows(frmMain& window, const QString& objectName)
{
    // Sub-windows are matched by their inner widget's object name; sub-windows with no widget are
    // skipped.
    QList<QMdiSubWindow*> found;
    for (QMdiSubWindow* child : window.workspace()->subWindowList())
        if (child->widget() && child->widget()->objectName() == objectName)
            found.append(child);
    return found;
}
} // namespace

TEST_F(ReportTest, StatsAndReportsMenuStandsBetweenUtilitiesAndTools)
{
    frmMain window;
    QStringList titles;
    for (const QAction* action : window.menuBar()->actions())
        titles.append(action->text());
    // In a Qt menu text a doubled ampersand stands for a literal ampersand, and a single one marks
    // the mnemonic letter.
    const qsizetype reports = titles.indexOf(QStringLiteral("&Stats && Reports"));
    // A position above 0 guarantees a menu before this one, so reports - 1 is a valid index.
    ASSERT_GT(reports, 0);
    EXPECT_EQ(titles.at(reports - 1), QStringLiteral("&Utilities"));
    // The Tools menu follows, then Windows.
    EXPECT_EQ(titles.at(reports + 1), QStringLiteral("&Tools"));
    EXPECT_EQ(titles.at(reports + 2), QStringLiteral("&Windows"));
    QStringList entries;
    for (const QAction* action : window.findChild<QMenu*>(QStringLiteral("mnuReports"))->actions())
        entries.append(action->isSeparator() ? QStringLiteral("-")
                                             : action->text() + QLatin1Char('|') + action->objectName());
    // The statistics beyond the two printed reports come after a separator, the season ahead's entries after another,
    // and the tax year's figures and log after a third.
    EXPECT_EQ(entries, QStringList({QStringLiteral("Score  Summary  By  Contestant|mnuReportsScoresByContestant"),
                                    QStringLiteral("-"), QStringLiteral("Address Book|mnuReportsAddressBook"),
                                    QStringLiteral("-"), QStringLiteral("Season Earnings|mnuReportsSeasonEarnings"),
                                    QStringLiteral("Season Money|mnuReportsSeasonMoney"),
                                    QStringLiteral("Progress Chart|mnuReportsProgressChart"),
                                    QStringLiteral("Horse Records|mnuReportsHorseRecords"),
                                    QStringLiteral("Personal Bests|mnuReportsPersonalBests"), QStringLiteral("-"),
                                    QStringLiteral("Entries|mnuReportsEntries"), QStringLiteral("-"),
                                    QStringLiteral("Tax Summary|mnuReportsTaxSummary"),
                                    QStringLiteral("Mileage Log|mnuReportsMileageLog")}));
}

TEST_F(OwnerlessProgramTest, ScoreSummaryNeedsContestantsEvenWhenScoresExist)
{
    // The score exists but the book has no contestant records, which this fixture leaves out.
    ASSERT_TRUE(addScore(*env->rodeo(), points(QStringLiteral("Wade Harlan"), QStringLiteral("Bull Riding"), 80)));
    frmMain window;
    menuAction(window, kScoresMenu)->trigger();
    ASSERT_EQ(MessageBox::records().size(), 1);
    EXPECT_EQ(MessageBox::records().first().text, QStringLiteral("No Contestant Records Were Found! "));
    EXPECT_EQ(MessageBox::records().first().icon, MessageBox::Icon::Warning);
    EXPECT_EQ(MessageBox::records().first().title, QStringLiteral("Spurvane"));
    EXPECT_TRUE(window.workspace()->subWindowList().isEmpty());
    // The command stops at the missing contestants, before any report data is read.
    EXPECT_FALSE(ReportWindows::hasDataSource()) << "nothing was read";
}

TEST_F(ReportTest, ScoreSummaryNeedsScoresAndAddressBookNeedsEntries)
{
    frmMain window;
    // The database is empty; each command shows its own warning in the order they are triggered,
    // and no window opens.
    menuAction(window, kScoresMenu)->trigger();
    menuAction(window, kAddressesMenu)->trigger();
    ASSERT_EQ(MessageBox::records().size(), 2);
    EXPECT_EQ(MessageBox::records().at(0).text, QStringLiteral("No Score Records Were Found! "));
    EXPECT_EQ(MessageBox::records().at(1).text, QStringLiteral("No Address Book Records Were Found! "));
    EXPECT_TRUE(window.workspace()->subWindowList().isEmpty());
    EXPECT_EQ(rsData, nullptr);
}

TEST_F(ReportTest, ScoresWithoutPointsOrTimesGiveAReportWithoutGroups)
{
    // The only score has neither points nor time, so the grouped query returns no rows, yet a
    // report window still opens with no message.
    ASSERT_TRUE(add({points(QStringLiteral("Wade Harlan"), QStringLiteral("Bull Riding"), 0)}));
    frmMain window;
    menuAction(window, kScoresMenu)->trigger();
    EXPECT_TRUE(MessageBox::records().isEmpty());
    const QList<QMdiSubWindow*> open = reportWindows(window, QStringLiteral("rptScores"));
    ASSERT_EQ(open.size(), 1);
    const auto* report = static_cast<ReportWindow*>(open.first()->widget());
    EXPECT_EQ(report->document().rowCount(), 0);
    // With no rows the document keeps its single page of header and footer.
    EXPECT_EQ(report->document().pageCount(), 1);
}

// The data library the program loads and the reports' own read-only connection use one engine, so the slow key
// derivation happens once for the book, whichever of them opens it first.
TEST_F(ReportTest, TheLibraryAndTheReportsDeriveTheBooksKeyOnceBetweenThem)
{
    frmMain window;
    window.showMaximized();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    // Clearing the cache starts the count with no key held, so the one derivation seen next comes
    // from the insert.
    DerivedKeyCache::clear();
    const int before = DerivedKeyCache::derivationCount();

    ASSERT_TRUE(add({points(QStringLiteral("Wade Harlan"), QStringLiteral("Bull Riding"), 80)}));
    EXPECT_EQ(DerivedKeyCache::derivationCount(), before + 1) << "the data library derives through this engine";

    menuAction(window, kScoresMenu)->trigger();
    ASSERT_EQ(reportWindows(window, QStringLiteral("rptScores")).size(), 1);
    EXPECT_TRUE(ReportWindows::dataSource().isConnected());
    // Opening the report's own connection adds no derivation, because it reuses the cached key.
    EXPECT_EQ(DerivedKeyCache::derivationCount(), before + 1) << "the reports' connection reuses the key";
    EXPECT_TRUE(MessageBox::records().isEmpty());
}

TEST_F(ReportTest, RunningAReportAgainLeavesOneWindowWithTheNewData)
{
    ASSERT_TRUE(add({points(QStringLiteral("Wade Harlan"), QStringLiteral("Bull Riding"), 80)}));
    ASSERT_TRUE(env->addAddress(QStringLiteral("A-1"), QStringLiteral("Annie"), QStringLiteral("Bishop")));
    frmMain window;
    window.showMaximized();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    menuAction(window, kScoresMenu)->trigger();
    menuAction(window, kAddressesMenu)->trigger();
    ASSERT_EQ(reportWindows(window, QStringLiteral("rptScores")).size(), 1);
    // QPointer becomes null when its sub-window is deleted, which shows that the first run's
    // window was closed rather than refilled.
    QPointer<QMdiSubWindow> first = reportWindows(window, QStringLiteral("rptScores")).first();
    EXPECT_EQ(first->windowTitle(), QStringLiteral("Spurvane  -  Scores By Contestant"));
    EXPECT_EQ(reportWindows(window, QStringLiteral("rptAddressBook")).first()->windowTitle(),
              QStringLiteral("Spurvane  -  Address Book"));
    EXPECT_TRUE(ReportWindows::hasDataSource());
    EXPECT_TRUE(ReportWindows::dataSource().isConnected());

    // A second score makes the rerun show two rows.
    ASSERT_TRUE(add({points(QStringLiteral("Wade Harlan"), QStringLiteral("Bull Riding"), 86)}));
    menuAction(window, kScoresMenu)->trigger();

    EXPECT_TRUE(first.isNull()) << "the window of the first run is gone";
    const QList<QMdiSubWindow*> open = reportWindows(window, QStringLiteral("rptScores"));
    ASSERT_EQ(open.size(), 1);
    EXPECT_EQ(static_cast<ReportWindow*>(open.first()->widget())->document().rowCount(), 2);
    // The rerun's window is made the active sub-window.
    EXPECT_EQ(window.workspace()->activeSubWindow(), open.first());
    // Cascaded: the new window in front, one step further than the address book.
    const QMdiSubWindow* addresses = reportWindows(window, QStringLiteral("rptAddressBook")).first();
    EXPECT_GT(open.first()->pos().x(), addresses->pos().x());
    EXPECT_TRUE(MessageBox::records().isEmpty());

    ShutDown();
    // ShutDown runs once and releases the shared data source.
    EXPECT_EQ(env->shutDownCount(), 1);
    EXPECT_FALSE(ReportWindows::hasDataSource()) << "ShutDown releases the data source";
}

TEST_F(ReportTest, AfterARestoreEveryReportAndStatisticReadsTheRestoredBook)
{
    // The rider is in the book, so that the copy's identifiers hold together and the restore takes it.
    ASSERT_TRUE(env->addContestant(QStringLiteral("C-2"), QStringLiteral("Copy"), QStringLiteral("Rider")));
    ASSERT_TRUE(add({points(QStringLiteral("Copy Rider"), QStringLiteral("Bull Riding"), 80)}));
    const QString copy = env->appFolder().filePath(QStringLiteral("copy.mdb"));
    // The backup holds only the copied rider's score; the later rider added after it exists only
    // in the live book.
    ASSERT_TRUE(EventsLibrary::createArchive()->backUp(copy, nullptr));
    ScoreRow later = points(QStringLiteral("Later Rider"), QStringLiteral("Saddle Bronc"), 85);
    later.contestantID = QStringLiteral("C-3");
    ASSERT_TRUE(add({later}));

    frmMain window;
    window.showMaximized();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    // Returns the row count of the open score summary, or -1 when no such window is open.
    const auto summaryRows = [&window] {
        const QList<QMdiSubWindow*> open = reportWindows(window, QStringLiteral("rptScores"));
        return open.isEmpty() ? -1 : static_cast<ReportWindow*>(open.first()->widget())->document().rowCount();
    };
    menuAction(window, kScoresMenu)->trigger();
    ASSERT_EQ(summaryRows(), 2);
    ASSERT_TRUE(ReportWindows::dataSource().isConnected());

    // Queued answers stand in for the dialogs: the file chooser picks the backup and the
    // confirmation is answered Yes.
    FileChooser::setNextChoices({{copy, {}}});
    MessageBox::setNextAnswers({MessageBox::Answer::Yes});
    menuAction(window, QStringLiteral("mnuToolsRestore"))->trigger();
    ASSERT_FALSE(MessageBox::records().isEmpty());
    // An Information message means the restore succeeded; its text is printed on failure.
    ASSERT_EQ(MessageBox::records().last().icon, MessageBox::Icon::Information)
        << MessageBox::records().last().text.toStdString();

    menuAction(window, kScoresMenu)->trigger();
    // One row instead of two shows that the summary reads the restored book, not the live
    // connection opened before the restore.
    EXPECT_EQ(summaryRows(), 1) << "the score summary reads the restored book";
    menuAction(window, QStringLiteral("mnuReportsSeasonEarnings"))->trigger();
    auto* earnings = window.findChild<rptSeasonEarnings*>(QStringLiteral("rptSeasonEarnings"));
    ASSERT_NE(earnings, nullptr);
    EXPECT_EQ(earnings->document().rowCount(), 1);
    // The progress chart also reads the restored book, listing only the copied rider.
    menuAction(window, QStringLiteral("mnuReportsProgressChart"))->trigger();
    auto* chart = window.findChild<frmProgressChart*>(QStringLiteral("frmProgressChart"));
    ASSERT_NE(chart, nullptr);
    auto* contestants = chart->findChild<QComboBox*>(QStringLiteral("cboContestant"));
    ASSERT_NE(contestants, nullptr);
    EXPECT_EQ(contestants->count(), 1);
    EXPECT_EQ(contestants->itemText(0), QStringLiteral("Copy Rider"));
}

// The report window

namespace {
// Fixture that opens the main window with a many-page score summary and finds the report window's
// buttons.
class ReportWindowTest : public ReportTest {
protected:
    void TearDown() override
    {
        // The main window, and its report windows with it, are destroyed before ReportTest
        // releases the shared data source and clears the hooks.
        main.reset();
        ReportTest::TearDown();
    }

    // The main window with the score summary of a few dozen groups open in it.
    ReportWindow* openScoreSummary()
    {
        // 30 riders × 4 scores = 120 rows in 30 groups, enough for several pages.
        QList<ScoreRow> rows;
        for (int i = 0; i < 30; ++i)
            for (int s = 0; s < 4; ++s)
                rows.append(points(QStringLiteral("Rider %1").arg(i, 2, 10, QLatin1Char('0')),
                                   QStringLiteral("Bull Riding"), 70 + s));
        // EXPECT rather than ASSERT, because this helper returns a pointer; the callers assert
        // that it is not null.
        EXPECT_TRUE(add(rows));
        main = std::make_unique<frmMain>();
        main->showMaximized();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(main.get()));
        // Window-context shortcuts fire only in the active window, so the main window is activated
        // before keys are sent.
        QApplication::setActiveWindow(main.get());
        menuAction(*main, kScoresMenu)->trigger();
        const QList<QMdiSubWindow*> open = reportWindows(*main, QStringLiteral("rptScores"));
        // Returns null when no score-summary window opened.
        return open.isEmpty() ? nullptr : static_cast<ReportWindow*>(open.first()->widget());
    }

    QPushButton* button(ReportWindow* report, const char* name)
    {
        return report->findChild<QPushButton*>(QLatin1String(name));
    }

    std::unique_ptr<frmMain> main;
};
} // namespace

TEST_F(ReportWindowTest, CommandsAreButtonsNamedByTheirCaptionsAndPageThroughTheReport)
{
    ReportWindow* report = openScoreSummary();
    ASSERT_NE(report, nullptr);
    const QList<std::pair<const char*, const char*>> commands = {
        {"cmdFirstPage", "First Page"},   {"cmdPreviousPage", "Previous Page"},
        {"cmdNextPage", "Next Page"},     {"cmdLastPage", "Last Page"},
        {"cmdZoomIn", "Zoom In"},         {"cmdZoomOut", "Zoom Out"},
        {"cmdFitWidth", "Fit Width"},     {"cmdPrint", "Print..."},
        {"cmdExportPdf", "Export PDF..."}};
    // Each command is a push button found by its object name, with its caption as both the text
    // and the accessible name.
    for (const auto& [name, caption] : commands) {
        QPushButton* command = button(report, name);
        ASSERT_NE(command, nullptr) << name;
        EXPECT_EQ(command->text(), QLatin1String(caption));
        EXPECT_EQ(command->accessibleName(), QLatin1String(caption));
    }
    ReportPreview* preview = report->preview();
    const int pages = preview->pageCount();
    ASSERT_GT(pages, 3);
    auto* pageNumber = report->findChild<QLabel*>(QStringLiteral("lblPage"));
    EXPECT_EQ(pageNumber->text(), QStringLiteral("Page 1 of %1").arg(pages));
    // On the first page the Previous Page button is disabled.
    EXPECT_FALSE(button(report, "cmdPreviousPage")->isEnabled());

    QTest::mouseClick(button(report, "cmdNextPage"), Qt::LeftButton);
    EXPECT_EQ(preview->currentPage(), 1);
    EXPECT_EQ(pageNumber->text(), QStringLiteral("Page 2 of %1").arg(pages));
    QTest::mouseClick(button(report, "cmdLastPage"), Qt::LeftButton);
    EXPECT_EQ(preview->currentPage(), pages - 1);
    // On the last page the Next Page button is disabled.
    EXPECT_FALSE(button(report, "cmdNextPage")->isEnabled());
    QTest::mouseClick(button(report, "cmdPreviousPage"), Qt::LeftButton);
    EXPECT_EQ(preview->currentPage(), pages - 2);
    QTest::mouseClick(button(report, "cmdFirstPage"), Qt::LeftButton);
    EXPECT_EQ(preview->currentPage(), 0);

    // The report opens fitted to the width. Zoom In raises the zoom, two Zoom Outs take it below
    // the fitted value, and Fit Width restores that value exactly.
    EXPECT_TRUE(preview->fitsWidth());
    const qreal fitted = preview->zoom();
    QTest::mouseClick(button(report, "cmdZoomIn"), Qt::LeftButton);
    EXPECT_GT(preview->zoom(), fitted);
    QTest::mouseClick(button(report, "cmdZoomOut"), Qt::LeftButton);
    QTest::mouseClick(button(report, "cmdZoomOut"), Qt::LeftButton);
    EXPECT_LT(preview->zoom(), fitted);
    QTest::mouseClick(button(report, "cmdFitWidth"), Qt::LeftButton);
    EXPECT_DOUBLE_EQ(preview->zoom(), fitted);

    // Only the pages on screen are painted.
    preview->showPage(pages / 2);
    preview->viewport()->repaint();
    ASSERT_FALSE(preview->lastPaintedPages().isEmpty());
    // Only the shown page and its neighbours, three at most, are painted.
    EXPECT_LE(preview->lastPaintedPages().size(), 3);
    EXPECT_TRUE(preview->lastPaintedPages().contains(pages / 2));
}

TEST_F(ReportWindowTest, PrintGoesThroughThePrintDialogAndCtrlPWhileTheMainWindowsShortcutsStillWin)
{
    ReportWindow* report = openScoreSummary();
    ASSERT_NE(report, nullptr);
    const QString printed = scratch.filePath(QStringLiteral("printed.pdf"));
    int asked = 0;
    // The hook replaces the print dialog: it sends output to a PDF file, limits it to pages 2 to 3
    // and accepts.
    ReportDialogs::setPrinterChoiceForTesting([&](QPrinter& printer) {
        ++asked;
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(printed);
        printer.setPrintRange(QPrinter::PageRange);
        printer.setFromTo(2, 3);
        return true;
    });
    QTest::mouseClick(report->findChild<QPushButton*>(QStringLiteral("cmdPrint")), Qt::LeftButton);
    EXPECT_EQ(asked, 1);
    const QStringList pages = pdfPages(printed);
    ASSERT_EQ(pages.size(), 2) << "pages 2 to 3";
    // The first printed page is report page 2.
    EXPECT_TRUE(squeezed(pages.first()).contains(QStringLiteral("Page 2 of"))) << pages.first().toStdString();

    // A hook returning false is a cancelled dialog; the count still shows that Ctrl+P reached the
    // dialog.
    ReportDialogs::setPrinterChoiceForTesting([&](QPrinter&) {
        ++asked;
        return false;
    });
    // Focus on the preview, so the keys go through the report window before reaching the main
    // window.
    report->preview()->setFocus();
    QTest::keyClick(report->preview(), Qt::Key_P, Qt::ControlModifier);
    EXPECT_EQ(asked, 2) << "Ctrl+P prints";

    ASSERT_EQ(HelpViewer::window(), nullptr);
    // Ctrl+H still opens the main window's help while the report window has focus.
    QTest::keyClick(report->preview(), Qt::Key_H, Qt::ControlModifier);
    EXPECT_NE(HelpViewer::window(), nullptr) << "Ctrl+H is the main window's help";
    EXPECT_TRUE(MessageBox::records().isEmpty());
}

TEST_F(ReportWindowTest, ExportPdfWritesTheChosenFileAndSaysSoWhenItCannot)
{
    ReportWindow* report = openScoreSummary();
    ASSERT_NE(report, nullptr);
    QString suggested;
    QString answer = scratch.filePath(QStringLiteral("season"));
    // The hook replaces the save dialog: it records the suggested path and returns answer as the
    // user's choice.
    ReportDialogs::setPdfFileChoiceForTesting([&](const QString& path) {
        suggested = path;
        return answer;
    });
    QPushButton* exportPdf = report->findChild<QPushButton*>(QStringLiteral("cmdExportPdf"));
    QTest::mouseClick(exportPdf, Qt::LeftButton);
    // The suggested name is the report title with a .pdf extension.
    EXPECT_TRUE(suggested.endsWith(QStringLiteral("/Scores By Contestant.pdf"))) << suggested.toStdString();
    // The answer had no extension, so the PDF is written with .pdf appended and has as many pages
    // as the document.
    const QStringList pages = pdfPages(answer + QStringLiteral(".pdf"));
    EXPECT_EQ(pages.size(), report->document().pageCount());
    EXPECT_TRUE(MessageBox::records().isEmpty());

    // An empty answer is a cancelled dialog: nothing is written and no message is shown.
    answer.clear();
    QTest::mouseClick(exportPdf, Qt::LeftButton);
    EXPECT_TRUE(MessageBox::records().isEmpty()) << "cancelled: nothing to say";

    // The folder does not exist, so writing fails and an error message is shown with the reason
    // after its fixed prefix.
    answer = scratch.filePath(QStringLiteral("no such folder/season.pdf"));
    QTest::mouseClick(exportPdf, Qt::LeftButton);
    ASSERT_EQ(MessageBox::records().size(), 1);
    EXPECT_TRUE(MessageBox::records().first().text.startsWith(QStringLiteral("The PDF file could not be written: ")));
    EXPECT_EQ(MessageBox::records().first().icon, MessageBox::Icon::Error);
}
