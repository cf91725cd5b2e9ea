// From an entry to its result and its money: the score an entry became (Record Result), and the fee, fine and refund
// a change of its status offers, each linked to the entry and recorded once.

#include "EntryFields.h"
#include "EntryOutcomes.h"
#include "EntryResult.h"
#include "LocaleFormats.h"
#include "MdiWorkspace.h"
#include "MoneyPrompt.h"
#include "ScoreFields.h"
#include "frmAddScores.h"
#include "frmMain.h"
#include "frmUpdateEntries.h"
#include "test_forms_helpers.h"

#include <QAction>
#include <QComboBox>
#include <QDateEdit>
#include <QMdiSubWindow>

using namespace FormTest;

namespace {
using Offer = EntryOutcomes::Offer;
using Answer = MessageBox::Answer;

const QString kEntryID = QStringLiteral("E-1");

class EntryOutcomesTest : public ProgramTest {
protected:
    void SetUp() override
    {
        ProgramTest::SetUp();
        if (HasFatalFailure())
            return;
        // The contestant C-1 has to exist for entry rows that point at it; the fee row recorded
        // later is expected to carry this ContestantID.
        ASSERT_TRUE(env->addContestant(QStringLiteral("C-1"), QStringLiteral("Casey"), QStringLiteral("Tibbs")));
    }

    // The entry E-1 of Casey Tibbs at the status, with a fee of $45.00.
    static _rodeo::EntryRow entry(const QString& status, qint64 feeCents = 4500)
    {
        // Every field is filled because Record Result copies the contestant, event, date, city,
        // horse and partner into the score form, and the fee row takes the contestant and city
        // from here.
        _rodeo::EntryRow row;
        row.entryID = kEntryID;
        row.contestantID = QStringLiteral("C-1");
        row.contestant = QStringLiteral("Casey Tibbs");
        row.rodeo = QStringLiteral("Frontier Days");
        row.city = QStringLiteral("Cheyenne, WY");
        row.eventType = QStringLiteral("Saddle Bronc Riding");
        // The performance is yesterday at 19:30; the score form test expects its date picker to
        // show this date, QDate::currentDate().addDays(-1).
        row.performance = QDateTime(QDate::currentDate().addDays(-1), QTime(19, 30));
        // The fee is in cents: the default 4500 is shown as "$45.00" under the en_US locale, and
        // it is the refund prompt's default text.
        row.feeCents = feeCents;
        row.horse = QStringLiteral("Midnight");
        row.partner = QStringLiteral("Jim Shoulders");
        row.status = status;
        return row;
    }

    // Saves the status as a form does (links as stored) and runs what the form runs after it.
    bool changeStatus(const QString& status)
    {
        // The entry is read before the update so that its old status and its existing score and
        // money links can be carried into the new row.
        const std::optional<SeasonEntry> before = EntryOutcomes::stored(objRodeo.get(), kEntryID);
        EXPECT_TRUE(before.has_value());
        if (!before)
            return false;
        // entry() builds a row with no links, so the stored score, fee, fine and refund IDs are
        // copied in below; without them the saved row would carry empty links rather than the ones
        // the entry already has.
        _rodeo::EntryRow row = entry(status, before->feeCents);
        row.scoreID = before->scoreID;
        row.feeMoneyID = before->feeMoneyID;
        row.fineMoneyID = before->fineMoneyID;
        row.refundMoneyID = before->refundMoneyID;
        EXPECT_TRUE(objRodeo->UpdateEntry(row));
        // Clearing the records here makes questions() show only what afterStatusSaved asked.
        MessageBox::clearRecords();
        // The status before the save is passed as text, since afterStatusSaved gets the new status
        // from the stored entry; the tests expect true only when a money row was recorded, and
        // false when an offer was declined, left empty or not made.
        return EntryOutcomes::afterStatusSaved(nullptr, objRodeo.get(), kEntryID, entryStatusText(before->status));
    }

    // Entered again, its fee declined.
    void backToEntered()
    {
        // In the refund test the fee is never linked, so going back to Entered offers it; the
        // queued No declines it and leaves it open.
        MessageBox::setNextAnswers({Answer::No});
        changeStatus(QStringLiteral("Entered"));
    }

    // A missing entry yields a default SeasonEntry, so checks on its IDs fail instead of
    // dereferencing an empty optional.
    static SeasonEntry storedEntry() { return EntryOutcomes::stored(objRodeo.get(), kEntryID).value_or(SeasonEntry{}); }
    // Money tests compare this count against a count taken at the start of each test rather than
    // against zero.
    static QList<Row> money() { return rowsOf(objRodeo->LoadMoney()); }
    // The texts of the message boxes shown since the last clearRecords, in the order they were
    // shown.
    static QStringList questions()
    {
        QStringList texts;
        for (const MessageBox::Record& record : MessageBox::records())
            texts << record.text;
        return texts;
    }
};

// Builds an entry for the pure rule test without touching the database; an empty ID means that
// money is not yet linked.
SeasonEntry seasonEntry(EntryStatus status, qint64 feeCents, const QString& feeID, const QString& fineID,
                        const QString& refundID)
{
    SeasonEntry entry;
    entry.status = status;
    entry.feeCents = feeCents;
    entry.feeMoneyID = feeID;
    entry.fineMoneyID = fineID;
    entry.refundMoneyID = refundID;
    return entry;
}
} // namespace

TEST(EntryOutcomeRules, EachStatusOffersOnlyTheMoneyNotYetLinked)
{
    struct Case {
        const char* name;
        SeasonEntry entry;
        QList<Offer> offers;
    };
    // Any non-empty ID counts as linked; the rules only look at whether each ID is empty.
    const QString linked = QStringLiteral("M-9");
    // Offers are compared as ordered lists: for a drawn-out entry with an open fee the fee comes
    // before the fine, a fee of 0 is never offered (a turned-out entry with no fee offers only the
    // fine), and Planned and Ran offer nothing.
    const QList<Case> cases = {
        {"entered, fee open", seasonEntry(EntryStatus::Entered, 4500, {}, {}, {}), {Offer::Fee}},
        {"entered, fee recorded", seasonEntry(EntryStatus::Entered, 4500, linked, {}, {}), {}},
        {"entered, no fee", seasonEntry(EntryStatus::Entered, 0, {}, {}, {}), {}},
        {"drawn out, fee open", seasonEntry(EntryStatus::DrawnOut, 4500, {}, {}, {}), {Offer::Fee, Offer::Fine}},
        {"drawn out, fee recorded", seasonEntry(EntryStatus::DrawnOut, 4500, linked, {}, {}), {Offer::Fine}},
        {"drawn out, all recorded", seasonEntry(EntryStatus::DrawnOut, 4500, linked, linked, {}), {}},
        {"turned out, no fee", seasonEntry(EntryStatus::TurnedOut, 0, {}, {}, {}), {Offer::Fine}},
        {"turned out, fined", seasonEntry(EntryStatus::TurnedOut, 4500, linked, linked, {}), {}},
        {"cancelled", seasonEntry(EntryStatus::Cancelled, 4500, linked, {}, {}), {Offer::Refund}},
        {"cancelled, refunded", seasonEntry(EntryStatus::Cancelled, 4500, linked, {}, linked), {}},
        {"planned", seasonEntry(EntryStatus::Planned, 4500, {}, {}, {}), {}},
        {"ran", seasonEntry(EntryStatus::Ran, 4500, {}, {}, {}), {}},
    };
    for (const Case& testCase : cases) {
        // Names the failing case in the output, since all cases share one assertion.
        SCOPED_TRACE(testCase.name);
        EXPECT_EQ(EntryOutcomes::offersFor(testCase.entry), testCase.offers);
    }
    // The fee and the fine are recorded as costs and the refund as income, so each offer maps to
    // its own money category.
    EXPECT_EQ(EntryOutcomes::category(Offer::Fee), QStringLiteral("Entry Fees"));
    EXPECT_EQ(EntryOutcomes::category(Offer::Fine), QStringLiteral("Other Cost"));
    EXPECT_EQ(EntryOutcomes::category(Offer::Refund), QStringLiteral("Other Income"));
}

// An empty result means the typed text is accepted; empty or blank text is accepted and means
// "none", not zero.
TEST(EntryOutcomeRules, AFineOrRefundIsAMoneyValueAboveZeroOrNothing)
{
    // The locale is fixed to en_US so that "25.50" and the formatted currency parse, and "1.005"
    // is refused for having a third decimal.
    LocaleGuard locale(QLocale(QLocale::English, QLocale::UnitedStates));
    const QString notMoney =
        QStringLiteral("Enter the amount as a money value greater than 0, or leave it empty for none! ");
    const QList<std::pair<QString, QString>> cases = {
        {QString(), QString()},
        {QStringLiteral("  "), QString()},
        {QStringLiteral("25"), QString()},
        {QStringLiteral("25.50"), QString()},
        {LocaleFormats::currencyCents(2550), QString()},
        {QStringLiteral("abc"), notMoney},
        {QStringLiteral("0"), notMoney},
        {QStringLiteral("-5"), notMoney},
        {QStringLiteral("1.005"), notMoney},
        {QStringLiteral("1000000000"),
         QStringLiteral("Amount can't be more than %1! ").arg(LocaleFormats::currencyCents(_rodeo::kMostCents))},
    };
    // Each pair is the typed text and the refusal expected for it.
    for (const auto& [typed, refusal] : cases) {
        SCOPED_TRACE(typed.toStdString());
        EXPECT_EQ(EntryOutcomes::amountRefusal(typed), refusal);
    }
}

TEST_F(EntryOutcomesTest, EnteringOffersTheFeeOnceAndYesRecordsOneLinkedEntryFee)
{
    // The entry starts Planned with no links, so moving it to Entered is what offers the fee.
    ASSERT_TRUE(objRodeo->AddEntry(entry(QStringLiteral("Planned"))));
    const qsizetype before = money().size();

    // Yes answers the single fee question; questions() at the next line proves it was the only
    // message shown.
    MessageBox::setNextAnswers({Answer::Yes});
    EXPECT_TRUE(changeStatus(QStringLiteral("Entered")));
    EXPECT_EQ(questions(), QStringList{EntryOutcomes::feeQuestion(storedEntry())});
    ASSERT_EQ(money().size(), before + 1);
    const SeasonEntry entered = storedEntry();
    ASSERT_FALSE(entered.feeMoneyID.isEmpty());
    // onlyRow finds the row by its MoneyID, so this is the row the entry is linked to, not merely
    // some new row.
    const Row fee = onlyRow(objRodeo->LoadMoney(), QStringLiteral("MoneyID"), entered.feeMoneyID);
    EXPECT_EQ(fee.value("Category").toString(), QStringLiteral("Entry Fees"));
    EXPECT_EQ(fee.value("AmountCents").toLongLong(), 4500);
    EXPECT_EQ(fee.value("ContestantID").toString(), QStringLiteral("C-1"));
    EXPECT_EQ(fee.value("City").toString(), QStringLiteral("Cheyenne, WY"));

    // Back and forth, then drawn out (its fine left empty): the fee is never asked for again, and no second one
    // appears.
    for (const char* status : {"Planned", "Entered", "Drawn out"}) {
        // Each status is saved in turn: Planned offers nothing, Entered finds the fee already
        // linked, and Drawn out offers only the fine, which the empty prompt answer declines, so
        // every call returns false.
        SCOPED_TRACE(status);
        MessageBox::setNextAnswers({Answer::Yes});
        MoneyPrompt::setNextAnswers({QString()});
        EXPECT_FALSE(changeStatus(QString::fromLatin1(status)));
        // The fine is asked through MoneyPrompt, not a message box, so no question text is
        // recorded even for Drawn out.
        EXPECT_TRUE(questions().isEmpty());
        EXPECT_EQ(money().size(), before + 1);
        // The link still points at the fee recorded first.
        EXPECT_EQ(storedEntry().feeMoneyID, entered.feeMoneyID);
    }
}

TEST_F(EntryOutcomesTest, NoRecordsNothingAndAFeeOfZeroIsNeverOffered)
{
    ASSERT_TRUE(objRodeo->AddEntry(entry(QStringLiteral("Planned"))));
    const qsizetype before = money().size();
    // No declines the fee: the one question is still asked, but nothing is recorded and the entry
    // stays unlinked.
    MessageBox::setNextAnswers({Answer::No});
    EXPECT_FALSE(changeStatus(QStringLiteral("Entered")));
    EXPECT_EQ(questions().size(), 1);
    EXPECT_EQ(money().size(), before);
    EXPECT_TRUE(storedEntry().feeMoneyID.isEmpty());

    // A second entry, E-2, with a fee of 0, so the Entered rule has nothing to offer.
    _rodeo::EntryRow free = entry(QStringLiteral("Planned"), 0);
    free.entryID = QStringLiteral("E-2");
    ASSERT_TRUE(objRodeo->AddEntry(free));
    free.status = QStringLiteral("Entered");
    // The status is saved directly rather than through changeStatus, which works only on E-1.
    ASSERT_TRUE(objRodeo->UpdateEntry(free));
    MessageBox::clearRecords();
    // With a zero fee, nothing is asked and the call returns false.
    EXPECT_FALSE(EntryOutcomes::afterStatusSaved(nullptr, objRodeo.get(), free.entryID, QStringLiteral("Planned")));
    EXPECT_TRUE(questions().isEmpty());
    EXPECT_EQ(money().size(), before);
}

TEST_F(EntryOutcomesTest, DrawingOutKeepsTheFeeAndRecordsACheckedFineOnce)
{
    // The fine is typed as text, so the locale fixes which separators count as money.
    LocaleGuard locale(QLocale(QLocale::English, QLocale::UnitedStates));
    ASSERT_TRUE(objRodeo->AddEntry(entry(QStringLiteral("Entered"))));
    const qsizetype before = money().size();

    // The fee not yet recorded is offered first (declined here), then the fine: a wrong amount is refused and
    // asked again with what was typed.
    MessageBox::setNextAnswers({Answer::No});
    // "12,x" is refused and the second prompt opens with it already typed; "35" is accepted and
    // becomes 3500 cents.
    MoneyPrompt::setNextAnswers({QStringLiteral("12,x"), QStringLiteral("35")});
    EXPECT_TRUE(changeStatus(QStringLiteral("Drawn out")));
    // MoneyPrompt::requests() keeps every prompt opened in this test; it is not reset by
    // MessageBox::clearRecords.
    ASSERT_EQ(MoneyPrompt::requests().size(), 2);
    EXPECT_EQ(MoneyPrompt::requests().at(0).label, EntryOutcomes::amountLabel(Offer::Fine, storedEntry()));
    EXPECT_EQ(MoneyPrompt::requests().at(0).initialText, QString());
    EXPECT_EQ(MoneyPrompt::requests().at(1).initialText, QStringLiteral("12,x"));
    // The refusal is shown as a message box after the declined fee question, so it appears second.
    EXPECT_EQ(questions(), (QStringList{EntryOutcomes::feeQuestion(storedEntry()),
                                        EntryOutcomes::amountRefusal(QStringLiteral("12,x"))}));
    ASSERT_EQ(money().size(), before + 1);
    const SeasonEntry drawnOut = storedEntry();
    // The declined fee stays unlinked while the fine is linked, so each link is set on its own.
    EXPECT_TRUE(drawnOut.feeMoneyID.isEmpty());
    const Row fine = onlyRow(objRodeo->LoadMoney(), QStringLiteral("MoneyID"), drawnOut.fineMoneyID);
    EXPECT_EQ(fine.value("Category").toString(), QStringLiteral("Other Cost"));
    EXPECT_EQ(fine.value("AmountCents").toLongLong(), 3500);

    // Turned out after that: the fee is offered again (still not recorded), the fine never.
    MessageBox::setNextAnswers({Answer::Yes});
    // "99" is queued, but the count of prompts staying at 2 shows the linked fine is not asked for
    // again; Yes records the still-open fee, so the call returns true.
    MoneyPrompt::setNextAnswers({QStringLiteral("99")});
    EXPECT_TRUE(changeStatus(QStringLiteral("Turned out")));
    EXPECT_EQ(MoneyPrompt::requests().size(), 2);
    // One row for the fine and one for the fee.
    EXPECT_EQ(money().size(), before + 2);
    EXPECT_EQ(storedEntry().fineMoneyID, drawnOut.fineMoneyID);
    EXPECT_FALSE(storedEntry().feeMoneyID.isEmpty());
}

TEST_F(EntryOutcomesTest, ARainedOutEntryOffersItsFeeBackAsIncomeOnce)
{
    LocaleGuard locale(QLocale(QLocale::English, QLocale::UnitedStates));
    ASSERT_TRUE(objRodeo->AddEntry(entry(QStringLiteral("Entered"))));
    const qsizetype before = money().size();

    // Left empty: no refund, and the next change to Cancelled asks again.
    MoneyPrompt::setNextAnswers({QString()});
    // The refund prompt left empty records nothing and returns false; the entry stays unlinked, so
    // the refund can be offered again.
    EXPECT_FALSE(changeStatus(QStringLiteral("Cancelled")));
    EXPECT_EQ(money().size(), before);

    backToEntered();
    // The answer is the fee formatted in en_US, which is also the prompt's default text.
    MoneyPrompt::setNextAnswers({LocaleFormats::currencyCents(4500)});
    EXPECT_TRUE(changeStatus(QStringLiteral("Cancelled")));
    // Two prompts in this test: the empty one at the first cancellation and this one.
    ASSERT_EQ(MoneyPrompt::requests().size(), 2);
    EXPECT_EQ(MoneyPrompt::requests().last().initialText, LocaleFormats::currencyCents(4500)) << "the fee by default";
    EXPECT_EQ(MoneyPrompt::requests().last().label, EntryOutcomes::amountLabel(Offer::Refund, storedEntry()));
    ASSERT_EQ(money().size(), before + 1);
    const SeasonEntry cancelled = storedEntry();
    const Row refund = onlyRow(objRodeo->LoadMoney(), QStringLiteral("MoneyID"), cancelled.refundMoneyID);
    EXPECT_EQ(refund.value("Category").toString(), QStringLiteral("Other Income"));
    EXPECT_EQ(refund.value("AmountCents").toLongLong(), 4500);

    backToEntered();
    // "10" is queued, but the refund is already linked, so no prompt opens, nothing is recorded
    // and the call returns false.
    MoneyPrompt::setNextAnswers({QStringLiteral("10")});
    EXPECT_FALSE(changeStatus(QStringLiteral("Cancelled")));
    EXPECT_EQ(money().size(), before + 1);
    EXPECT_EQ(storedEntry().refundMoneyID, cancelled.refundMoneyID);
}

namespace {
// Update Entries and the score form inside the real main window, driven as a user drives them.
class EntriesInMainWindow : public EntryOutcomesTest {
protected:
    void SetUp() override
    {
        // The base SetUp adds the contestant; a fatal failure there leaves nothing to open the
        // window with.
        EntryOutcomesTest::SetUp();
        if (HasFatalFailure())
            return;
        // The window is held by a QPointer, which becomes null if the window is deleted.
        window = new frmMain;
        window->showMaximized();
        window->activateWindow();
        // Key clicks and focus checks need the window to be active, so the test waits for it.
        ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    }

    // Utilities > Update Entries, with the entry loaded from its list.
    frmUpdateEntries* openUpdateEntries()
    {
        // The same object name finds the menu action and the child window it opens.
        const QString command = QStringLiteral("mnuUtilsUpdateEntries");
        window->findChild<QAction*>(command)->trigger();
        QMdiSubWindow* child = window->childWindow(command);
        EXPECT_NE(child, nullptr);
        // A missing or unexpected child gives null, which callers check with ASSERT_NE.
        auto* form = child ? qobject_cast<frmUpdateEntries*>(child->widget()) : nullptr;
        if (form)
            loadEntry(form);
        return form;
    }

    static void loadEntry(frmUpdateEntries* form)
    {
        // The list must hold exactly the one entry added by the test, so row 0 is E-1.
        RecordListView* list = find<RecordListView>(form, QStringLiteral("lvEntries"));
        ASSERT_EQ(list->model()->rowCount(), 1);
        clickRow(list, 0);
        // A filled Rodeo box shows the click loaded the entry into the fields; an ASSERT here
        // returns only from loadEntry.
        ASSERT_EQ(box(form, EntryFields::Rodeo)->text(), QStringLiteral("Frontier Days"));
    }

    // Picks the status with the arrow keys and clicks Update; answers the questions with the script given,
    // which ends with the answer to "update another?" (Yes keeps the form open, the entry loaded again).
    static void saveStatus(frmUpdateEntries* form, const QString& status, const QList<Answer>& answers)
    {
        QComboBox* statuses = form->entryFields()->statuses();
        statuses->setFocus();
        // Pressing Up at most 6 times, then Down at most 6 times, reaches the status wherever it
        // sits in the list; the loops are bounded, so a missing status ends at the ASSERT below
        // instead of looping.
        for (int key = 0; key < 6 && statuses->currentText() != status; ++key)
            QTest::keyClick(statuses, Qt::Key_Up);
        for (int key = 0; key < 6 && statuses->currentText() != status; ++key)
            QTest::keyClick(statuses, Qt::Key_Down);
        ASSERT_EQ(statuses->currentText(), status);
        MessageBox::clearRecords();
        // The leading Yes answers "Is everything correct?", which every save asks first.
        MessageBox::setNextAnswers(QList<Answer>{Answer::Yes} + answers);
        click(form, QStringLiteral("cmdSave"));
        // The first question is the confirmation and the last is "Entry Updated!", which asks
        // whether to update another.
        EXPECT_EQ(questions().first(), QStringLiteral("Is everything correct? "));
        EXPECT_TRUE(questions().last().startsWith(QStringLiteral("Entry Updated! ")))
            << questions().last().toStdString();
        // A Yes keeps the form open, so the entry is loaded again before the next save.
        if (answers.last() == Answer::Yes)
            loadEntry(form);
    }

    // The score form Record Result opened, as the active child window of the workspace.
    frmAddScores* activeScoreForm() const
    {
        QMdiSubWindow* active = window->workspace()->activeSubWindow();
        // Null when no child is active or when the active child is not a score form.
        return active ? qobject_cast<frmAddScores*>(active->widget()) : nullptr;
    }

    int scoreForms() const
    {
        // Counts score forms among all workspace children, so a second form would show up as 2.
        int count = 0;
        for (QMdiSubWindow* child : window->workspace()->subWindowList())
            count += qobject_cast<frmAddScores*>(child->widget()) ? 1 : 0;
        return count;
    }

    QPointer<frmMain> window;
};
} // namespace

TEST_F(EntriesInMainWindow, RecordResultFillsTheScoreFormAndItsSaveMarksTheEntryRanLinkedToTheNewScore)
{
    ASSERT_TRUE(objRodeo->AddEntry(entry(QStringLiteral("Entered"))));
    const qsizetype scoresBefore = rowsOf(objRodeo->LoadScores()).size();
    frmUpdateEntries* entries = openUpdateEntries();
    ASSERT_NE(entries, nullptr);

    // Record Result opens the score form for the loaded entry and makes it the active child.
    click(entries, QStringLiteral("cmdRecordResult"));
    frmAddScores* form = activeScoreForm();
    ASSERT_NE(form, nullptr) << "Add New Scores / Times is not the active child window";
    EXPECT_EQ(form->resultEntryID(), kEntryID);
    ScoreFields* fields = form->scoreFields();
    EXPECT_EQ(fields->contestants()->currentText(), QStringLiteral("Casey Tibbs"));
    EXPECT_EQ(fields->eventTypes()->currentText(), QStringLiteral("Saddle Bronc Riding"));
    EXPECT_EQ(fields->datePicker()->date(), QDate::currentDate().addDays(-1));
    EXPECT_EQ(box(form, ScoreFields::City)->text(), QStringLiteral("Cheyenne, WY"));
    EXPECT_EQ(box(form, ScoreFields::Horse)->text(), QStringLiteral("Midnight"));
    EXPECT_EQ(box(form, ScoreFields::Partner)->text(), QStringLiteral("Jim Shoulders"));
    // Focus starts in the Score box, since the other fields are already filled from the entry.
    EXPECT_EQ(focused(), box(form, ScoreFields::Score));

    // The list's context menu has the same command: for an entry whose form is open, that form comes forward.
    window->workspace()->setActiveSubWindow(qobject_cast<QMdiSubWindow*>(entries->parentWidget()));
    auto* fromMenu = find<RecordListView>(entries, QStringLiteral("lvEntries"))
                         ->findChild<QAction*>(QStringLiteral("actRecordResult"));
    ASSERT_NE(fromMenu, nullptr);
    EXPECT_EQ(fromMenu->text(), QStringLiteral("Record Result..."));
    // The command must reuse the open form for E-1: it becomes active again and the count stays at
    // 1.
    fromMenu->trigger();
    EXPECT_EQ(activeScoreForm(), form);
    EXPECT_EQ(scoreForms(), 1);

    QTest::keyClicks(box(form, ScoreFields::Score), QStringLiteral("84"));
    // The QPointer turns null once the form is deleted, which shows the save closed it.
    const QPointer<frmAddScores> alive(form);
    MessageBox::clearRecords();
    // Yes answers the confirmation; the last message is "Score Saved".
    MessageBox::setNextAnswers({Answer::Yes});
    click(form, QStringLiteral("cmdSave"));
    ASSERT_FALSE(questions().isEmpty());
    EXPECT_EQ(questions().first(), QStringLiteral("Is everything correct? "));
    EXPECT_TRUE(questions().last().startsWith(QStringLiteral("Score Saved ")));
    // Deferred deletions are run so the closed form is actually destroyed before the check.
    processDeletes();
    EXPECT_TRUE(alive.isNull()) << "the form stays open after the entry's one result";

    const SeasonEntry ran = storedEntry();
    // Saving the score marks the entry Ran and links it to the new score's ID.
    EXPECT_EQ(ran.status, EntryStatus::Ran);
    ASSERT_FALSE(ran.scoreID.isEmpty());
    EXPECT_EQ(rowsOf(objRodeo->LoadScores()).size(), scoresBefore + 1);
    const Row score = onlyRow(objRodeo->LoadScores(), QStringLiteral("ScoreID"), ran.scoreID);
    EXPECT_EQ(score.value("ContestantID").toString(), QStringLiteral("C-1"));
    EXPECT_EQ(score.value("EventType").toString(), QStringLiteral("Saddle Bronc Riding"));
    EXPECT_EQ(score.value("City").toString(), QStringLiteral("Cheyenne, WY"));
    EXPECT_EQ(score.value("Horse").toString(), QStringLiteral("Midnight"));
    EXPECT_EQ(score.value("Partner").toString(), QStringLiteral("Jim Shoulders"));

    // The list reads the entry again: an update made now keeps the new link and status.
    loadEntry(entries);
    EXPECT_EQ(entries->entryFields()->statuses()->currentText(), QStringLiteral("Ran"));
    // Updating the entry now keeps the score link rather than dropping it.
    saveStatus(entries, QStringLiteral("Ran"), {Answer::Yes});
    EXPECT_EQ(storedEntry().scoreID, ran.scoreID);

    // A result is recorded once: asked again, it says which score the entry has and opens nothing.
    MessageBox::clearRecords();
    // A second Record Result shows which score is already linked and opens no form or score.
    click(entries, QStringLiteral("cmdRecordResult"));
    EXPECT_EQ(questions(), QStringList{EntryResult::alreadyRecorded(kEntryID, ran.scoreID)});
    EXPECT_EQ(scoreForms(), 0);
    EXPECT_EQ(rowsOf(objRodeo->LoadScores()).size(), scoresBefore + 1);
}

TEST_F(EntriesInMainWindow, StatusChangesInUpdateEntriesRecordTheFeeFineAndRefundEachOnce)
{
    LocaleGuard locale(QLocale(QLocale::English, QLocale::UnitedStates));
    ASSERT_TRUE(objRodeo->AddEntry(entry(QStringLiteral("Planned"))));
    const qsizetype before = money().size();
    frmUpdateEntries* form = openUpdateEntries();
    ASSERT_NE(form, nullptr);

    // Entered, fee declined: nothing recorded.
    saveStatus(form, QStringLiteral("Entered"), {Answer::No, Answer::Yes});
    // at(0) is the confirmation, so the fee question is second.
    EXPECT_EQ(questions().at(1), EntryOutcomes::feeQuestion(storedEntry()));
    EXPECT_EQ(money().size(), before);
    EXPECT_TRUE(storedEntry().feeMoneyID.isEmpty());

    // Planned and Entered again: asked again, and Yes records one fee linked to the entry.
    saveStatus(form, QStringLiteral("Planned"), {Answer::Yes});
    // Two answers: Yes to the fee question and Yes to update another.
    saveStatus(form, QStringLiteral("Entered"), {Answer::Yes, Answer::Yes});
    ASSERT_EQ(money().size(), before + 1);
    const QString feeID = storedEntry().feeMoneyID;
    EXPECT_EQ(onlyRow(objRodeo->LoadMoney(), QStringLiteral("MoneyID"), feeID).value("AmountCents").toLongLong(), 4500);

    // Entered once more, then drawn out: the fee is never asked for again; the fine is, and is recorded.
    saveStatus(form, QStringLiteral("Planned"), {Answer::Yes});
    saveStatus(form, QStringLiteral("Entered"), {Answer::Yes});
    // Only the confirmation and "Entry Updated!" were shown, so the linked fee was not asked for
    // again.
    EXPECT_EQ(questions().size(), 2) << "asked about the fee again";
    EXPECT_EQ(money().size(), before + 1);
    // The fine answer, queued before the save, is consumed by the prompt that Drawn out opens.
    MoneyPrompt::setNextAnswers({QStringLiteral("20.00")});
    saveStatus(form, QStringLiteral("Drawn out"), {Answer::Yes});
    EXPECT_EQ(questions().size(), 2) << "asked about the fee again";
    // One prompt in this test so far: the fine.
    ASSERT_EQ(MoneyPrompt::requests().size(), 1);
    ASSERT_EQ(money().size(), before + 2);
    const SeasonEntry drawnOut = storedEntry();
    EXPECT_EQ(drawnOut.feeMoneyID, feeID);
    EXPECT_EQ(
        onlyRow(objRodeo->LoadMoney(), QStringLiteral("MoneyID"), drawnOut.fineMoneyID).value("Category").toString(),
        QStringLiteral("Other Cost"));

    // Turned out: fee and fine are both recorded, nothing is asked.
    saveStatus(form, QStringLiteral("Turned out"), {Answer::Yes});
    // With the fee and fine both linked, Turned out asks nothing beyond the two save messages and
    // opens no prompt.
    EXPECT_EQ(questions().size(), 2);
    EXPECT_EQ(MoneyPrompt::requests().size(), 1);
    EXPECT_EQ(money().size(), before + 2);

    // Rained out: the refund, the fee by default, as income; once.
    MoneyPrompt::setNextAnswers({LocaleFormats::currencyCents(4500)});
    // Cancelled offers only the refund here, and its prompt takes the queued answer.
    saveStatus(form, QStringLiteral("Cancelled"), {Answer::Yes});
    ASSERT_EQ(MoneyPrompt::requests().size(), 2);
    // The prompt's default is the entry's fee of 4500 cents, formatted in en_US.
    EXPECT_EQ(MoneyPrompt::requests().last().initialText, QStringLiteral("$45.00"));
    ASSERT_EQ(money().size(), before + 3);
    const QString refundID = storedEntry().refundMoneyID;
    EXPECT_EQ(onlyRow(objRodeo->LoadMoney(), QStringLiteral("MoneyID"), refundID).value("Category").toString(),
              QStringLiteral("Other Income"));
    saveStatus(form, QStringLiteral("Entered"), {Answer::Yes});
    // No ends the session instead of loading the entry again; the linked refund is neither asked
    // for nor recorded again.
    saveStatus(form, QStringLiteral("Cancelled"), {Answer::No});
    EXPECT_EQ(MoneyPrompt::requests().size(), 2);
    EXPECT_EQ(money().size(), before + 3);
    // All three links still point at the rows first recorded.
    const SeasonEntry last = storedEntry();
    EXPECT_EQ(last.feeMoneyID, feeID);
    EXPECT_EQ(last.fineMoneyID, drawnOut.fineMoneyID);
    EXPECT_EQ(last.refundMoneyID, refundID);
}
