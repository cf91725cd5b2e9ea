// The keys the help names, pressed in the real main window on its real forms and reports: Enter out of the date
// box, Shift+F10 on an update list, Escape on reports and update forms, Ctrl+A in and out of text boxes, and the
// Tab order of the score forms.

#include "MdiWorkspace.h"
#include "ProgramTest.h"
#include "_rodeo.h"
#include "frmMain.h"
#include "test_forms_helpers.h"

#include <QAction>
#include <QComboBox>
#include <QDateEdit>
#include <QDeadlineTimer>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPlainTextEdit>
#include <QTimer>

using namespace FormTest;

namespace {
const QString kAddScores = QStringLiteral("mnuFileAddScores");
const QString kUpdateScores = QStringLiteral("mnuUtilsUpdateScores");
const QString kAddMoney = QStringLiteral("mnuFileAddMoney");
const QString kUpdateMoney = QStringLiteral("mnuUtilsUpdateMoney");

class KeyboardInMainWindow : public ProgramTest {
protected:
    void SetUp() override
    {
        ProgramTest::SetUp();
        if (HasFatalFailure())
            return;
        ASSERT_TRUE(env->addContestant(QStringLiteral("C-1"), QStringLiteral("Casey"), QStringLiteral("Tibbs")));
        ASSERT_TRUE(env->addAddress(QStringLiteral("A-1"), QStringLiteral("Bill"), QStringLiteral("Linderman")));
        // A horse, so that Horse Records has something to show, and a money entry for the money windows.
        ASSERT_TRUE(
            env->addRun({"S-1", "C-1", "Casey Tibbs", "Bull Riding", "Cody, WY", "Dash", 80, 100, QDate(2026, 6, 1)}));
        ASSERT_TRUE(env->addMoney(QStringLiteral("M-1"), QStringLiteral("C-1"), QStringLiteral("Casey Tibbs"),
                                  QStringLiteral("Lodging"), QStringLiteral("Pendleton, OR"), 8999, QDate(2026, 6, 2)));
        // An entry for the season ahead, for the Entries report.
        _rodeo::EntryRow entry;
        entry.entryID = QStringLiteral("E-1");
        entry.contestantID = QStringLiteral("C-1");
        entry.contestant = QStringLiteral("Casey Tibbs");
        entry.rodeo = QStringLiteral("Cody Stampede");
        entry.performance = QDateTime(QDate(2024, 7, 3), QTime(19, 0));
        ASSERT_TRUE(env->rodeo()->AddEntry(entry));
        // A dated mileage entry, for the Mileage Log.
        QStringList mileage(7);
        mileage[0] = QStringLiteral("Casey Tibbs");
        mileage[1] = QStringLiteral("Mileage");
        mileage[5] = QStringLiteral("M-2");
        mileage[6] = QStringLiteral("C-1");
        ASSERT_TRUE(env->rodeo()->AddMoney(mileage, 7000, 100, 700, QDateTime(QDate(2026, 6, 3), QTime(0, 0))));
        window = new frmMain;
        window->showMaximized();
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    }

    // Opens a window through its menu command; the window inside the child window, or nullptr.
    QWidget* open(const QString& menuItem)
    {
        QAction* command = window->findChild<QAction*>(menuItem);
        EXPECT_NE(command, nullptr) << menuItem.toStdString();
        if (!command)
            return nullptr;
        command->trigger();
        QMdiSubWindow* child = window->workspace()->activeSubWindow();
        EXPECT_NE(child, nullptr) << menuItem.toStdString();
        MessageBox::clearRecords();
        return child ? child->widget() : nullptr;
    }

    // Whether the child window of a menu command is still open after a key.
    bool isOpen(const QString& menuItem)
    {
        processDeletes();
        QMdiSubWindow* child = window->childWindow(menuItem);
        return child && child->isVisible();
    }

    QPointer<frmMain> window;
};

// The control a Tab walk names: an editable list or the date box, not the text part inside it.
QString controlName(QWidget* focus)
{
    if (!focus)
        return {};
    if (qobject_cast<QComboBox*>(focus->parentWidget()) || qobject_cast<QDateEdit*>(focus->parentWidget()))
        focus = focus->parentWidget();
    return focus->objectName();
}

// Runs check on the popup or modal window that a key is about to open (nullptr when none opens), then closes it.
class WhenAWindowOpens {
public:
    explicit WhenAWindowOpens(std::function<QWidget*()> which) : m_which(std::move(which))
    {
        QTimer::singleShot(0, &m_context, [this] {
            m_fired = true;
            if (QWidget* opened = m_which()) {
                m_name = opened->objectName();
                m_className = QString::fromLatin1(opened->metaObject()->className());
                if (auto* menu = qobject_cast<QMenu*>(opened)) {
                    for (QAction* entry : menu->actions())
                        m_entries.append(entry->text());
                }
                opened->close();
            }
        });
    }
    // After the key: lets the check run when nothing was opened that would have run it.
    void settle()
    {
        QDeadlineTimer deadline(2000);
        while (!m_fired && !deadline.hasExpired())
            QCoreApplication::processEvents();
    }
    QString name() const { return m_name; }
    QString className() const { return m_className; }
    QStringList entries() const { return m_entries; }

private:
    // Ends the check with this object, should a test stop before it ran.
    QObject m_context;
    std::function<QWidget*()> m_which;
    bool m_fired = false;
    QString m_name;
    QString m_className;
    QStringList m_entries;
};
} // namespace

// Enter in the date box takes the date typed, as Tab does, and moves on to the next field; a date that does not exist
// is refused there with its message.
TEST_F(KeyboardInMainWindow, EnterMovesOnFromTheDateBoxOfEveryFormThatHasOne)
{
    for (const QString& menuItem : {kAddScores, kUpdateScores, kAddMoney, kUpdateMoney}) {
        SCOPED_TRACE(menuItem.toStdString());
        QWidget* form = open(menuItem);
        ASSERT_NE(form, nullptr);
        auto* date = find<QDateEdit>(form, QStringLiteral("datBox"));
        QLineEdit* next = box(form, 0);
        const QDate before(2024, 7, 9);

        for (const auto& [keys, meant] :
             {std::pair{"", before}, std::pair{"3/14/2025", QDate(2025, 3, 14)}, std::pair{"02302026", QDate()}}) {
            SCOPED_TRACE(keys);
            date->setDate(before);
            MessageBox::clearRecords();
            find<QWidget>(form, QStringLiteral("cboBox(1)"))->setFocus(Qt::TabFocusReason);
            QTest::keyClick(focused(), Qt::Key_Return);
            ASSERT_EQ(controlName(focused()), QStringLiteral("datBox"));
            QTest::keyClicks(focused(), QString::fromLatin1(keys));
            QTest::keyClick(focused(), Qt::Key_Return);
            if (meant.isValid()) {
                EXPECT_EQ(focused(), next) << "Enter stayed in the date box";
                EXPECT_EQ(date->date(), meant);
                EXPECT_TRUE(MessageBox::records().isEmpty());
            } else {
                EXPECT_EQ(controlName(focused()), QStringLiteral("datBox"));
                EXPECT_EQ(date->date(), before);
                ASSERT_EQ(MessageBox::records().size(), 1);
                EXPECT_TRUE(MessageBox::records().first().text.contains(QStringLiteral("is not a date! ")));
            }
        }
        button(form, QStringLiteral("cmdExit"))->click();
        processDeletes();
    }
}

TEST_F(KeyboardInMainWindow, ShiftF10OpensTheContextMenuOfTheScoreList)
{
    QWidget* form = open(kUpdateScores);
    ASSERT_NE(form, nullptr);
    auto* list = find<RecordListView>(form, QStringLiteral("lvScores"));
    ASSERT_EQ(focused(), list);
    QTest::keyClick(list, Qt::Key_Down);
    ASSERT_EQ(list->selectedRow(), 0);

    WhenAWindowOpens menu([] { return QApplication::activePopupWidget(); });
    QTest::keyClick(list, Qt::Key_F10, Qt::ShiftModifier);
    menu.settle();
    EXPECT_EQ(menu.className(), QStringLiteral("QMenu")) << "no context menu";
    EXPECT_EQ(menu.entries(), QStringList({QStringLiteral("Pay Entry Fee...")}));
    EXPECT_TRUE(MessageBox::records().isEmpty());
    EXPECT_TRUE(isOpen(kUpdateScores));
}

TEST_F(KeyboardInMainWindow, EscapeClosesEveryReportWindow)
{
    QStringList reports;
    for (QAction* entry : window->findChild<QMenu*>(QStringLiteral("mnuReports"))->actions()) {
        if (!entry->isSeparator())
            reports.append(entry->objectName());
    }
    ASSERT_GE(reports.size(), 2);
    for (const QString& menuItem : reports) {
        SCOPED_TRACE(menuItem.toStdString());
        QWidget* report = open(menuItem);
        ASSERT_NE(report, nullptr);
        ASSERT_TRUE(MessageBox::records().isEmpty());
        QWidget* focus = focused();
        ASSERT_TRUE(focus && report->window() == window && (report == focus || report->isAncestorOf(focus)));
        QTest::keyClick(focus, Qt::Key_Escape);
        EXPECT_FALSE(isOpen(menuItem)) << "Escape left the report open";
    }
    EXPECT_TRUE(window->isVisible());
}

// An update form closes on Escape while its fields show what the record holds; a change typed into it keeps the form
// open with the change, until the field holds its record's text again.
TEST_F(KeyboardInMainWindow, EscapeClosesAnUpdateFormOnlyWhileItHoldsNoUnsavedChange)
{
    struct Case {
        QString menuItem;
        // The list and the record of it that is loaded; no list for the owner form, which opens with its record.
        QString list;
        QString id;
        // The text box changed.
        int changed;
    };
    const QList<Case> cases = {
        {QStringLiteral("mnuUtilsUpdateProfile"), {}, {}, 0},
        {kUpdateScores, QStringLiteral("lvScores"), QStringLiteral("S-1"), 0},
        {QStringLiteral("mnuUtilsUpdateContestant"), QStringLiteral("lvContestant"), QStringLiteral("C-1"), 0},
        {QStringLiteral("mnuUtilsUpdateAddressBook"), QStringLiteral("lvAddress"), QStringLiteral("A-1"), 0},
        {kUpdateMoney, QStringLiteral("lvMoney"), QStringLiteral("M-1"), 2}};
    const auto load = [](QWidget* form, const Case& testCase) {
        auto* list = find<RecordListView>(form, testCase.list);
        int row = 0;
        while (row < list->recordModel()->rowCount() && list->recordModel()->key(row) != testCase.id)
            ++row;
        ASSERT_LT(row, list->recordModel()->rowCount()) << testCase.id.toStdString();
        const QModelIndex index = list->viewIndex(row);
        list->scrollTo(index);
        QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, list->visualRect(index).center());
        ASSERT_EQ(find<QLabel>(form, QStringLiteral("lblID"))->text(), testCase.id);
    };
    for (const Case& testCase : cases) {
        SCOPED_TRACE(testCase.menuItem.toStdString());
        // As it opens, and after a row is loaded.
        QWidget* form = open(testCase.menuItem);
        ASSERT_NE(form, nullptr);
        QTest::keyClick(focused(), Qt::Key_Escape);
        EXPECT_FALSE(isOpen(testCase.menuItem)) << "unchanged as opened";
        if (!testCase.list.isEmpty()) {
            form = open(testCase.menuItem);
            ASSERT_NE(form, nullptr);
            load(form, testCase);
            ASSERT_FALSE(HasFatalFailure());
            QTest::keyClick(focused(), Qt::Key_Escape);
            EXPECT_FALSE(isOpen(testCase.menuItem)) << "unchanged after a row is loaded";
        }

        form = open(testCase.menuItem);
        ASSERT_NE(form, nullptr);
        if (!testCase.list.isEmpty()) {
            load(form, testCase);
            ASSERT_FALSE(HasFatalFailure());
        }
        QLineEdit* first = box(form, testCase.changed);
        const QString loaded = first->text();
        ASSERT_FALSE(loaded.isEmpty());
        first->setFocus();
        first->end(false);
        QTest::keyClicks(first, QStringLiteral("x"));
        QTest::keyClick(first, Qt::Key_Escape);
        ASSERT_TRUE(isOpen(testCase.menuItem)) << "Escape closed a form with a change";
        EXPECT_EQ(first->text(), loaded + QLatin1Char('x'));
        // From the list too, where Escape is no key that loads a row.
        if (!testCase.list.isEmpty()) {
            QWidget* list = find<QWidget>(form, testCase.list);
            list->setFocus();
            QTest::keyClick(list, Qt::Key_Escape);
            ASSERT_TRUE(isOpen(testCase.menuItem));
            EXPECT_EQ(first->text(), loaded + QLatin1Char('x'));
            first->setFocus();
        }
        EXPECT_TRUE(MessageBox::records().isEmpty());

        QTest::keyClick(first, Qt::Key_Backspace);
        QTest::keyClick(first, Qt::Key_Escape);
        EXPECT_FALSE(isOpen(testCase.menuItem)) << "the field holds its record's text again";
    }
}

// Ctrl+A selects the whole text of the control that holds one; anywhere else it is About's shortcut.
TEST_F(KeyboardInMainWindow, CtrlASelectsAllInATextBoxAndOpensAboutEverywhereElse)
{
    QWidget* form = open(kUpdateScores);
    ASSERT_NE(form, nullptr);
    clickRow(find<RecordListView>(form, QStringLiteral("lvScores")), 0);
    const auto selected = [form](const QString& name) {
        QWidget* control = find<QWidget>(form, name);
        if (auto* list = qobject_cast<QComboBox*>(control))
            return list->lineEdit()->selectedText() == list->currentText();
        if (auto* date = qobject_cast<QDateEdit*>(control))
            return date->findChild<QLineEdit*>()->selectedText() == date->text();
        if (auto* notes = qobject_cast<QPlainTextEdit*>(control))
            return notes->textCursor().selectedText() == notes->toPlainText();
        auto* line = qobject_cast<QLineEdit*>(control);
        return line && line->selectedText() == line->text();
    };
    find<QPlainTextEdit>(form, QStringLiteral("txtBox(8)"))->setPlainText(QStringLiteral("Rank bull"));

    for (const QString& name : {QStringLiteral("txtBox(0)"), QStringLiteral("txtBox(8)"), QStringLiteral("cboBox(0)"),
                                QStringLiteral("datBox"), QStringLiteral("txtFilter")}) {
        SCOPED_TRACE(name.toStdString());
        QWidget* control = find<QWidget>(form, name);
        if (auto* line = qobject_cast<QLineEdit*>(control); line && line->text().isEmpty())
            line->setText(QStringLiteral("Cody"));
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window));
        control->setFocus();
        if (auto* line = qobject_cast<QLineEdit*>(control))
            line->deselect();
        WhenAWindowOpens about([] { return QApplication::activeModalWidget(); });
        QTest::keyClick(control, Qt::Key_A, Qt::ControlModifier);
        about.settle();
        EXPECT_EQ(about.name(), QString()) << "Ctrl+A opened About from a text box";
        EXPECT_TRUE(selected(name)) << "Ctrl+A did not select the whole text";
    }

    for (const QString& name : {QStringLiteral("lvScores"), QStringLiteral("cmdSave"), QStringLiteral("optBox(0)")}) {
        SCOPED_TRACE(name.toStdString());
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window));
        QWidget* control = find<QWidget>(form, name);
        control->setFocus();
        WhenAWindowOpens about([] { return QApplication::activeModalWidget(); });
        QTest::keyClick(control, Qt::Key_A, Qt::ControlModifier);
        about.settle();
        EXPECT_EQ(about.name(), QStringLiteral("frmAbout"));
    }
    EXPECT_TRUE(MessageBox::records().isEmpty());
}

// Points or Time is chosen beside the score, so Tab reaches it right after the score and before any button.
TEST_F(KeyboardInMainWindow, TabReachesPointsOrTimeRightAfterTheScoreAndBeforeTheButtons)
{
    for (const QString& menuItem : {kAddScores, kUpdateScores}) {
        SCOPED_TRACE(menuItem.toStdString());
        QWidget* form = open(menuItem);
        ASSERT_NE(form, nullptr);
        find<QWidget>(form, QStringLiteral("cboBox(0)"))->setFocus(Qt::TabFocusReason);
        QStringList walked;
        for (int step = 0; step < 40 && !walked.contains(QStringLiteral("cmdExit")); ++step) {
            const QString name = controlName(focused());
            if (walked.isEmpty() || walked.last() != name)
                walked.append(name);
            QTest::keyClick(focused(), Qt::Key_Tab);
        }
        const qsizetype score = walked.indexOf(QStringLiteral("txtBox(1)"));
        ASSERT_GE(score, 0) << walked.join(QLatin1Char(' ')).toStdString();
        EXPECT_EQ(walked.value(score + 1), QStringLiteral("optBox(0)")) << walked.join(QLatin1Char(' ')).toStdString();
        EXPECT_EQ(walked.value(score + 2), QStringLiteral("txtBox(2)")) << walked.join(QLatin1Char(' ')).toStdString();
        EXPECT_LT(walked.indexOf(QStringLiteral("optBox(0)")), walked.indexOf(QStringLiteral("cmdSave")));
        button(form, QStringLiteral("cmdExit"))->click();
        processDeletes();
    }
}
