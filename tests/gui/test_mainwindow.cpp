/*
 * Tests of the main window, built with a map of child-form factories keyed by menu command name so
 * that each test chooses which forms exist. TestForms makes the small forms and counts how often
 * each factory runs. Each test then triggers menu actions directly and checks the menus, the
 * record checks that come before some forms open, single-instance child windows, the window
 * arrangements, the shortcuts, help and exit, and what closing does. MessageBox::records() and
 * env->shutDownCount() let a test see warnings and shut-downs without a real dialog or exit.
 */
#include "AppPaths.h"
#include "DesktopLauncher.h"
#include "HelpViewer.h"
#include "MdiWorkspace.h"
#include "MessageBox.h"
#include "MetafilePicture.h"
#include "ModGlobal.h"
#include "ProgramTest.h"
#include "WeekdayPictures.h"
#include "WorkspaceToolHost.h"
#include "frmHelp.h"
#include "frmMain.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace {
const QStringList kChildFormNames = {
    QStringLiteral("mnuFileAddScores"),         QStringLiteral("mnuFileAddContestant"),
    QStringLiteral("mnuFileAddAddress"),        QStringLiteral("mnuUtilsUpdateProfile"),
    QStringLiteral("mnuUtilsUpdateScores"),     QStringLiteral("mnuUtilsUpdateContestant"),
    QStringLiteral("mnuUtilsUpdateAddressBook")};

// Stand-in record forms: a text box under a caption naming the menu item; counts how many were made.
struct TestForms {
    // How many times each menu command's factory ran; read with value(), so a command that never
    // ran reads 0.
    QHash<QString, int> made;

    ChildFormFactories factories(const QStringList& names = kChildFormNames)
    {
        ChildFormFactories result;
        for (const QString& name : names) {
            // Captures this, so the TestForms object must outlive every window built from these
            // factories.
            result.insert(name, [this, name] {
                ++made[name];
                auto* form = new QWidget;
                // The form's object name is the command name plus "Form", and its caption is the
                // bare command name, which the Windows menu shows as "&1 mnuFileAddContestant".
                form->setObjectName(name + QStringLiteral("Form"));
                form->setWindowTitle(name);
                auto* layout = new QVBoxLayout(form);
                auto* box = new QLineEdit(QStringLiteral("Freckles Brown"), form);
                // Named like a real form's first text box, so the shortcut tests can find it with
                // findChild.
                box->setObjectName(QStringLiteral("txtBox(0)"));
                layout->addWidget(box);
                form->resize(220, 120);
                return form;
            });
        }
        return result;
    }
};

// A stand-in form that refuses to close while it holds unsaved work.
class FormWithUnsavedWork : public QWidget {
public:
    bool unsaved = true;

protected:
    // Ignoring the close event is how the form refuses; once unsaved is false the event is
    // accepted and the window may close.
    void closeEvent(QCloseEvent* event) override { event->setAccepted(!unsaved); }
};

// "caption|shortcut" per entry, "-" for a separator.
QStringList entries(const QMenu* menu)
{
    QStringList result;
    for (const QAction* action : menu->actions()) {
        if (action->isSeparator())
            result.append(QStringLiteral("-"));
        else
            result.append(action->text() + QLatin1Char('|') + action->shortcut().toString() + QLatin1Char('|') +
                          action->objectName());
    }
    return result;
}

QStringList menuTitles(frmMain& window)
{
    QStringList titles;
    for (const QAction* action : window.menuBar()->actions())
        titles.append(action->text() + QLatin1Char('|') + action->menu()->objectName());
    return titles;
}

QAction* action(frmMain& window, const QString& name)
{
    return window.findChild<QAction*>(name);
}

QMenu* menu(frmMain& window, const QString& name)
{
    return window.findChild<QMenu*>(name);
}

void showMaximized(frmMain& window)
{
    window.showMaximized();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
}
} // namespace

TEST_F(ProgramTest, MainWindowLoadsWithItsCaptionIconAndAFreshDataComponent)
{
    // Holding the old component keeps it alive, so its address cannot be reused and the inequality
    // below really shows a new object was made.
    const std::shared_ptr<_rodeo> before = objRodeo;
    frmMain window(ChildFormFactories{});
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Spurvane  -  2.2.1    Main Screen Menu"));
    EXPECT_FALSE(window.windowIcon().isNull());
    EXPECT_NE(objRodeo, nullptr);
    EXPECT_NE(objRodeo, before);
    EXPECT_FALSE(window.isVisible()) << "loading does not show it";
}

TEST_F(ProgramTest, MenusHoldOnlyTheCommandsWhoseFormsExist)
{
    // With no factories, only the commands that open no form remain: Rename Horse, Exit, the
    // window commands and Help.
    frmMain bare(ChildFormFactories{});
    // Renaming a horse is a command on the record book, not a form: it stays.
    EXPECT_EQ(menuTitles(bare), QStringList({QStringLiteral("&File|mnuFilr"), QStringLiteral("&Utilities|mnuUtils"),
                                             QStringLiteral("&Tools|mnuTools"), QStringLiteral("&Windows|mnuWindows"),
                                             QStringLiteral("&Help|mnuHelp")}));
    EXPECT_EQ(entries(menu(bare, QStringLiteral("mnuUtils"))),
              QStringList({QStringLiteral("Rename Horse...||mnuUtilsRenameHorse")}));
    EXPECT_EQ(entries(menu(bare, QStringLiteral("mnuFilr"))),
              QStringList({QStringLiteral("e&Xit|Ctrl+X|mnuFileExit")}));
    EXPECT_EQ(entries(menu(bare, QStringLiteral("mnuWindows"))),
              QStringList({QStringLiteral("Cascade||mnuWindowsCascade"), QStringLiteral("-"),
                           QStringLiteral("Tile Horizontally||mnuWindowsHorizontal"), QStringLiteral("-"),
                           QStringLiteral("Tile Vertically||mnuWindowsVertical"), QStringLiteral("-"),
                           QStringLiteral("Arrange Icons||mnuWindowsIcons")}));
    EXPECT_EQ(entries(menu(bare, QStringLiteral("mnuHelp"))),
              QStringList({QStringLiteral("Spurvane Help|Ctrl+H|mnuHelpSpurvaneHelp"), QStringLiteral("-"),
                           QStringLiteral("About Spurvane|Ctrl+A|mnuHelpAboutSpurvane")}));

    TestForms forms;
    frmMain full(forms.factories());
    EXPECT_EQ(menuTitles(full), QStringList({QStringLiteral("&File|mnuFilr"), QStringLiteral("&Utilities|mnuUtils"),
                                             QStringLiteral("&Tools|mnuTools"), QStringLiteral("&Windows|mnuWindows"),
                                             QStringLiteral("&Help|mnuHelp")}));
    EXPECT_EQ(entries(menu(full, QStringLiteral("mnuFilr"))),
              QStringList({QStringLiteral("Add New Scores / Times||mnuFileAddScores"), QStringLiteral("-"),
                           QStringLiteral("Add New Contestant||mnuFileAddContestant"), QStringLiteral("-"),
                           QStringLiteral("Add New Address||mnuFileAddAddress"), QStringLiteral("-"),
                           QStringLiteral("e&Xit|Ctrl+X|mnuFileExit")}));
    EXPECT_EQ(entries(menu(full, QStringLiteral("mnuUtils"))),
              QStringList({QStringLiteral("Update Owner Information||mnuUtilsUpdateProfile"), QStringLiteral("-"),
                           QStringLiteral("Update Scores||mnuUtilsUpdateScores"), QStringLiteral("-"),
                           QStringLiteral("Update Contestants||mnuUtilsUpdateContestant"), QStringLiteral("-"),
                           QStringLiteral("Update Address Book||mnuUtilsUpdateAddressBook"), QStringLiteral("-"),
                           QStringLiteral("Rename Horse...||mnuUtilsRenameHorse")}));

    // Missing forms take their separators with them.
    frmMain partial(forms.factories({QStringLiteral("mnuFileAddAddress"), QStringLiteral("mnuUtilsUpdateContestant")}));
    // With Add Contestant and Add Scores absent, the File menu keeps one separator, between Add
    // New Address and Exit.
    EXPECT_EQ(entries(menu(partial, QStringLiteral("mnuFilr"))),
              QStringList({QStringLiteral("Add New Address||mnuFileAddAddress"), QStringLiteral("-"),
                           QStringLiteral("e&Xit|Ctrl+X|mnuFileExit")}));
    EXPECT_EQ(entries(menu(partial, QStringLiteral("mnuUtils"))),
              QStringList({QStringLiteral("Update Contestants||mnuUtilsUpdateContestant"), QStringLiteral("-"),
                           QStringLiteral("Rename Horse...||mnuUtilsRenameHorse")}));
}

TEST(WeekdayPictures, EachDayHasItsMainWindowAndSplashPicture)
{
    struct Day {
        Qt::DayOfWeek day;
        const char* mainWindow;
        const char* splash;
    };
    // The main window picture and the splash picture are chosen separately, so they differ on some
    // days, e.g. Thursday.
    const QList<Day> week = {
        {Qt::Sunday, "images/rodeo-012.wmf", "images/rodeo-012.wmf"},
        {Qt::Monday, "images/rodeo-013.wmf", "images/rodeo-013.wmf"},
        {Qt::Tuesday, "images/rodeo-012.wmf", "images/rodeo-012.wmf"},
        {Qt::Wednesday, "images/rodeo-013.wmf", "images/rodeo-013.wmf"},
        {Qt::Thursday, "images/rodeo-011.wmf", "images/rodeo-012.wmf"},
        {Qt::Friday, "images/rodeo-009.wmf", "images/rodeo-013.wmf"},
        {Qt::Saturday, "images/rodeo-011.wmf", "images/rodeo-013.wmf"},
    };
    for (const Day& day : week) {
        EXPECT_EQ(WeekdayPictures::mainWindowPicture(day.day), QLatin1String(day.mainWindow)) << day.day;
        EXPECT_EQ(WeekdayPictures::splashPicture(day.day), QLatin1String(day.splash)) << day.day;
    }
}

TEST_F(ProgramTest, MainWindowShowsThePictureOfTheDayItLoadsOn)
{
    // 2024-05-10 was a Friday, 2024-05-11 a Saturday.
    for (const auto& [date, picture] : {std::pair{QDate(2024, 5, 10), "images/rodeo-009.wmf"},
                                        std::pair{QDate(2024, 5, 11), "images/rodeo-011.wmf"}}) {
        // Fixes "today" for each constructed window, so the chosen picture follows the weekday of
        // that date rather than the real one.
        WeekdayPictures::setTodayForTesting([date] { return date; });
        frmMain window(ChildFormFactories{});
        EXPECT_EQ(window.backgroundPicturePath(), QLatin1String(picture));
        const MetafilePicture expected(AppPaths::filePath(QLatin1String(picture)));
        ASSERT_FALSE(expected.isNull());
        // Compares the workspace background with a picture loaded from the same file, by their SVG
        // renderings.
        EXPECT_EQ(window.workspace()->backgroundPicture().svg(), expected.svg());
    }
    // Passes an empty function after the loop, so the fixed dates are not left set for tests that
    // run later.
    WeekdayPictures::setTodayForTesting({});
}

namespace {
// One row of the parameterized test: a command, the records present when it runs, and the warning
// it must give.
struct GuardCase {
    const char* menuItem;
    // What the tables hold when the command runs.
    bool owner;
    bool extraContestant;
    bool address;
    // Empty when the form opens.
    QString warning;
};

// Googletest finds this overload by argument lookup and uses it to print a parameter in failure
// messages, showing the command name.
void PrintTo(const GuardCase& guard, std::ostream* out)
{
    *out << guard.menuItem;
}

class GuardedCommands : public ::testing::TestWithParam<GuardCase> {};
} // namespace

TEST_P(GuardedCommands, NeedTheirRecordsBeforeTheyOpenTheirForm)
{
    const GuardCase& guard = GetParam();
    // GuardedCommands is a plain parameterized test, not ProgramTest, so each case builds its own
    // environment and starts from empty tables.
    ProgramTestEnvironment env;
    ASSERT_NE(env.rodeo(), nullptr);
    if (guard.owner) {
        ASSERT_TRUE(env.addOwner());
    }
    if (guard.extraContestant) {
        ASSERT_TRUE(env.addContestant(QStringLiteral("C-1"), QStringLiteral("Casey"), QStringLiteral("Tibbs")));
    }
    if (guard.address) {
        ASSERT_TRUE(env.addAddress(QStringLiteral("A-1"), QStringLiteral("Bill"), QStringLiteral("Linderman")));
    }
    TestForms forms;
    frmMain window(forms.factories());

    // The action runs synchronously, so the warning or the new form is already recorded when the
    // checks below run.
    action(window, QLatin1String(guard.menuItem))->trigger();

    if (guard.warning.isEmpty()) {
        EXPECT_TRUE(MessageBox::records().isEmpty());
        EXPECT_EQ(forms.made.value(QLatin1String(guard.menuItem)), 1);
        EXPECT_NE(window.childWindow(QLatin1String(guard.menuItem)), nullptr);
    } else {
        ASSERT_EQ(MessageBox::records().size(), 1);
        const MessageBox::Record& box = MessageBox::records().first();
        EXPECT_EQ(box.text, guard.warning);
        EXPECT_EQ(box.title, QStringLiteral("Spurvane"));
        EXPECT_EQ(box.icon, MessageBox::Icon::Warning);
        EXPECT_EQ(box.buttons, MessageBox::Buttons::Ok);
        // A refused command must not even call the factory, not only skip showing the form.
        EXPECT_EQ(forms.made.value(QLatin1String(guard.menuItem)), 0);
        EXPECT_TRUE(window.workspace()->subWindowList().isEmpty());
    }
    // Whether the form opened or not, the command leaves no record set open.
    EXPECT_EQ(rsData, nullptr) << "the record set is closed";
}

INSTANTIATE_TEST_SUITE_P(
    MainWindow, GuardedCommands,
    ::testing::Values(
        GuardCase{"mnuFileAddScores", false, false, true,
                  QStringLiteral("No Contestant Records Were Found! \r\n\r\n"
                                 "Add a Contestant record before adding a score record! ")},
        GuardCase{"mnuUtilsUpdateScores", false, false, true, QStringLiteral("No Contestant Records Were Found! ")},
        GuardCase{"mnuUtilsUpdateContestant", false, false, true, QStringLiteral("No Contestant Records Were Found! ")},
        GuardCase{"mnuUtilsUpdateAddressBook", true, false, false, QStringLiteral("No Address Records Were Found! ")},
        // One contestant is enough, whoever it is.
        GuardCase{"mnuFileAddScores", false, true, false, {}}, GuardCase{"mnuFileAddScores", true, false, false, {}},
        GuardCase{"mnuUtilsUpdateScores", true, false, false, {}},
        GuardCase{"mnuUtilsUpdateContestant", true, false, false, {}},
        GuardCase{"mnuUtilsUpdateAddressBook", false, false, true, {}},
        // The unguarded commands ask nothing.
        GuardCase{"mnuFileAddContestant", false, false, false, {}},
        GuardCase{"mnuFileAddAddress", false, false, false, {}},
        GuardCase{"mnuUtilsUpdateProfile", false, false, false, {}}),
    [](const ::testing::TestParamInfo<GuardCase>& info) {
        // The index keeps names unique where a command appears more than once; the first case is
        // named "mnuFileAddScores_Refuses_0" and the fifth "mnuFileAddScores_Opens_4".
        return std::string(info.param.menuItem) + (info.param.warning.isEmpty() ? "_Opens_" : "_Refuses_") +
               std::to_string(info.index);
    });

TEST_F(ProgramTest, AFailedRecordCheckCountsAsNoRecords)
{
    TestForms forms;
    frmMain window(forms.factories());
    // With no data component the record check cannot run; the command must treat that as an empty
    // table and give the usual warning.
    objRodeo.reset();
    action(window, QStringLiteral("mnuUtilsUpdateContestant"))->trigger();
    ASSERT_EQ(MessageBox::records().size(), 1);
    EXPECT_EQ(MessageBox::records().first().text, QStringLiteral("No Contestant Records Were Found! "));
    EXPECT_EQ(forms.made.value(QStringLiteral("mnuUtilsUpdateContestant")), 0);
}

TEST_F(ProgramTest, EachFormOpensOnceAndChoosingItAgainBringsItToTheFront)
{
    TestForms forms;
    frmMain window(forms.factories());
    showMaximized(window);
    QAction* addContestant = action(window, QStringLiteral("mnuFileAddContestant"));
    QAction* addAddress = action(window, QStringLiteral("mnuFileAddAddress"));

    addContestant->trigger();
    addAddress->trigger();
    QMdiSubWindow* contestantWindow = window.childWindow(QStringLiteral("mnuFileAddContestant"));
    QMdiSubWindow* addressWindow = window.childWindow(QStringLiteral("mnuFileAddAddress"));
    ASSERT_NE(contestantWindow, nullptr);
    // The last form opened becomes the active child window.
    EXPECT_EQ(window.workspace()->activeSubWindow(), addressWindow);

    contestantWindow->showMinimized();
    // Choosing an open form's command again must restore and activate the existing window, not
    // call the factory a second time.
    addContestant->trigger();

    EXPECT_EQ(forms.made.value(QStringLiteral("mnuFileAddContestant")), 1);
    EXPECT_EQ(window.workspace()->subWindowList().size(), 2);
    EXPECT_EQ(window.workspace()->activeSubWindow(), contestantWindow);
    EXPECT_FALSE(contestantWindow->isMinimized());
    // Cascaded again, the front window at the end of the cascade.
    EXPECT_GT(contestantWindow->pos().x(), addressWindow->pos().x());
    EXPECT_GT(contestantWindow->pos().y(), addressWindow->pos().y());

    // Once closed, the next choice makes a new form.
    contestantWindow->close();
    // Flushes deferred deletions so the closed child window is gone before the command runs again;
    // the count of 2 then shows a fresh form was made.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    addContestant->trigger();
    EXPECT_EQ(forms.made.value(QStringLiteral("mnuFileAddContestant")), 2);
}

TEST_F(ProgramTest, WindowCommandsCascadeTileAndLineUpIcons)
{
    TestForms forms;
    frmMain window(forms.factories());
    showMaximized(window);
    for (const char* name : {"mnuFileAddContestant", "mnuFileAddAddress", "mnuUtilsUpdateProfile"})
        action(window, QLatin1String(name))->trigger();
    // Creation order is the order the tiles are expected in, from top to bottom and from left to
    // right.
    const QList<QMdiSubWindow*> children = window.workspace()->subWindowList(QMdiArea::CreationOrder);
    ASSERT_EQ(children.size(), 3);
    const QRect area = window.workspace()->viewport()->rect();

    action(window, QStringLiteral("mnuWindowsHorizontal"))->trigger();
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(children[i]->geometry().left(), 0);
        EXPECT_EQ(children[i]->geometry().width(), area.width());
        // A tolerance of 1 allows for integer division; e.g. a viewport 601 pixels high gives tops
        // 0, 200 and 400 and heights of about 200.
        EXPECT_NEAR(children[i]->geometry().top(), area.height() * i / 3, 1);
        EXPECT_NEAR(children[i]->geometry().height(), area.height() / 3, 1);
    }

    action(window, QStringLiteral("mnuWindowsVertical"))->trigger();
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(children[i]->geometry().top(), 0);
        EXPECT_EQ(children[i]->geometry().height(), area.height());
        EXPECT_NEAR(children[i]->geometry().left(), area.width() * i / 3, 1);
        EXPECT_NEAR(children[i]->geometry().width(), area.width() / 3, 1);
    }

    action(window, QStringLiteral("mnuWindowsCascade"))->trigger();
    const QList<QMdiSubWindow*> stacked = window.workspace()->subWindowList(QMdiArea::StackingOrder);
    // The first window in stacking order, the one furthest back, starts at the corner, and every
    // later one moves by the same diagonal step.
    EXPECT_EQ(stacked.first()->pos(), QPoint(0, 0));
    const QPoint step = stacked[1]->pos() - stacked[0]->pos();
    EXPECT_GT(step.x(), 0);
    EXPECT_EQ(step.x(), step.y());
    EXPECT_EQ(stacked[2]->pos() - stacked[1]->pos(), step);

    children[0]->showMinimized();
    children[2]->showMinimized();
    action(window, QStringLiteral("mnuWindowsIcons"))->trigger();
    // Icons line up along the bottom edge in creation order; QRect::right() is the last pixel
    // column, so the next icon starts at right() + 1.
    EXPECT_EQ(children[0]->geometry().bottom(), area.bottom());
    EXPECT_EQ(children[2]->geometry().bottom(), area.bottom());
    EXPECT_EQ(children[0]->geometry().left(), 0);
    EXPECT_EQ(children[2]->geometry().left(), children[0]->geometry().right() + 1);
    // Arranging icons leaves a window that is not minimized as it was.
    EXPECT_FALSE(children[1]->isMinimized());
}

TEST_F(ProgramTest, WindowsMenuListsTheOpenChildWindowsAndActivatesTheChosenOne)
{
    TestForms forms;
    frmMain window(forms.factories());
    showMaximized(window);
    action(window, QStringLiteral("mnuFileAddContestant"))->trigger();
    action(window, QStringLiteral("mnuFileAddAddress"))->trigger();
    QMenu* windows = menu(window, QStringLiteral("mnuWindows"));

    for (int opening = 0; opening < 2; ++opening) {
        // Emitting the signal runs the menu's rebuild without showing the popup; doing it twice
        // checks that a rebuild replaces the window entries instead of adding more.
        emit windows->aboutToShow();
        const QList<QAction*> items = windows->actions();
        // Ten items: the seven fixed entries (four commands and three separators), one separator,
        // and one entry per open child window.
        ASSERT_EQ(items.size(), 10);
        EXPECT_TRUE(items[7]->isSeparator());
        EXPECT_EQ(items[8]->text(), QStringLiteral("&1 mnuFileAddContestant"));
        EXPECT_EQ(items[9]->text(), QStringLiteral("&2 mnuFileAddAddress"));
        EXPECT_FALSE(items[8]->isChecked());
        // The check mark follows the active child window, here the address form opened last.
        EXPECT_TRUE(items[9]->isChecked());
    }

    // Item 8 is the first window entry, so triggering it activates the contestant form.
    windows->actions()[8]->trigger();
    EXPECT_EQ(window.workspace()->activeSubWindow(), window.childWindow(QStringLiteral("mnuFileAddContestant")));
}

namespace {
// Runs check on the About box once it is up, then closes it.
frmHelp* helpWindow()
{
    return qobject_cast<frmHelp*>(HelpViewer::window());
}

void whenAboutBoxOpens(std::function<void(QWidget*)> check)
{
    // A zero-delay timer fires inside the modal dialog's own event loop if a dialog opens; if none
    // opens it fires on the next event pass, with a null widget.
    QTimer::singleShot(0, [check] {
        QWidget* box = QApplication::activeModalWidget();
        check(box);
        if (box)
            box->close();
    });
}
} // namespace

TEST_F(ProgramTest, ShortcutsWinOverTheTextBoxOfAChildWindow)
{
    TestForms forms;
    frmMain window(forms.factories());
    showMaximized(window);
    // Window-wide shortcuts reach the main window only while it is the active window.
    QApplication::setActiveWindow(&window);
    action(window, QStringLiteral("mnuFileAddContestant"))->trigger();
    auto* box =
        window.childWindow(QStringLiteral("mnuFileAddContestant"))->findChild<QLineEdit*>(QStringLiteral("txtBox(0)"));
    ASSERT_NE(box, nullptr);
    box->setFocus();
    box->selectAll();

    QTest::keyClick(box, Qt::Key_H, Qt::ControlModifier);
    ASSERT_NE(helpWindow(), nullptr) << "Ctrl+H did not open the help";
    // Ctrl+H goes to the menu even while the text box has focus, and the box's text is untouched.
    EXPECT_EQ(helpWindow()->currentPage(), QStringLiteral("welcome.html"));
    EXPECT_EQ(box->text(), QStringLiteral("Freckles Brown"));
    helpWindow()->close();
    // Closing the help window may leave another window active, so the main window is made active
    // again before the next key.
    QApplication::setActiveWindow(&window);
    box->setFocus();

    // Ctrl+A is the text box's own: it selects the whole text, and About stays on the menu.
    box->deselect();
    QString aboutShown;
    whenAboutBoxOpens([&](QWidget* about) { aboutShown = about ? about->objectName() : QString(); });
    QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
    // Lets the zero-delay check run when no dialog opened; aboutShown stays empty in that case.
    QCoreApplication::processEvents();
    EXPECT_EQ(aboutShown, QString());
    EXPECT_EQ(box->selectedText(), QStringLiteral("Freckles Brown")) << "Ctrl+A did not select the text";

    QApplication::setActiveWindow(&window);
    box->setFocus();
    box->selectAll();
    QTest::keyClick(box, Qt::Key_X, Qt::ControlModifier);
    // Ctrl+X reaches the Exit command even from the text box, and the environment counts exactly
    // one shut-down.
    EXPECT_EQ(env->shutDownCount(), 1);
    EXPECT_EQ(box->text(), QStringLiteral("Freckles Brown")) << "Ctrl+X did not cut";
}

TEST_F(ProgramTest, HelpOpensTheHelpFileAndExitShutsDown)
{
    frmMain window(ChildFormFactories{});
    action(window, QStringLiteral("mnuHelpSpurvaneHelp"))->trigger();
    // The help file is looked for in the Help folder under the application folder.
    EXPECT_EQ(HelpViewer::helpFile(), env->appFolder().filePath(QStringLiteral("Help/Spurvane help.chm")));
    ASSERT_NE(helpWindow(), nullptr);
    EXPECT_TRUE(helpWindow()->isVisible());
    EXPECT_EQ(helpWindow()->currentPage(), QStringLiteral("welcome.html"));
    // The help is shown in the program's own help window, so no request goes to the desktop.
    EXPECT_TRUE(DesktopLauncher::recordedRequests().isEmpty()) << "no desktop viewer is needed";
    EXPECT_EQ(env->shutDownCount(), 0);
    action(window, QStringLiteral("mnuFileExit"))->trigger();
    EXPECT_EQ(env->shutDownCount(), 1);
    EXPECT_TRUE(MessageBox::records().isEmpty()) << "nothing is asked";
}

TEST_F(ProgramTest, ClosingTheMainWindowClosesItsChildWindowsWithoutShutDown)
{
    TestForms forms;
    auto* window = new frmMain(forms.factories());
    showMaximized(*window);
    action(*window, QStringLiteral("mnuFileAddContestant"))->trigger();
    // QPointers turn null when their objects are deleted, which is how the test sees that the main
    // window and its form were destroyed.
    QPointer<QWidget> form = window->childWindow(QStringLiteral("mnuFileAddContestant"))->widget();
    QPointer<frmMain> guard(window);

    EXPECT_TRUE(window->close());
    // The main window is expected to delete itself on close; flushing deferred deletions makes
    // that happen before the checks.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    EXPECT_TRUE(guard.isNull()) << "the main window is unloaded";
    EXPECT_TRUE(form.isNull());
    EXPECT_EQ(env->shutDownCount(), 0);
}

TEST_F(ProgramTest, AFormThatStaysOpenKeepsTheMainWindowOpenAndTellsTheToolsCommands)
{
    for (const bool minimized : {false, true}) {
        SCOPED_TRACE(minimized ? "minimized" : "normal");
        TestForms forms;
        ChildFormFactories factories = forms.factories();
        QPointer<FormWithUnsavedWork> stubborn;
        // Replaces the Add Scores factory, so that command opens a form that refuses to close
        // until its flag is cleared.
        factories.insert(QStringLiteral("mnuFileAddScores"), [&stubborn] {
            stubborn = new FormWithUnsavedWork;
            return stubborn.data();
        });
        frmMain window(factories);
        showMaximized(window);
        action(window, QStringLiteral("mnuFileAddScores"))->trigger();
        action(window, QStringLiteral("mnuFileAddContestant"))->trigger();
        ASSERT_NE(stubborn, nullptr);
        // The minimized pass checks that a minimized form is still asked to close and can still
        // refuse.
        if (minimized)
            window.childWindow(QStringLiteral("mnuFileAddScores"))->showMinimized();
        WorkspaceToolHost host(window.workspace());

        // closeEveryForm reports failure when any form refuses, yet the forms that accept are
        // still closed.
        EXPECT_FALSE(host.closeEveryForm());
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(window.childWindow(QStringLiteral("mnuFileAddContestant")), nullptr) << "the others close";
        // While a child refuses, closing the main window fails and the window stays shown.
        EXPECT_FALSE(window.close());
        EXPECT_TRUE(window.isVisible());
        ASSERT_NE(stubborn, nullptr);

        stubborn->unsaved = false;
        // Once the form accepts, every child window closes and the call reports success.
        EXPECT_TRUE(host.closeEveryForm());
        EXPECT_TRUE(window.workspace()->subWindowList().isEmpty());
    }
}
