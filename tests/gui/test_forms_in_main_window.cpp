// The record forms as the user meets them: child windows of the real main window. Access keys shared with the
// menu bar, minimized forms, tiling fixed-size forms, the visible focus after Enter, and the update lists'
// highlighted row.

#include "MdiWorkspace.h"
#include "ProgramTest.h"
#include "frmMain.h"
#include "test_forms_helpers.h"

#include <QAction>
#include <QDateEdit>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionTitleBar>
#include <QTimer>

using namespace FormTest;

namespace {
const QString kUpdateOwner = QStringLiteral("mnuUtilsUpdateProfile");
const QString kUpdateContestants = QStringLiteral("mnuUtilsUpdateContestant");
const QString kUpdateAddressBook = QStringLiteral("mnuUtilsUpdateAddressBook");
const QString kUpdateScores = QStringLiteral("mnuUtilsUpdateScores");
// The forms whose Enter walk ends on their save button (in the score forms' notes Enter starts a new line).
const QStringList kFormsWithAnEnterWalk = {QStringLiteral("mnuFileAddContestant"), QStringLiteral("mnuFileAddAddress"),
                                           kUpdateOwner, kUpdateContestants, kUpdateAddressBook};
const QStringList kAllForms = kFormsWithAnEnterWalk + QStringList{QStringLiteral("mnuFileAddScores"), kUpdateScores};

class FormsInMainWindow : public ProgramTest {
protected:
    void SetUp() override
    {
        ProgramTest::SetUp();
        if (HasFatalFailure())
            return;
        ASSERT_TRUE(env->addContestant(QStringLiteral("C-1"), QStringLiteral("Casey"), QStringLiteral("Tibbs")));
        ASSERT_TRUE(env->addAddress(QStringLiteral("A-1"), QStringLiteral("Bill"), QStringLiteral("Linderman")));
        ASSERT_TRUE(env->addAddress(QStringLiteral("A-2"), QStringLiteral("Jim"), QStringLiteral("Shoulders")));
        window = new frmMain;
        window->showMaximized();
        activateMainWindow();
    }

    void activateMainWindow()
    {
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    }

    // Opens a form through its menu command; the form of the child window, or nullptr.
    QWidget* open(const QString& menuItem)
    {
        QAction* command = window->findChild<QAction*>(menuItem);
        EXPECT_NE(command, nullptr) << menuItem.toStdString();
        if (!command)
            return nullptr;
        command->trigger();
        QMdiSubWindow* child = window->childWindow(menuItem);
        EXPECT_NE(child, nullptr) << menuItem.toStdString();
        MessageBox::clearRecords();
        return child ? child->widget() : nullptr;
    }

    void run(const char* menuItem) { window->findChild<QAction*>(QLatin1String(menuItem))->trigger(); }

    MdiWorkspace* workspace() const { return window->workspace(); }
    QRect area() const { return workspace()->viewport()->rect(); }

    // The name of the menu that is open, empty when none is; closes it.
    static QString closeOpenMenu()
    {
        QWidget* popup = QApplication::activePopupWidget();
        if (!popup)
            return {};
        const QString name = popup->objectName();
        popup->close();
        return name;
    }

    QPointer<frmMain> window;
};

int titleBarHeight(const QMdiSubWindow* child)
{
    return child->style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, child);
}

// Where the child window's style draws a button of its title bar, in the child window's coordinates. The title
// bar sits inside the frame, which a minimized window has below the title bar too.
QRect titleBarButton(QMdiSubWindow* child, QStyle::SubControl button)
{
    QStyleOptionTitleBar option;
    option.initFrom(child);
    option.text = child->windowTitle();
    option.titleBarState = child->windowState();
    option.titleBarFlags = child->windowFlags();
    option.subControls = QStyle::SC_All;
    const int border = child->style()->pixelMetric(QStyle::PM_MdiSubWindowFrameWidth, nullptr, child);
    const int height = titleBarHeight(child) - (child->isMinimized() ? 2 : 1) * border;
    option.rect = QRect(border, border, child->width() - 2 * border, height);
    return child->style()->subControlRect(QStyle::CC_TitleBar, &option, button, child);
}

// The last box of the form's txtBox array.
QLineEdit* lastBox(QWidget* form)
{
    int index = 0;
    while (form->findChild<QLineEdit*>(QStringLiteral("txtBox(%1)").arg(index + 1)))
        ++index;
    return box(form, index);
}
} // namespace

// Alt+U is "&Update" on the update forms and "&Utilities" on the menu bar.
TEST_F(FormsInMainWindow, AltUPressesUpdateOnEachUpdateFormEveryTime)
{
    const QString correct = QStringLiteral("Is everything correct? ");
    struct Case {
        QString menuItem;
        // The messages of one press of Update on the form as it opened, with the answers given.
        QList<MessageBox::Answer> answers;
        QStringList messages;
    };
    const QList<Case> cases = {
        {kUpdateOwner, {MessageBox::Answer::No}, {correct}},
        {kUpdateContestants, {}, {QStringLiteral("Select a contestant record from the list before saving! ")}},
        {kUpdateAddressBook,
         {MessageBox::Answer::Yes},
         {correct, QStringLiteral("You must select a record from the list before updating! ")}},
        {kUpdateScores,
         {MessageBox::Answer::Yes},
         {correct, QStringLiteral("Select a score record from the list before saving! ")}},
    };
    for (const Case& testCase : cases) {
        SCOPED_TRACE(testCase.menuItem.toStdString());
        QWidget* form = open(testCase.menuItem);
        ASSERT_NE(form, nullptr);
        QStringList expected;
        // Pressed again and again: every press is the button's, none opens the menu or only focuses.
        for (int press = 0; press < 3; ++press) {
            MessageBox::setNextAnswers(testCase.answers);
            pressAccessKey(form, Qt::Key_U);
            EXPECT_EQ(closeOpenMenu(), QString()) << "press " << press;
            expected.append(testCase.messages);
            QStringList shown;
            for (const MessageBox::Record& record : MessageBox::records())
                shown.append(record.text);
            EXPECT_EQ(shown, expected) << "press " << press;
            const QWidget* focus = QApplication::focusWidget();
            EXPECT_TRUE(focus && form->isAncestorOf(focus)) << "focus stays in the form";
        }
        form->findChild<QAbstractButton*>(QStringLiteral("cmdExit"))->click();
        processDeletes();
    }
}

TEST_F(FormsInMainWindow, MenuAccessKeysWorkForLettersTheActiveFormDoesNotUse)
{
    // No child window: Alt+U is the menu's.
    QTest::keyClick(window, Qt::Key_U, Qt::AltModifier);
    EXPECT_EQ(closeOpenMenu(), QStringLiteral("mnuUtils"));

    QWidget* form = open(kUpdateContestants);
    ASSERT_NE(form, nullptr);
    QWidget* list = QApplication::focusWidget();
    ASSERT_EQ(list->objectName(), QStringLiteral("lvContestant"));
    for (const auto& [key, menu] :
         {std::pair{Qt::Key_W, "mnuWindows"}, std::pair{Qt::Key_H, "mnuHelp"}, std::pair{Qt::Key_F, "mnuFilr"}}) {
        QTest::keyClick(list, key, Qt::AltModifier);
        EXPECT_EQ(closeOpenMenu(), QLatin1String(menu));
    }
    EXPECT_TRUE(MessageBox::records().isEmpty());

    // A minimized form shows no buttons: its letters go back to the menu bar.
    window->childWindow(kUpdateContestants)->showMinimized();
    QTest::keyClick(window, Qt::Key_U, Qt::AltModifier);
    EXPECT_EQ(closeOpenMenu(), QStringLiteral("mnuUtils"));
    EXPECT_TRUE(MessageBox::records().isEmpty());
}

// The same for any menu whose letter a form uses, such as "&Save" beside a menu under S.
TEST_F(FormsInMainWindow, AnyMenuGivesWayToTheLetterOfTheActiveForm)
{
    const auto menuUnderS = [this]() -> QMenu* {
        for (QAction* entry : window->menuBar()->actions()) {
            if (QKeySequence::mnemonic(entry->text()) == QKeySequence(Qt::ALT | Qt::Key_S))
                return entry->menu();
        }
        return nullptr;
    };
    if (!menuUnderS())
        window->menuBar()->addMenu(QStringLiteral("&Stats && Reports"))->addAction(QStringLiteral("Report"));
    QMenu* stats = menuUnderS();
    ASSERT_NE(stats, nullptr);
    QTest::keyClick(window, Qt::Key_S, Qt::AltModifier);
    EXPECT_EQ(QApplication::activePopupWidget(), stats);
    closeOpenMenu();

    QWidget* form = open(QStringLiteral("mnuFileAddContestant"));
    ASSERT_NE(form, nullptr);
    click(form, QStringLiteral("cmdSave"));
    const QList<QPair<QString, QString>> clicked = messageTexts();
    ASSERT_FALSE(clicked.isEmpty());
    for (int press = 0; press < 2; ++press) {
        MessageBox::clearRecords();
        pressAccessKey(form, Qt::Key_S);
        EXPECT_EQ(closeOpenMenu(), QString()) << "press " << press;
        EXPECT_EQ(messageTexts(), clicked) << "press " << press;
    }
}

TEST_F(FormsInMainWindow, AccessKeysOnlyTheFormUsesStillWorkIt)
{
    QWidget* form = open(kUpdateAddressBook);
    ASSERT_NE(form, nullptr);
    clickRow(find<RecordListView>(form, QStringLiteral("lvAddress")), 0);
    ASSERT_FALSE(box(form, 0)->text().isEmpty());
    pressAccessKey(form, Qt::Key_C);
    EXPECT_EQ(box(form, 0)->text(), QString());
    EXPECT_EQ(closeOpenMenu(), QString());
}

TEST_F(FormsInMainWindow, ControlShortcutsStillWinInsideAForm)
{
    QWidget* form = open(kUpdateOwner);
    ASSERT_NE(form, nullptr);
    QLineEdit* firstName = box(form, 0);
    ASSERT_EQ(QApplication::focusWidget(), firstName);
    const QString name = firstName->text();
    ASSERT_FALSE(name.isEmpty());

    // Ctrl+A is the text box's own; on a button it opens About.
    QString aboutShown;
    const auto whenAboutOpens = [&aboutShown] {
        aboutShown.clear();
        QTimer::singleShot(0, [&aboutShown] {
            if (QWidget* about = QApplication::activeModalWidget()) {
                aboutShown = about->objectName();
                about->close();
            }
        });
    };
    whenAboutOpens();
    QTest::keyClick(firstName, Qt::Key_A, Qt::ControlModifier);
    QCoreApplication::processEvents();
    EXPECT_EQ(aboutShown, QString());
    EXPECT_EQ(firstName->selectedText(), name);
    QWidget* update = button(form, QStringLiteral("cmdSave"));
    update->setFocus();
    whenAboutOpens();
    QTest::keyClick(update, Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(aboutShown, QStringLiteral("frmAbout"));

    activateMainWindow();
    firstName->setFocus();
    firstName->selectAll();
    QTest::keyClick(firstName, Qt::Key_X, Qt::ControlModifier);
    EXPECT_EQ(env->shutDownCount(), 1);
    EXPECT_EQ(firstName->text(), name) << "Ctrl+X did not cut";
}

TEST_F(FormsInMainWindow, AMinimizedFormKeepsItsTitleBarAndArrangeIconsLinesThemUp)
{
    for (const QString& menuItem : {kUpdateOwner, kUpdateContestants})
        ASSERT_NE(open(menuItem), nullptr);
    QMdiSubWindow* owner = window->childWindow(kUpdateOwner);
    QMdiSubWindow* contestants = window->childWindow(kUpdateContestants);
    const QSize ownerSize = owner->size();

    for (QMdiSubWindow* child : {owner, contestants}) {
        SCOPED_TRACE(child->windowTitle().toStdString());
        child->showMinimized();
        EXPECT_GE(child->height(), titleBarHeight(child));
        for (QStyle::SubControl button : {QStyle::SC_TitleBarNormalButton, QStyle::SC_TitleBarCloseButton}) {
            const QRect place = titleBarButton(child, button);
            EXPECT_FALSE(place.isEmpty()) << button;
            EXPECT_TRUE(child->rect().contains(place)) << button;
        }
        // Room for the caption between the window's icon and its buttons.
        EXPECT_GT(titleBarButton(child, QStyle::SC_TitleBarNormalButton).left(), 3 * titleBarHeight(child));
    }

    owner->move(40, 30);
    contestants->move(300, 120);
    run("mnuWindowsIcons");
    EXPECT_EQ(owner->geometry().bottom(), area().bottom());
    EXPECT_EQ(contestants->geometry().bottom(), area().bottom());
    EXPECT_EQ(owner->x(), 0);
    EXPECT_EQ(contestants->x(), owner->geometry().right() + 1);

    // Its restore button brings the form back at its fixed size. The window presses the button the pointer is over.
    const QPoint restore = titleBarButton(owner, QStyle::SC_TitleBarNormalButton).center();
    QTest::mouseMove(owner, restore);
    QTest::mouseClick(owner, Qt::LeftButton, Qt::NoModifier, restore);
    EXPECT_FALSE(owner->isMinimized());
    EXPECT_EQ(owner->size(), ownerSize);
    EXPECT_EQ(owner->minimumSize(), owner->maximumSize());
    EXPECT_TRUE(box(owner->widget(), 0)->isVisible());
}

TEST_F(FormsInMainWindow, TiledFormsKeepTheirTitleBarsInSightAndTheWorkspaceScrollsToTheirButtons)
{
    for (const QString& menuItem : kAllForms)
        ASSERT_NE(open(menuItem), nullptr);
    const QList<QMdiSubWindow*> children = workspace()->subWindowList();
    ASSERT_EQ(children.size(), kAllForms.size());

    // Stacked in bands, the lower forms reach far below the workspace.
    run("mnuWindowsHorizontal");
    ASSERT_GT(children.last()->geometry().bottom(), area().bottom() + 100);

    for (const char* command : {"mnuWindowsHorizontal", "mnuWindowsVertical"}) {
        SCOPED_TRACE(command);
        run(command);
        QCoreApplication::processEvents();
        for (QMdiSubWindow* child : children) {
            SCOPED_TRACE(child->windowTitle().toStdString());
            const QRect titleBar(child->pos(), QSize(child->width(), titleBarHeight(child)));
            EXPECT_TRUE(area().contains(titleBar))
                << "title bar out of sight " << titleBar.x() << "," << titleBar.y() << " " << titleBar.width() << " in "
                << area().width() << "x" << area().height();
        }

        for (QMdiSubWindow* child : children) {
            for (const QString& buttonName : {QStringLiteral("cmdSave"), QStringLiteral("cmdExit")}) {
                SCOPED_TRACE((child->windowTitle() + QLatin1Char(' ') + buttonName).toStdString());
                QWidget* target = button(child->widget(), buttonName);
                QRect place(target->mapTo(workspace()->viewport(), QPoint(0, 0)), target->size());
                QScrollBar* across = workspace()->horizontalScrollBar();
                QScrollBar* down = workspace()->verticalScrollBar();
                if (place.right() > area().right())
                    across->setValue(across->value() + place.right() - area().right());
                if (place.left() < 0)
                    across->setValue(across->value() + place.left());
                if (place.bottom() > area().bottom())
                    down->setValue(down->value() + place.bottom() - area().bottom());
                if (place.top() < 0)
                    down->setValue(down->value() + place.top());
                place = QRect(target->mapTo(workspace()->viewport(), QPoint(0, 0)), target->size());
                EXPECT_TRUE(area().contains(place)) << "the workspace does not scroll far enough";
            }
        }
        workspace()->horizontalScrollBar()->setValue(0);
        workspace()->verticalScrollBar()->setValue(0);
    }
}

TEST_F(FormsInMainWindow, EnterInTheLastBoxShowsTheFocusOnTheSaveButton)
{
    for (const QString& menuItem : kFormsWithAnEnterWalk) {
        SCOPED_TRACE(menuItem.toStdString());
        QWidget* form = open(menuItem);
        ASSERT_NE(form, nullptr);
        auto* save = find<QPushButton>(form, QStringLiteral("cmdSave"));
        QLineEdit* last = lastBox(form);
        last->setFocus();
        // The same button without the focus, and with it but no sign of a keyboard user.
        window->setAttribute(Qt::WA_KeyboardFocusChange, false);
        const QImage unfocused = save->grab().toImage();
        QTest::keyClick(last, Qt::Key_Return);
        ASSERT_EQ(QApplication::focusWidget(), save);
        EXPECT_NE(save->grab().toImage(), unfocused) << "no focus frame on the button";
        button(form, QStringLiteral("cmdExit"))->click();
        processDeletes();
    }
}

TEST_F(FormsInMainWindow, AnUpdateListHighlightsOnlyTheRowThatIsLoadedOrAboutToBe)
{
    struct Case {
        QString menuItem;
        QString list;
        Qt::Key loadKey;
    };
    for (const Case& testCase : {Case{kUpdateContestants, QStringLiteral("lvContestant"), Qt::Key_Return},
                                 Case{kUpdateAddressBook, QStringLiteral("lvAddress"), Qt::Key_Space}}) {
        SCOPED_TRACE(testCase.list.toStdString());
        QWidget* form = open(testCase.menuItem);
        ASSERT_NE(form, nullptr);
        auto* list = find<RecordListView>(form, testCase.list);
        auto* lblID = find<QLabel>(form, QStringLiteral("lblID"));
        const auto nothingHighlighted = [list] { return list->selectedRow() == -1 && !list->currentIndex().isValid(); };
        ASSERT_EQ(QApplication::focusWidget(), list);
        EXPECT_TRUE(nothingHighlighted()) << "opened with row " << list->currentIndex().row() << " drawn";

        // The first arrow key picks the first row, and the load key loads that very row.
        QTest::keyClick(list, Qt::Key_Down);
        EXPECT_EQ(list->selectedRow(), 0);
        EXPECT_EQ(lblID->text(), QString());
        QTest::keyClick(list, testCase.loadKey);
        EXPECT_EQ(lblID->text(), list->recordModel()->key(0));

        // A loaded row stays highlighted, Ctrl+click included.
        clickRow(list, 1);
        EXPECT_EQ(lblID->text(), list->recordModel()->key(1));
        const QModelIndex second = list->model()->index(1, 0);
        QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::ControlModifier, list->visualRect(second).center());
        EXPECT_EQ(list->selectedRow(), 1);
        EXPECT_EQ(lblID->text(), list->recordModel()->key(1));

        click(form, QStringLiteral("cmdClear"));
        EXPECT_EQ(lblID->text(), QString());
        EXPECT_EQ(QApplication::focusWidget(), list);
        EXPECT_TRUE(nothingHighlighted()) << "Clear left row " << list->currentIndex().row() << " drawn";
        // Tabbing back into the list draws no row either.
        box(form, 0)->setFocus();
        QTest::keyClick(box(form, 0), Qt::Key_Backtab);
        ASSERT_EQ(QApplication::focusWidget(), list);
        EXPECT_TRUE(nothingHighlighted());
    }
}

// Alt+U and Alt+S belong to the update form's buttons; F10 and the arrow keys still reach every menu.
TEST_F(FormsInMainWindow, F10OpensTheFirstMenuAndTheArrowsReachEveryMenuWhileAFormIsActive)
{
    QStringList menus;
    for (QAction* entry : window->menuBar()->actions())
        menus.append(entry->menu()->objectName());
    ASSERT_GE(menus.size(), 3);

    QWidget* form = open(kUpdateScores);
    ASSERT_NE(form, nullptr);
    QWidget* focus = QApplication::focusWidget();
    ASSERT_TRUE(focus && form->isAncestorOf(focus));
    QTest::keyClick(focus, Qt::Key_F10);
    QStringList reached;
    for (int step = 0; step < menus.size(); ++step) {
        QWidget* popup = QApplication::activePopupWidget();
        if (!popup)
            break;
        reached.append(popup->objectName());
        QTest::keyClick(popup, Qt::Key_Right);
    }
    EXPECT_EQ(reached, menus);
    // Right from the last menu goes round to the first.
    EXPECT_EQ(closeOpenMenu(), menus.first());
    EXPECT_TRUE(MessageBox::records().isEmpty());
}

// Tab leaves the date box whole; the day, month and year are reached by a click or the arrow keys.
TEST_F(FormsInMainWindow, TabLeavesTheEventDateBoxAndAClickedPartIsReplacedByTheDigitsTyped)
{
    for (const QString& menuItem : {QStringLiteral("mnuFileAddScores"), kUpdateScores}) {
        SCOPED_TRACE(menuItem.toStdString());
        QWidget* form = open(menuItem);
        ASSERT_NE(form, nullptr);
        auto* date = find<QDateEdit>(form, QStringLiteral("datBox"));
        QLineEdit* city = box(form, 0);
        QWidget* eventTypes = find<QWidget>(form, QStringLiteral("cboBox(1)"));
        const auto hasFocus = [](QWidget* control) {
            QWidget* focus = QApplication::focusWidget();
            return focus && (focus == control || control->isAncestorOf(focus));
        };
        const QDate day(2025, 3, 17);
        date->setDate(day);

        // A city typed after one Tab lands in the city box; the date stays as it was.
        eventTypes->setFocus(Qt::TabFocusReason);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        ASSERT_TRUE(hasFocus(date));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), city);
        typeText(QApplication::focusWidget(), QStringLiteral("Cody"));
        EXPECT_EQ(city->text(), QStringLiteral("Cody"));
        EXPECT_EQ(date->date(), day);

        // Shift+Tab goes back into the date box and, once more, out to the event type list.
        QTest::keyClick(city, Qt::Key_Backtab, Qt::ShiftModifier);
        EXPECT_TRUE(hasFocus(date));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
        EXPECT_TRUE(hasFocus(eventTypes));

        // A click inside the day and two digits: the day is replaced, month and year stay.
        auto* text = date->findChild<QLineEdit*>();
        ASSERT_NE(text, nullptr);
        const qsizetype dayAt = text->text().indexOf(QStringLiteral("17"));
        ASSERT_GE(dayAt, 0) << text->text().toStdString();
        text->setCursorPosition(static_cast<int>(dayAt) + 1);
        const QPoint inTheDay = text->inputMethodQuery(Qt::ImCursorRectangle).toRect().center();
        text->setCursorPosition(0);
        QTest::mouseClick(text, Qt::LeftButton, Qt::NoModifier, inTheDay);
        QTest::keyClicks(text, QStringLiteral("09"));
        EXPECT_EQ(date->date(), QDate(2025, 3, 9)) << text->text().toStdString();

        form->findChild<QAbstractButton*>(QStringLiteral("cmdExit"))->click();
        processDeletes();
    }
}

// A whole date typed after Tab from the event type list is that date; its separators stay in the date box, and one
// that does not exist keeps the focus there with a message.
TEST_F(FormsInMainWindow, ADateTypedAfterTabFromEventTypeIsTheDateMeantAndTheCityKeepsItsText)
{
    for (const QString& menuItem : {QStringLiteral("mnuFileAddScores"), kUpdateScores}) {
        SCOPED_TRACE(menuItem.toStdString());
        QWidget* form = open(menuItem);
        ASSERT_NE(form, nullptr);
        auto* date = find<QDateEdit>(form, QStringLiteral("datBox"));
        QLineEdit* city = box(form, 0);
        QWidget* eventTypes = find<QWidget>(form, QStringLiteral("cboBox(1)"));
        const QDate before(2024, 7, 9);
        for (const auto& [keys, meant] : {std::pair{"3/14/2025", QDate(2025, 3, 14)}, std::pair{"02302026", QDate()},
                                          std::pair{"11/14/2025", QDate(2025, 11, 14)}}) {
            SCOPED_TRACE(keys);
            date->setDate(before);
            city->setText(QStringLiteral("Cody"));
            MessageBox::clearRecords();
            eventTypes->setFocus(Qt::TabFocusReason);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QTest::keyClicks(QApplication::focusWidget(), QString::fromLatin1(keys));
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            EXPECT_EQ(city->text(), QStringLiteral("Cody"));
            if (meant.isValid()) {
                EXPECT_EQ(date->date(), meant);
                EXPECT_EQ(QApplication::focusWidget(), city);
                EXPECT_TRUE(MessageBox::records().isEmpty());
            } else {
                EXPECT_EQ(date->date(), before);
                EXPECT_EQ(QApplication::focusWidget(), date);
                ASSERT_EQ(MessageBox::records().size(), 1);
                EXPECT_TRUE(MessageBox::records().first().text.startsWith(
                    QStringLiteral("Event Date: 02/30/2026 is not a date! ")));
            }
        }
        form->findChild<QAbstractButton*>(QStringLiteral("cmdExit"))->click();
        processDeletes();
    }
}

// The update forms open at their designed size and grow by their edges: the list takes all the new room.
TEST_F(FormsInMainWindow, AnUpdateFormGrowsWithoutAMaximizeBoxAndItsListTakesTheNewRoom)
{
    for (const auto& [menuItem, listName] :
         {std::pair{kUpdateScores, "lvScores"}, std::pair{kUpdateContestants, "lvContestant"},
          std::pair{kUpdateAddressBook, "lvAddress"}}) {
        SCOPED_TRACE(menuItem.toStdString());
        QWidget* form = open(menuItem);
        ASSERT_NE(form, nullptr);
        QMdiSubWindow* child = window->childWindow(menuItem);
        EXPECT_FALSE(child->windowFlags() & Qt::WindowMaximizeButtonHint);
        EXPECT_EQ(child->size(), child->minimumSize()) << "opens at its designed size";

        auto* list = find<QWidget>(form, QLatin1String(listName));
        // Where the fields, their labels and the buttons stand in the form (the heading and the filter above the
        // list go with its width).
        const QStringList acrossTheTop = {QStringLiteral("lblHeading"), QStringLiteral("lblFilter"),
                                          QStringLiteral("txtFilter")};
        QHash<QWidget*, QRect> places;
        for (QWidget* control : form->findChildren<QWidget*>()) {
            const QString name = control->objectName();
            const bool field = name.startsWith(QLatin1String("txt")) || name.startsWith(QLatin1String("cbo")) ||
                               name.startsWith(QLatin1String("dat")) || name.startsWith(QLatin1String("lbl")) ||
                               name.startsWith(QLatin1String("opt")) || name.startsWith(QLatin1String("cmd"));
            if (control->isVisible() && field && !acrossTheTop.contains(name))
                places.insert(control, QRect(control->mapTo(form, QPoint(0, 0)), control->size()));
        }
        ASSERT_FALSE(places.isEmpty());
        const QSize listBefore = list->size();
        const QSize before = child->size();

        child->resize(before + QSize(300, 200));
        QCoreApplication::processEvents();
        EXPECT_EQ(child->size(), before + QSize(300, 200));
        EXPECT_EQ(list->size(), listBefore + QSize(300, 200));
        // Below the list, each one just as far lower as the list grew.
        for (auto it = places.cbegin(); it != places.cend(); ++it) {
            const QRect now(it.key()->mapTo(form, QPoint(0, 0)), it.key()->size());
            EXPECT_EQ(now, it.value().translated(0, 200)) << it.key()->objectName().toStdString();
        }
        // Never below the designed size.
        child->resize(before - QSize(100, 100));
        EXPECT_EQ(child->size(), before);
        form->findChild<QAbstractButton*>(QStringLiteral("cmdExit"))->click();
        processDeletes();
    }
}

// Whatever rows a filter leaves, they are as high as the rows of the whole list.
TEST_F(FormsInMainWindow, RowsOfAFilteredListKeepTheHeightOfTheFullList)
{
    ASSERT_TRUE(env->addContestant(QStringLiteral("C-2"), QStringLiteral("漢字"), QStringLiteral("山田")));
    ASSERT_TRUE(env->addContestant(QStringLiteral("C-3"), QStringLiteral("Ro🤠"), QStringLiteral("D'Arcy 🐎")));
    QWidget* form = open(kUpdateContestants);
    ASSERT_NE(form, nullptr);
    auto* list = find<QAbstractItemView>(form, QStringLiteral("lvContestant"));
    auto* filter = find<QLineEdit>(form, QStringLiteral("txtFilter"));
    const int rowHeight = list->visualRect(list->model()->index(0, 0)).height();
    ASSERT_GT(rowHeight, 0);
    for (const QString& text : {QStringLiteral("山田"), QStringLiteral("🐎"), QStringLiteral("Tibbs"), QString()}) {
        SCOPED_TRACE(text.toStdString());
        filter->setFocus();
        filter->selectAll();
        QTest::keyClick(filter, Qt::Key_Delete);
        typeText(filter, text);
        ASSERT_GE(list->model()->rowCount(), 1);
        for (int row = 0; row < list->model()->rowCount(); ++row)
            EXPECT_EQ(list->visualRect(list->model()->index(row, 0)).height(), rowHeight) << "row " << row;
    }
}

// A minimized form or report says which one it is: its title bar shows the form's own name whole.
TEST_F(FormsInMainWindow, AMinimizedWindowShowsWhichFormItIs)
{
    for (const auto& [menuItem, name] : {std::pair{kUpdateAddressBook, "Update Address Book"},
                                         std::pair{QStringLiteral("mnuFileAddScores"), "Add Scores"},
                                         std::pair{QStringLiteral("mnuReportsAddressBook"), "Address Book"}}) {
        SCOPED_TRACE(menuItem.toStdString());
        ASSERT_NE(open(menuItem), nullptr);
        QMdiSubWindow* child = window->childWindow(menuItem);
        const QString caption = child->windowTitle();
        child->showMinimized();
        QCoreApplication::processEvents();
        EXPECT_EQ(child->windowTitle(), QString::fromLatin1(name));
        QFont bold = child->font();
        bold.setBold(true);
        const int textWidth = QFontMetrics(bold).horizontalAdvance(child->windowTitle());
        EXPECT_GE(titleBarButton(child, QStyle::SC_TitleBarLabel).width(), textWidth) << "the name is cut";
        // Restored, the window has its full caption again.
        child->showNormal();
        EXPECT_EQ(child->windowTitle(), caption);
        child->close();
        processDeletes();
    }
}
