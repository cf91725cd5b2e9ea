// What a screen reader hears: every control that takes the focus, in every form, report window and dialog of the
// program, has an accessible name, and a control with a label is named by the label's words.

#include "FileChooser.h"
#include "HelpViewer.h"
#include "MdiWorkspace.h"
#include "MileageRatesTable.h"
#include "ProgramTest.h"
#include "TaxLinesTable.h"
#include "_rodeo.h"
#include "frmAbout.h"
#include "frmAddConfig.h"
#include "frmMain.h"
#include "frmOptions.h"
#include "test_forms_helpers.h"

#include <QAccessible>
#include <QAction>
#include <QComboBox>
#include <QDateEdit>
#include <QFile>
#include <QMdiSubWindow>

#include <functional>

using namespace FormTest;

namespace {
// The label's words as a screen reader says them: no access key mark, no colon, no blanks around.
QString spoken(QString text)
{
    // Every '&' and every ':' goes, not only the first or the last, and trimmed() strips only the
    // ends; for example "&Event Date: " becomes "Event Date".
    return text.remove(QLatin1Char('&')).remove(QLatin1Char(':')).trimmed();
}

// Asks Qt's accessibility layer rather than reading the accessibleName property, so the test
// checks the name as it is reported for the widget. A widget with no interface gives an empty
// string, which the loop reports as "no name".
QString accessibleName(QWidget* control)
{
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(control);
    return face ? face->text(QAccessible::Name) : QString();
}

// Searches every QLabel below the window at any depth and returns the first whose buddy is this
// control. If two labels share one buddy, only the first found is compared.
QLabel* labelOf(QWidget* window, QWidget* control)
{
    for (QLabel* label : window->findChildren<QLabel*>()) {
        if (label->buddy() == control)
            return label;
    }
    // No labelled buddy: the control is checked only for having some non-empty name.
    return nullptr;
}

// The controls a user can Tab to; the parts inside a list or date box speak for the box.
QList<QWidget*> focusableControls(QWidget* window)
{
    QList<QWidget*> found;
    for (QWidget* control : window->findChildren<QWidget*>()) {
        // isVisibleTo judges visibility against the window, so children of a window not yet on
        // screen still count. A widget with a focus proxy is skipped because the proxy takes its
        // focus and is listed in its own right.
        if (!control->isVisibleTo(window) || !(control->focusPolicy() & Qt::TabFocus) || control->focusProxy())
            continue;
        const QWidget* parent = control->parentWidget();
        // Only direct children of a combo box or spin box are skipped, which covers the line edit
        // inside a combo or date box. The box itself stays in the list and must carry the name.
        if (qobject_cast<const QComboBox*>(parent) || qobject_cast<const QAbstractSpinBox*>(parent))
            continue;
        found.append(control);
    }
    return found;
}

// Seeds the data with a contestant, an address, a run, an entry and a dated mileage row so that
// reports and update forms have rows to show. Then opens the main window maximized for the menu
// commands to act on.
class AccessibleNamesTest : public ProgramTest {
protected:
    void SetUp() override
    {
        ProgramTest::SetUp();
        // A fatal failure in the base setup leaves env unusable, so nothing more is seeded.
        if (HasFatalFailure())
            return;
        ASSERT_TRUE(env->addContestant(QStringLiteral("C-1"), QStringLiteral("Casey"), QStringLiteral("Tibbs")));
        ASSERT_TRUE(env->addAddress(QStringLiteral("A-1"), QStringLiteral("Bill"), QStringLiteral("Linderman")));
        ASSERT_TRUE(env->addRun(
            {"S-1", "C-1", "Casey Tibbs", "Saddle Bronc", "Cody, WY", "", 82.5f, 150.0f, QDate(2024, 7, 4)}));
        // An entry for the season ahead, for the Entries report.
        _rodeo::EntryRow entry;
        entry.entryID = QStringLiteral("E-1");
        entry.contestantID = QStringLiteral("C-1");
        entry.contestant = QStringLiteral("Casey Tibbs");
        entry.rodeo = QStringLiteral("Cody Stampede");
        entry.performance = QDateTime(QDate(2024, 7, 3), QTime(19, 0));
        ASSERT_TRUE(env->rodeo()->AddEntry(entry));
        // A dated mileage entry, for the Mileage Log.
        QStringList money(7);
        money[0] = QStringLiteral("Casey Tibbs");
        money[1] = QStringLiteral("Mileage");
        money[5] = QStringLiteral("M-1");
        money[6] = QStringLiteral("C-1");
        ASSERT_TRUE(env->rodeo()->AddMoney(money, 7000, 100, 700, QDateTime(QDate(2024, 7, 3), QTime(0, 0))));
        // window is a QPointer, so it reads as null rather than dangling if the frame is deleted.
        window = new frmMain;
        window->showMaximized();
    }

    // A window the menu command opens in the workspace.
    QWidget* openFromMenu(const char* menuItem)
    {
        // The action is looked up by object name; a misspelled name gives null, which fails that
        // surface at the ASSERT_NE in the loop.
        QAction* command = window->findChild<QAction*>(QLatin1String(menuItem));
        if (!command)
            return nullptr;
        command->trigger();
        // The opened form is taken to be the workspace's active subwindow after the trigger. A
        // command that opens no new subwindow returns whichever one was already active.
        QMdiSubWindow* active = window->workspace()->activeSubWindow();
        return active ? active->widget() : nullptr;
    }

    // A file of scores with a name the book lacks, so that the preview lists it.
    QString scoresFile()
    {
        const QString path = env->appFolder().filePath(QStringLiteral("scores.csv"));
        QFile file(path);
        // If the open fails, nothing is written and the path is still returned.
        if (file.open(QIODevice::WriteOnly))
            file.write("Contestant,Event,Date,City,Points\r\nCasey Tibbs,Saddle Bronc Riding,2024-07-05,Cody,80\r\n"
                       "New Rider,Saddle Bronc Riding,2024-07-05,Cody,75\r\n");
        return path;
    }

    QPointer<frmMain> window;
};

// A name, shown through SCOPED_TRACE, and a factory that opens the window to walk; the factory
// returns null when it cannot open it.
struct Surface {
    const char* name;
    std::function<QWidget*()> open;
};
} // namespace

// One line per window; a new form, report or dialog joins the walk with its own line.
TEST_F(AccessibleNamesTest, EveryControlThatTakesTheFocusIsNamedByItsLabel)
{
    // Builds one factory per action name. Capturing the const char* by value is enough because
    // every argument is a string literal.
    const auto menu = [this](const char* menuItem) { return [this, menuItem] { return openFromMenu(menuItem); }; };
    // Nothing is closed between surfaces, so earlier windows stay open while each later one is
    // walked from its own root widget.
    const QList<Surface> surfaces = {
        {"Add Scores", menu("mnuFileAddScores")},
        {"Add Contestant", menu("mnuFileAddContestant")},
        {"Add Address", menu("mnuFileAddAddress")},
        {"Update Owner Information", menu("mnuUtilsUpdateProfile")},
        {"Update Scores", menu("mnuUtilsUpdateScores")},
        {"Update Contestants", menu("mnuUtilsUpdateContestant")},
        {"Update Address Book", menu("mnuUtilsUpdateAddressBook")},
        {"Score summary report", menu("mnuReportsScoresByContestant")},
        {"Address book report", menu("mnuReportsAddressBook")},
        {"Season earnings report", menu("mnuReportsSeasonEarnings")},
        {"Progress chart", menu("mnuReportsProgressChart")},
        {"Add Money Entry", menu("mnuFileAddMoney")},
        {"Update Money Entries", menu("mnuUtilsUpdateMoney")},
        {"Add Entry", menu("mnuFileAddEntry")},
        {"Update Entries", menu("mnuUtilsUpdateEntries")},
        {"Season money report", menu("mnuReportsSeasonMoney")},
        {"Horse records report", menu("mnuReportsHorseRecords")},
        {"Personal bests report", menu("mnuReportsPersonalBests")},
        {"Entries calendar", menu("mnuUtilsEntriesCalendar")},
        {"Entries report", menu("mnuReportsEntries")},
        {"Mileage log report", menu("mnuReportsMileageLog")},
        {"Import preview",
         [this]() -> QWidget* {
             const QString path = env->appFolder().filePath(QStringLiteral("riders.csv"));
             QFile file(path);
             // A file that cannot be written gives null, which fails this surface instead of
             // importing nothing.
             if (!file.open(QIODevice::WriteOnly) || file.write("LName,FName\r\nLee,Ann\r\n") < 0)
                 return nullptr;
             file.close();
             // Queued before the command runs, so the import reads this file when it asks for one.
             FileChooser::setNextChoices({{path, {}}});
             return openFromMenu("mnuToolsImportContestants");
         }},
        {"Import scores, column matching",
         [this]() -> QWidget* {
             FileChooser::setNextChoices({{scoresFile(), {}}});
             return openFromMenu("mnuToolsImportScores");
         }},
        {"Import scores, preview with names not in the book",
         [this]() -> QWidget* {
             FileChooser::setNextChoices({{scoresFile(), {}}});
             QWidget* form = openFromMenu("mnuToolsImportScores");
             // Without a cmdNext button the click is skipped and the column matching page is
             // walked again.
             if (auto* next = form ? form->findChild<QAbstractButton*>(QStringLiteral("cmdNext")) : nullptr)
                 next->click();
             return form;
         }},
        {"Owner form at the first start", []() -> QWidget* { return new frmAddConfig; }},
        {"Options", []() -> QWidget* { return new frmOptions; }},
        {"Options with a rate's date and a category's line open for editing",
         []() -> QWidget* {
             auto* options = new frmOptions;
             options->show();
             // Opening an editor in the rates table and in cell (0, 1) of the tax lines adds those
             // editor widgets to the focusable children, so they must be named too.
             options->mileageRates()->addRate();
             TaxLinesTable* lines = options->taxLines();
             lines->setCurrentCell(0, 1);
             lines->editItem(lines->item(0, 1));
             return options;
         }},
        {"About box",
         []() -> QWidget* {
             auto* about = new frmAbout;
             about->load();
             return about;
         }},
        {"Help window",
         [this] {
             HelpViewer::setHelpFile(env->appFolder().filePath(QStringLiteral("Help/Spurvane help.chm")));
             HelpViewer::showHelp();
             return HelpViewer::window();
         }},
    };

    // Each surface adds its name to the trace, so a failure says which window it was found in.
    for (const Surface& surface : surfaces) {
        SCOPED_TRACE(surface.name);
        QWidget* opened = surface.open();
        // ASSERT ends the whole test here, so surfaces after one that fails to open are not
        // checked.
        ASSERT_NE(opened, nullptr);
        // A workspace form is not a window, and its subwindow is already shown; only top-level
        // dialogs need show().
        if (opened->isWindow())
            opened->show();
        MessageBox::clearRecords();
        const QList<QWidget*> controls = focusableControls(opened);
        // Fails a surface that yields no controls, so it cannot pass with nothing checked.
        EXPECT_FALSE(controls.isEmpty());
        for (QWidget* control : controls) {
            // Trace text such as "cmdSave (QPushButton)" identifies the control even when its
            // object name is empty.
            const QString what = QStringLiteral("%1 (%2)").arg(control->objectName(),
                                                               QString::fromLatin1(control->metaObject()->className()));
            SCOPED_TRACE(what.toStdString());
            const QString name = accessibleName(control);
            // trimmed() makes a name of only blanks count as none.
            EXPECT_FALSE(name.trimmed().isEmpty()) << "no name";
            if (QLabel* label = labelOf(opened, control)) {
                // Both sides pass through spoken(), so a label "&Date:" matches a name "Date".
                EXPECT_EQ(spoken(name), spoken(label->text()));
            }
        }
    }
}
