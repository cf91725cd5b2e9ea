/*
 * Drives the library's data operations through the LibraryTest fixture against a real database
 * file, checking what each call returns, the rows it leaves, the boxes it raises and the log it
 * writes. Each test seeds rows through the library's own Add calls, reads the tables back with
 * scalar and direct, and scripts the user's answers by filling prompt.answers before any call that
 * asks. Triggers created with RAISE(ABORT) make one chosen statement fail, so the tests can check
 * that an operation of several statements is undone as a whole. A parameterised suite runs the
 * same delete checks over contestants, scores and address entries through a member-function
 * pointer.
 */
#include "LibraryFixture.h"

#include "ShownDate.h"

#include <QDateTime>
#include <QLocale>

#include <cmath>

namespace {
TEST_F(LibraryTest, AddConfigWritesOwnerAndOwnersContestantRowInOneGo)
{
    // The padding around both names must be gone once stored.
    QStringList text = ownerText(QStringLiteral("  Mary "), QStringLiteral("O'Neil  "));
    const QStringList before = text;
    ASSERT_TRUE(data->AddConfig(text));
    // AddConfig takes the list by reference; the equality shows it reads the list without
    // rewriting it.
    EXPECT_EQ(text, before);

    RecordSetPtr config = data->LoadConfig();
    ASSERT_EQ(config->rowCount(), 1);
    config->moveFirst();
    EXPECT_EQ(config->field(QStringLiteral("FName")).toString(), QStringLiteral("Mary"));
    EXPECT_EQ(config->field(QStringLiteral("LName")).toString(), QStringLiteral("O'Neil"));
    // An empty middle name is stored as an empty string, not NULL.
    EXPECT_EQ(config->field(QStringLiteral("MName")).toString(), QString());
    EXPECT_FALSE(config->field(QStringLiteral("MName")).isNull());
    EXPECT_TRUE(config->field(QStringLiteral("AddDate")).toDateTime().isValid());

    // Kind 2 of ValidateData lists contestant identifiers, and the owner's single contestant row
    // is given SV-01 here.
    RecordSetPtr ids = data->ValidateData(2);
    ASSERT_EQ(ids->rowCount(), 1);
    ids->moveFirst();
    EXPECT_EQ(ids->field(QStringLiteral("ContestantID")).toString(), QStringLiteral("SV-01"));
    EXPECT_EQ(scalar("SELECT Email FROM tblContestants").toString(), QStringLiteral("mary@example.com"));
    // The doubled quote in the SQL literal matches the single apostrophe of O'Neil; the owner's
    // contestant row keeps only the joined name, with its name parts left NULL.
    EXPECT_EQ(scalar("SELECT count(*) FROM tblContestants WHERE FName IS NULL AND MName IS NULL AND LName IS NULL "
                     "AND Contestant = 'Mary O''Neil'")
                  .toInt(),
              1);
}

TEST_F(LibraryTest, AddConfigRollsBackTheOwnerRowWhenTheContestantInsertFails)
{
    // The trigger aborts every contestant insert, so the second of AddConfig's two writes fails
    // after the first has gone through.
    direct("CREATE TRIGGER refuse BEFORE INSERT ON tblContestants BEGIN SELECT RAISE(ABORT, 'refused'); END;");
    EXPECT_FALSE(data->AddConfig(ownerText()));
    // Zero config rows shows the owner insert was undone along with the failed contestant insert.
    EXPECT_EQ(scalar("SELECT count(*) FROM tblConfig").toInt(), 0);
    EXPECT_EQ(scalar("SELECT count(*) FROM tblContestants").toInt(), 0);
    // One error box reports the failure: it opens with ERROR #, carries the trigger's message
    // between blank lines and ends naming the function, while strFunction and the log record the
    // same name.
    ASSERT_EQ(prompt.boxes.size(), 1);
    EXPECT_TRUE(prompt.boxes[0].text.startsWith(QStringLiteral("ERROR # ")));
    EXPECT_TRUE(
        prompt.boxes[0].text.endsWith(QStringLiteral("\r\nIn the Dynamic Link Library\r\nFunction: AddConfig")));
    EXPECT_TRUE(prompt.boxes[0].text.contains(QStringLiteral("\r\n\r\nrefused\r\n")));
    EXPECT_EQ(prompt.boxes[0].title, QStringLiteral("Events"));
    EXPECT_EQ(prompt.boxes[0].icon, UserPrompt::Icon::Error);
    EXPECT_EQ(data->strFunction(), QStringLiteral("AddConfig"));
    EXPECT_TRUE(logBytes().contains("AddConfig - DLL Function\r\n"));
    // The connection is closed again after the failure.
    EXPECT_FALSE(data->conDataBase()->isOpen());
}

TEST_F(LibraryTest, UpdateConfigChangesEveryOwnerRowButNotTheOwnersContestantRow)
{
    ASSERT_TRUE(data->AddConfig(ownerText()));
    // Two owner rows, so the update's reach over every row can be counted.
    ASSERT_TRUE(data->AddConfig(ownerText()));
    QStringList changed = ownerText(QStringLiteral("Jo"), QStringLiteral("Smith"));
    // Index 13 of the owner list carries the URL.
    changed[13] = QStringLiteral("www.example.com");
    ASSERT_TRUE(data->UpdateConfig(changed));
    EXPECT_EQ(scalar("SELECT count(*) FROM tblConfig WHERE FName = 'Jo' AND URL = 'www.example.com' "
                     "AND ModDate IS NOT NULL")
                  .toInt(),
              2);
    // Both owner contestant rows keep the old name: UpdateConfig leaves tblContestants alone.
    EXPECT_EQ(scalar("SELECT count(*) FROM tblContestants WHERE Contestant = 'Mary O''Neil'").toInt(), 2);
}

TEST_F(LibraryTest, ContestantIdentifiersFollowTheHighestCounterAndAreNeverReused)
{
    ASSERT_TRUE(data->AddConfig(ownerText()));
    // NewContestantID reports the highest counter handed out so far; the owner's row alone gives
    // 1.
    RecordSetPtr max = data->FetchContestantID();
    max->moveFirst();
    EXPECT_EQ(max->field(QStringLiteral("NewContestantID")).toInt(), 1);

    ASSERT_TRUE(data->AddContestant(contestantText("Sean", "O'Hara", "C-2")).toBool());
    ASSERT_TRUE(data->AddContestant(contestantText("Ann", "Lee", "C-3")).toBool());
    // DeleteContestant asks first; queuing Yes lets the delete go ahead.
    prompt.answers = {UserPrompt::Answer::Yes};
    ASSERT_TRUE(data->DeleteContestant(QStringLiteral("C-3")));
    max = data->FetchContestantID();
    max->moveFirst();
    // The deleted newest row's counter still counts: an identifier made from it is never handed out again.
    EXPECT_EQ(max->field(QStringLiteral("NewContestantID")).toInt(), 3);
    ASSERT_TRUE(data->AddContestant(contestantText("Bo", "Ray", "C-4")).toBool());
    // Bo takes counter 4, one past the deleted 3, so the freed counter is not given again.
    EXPECT_EQ(scalar("SELECT ID FROM tblContestants WHERE FName = 'Bo'").toInt(), 4);
    max = data->FetchContestantID();
    max->moveFirst();
    EXPECT_EQ(max->field(QStringLiteral("NewContestantID")).toInt(), 4);

    // Scores keep the highest counter still present: nothing refers to a score.
    const QDateTime day(QDate(2025, 6, 1), QTime(0, 0));
    // S-1 and S-2 take score counters 1 and 2; once S-2 is deleted NewScoreID falls back to 1.
    ASSERT_TRUE(data->AddScore(scoreText("S-1", "C-2", "Sean O'Hara"), 70, 0, 0, day));
    ASSERT_TRUE(data->AddScore(scoreText("S-2", "C-2", "Sean O'Hara"), 71, 0, 0, day));
    prompt.answers = {UserPrompt::Answer::Yes};
    ASSERT_TRUE(data->DeleteScore(QStringLiteral("S-2")));
    max = data->FetchScoreID();
    max->moveFirst();
    EXPECT_EQ(max->field(QStringLiteral("NewScoreID")).toInt(), 1);
}

TEST_F(LibraryTest, AddContestantStoresTrimmedValuesAndComposedName)
{
    QStringList text = contestantText(QStringLiteral("Sean"), QStringLiteral("O'Hara"), QStringLiteral("C-2"));
    // Index 1 is the middle name.
    text[1] = QStringLiteral("P.");
    const QVariant answer = data->AddContestant(text);
    // AddContestant answers a QVariant that holds a bool.
    EXPECT_EQ(answer.typeId(), QMetaType::Bool);
    EXPECT_TRUE(answer.toBool());
    RecordSetPtr rows = direct("SELECT * FROM tblContestants WHERE ContestantID = 'C-2'");
    ASSERT_EQ(rows->rowCount(), 1);
    rows->moveFirst();
    EXPECT_EQ(rows->field(QStringLiteral("LName")).toString(), QStringLiteral("O'Hara"));
    // The composed name joins first and last name only; the middle name P. is left out.
    EXPECT_EQ(rows->field(QStringLiteral("Contestant")).toString(), QStringLiteral("Sean O'Hara"));
    // Blank list entries become empty strings in Add1, yet Email stays NULL, so the columns are
    // filled differently.
    EXPECT_EQ(rows->field(QStringLiteral("Add1")).toString(), QString());
    EXPECT_FALSE(rows->field(QStringLiteral("Add1")).isNull());
    EXPECT_TRUE(rows->field(QStringLiteral("Email")).isNull());
    // A new row has no ModDate yet.
    EXPECT_TRUE(rows->field(QStringLiteral("ModDate")).isNull());
}

TEST_F(LibraryTest, UpdateContestantRenamesOnlyThatContestantsScores)
{
    ASSERT_TRUE(data->AddContestant(contestantText("Sean", "Hara", "C-1")).toBool());
    ASSERT_TRUE(data->AddContestant(contestantText("Ann", "Lee", "C-2")).toBool());
    const QDateTime day(QDate(2026, 6, 1), QTime(0, 0));
    ASSERT_TRUE(data->AddScore(scoreText("S-1", "C-1", "Sean Hara"), 80, 0, 100, day));
    ASSERT_TRUE(data->AddScore(scoreText("S-2", "C-1", "Sean Hara"), 81, 0, 0, day));
    ASSERT_TRUE(data->AddScore(scoreText("S-3", "C-2", "Ann Lee"), 70, 0, 0, day));

    QStringList renamed = contestantText(QStringLiteral("Sean"), QStringLiteral("O'Hara"), QStringLiteral("C-1"));
    ASSERT_TRUE(data->UpdateContestant(renamed));
    // Both of C-1's scores take the new name, while S-3 of C-2 keeps Ann Lee.
    EXPECT_EQ(scalar("SELECT count(*) FROM tblScores WHERE Contestant = 'Sean O''Hara'").toInt(), 2);
    EXPECT_EQ(scalar("SELECT Contestant FROM tblScores WHERE ScoreID = 'S-3'").toString(), QStringLiteral("Ann Lee"));
    EXPECT_TRUE(scalar("SELECT ModDate FROM tblContestants WHERE ContestantID = 'C-1'").isValid());

    // Unknown identifier: nothing matches, and that is no failure.
    EXPECT_TRUE(data->UpdateContestant(contestantText("X", "Y", "C-99")));
    // The unknown identifier neither fails nor inserts a row.
    EXPECT_EQ(scalar("SELECT count(*) FROM tblContestants WHERE FName = 'X'").toInt(), 0);
}

TEST_F(LibraryTest, UpdateContestantSecondStatementFailureRollsBackTheFirst)
{
    ASSERT_TRUE(data->AddContestant(contestantText("Sean", "Hara", "C-1")).toBool());
    // The trigger blocks only score updates, so the contestant update runs first and the score
    // rename after it fails.
    direct("CREATE TRIGGER refuse BEFORE UPDATE ON tblScores BEGIN SELECT RAISE(ABORT, 'no'); END;");
    // AddScore inserts, so the update-only trigger does not stop it.
    ASSERT_TRUE(data->AddScore(scoreText("S-1", "C-1", "Sean Hara"), 1, 0, 0, QDateTime::currentDateTime()));
    EXPECT_FALSE(data->UpdateContestant(contestantText("Bill", "Hara", "C-1")));
    // Sean is still the first name: the contestant update was rolled back with the failed score
    // rename.
    EXPECT_EQ(scalar("SELECT FName FROM tblContestants").toString(), QStringLiteral("Sean"));
    EXPECT_TRUE(logBytes().contains("UpdateContestant - DLL Function"));
}

// One case of the parameterised delete suite: a label that ends the test name, the rodeo delete
// method to call, the table it removes from and the question its confirmation box should open
// with.
struct DeleteCase {
    const char* name;
    bool (rodeo::*remove)(const QString&);
    const char* table;
    const char* question;
};

// Fixture for the delete suite: seed puts one row in each of the three tables so every case has
// exactly one row to remove, and the helpers count, delete and pick the identifier for the case's
// table.
class DeleteTest : public LibraryTest, public ::testing::WithParamInterface<DeleteCase> {
protected:
    void seed()
    {
        ASSERT_TRUE(data->AddContestant(contestantText("Sean", "Hara", "C-1")).toBool());
        ASSERT_TRUE(data->AddScore(scoreText("S-1", "C-1", "Sean Hara"), 1, 0, 0, QDateTime::currentDateTime()));
        // An address list has 18 entries; indices 0 and 2 hold first and last name and 17 the
        // identifier.
        QStringList address(18);
        address[0] = QStringLiteral("Ann");
        address[2] = QStringLiteral("Lee");
        address[17] = QStringLiteral("A-1");
        ASSERT_TRUE(data->AddAddress(address));
    }
    int rows() { return scalar(QStringLiteral("SELECT count(*) FROM %1").arg(GetParam().table)).toInt(); }
    // Calls the case's delete method on the fixture's rodeo through the pointer-to-member.
    bool remove(const QString& id) { return (data.get()->*GetParam().remove)(id); }
    QString id() const
    {
        // Picks the identifier seed wrote to the case's table; any table other than scores and
        // addresses falls to C-1.
        return QString::fromLatin1(GetParam().table) == QStringLiteral("tblScores")        ? QStringLiteral("S-1")
               : QString::fromLatin1(GetParam().table) == QStringLiteral("tblAddressBook") ? QStringLiteral("A-1")
                                                                                           : QStringLiteral("C-1");
    }
};

TEST_P(DeleteTest, AsksInsideTheTransactionAndKeepsTheRowOnNo)
{
    seed();
    // No is queued, so the call must answer false and leave the row.
    prompt.answers = {UserPrompt::Answer::No};
    EXPECT_FALSE(remove(id()));
    EXPECT_EQ(rows(), 1);
    ASSERT_EQ(prompt.boxes.size(), 1);
    const RecordingPrompt::Box& box = prompt.boxes[0];
    // The box text is the case's question, a blank line, then the warning, and No is the default
    // button.
    EXPECT_EQ(box.text,
              QString::fromLatin1(GetParam().question) + QStringLiteral("\r\n\r\nOnce deleted it can't be recovered!"));
    EXPECT_EQ(box.title, QStringLiteral("** WARNING **"));
    EXPECT_EQ(box.icon, UserPrompt::Icon::Question);
    EXPECT_EQ(box.buttons, UserPrompt::Buttons::YesNo);
    EXPECT_EQ(box.defaultAnswer, UserPrompt::Answer::No);

    prompt.answers = {UserPrompt::Answer::Yes};
    EXPECT_TRUE(remove(id()));
    EXPECT_EQ(rows(), 0);
    // After a successful delete the connection is closed again.
    EXPECT_FALSE(data->conDataBase()->isOpen());
}

TEST_P(DeleteTest, StillAsksButAnswersFalseWhenTheFileCannotBeOpened)
{
    seed();
    // Moving the file away makes every open fail; the loop shows the question is still asked for
    // either answer and each call answers false.
    ASSERT_TRUE(QFile::rename(databasePath(), databasePath() + ".away"));
    for (UserPrompt::Answer answer : {UserPrompt::Answer::Yes, UserPrompt::Answer::No}) {
        prompt.answers = {answer};
        EXPECT_FALSE(remove(id()));
    }
    EXPECT_EQ(prompt.boxes.size(), 2);
    // Neither a log nor a fresh database file appears after the failed opens.
    EXPECT_FALSE(QFile::exists(logPath()));
    EXPECT_FALSE(QFile::exists(databasePath()));
}

TEST_P(DeleteTest, WithoutAProgramAttachedTheQuestionAnswersNo)
{
    seed();
    // A rodeo with no program attached has nowhere to ask, and its question is taken as No.
    std::unique_ptr<rodeo> alone = rodeo::create(nullptr);
    EXPECT_FALSE((alone.get()->*GetParam().remove)(id()));
    // rows reads through the fixture's data, so the seeded row is still counted there.
    EXPECT_EQ(rows(), 1);
}

// Each case's name becomes the suffix of its tests, as in
// Tables/DeleteTest.AsksInsideTheTransactionAndKeepsTheRowOnNo/Score.
INSTANTIATE_TEST_SUITE_P(
    Tables, DeleteTest,
    ::testing::Values(DeleteCase{"Contestant", &rodeo::DeleteContestant, "tblContestants",
                                 "Delete this Contestant Record?"},
                      DeleteCase{"Score", &rodeo::DeleteScore, "tblScores", "Delete this Score Record?"},
                      DeleteCase{"Address", &rodeo::DeleteAddress, "tblAddressBook", "Delete this Address Record?"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(LibraryTest, DeletingAContestantLeavesItsScores)
{
    ASSERT_TRUE(data->AddContestant(contestantText("Sean", "Hara", "C-1")).toBool());
    ASSERT_TRUE(data->AddScore(scoreText("S-1", "C-1", "Sean Hara"), 1, 0, 0, QDateTime::currentDateTime()));
    prompt.answers = {UserPrompt::Answer::Yes};
    ASSERT_TRUE(data->DeleteContestant(QStringLiteral("C-1")));
    // The score row outlives the contestant it names.
    EXPECT_EQ(scalar("SELECT count(*) FROM tblScores").toInt(), 1);
}

TEST_F(LibraryTest, ScoresKeepTheirNumbersTypesAndDates)
{
    const QDateTime day(QDate(2026, 7, 4), QTime(0, 0));
    QStringList points = scoreText("S-1", "C-1", "Sean Hara");
    // 72.5 is exact in a float, so the double read back equals it.
    ASSERT_TRUE(data->AddScore(points, 72.5f, 0, 0, day));
    // 14.386f widened to double is slightly off 14.386; reading back 14.386 shows the float is not
    // simply widened when stored.
    ASSERT_TRUE(data->AddScore(scoreText("S-2", "C-1", "Sean Hara", "Time"), 0, 14.386f, 1250.75f, day));

    RecordSetPtr scores = data->LoadScores();
    ASSERT_EQ(scores->rowCount(), 2);
    scores->moveFirst();
    EXPECT_EQ(scores->field(QStringLiteral("ScoreType")).toString(), QStringLiteral("Points"));
    EXPECT_DOUBLE_EQ(scores->field(QStringLiteral("PointScore")).toDouble(), 72.5);
    EXPECT_DOUBLE_EQ(scores->field(QStringLiteral("TimeScore")).toDouble(), 0.0);
    // Place, left blank, reads back as an empty string.
    EXPECT_EQ(scores->field(QStringLiteral("Place")).toString(), QString());
    EXPECT_EQ(scores->field(QStringLiteral("EventDate")).toDateTime(), day);
    // LoadScores yields S-1 before S-2 here.
    scores->moveNext();
    EXPECT_DOUBLE_EQ(scores->field(QStringLiteral("TimeScore")).toDouble(), 14.386);
    EXPECT_DOUBLE_EQ(scores->field(QStringLiteral("AwardAmount")).toDouble(), 1250.75);
    EXPECT_DOUBLE_EQ(scores->field(QStringLiteral("PointScore")).toDouble(), 0.0);
}

TEST_F(LibraryTest, UpdateScoresReadsContestantFromTenAndScoreFromEleven)
{
    const QDateTime day(QDate(2026, 7, 4), QTime(0, 0));
    ASSERT_TRUE(data->AddScore(scoreText("S-1", "C-1", "Sean Hara"), 70, 0, 0, day));

    // UpdateScores takes the contestant from the position where AddScore takes the score
    // identifier and the reverse, so scoreText gets the two identifiers swapped.
    QStringList update = scoreText("C-2", "S-1", "Ann Lee");
    ASSERT_TRUE(data->UpdateScores(update, 75, 0, 10, day.addDays(1)));
    RecordSetPtr row = direct("SELECT * FROM tblScores");
    row->moveFirst();
    EXPECT_EQ(row->field(QStringLiteral("ContestantID")).toString(), QStringLiteral("C-2"));
    EXPECT_EQ(row->field(QStringLiteral("Contestant")).toString(), QStringLiteral("Ann Lee"));
    EXPECT_DOUBLE_EQ(row->field(QStringLiteral("PointScore")).toDouble(), 75.0);
    EXPECT_EQ(row->field(QStringLiteral("EventDate")).toDateTime(), day.addDays(1));

    // Identifiers swapped: no row matches, still true, nothing changes.
    EXPECT_TRUE(data->UpdateScores(scoreText("S-1", "C-2", "Bob"), 1, 0, 0, day));
    // The swapped call left the earlier rename in place.
    EXPECT_EQ(scalar("SELECT Contestant FROM tblScores").toString(), QStringLiteral("Ann Lee"));
}

TEST_F(LibraryTest, AddressBookRoundTripAndUnknownUpdate)
{
    QStringList address(18);
    address[0] = QStringLiteral("Ann");
    address[2] = QStringLiteral("O'Lee");
    // Index 16 holds FullName.
    address[16] = QStringLiteral("Ann O'Lee");
    address[17] = QStringLiteral("A-1");
    ASSERT_TRUE(data->AddAddress(address));
    RecordSetPtr book = data->LoadAddressBook();
    ASSERT_EQ(book->rowCount(), 1);
    book->moveFirst();
    EXPECT_EQ(book->field(QStringLiteral("LName")).toString(), QStringLiteral("O'Lee"));
    EXPECT_EQ(book->field(QStringLiteral("FullName")).toString(), QStringLiteral("Ann O'Lee"));
    // Phone3, left blank, reads back as an empty string.
    EXPECT_EQ(book->field(QStringLiteral("Phone3")).toString(), QString());
    EXPECT_TRUE(book->field(QStringLiteral("AddDate")).toDateTime().isValid());

    // A2-9 matches no row: the update answers true and changes nothing.
    address[17] = QStringLiteral("A-9");
    address[0] = QStringLiteral("Zed");
    EXPECT_TRUE(data->UpdateAddressBook(address));
    EXPECT_EQ(scalar("SELECT FName FROM tblAddressBook").toString(), QStringLiteral("Ann"));
    address[17] = QStringLiteral("A-1");
    EXPECT_TRUE(data->UpdateAddressBook(address));
    EXPECT_EQ(scalar("SELECT FName FROM tblAddressBook").toString(), QStringLiteral("Zed"));
}

TEST_F(LibraryTest, ValidateDataKindsAndTheThirtyOneDayBoundary)
{
    // Kinds 1, 3 and 6 give empty sets on an empty database, while 0, 7 and 255 give no set at
    // all.
    EXPECT_TRUE(data->ValidateData(1)->isEmpty());
    EXPECT_TRUE(data->ValidateData(3)->isEmpty());
    EXPECT_TRUE(data->ValidateData(6)->isEmpty());
    for (quint8 unknown : {0, 7, 255})
        EXPECT_FALSE(data->ValidateData(unknown));

    const QDate today = QDate::currentDate();
    // Scores 30, 32 and 31 days old; only the 30-day one falls inside kind 4's recent window.
    ASSERT_TRUE(data->AddScore(scoreText("S-1", "C-1", "A B"), 1, 0, 0, QDateTime(today.addDays(-30), QTime(0, 0))));
    ASSERT_TRUE(data->AddScore(scoreText("S-2", "C-1", "A B"), 1, 0, 0, QDateTime(today.addDays(-32), QTime(0, 0))));
    ASSERT_TRUE(data->AddScore(scoreText("S-3", "C-1", "A B"), 1, 0, 0, QDateTime(today.addDays(-31), QTime(0, 0))));
    RecordSetPtr recent = data->ValidateData(4);
    ASSERT_TRUE(recent);
    QStringList ids;
    for (recent->moveFirst(); !recent->isEOF(); recent->moveNext())
        ids << recent->field(QStringLiteral("ScoreID")).toString();
    // Exactly 31 days ago at midnight counts only when the check itself runs at midnight.
    if (QTime::currentTime() > QTime(0, 0, 1)) {
        EXPECT_EQ(ids, QStringList{QStringLiteral("S-1")});
    }
    // Kind 1 lists all three scores whatever their age.
    EXPECT_EQ(data->ValidateData(1)->rowCount(), 3);
    EXPECT_TRUE(prompt.boxes.isEmpty());
}

// HasRecords answers what ValidateData's rows would: for every kind, on an empty book and as rows come.
TEST_F(LibraryTest, HasRecordsAnswersAsValidateDataDoes)
{
    // For every kind, the unknown 0 and 255 included, HasRecords must be true exactly when
    // ValidateData gives a non-empty set.
    auto agree = [&](const char* when) {
        for (quint8 kind : {0, 1, 2, 3, 4, 5, 6, 255}) {
            const RecordSetPtr rows = data->ValidateData(kind);
            EXPECT_EQ(data->HasRecords(kind), rows && !rows->isEmpty()) << when << ", kind " << int(kind);
        }
    };
    agree("empty book");
    EXPECT_FALSE(data->HasRecords(1));
    // A 40-day-old score counts for kind 1 but not for the recent kind 4.
    ASSERT_TRUE(data->AddScore(scoreText("S-1", "C-1", "A B"), 1, 0, 0,
                               QDateTime(QDate::currentDate().addDays(-40), QTime(0, 0))));
    agree("one old score");
    EXPECT_TRUE(data->HasRecords(1));
    EXPECT_FALSE(data->HasRecords(4));
    // A score dated today brings kind 4 in.
    ASSERT_TRUE(data->AddScore(scoreText("S-2", "C-1", "A B"), 1, 0, 0, QDateTime(QDate::currentDate(), QTime(0, 0))));
    agree("a recent score");
    EXPECT_TRUE(data->HasRecords(4));
    EXPECT_TRUE(prompt.boxes.isEmpty());
}

TEST_F(LibraryTest, PlaceholdersBehaveAsPlaceholders)
{
    const int eventsBefore = scalar("SELECT count(*) FROM tblEvents").toInt();
    ASSERT_GT(eventsBefore, 0);
    // AddEvent and UpdateEvent answer false without a box and without writing.
    EXPECT_FALSE(data->AddEvent({QStringLiteral("Rodeo Clowning")}));
    EXPECT_FALSE(data->UpdateEvent({QStringLiteral("Rodeo Clowning")}));
    // UpdateBlank answers true and does nothing visible.
    EXPECT_TRUE(data->UpdateBlank({}, QStringLiteral("x")));
    EXPECT_TRUE(prompt.boxes.isEmpty());
    EXPECT_EQ(data->LoadEvents()->rowCount(), eventsBefore);
    EXPECT_EQ(scalar("SELECT count(*) FROM tblEvents WHERE EventName = 'Rodeo Clowning'").toInt(), 0);

    // AddBlank alone reports an error box naming itself, yet no log file appears.
    EXPECT_FALSE(data->AddBlank({QStringLiteral("a")}, QStringLiteral("b")));
    ASSERT_EQ(prompt.boxes.size(), 1);
    EXPECT_TRUE(prompt.boxes[0].text.startsWith(QStringLiteral("ERROR # ")));
    EXPECT_TRUE(prompt.boxes[0].text.endsWith(QStringLiteral("Function: AddBlank")));
    EXPECT_FALSE(QFile::exists(logPath()));
}

TEST_F(LibraryTest, LoadEventsOnAnEmptyTableIsAnEmptySet)
{
    direct("DELETE FROM tblEvents");
    RecordSetPtr events = data->LoadEvents();
    ASSERT_TRUE(events);
    // An empty result is a real set standing at both BOF and EOF, not a null pointer.
    EXPECT_TRUE(events->isBOF() && events->isEOF());
}

// Names and identifiers only, by name whatever the case, equal names in the order they were stored.
TEST_F(LibraryTest, LoadContestantNamesComesInNameOrder)
{
    for (const auto& [first, last, id] :
         {std::tuple{"sean", "O'Hara", "C-1"}, std::tuple{"Ann", "Lee", "C-2"}, std::tuple{"Sean", "O'Hara", "C-3"},
          std::tuple{"Bo", "ray", "C-4"}, std::tuple{"Bo", "Ray", "C-5"}, std::tuple{"ann", "lee", "C-6"}}) {
        ASSERT_TRUE(data->AddContestant(
                            contestantText(QString::fromUtf8(first), QString::fromUtf8(last), QString::fromUtf8(id)))
                        .toBool());
    }
    const RecordSetPtr names = data->LoadContestantNames();
    ASSERT_TRUE(names);
    EXPECT_EQ(names->columnNames(), QStringList({"ContestantID", "Contestant"}));
    QStringList ids;
    for (int row = 0; row < names->rowCount(); ++row)
        ids.append(names->value(row, 0).toString());
    // Case is ignored: Ann Lee and ann lee sort together with C-2 first as stored first, likewise
    // Bo ray before Bo Ray and sean before Sean O'Hara.
    EXPECT_EQ(ids, QStringList({"C-2", "C-6", "C-4", "C-5", "C-1", "C-3"}));
}

// A list read a stretch at a time: every row once, in the stored order, whatever the stretch; an unknown list
// reads nothing.
TEST_F(LibraryTest, LoadListChunkReadsEveryRowOnceInStoredOrder)
{
    // Last names run 7 down to 1, so name order differs from stored order.
    for (int n = 1; n <= 7; ++n) {
        ASSERT_TRUE(data->AddContestant(contestantText(QStringLiteral("Rider"), QString::number(8 - n),
                                                       QStringLiteral("C-%1").arg(n)))
                        .toBool());
    }
    // Deleting C-4 leaves a gap in ID, so reading must follow IDs rather than count rows.
    direct("DELETE FROM tblContestants WHERE ContestantID = 'C-4'");
    const RecordSetPtr whole = data->LoadContestants();
    ASSERT_TRUE(whole);
    const int idColumn = whole->columnIndex(QStringLiteral("ContestantID"));
    QStringList expected;
    for (int row = 0; row < whole->rowCount(); ++row)
        expected.append(whole->value(row, idColumn).toString());
    ASSERT_EQ(expected.size(), 6);

    // Stretches smaller than, equal to and larger than the six rows.
    for (const int stretch : {1, 2, 6, 50}) {
        QStringList read;
        qint64 after = 0;
        for (int reads = 0; reads < 20; ++reads) {
            // List kind 2 has the same columns as LoadContestants; after is the ID of the last row
            // already read, 0 to start.
            const RecordSetPtr chunk = data->LoadListChunk(2, after, stretch);
            ASSERT_TRUE(chunk);
            EXPECT_EQ(chunk->columnNames(), whole->columnNames());
            for (int row = 0; row < chunk->rowCount(); ++row)
                read.append(chunk->value(row, idColumn).toString());
            // A short chunk is the last; with a stretch of 6 one more read is needed and comes
            // back empty.
            if (chunk->rowCount() < stretch)
                break;
            // The next read starts after this chunk's last ID.
            after = chunk->value(chunk->rowCount() - 1, chunk->columnIndex(QStringLiteral("ID"))).toLongLong();
        }
        EXPECT_EQ(read, expected) << "stretch " << stretch;
    }
    // List kinds 0 and 9 are unknown and give no set, with no box shown.
    EXPECT_FALSE(data->LoadListChunk(0, 0, 10));
    EXPECT_FALSE(data->LoadListChunk(9, 0, 10));
    EXPECT_TRUE(prompt.boxes.isEmpty());
}
// A money entry of the contestant, paid for the score given (or none).
QStringList moneyEntry(const QString& moneyID, const QString& contestantID, const QString& contestant,
                       const QString& category, const QString& scoreID = {})
{
    // Seven slots; index 4 is never set and stays empty.
    QStringList text(7);
    text[0] = contestant;
    text[1] = category;
    text[2] = QStringLiteral("Cody, WY");
    text[3] = scoreID;
    text[5] = moneyID;
    text[6] = contestantID;
    return text;
}

TEST_F(LibraryTest, RenamingAContestantRenamesTheirMoneyEntriesTooInOneTransaction)
{
    ASSERT_TRUE(data->AddContestant(contestantText("Sean", "Hara", "C-1")).toBool());
    ASSERT_TRUE(data->AddContestant(contestantText("Ann", "Lee", "C-2")).toBool());
    const QDateTime day(QDate(2026, 3, 14), QTime(0, 0));
    ASSERT_TRUE(data->AddScore(scoreText("S-1", "C-1", "Sean Hara"), 80, 0, 100, day));
    // Amounts are passed in cents: 15000 is 150.00.
    ASSERT_TRUE(data->AddMoney(moneyEntry("M-1", "C-1", "Sean Hara", "Entry Fees", "S-1"), 15000, 0, 0, day));
    ASSERT_TRUE(data->AddMoney(moneyEntry("M-2", "C-1", "Sean Hara", "Fuel"), 4550, 0, 0, day));
    ASSERT_TRUE(data->AddMoney(moneyEntry("M-3", "C-2", "Ann Lee", "Fuel"), 2000, 0, 0, day));

    ASSERT_TRUE(data->UpdateContestant(contestantText("Sean", "O'Hara", "C-1")));
    // Both of C-1's money rows take the new name, and M-3 of C-2 keeps Ann Lee.
    EXPECT_EQ(scalar("SELECT group_concat(Contestant, '|') FROM tblMoney WHERE ContestantID = 'C-1'").toString(),
              QStringLiteral("Sean O'Hara|Sean O'Hara"));
    EXPECT_EQ(scalar("SELECT Contestant FROM tblMoney WHERE MoneyID = 'M-3'").toString(), QStringLiteral("Ann Lee"));
    EXPECT_EQ(scalar("SELECT Contestant FROM tblScores WHERE ScoreID = 'S-1'").toString(),
              QStringLiteral("Sean O'Hara"));

    // The money entries' rename fails: the contestant and the scores keep the name they had.
    direct("CREATE TRIGGER refuse BEFORE UPDATE ON tblMoney BEGIN SELECT RAISE(ABORT, 'no'); END;");
    // The trigger blocks only money updates, so the contestant and score renames before it are
    // undone too.
    EXPECT_FALSE(data->UpdateContestant(contestantText("Bill", "Hara", "C-1")));
    EXPECT_EQ(scalar("SELECT Contestant FROM tblContestants WHERE ContestantID = 'C-1'").toString(),
              QStringLiteral("Sean O'Hara"));
    EXPECT_EQ(scalar("SELECT Contestant FROM tblScores WHERE ScoreID = 'S-1'").toString(),
              QStringLiteral("Sean O'Hara"));
    EXPECT_EQ(scalar("SELECT count(*) FROM tblMoney WHERE Contestant = 'Sean O''Hara'").toInt(), 2);
}

TEST_F(LibraryTest, DeletingAScoreNamesTheMoneyEntriesPaidForItAndOnYesUnlinksThemKeepingTheirMoney)
{
    ASSERT_TRUE(data->AddContestant(contestantText("Sean", "Hara", "C-1")).toBool());
    const QDateTime day(QDate(2026, 3, 14), QTime(0, 0));
    ASSERT_TRUE(data->AddScore(scoreText("S-1", "C-1", "Sean Hara"), 80, 0, 100, day));
    ASSERT_TRUE(data->AddScore(scoreText("S-2", "C-1", "Sean Hara"), 81, 0, 0, day));
    ASSERT_TRUE(data->AddMoney(moneyEntry("M-1", "C-1", "Sean Hara", "Entry Fees", "S-1"), 15000, 0, 0, day));
    ASSERT_TRUE(data->AddMoney(moneyEntry("M-2", "C-1", "Sean Hara", "Fuel", "S-1"), 4550, 0, 0, day.addDays(1)));
    ASSERT_TRUE(data->AddMoney(moneyEntry("M-3", "C-1", "Sean Hara", "Entry Fees", "S-2"), 12500, 0, 0, day));

    const QLocale shown = ShownDate::locale();
    // The question lists each entry paid for S-1 as identifier, category, date and amount, the
    // cents shown as currency in ShownDate's locale with no symbol and two decimals: 15000 as 150
    // and 4550 as 45.5; M-3 is paid for S-2 and is not listed.
    const QString question =
        QStringLiteral("Delete this Score Record?\r\n\r\nOnce deleted it can't be recovered!\r\n\r\n"
                       "Money entries paid for this score (they stay, without the link):\r\n"
                       "M-1  Entry Fees  %1  %2\r\nM-2  Fuel  %3  %4")
            .arg(ShownDate::shortText(day.date()), shown.toCurrencyString(150.0, QString(), 2),
                 ShownDate::shortText(day.date().addDays(1)), shown.toCurrencyString(45.5, QString(), 2));

    prompt.answers = {UserPrompt::Answer::No};
    // On No both scores and both links stay.
    EXPECT_FALSE(data->DeleteScore(QStringLiteral("S-1")));
    ASSERT_EQ(prompt.boxes.size(), 1);
    EXPECT_EQ(prompt.boxes[0].text, question);
    EXPECT_EQ(prompt.boxes[0].defaultAnswer, UserPrompt::Answer::No);
    EXPECT_EQ(scalar("SELECT count(*) FROM tblScores").toInt(), 2);
    EXPECT_EQ(scalar("SELECT count(*) FROM tblMoney WHERE ScoreID = 'S-1'").toInt(), 2);

    prompt.answers = {UserPrompt::Answer::Yes};
    EXPECT_TRUE(data->DeleteScore(QStringLiteral("S-1")));
    EXPECT_EQ(scalar("SELECT count(*) FROM tblScores WHERE ScoreID = 'S-1'").toInt(), 0);
    EXPECT_EQ(scalar("SELECT count(*) FROM tblMoney WHERE ScoreID = 'S-1'").toInt(), 0);
    // M-1 and M-2 keep their cents with an empty ScoreID rather than NULL, since a NULL would drop
    // the row from the concatenation; M-3 still points at S-2.
    EXPECT_EQ(scalar("SELECT group_concat(MoneyID || ':' || ScoreID || ':' || AmountCents, ',') FROM tblMoney "
                     "ORDER BY ID")
                  .toString(),
              QStringLiteral("M-1::15000,M-2::4550,M-3:S-2:12500"));
    // Unlinking stamps ModDate on the money row.
    EXPECT_EQ(scalar("SELECT ModDate IS NOT NULL FROM tblMoney WHERE MoneyID = 'M-1'").toInt(), 1);

    // A failure to unlink keeps the score: nothing points at a score that is gone.
    direct("CREATE TRIGGER refuse BEFORE UPDATE ON tblMoney BEGIN SELECT RAISE(ABORT, 'no'); END;");
    prompt.answers = {UserPrompt::Answer::Yes};
    // The unlink fails, so DeleteScore answers false and S-2 stays with M-3's link.
    EXPECT_FALSE(data->DeleteScore(QStringLiteral("S-2")));
    EXPECT_EQ(scalar("SELECT count(*) FROM tblScores WHERE ScoreID = 'S-2'").toInt(), 1);
    EXPECT_EQ(scalar("SELECT ScoreID FROM tblMoney WHERE MoneyID = 'M-3'").toString(), QStringLiteral("S-2"));
}
TEST_F(LibraryTest, TheExactScoreOperationsKeepThePrizeToTheCentAndRefuseOneBeyondTheLargest)
{
    const QDateTime day(QDate(2026, 6, 1), QTime(0, 0));
    // Reads AwardAmount back as a double and rounds it to whole cents.
    const auto storedCents = [this](const char* id) {
        return std::llround(
            scalar("SELECT AwardAmount FROM tblScores WHERE ScoreID = ?", {QString::fromLatin1(id)}).toDouble() *
            100.0);
    };
    ASSERT_TRUE(data->AddScoreExact(scoreText("S-1", "C-1", "Sean Hara"), 80, 0, 123456789, day));
    // 123456789 cents is stored as 1234567.89.
    EXPECT_EQ(scalar("SELECT AwardAmount FROM tblScores WHERE ScoreID = 'S-1'").toDouble(), 1234567.89);
    EXPECT_EQ(storedCents("S-1"), 123456789);

    QStringList update = scoreText("C-1", "S-1", "Sean Hara");
    // 99999999999 cents of either sign is the largest accepted; 1 and 0 check the small end.
    for (const qint64 cents : {99999999999LL, -99999999999LL, 1LL, 0LL}) {
        SCOPED_TRACE(cents);
        ASSERT_TRUE(data->UpdateScoresExact(update, 81, 0, cents, day));
        EXPECT_EQ(storedCents("S-1"), cents);
    }

    // One cent more either way is refused before anything is written, as the float operations refuse a NaN.
    EXPECT_FALSE(data->AddScoreExact(scoreText("S-2", "C-1", "Sean Hara"), 80, 0, 100000000000LL, day));
    EXPECT_FALSE(data->UpdateScoresExact(update, 81, 0, -100000000000LL, day));
    ASSERT_EQ(prompt.boxes.size(), 2);
    EXPECT_TRUE(prompt.boxes[0].text.startsWith(QStringLiteral("ERROR # 6\r\n\r\nOverflow: awardCents")));
    EXPECT_TRUE(prompt.boxes[0].text.endsWith(QStringLiteral("Function: AddScoreExact")));
    EXPECT_TRUE(prompt.boxes[1].text.endsWith(QStringLiteral("Function: UpdateScoresExact")));
    // Neither refused call wrote: only S-1 exists and keeps the 0 of the last accepted update.
    EXPECT_EQ(scalar("SELECT count(*) FROM tblScores").toInt(), 1);
    EXPECT_EQ(storedCents("S-1"), 0);
}
} // namespace
