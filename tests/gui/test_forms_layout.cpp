// What every record form shows and how it is framed: captions, headings, labels, maximum lengths, tooltips,
// buttons and access keys, tab order, icon, fixed size, and the child window the main window gives it.

#include "ProgramTest.h"
#include "RecordListForm.h"
#include "frmAddAddress.h"
#include "frmAddConfig.h"
#include "frmAddContestant.h"
#include "frmMain.h"
#include "frmUpdateAddress.h"
#include "frmUpdateConfig.h"
#include "frmUpdateContestant.h"
#include "test_forms_helpers.h"

#include <QAction>
#include <QLabel>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QRegularExpression>

#include <functional>

using namespace FormTest;

namespace {
// One row of the table the layout tests walk. The lists are read by index: labels[i] belongs to
// lblBox(i) and txtBox(i), maxLengths[i] to txtBox(i), and toolTips is keyed by box index. A box
// with no key must have an empty tooltip, because QHash::value returns an empty QString for a
// missing key.
struct FormCase {
    const char* name;
    // Each call builds a new form with no parent; the test that calls it owns the form and deletes
    // it.
    std::function<QWidget*()> make;
    QString caption;
    QString heading;
    QStringList labels;
    // The typing test walks this list, not the labels, so only as many boxes as it holds are
    // checked for length.
    QList<int> maxLengths;
    QHash<int, QString> toolTips;
    // Object name and caption of each button, left to right.
    QList<QPair<QString, QString>> buttons;
    // Tab order after the boxes (the list, where there is one, comes before them).
    QStringList tabAfterBoxes;
    // Object name of the record list on the update forms. When empty, the form has no list and the
    // tab walk starts at txtBox(0).
    QString list;
    // Main window menu item that opens it; empty for the owner gate.
    QString menuItem;
};

// Shared by the add and update contestant forms: twelve labels, one for each of the twelve entries
// in kContestantLengths. The leading space and the " * " before required fields are part of the
// expected text.
const QStringList kContestantLabels = {" * First Name", " Mid Name / Initial", " * Last Name", " Address",   " Address",
                                       " City",         " State / Province",   " Country",     " Telephone", " Twitter",
                                       " My Space",     " Face Book"};
const QList<int> kContestantLengths = {35, 35, 35, 35, 35, 35, 35, 35, 35, 45, 45, 45};

// Sixteen labels shared by both address forms; their lengths are given per form in forms(), where
// the last three boxes take 45 on the add form and 35 on the update form.
const QStringList kAddressLabels = {" * First Name", " Mid Name / Initial", " * Last Name",   " Address", " Address",
                                    " City",         " State / Province",   " Postal Code",   " Country", " Home Phone",
                                    " Cell Phone",   " Work Phone",         " Email Address", " Twitter", " MySpace",
                                    " Face Book"};

// Fourteen labels, matching the fourteen entries of kOwnerLengths; the tooltips below are keyed 10
// to 13, the last four boxes.
const QStringList kOwnerLabels = {" * First Name",
                                  " Middle Name or Initial",
                                  " * Last Name",
                                  " * Address",
                                  " Address",
                                  " * City",
                                  " * State / Province",
                                  " * Country",
                                  " Telephone",
                                  " Email Address",
                                  " Twitter",
                                  " My Space",
                                  " Face Book",
                                  " Web Site"};
const QList<int> kOwnerLengths = {35, 35, 35, 35, 35, 35, 35, 35, 35, 65, 45, 45, 45, 65};
const QHash<int, QString> kOwnerToolTips = {{10, " Twitter address"},
                                            {11, " My Space address"},
                                            {12, " Face Book address"},
                                            {13, " Web site URL (www.example.com)"}};

// Built anew on each call, so every test gets fresh lambdas. The add and update forms share the
// object name cmdSave and differ only in its caption, so buttons are always looked up by name and
// then checked for their caption.
QList<FormCase> forms()
{
    const QPair<QString, QString> save{"cmdSave", "&Save"};
    const QPair<QString, QString> update{"cmdSave", "&Update"};
    const QPair<QString, QString> clear{"cmdClear", "&Clear"};
    const QPair<QString, QString> exit{"cmdExit", "e&Xit"};
    return {
        {"add contestant",
         [] { return new frmAddContestant; },
         "Spurvane  -  2.2   Add Contestant",
         "Add New Contestant",
         kContestantLabels,
         kContestantLengths,
         {},
         {save, clear, exit},
         {"cmdSave", "cmdClear", "cmdExit"},
         {},
         "mnuFileAddContestant"},
        {"update contestant",
         [] { return new frmUpdateContestant; },
         "Spurvane  -  2.2   Update Contestant",
         "Update  Contestant",
         kContestantLabels,
         kContestantLengths,
         {},
         {update, {"cmddelete", "&Delete"}, clear, exit},
         {"cmdSave", "cmddelete", "cmdClear", "cmdExit"},
         "lvContestant",
         "mnuUtilsUpdateContestant"},
        {"add address",
         [] { return new frmAddAddress; },
         "Spurvane  -  2.2   Add To Address Book",
         "Add  New  Address  Book  Entry",
         kAddressLabels,
         {35, 35, 35, 35, 35, 35, 35, 35, 35, 35, 35, 35, 65, 45, 45, 45},
         {},
         {save, clear, exit},
         {"cmdSave", "cmdClear", "cmdExit"},
         {},
         "mnuFileAddAddress"},
        {"update address",
         [] { return new frmUpdateAddress; },
         "Spurvane  -  2.2   Update Address Book",
         " Update  Address  Book  Entry",
         kAddressLabels,
         {35, 35, 35, 35, 35, 35, 35, 35, 35, 35, 35, 35, 65, 35, 35, 35},
         {},
         {update, {"cdmDelete", "&Delete"}, clear, exit},
         {"cmdSave", "cmdClear", "cmdExit", "cdmDelete"},
         "lvAddress",
         "mnuUtilsUpdateAddressBook"},
        {"owner gate",
         [] { return new frmAddConfig; },
         "Spurvane  -  2.2   Owner Information",
         "Owner Information",
         kOwnerLabels,
         kOwnerLengths,
         kOwnerToolTips,
         {save, clear, exit},
         {"cmdSave", "cmdClear", "cmdExit"},
         {},
         {}},
        {"update owner",
         [] { return new frmUpdateConfig; },
         "Spurvane  -  2.2   Update Owner Information",
         "Update  Owner  Information",
         kOwnerLabels,
         kOwnerLengths,
         kOwnerToolTips,
         {update, clear, exit},
         {"cmdSave", "cmdClear", "cmdExit"},
         {},
         "mnuUtilsUpdateProfile"},
    };
}

// Fixture for the layout tests; it adds one address record so the update address form's list has a
// row to show.
class FormLayoutTest : public ProgramTest {
protected:
    void SetUp() override
    {
        ProgramTest::SetUp();
        // When the base SetUp has failed fatally, env may not be ready, so no record is added.
        if (HasFatalFailure())
            return;
        // Records for the update forms' lists.
        ASSERT_TRUE(env->addAddress(QStringLiteral("A-1"), QStringLiteral("Jo"), QStringLiteral("Smith")));
    }
};
} // namespace

// Each of the six cases builds its own form and deletes it at the end of its pass, so a failing
// expectation in one case does not leave a form behind for the next; SCOPED_TRACE tags every
// failure with the case's name.
TEST_F(FormLayoutTest, CaptionHeadingLabelsToolTipsAndButtons)
{
    for (const FormCase& formCase : forms()) {
        SCOPED_TRACE(formCase.name);
        QWidget* form = formCase.make();
        EXPECT_EQ(form->windowTitle(), formCase.caption);
        // A null pixmap at 32 by 32 means the form has no window icon.
        EXPECT_FALSE(form->windowIcon().pixmap(32, 32).isNull()) << "icon from images/Quillmoor.ico";
        EXPECT_EQ(find<QLabel>(form, QStringLiteral("lblHeading"))->text(), formCase.heading);

        // Only children named exactly txtBox(n) are counted, so any other line edits on the form
        // do not count toward the label total.
        const QList<QLineEdit*> boxes = form->findChildren<QLineEdit*>(QRegularExpression("^txtBox\\(\\d+\\)$"));
        EXPECT_EQ(boxes.size(), formCase.labels.size());
        for (int index = 0; index < formCase.labels.size(); ++index) {
            EXPECT_EQ(find<QLabel>(form, QStringLiteral("lblBox(%1)").arg(index))->text(), formCase.labels.at(index))
                << index;
            // For boxes without a key, value() gives an empty string, so those boxes must carry no
            // tooltip at all.
            EXPECT_EQ(box(form, index)->toolTip(), formCase.toolTips.value(index)) << index;
        }

        const QList<QPushButton*> buttons = form->findChildren<QPushButton*>();
        // Stops on a count mismatch before the lookups by name; this also catches push buttons on
        // the form that the table does not list.
        ASSERT_EQ(buttons.size(), formCase.buttons.size());
        for (const auto& [name, caption] : formCase.buttons) {
            auto* button = find<QPushButton>(form, name);
            EXPECT_EQ(button->text(), caption) << name.toStdString();
            // Neither default nor auto-default, so pressing Enter in a box does not press any
            // button.
            EXPECT_FALSE(button->isDefault()) << name.toStdString();
            EXPECT_FALSE(button->autoDefault()) << name.toStdString();
        }
        // Starts at -1 so a first button at x 0 still passes. The form is shown first because
        // button positions are only laid out once it is shown.
        int previousX = -1;
        form->show();
        for (const auto& [name, caption] : formCase.buttons) {
            const int x = find<QPushButton>(form, name)->x();
            EXPECT_GT(x, previousX) << name.toStdString() << " stands left to right";
            previousX = x;
        }
        delete form;
    }
}

// Every form paints on white without a palette of its own: a form's own palette gives each of its controls one too,
// and the style keeps a drawing of each control per palette, so every form opened would add to that store.
TEST_F(FormLayoutTest, FormsPaintOnWhiteWithoutAPaletteOfTheirOwn)
{
    for (const FormCase& formCase : forms()) {
        SCOPED_TRACE(formCase.name);
        QWidget* form = formCase.make();
        showActive(form);
        // WA_SetPalette is set only when setPalette has been called on the widget itself.
        EXPECT_FALSE(form->testAttribute(Qt::WA_SetPalette));
        const QImage painted = form->grab().toImage();
        // The corner lies in the form's margin, where nothing but the background paints.
        EXPECT_EQ(painted.pixelColor(2, 2), QColor(Qt::white));
        // The mirror of (2, 2) from the bottom-right corner; the last pixel in each direction is
        // at size minus 1.
        EXPECT_EQ(painted.pixelColor(painted.width() - 3, painted.height() - 3), QColor(Qt::white));
        delete form;
    }
}

TEST_F(FormLayoutTest, BoxesStopAtTheirMaximumLength)
{
    // Eighty characters is longer than every limit in the table (the largest is 65), so each box
    // has to stop exactly at its own maximum.
    const QString longText(80, QLatin1Char('w'));
    for (const FormCase& formCase : forms()) {
        SCOPED_TRACE(formCase.name);
        QWidget* form = formCase.make();
        showActive(form);
        for (int index = 0; index < formCase.maxLengths.size(); ++index) {
            QLineEdit* target = box(form, index);
            // Cleared first so that earlier text does not count toward the length.
            target->clear();
            target->setFocus();
            QTest::keyClicks(target, longText);
            EXPECT_EQ(target->text().size(), formCase.maxLengths.at(index)) << index;
        }
        delete form;
    }
}

TEST_F(FormLayoutTest, TabWalksTheListTheBoxesAndTheButtonsInOrder)
{
    for (const FormCase& formCase : forms()) {
        SCOPED_TRACE(formCase.name);
        QWidget* form = formCase.make();
        showActive(form);
        // Expected order: the list when there is one, then txtBox(0) up to the last box, then the
        // names in tabAfterBoxes.
        QStringList expected;
        if (!formCase.list.isEmpty())
            expected.append(formCase.list);
        for (int index = 0; index < formCase.labels.size(); ++index)
            expected.append(QStringLiteral("txtBox(%1)").arg(index));
        expected.append(formCase.tabAfterBoxes);

        // The cast gives both branches of the conditional the same type.
        QWidget* first =
            formCase.list.isEmpty() ? static_cast<QWidget*>(box(form, 0)) : find<QWidget>(form, formCase.list);
        first->setFocus(Qt::TabFocusReason);
        // The first name is recorded before any Tab press. A missing focus widget is recorded as
        // an empty name, so the comparison fails with a readable list instead of dereferencing
        // null.
        QStringList walked = {focused() ? focused()->objectName() : QString()};
        // For add contestant this expects 12 boxes plus 3 buttons, so 15 names are checked with 14
        // Tab presses.
        for (int step = 1; step < expected.size(); ++step) {
            QTest::keyClick(focused(), Qt::Key_Tab);
            walked.append(focused() ? focused()->objectName() : QString());
        }
        EXPECT_EQ(walked, expected);
        delete form;
    }
}

// The update forms open at their designed size and may grow from it (their lists take the room); the others
// keep their size.
TEST_F(FormLayoutTest, FormsHaveAFixedSizeAndTheUpdateFormsGrowFromTheirs)
{
    for (const FormCase& formCase : forms()) {
        SCOPED_TRACE(formCase.name);
        QWidget* form = formCase.make();
        form->show();
        const QSize before = form->size();
        form->resize(before + QSize(200, 200));
        // RecordListForm marks the update forms: they open at their minimum size and take the
        // larger size. Every other form has its minimum equal to its maximum, so the resize leaves
        // its size unchanged.
        if (qobject_cast<RecordListForm*>(form)) {
            EXPECT_EQ(before, form->minimumSize());
            EXPECT_EQ(form->size(), before + QSize(200, 200));
        } else {
            EXPECT_EQ(form->minimumSize(), form->maximumSize());
            EXPECT_EQ(form->size(), before);
        }
        delete form;
    }
}

TEST_F(FormLayoutTest, InTheMainWindowEachIsAChildWindowWithoutMaximizeThatExitCloses)
{
    frmMain window;
    window.show();
    for (const FormCase& formCase : forms()) {
        // The owner gate has no menu item; it is checked on its own in OwnerGateAlone.
        if (formCase.menuItem.isEmpty())
            continue;
        SCOPED_TRACE(formCase.name);
        QAction* command = window.findChild<QAction*>(formCase.menuItem);
        ASSERT_NE(command, nullptr);
        command->trigger();
        // The QPointer turns null once the child window is destroyed, and the check after Exit
        // relies on that.
        QPointer<QMdiSubWindow> child = window.childWindow(formCase.menuItem);
        ASSERT_FALSE(child.isNull());
        EXPECT_EQ(child->windowTitle(), formCase.caption);
        EXPECT_FALSE(child->windowFlags() & Qt::WindowMaximizeButtonHint);
        EXPECT_TRUE(child->windowFlags() & Qt::WindowCloseButtonHint);
        if (qobject_cast<RecordListForm*>(child->widget()))
            EXPECT_EQ(child->size(), child->minimumSize());
        else
            EXPECT_EQ(child->minimumSize(), child->maximumSize());

        click(child->widget(), QStringLiteral("cmdExit"));
        // Pending deletions are run so that a child window deleted later, rather than at once, is
        // already gone when the pointer is checked.
        processDeletes();
        EXPECT_TRUE(child.isNull()) << "Exit closes the child window with the form";
    }
}

TEST(OwnerGateAlone, IsNoChildWindow)
{
    // Declared before the form, so it is constructed first and destroyed last, and the form lives
    // entirely within the test environment.
    ProgramTestEnvironment env;
    frmAddConfig form;
    // Without a parent the owner gate is a top-level dialog, not a child window of the main
    // window.
    EXPECT_EQ(form.parentWidget(), nullptr);
    EXPECT_TRUE(form.windowFlags() & Qt::Dialog);
}
