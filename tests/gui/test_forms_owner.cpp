// The owner information forms: the first-run gate frmAddConfig and the later update form frmUpdateConfig.

#include "ProgramTest.h"
#include "frmAddConfig.h"
#include "frmUpdateConfig.h"
#include "test_forms_helpers.h"

#include <QFile>
#include <QTimer>
#include <QWindow>

#include <functional>

using namespace FormTest;
using Icon = MessageBox::Icon;
using Answer = MessageBox::Answer;
using Buttons = MessageBox::Buttons;

namespace {
// Drives the two owner forms through their widgets the way a user would: typing into the numbered
// boxes, clicking or keying the buttons, then reading back what the message-box stub recorded and
// what the data component stored. The gate form runs as a modal dialog of its own on a program
// with no owner yet, so its fixture derives from the ownerless fixture. The update form opens on a
// program that already has a stored owner. Both forms share one table of missing-field cases, each
// applied to an otherwise complete owner after Clear, so the order in which required fields are
// checked is pinned down the same way for both. The fixtures clear the recorded messages after
// opening the form, so only messages caused by the action under test are counted.
const QString kCorrect = QStringLiteral("Is everything correct? ");
const QString kCloseQuestion = QStringLiteral("This form must be completed before Spurvane can continue! \r\n\r\n"
                                              "Do you want to exit the Spurvane program now? ");

// Every required owner field filled in.
QHash<int, QString> completeOwner()
{
    // Only the required boxes are set. Boxes 1, 4 and those from 8 up stay empty, so a
    // missing-field case that blanks one required box leaves exactly that one thing wrong, or the
    // two it names.
    return {{0, QStringLiteral("Mary")}, {2, QStringLiteral("O'Neil")}, {3, QStringLiteral("4 Rim Road")},
            {5, QStringLiteral("Ely")},  {6, QStringLiteral("NV")},     {7, QStringLiteral("USA")}};
}

// The required fields in the order they are tested, blanks counting as empty. Shared by both owner forms.
const QList<MissingCase> kMissingOwnerFields = {
    {"first name", {{0, {}}}, QStringLiteral("First Name is missing! "), 0},
    {"first name of blanks", {{0, QStringLiteral("    ")}}, QStringLiteral("First Name is missing! "), 0},
    {"first and last name: first wins", {{0, {}}, {2, {}}}, QStringLiteral("First Name is missing! "), 0},
    {"last name", {{2, {}}}, QStringLiteral("Last Name is missing! "), 2},
    {"address, though the second line is there",
     {{3, {}}, {4, QStringLiteral("Unit 2")}},
     QStringLiteral("Address is missing! "),
     3},
    {"city", {{5, QStringLiteral("  ")}}, QStringLiteral("City Name is missing! "), 5},
    {"city and country: city wins", {{5, {}}, {7, {}}}, QStringLiteral("City Name is missing! "), 5},
    {"state", {{6, {}}}, QStringLiteral("State/Province is missing! "), 6},
    {"country", {{7, {}}}, QStringLiteral("Country is missing! "), 7},
};

// Compares one recorded message box field by field. The default answer is compared only when the
// buttons are Yes/No; for an Ok box it is left unchecked.
void expectRecord(const MessageBox::Record& record, const QString& text, const QString& title, Icon icon,
                  Buttons buttons = Buttons::Ok, Answer defaultAnswer = Answer::Ok)
{
    EXPECT_EQ(record.text, text);
    EXPECT_EQ(record.title, title);
    EXPECT_EQ(record.icon, icon);
    EXPECT_EQ(record.buttons, buttons);
    if (buttons == Buttons::YesNo) {
        EXPECT_EQ(record.defaultAnswer, defaultAnswer);
    }
}

// Fills the owner form's boxes: the complete owner with the case's changes applied.
void fillOwner(QWidget* form, const QHash<int, QString>& changes)
{
    // The changes are applied to a fresh complete owner, so every case starts from the same
    // values. An empty value in the changes blanks that box, as the first-name case shows by
    // expecting the first-name message.
    typeAll(form, withChanges(completeOwner(), changes));
}

} // namespace

// ---- The owner gate ------------------------------------------------------------------------------------------

class OwnerGateTest : public OwnerlessProgramTest {
protected:
    void SetUp() override
    {
        OwnerlessProgramTest::SetUp();
        // If the ownerless base setup fails fatally, this returns before the form is created, and
        // Google Test then skips the test body.
        if (HasFatalFailure())
            return;
        form = new frmAddConfig;
        showActive(form);
        // Cleared after the form is shown, so anything displayed while opening is not counted by
        // the tests.
        MessageBox::clearRecords();
    }

    // True once the data component holds at least one owner row; a null record set counts as
    // nothing stored. The gate tests expect false before a save, so any row means the form wrote
    // one.
    bool ownerSaved() const
    {
        const RecordSetPtr owners = objRodeo->LoadConfig();
        return owners && owners->rowCount() > 0;
    }

    // Held through QPointer so a test can notice when the form has been deleted.
    QPointer<frmAddConfig> form;
};

TEST_F(OwnerGateTest, IsAModalDialogOfItsOwnWithCursorInFirstName)
{
    // The gate stands alone: it has no parent, is modal, and has neither maximize nor minimize
    // buttons, and the cursor starts in box 0.
    EXPECT_EQ(form->parentWidget(), nullptr);
    EXPECT_TRUE(form->isModal());
    EXPECT_FALSE(form->windowFlags() & Qt::WindowMaximizeButtonHint);
    EXPECT_FALSE(form->windowFlags() & Qt::WindowMinimizeButtonHint);
    EXPECT_EQ(focused(), box(form, 0));
}

TEST_F(OwnerGateTest, RequiredFieldsAreTestedInOrderAndNothingIsWritten)
{
    // Each case clears the form first and then refills it, so text left by the previous case can
    // neither satisfy nor break the next one. Records are cleared after filling, so the two
    // counted are the confirmation question, after which the checks run, and the single error for
    // the first missing field in checking order. Focus then sits in that field's box, the form
    // stays open and nothing is stored.
    for (const MissingCase& missing : kMissingOwnerFields) {
        SCOPED_TRACE(missing.name);
        click(form, QStringLiteral("cmdClear"));
        fillOwner(form, missing.changes);
        MessageBox::clearRecords();

        click(form, QStringLiteral("cmdSave"));

        ASSERT_EQ(MessageBox::records().size(), 2);
        expectRecord(MessageBox::records().at(0), kCorrect, QStringLiteral("Spurvane"), Icon::Question, Buttons::YesNo,
                     Answer::Yes);
        expectRecord(MessageBox::records().at(1), missing.message, QStringLiteral("Spurvane"), Icon::Error);
        EXPECT_EQ(focused(), box(form, missing.focus));
        EXPECT_TRUE(form->isVisible());
        EXPECT_FALSE(ownerSaved());
    }
}

TEST_F(OwnerGateTest, AllFieldsEmptyAsksForTheFirstName)
{
    // With every box empty, several required fields are missing at once. Only the first in
    // checking order is reported, so there are still just two messages.
    click(form, QStringLiteral("cmdSave"));
    ASSERT_EQ(MessageBox::records().size(), 2);
    EXPECT_EQ(MessageBox::records().at(1).text, QStringLiteral("First Name is missing! "));
    EXPECT_EQ(focused(), box(form, 0));
    EXPECT_FALSE(ownerSaved());
}

TEST_F(OwnerGateTest, SavingStoresTrimmedCasedValuesAndEndsTheModalRunWithoutTheCloseQuestion)
{
    // Hidden first because exec() shows the dialog itself and runs its own event loop. The
    // single-shot timer fires inside that loop, types every box and clicks Save. exec() returns
    // Accepted only after the save has hidden the form.
    form->hide();
    // Worked example of the stored forms: surrounding blanks are trimmed from names and email, and
    // state and country are upper-cased. Email and web address are lower-cased, while the social
    // handles keep their case.
    const QHash<int, QString> typed = {
        {0, QStringLiteral("  Mary  ")},    {1, QStringLiteral("J.")},
        {2, QStringLiteral(" O'Neil ")},    {3, QStringLiteral("4 Rim Road")},
        {4, QStringLiteral("Unit 2")},      {5, QStringLiteral("Ely")},
        {6, QStringLiteral("nv")},          {7, QStringLiteral("usa")},
        {8, QStringLiteral("555-0142")},    {9, QStringLiteral(" Mary@Example.COM ")},
        {10, QStringLiteral("@MaryRides")}, {11, QStringLiteral("MaryOnMySpace")},
        {12, QStringLiteral("Mary.ONeil")}, {13, QStringLiteral("WWW.Example.COM/Mary")},
    };
    // As start-up runs it: exec() returns only once the form has disappeared.
    QTimer::singleShot(0, form, [this, typed] {
        typeAll(form, typed);
        click(form, QStringLiteral("cmdSave"));
    });
    const int result = form->exec();

    EXPECT_EQ(result, QDialog::Accepted);
    EXPECT_TRUE(form->isHidden());
    // A successful save requests no shutdown; the two messages are the confirmation and the saved
    // notice.
    EXPECT_EQ(env->shutDownCount(), 0);
    ASSERT_EQ(MessageBox::records().size(), 2);
    expectRecord(MessageBox::records().at(1), QStringLiteral("Owner information is saved! "),
                 QStringLiteral("Spurvane"), Icon::Information);

    const QList<Row> owners = rowsOf(objRodeo->LoadConfig());
    ASSERT_EQ(owners.size(), 1);
    const Row& owner = owners.first();
    // The Owner column is built from the trimmed first and last name joined by one space, without
    // the middle initial.
    const QList<QPair<QString, QString>> stored = {
        {QStringLiteral("FName"), QStringLiteral("Mary")},
        {QStringLiteral("MName"), QStringLiteral("J.")},
        {QStringLiteral("LName"), QStringLiteral("O'Neil")},
        {QStringLiteral("Add2"), QStringLiteral("Unit 2")},
        {QStringLiteral("State"), QStringLiteral("NV")},
        {QStringLiteral("Country"), QStringLiteral("USA")},
        {QStringLiteral("Email"), QStringLiteral("mary@example.com")},
        {QStringLiteral("Twitter"), QStringLiteral("@MaryRides")},
        {QStringLiteral("FaceBook"), QStringLiteral("Mary.ONeil")},
        {QStringLiteral("URL"), QStringLiteral("www.example.com/mary")},
        {QStringLiteral("Owner"), QStringLiteral("Mary O'Neil")},
    };
    // The column name is streamed with each failure, so a mismatch names its column.
    for (const auto& [column, value] : stored)
        EXPECT_EQ(owner.value(column).toString(), value) << column.toStdString();

    // The boxes keep what was typed, apart from the trimming.
    EXPECT_EQ(box(form, 0)->text(), QStringLiteral("Mary"));
    // State and web address show as typed: the casing is applied to the stored values only, the
    // trimming to both.
    EXPECT_EQ(box(form, 6)->text(), QStringLiteral("nv"));
    EXPECT_EQ(box(form, 9)->text(), QStringLiteral("Mary@Example.COM"));
    EXPECT_EQ(box(form, 13)->text(), QStringLiteral("WWW.Example.COM/Mary"));

    // The owner's own contestant entry, without name parts.
    const QList<Row> own =
        rowsWhere(objRodeo->LoadContestants(), QStringLiteral("ContestantID"), QStringLiteral("SV-01"));
    // Saving also adds exactly one contestant with identifier SV-01, whose Contestant value is the
    // owner's display name and whose FName stays null.
    ASSERT_EQ(own.size(), 1);
    EXPECT_EQ(own.first().value(QStringLiteral("Contestant")).toString(), QStringLiteral("Mary O'Neil"));
    EXPECT_TRUE(own.first().value(QStringLiteral("FName")).isNull());
}

TEST_F(OwnerGateTest, NoToEverythingCorrectLeavesTheBoxesUntrimmedAndSavesNothing)
{
    fillOwner(form, {{0, QStringLiteral("  Mary  ")}});
    MessageBox::clearRecords();
    // No to the confirmation stops before trimming and checking. Only one message is recorded, the
    // padded first name is still in box 0, nothing is stored and the form stays visible.
    MessageBox::setNextAnswer(Answer::No);

    click(form, QStringLiteral("cmdSave"));

    EXPECT_EQ(MessageBox::records().size(), 1);
    EXPECT_EQ(box(form, 0)->text(), QStringLiteral("  Mary  "));
    EXPECT_FALSE(ownerSaved());
    EXPECT_TRUE(form->isVisible());
}

TEST_F(OwnerGateTest, FailedSaveSaysSoAndKeepsTheTrimmedValues)
{
    fillOwner(form, {{0, QStringLiteral(" Mary ")}});
    // Makes the database write fail. The trimming has already been applied to the boxes by then,
    // so box 0 shows the trimmed text although nothing was saved. A failed save requests no
    // shutdown either.
    spoilDatabase(*env);
    MessageBox::clearRecords();

    click(form, QStringLiteral("cmdSave"));

    ASSERT_NE(lastMessage(), nullptr);
    expectRecord(*lastMessage(), QStringLiteral("Owner information was not saved! "), QStringLiteral("Spurvane"),
                 Icon::Error);
    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(box(form, 0)->text(), QStringLiteral("Mary"));
    EXPECT_EQ(env->shutDownCount(), 0);
}

TEST(OwnerGateClosing, EveryWayOfClosingAsksAndOnlyYesEndsTheProgram)
{
    // Each way of closing gets its own environment with a copied database and a new form, because
    // a Yes answer ends the program in that environment and hides the form.
    struct CloseCase {
        const char* name;
        std::function<void(frmAddConfig*)> close;
    };
    const QList<CloseCase> ways = {
        {"close box", [](frmAddConfig* form) { form->close(); }},
        {"window system", [](frmAddConfig* form) { form->windowHandle()->close(); }},
        {"Escape", [](frmAddConfig* form) { QTest::keyClick(form->focusWidget(), Qt::Key_Escape); }},
        {"Exit button", [](frmAddConfig* form) { click(form, QStringLiteral("cmdExit")); }},
        {"Alt+X", [](frmAddConfig* form) { pressAccessKey(form, Qt::Key_X); }},
    };
    for (const CloseCase& way : ways) {
        SCOPED_TRACE(way.name);
        ProgramTestEnvironment env(TempAppFolder::Database::Copied);
        auto* form = new frmAddConfig;
        showActive(form);
        typeInto(form, 0, QStringLiteral("Mary"));

        // The first try is answered No: one question with No as its default, and the form, its
        // typed text and the program all stay.
        MessageBox::setNextAnswer(Answer::No);
        way.close(form);
        ASSERT_EQ(MessageBox::records().size(), 1);
        expectRecord(MessageBox::records().first(), kCloseQuestion, QStringLiteral("Continue or Exit"), Icon::Question,
                     Buttons::YesNo, Answer::No);
        EXPECT_TRUE(form->isVisible());
        EXPECT_EQ(box(form, 0)->text(), QStringLiteral("Mary"));
        EXPECT_EQ(env.shutDownCount(), 0);

        MessageBox::setNextAnswer(Answer::Yes);
        // Reactivated before the second try so that the keyboard ways of closing reach the form
        // again after the question.
        form->activateWindow();
        way.close(form);
        // The second question makes two records in all. Yes requests exactly one shutdown and
        // hides the form.
        EXPECT_EQ(MessageBox::records().size(), 2);
        EXPECT_EQ(env.shutDownCount(), 1);
        EXPECT_FALSE(form->isVisible());
    }
}

TEST_F(OwnerGateTest, EnterWalksThroughAllFourteenBoxesOntoSaveAndSavesThere)
{
    fillOwner(form, {});
    box(form, 0)->setFocus();
    // Return in box n moves focus to box n+1 without selecting its text, across all fourteen
    // boxes. The loop starts at 1 because focus begins in box 0.
    for (int index = 1; index < 14; ++index) {
        QTest::keyClick(focused(), Qt::Key_Return);
        ASSERT_EQ(focused(), box(form, index)) << index;
        EXPECT_FALSE(box(form, index)->hasSelectedText());
    }
    // The keypad Enter key on the last box acts like Return and lands on Save without asking or
    // saving anything. The first eight boxes still hold the filled values, so no Enter was typed
    // into them as a character.
    QTest::keyClick(focused(), Qt::Key_Enter);
    EXPECT_EQ(focused(), button(form, QStringLiteral("cmdSave")));
    EXPECT_TRUE(MessageBox::records().isEmpty());
    EXPECT_EQ(boxTexts(form, 8), QStringList({"Mary", "", "O'Neil", "4 Rim Road", "", "Ely", "NV", "USA"}));

    // Return on the focused Save button saves, as the saved notice and the stored row show, and
    // the gate hides.
    QTest::keyClick(focused(), Qt::Key_Return);
    ASSERT_NE(lastMessage(), nullptr);
    EXPECT_EQ(lastMessage()->text, QStringLiteral("Owner information is saved! "));
    EXPECT_TRUE(ownerSaved());
    EXPECT_TRUE(form->isHidden());
}

TEST_F(OwnerGateTest, ClearEmptiesEveryBoxAndReturnsToTheFirstName)
{
    fillOwner(form, {{13, QStringLiteral("example.com")}});
    pressAccessKey(form, Qt::Key_C);
    // QStringList(14) is fourteen empty strings, so Alt+C empties every box, optional ones
    // included; Clear asks nothing and returns focus to box 0.
    EXPECT_EQ(boxTexts(form, 14), QStringList(14));
    EXPECT_EQ(focused(), box(form, 0));
    EXPECT_TRUE(MessageBox::records().isEmpty());
}

// ---- The owner update form -----------------------------------------------------------------------------------

class OwnerUpdateTest : public ProgramTest {
protected:
    void SetUp() override
    {
        // Uses the fixture with a stored owner; the form shows that record as soon as it opens.
        ProgramTest::SetUp();
        if (HasFatalFailure())
            return;
        form = new frmUpdateConfig;
        showActive(form);
        MessageBox::clearRecords();
    }

    Row storedOwner() const
    {
        const QList<Row> owners = rowsOf(objRodeo->LoadConfig());
        // Returns the last owner row, or an empty Row when none exists, so comparisons still work
        // on an empty table.
        return owners.isEmpty() ? Row() : owners.last();
    }

    QPointer<frmUpdateConfig> form;
};

TEST_F(OwnerUpdateTest, OpensWithTheStoredValuesAndTheFirstNameSelected)
{
    const QStringList owner = ProgramTestEnvironment::ownerRecord();
    // The boxes show the first fourteen values of the environment's owner record in box order,
    // with box 0 focused and its whole text selected, ready to be typed over.
    EXPECT_EQ(boxTexts(form, 14), owner.mid(0, 14));
    EXPECT_EQ(focused(), box(form, 0));
    EXPECT_EQ(box(form, 0)->selectedText(), owner.at(0));
    EXPECT_TRUE(MessageBox::records().isEmpty());
}

TEST_F(OwnerUpdateTest, RequiredFieldsAreTestedInOrderAndTheRecordStaysAsItWas)
{
    // The whole stored row is read once before the cases and compared after each refused save, so
    // no field of the record may change.
    const Row before = storedOwner();
    for (const MissingCase& missing : kMissingOwnerFields) {
        SCOPED_TRACE(missing.name);
        click(form, QStringLiteral("cmdClear"));
        fillOwner(form, missing.changes);
        MessageBox::clearRecords();

        click(form, QStringLiteral("cmdSave"));

        ASSERT_EQ(MessageBox::records().size(), 2);
        expectRecord(MessageBox::records().at(0), kCorrect, QStringLiteral("Spurvane"), Icon::Question, Buttons::YesNo,
                     Answer::Yes);
        expectRecord(MessageBox::records().at(1), missing.message, QStringLiteral("Spurvane"), Icon::Error);
        EXPECT_EQ(focused(), box(form, missing.focus));
        EXPECT_EQ(storedOwner(), before);
    }
}

TEST_F(OwnerUpdateTest, ClearedFormAsksForTheFirstName)
{
    // Clear empties the boxes and returns to box 0; the refused save leaves the stored first name
    // untouched.
    click(form, QStringLiteral("cmdClear"));
    EXPECT_EQ(focused(), box(form, 0));
    click(form, QStringLiteral("cmdSave"));
    ASSERT_NE(lastMessage(), nullptr);
    EXPECT_EQ(lastMessage()->text, QStringLiteral("First Name is missing! "));
    EXPECT_EQ(storedOwner().value(QStringLiteral("FName")).toString(), QStringLiteral("Dana"));
}

TEST_F(OwnerUpdateTest, UpdateStoresCasingAndTheNewDisplayNameThenCloses)
{
    // typeInto replaces each box's text. Worked example: the blank-padded last name is stored
    // trimmed, and the Owner column is rebuilt from the kept first name and the new last name.
    // State is upper-cased; email and web address are lower-cased.
    typeInto(form, 2, QStringLiteral("  Brennan "));
    typeInto(form, 6, QStringLiteral("ok"));
    typeInto(form, 9, QStringLiteral("Dana@Ranch.ORG"));
    typeInto(form, 13, QStringLiteral("WWW.Ranch.ORG"));

    // Alt+U triggers the update, whose button is captioned Update.
    pressAccessKey(form, Qt::Key_U);

    ASSERT_EQ(MessageBox::records().size(), 2);
    expectRecord(MessageBox::records().at(1), QStringLiteral("Owner information is updated! "),
                 QStringLiteral("Spurvane"), Icon::Information);
    const Row owner = storedOwner();
    EXPECT_EQ(owner.value(QStringLiteral("LName")).toString(), QStringLiteral("Brennan"));
    EXPECT_EQ(owner.value(QStringLiteral("Owner")).toString(), QStringLiteral("Dana Brennan"));
    EXPECT_EQ(owner.value(QStringLiteral("State")).toString(), QStringLiteral("OK"));
    EXPECT_EQ(owner.value(QStringLiteral("Email")).toString(), QStringLiteral("dana@ranch.org"));
    EXPECT_EQ(owner.value(QStringLiteral("URL")).toString(), QStringLiteral("www.ranch.org"));
    // Only the owner record changes; the owner's contestant entry keeps the first name.
    const QList<Row> own =
        rowsWhere(objRodeo->LoadContestants(), QStringLiteral("ContestantID"), QStringLiteral("SV-01"));
    ASSERT_EQ(own.size(), 1);
    EXPECT_EQ(own.first().value(QStringLiteral("Contestant")).toString(), QStringLiteral("Dana Whitfield"));

    // A successful update closes the form for deletion later; once the deferred deletes run, the
    // QPointer is null.
    processDeletes();
    EXPECT_TRUE(form.isNull());
}

TEST_F(OwnerUpdateTest, FailedUpdateSaysSoAndStaysOpenWithTheTrimmedValues)
{
    typeInto(form, 5, QStringLiteral(" Lubbock "));
    // A failed update keeps the form alive through the deferred deletes, still showing the trimmed
    // city.
    spoilDatabase(*env);

    click(form, QStringLiteral("cmdSave"));

    ASSERT_NE(lastMessage(), nullptr);
    expectRecord(*lastMessage(), QStringLiteral("Owner information was not updated! "), QStringLiteral("Spurvane"),
                 Icon::Error);
    processDeletes();
    ASSERT_FALSE(form.isNull());
    EXPECT_EQ(box(form, 5)->text(), QStringLiteral("Lubbock"));
}

TEST_F(OwnerUpdateTest, EnterSelectsTheWholeTextOfEachNextBoxAndEndsOnUpdate)
{
    // Every box gets distinct text so the selection check can tell the boxes apart. Box 0's
    // selection is removed first so that only selections made by Return are seen.
    for (int index = 0; index < 14; ++index)
        typeInto(form, index, QStringLiteral("text %1").arg(index));
    box(form, 0)->setFocus();
    box(form, 0)->deselect();
    // Unlike the gate, each Return selects the whole text of the next box. Return on the last box
    // moves to the Update button without saving or asking anything.
    for (int index = 1; index < 14; ++index) {
        QTest::keyClick(focused(), Qt::Key_Return);
        ASSERT_EQ(focused(), box(form, index)) << index;
        EXPECT_EQ(box(form, index)->selectedText(), QStringLiteral("text %1").arg(index));
    }
    QTest::keyClick(focused(), Qt::Key_Return);
    EXPECT_EQ(focused(), button(form, QStringLiteral("cmdSave")));
    EXPECT_TRUE(MessageBox::records().isEmpty());
    EXPECT_EQ(box(form, 0)->text(), QStringLiteral("text 0"));
}

TEST(OwnerUpdateWithoutOwner, BoxesStayEmptyAndUpdateStopsAtTheFirstName)
{
    // A default environment has no owner record. The update form opens with fourteen empty boxes,
    // and Update stops at the first required field.
    ProgramTestEnvironment env;
    auto* form = new frmUpdateConfig;
    showActive(form);
    EXPECT_EQ(boxTexts(form, 14), QStringList(14));
    click(form, QStringLiteral("cmdSave"));
    ASSERT_NE(lastMessage(), nullptr);
    EXPECT_EQ(lastMessage()->text, QStringLiteral("First Name is missing! "));
}
