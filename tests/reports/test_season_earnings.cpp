/*
 * Tests how season earnings are built from score rows and shown. One fixture stores scores through
 * `addScores` and reads them back through the season scores command of `DataReport`. Other tests
 * hand `SeasonEarnings` a `RecordSet` built in memory, so they can hold cases the stored path
 * cannot, such as a null score type or a missing date. The results are checked at several levels:
 * the figures of each contestant and season, the list of years, the undated season and the parsing
 * of placings. They are also checked in the PDF text of the layout and in the report window that
 * the main menu opens, with its season picker.
 */
#include "ReportTestData.h"

#include "DataReport.h"
#include "MdiWorkspace.h"
#include "MessageBox.h"
#include "ProgramTest.h"
#include "ReportDocument.h"
#include "ReportPreview.h"
#include "ReportWindows.h"
#include "SeasonEarnings.h"
#include "SeasonEarningsLayout.h"
#include "frmMain.h"
#include "rptSeasonEarnings.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QMdiSubWindow>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace {
// These names are also matched literally in the printed PDF text below, so changing a value here
// breaks those expectations.
const QString kWade = QStringLiteral("Wade Harlan");
const QString kAmy = QStringLiteral("Amy Adams");
const QString kBulls = QStringLiteral("Bull Riding");
const QString kRoping = QStringLiteral("Tie-Down Roping");
const QString kBarrels = QStringLiteral("Barrel Racing");

// Builds one stored score row. Only the contestant, event type, score type, value, award, place
// and date vary.
ScoreRow score(const QString& contestant, const QString& eventType, const QString& type, double value, double award,
               const QString& place, QDate date)
{
    ScoreRow row;
    row.contestant = contestant;
    // Every contestant other than Wade gets the ID "C-3", which is enough for the two people used
    // here.
    row.contestantID = contestant == kWade ? QStringLiteral("C-2") : QStringLiteral("C-3");
    row.eventType = eventType;
    row.type = type;
    (type == QLatin1String("Points") ? row.points : row.time) = value;
    row.award = award;
    row.place = place;
    row.date = date;
    return row;
}

// Worked out by hand below: Wade's 2026 season has five events (a ride without a score and a run without a time
// among them) and his 2025 season one; Amy's 2026 season two, where "10th" must not beat "2nd".
const QList<ScoreRow> kSeasons = {
    score(kWade, kBulls, QStringLiteral("Points"), 80, 1250.50, QStringLiteral("2nd"), QDate(2026, 3, 7)),
    score(kWade, kBulls, QStringLiteral("Points"), 86.5, 2000, QStringLiteral("1st"), QDate(2026, 5, 2)),
    score(kWade, kBulls, QStringLiteral("Points"), 0, 0, QString(), QDate(2026, 7, 4)),
    score(kWade, kRoping, QStringLiteral("Time"), 9.8, 300, QStringLiteral("3rd"), QDate(2026, 6, 13)),
    score(kWade, kRoping, QStringLiteral("Time"), 0, 0, QString(), QDate(2026, 8, 1)),
    score(kWade, kBulls, QStringLiteral("Points"), 75, 500, QStringLiteral("4th"), QDate(2025, 9, 20)),
    score(kAmy, kBarrels, QStringLiteral("Time"), 15.2, 0, QStringLiteral("10th"), QDate(2026, 4, 11)),
    score(kAmy, kBarrels, QStringLiteral("Time"), 14.9, 750, QStringLiteral("2nd"), QDate(2026, 4, 12)),
};

// Fixture whose `env` holds the rodeo record book that `add` writes to and `storedScores` reads
// from.
class SeasonEarningsTest : public ProgramTest {
protected:
    void TearDown() override
    {
        // The data source kept by the report windows is released before the base fixture's own
        // teardown runs.
        ReportWindows::releaseDataSource();
        ProgramTest::TearDown();
    }

    // Returns whether `addScores` succeeded, so each caller can assert on it before reading
    // anything back.
    bool add(const QList<ScoreRow>& rows) { return addScores(*env->rodeo(), rows); }

    // The season scores as the data source reads them from the record book.
    RecordSetPtr storedScores()
    {
        // Reads through the command the reports use. `EXPECT_TRUE` does not stop the test, so a
        // failed command still returns the record set for the caller to check.
        DataReport source(env->appFolder().filePath(QStringLiteral("events/rodeo.mdb")));
        EXPECT_TRUE(source.cmdSeasonScores()) << source.lastError().description.toStdString();
        return source.rscmdSeasonScores();
    }
};

// Linear search by name. The pointer points into `season.eventTypes`, stays valid only while that
// season lives, and is null when the type is absent.
const SeasonEarnings::EventTypeFigures* eventType(const SeasonEarnings& season, const QString& name)
{
    for (const SeasonEarnings::EventTypeFigures& figures : season.eventTypes)
        if (figures.eventType == name)
            return &figures;
    return nullptr;
}
} // namespace

TEST_F(SeasonEarningsTest, FiguresOfEachContestantAndSeasonAsWorkedOutByHand)
{
    ASSERT_TRUE(add(kSeasons));
    const RecordSetPtr scores = storedScores();
    ASSERT_TRUE(scores);
    // Years come newest first and each year appears once, although 2026 holds seven of the eight
    // rows.
    EXPECT_EQ(SeasonEarnings::years(*scores), QList<int>({2026, 2025}));

    // Only 2026 rows count here. Wade's 2025 ride, the only "4th", is left out.
    const QList<SeasonEarnings> season2026 = SeasonEarnings::of(*scores, 2026);
    ASSERT_EQ(season2026.size(), 2);
    // By contestant name.
    const SeasonEarnings& amy = season2026.at(0);
    EXPECT_EQ(amy.contestant, kAmy);
    EXPECT_EQ(amy.year, 2026);
    EXPECT_EQ(amy.events, 2);
    // The awards are 0 + 750.00 = 750.00 dollars, which is kept as 75000 cents.
    EXPECT_EQ(amy.prizeCents, 75000);
    // Placings compare by number, so 2 beats 10. A plain text comparison would put "10th" first.
    EXPECT_EQ(amy.bestPlace, QStringLiteral("2nd"));
    ASSERT_EQ(amy.eventTypes.size(), 1);
    ASSERT_TRUE(amy.eventTypes.first().bestTime);
    // The lower time is the better one: 14.9 beats 15.2.
    EXPECT_NEAR(*amy.eventTypes.first().bestTime, 14.9, 1e-5);
    EXPECT_FALSE(amy.eventTypes.first().bestPoints);

    const SeasonEarnings& wade = season2026.at(1);
    EXPECT_EQ(wade.contestant, kWade);
    EXPECT_EQ(wade.contestantID, QStringLiteral("C-2"));
    EXPECT_EQ(wade.events, 5);
    // The awards are 1250.50 + 2000 + 0 + 300 + 0 = 3550.50 dollars, which is 355050 cents. Rows
    // without a score still count as events.
    EXPECT_EQ(wade.prizeCents, 355050);
    EXPECT_EQ(wade.bestPlace, QStringLiteral("1st"));
    ASSERT_EQ(wade.eventTypes.size(), 2);
    const SeasonEarnings::EventTypeFigures* bulls = eventType(wade, kBulls);
    ASSERT_TRUE(bulls);
    EXPECT_EQ(bulls->events, 3);
    // The bull riding awards are 1250.50 + 2000 + 0 = 3250.50 dollars, which is 325050 cents.
    EXPECT_EQ(bulls->prizeCents, 325050);
    EXPECT_EQ(bulls->bestPlace, QStringLiteral("1st"));
    // The higher score is the better one: 86.5 beats 80, and the ride scored 0 is no score.
    EXPECT_EQ(bulls->bestPoints, std::optional<double>(86.5));
    EXPECT_FALSE(bulls->bestTime);
    const SeasonEarnings::EventTypeFigures* roping = eventType(wade, kRoping);
    ASSERT_TRUE(roping);
    EXPECT_EQ(roping->events, 2);
    EXPECT_EQ(roping->bestPlace, QStringLiteral("3rd"));
    ASSERT_TRUE(roping->bestTime);
    EXPECT_NEAR(*roping->bestTime, 9.8, 1e-5) << "the run without a time is no best";
    EXPECT_FALSE(roping->bestPoints);

    // Every season: Wade's two come in year order after Amy's.
    const QList<SeasonEarnings> all = SeasonEarnings::of(*scores);
    // There is one entry per contestant and year: Amy 2026, Wade 2025, Wade 2026. Entries are
    // sorted by name, then by year ascending.
    ASSERT_EQ(all.size(), 3);
    EXPECT_EQ(all.at(1).year, 2025);
    EXPECT_EQ(all.at(1).events, 1);
    EXPECT_EQ(all.at(1).prizeCents, 50000);
    EXPECT_EQ(all.at(1).bestPlace, QStringLiteral("4th"));
    EXPECT_EQ(all.at(2).year, 2026);
}

namespace {
// Season score rows held in memory, as the season scores command reads them; an invalid date is none stored.
struct SeasonRow {
    QString contestantID;
    QString contestant;
    QString eventType;
    // Held as a `QVariant` so that a row can carry a null score type, which `score()` cannot
    // produce.
    QVariant scoreType;
    double points;
    double time;
    double award;
    QDate date;
};

// Cells are appended row after row, nine per row, in the order of `columns`. Place is always an
// empty string, and a missing date becomes a null cell instead of a date-time.
RecordSet seasonRows(const QList<SeasonRow>& rows)
{
    const QStringList columns = {
        QStringLiteral("ContestantID"), QStringLiteral("Contestant"), QStringLiteral("EventType"),
        QStringLiteral("ScoreType"),    QStringLiteral("PointScore"), QStringLiteral("TimeScore"),
        QStringLiteral("AwardAmount"),  QStringLiteral("Place"),      QStringLiteral("EventDate")};
    std::vector<QVariant> cells;
    for (const SeasonRow& row : rows) {
        cells.insert(cells.end(),
                     {row.contestantID, row.contestant, row.eventType, row.scoreType, row.points, row.time, row.award,
                      QString(), row.date.isValid() ? QVariant(QDateTime(row.date, QTime(0, 0))) : QVariant()});
    }
    return RecordSet(columns, std::move(cells));
}
} // namespace

// Shows that the best values come from the non-zero points and times themselves, never from the
// text of the score type.
TEST(SeasonEarningsBests, PointsAndTimesCountByTheirValueWhateverTheScoreTypeSays)
{
    // A "Points" row that also carries a time, a lower-case "points" row, a "Time" row and one without a type.
    const RecordSet rows = seasonRows({
        {QStringLiteral("C-2"), kWade, kBulls, QStringLiteral("Points"), 82, 7.5, 0, QDate(2026, 3, 1)},
        {QStringLiteral("C-2"), kWade, kBulls, QStringLiteral("points"), 88, 0, 0, QDate(2026, 4, 1)},
        {QStringLiteral("C-2"), kWade, kBulls, QStringLiteral("Time"), 0, 8.2, 0, QDate(2026, 5, 1)},
        {QStringLiteral("C-2"), kWade, kBulls, QVariant(), 0, 7.9, 0, QDate(2026, 6, 1)},
    });
    const QList<SeasonEarnings> seasons = SeasonEarnings::of(rows, 2026);
    ASSERT_EQ(seasons.size(), 1);
    ASSERT_EQ(seasons.first().eventTypes.size(), 1);
    const SeasonEarnings::EventTypeFigures& bulls = seasons.first().eventTypes.first();
    EXPECT_EQ(bulls.events, 4);
    // The highest points are 88, from the lower-case "points" row. The rows with 0 points are
    // ignored.
    EXPECT_EQ(bulls.bestPoints, std::optional<double>(88));
    // The lowest non-zero time is 7.5, from the "Points" row, ahead of 7.9 and 8.2. The 0 time is
    // ignored.
    EXPECT_EQ(bulls.bestTime, std::optional<double>(7.5));
}

TEST(SeasonEarningsUndated, ScoresWithoutADateCountUnderAnUndatedSeasonShownLast)
{
    const RecordSet rows = seasonRows({
        {QStringLiteral("C-2"), kWade, kBulls, QStringLiteral("Points"), 80, 0, 100, QDate(2026, 3, 1)},
        {QStringLiteral("C-2"), kWade, kBulls, QStringLiteral("Points"), 84, 0, 50, QDate()},
        {QStringLiteral("C-3"), kAmy, kBarrels, QStringLiteral("Time"), 0, 15.2, 25, QDate(2025, 4, 1)},
    });
    // `kUndated` is listed after every dated year.
    EXPECT_EQ(SeasonEarnings::years(rows), QList<int>({2026, 2025, SeasonEarnings::kUndated}));
    EXPECT_EQ(SeasonEarnings::nameOfSeason(SeasonEarnings::kUndated), QStringLiteral("Undated"));
    EXPECT_EQ(SeasonEarnings::nameOfSeason(2026), QStringLiteral("2026"));

    const QList<SeasonEarnings> undated = SeasonEarnings::of(rows, SeasonEarnings::kUndated);
    ASSERT_EQ(undated.size(), 1);
    EXPECT_EQ(undated.first().contestant, kWade);
    EXPECT_EQ(undated.first().events, 1);
    // Only the undated 50-dollar row counts, which is 5000 cents.
    EXPECT_EQ(undated.first().prizeCents, 5000);

    // Every score counts under all seasons; Wade's undated season comes after his dated one.
    const QList<SeasonEarnings> all = SeasonEarnings::of(rows);
    // The entries are Amy 2025, Wade 2026 and Wade undated. The undated season sorts after Wade's
    // dated one.
    ASSERT_EQ(all.size(), 3);
    EXPECT_EQ(all.at(1).year, 2026);
    EXPECT_EQ(all.at(2).year, SeasonEarnings::kUndated);
    int events = 0;
    for (const SeasonEarnings& season : all)
        events += season.events;
    // The three seasons together hold exactly the three rows, so no score is counted twice or
    // dropped.
    EXPECT_EQ(events, 3);

    // Without undated scores the picker offers no such season.
    const RecordSet dated = seasonRows({
        {QStringLiteral("C-2"), kWade, kBulls, QStringLiteral("Points"), 80, 0, 100, QDate(2026, 3, 1)},
    });
    // `kUndated` is added only when some row has no date.
    EXPECT_EQ(SeasonEarnings::years(dated), QList<int>({2026}));
}

TEST_F(SeasonEarningsTest, ThePickerOffersTheUndatedSeasonLastAndAllSeasonsCountsIt)
{
    // The report takes a shared record set rather than opening the record book, so no stored data
    // is needed.
    const RecordSetPtr rows = std::make_shared<RecordSet>(seasonRows({
        {QStringLiteral("C-2"), kWade, kBulls, QStringLiteral("Points"), 80, 0, 100, QDate(2026, 3, 1)},
        {QStringLiteral("C-2"), kWade, kBulls, QStringLiteral("Points"), 84, 0, 50, QDate()},
    }));
    rptSeasonEarnings report(rows);
    QComboBox* picker = report.seasonPicker();
    QStringList entries;
    for (int index = 0; index < picker->count(); ++index)
        entries.append(picker->itemText(index));
    // The picker lists the years as `years()` returns them, with "All Seasons" last.
    EXPECT_EQ(entries, QStringList({QStringLiteral("2026"), QStringLiteral("Undated"), QStringLiteral("All Seasons")}));

    picker->setCurrentIndex(picker->findText(QStringLiteral("Undated")));
    // Choosing the "Undated" entry maps back to the `kUndated` year.
    EXPECT_EQ(report.season(), std::optional<int>(SeasonEarnings::kUndated));
    const QString undated = pdfText(report.document());
    for (const char* expected :
         {"Season Earnings - Undated", "Wade Harlan Season Undated", "All Contestants Events 1 Prize Money $50.00"})
        EXPECT_TRUE(undated.contains(QString::fromUtf8(expected))) << expected << "\n" << undated.toStdString();

    picker->setCurrentIndex(picker->findText(QStringLiteral("All Seasons")));
    const QString all = pdfText(report.document());
    // With all seasons the totals are 100 + 50 = 150 dollars over 2 events.
    EXPECT_TRUE(all.contains(QStringLiteral("All Contestants Events 2 Prize Money $150.00"))) << all.toStdString();
}

TEST(SeasonEarningsPlaces, APlacingCountsByTheNumberItStartsWith)
{
    struct Case {
        const char* place;
        std::optional<int> number;
    };
    // Only a positive leading number after trimming counts. " 2nd " gives 2 and "3" gives 3; empty
    // text, "DNF", "0" and "-1" give no placing.
    const Case cases[] = {{"1st", 1},         {"10th", 10},          {" 2nd ", 2},        {"3", 3},
                          {"", std::nullopt}, {"DNF", std::nullopt}, {"0", std::nullopt}, {"-1", std::nullopt}};
    for (const Case& testCase : cases)
        EXPECT_EQ(SeasonEarnings::placeNumber(QString::fromUtf8(testCase.place)), testCase.number) << testCase.place;
}

TEST_F(SeasonEarningsTest, TheReportPrintsEachSeasonWithItsEventTypesAndTheTotals)
{
    ASSERT_TRUE(add(kSeasons));
    const RecordSetPtr scores = storedScores();
    const ReportDocument document(SeasonEarningsLayout::definition(QStringLiteral("Season 2026")),
                                  SeasonEarningsLayout::rows(SeasonEarnings::of(*scores, 2026)));
    // The 2026 season yields three layout rows for its two contestants.
    EXPECT_EQ(document.rowCount(), 3);
    const QString text = pdfText(document);
    for (const char* expected :
         {"Season Earnings - Season 2026", "Amy Adams Season 2026", "Events 2 Prize Money $750.00 Best Placing 2nd",
          "Barrel Racing 2 $750.00 2nd 14.900", "Wade Harlan Season 2026",
          "Events 5 Prize Money $3,550.50 Best Placing 1st", "Bull Riding 3 $3,250.50 1st 86.50",
          "Tie-Down Roping 2 $300.00 3rd 9.800", "All Contestants Events 7 Prize Money $4,300.50", "Page 1 of 1"}) {
        // Prize money prints with thousands separators. Times print with three decimals and points
        // with two.
        EXPECT_TRUE(text.contains(QString::fromUtf8(expected))) << expected << "\n" << text.toStdString();
    }
    // "4th" appears only in the 2025 ride, so its absence shows that the 2025 season was filtered
    // out.
    EXPECT_FALSE(text.contains(QStringLiteral("4th"))) << "the 2025 season is not shown";
}

TEST_F(SeasonEarningsTest, TheMenuOpensTheNewestSeasonAndThePickerShowsAnother)
{
    ASSERT_TRUE(add(kSeasons));
    frmMain window;
    // Triggers the real menu action of the main window by its object name.
    window.findChild<QAction*>(QStringLiteral("mnuReportsSeasonEarnings"))->trigger();
    // When scores exist, opening the report shows no message box.
    EXPECT_TRUE(MessageBox::records().isEmpty());
    auto* report = window.findChild<rptSeasonEarnings*>(QStringLiteral("rptSeasonEarnings"));
    ASSERT_TRUE(report);
    EXPECT_EQ(report->windowTitle(), QStringLiteral("Spurvane  -  Season Earnings"));
    QComboBox* picker = report->seasonPicker();
    QStringList entries;
    for (int index = 0; index < picker->count(); ++index)
        entries.append(picker->itemText(index));
    // The picker shows each year newest first, then "All Seasons".
    EXPECT_EQ(entries, QStringList({QStringLiteral("2026"), QStringLiteral("2025"), QStringLiteral("All Seasons")}));
    // The report opens on the newest year.
    EXPECT_EQ(report->season(), std::optional<int>(2026));
    EXPECT_EQ(report->document().rowCount(), 3);
    bool buddied = false;
    for (const QLabel* each : report->findChildren<QLabel*>())
        buddied = buddied || (each->buddy() == picker && each->text() == QStringLiteral("S&eason:"));
    EXPECT_TRUE(buddied);
    EXPECT_EQ(picker->accessibleName(), QStringLiteral("Season"));

    picker->setCurrentIndex(picker->findText(QStringLiteral("2025")));
    EXPECT_EQ(report->season(), std::optional<int>(2025));
    // Each choice rebuilds the document: 2025 has only Wade's one season.
    EXPECT_EQ(report->document().rowCount(), 1);
    picker->setCurrentIndex(picker->findText(QStringLiteral("All Seasons")));
    // "All Seasons" has no single year, so `season()` is empty.
    EXPECT_FALSE(report->season());
    EXPECT_EQ(report->document().rowCount(), 4);
    // The preview must be refreshed along with the document, not left showing the earlier season's
    // pages.
    EXPECT_EQ(report->preview()->pageCount(), report->document().pageCount());
}

TEST_F(SeasonEarningsTest, WithoutScoresTheMenuRefusesWithTheScoresWarning)
{
    frmMain window;
    // No scores were added in this test, so the record book holds none.
    window.findChild<QAction*>(QStringLiteral("mnuReportsSeasonEarnings"))->trigger();
    ASSERT_EQ(MessageBox::records().size(), 1);
    // The warning text must match exactly, including its trailing space.
    EXPECT_EQ(MessageBox::records().first().text, QStringLiteral("No Score Records Were Found! "));
    // On refusal the report window is never added to the workspace.
    EXPECT_TRUE(window.workspace()->subWindowList().isEmpty());
}
