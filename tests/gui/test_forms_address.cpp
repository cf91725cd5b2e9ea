// The address book forms: frmAddAddress and frmUpdateAddress.

#include "ProgramTest.h"
#include "RecordListModel.h"
#include "RecordListView.h"
#include "frmAddAddress.h"
#include "frmUpdateAddress.h"
#include "test_forms_helpers.h"

#include <QAbstractItemModelTester>
#include <QFile>
#include <QHeaderView>
#include <QLabel>

using namespace FormTest;
using Icon = MessageBox::Icon;
using Answer = MessageBox::Answer;
using Buttons = MessageBox::Buttons;

namespace {
// Message texts are compared whole. Each constant must keep the exact spacing, trailing blank and
// CRLF pairs the forms use, or every test using it fails.
const QString kCorrect = QStringLiteral("Is everything correct? ");
// The saved question after an add: Yes keeps the form open and empties it for another entry, and
// No closes it. YesAfterSavingClearsForTheNextAndNoCloses checks both answers.
const QString kSaved = QStringLiteral("Address record saved! \r\n\r\nDo you want to add another address? ");
const QString kUpdated =
    QStringLiteral("Address record updated! \r\n\r\nDo you want to update another address record? ");
// Raised after a confirmed delete. Its answer decides whether the update form stays open.
const QString kDeleted =
    QStringLiteral("Address Record Deleted! \r\n\r\nDo you want to delete another address record? ");
// The warning raised before anything is removed. The delete test expects it at record 0, with No
// as its default answer.
const QString kWarning = QStringLiteral("Delete this Address Record?\r\n\r\nOnce deleted it can't be recovered!");

// Every required address field filled in.
QHash<int, QString> completeAddress()
{
    // Keys are box indexes: 0 first name, 2 last name, 3 main address, 5 city, 6 state and 8
    // country. The save tests show that a save succeeds with boxes 1, 4 and 7 left empty.
    return {{0, QStringLiteral("Jo")},      {2, QStringLiteral("Smith")}, {3, QStringLiteral("9 Barrel Row")},
            {5, QStringLiteral("Calgary")}, {6, QStringLiteral("AB")},    {8, QStringLiteral("CANADA")}};
}

// Applies a case's changes over the complete set, so a case names only what differs. An empty
// QString in the changes blanks that box, which is how the missing-field cases empty a required
// field.
void fillAddress(QWidget* form, const QHash<int, QString>& changes)
{
    typeAll(form, withChanges(completeAddress(), changes));
}

// The six required fields in their order; shared by both address forms.
const QList<MissingCase> kMissingAddressFields = {
    {"first name", {{0, {}}}, QStringLiteral("First Name is missing! "), 0},
    {"last name of blanks", {{2, QStringLiteral("   ")}}, QStringLiteral("Last Name is missing! "), 2},
    {"main address, second line there",
     {{3, {}}, {4, QStringLiteral("Suite 5")}},
     QStringLiteral("Main address is missing! "),
     3},
    {"city", {{5, {}}}, QStringLiteral("City Name is missing! "), 5},
    {"state", {{6, {}}}, QStringLiteral("State / Province is missing! "), 6},
    {"country, not the postal code above it", {{7, {}}, {8, {}}}, QStringLiteral("Country is missing! "), 8},
    {"city and state: city first", {{5, {}}, {6, {}}}, QStringLiteral("City Name is missing! "), 5},
};

// Every stored address row, read back through the data component rather than the form. The tests
// use its emptiness to show that nothing was written.
QList<Row> addresses()
{
    return rowsOf(objRodeo->LoadAddressBook());
}

// The single row whose AddressID equals id. Tests compare whole rows or single columns of it
// before and after an action.
Row address(const QString& id)
{
    return onlyRow(objRodeo->LoadAddressBook(), QStringLiteral("AddressID"), id);
}

// Identifiers of the rows with this first name. Tests compare the result against ordered lists
// such as A-1 then A-2.
QStringList idsOf(const QString& firstName)
{
    return idsWithFirstName(objRodeo->LoadAddressBook(), QStringLiteral("AddressID"), firstName);
}

// Adds an entry through the add form as a user does; the default answers let it close afterwards.
void addThroughForm(const QString& first, const QString& last)
{
    // Created without a parent and never deleted here. No answers are queued, so the question's
    // default Yes saves and the default No to adding another closes the form. Each call leaves
    // exactly one new entry.
    auto* form = new frmAddAddress;
    showActive(form);
    fillAddress(form, {{0, first}, {2, last}});
    click(form, QStringLiteral("cmdSave"));
}

// Checks that the missing-field error is the last message and sits at recordIndex. On these forms
// that index is 1, because the confirmation question comes first. Focus must land on the box of
// the missing field.
void expectMissing(const MissingCase& missing, QWidget* form, qsizetype recordIndex)
{
    // An ASSERT returns from this helper on a count mismatch, so the at() call below never reads
    // past the end of the records.
    ASSERT_EQ(MessageBox::records().size(), recordIndex + 1);
    const MessageBox::Record& record = MessageBox::records().at(recordIndex);
    EXPECT_EQ(record.text, missing.message);
    EXPECT_EQ(record.title, QStringLiteral("Spurvane"));
    EXPECT_EQ(record.icon, Icon::Error);
    EXPECT_EQ(focused(), box(form, missing.focus));
}
} // namespace

// ---- Adding ---------------------------------------------------------------------------------------------------

class AddAddressTest : public ProgramTest {
protected:
    // Every test starts with a shown, active add form and an empty message record.
    void SetUp() override
    {
        ProgramTest::SetUp();
        // gtest skips the test body after a fatal failure in SetUp, so nothing more is built here.
        if (HasFatalFailure())
            return;
        form = new frmAddAddress;
        showActive(form);
        // Cleared after showing the form, so only messages from the test's own actions are
        // counted.
        MessageBox::clearRecords();
    }

    // QPointer turns null once the form is deleted. Tests use this to detect that the form closed,
    // after processDeletes has run the pending deletions.
    QPointer<frmAddAddress> form;
};

TEST_F(AddAddressTest, RequiredFieldsAreTestedInOrderAfterTheQuestion)
{
    // One form serves every case. Each case starts from Clear so that nothing typed in an earlier
    // case carries over.
    for (const MissingCase& missing : kMissingAddressFields) {
        SCOPED_TRACE(missing.name);
        click(form, QStringLiteral("cmdClear"));
        fillAddress(form, missing.changes);
        // Records from filling the boxes are dropped, so record 0 is the save's own question.
        MessageBox::clearRecords();

        click(form, QStringLiteral("cmdSave"));

        // The question comes before any field check, so even with a required field blank the
        // question is record 0 and the error is record 1.
        ASSERT_FALSE(MessageBox::records().isEmpty());
        const MessageBox::Record& question = MessageBox::records().first();
        EXPECT_EQ(question.text, kCorrect);
        EXPECT_EQ(question.icon, Icon::Question);
        EXPECT_EQ(question.defaultAnswer, Answer::Yes);
        expectMissing(missing, form, 1);
        // Checked after every case, to show that a failed check writes nothing.
        EXPECT_TRUE(addresses().isEmpty());
    }
}

TEST_F(AddAddressTest, AllFieldsEmptyAsksForTheFirstName)
{
    click(form, QStringLiteral("cmdSave"));
    // With every box empty, the first check in order (the first name) is the one reported, and it
    // still comes after the question.
    expectMissing({"all empty", {}, QStringLiteral("First Name is missing! "), 0}, form, 1);
}

TEST_F(AddAddressTest, SaveStoresTrimmedCasedValuesAndTheFullName)
{
    // One value per box, in index order. The blanks around names and the mixed case in state,
    // postal code, country and email show how each column is normalised before it is stored.
    const QStringList typed = {
        QStringLiteral(" Jo "),
        QStringLiteral("K."),
        QStringLiteral("  Smith "),
        QStringLiteral("9 Barrel Row"),
        QStringLiteral(""),
        QStringLiteral("Baton Rouge"),
        QStringLiteral("la"),
        QStringLiteral("k1a 0b1"),
        QStringLiteral("canada"),
        QStringLiteral("555-0101"),
        QStringLiteral("555-0102"),
        QStringLiteral(""),
        QStringLiteral("Jo.Smith@Mail.COM"),
        QStringLiteral("@JoS"),
        QStringLiteral("JoSpace"),
        QStringLiteral("Jo.Smith"),
    };
    for (int index = 0; index < typed.size(); ++index)
        typeInto(form, index, typed.at(index));

    click(form, QStringLiteral("cmdSave"));

    // Two records: the question, answered by its default Yes, then the saved question.
    ASSERT_EQ(MessageBox::records().size(), 2);
    const MessageBox::Record& saved = MessageBox::records().at(1);
    EXPECT_EQ(saved.text, kSaved);
    EXPECT_EQ(saved.title, QStringLiteral("Record Saved Successfully"));
    EXPECT_EQ(saved.icon, Icon::Question);
    EXPECT_EQ(saved.defaultAnswer, Answer::No);

    // The table starts empty, so the first identifier given is A-1.
    const Row stored = address(QStringLiteral("A-1"));
    // Names are trimmed. State, postal code and country are stored in upper case and the email in
    // lower case, while the other texts are kept as typed. FullName is the trimmed first and last
    // names joined by one blank, without the middle name.
    const QList<QPair<QString, QString>> expected = {
        {QStringLiteral("FName"), QStringLiteral("Jo")},
        {QStringLiteral("MName"), QStringLiteral("K.")},
        {QStringLiteral("LName"), QStringLiteral("Smith")},
        {QStringLiteral("FullName"), QStringLiteral("Jo Smith")},
        {QStringLiteral("Add2"), QString()},
        {QStringLiteral("State"), QStringLiteral("LA")},
        {QStringLiteral("Zip"), QStringLiteral("K1A 0B1")},
        {QStringLiteral("Country"), QStringLiteral("CANADA")},
        {QStringLiteral("Phone2"), QStringLiteral("555-0102")},
        {QStringLiteral("Phone3"), QString()},
        {QStringLiteral("Email"), QStringLiteral("jo.smith@mail.com")},
        {QStringLiteral("Twitter"), QStringLiteral("@JoS")},
        {QStringLiteral("FaceBook"), QStringLiteral("Jo.Smith")},
    };
    for (const auto& [column, value] : expected)
        EXPECT_EQ(stored.value(column).toString(), value) << column.toStdString();
    // AddDate is filled by the save itself, since no box supplies it.
    EXPECT_FALSE(stored.value(QStringLiteral("AddDate")).isNull());
}

TEST_F(AddAddressTest, NoToEverythingCorrectLeavesTheBoxesUntrimmedAndStoresNothing)
{
    // The blanks around the city show that trimming happens only after the question is answered
    // Yes.
    fillAddress(form, {{5, QStringLiteral("  Calgary  ")}});
    MessageBox::clearRecords();
    MessageBox::setNextAnswer(Answer::No);
    click(form, QStringLiteral("cmdSave"));
    // Only one record: answering No stops the save before any field check or write.
    EXPECT_EQ(MessageBox::records().size(), 1);
    EXPECT_EQ(box(form, 5)->text(), QStringLiteral("  Calgary  "));
    EXPECT_TRUE(addresses().isEmpty());
}

TEST_F(AddAddressTest, YesAfterSavingClearsForTheNextAndNoCloses)
{
    // First pass: Yes to the question, then Yes to adding another. This keeps the form open and
    // empties all 16 boxes.
    MessageBox::setNextAnswers({Answer::Yes, Answer::Yes});
    fillAddress(form, {});
    click(form, QStringLiteral("cmdSave"));
    // Runs deferred deletions, so a form that closed already shows as null.
    processDeletes();
    ASSERT_FALSE(form.isNull());
    EXPECT_EQ(boxTexts(form, 16), QStringList(16));
    EXPECT_EQ(focused(), box(form, 0));

    // The second pass answers No to adding another, so the form closes. Both saves are stored, as
    // A-1 and A-2.
    MessageBox::setNextAnswers({Answer::Yes, Answer::No});
    fillAddress(form, {});
    click(form, QStringLiteral("cmdSave"));
    processDeletes();
    EXPECT_TRUE(form.isNull());
    EXPECT_EQ(idsOf(QStringLiteral("Jo")), QStringList({"A-1", "A-2"}));
}

TEST_F(AddAddressTest, EnterWalksFromTheLeftColumnIntoTheRightOntoSaveAndSavesThere)
{
    // Box 9 gets a distinct value, so the test can later show that Enter left the text untouched.
    fillAddress(form, {{9, QStringLiteral("555-0109")}});
    box(form, 0)->setFocus();
    // Each Return moves focus from box index-1 to box index. On the add form the next box's text
    // is not selected, unlike on the update form.
    for (int index = 1; index < 16; ++index) {
        QTest::keyClick(focused(), Qt::Key_Return);
        ASSERT_EQ(focused(), box(form, index)) << index;
        EXPECT_FALSE(box(form, index)->hasSelectedText());
    }
    // Return in the last box moves focus to Save without saving, so no message has appeared yet.
    QTest::keyClick(focused(), Qt::Key_Return);
    EXPECT_EQ(focused(), button(form, QStringLiteral("cmdSave")));
    EXPECT_TRUE(MessageBox::records().isEmpty());
    EXPECT_EQ(box(form, 9)->text(), QStringLiteral("555-0109"));

    MessageBox::setNextAnswers({Answer::Yes, Answer::Yes});
    // Return on the focused Save button does save, ending with the saved question.
    QTest::keyClick(focused(), Qt::Key_Return);
    ASSERT_NE(lastMessage(), nullptr);
    EXPECT_EQ(lastMessage()->text, kSaved);
}

TEST_F(AddAddressTest, AccessKeysSaveClearAndExit)
{
    // Only the country is blanked, so the save reaches the last required check, which shows that
    // every earlier check passed.
    fillAddress(form, {{8, {}}});
    MessageBox::clearRecords();
    // After the question's default Yes, the Alt+S error is the last record.
    pressAccessKey(form, Qt::Key_S);
    ASSERT_NE(lastMessage(), nullptr);
    EXPECT_EQ(lastMessage()->text, QStringLiteral("Country is missing! "));

    // Alt+C empties every box and returns focus to the first name.
    pressAccessKey(form, Qt::Key_C);
    EXPECT_EQ(boxTexts(form, 16), QStringList(16));
    EXPECT_EQ(focused(), box(form, 0));

    // Alt+X closes the form without asking anything.
    pressAccessKey(form, Qt::Key_X);
    processDeletes();
    EXPECT_TRUE(form.isNull());
}

TEST_F(AddAddressTest, FailedSaveSaysSoAndKeepsTheTrimmedValues)
{
    // The blanks around the first name show that the trimmed text is written back into the box
    // before the failing write.
    fillAddress(form, {{0, QStringLiteral(" Jo ")}});
    // Makes the next database write fail, so the form takes its failure branch.
    spoilDatabase(*env);
    click(form, QStringLiteral("cmdSave"));
    ASSERT_NE(lastMessage(), nullptr);
    EXPECT_EQ(lastMessage()->text, QStringLiteral("Address record was NOT Saved "));
    EXPECT_EQ(lastMessage()->icon, Icon::Error);
    // The trimmed text stays in the box after the failure. The form neither clears it nor restores
    // the blanks.
    EXPECT_EQ(box(form, 0)->text(), QStringLiteral("Jo"));
}

TEST_F(AddAddressTest, IdentifiersFollowTheHighestCounterStillPresent)
{
    // The fixture's form is closed, and each step below uses its own form through addThroughForm.
    form->close();
    addThroughForm(QStringLiteral("First"), QStringLiteral("One"));
    EXPECT_EQ(idsOf(QStringLiteral("First")), QStringList({"A-1"}));

    // A row inserted directly with an out-of-sequence number. The next identifier is still A-3, so
    // the digits of an existing identifier do not set the next one.
    ASSERT_TRUE(env->addAddress(QStringLiteral("A-77"), QStringLiteral("Odd"), QStringLiteral("Id")));
    addThroughForm(QStringLiteral("Second"), QStringLiteral("Two"));
    EXPECT_EQ(idsOf(QStringLiteral("Second")), QStringList({"A-3"}));

    // DeleteAddress raises its own confirmation, and the queued Yes lets it remove the row.
    MessageBox::setNextAnswer(Answer::Yes);
    ASSERT_TRUE(objRodeo->DeleteAddress(QStringLiteral("A-3")));
    addThroughForm(QStringLiteral("Third"), QStringLiteral("Three"));
    // Deleting the newest entry lets its identifier be given again.
    EXPECT_EQ(idsOf(QStringLiteral("Third")), QStringList({"A-3"}));

    MessageBox::setNextAnswer(Answer::Yes);
    ASSERT_TRUE(objRodeo->DeleteAddress(QStringLiteral("A-1")));
    addThroughForm(QStringLiteral("Fourth"), QStringLiteral("Four"));
    // After A-1 is deleted, the next identifier is A-5; the freed A-1 is not reused.
    EXPECT_EQ(idsOf(QStringLiteral("Fourth")), QStringList({"A-5"}));
}

// ---- Updating and deleting ------------------------------------------------------------------------------------

class UpdateAddressTest : public UpdateFormFixture<frmUpdateAddress> {
protected:
    // Two entries that every update test can load by identifier. With them, the list holds exactly
    // two rows.
    void seed() override
    {
        ASSERT_TRUE(env->addAddress(QStringLiteral("A-1"), QStringLiteral("Jo"), QStringLiteral("Smith")));
        ASSERT_TRUE(env->addAddress(QStringLiteral("A-2"), QStringLiteral("Al"), QStringLiteral("Jones")));
    }
    // Object name of the list widget that the fixture exposes as list.
    QString listName() const override { return QStringLiteral("lvAddress"); }
};

TEST_F(UpdateAddressTest, ListsEveryEntryUnderTheExactHeadersInColumnsOfOneWidth)
{
    // Seventeen headers: the identifier column, then one column per box. Two of them are both
    // named Address.
    const QStringList headers = {"Control",   "First Name", "Mid Name",  "Last Name", "Address",    "Address",
                                 "City",      "State",      "Post Code", "Country",   "Home Phone", "Cell Phone",
                                 "Alternate", "Email",      "Twitter",   "My Space",  "Face Book"};
    QStringList shown;
    for (int column = 0; column < list->model()->columnCount(); ++column) {
        shown.append(list->model()->headerData(column, Qt::Horizontal).toString());
        // Every column must be as wide as column 0.
        EXPECT_EQ(list->header()->sectionSize(column), list->header()->sectionSize(0)) << column;
    }
    EXPECT_EQ(shown, headers);
    EXPECT_EQ(list->model()->rowCount(), 2);
    EXPECT_EQ(list->toolTip(), QStringLiteral(" Select address record from this list  to update or delete "));
    EXPECT_EQ(model()->text(rowOf(QStringLiteral("A-2")), 3), QStringLiteral("Jones"));
    EXPECT_EQ(focused(), list);
    EXPECT_TRUE(MessageBox::records().isEmpty());

    // Created before the tester so that it captures the tester's warnings. Warning mode only
    // reports problems, and the inner scope ends the tester before collected() is read.
    ModelTesterWarnings warnings;
    {
        QAbstractItemModelTester tester(list->model(), QAbstractItemModelTester::FailureReportingMode::Warning);
    }
    EXPECT_EQ(ModelTesterWarnings::collected(), QStringList());
}

TEST_F(UpdateAddressTest, AClickFillsTheSixteenBoxesButNotWithTheIdentifier)
{
    load(QStringLiteral("A-2"));
    const int row = rowOf(QStringLiteral("A-2"));
    for (int index = 0; index < 16; ++index)
        EXPECT_EQ(box(form, index)->text(), model()->text(row, index + 1)) << index;
    EXPECT_EQ(box(form, 0)->text(), QStringLiteral("Al"));
    // The country comes from the seeded entry, not from anything typed.
    EXPECT_EQ(box(form, 8)->text(), QStringLiteral("USA"));
}

TEST_F(UpdateAddressTest, CharacterKeysLoadTheSelectedRowButEnterAndArrowsDoNot)
{
    struct Case {
        const char* name;
        Qt::Key key;
        bool loads;
    };
    const QList<Case> cases = {
        // The letter first: the list would take later keys as the continuation of one search.
        {"letter that a key starts with", Qt::Key_A, true},
        {"space", Qt::Key_Space, true},
        {"digit", Qt::Key_7, true},
        {"Return", Qt::Key_Return, false},
        {"keypad Enter", Qt::Key_Enter, false},
        {"Down", Qt::Key_Down, false},
    };
    const int selected = rowOf(QStringLiteral("A-2"));
    for (const Case& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        // Clear empties the boxes and forgets the loaded entry before each key, so a load shows up
        // as a non-empty loadedID.
        click(form, QStringLiteral("cmdClear"));
        // Setting the current index only moves the cursor, so only the key pressed can load the
        // row.
        list->setCurrentIndex(list->model()->index(selected, 0));
        QTest::keyClick(list, testCase.key);
        EXPECT_EQ(!loadedID().isEmpty(), testCase.loads);
        if (testCase.loads) {
            EXPECT_EQ(loadedID(), QStringLiteral("A-2"));
            // The key that loaded did not search the list.
            EXPECT_EQ(list->currentIndex().row(), selected);
            EXPECT_EQ(box(form, 0)->text(), QStringLiteral("Al"));
        } else {
            // Keys that do not load leave all 16 boxes empty.
            EXPECT_EQ(boxTexts(form, 16), QStringList(16));
        }
    }
}

TEST_F(UpdateAddressTest, UpdateWithoutALoadedEntryAsksForOneAndDeleteDoesNothing)
{
    // All required fields are filled, so only the missing loaded entry can stop the update.
    fillAddress(form, {});
    MessageBox::clearRecords();
    click(form, QStringLiteral("cmdSave"));
    ASSERT_EQ(MessageBox::records().size(), 2);
    EXPECT_EQ(MessageBox::records().at(0).text, kCorrect);
    // Even without a loaded entry the question comes first. The loaded-entry check follows at
    // record 1, and focus goes back to the list.
    EXPECT_EQ(MessageBox::records().at(1).text,
              QStringLiteral("You must select a record from the list before updating! "));
    EXPECT_EQ(MessageBox::records().at(1).icon, Icon::Error);
    EXPECT_EQ(focused(), list);

    MessageBox::clearRecords();
    // On this form the delete button's object name is cdmDelete. With no entry loaded it raises
    // nothing.
    click(form, QStringLiteral("cdmDelete"));
    EXPECT_TRUE(MessageBox::records().isEmpty());

    load(QStringLiteral("A-1"));
    // Alt+C also forgets the loaded entry, so the following Alt+D has nothing to delete and both
    // rows remain.
    pressAccessKey(form, Qt::Key_C);
    EXPECT_TRUE(loadedID().isEmpty());
    EXPECT_EQ(boxTexts(form, 16), QStringList(16));
    EXPECT_EQ(focused(), list);
    pressAccessKey(form, Qt::Key_D);
    EXPECT_TRUE(MessageBox::records().isEmpty());
    EXPECT_EQ(addresses().size(), 2);
}

TEST_F(UpdateAddressTest, RequiredFieldsAreTestedInOrderAndTheEntryStaysAsItWas)
{
    const Row before = address(QStringLiteral("A-1"));
    for (const MissingCase& missing : kMissingAddressFields) {
        SCOPED_TRACE(missing.name);
        // Reloading A-1 in each case restores the stored values. Unlike fillAddress, typeAll then
        // changes only the listed boxes.
        load(QStringLiteral("A-1"));
        typeAll(form, missing.changes);
        MessageBox::clearRecords();
        click(form, QStringLiteral("cmdSave"));
        expectMissing(missing, form, 1);
        // A whole-row comparison: a failed check leaves every column of the entry unchanged.
        EXPECT_EQ(address(QStringLiteral("A-1")), before);
    }
}

TEST_F(UpdateAddressTest, NoToEverythingCorrectChangesNothing)
{
    load(QStringLiteral("A-1"));
    // The blanks kept in the box after No show that nothing is trimmed before the question is
    // answered.
    typeInto(form, 5, QStringLiteral("  Moose Jaw "));
    MessageBox::setNextAnswer(Answer::No);
    click(form, QStringLiteral("cmdSave"));
    EXPECT_EQ(MessageBox::records().size(), 1);
    EXPECT_EQ(box(form, 5)->text(), QStringLiteral("  Moose Jaw "));
    // The stored city is still the seeded value.
    EXPECT_EQ(address(QStringLiteral("A-1")).value(QStringLiteral("City")).toString(), QStringLiteral("Pendleton"));
}

TEST_F(UpdateAddressTest, UpdateAnsweredYesShowsTheStoredCasedValuesInTheRefilledList)
{
    load(QStringLiteral("A-1"));
    typeInto(form, 2, QStringLiteral(" Smith-Hale "));
    typeInto(form, 6, QStringLiteral("sk"));
    typeInto(form, 7, QStringLiteral("s4p 3y2"));
    typeInto(form, 8, QStringLiteral("canada"));
    typeInto(form, 12, QStringLiteral("Jo@Prairie.CA"));
    // Yes to the question, then Yes to updating another, which empties the form but keeps it open.
    MessageBox::setNextAnswers({Answer::Yes, Answer::Yes});

    click(form, QStringLiteral("cmdSave"));

    ASSERT_EQ(MessageBox::records().size(), 2);
    const MessageBox::Record& updated = MessageBox::records().at(1);
    EXPECT_EQ(updated.text, kUpdated);
    EXPECT_EQ(updated.title, QStringLiteral("Record Updated Successfully"));
    EXPECT_EQ(updated.icon, Icon::Question);
    EXPECT_EQ(updated.defaultAnswer, Answer::No);

    // After Yes the boxes are empty, no entry is loaded and focus returns to the refilled list.
    EXPECT_EQ(boxTexts(form, 16), QStringList(16));
    EXPECT_TRUE(loadedID().isEmpty());
    EXPECT_EQ(focused(), list);
    const int row = rowOf(QStringLiteral("A-1"));
    // The model column is the box index plus one. The list shows the stored values after trimming
    // and casing: state, postal code and country in upper case, the email in lower case.
    const QList<QPair<int, QString>> shown = {{3, QStringLiteral("Smith-Hale")},
                                              {7, QStringLiteral("SK")},
                                              {8, QStringLiteral("S4P 3Y2")},
                                              {9, QStringLiteral("CANADA")},
                                              {13, QStringLiteral("jo@prairie.ca")}};
    for (const auto& [column, text] : shown)
        EXPECT_EQ(model()->text(row, column), text) << column;
    // FullName is rebuilt from the trimmed names on update.
    EXPECT_EQ(address(QStringLiteral("A-1")).value(QStringLiteral("FullName")).toString(),
              QStringLiteral("Jo Smith-Hale"));
}

// The social-network boxes of this form take 35 characters while the add form and the table keep 45: a longer
// stored value is loaded whole and an update writes it back unchanged.
TEST_F(UpdateAddressTest, AStoredValueLongerThanItsBoxIsLoadedWholeAndKeptByAnUpdate)
{
    // 45 characters, ten more than this form's box accepts.
    const QString twitter = QStringLiteral("@") + QString(44, QLatin1Char('t'));
    // Field order for AddAddress: the 16 box values, then FullName at index 16 and the identifier
    // at index 17.
    QStringList values(18);
    values[0] = QStringLiteral("Kay");
    values[2] = QStringLiteral("Long");
    values[3] = QStringLiteral("1 Main St");
    values[5] = QStringLiteral("Cody");
    values[6] = QStringLiteral("WY");
    values[8] = QStringLiteral("USA");
    values[13] = twitter;
    values[16] = QStringLiteral("Kay Long");
    values[17] = QStringLiteral("A-3");
    ASSERT_TRUE(env->rodeo()->AddAddress(values));
    // Reopened so that the list includes the row inserted directly.
    reopenForm();
    load(QStringLiteral("A-3"));
    // The loaded box shows all 45 characters, despite its own limit.
    EXPECT_EQ(box(form, 13)->text(), twitter);
    typeInto(form, 9, QStringLiteral("555-0100"));
    MessageBox::setNextAnswers({Answer::Yes, Answer::Yes});
    click(form, QStringLiteral("cmdSave"));
    // The update writes the long value back unchanged while another field changes.
    EXPECT_EQ(address(QStringLiteral("A-3")).value(QStringLiteral("Twitter")).toString(), twitter);
    EXPECT_EQ(address(QStringLiteral("A-3")).value(QStringLiteral("Phone1")).toString(), QStringLiteral("555-0100"));
    // Cleared, the box takes 35 characters again.
    typeInto(form, 13, QString(50, QLatin1Char('x')));
    EXPECT_EQ(box(form, 13)->text().size(), 35);
}

TEST_F(UpdateAddressTest, NoAfterUpdatingClosesTheForm)
{
    load(QStringLiteral("A-2"));
    typeInto(form, 9, QStringLiteral("555-0177"));
    // No answers are queued: the question's default Yes updates, and the default No to another
    // closes the form.
    click(form, QStringLiteral("cmdSave"));
    processDeletes();
    EXPECT_TRUE(form.isNull());
    EXPECT_EQ(address(QStringLiteral("A-2")).value(QStringLiteral("Phone1")).toString(), QStringLiteral("555-0177"));
}

TEST_F(UpdateAddressTest, FailedUpdateKeepsTheTrimmedValuesAndTheLoadedEntry)
{
    load(QStringLiteral("A-2"));
    typeInto(form, 5, QStringLiteral(" Ogden "));
    // Makes the update's write fail after the trim has been applied.
    spoilDatabase(*env);
    click(form, QStringLiteral("cmdSave"));
    ASSERT_NE(lastMessage(), nullptr);
    EXPECT_EQ(lastMessage()->text, QStringLiteral("Address record was NOT Updated "));
    EXPECT_EQ(lastMessage()->icon, Icon::Error);
    EXPECT_EQ(box(form, 5)->text(), QStringLiteral("Ogden"));
    EXPECT_EQ(loadedID(), QStringLiteral("A-2"));
    // The failure leaves the loaded entry and the two-row list in place.
    EXPECT_EQ(list->model()->rowCount(), 2);
}

TEST_F(UpdateAddressTest, DeleteGoesThroughTheDataComponentsOwnConfirmation)
{
    struct Case {
        const char* name;
        QList<Answer> answers;
        bool deleted;
        bool staysOpen;
    };
    // Answers in the order they are asked: the delete warning first, then, only when the delete is
    // confirmed, whether to delete another.
    const QList<Case> cases = {
        {"declined", {Answer::No}, false, true},
        {"confirmed, another", {Answer::Yes, Answer::Yes}, true, true},
        {"confirmed, no more", {Answer::Yes, Answer::No}, true, false},
    };
    for (const Case& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        // A fresh A-50 for each case, since the confirmed cases remove it. reopenForm shows the
        // new row in the list.
        ASSERT_TRUE(env->addAddress(QStringLiteral("A-50"), QStringLiteral("Gone"), QStringLiteral("Soon")));
        reopenForm();
        load(QStringLiteral("A-50"));
        MessageBox::setNextAnswers(testCase.answers);

        click(form, QStringLiteral("cdmDelete"));
        processDeletes();

        // At least two records: the warning, then either the deleted question or the not-deleted
        // notice.
        ASSERT_GE(MessageBox::records().size(), 2);
        const MessageBox::Record& warning = MessageBox::records().at(0);
        EXPECT_EQ(warning.text, kWarning);
        EXPECT_EQ(warning.title, QStringLiteral("** WARNING **"));
        EXPECT_EQ(warning.defaultAnswer, Answer::No);
        const MessageBox::Record& answer = MessageBox::records().at(1);
        if (testCase.deleted) {
            EXPECT_EQ(answer.text, kDeleted);
            EXPECT_EQ(answer.title, QStringLiteral("Record Removed Successfully"));
            EXPECT_EQ(answer.defaultAnswer, Answer::No);
            EXPECT_TRUE(idsOf(QStringLiteral("Gone")).isEmpty());
        } else {
            EXPECT_EQ(answer.text, QStringLiteral("Address Record was NOT Deleted! "));
            EXPECT_EQ(answer.icon, Icon::Information);
            EXPECT_EQ(idsOf(QStringLiteral("Gone")), QStringList({"A-50"}));
            // Declining keeps the entry loaded and its row selected in the list.
            EXPECT_EQ(loadedID(), QStringLiteral("A-50"));
            EXPECT_EQ(rowOf(QStringLiteral("A-50")), list->selectedRow());
            // Removes A-50 directly, so the next case can add it again under the same identifier.
            MessageBox::setNextAnswer(Answer::Yes);
            ASSERT_TRUE(objRodeo->DeleteAddress(QStringLiteral("A-50")));
        }
        EXPECT_EQ(!form.isNull(), testCase.staysOpen);
        // After a confirmed delete with the form still open, the row is gone, the two seeded rows
        // remain and nothing is loaded.
        if (form && testCase.deleted) {
            EXPECT_EQ(rowOf(QStringLiteral("A-50")), -1);
            EXPECT_EQ(list->model()->rowCount(), 2);
            EXPECT_TRUE(loadedID().isEmpty());
        }
    }
}

TEST_F(UpdateAddressTest, DeletingTheLastEntryEmptiesTheListAndSaysSo)
{
    MessageBox::setNextAnswer(Answer::Yes);
    // Removes A-1 first, so the form's delete of A-2 empties the table.
    ASSERT_TRUE(objRodeo->DeleteAddress(QStringLiteral("A-1")));
    load(QStringLiteral("A-2"));
    MessageBox::clearRecords();
    MessageBox::setNextAnswers({Answer::Yes, Answer::Yes});

    click(form, QStringLiteral("cdmDelete"));

    // Three records: the warning, the deleted question answered Yes, then the no-records warning
    // from refilling an empty list.
    ASSERT_EQ(MessageBox::records().size(), 3);
    EXPECT_EQ(MessageBox::records().at(2).text, QStringLiteral("No Address Records Were Found! "));
    EXPECT_EQ(MessageBox::records().at(2).icon, Icon::Warning);
    EXPECT_EQ(list->model()->rowCount(), 0);
}

TEST_F(UpdateAddressTest, EnterSelectsTheWholeTextOfEachNextBoxAndEndsOnUpdate)
{
    load(QStringLiteral("A-1"));
    // Each box gets a distinct text, so each box's selection can be checked against its own value.
    for (int index = 0; index < 16; ++index)
        typeInto(form, index, QStringLiteral("v%1").arg(index));
    box(form, 0)->setFocus();
    for (int index = 1; index < 16; ++index) {
        QTest::keyClick(focused(), Qt::Key_Return);
        ASSERT_EQ(focused(), box(form, index)) << index;
        // On the update form, Enter selects the whole text of the next box, so typing replaces it.
        EXPECT_EQ(box(form, index)->selectedText(), QStringLiteral("v%1").arg(index));
    }
    QTest::keyClick(focused(), Qt::Key_Return);
    EXPECT_EQ(focused(), button(form, QStringLiteral("cmdSave")));
    EXPECT_TRUE(MessageBox::records().isEmpty());
}

TEST(AddressNames, ApostrophesAndAnyScriptRoundTripThroughTheListAndTheBoxes)
{
    // A plain TEST builds its own environment instead of using a fixture.
    ProgramTestEnvironment env;
    for (const auto& [first, last] : awkwardNames())
        addThroughForm(first, last);

    auto* form = new frmUpdateAddress;
    showActive(form);
    auto* list = find<RecordListView>(form, QStringLiteral("lvAddress"));
    for (const auto& [first, last] : awkwardNames()) {
        SCOPED_TRACE(last.toStdString());
        const QStringList ids = idsOf(first);
        ASSERT_EQ(ids.size(), 1);
        // FullName is the first and last names joined by one blank, with apostrophes and other
        // scripts kept intact.
        EXPECT_EQ(address(ids.first()).value(QStringLiteral("FullName")).toString(), first + QLatin1Char(' ') + last);
        // The row is looked up by its key rather than by its position.
        const int row = list->recordModel()->rowOfKey(ids.first());
        ASSERT_GE(row, 0);
        // Column 3 holds the last name.
        EXPECT_EQ(list->recordModel()->text(row, 3), last);
        // Clicking the row loads it, filling boxes 0 and 2 with the names as stored.
        clickRow(list, row);
        EXPECT_EQ(box(form, 0)->text(), first);
        EXPECT_EQ(box(form, 2)->text(), last);
    }
}
