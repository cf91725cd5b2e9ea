// The contestant forms: frmAddContestant and frmUpdateContestant.

#include "ProgramTest.h"
#include "RecordListModel.h"
#include "RecordListView.h"
#include "frmAddContestant.h"
#include "frmUpdateContestant.h"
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
// Shared by both forms: the update form raises this same saved question after an update.
const QString kSaved = QStringLiteral("Contestant record saved! \r\n\r\nDo you want to add another contestant? ");
// Raised after a confirmed delete. Yes keeps the update form open.
const QString kDeleted =
    QStringLiteral("Contestant Record Deleted! \r\n\r\nDo you want to delete another contestant record? ");
// Raised before any row is removed. The delete tests expect it at record 0.
const QString kWarning = QStringLiteral("Delete this Contestant Record?\r\n\r\nOnce deleted it can't be recovered!");

// Every stored contestant row. Tests compare the size against a count taken earlier, because the
// fixture's table is not empty.
QList<Row> contestants()
{
    return rowsOf(objRodeo->LoadContestants());
}

// The single row whose ContestantID equals id.
Row contestant(const QString& id)
{
    return onlyRow(objRodeo->LoadContestants(), QStringLiteral("ContestantID"), id);
}

// Identifiers, in order, of the rows with this first name.
QStringList idsOf(const QString& firstName)
{
    return idsWithFirstName(objRodeo->LoadContestants(), QStringLiteral("ContestantID"), firstName);
}

// Adds a contestant through the add form as a user does, answering No to "another?" (the form closes).
void addThroughForm(const QString& first, const QString& last)
{
    auto* form = new frmAddContestant;
    showActive(form);
    // Only boxes 0 and 2 are typed, because the first and last names are the only fields this form
    // requires.
    typeAll(form, {{0, first}, {2, last}});
    // No answer is queued, so the saved question's default No closes the form. This form asks
    // nothing before saving.
    click(form, QStringLiteral("cmdSave"));
}
} // namespace

// ---- Adding ---------------------------------------------------------------------------------------------------

class AddContestantTest : public ProgramTest {
protected:
    void SetUp() override
    {
        ProgramTest::SetUp();
        // gtest skips the test body after a fatal failure in SetUp, so no form is built.
        if (HasFatalFailure())
            return;
        form = new frmAddContestant;
        showActive(form);
        // Cleared after opening, so only messages from the test's own actions are counted.
        MessageBox::clearRecords();
    }

    // Becomes null once the form is deleted, which is how the tests detect that it closed.
    QPointer<frmAddContestant> form;
};

TEST_F(AddContestantTest, OpensEmptyWithTheCursorInFirstName)
{
    // All 12 boxes start empty.
    EXPECT_EQ(boxTexts(form, 12), QStringList(12));
    EXPECT_EQ(focused(), box(form, 0));
}

TEST_F(AddContestantTest, RequiredNamesAreTestedInOrderAndNothingIsStored)
{
    struct Case {
        const char* name;
        QHash<int, QString> typed;
        QString message;
        int focus;
    };
    // Checks run in order: first name, then last name. Blanks count as empty, and a filled
    // optional box such as the city does not change the result.
    const QList<Case> cases = {
        {"all empty", {}, QStringLiteral("Enter the contestants's first name! "), 0},
        {"first name of blanks",
         {{0, QStringLiteral("   ")}, {2, QStringLiteral("Smith")}},
         QStringLiteral("Enter the contestants's first name! "),
         0},
        {"no last name",
         {{0, QStringLiteral("Sean")}, {5, QStringLiteral("Cody")}},
         QStringLiteral("Enter the contestants's last name! "),
         2},
        {"last name of blanks",
         {{0, QStringLiteral("Sean")}, {2, QStringLiteral("  ")}},
         QStringLiteral("Enter the contestants's last name! "),
         2},
    };
    // Counted before the cases because the table already holds the owner's entry.
    const qsizetype before = contestants().size();
    for (const Case& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        // Clear before each case, so text from an earlier case does not carry over.
        click(form, QStringLiteral("cmdClear"));
        typeAll(form, testCase.typed);
        MessageBox::clearRecords();

        click(form, QStringLiteral("cmdSave"));

        // No "Is everything correct?" on this form.
        ASSERT_EQ(MessageBox::records().size(), 1);
        const MessageBox::Record& record = MessageBox::records().first();
        EXPECT_EQ(record.text, testCase.message);
        EXPECT_EQ(record.title, QStringLiteral("Spurvane"));
        EXPECT_EQ(record.icon, Icon::Error);
        // Error messages offer only an Ok button.
        EXPECT_EQ(record.buttons, Buttons::Ok);
        // Focus moves to the box of the name that failed.
        EXPECT_EQ(focused(), box(form, testCase.focus));
        EXPECT_EQ(contestants().size(), before);
    }
}

TEST_F(AddContestantTest, SaveStoresTrimmedValuesWithStateAndCountryInUpperCase)
{
    // One value per box, in order. The blanks and the lower case show what is trimmed and what is
    // upper-cased.
    const QStringList typed = {
        QStringLiteral("  Sean "),      QStringLiteral("P."),        QStringLiteral(" O'Hara  "),
        QStringLiteral("1 Chute Lane"), QStringLiteral("Box 4"),     QStringLiteral("Pecos"),
        QStringLiteral("tx"),           QStringLiteral("usa"),       QStringLiteral("555-0199"),
        QStringLiteral("@seanrides"),   QStringLiteral("SeanSpace"), QStringLiteral("Sean.OHara"),
    };
    for (int index = 0; index < typed.size(); ++index)
        typeInto(form, index, typed.at(index));
    // Yes to adding another keeps the form open.
    MessageBox::setNextAnswer(Answer::Yes);

    click(form, QStringLiteral("cmdSave"));

    // Only the saved question appears, since no confirmation comes before the save on this form.
    ASSERT_EQ(MessageBox::records().size(), 1);
    const MessageBox::Record& record = MessageBox::records().first();
    EXPECT_EQ(record.text, kSaved);
    EXPECT_EQ(record.title, QStringLiteral("Record Saved Successfully"));
    EXPECT_EQ(record.icon, Icon::Question);
    EXPECT_EQ(record.buttons, Buttons::YesNo);
    EXPECT_EQ(record.defaultAnswer, Answer::No);

    // The owner's entry took counter 1.
    const Row stored = contestant(QStringLiteral("C-2"));
    // Names are trimmed, and Contestant is the first and last names joined by one blank. Only
    // state and country are upper-cased; the social-network names keep their case.
    const QList<QPair<QString, QString>> expected = {
        {QStringLiteral("FName"), QStringLiteral("Sean")},
        {QStringLiteral("MName"), QStringLiteral("P.")},
        {QStringLiteral("LName"), QStringLiteral("O'Hara")},
        {QStringLiteral("Contestant"), QStringLiteral("Sean O'Hara")},
        {QStringLiteral("Add1"), QStringLiteral("1 Chute Lane")},
        {QStringLiteral("Add2"), QStringLiteral("Box 4")},
        {QStringLiteral("City"), QStringLiteral("Pecos")},
        {QStringLiteral("State"), QStringLiteral("TX")},
        {QStringLiteral("Country"), QStringLiteral("USA")},
        {QStringLiteral("Phone1"), QStringLiteral("555-0199")},
        {QStringLiteral("Twitter"), QStringLiteral("@seanrides")},
        {QStringLiteral("MySpace"), QStringLiteral("SeanSpace")},
        {QStringLiteral("FaceBook"), QStringLiteral("Sean.OHara")},
    };
    for (const auto& [column, value] : expected)
        EXPECT_EQ(stored.value(column).toString(), value) << column.toStdString();
}

TEST_F(AddContestantTest, OptionalFieldsMayStayEmpty)
{
    typeAll(form, {{0, QStringLiteral("Ty")}, {2, QStringLiteral("Murray")}});
    click(form, QStringLiteral("cmdSave"));
    const Row stored = contestant(QStringLiteral("C-2"));
    // Empty optional boxes are stored as empty strings, not as NULL.
    for (const QString& column : {QStringLiteral("MName"), QStringLiteral("Add1"), QStringLiteral("Twitter")}) {
        EXPECT_FALSE(stored.value(column).isNull()) << column.toStdString();
        EXPECT_EQ(stored.value(column).toString(), QString()) << column.toStdString();
    }
}

TEST_F(AddContestantTest, YesAfterSavingClearsForTheNextAndNoCloses)
{
    struct Case {
        Answer answer;
        bool staysOpen;
    };
    // Yes first, then No. The form is recreated only if a previous answer closed it.
    for (const Case& testCase : {Case{Answer::Yes, true}, Case{Answer::No, false}}) {
        SCOPED_TRACE(testCase.staysOpen ? "Yes" : "No");
        if (!form) {
            form = new frmAddContestant;
            showActive(form);
        }
        // A lower-case state in box 6 is typed again on every pass.
        typeAll(form, {{0, QStringLiteral("Lane")}, {2, QStringLiteral("Frost")}, {6, QStringLiteral("ok")}});
        MessageBox::setNextAnswer(testCase.answer);

        click(form, QStringLiteral("cmdSave"));
        processDeletes();

        EXPECT_EQ(!form.isNull(), testCase.staysOpen);
        // After Yes the boxes are empty and focus is back on the first name.
        if (form) {
            EXPECT_EQ(boxTexts(form, 12), QStringList(12));
            EXPECT_EQ(focused(), box(form, 0));
        }
    }
    // Both saves are stored, taking the counters after the owner's entry.
    EXPECT_EQ(idsOf(QStringLiteral("Lane")), QStringList({"C-2", "C-3"}));
}

TEST_F(AddContestantTest, AccessKeysSaveClearAndExit)
{
    typeInto(form, 0, QStringLiteral("Bob"));
    // Alt+S with only a first name reaches the last-name check.
    pressAccessKey(form, Qt::Key_S);
    ASSERT_NE(lastMessage(), nullptr);
    EXPECT_EQ(lastMessage()->text, QStringLiteral("Enter the contestants's last name! "));

    // Alt+C empties the box and returns focus to the first name.
    pressAccessKey(form, Qt::Key_C);
    EXPECT_EQ(box(form, 0)->text(), QString());
    EXPECT_EQ(focused(), box(form, 0));

    pressAccessKey(form, Qt::Key_X);
    processDeletes();
    EXPECT_TRUE(form.isNull());
    // Clear and exit raise no message, so the single record is the Alt+S error.
    EXPECT_EQ(MessageBox::records().size(), 1);
}

TEST_F(AddContestantTest, EnterWalksThroughTheTwelveBoxesOntoSaveAndSavesThere)
{
    // Box 11 holds a value, to show that Enter leaves text alone.
    typeAll(form, {{0, QStringLiteral("Larry")}, {2, QStringLiteral("Mahan")}, {11, QStringLiteral("lm")}});
    box(form, 0)->setFocus();
    // Return moves focus to the next box without selecting its text.
    for (int index = 1; index < 12; ++index) {
        QTest::keyClick(focused(), Qt::Key_Return);
        ASSERT_EQ(focused(), box(form, index)) << index;
        EXPECT_FALSE(box(form, index)->hasSelectedText());
    }
    // From the last box, Return moves focus to Save without saving.
    QTest::keyClick(focused(), Qt::Key_Return);
    EXPECT_EQ(focused(), button(form, QStringLiteral("cmdSave")));
    EXPECT_TRUE(MessageBox::records().isEmpty());
    EXPECT_EQ(box(form, 11)->text(), QStringLiteral("lm"));

    MessageBox::setNextAnswer(Answer::Yes);
    // The keypad Enter key on Save saves just as Return does.
    QTest::keyClick(focused(), Qt::Key_Enter);
    ASSERT_NE(lastMessage(), nullptr);
    EXPECT_EQ(lastMessage()->text, kSaved);
    EXPECT_EQ(idsOf(QStringLiteral("Larry")), QStringList({"C-2"}));
}

TEST_F(AddContestantTest, FailedSaveSaysSoAndKeepsTheTrimmedValues)
{
    typeAll(form, {{0, QStringLiteral(" Bob ")}, {2, QStringLiteral("Askin")}});
    // Makes the next write fail.
    spoilDatabase(*env);

    click(form, QStringLiteral("cmdSave"));

    ASSERT_NE(lastMessage(), nullptr);
    EXPECT_EQ(lastMessage()->text, QStringLiteral("Contestant record was NOT Saved "));
    EXPECT_EQ(lastMessage()->icon, Icon::Error);
    // Deferred deletions are run so that a closing form would show as null; a failed save keeps
    // the form open.
    processDeletes();
    ASSERT_FALSE(form.isNull());
    // The trimmed text is written to the box before the failed write and stays there.
    EXPECT_EQ(box(form, 0)->text(), QStringLiteral("Bob"));
}

TEST_F(AddContestantTest, IdentifiersNeverRepeatOneGivenBeforeSoScoresKeepTheirContestant)
{
    // Closed, so each step uses its own form from addThroughForm.
    form->close();
    // Counter 1 is the owner's entry.
    addThroughForm(QStringLiteral("First"), QStringLiteral("One"));
    EXPECT_EQ(idsOf(QStringLiteral("First")), QStringList({"C-2"}));

    // Whatever identifier a row carries, its counter counts: this one takes counter 3.
    ASSERT_TRUE(env->addContestant(QStringLiteral("C-99"), QStringLiteral("Odd"), QStringLiteral("Id")));
    addThroughForm(QStringLiteral("Second"), QStringLiteral("Two"));
    // Hence C-4: the digits in C-99 play no part.
    EXPECT_EQ(idsOf(QStringLiteral("Second")), QStringList({"C-4"}));

    // The newest contestant deleted; their score stays, still under their identifier.
    QStringList score(13);
    // Index 0 holds the contestant's name, 10 the score's identifier and 11 the contestant's
    // identifier. Apart from 1 and 9, the other fields stay empty.
    score[0] = QStringLiteral("Second Two");
    score[1] = QStringLiteral("Bull Riding");
    score[9] = QStringLiteral("Points");
    score[10] = QStringLiteral("S-1");
    score[11] = QStringLiteral("C-4");
    ASSERT_TRUE(objRodeo->AddScore(score, 80, 0, 0, QDateTime(QDate(2025, 6, 1), QTime(0, 0))));
    // DeleteContestant raises its own confirmation, and the queued Yes lets it remove the row.
    MessageBox::setNextAnswer(Answer::Yes);
    ASSERT_TRUE(objRodeo->DeleteContestant(QStringLiteral("C-4")));
    addThroughForm(QStringLiteral("Third"), QStringLiteral("Three"));
    // Unlike address identifiers, the deleted C-4 is not given out again: Third gets C-5.
    EXPECT_EQ(idsOf(QStringLiteral("Third")), QStringList({"C-5"}));
    const Row kept = onlyRow(objRodeo->LoadScores(), QStringLiteral("ScoreID"), QStringLiteral("S-1"));
    // The score still names C-4, and no new contestant has taken that identifier.
    EXPECT_EQ(kept.value(QStringLiteral("ContestantID")).toString(), QStringLiteral("C-4"));

    // A lower row deleted changes nothing.
    MessageBox::setNextAnswer(Answer::Yes);
    ASSERT_TRUE(objRodeo->DeleteContestant(QStringLiteral("C-2")));
    addThroughForm(QStringLiteral("Fourth"), QStringLiteral("Four"));
    // Deleting the lower row C-2 does not lower the next identifier: Fourth gets C-6.
    EXPECT_EQ(idsOf(QStringLiteral("Fourth")), QStringList({"C-6"}));
}

TEST(AddContestantEmptyTable, FirstContestantIsC1)
{
    // The bare environment holds no contestant rows, so the first save takes counter 1.
    ProgramTestEnvironment env;
    addThroughForm(QStringLiteral("Only"), QStringLiteral("One"));
    EXPECT_EQ(idsOf(QStringLiteral("Only")), QStringList({"C-1"}));
}

// ---- Updating and deleting ------------------------------------------------------------------------------------

class UpdateContestantTest : public UpdateFormFixture<frmUpdateContestant> {
protected:
    // Two contestants besides the owner's entry SV-01, giving three list rows.
    void seed() override
    {
        ASSERT_TRUE(env->addContestant(QStringLiteral("C-2"), QStringLiteral("Sean"), QStringLiteral("O'Hara")));
        ASSERT_TRUE(env->addContestant(QStringLiteral("C-3"), QStringLiteral("Ty"), QStringLiteral("Murray")));
    }
    // Object name of the list widget that the fixture exposes as list.
    QString listName() const override { return QStringLiteral("lvContestant"); }
};

TEST_F(UpdateContestantTest, ListsEveryContestantUnderTheExactHeadersWithNullCellsEmpty)
{
    // Fourteen headers: the identifier, the display name, then one column per box.
    const QStringList headers = {"Control", "Contestant", "First Name", "Mid Name", "Last Name",
                                 "Address", "Address",    "City",       "State",    "Country",
                                 "Phone",   "Twitter",    "My Space",   "Face Book"};
    QStringList shown;
    for (int column = 0; column < list->model()->columnCount(); ++column)
        shown.append(list->model()->headerData(column, Qt::Horizontal).toString());
    EXPECT_EQ(shown, headers);
    EXPECT_EQ(list->model()->rowCount(), 3);
    EXPECT_EQ(list->toolTip(), QStringLiteral(" Select contestant's record from this list  to update or delete "));

    // The owner's entry has no names but a display name. Its columns 2 to 4 hold invalid variants
    // and show as empty cells.
    const int owner = rowOf(QStringLiteral("SV-01"));
    ASSERT_GE(owner, 0);
    EXPECT_EQ(model()->text(owner, 1), QStringLiteral("Dana Whitfield"));
    for (int column : {2, 3, 4}) {
        EXPECT_FALSE(list->model()->index(owner, column).data().isValid()) << column;
    }
    const int sean = rowOf(QStringLiteral("C-2"));
    EXPECT_EQ(model()->text(sean, 4), QStringLiteral("O'Hara"));
    // The state column holds the seeded value.
    EXPECT_EQ(model()->text(sean, 8), QStringLiteral("WY"));
    EXPECT_EQ(focused(), list);
    // Opening the form loads no row.
    EXPECT_TRUE(loadedID().isEmpty());
    EXPECT_TRUE(MessageBox::records().isEmpty());
}

TEST_F(UpdateContestantTest, ListModelStaysConsistentThroughARefill)
{
    // Warning mode only reports problems; ModelTesterWarnings collects them so that one comparison
    // can fail.
    ModelTesterWarnings warnings;
    {
        QAbstractItemModelTester tester(list->model(), QAbstractItemModelTester::FailureReportingMode::Warning);
        // Saving the row unchanged with Yes to another refills the list while the tester watches
        // the model's signals.
        load(QStringLiteral("C-3"));
        MessageBox::setNextAnswer(Answer::Yes);
        click(form, QStringLiteral("cmdSave"));
        // The refill keeps all three rows.
        EXPECT_EQ(list->model()->rowCount(), 3);
    }
    EXPECT_EQ(ModelTesterWarnings::collected(), QStringList());
}

TEST_F(UpdateContestantTest, AClickLoadsTheRowIntoTheBoxesButNotTheDisplayName)
{
    load(QStringLiteral("C-2"));
    const int row = rowOf(QStringLiteral("C-2"));
    // Box i shows model column i + 2. Columns 0 and 1 hold the identifier and the display name,
    // which no box shows.
    for (int index = 0; index < 12; ++index)
        EXPECT_EQ(box(form, index)->text(), model()->text(row, index + 2)) << index;
    EXPECT_EQ(box(form, 0)->text(), QStringLiteral("Sean"));
    EXPECT_EQ(box(form, 1)->text(), QString());
    EXPECT_EQ(box(form, 2)->text(), QStringLiteral("O'Hara"));
}

TEST_F(UpdateContestantTest, OnlyEnterLoadsFromTheKeyboard)
{
    struct Case {
        const char* name;
        Qt::Key key;
        bool loads;
    };
    // The reverse of the address update form: only Return and keypad Enter load, while letters,
    // space and Down do not.
    const QList<Case> cases = {
        {"Return", Qt::Key_Return, true}, {"keypad Enter", Qt::Key_Enter, true}, {"Down", Qt::Key_Down, false},
        {"letter", Qt::Key_T, false},     {"space", Qt::Key_Space, false},
    };
    for (const Case& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        click(form, QStringLiteral("cmdClear"));
        // Sets the current row without loading it.
        list->setCurrentIndex(list->model()->index(rowOf(QStringLiteral("C-3")), 0));
        QTest::keyClick(list, testCase.key);
        EXPECT_EQ(!loadedID().isEmpty(), testCase.loads);
        // The boxes fill only when the key loads.
        EXPECT_EQ(box(form, 0)->text().isEmpty(), !testCase.loads);
    }
}

TEST_F(UpdateContestantTest, UpdateWithoutALoadedRowAsksForOneAndDeleteDoesNothing)
{
    typeAll(form, {{0, QStringLiteral("Someone")}, {2, QStringLiteral("Else")}});
    // No question comes first: the missing loaded row is reported on its own, and focus goes to
    // the list.
    click(form, QStringLiteral("cmdSave"));
    ASSERT_EQ(MessageBox::records().size(), 1);
    EXPECT_EQ(MessageBox::records().first().text,
              QStringLiteral("Select a contestant record from the list before saving! "));
    EXPECT_EQ(MessageBox::records().first().icon, Icon::Error);
    EXPECT_EQ(focused(), list);

    MessageBox::clearRecords();
    // On this form the delete button's object name is cmddelete. With no row loaded it raises
    // nothing.
    click(form, QStringLiteral("cmddelete"));
    EXPECT_TRUE(MessageBox::records().isEmpty());
}

TEST_F(UpdateContestantTest, ClearForgetsTheLoadedRowSoDeleteDoesNothing)
{
    load(QStringLiteral("C-2"));
    // Clear empties the boxes, forgets the loaded row and focuses the list.
    click(form, QStringLiteral("cmdClear"));
    EXPECT_EQ(boxTexts(form, 12), QStringList(12));
    EXPECT_TRUE(loadedID().isEmpty());
    EXPECT_EQ(focused(), list);

    click(form, QStringLiteral("cmddelete"));
    EXPECT_TRUE(MessageBox::records().isEmpty());
    // Three rows remain: the two seeded and the owner's.
    EXPECT_EQ(contestants().size(), 3);
}

TEST_F(UpdateContestantTest, RequiredNamesAreTestedAfterTheLoadedRow)
{
    struct Case {
        const char* name;
        QHash<int, QString> typed;
        QString message;
        int focus;
    };
    // Blanks count as empty. When both names are blank, the first name is the one reported.
    const QList<Case> cases = {
        {"first name emptied", {{0, {}}}, QStringLiteral("Enter the contestants's first name! "), 0},
        {"both emptied",
         {{0, QStringLiteral("  ")}, {2, {}}},
         QStringLiteral("Enter the contestants's first name! "),
         0},
        {"last name of blanks", {{2, QStringLiteral("   ")}}, QStringLiteral("Enter the contestants's last name! "), 2},
    };
    for (const Case& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        // Reloading in each case restores the stored values, and typeAll changes only the listed
        // boxes.
        load(QStringLiteral("C-2"));
        typeAll(form, testCase.typed);
        MessageBox::clearRecords();
        click(form, QStringLiteral("cmdSave"));
        ASSERT_EQ(MessageBox::records().size(), 1);
        EXPECT_EQ(MessageBox::records().first().text, testCase.message);
        EXPECT_EQ(focused(), box(form, testCase.focus));
        // The stored first name stays as seeded.
        EXPECT_EQ(contestant(QStringLiteral("C-2")).value(QStringLiteral("FName")).toString(), QStringLiteral("Sean"));
    }
}

TEST_F(UpdateContestantTest, RenamingReachesTheContestantsScoresAndTheRefilledList)
{
    // Adds a score for contestantID whose field 0 carries the contestant's display name, the value
    // a rename must change.
    const auto addScore = [](const QString& scoreID, const QString& contestantID, const QString& name) {
        QStringList score(12);
        score[0] = name;
        score[1] = QStringLiteral("Saddle Bronc");
        score[2] = QStringLiteral("Cody, WY");
        score[9] = QStringLiteral("Points");
        score[10] = scoreID;
        score[11] = contestantID;
        return objRodeo->AddScore(score, 82.5f, 0.0f, 150.0f, QDateTime(QDate(2024, 7, 4), QTime(0, 0)));
    };
    ASSERT_TRUE(addScore(QStringLiteral("S-1"), QStringLiteral("C-2"), QStringLiteral("Sean O'Hara")));
    ASSERT_TRUE(addScore(QStringLiteral("S-2"), QStringLiteral("C-3"), QStringLiteral("Ty Murray")));
    // Two scores for C-2 and one for C-3, so the rename must reach every score of C-2 and none of
    // C-3.
    ASSERT_TRUE(addScore(QStringLiteral("S-3"), QStringLiteral("C-2"), QStringLiteral("Sean O'Hara")));

    load(QStringLiteral("C-2"));
    // The blanks around the new last name must be trimmed before the display name is built.
    typeInto(form, 2, QStringLiteral(" O'Hara-Byrne "));
    typeInto(form, 6, QStringLiteral("ok"));
    MessageBox::setNextAnswer(Answer::Yes);
    click(form, QStringLiteral("cmdSave"));

    // One record only, using the add form's saved text and title.
    ASSERT_EQ(MessageBox::records().size(), 1);
    EXPECT_EQ(MessageBox::records().first().text, kSaved);
    EXPECT_EQ(MessageBox::records().first().title, QStringLiteral("Record Saved Successfully"));
    EXPECT_EQ(MessageBox::records().first().defaultAnswer, Answer::No);

    // Yes: cleared, list filled again with the stored values, focus on the list.
    EXPECT_EQ(boxTexts(form, 12), QStringList(12));
    EXPECT_TRUE(loadedID().isEmpty());
    EXPECT_EQ(focused(), list);
    const int row = rowOf(QStringLiteral("C-2"));
    // The display name is rebuilt from the trimmed names, and the state is upper-cased.
    EXPECT_EQ(model()->text(row, 1), QStringLiteral("Sean O'Hara-Byrne"));
    EXPECT_EQ(model()->text(row, 8), QStringLiteral("OK"));

    // Maps each score identifier to the contestant name stored with it.
    QHash<QString, QString> scoreNames;
    for (const Row& score : rowsOf(objRodeo->LoadScores()))
        scoreNames.insert(score.value(QStringLiteral("ScoreID")).toString(),
                          score.value(QStringLiteral("Contestant")).toString());
    EXPECT_EQ(scoreNames.value(QStringLiteral("S-1")), QStringLiteral("Sean O'Hara-Byrne"));
    EXPECT_EQ(scoreNames.value(QStringLiteral("S-3")), QStringLiteral("Sean O'Hara-Byrne"));
    // The other contestant's score is untouched.
    EXPECT_EQ(scoreNames.value(QStringLiteral("S-2")), QStringLiteral("Ty Murray"));
}

TEST_F(UpdateContestantTest, NoAfterUpdatingClosesTheForm)
{
    load(QStringLiteral("C-3"));
    typeInto(form, 5, QStringLiteral("Stephenville"));
    // With defaults, no question comes first, and the default No to another closes the form.
    click(form, QStringLiteral("cmdSave"));
    processDeletes();
    EXPECT_TRUE(form.isNull());
    EXPECT_EQ(contestant(QStringLiteral("C-3")).value(QStringLiteral("City")).toString(),
              QStringLiteral("Stephenville"));
}

TEST_F(UpdateContestantTest, TheOwnersOwnEntryLoadsWithEmptyNamesAndUpdatesOnceNamed)
{
    // The owner's entry loads with its three name boxes empty while the address box is filled.
    load(QStringLiteral("SV-01"));
    EXPECT_EQ(boxTexts(form, 3), QStringList(3));
    EXPECT_EQ(box(form, 3)->text(), QStringLiteral("12 Mesa Road"));

    // Saving it unchanged fails the first-name check.
    click(form, QStringLiteral("cmdSave"));
    ASSERT_NE(lastMessage(), nullptr);
    EXPECT_EQ(lastMessage()->text, QStringLiteral("Enter the contestants's first name! "));

    typeInto(form, 0, QStringLiteral("Dana"));
    typeInto(form, 2, QStringLiteral("Whitfield"));
    MessageBox::clearRecords();
    MessageBox::setNextAnswer(Answer::Yes);
    click(form, QStringLiteral("cmdSave"));
    ASSERT_NE(lastMessage(), nullptr);
    EXPECT_EQ(lastMessage()->text, kSaved);
    const Row owner = contestant(QStringLiteral("SV-01"));
    EXPECT_EQ(owner.value(QStringLiteral("FName")).toString(), QStringLiteral("Dana"));
    // Once named, the owner's display name is built like any other.
    EXPECT_EQ(owner.value(QStringLiteral("Contestant")).toString(), QStringLiteral("Dana Whitfield"));
}

TEST_F(UpdateContestantTest, DeleteGoesThroughTheDataComponentsOwnConfirmation)
{
    struct Case {
        const char* name;
        QList<Answer> answers;
        bool deleted;
        bool staysOpen;
    };
    // Answers in the order they are asked: the warning first, then, only after a confirmed delete,
    // whether to delete another.
    const QList<Case> cases = {
        {"declined", {Answer::No}, false, true},
        {"confirmed, another", {Answer::Yes, Answer::Yes}, true, true},
        {"confirmed, no more", {Answer::Yes, Answer::No}, true, false},
    };
    for (const Case& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        // A fresh C-50 for each case, since the confirmed cases remove it; the reopened form lists
        // it.
        ASSERT_TRUE(env->addContestant(QStringLiteral("C-50"), QStringLiteral("Gone"), QStringLiteral("Soon")));
        reopenForm();
        load(QStringLiteral("C-50"));
        MessageBox::setNextAnswers(testCase.answers);

        click(form, QStringLiteral("cmddelete"));
        processDeletes();

        ASSERT_GE(MessageBox::records().size(), 2);
        const MessageBox::Record& warning = MessageBox::records().at(0);
        EXPECT_EQ(warning.text, kWarning);
        EXPECT_EQ(warning.title, QStringLiteral("** WARNING **"));
        // The warning and the deleted question carry the question icon, and the decline notice
        // carries Information with only Ok.
        EXPECT_EQ(warning.icon, Icon::Question);
        EXPECT_EQ(warning.defaultAnswer, Answer::No);
        const MessageBox::Record& answer = MessageBox::records().at(1);
        if (testCase.deleted) {
            EXPECT_EQ(answer.text, kDeleted);
            EXPECT_EQ(answer.title, QStringLiteral("Record Removed Successfully"));
            EXPECT_EQ(answer.icon, Icon::Question);
            EXPECT_EQ(answer.defaultAnswer, Answer::No);
            EXPECT_TRUE(rowsWhere(objRodeo->LoadContestants(), QStringLiteral("ContestantID"), QStringLiteral("C-50"))
                            .isEmpty());
        } else {
            EXPECT_EQ(answer.text, QStringLiteral("Contestant Record was NOT Deleted! "));
            EXPECT_EQ(answer.icon, Icon::Information);
            EXPECT_EQ(answer.buttons, Buttons::Ok);
            EXPECT_EQ(contestant(QStringLiteral("C-50")).value(QStringLiteral("LName")).toString(),
                      QStringLiteral("Soon"));
            // Removes C-50 directly, so the next case can add it again.
            MessageBox::setNextAnswer(Answer::Yes);
            ASSERT_TRUE(objRodeo->DeleteContestant(QStringLiteral("C-50")));
        }
        EXPECT_EQ(!form.isNull(), testCase.staysOpen);
        // After a confirmed delete with the form still open: the row is gone, nothing is loaded
        // and the boxes are empty.
        if (form && testCase.deleted) {
            EXPECT_EQ(rowOf(QStringLiteral("C-50")), -1);
            EXPECT_TRUE(loadedID().isEmpty());
            EXPECT_EQ(boxTexts(form, 12), QStringList(12));
        }
        // After declining, the row stays loaded and its names stay in the boxes.
        if (form && !testCase.deleted) {
            EXPECT_EQ(loadedID(), QStringLiteral("C-50"));
            EXPECT_EQ(box(form, 0)->text(), QStringLiteral("Gone"));
        }
    }
}

TEST_F(UpdateContestantTest, DeletingTheLastContestantEmptiesTheListAndSaysSo)
{
    // Removes both seeded rows directly, leaving only the owner's entry.
    for (const QString& id : {QStringLiteral("C-2"), QStringLiteral("C-3")}) {
        MessageBox::setNextAnswer(Answer::Yes);
        ASSERT_TRUE(objRodeo->DeleteContestant(id));
    }
    // The owner's entry can be deleted through the form like any other.
    load(QStringLiteral("SV-01"));
    MessageBox::clearRecords();
    MessageBox::setNextAnswers({Answer::Yes, Answer::Yes});

    click(form, QStringLiteral("cmddelete"));

    // Three records: the warning, the deleted question, then the no-records warning from refilling
    // an empty list.
    ASSERT_EQ(MessageBox::records().size(), 3);
    EXPECT_EQ(MessageBox::records().at(2).text, QStringLiteral("No Contestant Records Were Found! "));
    EXPECT_EQ(MessageBox::records().at(2).icon, Icon::Warning);
    EXPECT_EQ(list->model()->rowCount(), 0);
}

TEST_F(UpdateContestantTest, EnterSelectsTheWholeTextOfEachNextBoxAndEndsOnUpdate)
{
    load(QStringLiteral("C-2"));
    // Distinct texts, so each selection can be matched to its own box.
    for (int index = 0; index < 12; ++index)
        typeInto(form, index, QStringLiteral("v%1").arg(index));
    box(form, 0)->setFocus();
    for (int index = 1; index < 12; ++index) {
        QTest::keyClick(focused(), Qt::Key_Return);
        ASSERT_EQ(focused(), box(form, index)) << index;
        // Enter selects the whole text of the next box.
        EXPECT_EQ(box(form, index)->selectedText(), QStringLiteral("v%1").arg(index));
    }
    QTest::keyClick(focused(), Qt::Key_Return);
    EXPECT_EQ(focused(), button(form, QStringLiteral("cmdSave")));
    EXPECT_TRUE(MessageBox::records().isEmpty());
}

TEST_F(UpdateContestantTest, FailedUpdateSaysSoAndKeepsWhatWasEntered)
{
    load(QStringLiteral("C-2"));
    typeInto(form, 5, QStringLiteral(" Ogden "));
    spoilDatabase(*env);
    click(form, QStringLiteral("cmdSave"));
    ASSERT_NE(lastMessage(), nullptr);
    // This form's update failure message says Saved, not Updated.
    EXPECT_EQ(lastMessage()->text, QStringLiteral("Contestant record was NOT Saved "));
    EXPECT_EQ(lastMessage()->icon, Icon::Error);
    EXPECT_EQ(box(form, 5)->text(), QStringLiteral("Ogden"));
    // The trimmed city stays in the box and the row stays loaded.
    EXPECT_EQ(loadedID(), QStringLiteral("C-2"));
}

TEST(ContestantNames, ApostrophesAndAnyScriptRoundTripThroughTheListAndTheBoxes)
{
    // Builds its own environment; no fixture is used.
    ProgramTestEnvironment env;
    for (const auto& [first, last] : awkwardNames())
        addThroughForm(first, last);

    auto* form = new frmUpdateContestant;
    showActive(form);
    auto* list = find<RecordListView>(form, QStringLiteral("lvContestant"));
    for (const auto& [first, last] : awkwardNames()) {
        SCOPED_TRACE(last.toStdString());
        const QStringList ids = idsOf(first);
        ASSERT_EQ(ids.size(), 1);
        const int row = list->recordModel()->rowOfKey(ids.first());
        ASSERT_GE(row, 0);
        // Column 1 shows the first and last names joined by one blank, with apostrophes and
        // scripts intact.
        EXPECT_EQ(list->recordModel()->text(row, 1), first + QLatin1Char(' ') + last);
        // Clicking the row loads the names as stored.
        clickRow(list, row);
        EXPECT_EQ(box(form, 0)->text(), first);
        EXPECT_EQ(box(form, 2)->text(), last);
    }
}
