// The Entries Calendar inside the real main window, and the start-up notice of entries due, both on a fixed clock:
// Sunday 10 January 2027, 9:00.

#include "MdiWorkspace.h"
#include "MessageBox.h"
#include "ModGlobal.h"
#include "ModMain.h"
#include "MonthMarksCalendar.h"
#include "ProgramTest.h"
#include "SeasonClock.h"
#include "UpcomingDatesModel.h"
#include "_rodeo.h"
#include "frmEntriesCalendar.h"
#include "frmMain.h"

#include <QAction>
#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QListWidget>
#include <QMdiSubWindow>
#include <QPointer>
#include <QTableView>
#include <QTest>

#include <gtest/gtest.h>

namespace {
// The action's object name, which is also the key childWindow() takes to find the calendar's
// subwindow.
const QString kCalendarCommand = QStringLiteral("mnuUtilsEntriesCalendar");
// All days-left figures are counted from here. For example, the Cody Stampede closing at 12
// January 17:00 is listed as "2 days".
const QDateTime kNow(QDate(2027, 1, 10), QTime(9, 0));

// Every date falls in 2027. The default of midnight makes at(1, 15) a day without a time.
QDateTime at(int month, int day, int hour = 0, int minute = 0)
{
    return QDateTime(QDate(2027, month, day), QTime(hour, minute));
}

// A base row for contestant C-1 in Barrel Racing. Its date fields are left unset until a caller
// fills the ones it needs.
_rodeo::EntryRow entry(const QString& entryID, const QString& rodeo, const QString& status)
{
    _rodeo::EntryRow row;
    row.entryID = entryID;
    row.contestantID = QStringLiteral("C-1");
    row.contestant = QStringLiteral("Jane Doe");
    row.rodeo = rodeo;
    row.eventType = QStringLiteral("Barrel Racing");
    row.status = status;
    return row;
}

// Message texts in the order they were shown, joined into failure output.
QStringList boxTexts()
{
    QStringList texts;
    for (const MessageBox::Record& record : MessageBox::records())
        texts.append(record.text);
    return texts;
}

// Main() creates its own main window, which this finds by object name among the top-level widgets;
// null when there is none.
QWidget* topLevel(const QString& name)
{
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (widget->objectName() == name)
            return widget;
    }
    return nullptr;
}

class EntriesCalendarTest : public ProgramTest {
protected:
    void SetUp() override
    {
        ProgramTest::SetUp();
        if (HasFatalFailure())
            return;
        // The environment puts the system clock back.
        m_now = kNow;
        // A captureless lambda cannot reach a member, so the clock reads the static m_now. A test
        // that changes m_now before opening a window moves the clock with it.
        SeasonClock::setNowForTesting([] { return m_now; });
        ASSERT_TRUE(env->addContestant(QStringLiteral("C-1"), QStringLiteral("Jane"), QStringLiteral("Doe")));
        ASSERT_TRUE(env->addContestant(QStringLiteral("C-2"), QStringLiteral("Casey"), QStringLiteral("Tibbs")));

        // Closes in two days and performs the day after, before the next entry's deadline.
        _rodeo::EntryRow cody =
            entry(QStringLiteral("E-1"), QStringLiteral("Cody Stampede"), QStringLiteral("Planned"));
        // Closes on the 12th at 17:00 and performs on the 13th at 19:00, two and three days after
        // now.
        cody.entriesClose = at(1, 12, 17);
        cody.performance = at(1, 13, 19);
        // Entered: a deadline five days ahead (a day without a time) and a slack run.
        _rodeo::EntryRow denver =
            entry(QStringLiteral("E-2"), QStringLiteral("Denver Stock Show"), QStringLiteral("Entered"));
        denver.contestantID = QStringLiteral("C-2");
        denver.contestant = QStringLiteral("Casey Tibbs");
        denver.eventType = QStringLiteral("Saddle Bronc");
        // Midnight on the 15th: five days ahead, below Cody's performance in the list because
        // deadlines sort with closing dates.
        denver.deadline = at(1, 15);
        denver.performance = at(1, 24, 10);
        // Adds a "Slack" line for the 24th to what comes next.
        denver.slack = true;
        // Still Planned after entries closed: named as missed.
        _rodeo::EntryRow fortWorth =
            entry(QStringLiteral("E-3"), QStringLiteral("Fort Worth"), QStringLiteral("Planned"));
        fortWorth.entriesClose = at(1, 5, 12);
        fortWorth.performance = at(2, 2, 19);
        // Rained out: neither named nor marked.
        _rodeo::EntryRow rainedOut =
            entry(QStringLiteral("E-4"), QStringLiteral("Rained Out Roundup"), QStringLiteral("Cancelled"));
        // A closing date tomorrow that must be neither marked nor named, because the entry is
        // Cancelled.
        rainedOut.entriesClose = at(1, 11, 17);
        // Ran yesterday: marked, but no longer ahead.
        _rodeo::EntryRow ran = entry(QStringLiteral("E-5"), QStringLiteral("Odessa"), QStringLiteral("Ran"));
        // Performed on the 9th, the day before now: marked on the grid but absent from what comes
        // next.
        ran.performance = at(1, 9, 19);
        for (const _rodeo::EntryRow& row : {cody, denver, fortWorth, rainedOut, ran})
            ASSERT_TRUE(env->rodeo()->AddEntry(row)) << row.rodeo.toStdString();
        // Drops any message boxes raised during seeding so each test starts with none recorded.
        MessageBox::clearRecords();
    }

    frmMain* openMainWindow()
    {
        // Kept in the fixture's QPointer so calendarWindow() can find the calendar inside it.
        window = new frmMain;
        window->showMaximized();
        window->activateWindow();
        // Key clicks go to the focus widget of the active window, so the frame must be active
        // first.
        EXPECT_TRUE(QTest::qWaitForWindowActive(window));
        return window;
    }

    frmEntriesCalendar* calendarWindow() const
    {
        // Null when the frame is gone or no calendar subwindow is open.
        QMdiSubWindow* child = window ? window->childWindow(kCalendarCommand) : nullptr;
        // qobject_cast gives null if the subwindow holds some other form.
        return child ? qobject_cast<frmEntriesCalendar*>(child->widget()) : nullptr;
    }

    frmEntriesCalendar* openCalendarFromMenu()
    {
        QAction* command = window->findChild<QAction*>(kCalendarCommand);
        EXPECT_NE(command, nullptr);
        if (!command)
            return nullptr;
        command->trigger();
        frmEntriesCalendar* calendar = calendarWindow();
        if (calendar) {
            // Waiting for exposure lets the grid be painted and grabbed, and lets the focus checks
            // hold.
            EXPECT_TRUE(QTest::qWaitForWindowExposed(calendar));
        }
        return calendar;
    }

    static QTableView* dayGrid(frmEntriesCalendar* calendar)
    {
        // Relies on the object name QCalendarWidget gives its internal day table; the tests assert
        // the result is not null.
        return calendar->calendar()->findChild<QTableView*>(QStringLiteral("qt_calendar_calendarview"));
    }

    static QStringList dayLines(frmEntriesCalendar* calendar)
    {
        QStringList lines;
        // Lines in list order, one per row of the day's dates list.
        for (int row = 0; row < calendar->dayDates()->count(); ++row)
            lines << calendar->dayDates()->item(row)->text();
        return lines;
    }

    static QDateTime m_now;
    QPointer<frmMain> window;
};

// Definition of the static clock value the lambda in SetUp reads.
QDateTime EntriesCalendarTest::m_now;

// The grid's cell of a day of the shown month.
QModelIndex cellOf(QTableView* grid, int dayOfMonth)
{
    // Scans in row order and returns the first cell showing that number. A page also shows days of
    // the months around it, so a number late in a month can match the previous month's days in the
    // first row.
    for (int row = 0; row < grid->model()->rowCount(); ++row) {
        for (int column = 0; column < grid->model()->columnCount(); ++column) {
            const QModelIndex cell = grid->model()->index(row, column);
            if (cell.data().toInt() == dayOfMonth)
                return cell;
        }
    }
    // An invalid index when no cell shows that day.
    return {};
}

// How many pixels of a colour the day's cell of the shown month holds, as the grid paints it.
int pixelsOfColour(QTableView* grid, int dayOfMonth, const QColor& colour)
{
    const QModelIndex cell = cellOf(grid, dayOfMonth);
    if (!cell.isValid()) {
        ADD_FAILURE() << "no cell for day " << dayOfMonth;
        return 0;
    }
    // The viewport is grabbed once per call; only exact colour matches count, so blended edge
    // pixels are not counted.
    const QImage painted = grid->viewport()->grab().toImage();
    // visualRect is in logical pixels and the image in device pixels. At a ratio of 2, logical
    // (10, 5) is read at (20, 10), one sample per logical pixel.
    const qreal ratio = painted.devicePixelRatio();
    const QRect rect = grid->visualRect(cell);
    int count = 0;
    for (int y = rect.top(); y <= rect.bottom(); ++y) {
        for (int x = rect.left(); x <= rect.right(); ++x) {
            if (painted.pixelColor(QPoint(x, y) * ratio) == colour)
                ++count;
        }
    }
    return count;
}
} // namespace

TEST_F(EntriesCalendarTest, OpensFromItsMenuOnTodayWithEachDayMarkedByWhatItCarries)
{
    openMainWindow();
    frmEntriesCalendar* calendar = openCalendarFromMenu();
    ASSERT_NE(calendar, nullptr);
    EXPECT_EQ(calendar->objectName(), QStringLiteral("frmEntriesCalendar"));
    EXPECT_TRUE(MessageBox::records().isEmpty()) << boxTexts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(calendar->calendar()->selectedDate(), kNow.date());

    // Colours come from the calendar class itself, so the test follows any change to them.
    const QColor close = MonthMarksCalendar::markColor(EntryDateKind::EntriesClose);
    const QColor deadline = MonthMarksCalendar::markColor(EntryDateKind::Deadline);
    const QColor performance = MonthMarksCalendar::markColor(EntryDateKind::Performance);
    struct Day {
        int day;
        bool closes, deadline, performs;
    };
    // The 11th holds only the cancelled entry's closing date; the 9th the performance of the entry that ran; the 10th
    // (today) nothing.
    const Day days[] = {{5, true, false, false},   {9, false, false, true},   {10, false, false, false},
                        {11, false, false, false}, {12, true, false, false},  {13, false, false, true},
                        {15, false, true, false},  {20, false, false, false}, {24, false, false, true}};
    QTableView* grid = dayGrid(calendar);
    ASSERT_NE(grid, nullptr);
    for (const Day& day : days) {
        SCOPED_TRACE(day.day);
        const DayMarks marks = calendar->calendar()->marksOn(QDate(2027, 1, day.day));
        // Each kind is checked both in the marks model and in the painted pixels, so a mark that
        // is counted but not drawn fails.
        EXPECT_EQ(marks.closes > 0, day.closes);
        EXPECT_EQ(marks.deadlines > 0, day.deadline);
        EXPECT_EQ(marks.performances > 0, day.performs);
        // And painted so, each kind in its colour.
        EXPECT_EQ(pixelsOfColour(grid, day.day, close) > 0, day.closes);
        EXPECT_EQ(pixelsOfColour(grid, day.day, deadline) > 0, day.deadline);
        EXPECT_EQ(pixelsOfColour(grid, day.day, performance) > 0, day.performs);
    }
    // A marked day's tip names what it carries.
    EXPECT_EQ(cellOf(grid, 12).data(Qt::ToolTipRole).toString(), QStringLiteral("entries close"));
    // The 14th carries nothing and so has no tip.
    EXPECT_TRUE(cellOf(grid, 14).data(Qt::ToolTipRole).toString().isEmpty());
    // The page's days of the next month are marked too.
    EXPECT_EQ(calendar->calendar()->marksOn(QDate(2027, 2, 2)).performances, 1);
}

TEST_F(EntriesCalendarTest, WhatComesNextListsTheClosingDatesAndDeadlinesFirstWithTheirDaysLeft)
{
    openMainWindow();
    frmEntriesCalendar* calendar = openCalendarFromMenu();
    ASSERT_NE(calendar, nullptr);
    const QAbstractItemModel* list = calendar->upcomingList()->model();
    QStringList rows;
    for (int row = 0; row < list->rowCount(); ++row) {
        QStringList cells;
        // Columns are read in this order to build each expected line.
        for (const int column : {UpcomingDatesModel::What, UpcomingDatesModel::Rodeo, UpcomingDatesModel::Contestant,
                                 UpcomingDatesModel::DaysLeft})
            cells << list->index(row, column).data().toString();
        // Rows are joined with " | " so the whole list can be compared at once.
        rows << cells.join(QStringLiteral(" | "));
    }
    // The deadline on the 15th before the performance on the 13th; neither the missed closing date, nor the
    // cancelled entry, nor the run of yesterday.
    EXPECT_EQ(rows, QStringList({
                        QStringLiteral("Entries close | Cody Stampede | Jane Doe | 2 days"),
                        QStringLiteral("Deadline | Denver Stock Show | Casey Tibbs | 5 days"),
                        QStringLiteral("Performance | Cody Stampede | Jane Doe | 3 days"),
                        QStringLiteral("Slack | Denver Stock Show | Casey Tibbs | 14 days"),
                        QStringLiteral("Performance | Fort Worth | Jane Doe | 23 days"),
                    }));
    EXPECT_EQ(list->headerData(UpcomingDatesModel::DaysLeft, Qt::Horizontal).toString(), QStringLiteral("Days left"));
    // left(9) keeps the date part "1/12/2027" and drops whatever follows it.
    EXPECT_EQ(list->index(0, UpcomingDatesModel::When).data().toString().left(9), QStringLiteral("1/12/2027"));
}

TEST_F(EntriesCalendarTest, ArrowsMoveTheDayTheDaysDatesFollowEnterOnALineShowsItsDayAndEscapeCloses)
{
    openMainWindow();
    frmEntriesCalendar* calendar = openCalendarFromMenu();
    ASSERT_NE(calendar, nullptr);
    QTableView* grid = dayGrid(calendar);
    ASSERT_NE(grid, nullptr);
    EXPECT_TRUE(grid->hasFocus()) << "the month has the focus when the window opens";
    EXPECT_EQ(dayLines(calendar), QStringList({QStringLiteral("Nothing on 1/10/2027.")}));

    // Two steps right from the 10th land on the 12th, Cody's closing day.
    QTest::keyClick(grid, Qt::Key_Right);
    QTest::keyClick(grid, Qt::Key_Right);
    EXPECT_EQ(calendar->calendar()->selectedDate(), QDate(2027, 1, 12));
    const QStringList twelfth = dayLines(calendar);
    ASSERT_EQ(twelfth.size(), 1);
    EXPECT_TRUE(twelfth.first().startsWith(QStringLiteral("Entries close ")));
    EXPECT_TRUE(twelfth.first().endsWith(QStringLiteral(": Cody Stampede, Jane Doe, Barrel Racing (Planned)")));
    EXPECT_TRUE(grid->accessibleDescription().endsWith(QStringLiteral(": entries close")))
        << grid->accessibleDescription().toStdString();

    // A week down, across the month's end and back.
    QTest::keyClick(grid, Qt::Key_Down);
    EXPECT_EQ(calendar->calendar()->selectedDate(), QDate(2027, 1, 19));
    for (int week = 0; week < 2; ++week)
        QTest::keyClick(grid, Qt::Key_Down);
    EXPECT_EQ(calendar->calendar()->selectedDate(), QDate(2027, 2, 2));
    EXPECT_EQ(calendar->calendar()->monthShown(), 2);
    EXPECT_TRUE(dayLines(calendar).first().startsWith(QStringLiteral("Performance ")));
    QTest::keyClick(grid, Qt::Key_Up);
    EXPECT_EQ(calendar->calendar()->selectedDate(), QDate(2027, 1, 26));
    EXPECT_EQ(calendar->calendar()->monthShown(), 1);
    // PageDown keeps the day number and moves one month: 26 January becomes 26 February.
    QTest::keyClick(grid, Qt::Key_PageDown);
    EXPECT_EQ(calendar->calendar()->selectedDate(), QDate(2027, 2, 26));
    QTest::keyClick(grid, Qt::Key_PageUp);
    EXPECT_EQ(calendar->calendar()->selectedDate(), QDate(2027, 1, 26));

    // Tab: the day's dates, then what comes next; Enter on its second line shows the deadline's day.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), calendar->dayDates());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), calendar->upcomingList());
    EXPECT_EQ(calendar->upcomingList()->currentIndex().row(), 0);
    // Row 1 is Denver's deadline, so Enter selects the 15th.
    QTest::keyClick(calendar->upcomingList(), Qt::Key_Down);
    EXPECT_EQ(calendar->upcomingList()->currentIndex().row(), 1);
    QTest::keyClick(calendar->upcomingList(), Qt::Key_Return);
    EXPECT_EQ(calendar->calendar()->selectedDate(), QDate(2027, 1, 15));
    EXPECT_TRUE(dayLines(calendar).first().startsWith(QStringLiteral("Deadline: Denver Stock Show")));

    // Each label's access key reaches its part, before the menu bar's letters.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_D, Qt::AltModifier);
    EXPECT_EQ(QApplication::focusWidget(), calendar->dayDates());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_M, Qt::AltModifier);
    EXPECT_EQ(QApplication::focusWidget(), grid);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_W, Qt::AltModifier);
    EXPECT_EQ(QApplication::focusWidget(), calendar->upcomingList());
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr) << "Alt+W opened the Windows menu";

    // Back to the month, where Escape closes the window.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
    ASSERT_EQ(QApplication::focusWidget(), grid);
    QTest::keyClick(grid, Qt::Key_Escape);
    // Closing may complete after the key event returns, so this polls until the subwindow is gone
    // or the wait times out.
    EXPECT_TRUE(QTest::qWaitFor([this] { return calendarWindow() == nullptr; }));
    EXPECT_TRUE(window->workspace()->subWindowList().isEmpty());
}

TEST_F(EntriesCalendarTest, WithNothingAheadTheCalendarSaysSo)
{
    // 1 March: every seeded date is behind, so nothing is ahead.
    m_now = QDateTime(QDate(2027, 3, 1), QTime(9, 0));
    openMainWindow();
    frmEntriesCalendar* calendar = openCalendarFromMenu();
    ASSERT_NE(calendar, nullptr);
    EXPECT_EQ(calendar->upcomingList()->model()->rowCount(), 0);
    auto* nothingAhead = calendar->findChild<QLabel*>(QStringLiteral("lblNothingAhead"));
    ASSERT_NE(nothingAhead, nullptr);
    EXPECT_TRUE(nothingAhead->isVisible());
    // The list stays visible though empty, so its label's access key still reaches a control.
    EXPECT_TRUE(calendar->upcomingList()->isVisible()) << "its label still leads somewhere";
    EXPECT_EQ(calendar->calendar()->selectedDate(), QDate(2027, 3, 1));
}

TEST_F(EntriesCalendarTest, StartUpNamesEachEntryDueOnceAndOpensTheCalendarWhenAskedTo)
{
    // The Yes answer is queued before Main() runs, so the start-up notice receives it.
    MessageBox::setNextAnswer(MessageBox::Answer::Yes);
    ASSERT_TRUE(Main());

    ASSERT_EQ(MessageBox::records().size(), 1) << boxTexts().join(QLatin1Char('|')).toStdString();
    const MessageBox::Record& notice = MessageBox::records().first();
    EXPECT_EQ(notice.buttons, MessageBox::Buttons::YesNo);
    // Names the missed Fort Worth closing first, then Cody's closing in two days. Denver's
    // deadline is left out because it is already Entered, and the Rained Out closing because that
    // entry is Cancelled.
    EXPECT_EQ(notice.defaultAnswer, MessageBox::Answer::Yes);
    // The missed closing date first, then the one in two days; neither the entered entry's deadline five days off
    // nor the cancelled entry's closing date tomorrow.
    EXPECT_EQ(notice.text, QStringLiteral("2 entries need your attention:\r\n\r\n"
                                          "Entries closed for Fort Worth (Jane Doe, Barrel Racing) on 1/5/2027 while "
                                          "the entry is still Planned.\r\n"
                                          "Entries close for Cody Stampede (Jane Doe, Barrel Racing) on 1/12/2027 - 2 "
                                          "days left.\r\n\r\n"
                                          "Open the Entries Calendar now? "));

    // Main() builds its own frame; assigning it to window lets calendarWindow() look inside it.
    auto* mainWindow = qobject_cast<frmMain*>(topLevel(QStringLiteral("frmMain")));
    ASSERT_NE(mainWindow, nullptr);
    window = mainWindow;
    frmEntriesCalendar* calendar = calendarWindow();
    ASSERT_NE(calendar, nullptr) << "Yes opens the calendar in the main window";
    EXPECT_EQ(calendar->calendar()->selectedDate(), kNow.date());
    // Still one record: opening the calendar raised no second box.
    EXPECT_EQ(MessageBox::records().size(), 1) << "the calendar repeats no notice";
}

TEST_F(EntriesCalendarTest, StartUpAnsweredNoLeavesTheMainWindowAsItWas)
{
    MessageBox::setNextAnswer(MessageBox::Answer::No);
    ASSERT_TRUE(Main());
    EXPECT_EQ(MessageBox::records().size(), 1);
    auto* mainWindow = qobject_cast<frmMain*>(topLevel(QStringLiteral("frmMain")));
    ASSERT_NE(mainWindow, nullptr);
    // No leaves the workspace with no subwindow open.
    EXPECT_TRUE(mainWindow->workspace()->subWindowList().isEmpty());
}

TEST_F(EntriesCalendarTest, StartUpSaysNothingWhenNothingIsDue)
{
    // Four days before Fort Worth's closing date, and it still ahead.
    m_now = QDateTime(QDate(2027, 1, 1), QTime(11, 0));
    ASSERT_TRUE(Main());
    EXPECT_TRUE(MessageBox::records().isEmpty()) << boxTexts().join(QLatin1Char('|')).toStdString();
    ASSERT_NE(topLevel(QStringLiteral("frmMain")), nullptr);
}
