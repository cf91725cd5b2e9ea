/*
 * Drives the progress chart window through the main window's Reports menu, using a rodeo seeded
 * with fixed scores, and checks ProgressSeries' rules on hand-built record sets. The fixture seeds
 * kScores before each test and releases the report windows' data source afterwards. openChart
 * reaches the chart only through the menu action; tests then change the contestant and event type
 * boxes and read the drawn line series back by their object names, with x values as day starts in
 * milliseconds. Saving uses FileChooser's queued choices and recorded requests, and errors use
 * MessageBox's recorded messages.
 */
#include "ReportTestData.h"

#include "FileChooser.h"
#include "MdiWorkspace.h"
#include "MessageBox.h"
#include "ProgramTest.h"
#include "ProgressSeries.h"
#include "ReportWindows.h"
#include "frmMain.h"
#include "frmProgressChart.h"
#include "rptSeasonEarnings.h"

#include <QAction>
#include <QApplication>
#include <QChart>
#include <QComboBox>
#include <QDateTime>
#include <QDateTimeAxis>
#include <QImage>
#include <QLabel>
#include <QLineSeries>
#include <QMenu>
#include <QPushButton>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace {
// Puts the value in points only when the type is exactly "Points"; any other type, including an
// empty one, stores it as a time.
ScoreRow score(const QString& contestant, const QString& id, const QString& eventType, const QString& type,
               double value, QDate date)
{
    // Fields not set here keep ScoreRow's defaults, so each row has only one of points or time
    // filled.
    ScoreRow row;
    row.contestant = contestant;
    row.contestantID = id;
    row.eventType = eventType;
    row.type = type;
    (type == QLatin1String("Points") ? row.points : row.time) = value;
    row.date = date;
    return row;
}

const QString kWade = QStringLiteral("Wade Harlan");
const QString kAmy = QStringLiteral("Amy Adams");
const QString kBulls = QStringLiteral("Bull Riding");
const QString kRoping = QStringLiteral("Tie-Down Roping");
const QString kPoints = QStringLiteral("Points");
const QString kTime = QStringLiteral("Time");

// Wade rides bulls over two seasons (one ride without a score) and ropes once; Amy has one run.
const QList<ScoreRow> kScores = {
    score(kWade, QStringLiteral("C-2"), kBulls, kPoints, 80, QDate(2026, 5, 2)),
    score(kWade, QStringLiteral("C-2"), kBulls, kPoints, 72, QDate(2025, 6, 1)),
    score(kWade, QStringLiteral("C-2"), kBulls, kPoints, 0, QDate(2026, 6, 1)),
    score(kWade, QStringLiteral("C-2"), kBulls, kPoints, 86.5, QDate(2026, 3, 7)),
    score(kWade, QStringLiteral("C-2"), kBulls, kPoints, 76, QDate(2025, 8, 9)),
    score(kWade, QStringLiteral("C-2"), kRoping, kTime, 9.8, QDate(2026, 6, 13)),
    score(kAmy, QStringLiteral("C-3"), QStringLiteral("Barrel Racing"), kTime, 15.2, QDate(2026, 4, 11)),
};

// Lists the box's texts in index order, so comparisons also check the order in which the box
// offers them.
QStringList itemsOf(const QComboBox* box)
{
    QStringList items;
    for (int index = 0; index < box->count(); ++index)
        items.append(box->itemText(index));
    return items;
}

// Finds a series by object name rather than position, so the tests do not depend on the order in
// which the chart added them. An unknown name yields an empty list, and the comparison then fails
// without any cast.
QList<QPointF> pointsOf(const QChart* chart, const QString& seriesName)
{
    for (QAbstractSeries* series : chart->series())
        if (series->objectName() == seriesName)
            return static_cast<QLineSeries*>(series)->points();
    return {};
}

// Gives the chart's x value for a date: local midnight in milliseconds since the epoch, the unit a
// QDateTimeAxis works in.
qreal at(const QDate& date)
{
    return static_cast<qreal>(date.startOfDay().toMSecsSinceEpoch());
}

// The fixture seeds scores through the program's own rodeo, so the chart reads them the way it
// reads real data.
class ProgressChartTest : public ProgramTest {
protected:
    void SetUp() override
    {
        ProgramTest::SetUp();
        // An assertion here stops the test before any window opens on an unseeded rodeo.
        ASSERT_TRUE(addScores(*env->rodeo(), kScores));
    }
    void TearDown() override
    {
        // The shared data source is released first, while the base fixture's environment is still
        // in place.
        ReportWindows::releaseDataSource();
        ProgramTest::TearDown();
    }

    // Through the menu, as the user opens it.
    frmProgressChart* openChart(frmMain& window)
    {
        // The window is opened as the user does it: by triggering the Reports menu action, not by
        // constructing the form.
        window.findChild<QAction*>(QStringLiteral("mnuReportsProgressChart"))->trigger();
        // Opening must not raise any message box, such as one reporting missing data.
        EXPECT_TRUE(MessageBox::records().isEmpty());
        // Can return null when the action did not create the form; every caller asserts on it.
        return window.findChild<frmProgressChart*>(QStringLiteral("frmProgressChart"));
    }
};
} // namespace

TEST_F(ProgressChartTest, PointsByDateWithEachSeasonsAverage)
{
    frmMain window;
    frmProgressChart* chart = openChart(window);
    ASSERT_TRUE(chart);
    EXPECT_EQ(chart->windowTitle(), QStringLiteral("Spurvane  -  Progress Chart"));
    auto* contestants = chart->findChild<QComboBox*>(QStringLiteral("cboContestant"));
    auto* eventTypes = chart->findChild<QComboBox*>(QStringLiteral("cboEventType"));
    ASSERT_TRUE(contestants && eventTypes);
    // Amy comes before Wade even though kScores lists Wade first, so the box is sorted rather than
    // kept in insertion order.
    EXPECT_EQ(itemsOf(contestants), QStringList({kAmy, kWade}));
    contestants->setCurrentIndex(contestants->findText(kWade));
    EXPECT_EQ(itemsOf(eventTypes), QStringList({kBulls, kRoping})) << "only the event types Wade has scores in";
    eventTypes->setCurrentIndex(eventTypes->findText(kBulls));

    // In date order, the ride without a score left out.
    const ProgressSeries& series = chart->series();
    EXPECT_EQ(series.scoreType, kPoints);
    // Wade's bulls rows sorted by date. The 0-point ride on 2026-06-01 is absent, although it is
    // the latest row.
    const QList<QPointF> expected = {{at(QDate(2025, 6, 1)), 72},
                                     {at(QDate(2025, 8, 9)), 76},
                                     {at(QDate(2026, 3, 7)), 86.5},
                                     {at(QDate(2026, 5, 2)), 80}};
    EXPECT_EQ(pointsOf(chart->chart(), QStringLiteral("scores")), expected);
    // Each season's average from its first to its last event date.
    EXPECT_EQ(pointsOf(chart->chart(), QStringLiteral("average 2025")),
              QList<QPointF>({{at(QDate(2025, 6, 1)), 74}, {at(QDate(2025, 8, 9)), 74}}));
    // For 2026: (86.5 + 80) / 2 = 83.25. The zero ride is left out of the average as well, since
    // it would otherwise give (86.5 + 80 + 0) / 3.
    EXPECT_EQ(pointsOf(chart->chart(), QStringLiteral("average 2026")),
              QList<QPointF>({{at(QDate(2026, 3, 7)), 83.25}, {at(QDate(2026, 5, 2)), 83.25}}));
    EXPECT_EQ(chart->chart()->title(), kWade + QStringLiteral("  -  ") + kBulls);

    // Changing the event type alone redraws the chart and switches the score type to Wade's single
    // roping time.
    eventTypes->setCurrentIndex(eventTypes->findText(kRoping));
    EXPECT_EQ(chart->series().scoreType, kTime);
    EXPECT_EQ(pointsOf(chart->chart(), QStringLiteral("scores")), QList<QPointF>({{at(QDate(2026, 6, 13)), 9.8}}));
}

TEST(ProgressSeriesRule, TheKindOfMostScoresIsDrawnAndNothingWithoutValues)
{
    const QStringList columns = {QStringLiteral("ContestantID"), QStringLiteral("EventType"),
                                 QStringLiteral("ScoreType"),    QStringLiteral("PointScore"),
                                 QStringLiteral("TimeScore"),    QStringLiteral("EventDate")};
    // Each row's date differs only by day, so day order decides the drawing order.
    const auto moment = [](int day) { return QDateTime(QDate(2026, 1, day), QTime(0, 0)); };
    // Two times and one points score in the same event type; a lower-case type counts as a time.
    const RecordSet mixed(columns, {QStringLiteral("C-1"), QStringLiteral("Steer Wrestling"), QStringLiteral("Time"),
                                    0.0, 5.5, moment(3), QStringLiteral("C-1"), QStringLiteral("Steer Wrestling"),
                                    QStringLiteral("points"), 0.0, 4.5, moment(2), QStringLiteral("C-1"),
                                    QStringLiteral("Steer Wrestling"), QStringLiteral("Points"), 70.0, 0.0, moment(1)});
    // Among C-1's rows, the 5.5 and 4.5 values are times and the 70 is points. Two times beat one
    // points score, so only the times are drawn: 4.5 (day 2) before 5.5 (day 3), averaging 5.0.
    const ProgressSeries drawn = ProgressSeries::of(mixed, QStringLiteral("C-1"), QStringLiteral("Steer Wrestling"));
    EXPECT_EQ(drawn.scoreType, QStringLiteral("Time"));
    ASSERT_EQ(drawn.points.size(), 2);
    EXPECT_EQ(drawn.points.at(0).value, 4.5);
    EXPECT_EQ(drawn.points.at(1).value, 5.5);
    ASSERT_EQ(drawn.seasons.size(), 1);
    EXPECT_DOUBLE_EQ(drawn.seasons.first().average, 5.0);

    // A contestant with no rows gives an empty series, not an error.
    EXPECT_TRUE(ProgressSeries::of(mixed, QStringLiteral("C-9"), QStringLiteral("Steer Wrestling")).points.isEmpty());
}

TEST(ProgressSeriesRule, PointsAndTimesCountByTheirValueWhateverTheScoreTypeSays)
{
    const QStringList columns = {QStringLiteral("ContestantID"), QStringLiteral("EventType"),
                                 QStringLiteral("ScoreType"),    QStringLiteral("PointScore"),
                                 QStringLiteral("TimeScore"),    QStringLiteral("EventDate")};
    const auto moment = [](int day) { return QDateTime(QDate(2026, 1, day), QTime(0, 0)); };
    const QString id = QStringLiteral("C-1");
    const QString event = QStringLiteral("Bull Riding");
    // A "Points" row that also carries a time, a lower-case "points" row, and a "Time" row.
    const RecordSet rows(columns, {id, event, QStringLiteral("Points"), 82.0, 7.5, moment(1), id, event,
                                   QStringLiteral("points"), 88.0, 0.0, moment(2), id, event, QStringLiteral("Time"),
                                   0.0, 8.25, moment(3)});
    // Two points and two times: points win the tie, and both points are drawn.
    const ProgressSeries drawn = ProgressSeries::of(rows, id, event);
    // Points 82 and 88 against times 7.5 and 8.25 make a two-to-two tie, which goes to points.
    EXPECT_EQ(drawn.scoreType, QStringLiteral("Points"));
    ASSERT_EQ(drawn.points.size(), 2);
    EXPECT_EQ(drawn.points.at(0).value, 82.0);
    EXPECT_EQ(drawn.points.at(1).value, 88.0);

    // One more time tips it: the three times are drawn, the one on the "Points" row among them.
    const RecordSet moreTimes(columns, {id,   event, QStringLiteral("Points"),
                                        82.0, 7.5,   moment(1),
                                        id,   event, QStringLiteral("points"),
                                        88.0, 0.0,   moment(2),
                                        id,   event, QStringLiteral("Time"),
                                        0.0,  8.25,  moment(3),
                                        id,   event, QString(),
                                        0.0,  8.0,   moment(4)});
    // The added row has an empty type and only a time, 8.0, which makes three times (7.5, 8.25,
    // 8.0) against two points.
    const ProgressSeries times = ProgressSeries::of(moreTimes, id, event);
    EXPECT_EQ(times.scoreType, QStringLiteral("Time"));
    ASSERT_EQ(times.points.size(), 3);
    // The times are drawn in date order: day 1 gives 7.5, day 3 gives 8.25 and day 4 gives 8.0, so
    // index 2 is the empty-type row.
    EXPECT_EQ(times.points.at(0).value, 7.5);
    EXPECT_EQ(times.points.at(2).value, 8.0);
}

TEST_F(ProgressChartTest, SavedAsAPngPictureWhereTheUserChooses)
{
    frmMain window;
    // A sized main window gives the chart enough room that the saved image is wider than 100
    // pixels.
    window.resize(1200, 900);
    frmProgressChart* chart = openChart(window);
    ASSERT_TRUE(chart);
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("wade"));
    // Queues the answer the next save dialog will return: a path with no ending.
    FileChooser::setNextChoices({{path, {}}});
    QTest::mouseClick(chart->findChild<QPushButton*>(QStringLiteral("cmdSavePicture")), Qt::LeftButton);
    ASSERT_EQ(FileChooser::requests().size(), 1);
    EXPECT_EQ(FileChooser::requests().first().kind, FileChooser::Kind::Save);
    // Nothing was selected, so the suggestion names the first contestant, Amy, and her only event
    // type.
    EXPECT_TRUE(FileChooser::requests().first().suggestion.endsWith(
        QStringLiteral("Progress - Amy Adams - Barrel Racing.png")));
    const QImage picture(path + QStringLiteral(".png"));
    ASSERT_FALSE(picture.isNull()) << "written with the .png ending added";
    EXPECT_GT(picture.width(), 100);
    EXPECT_TRUE(MessageBox::records().isEmpty());

    // A folder that does not exist: the user is told, nothing is pretended.
    FileChooser::setNextChoices({{folder.filePath(QStringLiteral("missing/chart.png")), {}}});
    QTest::mouseClick(chart->findChild<QPushButton*>(QStringLiteral("cmdSavePicture")), Qt::LeftButton);
    // Exactly one message appears; the earlier successful save recorded none.
    ASSERT_EQ(MessageBox::records().size(), 1);
    EXPECT_TRUE(MessageBox::records().first().text.startsWith(QStringLiteral("The picture could not be written: ")));
    EXPECT_EQ(MessageBox::records().first().icon, MessageBox::Icon::Error);
}

TEST_F(ProgressChartTest, ANameWithASlashStaysOneFileName)
{
    // The name holds slashes and a "..", which the suggested file name must not turn into folders.
    ASSERT_TRUE(addScore(*env->rodeo(), score(QStringLiteral("A/B ../C"), QStringLiteral("C-1"), kBulls, kPoints, 70,
                                              QDate(2026, 1, 1))));
    frmMain window;
    frmProgressChart* chart = openChart(window);
    ASSERT_TRUE(chart);
    auto* contestants = chart->findChild<QComboBox*>(QStringLiteral("cboContestant"));
    contestants->setCurrentIndex(contestants->findText(QStringLiteral("A/B ../C")));
    QTest::mouseClick(chart->findChild<QPushButton*>(QStringLiteral("cmdSavePicture")), Qt::LeftButton);
    ASSERT_EQ(FileChooser::requests().size(), 1);
    // Each slash becomes a hyphen, so "A/B ../C" turns into "A-B ..-C" and the suggestion remains
    // one file within its folder.
    EXPECT_TRUE(
        FileChooser::requests().first().suggestion.endsWith(QStringLiteral("/Progress - A-B ..-C - Bull Riding.png")))
        << FileChooser::requests().first().suggestion.toStdString();
}

// Inside the real main window: the windows' own letters win over the menu bar's, and the menu's stay reachable.
TEST_F(ProgressChartTest, AccessKeysOfTheStatisticsWindowsInsideTheMainWindow)
{
    frmMain window;
    // Access keys are sent to the focused widget, so the window must be shown and active first.
    window.showMaximized();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    frmProgressChart* chart = openChart(window);
    ASSERT_TRUE(chart);
    QApplication::processEvents();
    // Alt+V reaches the chart's event type box, and Alt+O its contestant box, even with the menu
    // bar in the same window.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_V, Qt::AltModifier);
    EXPECT_EQ(QApplication::focusWidget(), chart->findChild<QComboBox*>(QStringLiteral("cboEventType")));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_O, Qt::AltModifier);
    EXPECT_EQ(QApplication::focusWidget(), chart->findChild<QComboBox*>(QStringLiteral("cboContestant")));
    // Alt+G presses the Save as PNG button, which opens one chooser request.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_G, Qt::AltModifier);
    // The button is pressed as a click is shown, a moment later.
    EXPECT_TRUE(QTest::qWaitFor([] { return FileChooser::requests().size() == 1; })) << "Alt+G pressed Save as PNG";
    // Alt+S is not used by the chart, so it falls through to the menu bar and opens the Reports
    // menu.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_S, Qt::AltModifier);
    EXPECT_EQ(QApplication::activePopupWidget(), window.findChild<QMenu*>(QStringLiteral("mnuReports")));
    // The menu is closed and the window reactivated so the next report's keys reach it rather than
    // the popup.
    if (QWidget* popup = QApplication::activePopupWidget())
        popup->close();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));

    window.findChild<QAction*>(QStringLiteral("mnuReportsSeasonEarnings"))->trigger();
    auto* earnings = window.findChild<rptSeasonEarnings*>(QStringLiteral("rptSeasonEarnings"));
    ASSERT_TRUE(earnings);
    QApplication::processEvents();
    // Focus may be empty after the report opens, so the key then goes to the report window itself.
    QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : earnings, Qt::Key_E, Qt::AltModifier);
    EXPECT_EQ(QApplication::focusWidget(), earnings->seasonPicker());
}

// The date axis names each date once, at whole days, and leaves a little room before the first and after the last
// event: with one event date, with two a day apart, and over two seasons.
TEST_F(ProgressChartTest, TheDateAxisShowsEachDateOnceWithSensibleRoomAtTheEnds)
{
    // Gives Amy a second run one day after her first, for the two-dates-a-day-apart case.
    ASSERT_TRUE(addScores(*env->rodeo(), {score(kAmy, QStringLiteral("C-3"), QStringLiteral("Barrel Racing"), kTime,
                                                15.0, QDate(2026, 4, 12))}));
    frmMain window;
    frmProgressChart* chart = openChart(window);
    ASSERT_TRUE(chart);
    auto* contestants = chart->findChild<QComboBox*>(QStringLiteral("cboContestant"));
    auto* eventTypes = chart->findChild<QComboBox*>(QStringLiteral("cboEventType"));
    struct Case {
        QString contestant;
        QString eventType;
        QDate first;
        QDate last;
    };
    // The cases are one date, two dates a day apart, and Wade's bulls from 2025-06-01 to
    // 2026-05-02, a span of 335 days.
    for (const Case& test : {Case{kWade, kRoping, QDate(2026, 6, 13), QDate(2026, 6, 13)},
                             Case{kAmy, QStringLiteral("Barrel Racing"), QDate(2026, 4, 11), QDate(2026, 4, 12)},
                             Case{kWade, kBulls, QDate(2025, 6, 1), QDate(2026, 5, 2)}}) {
        SCOPED_TRACE((test.contestant + QLatin1Char(' ') + test.eventType).toStdString());
        contestants->setCurrentIndex(contestants->findText(test.contestant));
        eventTypes->setCurrentIndex(eventTypes->findText(test.eventType));
        const QList<QAbstractAxis*> axes = chart->chart()->axes(Qt::Horizontal);
        ASSERT_EQ(axes.size(), 1);
        auto* dates = qobject_cast<QDateTimeAxis*>(axes.first());
        ASSERT_NE(dates, nullptr);
        // The user's short date form (English (United States) in the tests' bare C environment), year in full.
        EXPECT_EQ(dates->format(), QStringLiteral("M/d/yyyy"));

        // The labels as the axis writes them at its ticks.
        QStringList labels;
        // Labels are rebuilt from the axis range, not read from the drawn chart.
        const qint64 from = dates->min().toMSecsSinceEpoch();
        const qint64 to = dates->max().toMSecsSinceEpoch();
        for (int tick = 0; tick < dates->tickCount(); ++tick) {
            // Ticks are spread evenly from min to max; with 5 ticks they fall at 0, a quarter, a
            // half, three quarters and the full span.
            const qint64 at = from + (to - from) * tick / (dates->tickCount() - 1);
            labels.append(QDateTime::fromMSecsSinceEpoch(at).toString(dates->format()));
        }
        // No two ticks may show the same date, which could happen if ticks fell within one day on
        // short spans.
        EXPECT_EQ(QSet<QString>(labels.cbegin(), labels.cend()).size(), labels.size())
            << labels.join(u' ').toStdString();
        EXPECT_GE(labels.size(), 3);
        // For spans of a day or less, each event date must itself appear as a tick label.
        if (test.first.daysTo(test.last) <= 1) {
            EXPECT_TRUE(labels.contains(test.first.toString(dates->format()))) << labels.join(u' ').toStdString();
            EXPECT_TRUE(labels.contains(test.last.toString(dates->format()))) << labels.join(u' ').toStdString();
        }

        // Room at both ends: at least a day, at most a tenth of the span and a few days more.
        const qint64 before = dates->min().date().daysTo(test.first);
        const qint64 after = test.last.daysTo(dates->max().date());
        // Margins are bounded by a tenth of the span plus three days. For one date that is 0 / 10
        // + 3 = 3; for the 335-day span it is 33 + 3 = 36 days on each side.
        const qint64 most = test.first.daysTo(test.last) / 10 + 3;
        EXPECT_GE(before, 1);
        EXPECT_GE(after, 1);
        EXPECT_LE(before, most);
        EXPECT_LE(after, most);
    }
}
