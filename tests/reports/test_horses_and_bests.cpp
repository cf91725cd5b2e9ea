/*
 * Checks the horse records and personal bests figures, their printed and CSV reports, the new-best
 * announcement on saving or updating a score, horse-name completion, horse renaming and merging,
 * and the per-horse progress chart, all against one fixed set of seven runs. Each test stores
 * kRuns with addScores. It then reads the scores back through DataReport or a raw Connection, or
 * drives the main window's menus and forms, and compares the outcome with figures worked out by
 * hand. MessageBox keeps a record of each box it shows and takes queued answers, so tests clear
 * its records before an action and read them afterwards. Loops over case tables share one database
 * and one window, so each case sees the changes made by the cases before it.
 */
#include "ReportTestData.h"

#include "Connection.h"
#include "Csv.h"
#include "DataReport.h"
#include "DatabasePassword.h"
#include "FileChooser.h"
#include "HorseNames.h"
#include "HorseRecords.h"
#include "HorseRecordsLayout.h"
#include "MdiWorkspace.h"
#include "MessageBox.h"
#include "NewBestAnnouncement.h"
#include "PersonalBests.h"
#include "PersonalBestsLayout.h"
#include "ProgramTest.h"
#include "RecordListView.h"
#include "ReportDocument.h"
#include "ReportWindows.h"
#include "SeasonPickedReport.h"
#include "ShownDate.h"
#include "frmAddScores.h"
#include "frmMain.h"
#include "frmProgressChart.h"
#include "frmRenameHorse.h"
#include "frmUpdateScores.h"

#include <QAction>
#include <QComboBox>
#include <QCompleter>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>
#include <QStringListModel>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace {
// These constants are shared by kRuns and the expected strings, so the names in the data and in
// the checks cannot drift apart.
const QString kAmy = QStringLiteral("Amy Adams");
const QString kWade = QStringLiteral("Wade Harlan");
const QString kBarrels = QStringLiteral("Barrel Racing");
const QString kRoping = QStringLiteral("Tie-Down Roping");
const QString kBulls = QStringLiteral("Bull Riding");

// Builds one score row. Wade gets contestant ID C-2 and everyone else gets C-3; these are the IDs
// the tests pass to env->addContestant for Wade Harlan and Amy Adams.
ScoreRow run(const QString& contestant, const QString& eventType, double points, double time, const QString& horse,
             const QString& place, double award, QDate date, const QString& city)
{
    ScoreRow row;
    row.contestant = contestant;
    row.contestantID = contestant == kWade ? QStringLiteral("C-2") : QStringLiteral("C-3");
    row.eventType = eventType;
    row.points = points;
    row.time = time;
    row.horse = horse;
    row.place = place;
    row.award = award;
    row.date = date;
    row.city = city;
    return row;
}

// Worked out by hand in the tests below. One horse under three spellings ("Dash", "dash ", "DASH"), ridden by Amy
// in barrel racing and by Wade in tie-down roping; times and points mixed; placings "1st", "10th", "2nd", "Avg";
// a cheque of 0; Wade's bull rides name no horse.
const QList<ScoreRow> kRuns = {
    run(kAmy, kBarrels, 0, 15.02, QStringLiteral("Dash"), QStringLiteral("2nd"), 400, QDate(2025, 7, 4),
        QStringLiteral("Cody")),
    run(kAmy, kBarrels, 0, 14.87, QStringLiteral("dash "), QStringLiteral("1st"), 1200, QDate(2025, 8, 10),
        QStringLiteral("Sheridan")),
    run(kAmy, kBarrels, 0, 16.1, QStringLiteral("Rocket"), QString(), 0, QDate(2026, 4, 11), QStringLiteral("Guthrie")),
    run(kAmy, kBarrels, 0, 15.5, QStringLiteral("DASH"), QStringLiteral("10th"), 0, QDate(2026, 5, 1),
        QStringLiteral("Cody")),
    run(kWade, kRoping, 0, 9.8, QStringLiteral("Dash"), QStringLiteral("Avg"), 300, QDate(2026, 6, 13),
        QStringLiteral("Pecos")),
    run(kWade, kBulls, 80, 0, QString(), QStringLiteral("2nd"), 1250.5, QDate(2026, 3, 7), QStringLiteral("Ogden")),
    run(kWade, kBulls, 86.5, 0, QString(), QStringLiteral("1st"), 2000, QDate(2026, 5, 2), QStringLiteral("Reno")),
};

// The fixture adds, on top of ProgramTest, a way to read the stored scores back and a lookup into
// a horse's figure lines.
class HorsesAndBestsTest : public ProgramTest {
protected:
    // The report windows' data source is released before the base TearDown runs, so it is let go
    // while the test environment still exists.
    void TearDown() override
    {
        ReportWindows::releaseDataSource();
        ProgramTest::TearDown();
    }

    // This is the rodeo database inside the test environment's app folder; storedScores and the
    // raw Connection checks open this same file.
    QString databasePath() const { return env->appFolder().filePath(QStringLiteral("events/rodeo.mdb")); }

    // Reads the scores back as DataReport sees them, so the figures come from what was stored
    // (horse names already trimmed, for example) and not from kRuns. It uses EXPECT because it
    // returns a value; callers ASSERT the result before using it.
    RecordSetPtr storedScores()
    {
        DataReport source(databasePath());
        RecordSetPtr scores = source.scoreDetails();
        EXPECT_TRUE(scores) << source.lastError().description.toStdString();
        return scores;
    }

    // Returns the first line with that name, or nullptr if there is none. The pointer points into
    // the list, so it stays valid only while that list lives unchanged.
    const HorseRecord::Figures* line(const QList<HorseRecord::Figures>& lines, const QString& name)
    {
        for (const HorseRecord::Figures& figures : lines)
            if (figures.name == name)
                return &figures;
        return nullptr;
    }
};
} // namespace

TEST_F(HorsesAndBestsTest, HorseRecordsAsWorkedOutByHand)
{
    ASSERT_TRUE(addScores(*env->rodeo(), kRuns));
    const RecordSetPtr scores = storedScores();
    ASSERT_TRUE(scores);
    const QList<HorseRecord> horses = HorseRecord::of(*scores);
    ASSERT_EQ(horses.size(), 2) << "three spellings are one horse; a score without a horse is none";
    const HorseRecord& dash = horses.at(0);
    // "Dash" is the spelling used by two runs (Amy's on 7/4/2025 and Wade's roping run), while
    // "dash" and "DASH" are used by one run each.
    EXPECT_EQ(dash.horse, QStringLiteral("Dash")) << "the most used spelling";
    EXPECT_EQ(horses.at(1).horse, QStringLiteral("Rocket"));
    // Four runs: Amy's three barrel runs on Dash under any spelling, plus Wade's roping run.
    EXPECT_EQ(dash.total.runs, 4);
    EXPECT_EQ(dash.eventTypes, QStringList({kBarrels, kRoping}));
    EXPECT_EQ(dash.riders, QStringList({kAmy, kWade}));
    EXPECT_EQ(dash.firstRun, QDate(2025, 7, 4));
    EXPECT_EQ(dash.lastRun, QDate(2026, 6, 13));
    // Only "1st" and "2nd" occur among Dash's placings, so thirds stays 0.
    EXPECT_EQ(dash.total.firsts, 1);
    EXPECT_EQ(dash.total.seconds, 1);
    EXPECT_EQ(dash.total.thirds, 0);
    EXPECT_EQ(dash.total.otherPlaces, 2) << "\"10th\" and \"Avg\"";
    // The cheques are 400 + 1200 + 0 + 300 = 1,900.00 dollars, kept in cents as 190000.
    EXPECT_EQ(dash.total.prizeCents, 190000);
    // Every Dash run is timed and has 0 points, so no best points is expected.
    EXPECT_FALSE(dash.total.bestPoints);

    // The barrel runs on Dash are 15.02, 14.87 and 15.5, so the best is 14.87 and the average is
    // 45.39 / 3 = 15.13.
    const HorseRecord::Figures* barrels = line(dash.byEventType, kBarrels);
    ASSERT_TRUE(barrels);
    EXPECT_EQ(barrels->runs, 3);
    EXPECT_NEAR(*barrels->bestTime, 14.87, 0.0001);
    EXPECT_NEAR(*barrels->averageTime, (15.02 + 14.87 + 15.5) / 3, 0.0001);
    const HorseRecord::Figures* roping = line(dash.byEventType, kRoping);
    ASSERT_TRUE(roping);
    EXPECT_EQ(roping->runs, 1);
    EXPECT_NEAR(*roping->bestTime, 9.8, 0.0001);

    // Seasons follow the calendar year of the run date, oldest first here. 2025 holds the 400 and
    // 1200 cheques (160000 cents); 2026 holds DASH's 0 and the roping run's 300 (30000 cents).
    ASSERT_EQ(dash.bySeason.size(), 2);
    EXPECT_EQ(dash.bySeason.at(0).name, QStringLiteral("2025"));
    EXPECT_EQ(dash.bySeason.at(0).runs, 2);
    EXPECT_EQ(dash.bySeason.at(0).prizeCents, 160000);
    EXPECT_EQ(dash.bySeason.at(1).runs, 2);
    EXPECT_EQ(dash.bySeason.at(1).prizeCents, 30000);

    // One season: only its runs.
    const QList<HorseRecord> season2025 = HorseRecord::of(*scores, 2025);
    // In 2025 only Dash ran, twice, both times with Amy; Rocket's 2026 run drops out.
    ASSERT_EQ(season2025.size(), 1);
    EXPECT_EQ(season2025.at(0).total.runs, 2);
    EXPECT_EQ(season2025.at(0).riders, QStringList({kAmy}));
    // Seasons are listed newest first, the same order the season picker shows above its All
    // Seasons entry.
    EXPECT_EQ(HorseRecord::seasons(*scores), QList<int>({2026, 2025}));

    // Each row is matched as one line of the extracted PDF text, with its cells separated by
    // single spaces.
    const QString text = pdfText(ReportDocument(HorseRecordsLayout::definition(QStringLiteral("All Seasons")),
                                                HorseRecordsLayout::rows(horses)));
    EXPECT_TRUE(text.contains(QStringLiteral("Horse Records - All Seasons"))) << text.toStdString();
    EXPECT_LT(text.indexOf(QStringLiteral("\nDash\n")), text.indexOf(QStringLiteral("\nRocket\n")))
        << text.toStdString();
    // The All Runs row holds runs, 1st, 2nd, 3rd, other and prize money; the empty time and points
    // cells add no text.
    EXPECT_TRUE(text.contains(QStringLiteral("All Runs 4 1 1 0 2 $1,900.00"))) << text.toStdString();
    // The Barrel Racing row adds best and average time to three decimals, and counts "10th" as its
    // one other place.
    EXPECT_TRUE(text.contains(QStringLiteral("Barrel Racing 3 14.870 15.130 1 1 0 1 $1,600.00"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("Season 2025 2 1 1 0 0 $1,600.00"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("Amy Adams, Wade Harlan"))) << text.toStdString();
}

TEST_F(HorsesAndBestsTest, PersonalBestsAsWorkedOutByHand)
{
    ASSERT_TRUE(addScores(*env->rodeo(), kRuns));
    const RecordSetPtr scores = storedScores();
    ASSERT_TRUE(scores);
    // One entry per contestant and event type that has a run, ordered by contestant and then by
    // event type, so Bull Riding comes before Tie-Down Roping.
    const QList<PersonalBests> all = PersonalBests::of(*scores);
    ASSERT_EQ(all.size(), 3);
    EXPECT_EQ(all.at(0).contestant, kAmy);
    EXPECT_EQ(all.at(1).eventType, kBulls);
    EXPECT_EQ(all.at(2).eventType, kRoping);

    const PersonalBests& amy = all.at(0);
    ASSERT_TRUE(amy.fastestTime);
    EXPECT_NEAR(amy.fastestTime->value, 14.87, 0.0001);
    EXPECT_EQ(amy.fastestTime->date, QDate(2025, 8, 10));
    EXPECT_EQ(amy.fastestTime->city, QStringLiteral("Sheridan"));
    // The horse is given as stored: "dash" with its trailing blank gone, not merged into the most
    // used spelling as in horse records.
    EXPECT_EQ(amy.fastestTime->horse, QStringLiteral("dash"));
    EXPECT_FALSE(amy.highestPoints);
    ASSERT_TRUE(amy.biggestCheque);
    EXPECT_NEAR(amy.biggestCheque->value, 1200.0, 0.001);
    ASSERT_TRUE(amy.bestPlacing);
    EXPECT_EQ(amy.bestPlacing->place, QStringLiteral("1st"));
    // Wins counts "1st" placings; Amy's 14.87 run is her only one.
    EXPECT_EQ(amy.wins, 1);

    const PersonalBests& bulls = all.at(1);
    ASSERT_TRUE(bulls.highestPoints);
    EXPECT_NEAR(bulls.highestPoints->value, 86.5, 0.0001);
    EXPECT_EQ(bulls.highestPoints->city, QStringLiteral("Reno"));
    EXPECT_FALSE(bulls.fastestTime);
    EXPECT_EQ(bulls.wins, 1);
    const PersonalBests& roping = all.at(2);
    EXPECT_FALSE(roping.bestPlacing) << "\"Avg\" has no number to rank";
    EXPECT_EQ(roping.wins, 0);

    // The 2026 season of Amy: no cheque above 0, "10th" her best placing.
    const QList<PersonalBests> season = PersonalBests::of(*scores, 2026);
    ASSERT_FALSE(season.isEmpty());
    const PersonalBests& amy2026 = season.at(0);
    // Amy's 2026 runs are Rocket at 16.1 and DASH at 15.5, so 15.5 is fastest and keeps the DASH
    // spelling. Both cheques are 0, and the Rocket run has no placing, which leaves "10th".
    EXPECT_NEAR(amy2026.fastestTime->value, 15.5, 0.0001);
    EXPECT_EQ(amy2026.fastestTime->horse, QStringLiteral("DASH"));
    EXPECT_FALSE(amy2026.biggestCheque) << "a cheque of 0 is no cheque";
    EXPECT_EQ(amy2026.bestPlacing->place, QStringLiteral("10th"));
    EXPECT_EQ(amy2026.wins, 0);

    const QString text = pdfText(
        ReportDocument(PersonalBestsLayout::definition(QStringLiteral("All Seasons")), PersonalBestsLayout::rows(all)));
    EXPECT_TRUE(text.contains(QStringLiteral("Personal Bests - All Seasons"))) << text.toStdString();
    // The date is formatted through ShownDate, so the check holds whatever the short date form is.
    const QString day = ShownDate::shortText(QDate(2025, 8, 10));
    // The fastest-time row gives event type and wins, then the kind of best, its value, date, city
    // and horse.
    EXPECT_TRUE(text.contains(QStringLiteral("Barrel Racing 1 Fastest Time 14.870 %1 Sheridan dash").arg(day)))
        << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("Biggest Cheque $1,200.00"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("Highest Points 86.50"))) << text.toStdString();
    EXPECT_LT(text.indexOf(kAmy), text.indexOf(kWade));
}

TEST_F(HorsesAndBestsTest, BothReportsOpenFromTheMenuOnAllSeasonsListedLast)
{
    ASSERT_TRUE(addScores(*env->rodeo(), kRuns));
    frmMain window;
    // allRows and rows2025 are the document row counts for All Seasons and for 2025. For personal
    // bests in 2025, only Amy's barrel runs count, giving three lines: fastest 14.87, cheque 1200
    // and placing 1st.
    const struct {
        const char* menu;
        const char* name;
        const char* title;
        int allRows;
        int rows2025;
    } reports[] = {
        // Dash: all runs, two event types, two seasons; Rocket: all runs, one event type, one season. In 2025 Dash
        // alone,
        // in barrel racing.
        {"mnuReportsHorseRecords", "rptHorseRecords", "Spurvane  -  Horse Records", 8, 3},
        // Amy's barrel racing three lines; Wade's bull riding three and roping two.
        {"mnuReportsPersonalBests", "rptPersonalBests", "Spurvane  -  Personal Bests", 8, 3},
    };
    for (const auto& each : reports) {
        window.findChild<QAction*>(QLatin1String(each.menu))->trigger();
        EXPECT_TRUE(MessageBox::records().isEmpty());
        // The report window is found by object name among the main window's children, so the menu
        // action must have created it.
        auto* report = window.findChild<SeasonPickedReport*>(QLatin1String(each.name));
        ASSERT_TRUE(report) << each.name;
        EXPECT_EQ(report->windowTitle(), QLatin1String(each.title));
        QComboBox* picker = report->seasonPicker();
        QStringList entries;
        // The picker should list seasons newest first with All Seasons last; All Seasons is also
        // the default, so season() is empty.
        for (int index = 0; index < picker->count(); ++index)
            entries.append(picker->itemText(index));
        EXPECT_EQ(entries,
                  QStringList({QStringLiteral("2026"), QStringLiteral("2025"), QStringLiteral("All Seasons")}));
        EXPECT_EQ(picker->currentText(), QStringLiteral("All Seasons"));
        EXPECT_FALSE(report->season());
        EXPECT_EQ(report->document().rowCount(), each.allRows) << each.name;
        EXPECT_EQ(picker->accessibleName(), QStringLiteral("Season"));
        // Picking 2025 by its text is expected to rebuild the document with no further action.
        picker->setCurrentIndex(picker->findText(QStringLiteral("2025")));
        EXPECT_EQ(report->document().rowCount(), each.rows2025) << each.name;
    }
}

// Saves a score through the add scores form of the main window, as a user does; the answer shown is last.
void saveThroughForm(frmMain& window, const QString& contestant, const QString& eventType, const QString& time,
                     const QString& points, QDate day)
{
    // The add scores form is opened only once and then reused, so each save overwrites the fields
    // left by the one before.
    auto* form = window.findChild<frmAddScores*>(QStringLiteral("frmAddScores"));
    if (!form) {
        window.findChild<QAction*>(QStringLiteral("mnuFileAddScores"))->trigger();
        form = window.findChild<frmAddScores*>(QStringLiteral("frmAddScores"));
    }
    ASSERT_TRUE(form);
    auto* contestants = form->findChild<QComboBox*>(QStringLiteral("cboBox(0)"));
    auto* eventTypes = form->findChild<QComboBox*>(QStringLiteral("cboBox(1)"));
    // findText gives -1 for a name missing from the list, and setting index -1 leaves nothing
    // picked.
    contestants->setCurrentIndex(contestants->findText(contestant));
    eventTypes->setCurrentIndex(eventTypes->findText(eventType));
    form->findChild<QDateEdit*>(QStringLiteral("datBox"))->setDate(day);
    // Every save is made in Guymon, which later announcements name as the place of a beaten best.
    form->findChild<QLineEdit*>(QStringLiteral("txtBox(0)"))->setText(QStringLiteral("Guymon"));
    // optBox(1) marks the score as a time and optBox(0) as points; txtBox(1) then takes the time
    // or, when there is none, the points.
    form->findChild<QRadioButton*>(time.isEmpty() ? QStringLiteral("optBox(0)") : QStringLiteral("optBox(1)"))
        ->setChecked(true);
    form->findChild<QLineEdit*>(QStringLiteral("txtBox(1)"))->setText(time.isEmpty() ? points : time);
    // Records are cleared first, so the last record is the answer to this save.
    MessageBox::clearRecords();
    QTest::mouseClick(form->findChild<QPushButton*>(QStringLiteral("cmdSave")), Qt::LeftButton);
    // An ASSERT here ends only this helper; callers check HasFatalFailure to stop.
    ASSERT_FALSE(MessageBox::records().isEmpty());
    EXPECT_TRUE(MessageBox::records().last().text.startsWith(QStringLiteral("Score Saved "))) << "not saved";
}

// A new best is told with the answer to the save, as its second paragraph, and stays until the box is closed.
QString savedAnswerWith(const QString& done, const QString& announcement)
{
    // Joins the announcement after a blank line made of two CRLF pairs; with no announcement the
    // answer is returned unchanged.
    return announcement.isEmpty() ? done : done + QStringLiteral("\r\n\r\n") + announcement;
}

TEST_F(HorsesAndBestsTest, TheStatusBarTellsANewBestAndStaysSilentOtherwise)
{
    // The IDs match the ones run() gives, so both contestants are on file before any score is
    // saved through the form.
    ASSERT_TRUE(env->addContestant(QStringLiteral("C-2"), QStringLiteral("Wade"), QStringLiteral("Harlan")));
    ASSERT_TRUE(env->addContestant(QStringLiteral("C-3"), QStringLiteral("Amy"), QStringLiteral("Adams")));
    ASSERT_TRUE(addScores(*env->rodeo(), kRuns));
    frmMain window;
    // Every case saves on 9/1/2026 and keeps its score. Equal to the best is silent, because only
    // a strictly better score is announced. 14.41 is compared with the 14.5 saved in Guymon by the
    // case before. A first Goat Tying score has no earlier best to beat. Wade's 13 in barrel
    // racing is his first barrel run, and Amy's times are not his.
    const struct {
        const char* what;
        QString contestant;
        QString eventType;
        QString time;
        QString points;
        QString announcement;
    } cases[] = {
        {"a slower time", kAmy, kBarrels, "15.9", "", ""},
        {"a time equal to the best", kAmy, kBarrels, "14.87", "", ""},
        {"a faster time", kAmy, kBarrels, "14.5", "",
         "New personal best for Amy Adams in Barrel Racing: 14.500 (was 14.870, Sheridan, 8/10/2025)"},
        {"the next faster time beats the new best", kAmy, kBarrels, "14.41", "",
         "New personal best for Amy Adams in Barrel Racing: 14.410 (was 14.500, Guymon, 9/1/2026)"},
        {"the first score of an event type", kAmy, QStringLiteral("Goat Tying"), "9", "", ""},
        {"lower points", kWade, kBulls, "", "85", ""},
        {"higher points", kWade, kBulls, "", "88.25",
         "New personal best for Wade Harlan in Bull Riding: 88.25 (was 86.50, Reno, 5/2/2026)"},
        {"another contestant's best is not the rider's", kWade, kBarrels, "13", "", ""},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.what);
        // Cleared for each case so that a message left by an earlier save cannot pass for this
        // one.
        window.statusBar()->clearMessage();
        saveThroughForm(window, each.contestant, each.eventType, each.time, each.points, QDate(2026, 9, 1));
        // The helper's ASSERTs return only from the helper; this return stops the loop after one
        // of them has failed.
        if (HasFatalFailure())
            return;
        EXPECT_EQ(window.statusBar()->currentMessage(), each.announcement);
        const MessageBox::Record& answer = MessageBox::records().last();
        EXPECT_EQ(answer.text, savedAnswerWith(QStringLiteral("Score Saved "), each.announcement));
        EXPECT_EQ(answer.icon, MessageBox::Icon::Information);
    }
}

TEST_F(HorsesAndBestsTest, TheUpdateFormTellsANewBestWithItsAnswer)
{
    ASSERT_TRUE(addScores(*env->rodeo(), kRuns));
    frmMain window;
    window.findChild<QAction*>(QStringLiteral("mnuUtilsUpdateScores"))->trigger();
    auto* form = window.findChild<frmUpdateScores*>(QStringLiteral("frmUpdateScores"));
    ASSERT_TRUE(form);
    auto* list = form->findChild<RecordListView*>(QStringLiteral("lvScores"));
    auto* score = form->findChild<QLineEdit*>(QStringLiteral("txtBox(1)"));
    // S-3 goes to 15.1, still above the 14.87 best. S-4 goes from 15.50 to 14.2, below it, so the
    // announcement names the 14.870 from Sheridan as the old best.
    const struct {
        const char* what;
        // Amy's barrel runs: S-3 16.10 at Guthrie, S-4 15.50 at Cody.
        QString scoreID;
        QString time;
        QString announcement;
    } cases[] = {
        {"still slower than the best", "S-3", "15.1", ""},
        {"faster than every other run", "S-4", "14.2",
         "New personal best for Amy Adams in Barrel Racing: 14.200 (was 14.870, Sheridan, 8/10/2025)"},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.what);
        int row = -1;
        // Scans every model row for the score ID. The model row is then turned into a view index
        // and scrolled into sight, so that its rectangle lies on the viewport when clicked.
        for (int at = 0; at < list->recordModel()->rowCount(); ++at) {
            if (list->recordModel()->key(at) == each.scoreID)
                row = at;
        }
        ASSERT_GE(row, 0);
        const QModelIndex index = list->viewIndex(row);
        list->scrollTo(index);
        QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, list->visualRect(index).center());
        // selectAll followed by keyClicks replaces the old score by typing, as a user does.
        score->selectAll();
        QTest::keyClicks(score, each.time);
        MessageBox::clearRecords();
        // Two Yes answers are queued and exactly two boxes are expected; the second is the save's
        // answer, which ends by asking whether to update another score.
        MessageBox::setNextAnswers({MessageBox::Answer::Yes, MessageBox::Answer::Yes});
        QTest::mouseClick(form->findChild<QPushButton*>(QStringLiteral("cmdSave")), Qt::LeftButton);
        ASSERT_EQ(MessageBox::records().size(), 2);
        EXPECT_EQ(MessageBox::records().at(1).text,
                  savedAnswerWith(QStringLiteral("Contestant's Score Updated! "), each.announcement) +
                      QStringLiteral("\r\n\r\nDo you want to update another score? "));
    }
}

TEST_F(HorsesAndBestsTest, AnUpdatedScoreIsComparedWithTheOtherScoresOnly)
{
    ASSERT_TRUE(addScores(*env->rodeo(), kRuns));
    // The announcement is checked straight on a connection to the database file, without any form.
    Connection connection(databasePath(), DatabasePassword::read());
    ASSERT_TRUE(connection.open());
    // S-2 is the best itself (14.87): against the others (15.02 the best of them) it is a new best.
    EXPECT_EQ(NewBestAnnouncement::text(connection, QStringLiteral("S-2")),
              QStringLiteral("New personal best for Amy Adams in Barrel Racing: 14.870 (was 15.020, Cody, 7/4/2025)"));
    // S-4's 15.5 is slower than 14.87, the best of Amy's other barrel runs, so nothing is
    // announced.
    EXPECT_EQ(NewBestAnnouncement::text(connection, QStringLiteral("S-4")), QString());
    // An unknown score ID gives empty text as well.
    EXPECT_EQ(NewBestAnnouncement::text(connection, QStringLiteral("S-99")), QString());
}

TEST_F(HorsesAndBestsTest, TheScoreFormsOfferEachHorseOnceUnderItsMostUsedSpelling)
{
    ASSERT_TRUE(env->addContestant(QStringLiteral("C-3"), QStringLiteral("Amy"), QStringLiteral("Adams")));
    ASSERT_TRUE(addScores(*env->rodeo(), kRuns));
    frmMain window;
    for (const char* menu : {"mnuFileAddScores", "mnuUtilsUpdateScores"}) {
        window.findChild<QAction*>(QLatin1String(menu))->trigger();
        // The form just opened is the workspace's active subwindow.
        QWidget* form = window.workspace()->activeSubWindow()->widget();
        auto* horse = form->findChild<QLineEdit*>(QStringLiteral("txtBox(6)"));
        ASSERT_TRUE(horse && horse->completer()) << menu;
        auto* model = qobject_cast<QStringListModel*>(horse->completer()->model());
        ASSERT_TRUE(model) << menu;
        EXPECT_EQ(model->stringList(), QStringList({QStringLiteral("Dash"), QStringLiteral("Rocket")})) << menu;
        // The lowercase prefix "da" is expected to complete to "Dash", so matching ignores case.
        horse->completer()->setCompletionPrefix(QStringLiteral("da"));
        EXPECT_EQ(horse->completer()->currentCompletion(), QStringLiteral("Dash")) << menu;
    }
}

TEST_F(HorsesAndBestsTest, RenamingAHorseChangesEverySpellingInOneTransaction)
{
    ASSERT_TRUE(addScores(*env->rodeo(), kRuns));
    // Joins every score's horse in ID order with '|'; the two bull rides give the empty fields at
    // the end.
    auto horsesOfScores = [this] {
        Connection connection(databasePath(), DatabasePassword::read());
        RecordSetPtr rows;
        EXPECT_TRUE(
            connection.open() &&
            connection.execute(
                QStringLiteral("SELECT group_concat(Horse, '|') FROM (SELECT Horse FROM tblScores ORDER BY ID)"), {},
                &rows));
        return rows ? rows->value(0, 0).toString() : QString();
    };
    const QString before = horsesOfScores();
    // The data library stores the horse without its surrounding blanks.
    ASSERT_EQ(before, QStringLiteral("Dash|dash|Rocket|DASH|Dash||"));

    // The engine refuses the fourth score: the scores changed before it go back too.
    {
        // The connection lives only inside this block, so it is closed before the rename uses the
        // database.
        Connection connection(databasePath(), DatabasePassword::read());
        ASSERT_TRUE(connection.open());
        // The trigger aborts any horse change to S-4, the DASH run.
        ASSERT_TRUE(
            connection.execute(QStringLiteral("CREATE TRIGGER refuseFourth BEFORE UPDATE OF Horse ON tblScores "
                                              "WHEN OLD.ScoreID = 'S-4' BEGIN SELECT RAISE(ABORT, 'no'); END;")));
    }
    const HorseName dash = HorseName::of(env->rodeo()->LoadHorses()).first();
    ASSERT_EQ(dash.name, QStringLiteral("Dash"));
    EXPECT_EQ(dash.runs, 4);
    // Renaming to "Dash" would change only "dash" and "DASH"; the two runs already spelled "Dash"
    // are left as they are.
    EXPECT_EQ(dash.runsChangedBy(QStringLiteral("Dash")), 2);
    MessageBox::clearRecords();
    // All of Dash's spellings are passed, so the rename reaches S-4 and hits the trigger; every
    // change made before it must be undone.
    EXPECT_FALSE(env->rodeo()->RenameHorse(dash.spellings, QStringLiteral("Dash Away")));
    EXPECT_FALSE(MessageBox::records().isEmpty()) << "the failure is reported";
    EXPECT_EQ(horsesOfScores(), before);

    {
        Connection connection(databasePath(), DatabasePassword::read());
        ASSERT_TRUE(connection.open() && connection.execute(QStringLiteral("DROP TRIGGER refuseFourth;")));
    }
    // The blanks around the new name are dropped when it is stored, and every Dash spelling
    // becomes "Dash Away".
    EXPECT_TRUE(env->rodeo()->RenameHorse(dash.spellings, QStringLiteral(" Dash Away ")));
    EXPECT_EQ(horsesOfScores(), QStringLiteral("Dash Away|Dash Away|Rocket|Dash Away|Dash Away||"));
}

TEST_F(HorsesAndBestsTest, RenameHorseAsksNamingTheScoresThatChangeAndMergesIntoAnotherHorse)
{
    ASSERT_TRUE(addScores(*env->rodeo(), kRuns));
    frmMain window;
    // Lists each horse as its shown name and run count, in LoadHorses' order.
    auto spellings = [this] {
        QStringList names;
        for (const HorseName& horse : HorseName::of(env->rodeo()->LoadHorses()))
            names << QStringLiteral("%1 %2").arg(horse.name).arg(horse.runs);
        return names;
    };
    // The cases run in order on one database. Renaming "Dash" to "Dash" counts only the 2 runs
    // spelled differently. "rocket" matches the existing Rocket regardless of case, so the
    // question says merge, and all 4 Dash runs take Rocket's spelling, leaving Rocket with 5.
    const struct {
        const char* what;
        QString newName;
        MessageBox::Answer answer;
        QString question;
        QStringList after;
    } cases[] = {
        {"answering No changes nothing",
         QStringLiteral("Dash Away"),
         MessageBox::Answer::No,
         "Rename the horse \"Dash\" to \"Dash Away\"? 4 score(s) will be changed. ",
         {QStringLiteral("Dash 4"), QStringLiteral("Rocket 1")}},
        {"one spelling for all",
         QStringLiteral("Dash"),
         MessageBox::Answer::Yes,
         "Rename the horse \"Dash\" to \"Dash\"? 2 score(s) will be changed. ",
         {QStringLiteral("Dash 4"), QStringLiteral("Rocket 1")}},
        {"a merge takes the other horse's name",
         QStringLiteral("rocket"),
         MessageBox::Answer::Yes,
         "Merge the horse \"Dash\" into \"Rocket\"? 4 score(s) will be changed. ",
         {QStringLiteral("Rocket 5")}},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.what);
        // A new dialog is made for each case; the horse is picked by its text and the new name is
        // set before save().
        frmRenameHorse dialog(&window);
        dialog.horses()->setCurrentIndex(dialog.horses()->findText(QStringLiteral("Dash")));
        dialog.newName()->setText(each.newName);
        MessageBox::clearRecords();
        MessageBox::setNextAnswer(each.answer);
        dialog.save();
        ASSERT_EQ(MessageBox::records().size(), 1);
        EXPECT_EQ(MessageBox::records().first().text, each.question);
        EXPECT_EQ(spellings(), each.after);
        // Yes is expected to accept the dialog and No to reject it.
        EXPECT_EQ(dialog.result(), each.answer == MessageBox::Answer::Yes ? QDialog::Accepted : QDialog::Rejected);
    }
    // Nothing to change is said, not asked.
    frmRenameHorse dialog(&window);
    dialog.newName()->setText(QStringLiteral("Rocket"));
    MessageBox::clearRecords();
    dialog.save();
    ASSERT_EQ(MessageBox::records().size(), 1);
    EXPECT_EQ(MessageBox::records().first().text, QStringLiteral("The horse already has that name! "));
}

TEST_F(HorsesAndBestsTest, TheProgressChartDrawsAllHorsesOrOne)
{
    ASSERT_TRUE(env->addContestant(QStringLiteral("C-3"), QStringLiteral("Amy"), QStringLiteral("Adams")));
    ASSERT_TRUE(addScores(*env->rodeo(), kRuns));
    frmMain window;
    window.findChild<QAction*>(QStringLiteral("mnuReportsProgressChart"))->trigger();
    auto* chart = window.findChild<frmProgressChart*>(QStringLiteral("frmProgressChart"));
    ASSERT_TRUE(chart);
    auto* contestants = chart->findChild<QComboBox*>(QStringLiteral("cboContestant"));
    // The chart draws one contestant's runs; with Amy picked, it shows her four barrel runs and
    // leaves out Wade's roping run on Dash.
    contestants->setCurrentIndex(contestants->findText(kAmy));
    auto* horses = chart->findChild<QComboBox*>(QStringLiteral("cboHorse"));
    ASSERT_TRUE(horses);
    QStringList entries;
    for (int index = 0; index < horses->count(); ++index)
        entries.append(horses->itemText(index));
    // All horses comes first, then each horse once under its most used spelling.
    EXPECT_EQ(entries, QStringList({QStringLiteral("All horses"), QStringLiteral("Dash"), QStringLiteral("Rocket")}));
    EXPECT_EQ(horses->accessibleName(), QStringLiteral("Horse"));
    EXPECT_EQ(chart->series().points.size(), 4);
    horses->setCurrentIndex(horses->findText(QStringLiteral("Dash")));
    EXPECT_EQ(chart->series().points.size(), 3) << "\"Dash\", \"dash \" and \"DASH\"";
    horses->setCurrentIndex(horses->findText(QStringLiteral("Rocket")));
    ASSERT_EQ(chart->series().points.size(), 1);
    // Rocket's single point is its 16.1 time.
    EXPECT_NEAR(chart->series().points.first().value, 16.1, 0.0001);
}

TEST_F(HorsesAndBestsTest, BothReportsExportOneCsvLinePerLineOfTheReport)
{
    ASSERT_TRUE(addScores(*env->rodeo(), kRuns));
    frmMain window;
    QTemporaryDir folder;
    // In test mode the file chooser returns queued choices, so each report queues its target path
    // before the export click.
    FileChooser::setTestMode(true);
    // Only the first lines are listed. Fields that contain commas are quoted, and dates are
    // written in ISO form. Amy's fastest-time and biggest-cheque lines share date, city and horse,
    // because the 1200 cheque came on her 14.87 run at Sheridan.
    const struct {
        const char* menu;
        const char* name;
        QStringList expected;
    } reports[] = {
        {"mnuReportsHorseRecords",
         "rptHorseRecords",
         {"Horse,First Run,Last Run,Event Types,Riders,Runs Of,Runs,Best Time,Avg Time,Best Points,Avg Points,1st,2nd,"
          "3rd,Other,Prize Money",
          "Dash,2025-07-04,2026-06-13,\"Barrel Racing, Tie-Down Roping\",\"Amy Adams, Wade Harlan\",All Runs,4,,,,,1,"
          "1,0,2,1900.00",
          "Dash,2025-07-04,2026-06-13,\"Barrel Racing, Tie-Down Roping\",\"Amy Adams, Wade Harlan\",Barrel Racing,3,"
          "14.870,15.130,,,1,1,0,1,1600.00"}},
        {"mnuReportsPersonalBests",
         "rptPersonalBests",
         {"Contestant,Event Type,Wins,Best,Time,Points,Prize Money,Place,Date,City,Horse",
          "Amy Adams,Barrel Racing,1,Fastest Time,14.870,,,,2025-08-10,Sheridan,dash",
          "Amy Adams,Barrel Racing,1,Biggest Cheque,,,1200.00,,2025-08-10,Sheridan,dash"}},
    };
    for (const auto& each : reports) {
        window.findChild<QAction*>(QLatin1String(each.menu))->trigger();
        auto* report = window.findChild<SeasonPickedReport*>(QLatin1String(each.name));
        ASSERT_TRUE(report) << each.name;
        const QString path = folder.filePath(QLatin1String(each.name) + QStringLiteral(".csv"));
        FileChooser::setNextChoices({{path, QString()}});
        QTest::mouseClick(report->findChild<QPushButton*>(QStringLiteral("cmdExportCsv")), Qt::LeftButton);
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << each.name;
        const QList<QStringList> lines = Csv::parse(file.readAll());
        // One CSV line per document row, plus the header line.
        EXPECT_EQ(lines.size(), report->document().rowCount() + 1) << each.name;
        // Each expected line ends with CRLF, and the whole is expected right after the byte order
        // mark at the start of report->csv().
        QByteArray expected;
        for (const QString& line : each.expected)
            expected += line.toUtf8() + "\r\n";
        const QByteArray written = report->csv();
        EXPECT_TRUE(written.startsWith(Csv::byteOrderMark() + expected)) << written.toStdString();
    }
    FileChooser::setTestMode(false);
}
