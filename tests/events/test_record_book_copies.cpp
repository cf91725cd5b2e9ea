// Copies of the record book: the online backup, the check of a copy, and restoring one.
#include "DatabaseCopy.h"
#include "DatabaseSchema.h"
#include "LibraryArchive.h"
#include "LibraryFixture.h"

#include <QCryptographicHash>
#include <QFileInfo>

#include <memory>

namespace {
// Every test here starts from a book with an owner, contestant C-2 and forty scores S-1 to S-40,
// so summaries, counters and row checks have known numbers to meet; each test gets its own archive
// object.
class RecordBookCopyTest : public LibraryTest {
protected:
    void SetUp() override
    {
        LibraryTest::SetUp();
        // A fatal failure in the base SetUp only returns from that function, so this one has to
        // stop on its own before filling a book that may not be usable.
        if (HasFatalFailure())
            return;
        ASSERT_TRUE(data->AddConfig(ownerText()));
        ASSERT_TRUE(data->AddContestant(contestantText("Sean", "Hara", "C-2")).toBool());
        // Score n gets n points and the date 2025-03-01 plus n days, so S-1 falls on March 2 and
        // S-40 on April 10.
        for (int n = 1; n <= 40; ++n) {
            ASSERT_TRUE(data->AddScore(scoreText(QStringLiteral("S-%1").arg(n), "C-2", "Sean Hara"), n, 0, 10,
                                       QDateTime(QDate(2025, 3, 1).addDays(n), QTime())));
        }
    }

    // With no name given, the copy is copy.mdb in the test folder; cases that need several files
    // pass their own names.
    QString copyPath(const QString& name = QStringLiteral("copy.mdb")) const { return QDir(folder()).filePath(name); }

    std::unique_ptr<RecordBookArchive> archive{createRecordBookArchive()};

    // Returns void so ASSERT_TRUE can stop it when the file will not open; Truncate makes a
    // shorter case fully replace a longer earlier one.
    static void writeFile(const QString& path, const QByteArray& bytes)
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(bytes);
    }

    // The record book as it is now, with the statement run on it; its path.
    QString alteredCopy(const QStringList& statements)
    {
        // The previous altered.mdb is removed first because every case reuses that name. The copy
        // is a fresh backup opened with the stored password, and EXPECT is used instead of ASSERT
        // because gtest's fatal assertions cannot appear in a function that returns a value.
        const QString path = copyPath(QStringLiteral("altered.mdb"));
        QFile::remove(path);
        EXPECT_TRUE(archive->backUp(path, nullptr));
        Connection copy(path, DatabasePassword::read());
        EXPECT_TRUE(copy.open());
        for (const QString& statement : statements) {
            // A failing statement is reported together with the engine's error text, so a case
            // that did not alter its copy shows why.
            EXPECT_TRUE(copy.execute(statement))
                << statement.toStdString() << ": " << copy.lastError().description.toStdString();
        }
        return path;
    }
};

TEST_F(RecordBookCopyTest, BackUpWritesAVerifiedPrivateCopyThatHoldsTheBook)
{
    QString failure;
    // Backs up to the default copy.mdb and prints the reason if the backup fails.
    ASSERT_TRUE(archive->backUp(copyPath(), &failure)) << failure.toStdString();
    // The backup writes through a .part file, which must be gone once it succeeds.
    EXPECT_FALSE(QFileInfo::exists(copyPath() + QStringLiteral(".part")));
    // Neither the group nor others may read the copy: masking with both read flags must leave no
    // flag set.
    EXPECT_EQ(QFileInfo(copyPath()).permissions() & (QFileDevice::ReadGroup | QFileDevice::ReadOther),
              QFileDevice::Permissions());

    RecordBookSummary summary;
    ASSERT_EQ(archive->inspect(copyPath(), QString(), &summary, &failure), CopyCheck::Good) << failure.toStdString();
    EXPECT_EQ(summary.owner, QStringLiteral("Mary O'Neil"));
    // Two contestants, one more than the C-2 added in SetUp; forty scores; no addresses; and the
    // newest score is S-40's April 10.
    EXPECT_EQ(summary.contestants, 2);
    EXPECT_EQ(summary.scores, 40);
    EXPECT_EQ(summary.addresses, 0);
    EXPECT_EQ(summary.newestScore, QDate(2025, 4, 10));
    // The copy is encrypted: its first bytes are no plain database header.
    QFile copy(copyPath());
    ASSERT_TRUE(copy.open(QIODevice::ReadOnly));
    // Reading the first 16 bytes is enough, because a plain database starts with that header text.
    EXPECT_FALSE(copy.read(16).startsWith("SQLite format 3"));
}

TEST_F(RecordBookCopyTest, AFailedBackUpLeavesAnEarlierCopyInPlace)
{
    ASSERT_TRUE(archive->backUp(copyPath(), nullptr));
    // The earlier copy's bytes are read while the book is still good, before it is overwritten.
    const QByteArray before = [&] {
        QFile file(copyPath());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }();
    // Overwriting the book with 4096 repeated bytes makes the next backup fail partway.
    QFile book(databasePath());
    ASSERT_TRUE(book.open(QIODevice::WriteOnly | QIODevice::Truncate));
    book.write(QByteArray(4096, 'x'));
    book.close();

    QString failure;
    EXPECT_FALSE(archive->backUp(copyPath(), &failure));
    EXPECT_FALSE(failure.isEmpty());
    QFile file(copyPath());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // The failed backup must leave the earlier copy unchanged byte for byte, and must leave no
    // .part file.
    EXPECT_EQ(file.readAll(), before);
    EXPECT_FALSE(QFileInfo::exists(copyPath() + QStringLiteral(".part")));
}

TEST_F(RecordBookCopyTest, InspectTellsWrongPasswordsDamageAndForeignFilesApart)
{
    ASSERT_TRUE(archive->backUp(copyPath(), nullptr));
    QString failure;
    // An explicit wrong password gives WrongPassword, and a path with no file gives Unreadable.
    EXPECT_EQ(archive->inspect(copyPath(), QStringLiteral("not-the-password"), nullptr, &failure),
              CopyCheck::WrongPassword);
    EXPECT_EQ(archive->inspect(copyPath(QStringLiteral("none.mdb")), QString(), nullptr, &failure),
              CopyCheck::Unreadable);

    // An encrypted database with the right password but none of the record book's tables.
    EngineError error;
    // A database made with the right password but without the book's tables opens, so it is
    // refused as another kind of file, and the message must say so.
    ASSERT_TRUE(Connection::createDatabase(copyPath(QStringLiteral("foreign.mdb")), DatabasePassword::read(), &error));
    EXPECT_EQ(archive->inspect(copyPath(QStringLiteral("foreign.mdb")), QString(), nullptr, &failure),
              CopyCheck::NotARecordBookCopy);
    EXPECT_TRUE(failure.contains(QStringLiteral("not a record book"))) << failure.toStdString();

    // A page near the end spoiled: the file opens, the integrity check fails and says why.
    QFile copy(copyPath());
    ASSERT_TRUE(copy.open(QIODevice::ReadWrite));
    // The copy is larger than 8 KiB, so 64 bytes written 600 from the end stay far from its start;
    // the file still opens, and only the integrity check catches the change.
    ASSERT_GT(copy.size(), 8 * 1024);
    copy.seek(copy.size() - 600);
    copy.write(QByteArray(64, '\x5a'));
    copy.close();
    // The failure text is cleared so the check below sees only this inspection's message.
    failure.clear();
    EXPECT_EQ(archive->inspect(copyPath(), QString(), nullptr, &failure), CopyCheck::Damaged);
    EXPECT_FALSE(failure.isEmpty());
}

TEST_F(RecordBookCopyTest, RestoreReplacesTheBookRekeyedAndKeepsTheReplacedFile)
{
    // A copy under another password, made before the book changed.
    EngineError error;
    // DatabaseCopy::copy writes the book under the password "other" before Ann Lee is added, so
    // the copy and the book differ by one contestant.
    ASSERT_TRUE(
        DatabaseCopy::copy(databasePath(), DatabasePassword::read(), copyPath(), QStringLiteral("other"), &error))
        << error.description.toStdString();
    ASSERT_TRUE(data->AddContestant(contestantText("Ann", "Lee", "C-3")).toBool());

    QString kept;
    QString failure;
    // Given no password, inspect reports WrongPassword because the copy was written under another
    // one; restore then gets that password explicitly.
    ASSERT_EQ(archive->inspect(copyPath(), QString(), nullptr, &failure), CopyCheck::WrongPassword);
    ASSERT_TRUE(archive->restore(copyPath(), QStringLiteral("other"), &kept, &failure)) << failure.toStdString();

    // The book holds the copy's records and opens with its own password.
    EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) FROM tblContestants")).toInt(), 2);
    // The restored book has the copy's two contestants and forty scores; Ann Lee, added after the
    // copy was made, is gone.
    EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) FROM tblScores")).toInt(), 40);
    // No .restoring file remains once the restore has succeeded.
    EXPECT_FALSE(QFileInfo::exists(databasePath() + QStringLiteral(".restoring")));
    // The replaced book, with Ann Lee, is kept in backups/.
    EXPECT_EQ(QFileInfo(kept).absolutePath(), QDir(folder()).filePath(QStringLiteral("backups")));
    RecordBookSummary summary;
    // The kept file opens with the stored password and still holds three contestants, Ann Lee
    // among them.
    ASSERT_EQ(DatabaseCopy::inspect(kept, DatabasePassword::read(), &summary, &error), CopyCheck::Good);
    EXPECT_EQ(summary.contestants, 3);
    // The data component works on the restored book.
    EXPECT_TRUE(data->AddContestant(contestantText("Bo", "Diaz", "C-4")).toBool());
}

TEST_F(RecordBookCopyTest, RestoreRefusesADamagedCopyAndChangesNothing)
{
    // The backup is spoiled 600 bytes from its end as in the inspection test, and Ann Lee is then
    // added, so a restore that went through would lose her.
    ASSERT_TRUE(archive->backUp(copyPath(), nullptr));
    QFile copy(copyPath());
    ASSERT_TRUE(copy.open(QIODevice::ReadWrite));
    copy.seek(copy.size() - 600);
    copy.write(QByteArray(64, '\x5a'));
    copy.close();
    ASSERT_TRUE(data->AddContestant(contestantText("Ann", "Lee", "C-3")).toBool());

    QString kept;
    QString failure;
    EXPECT_FALSE(archive->restore(copyPath(), QString(), &kept, &failure));
    EXPECT_FALSE(failure.isEmpty());
    EXPECT_TRUE(kept.isEmpty());
    // Three contestants show the book untouched, and the absent backups folder shows that no
    // replaced book was kept.
    EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) FROM tblContestants")).toInt(), 3);
    EXPECT_FALSE(QDir(folder()).exists(QStringLiteral("backups")));
    EXPECT_FALSE(QFileInfo::exists(databasePath() + QStringLiteral(".restoring")));
}

TEST_F(RecordBookCopyTest, OnlyACopyWithTheRecordBooksOwnSchemaIsRestored)
{
    struct Case {
        const char* name;
        QStringList statements;
        QString reasonNames;
    };
    // Each case alters a fresh backup with its statements and names what the refusal must mention:
    // the table that differs, or the trigger, view, table or index the copy adds or lacks.
    const QList<Case> cases{
        {"a table missing a column",
         {"DROP TABLE tblLocations;", "CREATE TABLE tblLocations (ID INTEGER PRIMARY KEY AUTOINCREMENT, City TEXT);"},
         "tblLocations"},
        {"a column without its check",
         {"DROP TABLE tblEvents;", "CREATE TABLE tblEvents (ID INTEGER PRIMARY KEY AUTOINCREMENT, EventName TEXT);"},
         "tblEvents"},
        {"a table with a column more", {"ALTER TABLE tblEvents ADD COLUMN Extra TEXT;"}, "tblEvents"},
        {"a table missing", {"DROP TABLE tblLocations;"}, "tblLocations"},
        {"a trigger that wipes the scores",
         {"CREATE TRIGGER wipe AFTER INSERT ON tblAddressBook BEGIN DELETE FROM tblScores; END;"},
         "wipe"},
        {"a view", {"CREATE VIEW everyone AS SELECT * FROM tblContestants;"}, "everyone"},
        {"a table of its own", {"CREATE TABLE notes (x TEXT);"}, "notes"},
        {"an index missing", {"DROP INDEX idxScoresEventDate;"}, "idxScoresEventDate"},
        {"an index of its own", {"CREATE INDEX idxCity ON tblContestants (City);"}, "idxCity"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets a fresh backup with its own statements, made by alteredCopy under the
        // shared altered.mdb name.
        const QString copy = alteredCopy(c.statements);
        QString failure;
        EXPECT_EQ(archive->inspect(copy, QString(), nullptr, &failure), CopyCheck::NotARecordBookCopy);
        EXPECT_TRUE(failure.contains(c.reasonNames)) << failure.toStdString();

        // A marker contestant C-9, named after the case, is added before the restore attempt;
        // finding it still there afterwards shows the book was not replaced.
        ASSERT_TRUE(data->AddContestant(contestantText(QString::fromLatin1(c.name), "Lee", "C-9")).toBool());
        QString kept;
        failure.clear();
        EXPECT_FALSE(archive->restore(copy, QString(), &kept, &failure));
        EXPECT_TRUE(failure.contains(c.reasonNames)) << failure.toStdString();
        EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) FROM tblContestants WHERE ContestantID = 'C-9'")).toInt(), 1);
        EXPECT_TRUE(kept.isEmpty());
        // The marker is deleted again so the next case can add C-9 anew.
        direct(QStringLiteral("DELETE FROM tblContestants WHERE ContestantID = 'C-9';"));
    }
    // The record book itself passes the same check.
    Connection book(databasePath(), DatabasePassword::read());
    // The book itself shows no differences, so the check refuses only what the cases changed.
    ASSERT_TRUE(book.open());
    EXPECT_EQ(DatabaseSchema::differences(book), QStringList());
}

TEST_F(RecordBookCopyTest, ACopyWhoseIdentifiersCouldCollideIsRefusedWithNothingChanged)
{
    struct Case {
        const char* name;
        QStringList statements;
        QStringList reasonNames;
    };
    // sqlite_sequence holds the AUTOINCREMENT counters. Each case lowers or removes one below
    // identifiers in use, refers to a contestant past the counter, or repeats an identifier, and
    // lists what the refusal must name; the first case, for example, sets the contestant counter
    // to 1 while C-2 exists.
    const QList<Case> cases{
        {"a lowered contestant counter",
         {"UPDATE sqlite_sequence SET seq = 1 WHERE name = 'tblContestants';"},
         {"tblContestants", "C-2"}},
        {"a lowered score counter", {"UPDATE sqlite_sequence SET seq = 5 WHERE name = 'tblScores';"}, {"tblScores"}},
        {"a score counter missing", {"DELETE FROM sqlite_sequence WHERE name = 'tblScores';"}, {"tblScores"}},
        {"a contestant past the counter",
         {"INSERT INTO tblScores (ScoreID, ContestantID) VALUES ('S-41', 'C-70');"},
         {"tblContestants", "C-70"}},
        {"two contestants with one identifier",
         {"INSERT INTO tblContestants (ContestantID, FName) VALUES ('C-2', 'Twin');"},
         {"ContestantID", "C-2"}},
        {"two scores with one identifier", {"INSERT INTO tblScores (ScoreID) VALUES ('S-7');"}, {"ScoreID", "S-7"}},
        {"two addresses with one identifier",
         {"INSERT INTO tblAddressBook (AddressID) VALUES ('A-1'), ('A-1');"},
         {"AddressID", "A-1"}},
        {"two money entries, one identifier",
         {"INSERT INTO tblMoney (MoneyID, AmountCents) VALUES ('M-1', 100), ('M-1', 200);"},
         {"MoneyID", "M-1"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString copy = alteredCopy(c.statements);
        QString failure;
        // Any result other than Good is accepted here, but the message must name every listed
        // item.
        EXPECT_NE(archive->inspect(copy, QString(), nullptr, &failure), CopyCheck::Good);
        for (const QString& reason : c.reasonNames)
            EXPECT_TRUE(failure.contains(reason)) << failure.toStdString();

        ASSERT_TRUE(data->AddContestant(contestantText(QString::fromLatin1(c.name), "Lee", "C-9")).toBool());
        QString kept;
        failure.clear();
        EXPECT_FALSE(archive->restore(copy, QString(), &kept, &failure));
        for (const QString& reason : c.reasonNames)
            EXPECT_TRUE(failure.contains(reason)) << failure.toStdString();
        EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) FROM tblContestants WHERE ContestantID = 'C-9'")).toInt(), 1);
        EXPECT_TRUE(kept.isEmpty());
        // No backups folder may appear, because a refused restore keeps no replaced book.
        EXPECT_FALSE(QDir(folder()).exists(QStringLiteral("backups")));
        direct(QStringLiteral("DELETE FROM tblContestants WHERE ContestantID = 'C-9';"));
    }
    // The book's own copy, with its counters as the program keeps them, passes.
    EXPECT_EQ(archive->inspect(alteredCopy({}), QString(), nullptr, nullptr), CopyCheck::Good);
}

TEST_F(RecordBookCopyTest, ACopyOfAVersionBelowZeroIsRefusedSayingSoWithNothingChanged)
{
    for (const int version : {-1, -7}) {
        SCOPED_TRACE(version);
        const QString copy = alteredCopy({QStringLiteral("PRAGMA user_version = %1;").arg(version)});
        QString failure;
        EXPECT_EQ(archive->inspect(copy, QString(), nullptr, &failure), CopyCheck::NotARecordBookCopy);
        // The message quotes the copy's version in brackets, for instance "version (-1)".
        EXPECT_TRUE(failure.contains(QStringLiteral("version (%1)").arg(version))) << failure.toStdString();

        ASSERT_TRUE(data->AddContestant(contestantText("Ann", "Lee", "C-9")).toBool());
        const QByteArray before = fileBytes(databasePath());
        QString kept;
        failure.clear();
        EXPECT_FALSE(archive->restore(copy, QString(), &kept, &failure));
        EXPECT_TRUE(failure.contains(QStringLiteral("version (%1)").arg(version))) << failure.toStdString();
        // The book's bytes are compared whole, before and after the refused restore.
        EXPECT_EQ(fileBytes(databasePath()), before);
        EXPECT_TRUE(kept.isEmpty());
        EXPECT_FALSE(QDir(folder()).exists(QStringLiteral("backups")));
        direct(QStringLiteral("DELETE FROM tblContestants WHERE ContestantID = 'C-9';"));
    }
}

TEST_F(RecordBookCopyTest, ACopyOfANewerVersionIsRefusedWhenInspectedAndWhenRestored)
{
    // One version above kCurrentVersion, and 2147483647, the largest value a signed 32-bit integer
    // holds.
    for (const qint64 version : {qint64(DatabaseSchema::kCurrentVersion + 1), qint64(2147483647)}) {
        SCOPED_TRACE(version);
        const QString copy = alteredCopy({QStringLiteral("PRAGMA user_version = %1;").arg(version)});
        QString failure;
        EXPECT_EQ(archive->inspect(copy, QString(), nullptr, &failure), CopyCheck::NotARecordBookCopy);
        // The inspection message names the program and the exact version the copy records.
        EXPECT_TRUE(failure.contains(QStringLiteral("newer version of Spurvane (record book version %1)").arg(version)))
            << failure.toStdString();
        const QByteArray before = fileBytes(databasePath());
        QString kept;
        failure.clear();
        EXPECT_FALSE(archive->restore(copy, QString(), &kept, &failure));
        EXPECT_TRUE(failure.contains(QStringLiteral("newer version of Spurvane"))) << failure.toStdString();
        EXPECT_EQ(fileBytes(databasePath()), before);
        EXPECT_TRUE(kept.isEmpty());
    }
}

// Money entries M-1 and M-2 of the book's contestant, for the row checks of a restored copy.
class CopyRowsTest : public RecordBookCopyTest {
protected:
    void SetUp() override
    {
        RecordBookCopyTest::SetUp();
        if (HasFatalFailure())
            return;
        // Two money entries of 15000 cents each, so the row checks have money rows to spoil.
        for (const char* id : {"M-1", "M-2"}) {
            // 0 contestant, 1 category, 2 city, 3 score, 4 notes, 5 identifier, 6 contestant identifier.
            const QStringList text{QStringLiteral("Sean Hara"),
                                   QStringLiteral("Entry Fees"),
                                   QStringLiteral("Cody"),
                                   QStringLiteral("S-1"),
                                   QString(),
                                   QString::fromLatin1(id),
                                   QStringLiteral("C-2")};
            ASSERT_TRUE(data->AddMoney(text, 15000, 0, 0, QDateTime(QDate(2025, 3, 2), QTime(0, 0))));
        }
        // Entries E-1 and E-2 both link their 15000-cent fee to money entry M-1.
        for (const char* id : {"E-1", "E-2"}) {
            _rodeo::EntryRow entry;
            entry.entryID = QString::fromLatin1(id);
            entry.contestantID = QStringLiteral("C-2");
            entry.contestant = QStringLiteral("Sean Hara");
            entry.rodeo = QStringLiteral("Cody Stampede");
            entry.entriesClose = QDateTime(QDate(2025, 6, 20), QTime(17, 0));
            entry.feeCents = 15000;
            entry.feeMoneyID = QStringLiteral("M-1");
            ASSERT_TRUE(data->AddEntry(entry));
        }
    }

    // Refuses the copy at inspection and at restore, naming every text of names, and leaves the book as it was.
    void expectRefused(const QString& copy, const QStringList& names)
    {
        QString failure;
        // Every refusal through this helper is reported as Damaged, and each listed name must
        // appear in the message.
        EXPECT_EQ(archive->inspect(copy, QString(), nullptr, &failure), CopyCheck::Damaged);
        for (const QString& name : names)
            EXPECT_TRUE(failure.contains(name)) << name.toStdString() << " in: " << failure.toStdString();

        // A SHA-256 of the book's bytes taken before the restore is compared afterwards, so any
        // change to the file shows.
        const QByteArray before = QCryptographicHash::hash(fileBytes(databasePath()), QCryptographicHash::Sha256);
        QString kept;
        failure.clear();
        EXPECT_FALSE(archive->restore(copy, QString(), &kept, &failure));
        for (const QString& name : names)
            EXPECT_TRUE(failure.contains(name)) << name.toStdString() << " in: " << failure.toStdString();
        // The message stays under 2000 characters however many problems the copy has.
        EXPECT_LT(failure.size(), 2000) << "a message the restore dialog can show";
        EXPECT_EQ(QCryptographicHash::hash(fileBytes(databasePath()), QCryptographicHash::Sha256), before)
            << "the book is unchanged";
        EXPECT_TRUE(kept.isEmpty());
        EXPECT_FALSE(QDir(folder()).exists(QStringLiteral("backups")));
        // No *.restoring file may be left in the book's folder.
        EXPECT_TRUE(QFileInfo(databasePath()).dir().entryList({QStringLiteral("*.restoring*")}, QDir::Files).isEmpty());
    }
};

TEST_F(CopyRowsTest, ACopyWithARowTheBookWouldNeverHoldIsRefusedNamingTheRowWithNothingChanged)
{
    // The engine of the copies does not hold rows to their checks on its own: the copies are written past them.
    struct Case {
        const char* name;
        QString statement;
        QStringList names;
    };
    // Some worked numbers: 100000000000 cents is 1,000,000,000.00, one cent above the
    // 999,999,999.99 the message names; hex doubles a zeroblob's length, so 5000000 bytes give ten
    // million characters of notes, and 30, 60 and 40 bytes give the 60, 120 and 80 characters
    // quoted. The engine reads 9e999 as infinity, which the message reports as Inf.
    const QList<Case> cases{
        {"a negative amount",
         "UPDATE tblMoney SET AmountCents = -500000 WHERE MoneyID = 'M-2'",
         {"tblMoney row M-2", "AmountCents", "-500000"}},
        {"an amount in words", "UPDATE tblMoney SET AmountCents = 'lots' WHERE MoneyID = 'M-2'", {"M-2", "'lots'"}},
        {"the largest integer as an amount",
         "UPDATE tblMoney SET AmountCents = 9223372036854775807 WHERE MoneyID = 'M-2'",
         {"M-2", "AmountCents", "9223372036854775807"}},
        {"an amount a cent over the limit",
         "UPDATE tblMoney SET AmountCents = 100000000000 WHERE MoneyID = 'M-2'",
         {"M-2", "AmountCents", "999,999,999.99"}},
        {"a fractional amount", "UPDATE tblMoney SET AmountCents = 12.5 WHERE MoneyID = 'M-2'", {"M-2", "12.5"}},
        {"miles in words", "UPDATE tblMoney SET Miles = 'far' WHERE MoneyID = 'M-2'", {"M-2", "Miles", "'far'"}},
        {"a money entry of nobody",
         "UPDATE tblMoney SET ContestantID = 'nobody' WHERE MoneyID = 'M-2'",
         {"M-2", "ContestantID", "nobody"}},
        {"a money category the book does not have",
         "UPDATE tblMoney SET Category = 'Lottery' WHERE MoneyID = 'M-2'",
         {"M-2", "Category", "Lottery"}},
        {"ten million characters of notes",
         "UPDATE tblScores SET Notes = hex(zeroblob(5000000)) WHERE ScoreID = 'S-3'",
         {"tblScores row S-3", "Notes", "10000000"}},
        {"points in words", "UPDATE tblScores SET PointScore = 'lots' WHERE ScoreID = 'S-4'", {"S-4", "PointScore"}},
        {"an infinite time",
         "UPDATE tblScores SET TimeScore = 9e999 WHERE ScoreID = 'S-5'",
         {"S-5", "TimeScore", "Inf"}},
        {"a prize in words", "UPDATE tblScores SET AwardAmount = 'lots' WHERE ScoreID = 'S-6'", {"S-6", "AwardAmount"}},
        {"an infinite prize",
         "UPDATE tblScores SET AwardAmount = -9e999 WHERE ScoreID = 'S-6'",
         {"S-6", "AwardAmount", "Inf"}},
        {"a prize over the limit",
         "UPDATE tblScores SET AwardAmount = 1000000000.00 WHERE ScoreID = 'S-6'",
         {"S-6", "AwardAmount", "999,999,999.99"}},
        {"a negative prize over the limit",
         "UPDATE tblScores SET AwardAmount = -1e15 WHERE ScoreID = 'S-6'",
         {"S-6", "AwardAmount"}},
        {"a blob in a contestant's city",
         "UPDATE tblContestants SET City = X'00FF10' WHERE ContestantID = 'C-2'",
         {"tblContestants row C-2", "City", "binary"}},
        {"a blob as a prize", "UPDATE tblScores SET AwardAmount = X'00' WHERE ScoreID = 'S-8'", {"S-8", "binary"}},
        {"a day that no calendar has",
         "UPDATE tblScores SET EventDate = '9999-99-99' WHERE ScoreID = 'S-9'",
         {"S-9", "EventDate", "9999-99-99"}},
        {"the thirtieth of February",
         "UPDATE tblScores SET EventDate = '2026-02-30T00:00:00' WHERE ScoreID = 'S-9'",
         {"S-9", "2026-02-30"}},
        {"a year before 100",
         "UPDATE tblScores SET EventDate = '0050-06-01T00:00:00' WHERE ScoreID = 'S-9'",
         {"S-9", "0050"}},
        {"a date that is a number", "UPDATE tblMoney SET EntryDate = 2026 WHERE MoneyID = 'M-2'", {"M-2", "EntryDate"}},
        {"a score of a contestant that does not exist",
         "UPDATE tblScores SET ContestantID = 'Z-9' WHERE ScoreID = 'S-10'",
         {"S-10", "ContestantID", "Z-9"}},
        {"a score of no contestant",
         "UPDATE tblScores SET ContestantID = NULL WHERE ScoreID = 'S-10'",
         {"S-10", "ContestantID"}},
        {"an event name longer than its column",
         "UPDATE tblEvents SET EventName = hex(zeroblob(30)) WHERE ID = 3",
         {"tblEvents row 3", "EventName", "60"}},
        {"a money category of a third kind",
         "UPDATE tblMoneyCategories SET Kind = 'Gift' WHERE Category = 'Fuel'",
         {"tblMoneyCategories", "Fuel", "Kind", "Gift"}},
        {"a season starting in the thirteenth month",
         "UPDATE tblSettings SET Value = '13' WHERE Name = 'SeasonStartMonth'",
         {"tblSettings", "SeasonStartMonth", "'13'"}},
        {"a mileage rate in words",
         "UPDATE tblSettings SET Value = 'cheap' WHERE Name = 'MileageRate'",
         {"tblSettings", "MileageRate", "cheap"}},
        {"a negative entry fee",
         "UPDATE tblEntries SET FeeCents = -100 WHERE EntryID = 'E-2'",
         {"tblEntries row E-2", "FeeCents", "-100"}},
        {"an entry fee a cent over the limit",
         "UPDATE tblEntries SET FeeCents = 100000000000 WHERE EntryID = 'E-2'",
         {"E-2", "FeeCents", "999,999,999.99"}},
        {"an entry fee in words", "UPDATE tblEntries SET FeeCents = 'lots' WHERE EntryID = 'E-2'", {"E-2", "'lots'"}},
        {"an entry status of no list",
         "UPDATE tblEntries SET Status = 'Won' WHERE EntryID = 'E-2'",
         {"E-2", "Status", "'Won'"}},
        {"no entry status", "UPDATE tblEntries SET Status = '' WHERE EntryID = 'E-2'", {"E-2", "Status", "''"}},
        {"slack neither yes nor no", "UPDATE tblEntries SET Slack = 2 WHERE EntryID = 'E-2'", {"E-2", "Slack"}},
        {"an entry closing on the thirtieth of February",
         "UPDATE tblEntries SET EntriesClose = '2026-02-30T00:00:00' WHERE EntryID = 'E-2'",
         {"E-2", "EntriesClose", "2026-02-30"}},
        {"a performance in words",
         "UPDATE tblEntries SET Performance = 'soon' WHERE EntryID = 'E-2'",
         {"E-2", "Performance", "soon"}},
        {"an entry of a contestant that does not exist",
         "UPDATE tblEntries SET ContestantID = 'Z-9' WHERE EntryID = 'E-2'",
         {"E-2", "ContestantID", "Z-9"}},
        {"an entry of no rodeo", "UPDATE tblEntries SET Rodeo = '' WHERE EntryID = 'E-2'", {"E-2", "Rodeo", "''"}},
        {"a rodeo's name longer than its column",
         "UPDATE tblEntries SET Rodeo = hex(zeroblob(60)) WHERE EntryID = 'E-2'",
         {"E-2", "Rodeo", "120"}},
        {"an entry identifier the counter has not reached",
         "UPDATE tblEntries SET EntryID = 'E-99' WHERE EntryID = 'E-2'",
         {"tblEntries", "E-99"}},
        {"a fee linked to a money entry the counter has not reached",
         "UPDATE tblEntries SET FeeMoneyID = 'M-50' WHERE EntryID = 'E-2'",
         {"tblMoney", "M-50"}},
        {"an owner's name longer than its column",
         "UPDATE tblConfig SET Owner = hex(zeroblob(40))",
         {"tblConfig", "Owner", "80"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        expectRefused(alteredCopy({QStringLiteral("PRAGMA ignore_check_constraints = ON;"), c.statement}), c.names);
    }
}

TEST_F(CopyRowsTest, ACopyWithARateOrADistanceTheBookWouldNeverHoldIsRefusedNamingIt)
{
    // A Mileage money entry M-3 for C-2 with a km unit, so the rate and distance rules have a row
    // to spoil.
    QStringList mileage{QStringLiteral("Sean Hara"),
                        QStringLiteral("Mileage"),
                        QStringLiteral("Calgary"),
                        QString(),
                        QString(),
                        QStringLiteral("M-3"),
                        QStringLiteral("C-2"),
                        QStringLiteral("Rodeo: Calgary Stampede"),
                        QStringLiteral("km")};
    ASSERT_TRUE(data->AddMoney(mileage, 8400, 200, 420, QDateTime(QDate(2025, 7, 2), QTime(0, 0))));
    // Two rates: 700 from 0100-01-01 and 420 from 2025-07-01.
    ASSERT_TRUE(data->SaveMileageRates({QDate(100, 1, 1), QDate(2025, 7, 1)}, {700, 420}));
    struct Case {
        const char* name;
        QString statement;
        QStringList names;
    };
    // The cases spoil the later rate's day or amount, add a rate before 0100-01-01, or delete
    // rates so that 0100-01-01 has none. A purpose of 51 zero bytes in hex is 102 characters long;
    // 'yd', a missing unit on a Mileage entry and 'km' on the entry fee M-2 break the unit rules.
    const QList<Case> cases{
        {"a rate from the thirtieth of February",
         "UPDATE tblMileageRates SET FromDate = '2025-02-30' WHERE FromDate = '2025-07-01'",
         {"tblMileageRates row 2025-02-30", "FromDate"}},
        {"a rate from a day that is words",
         "UPDATE tblMileageRates SET FromDate = 'July' WHERE FromDate = '2025-07-01'",
         {"tblMileageRates row July", "FromDate"}},
        {"a rate from a day with a time",
         "UPDATE tblMileageRates SET FromDate = '2025-07-01T00:00:00' WHERE FromDate = '2025-07-01'",
         {"tblMileageRates", "2025-07-01T00:00:00"}},
        {"a rate from a number",
         "UPDATE tblMileageRates SET FromDate = 20250701 WHERE FromDate = '2025-07-01'",
         {"tblMileageRates", "20250701"}},
        {"a rate before the earliest day",
         "INSERT INTO tblMileageRates (FromDate, RateTenthCents) VALUES ('0099-12-31', 700)",
         {"tblMileageRates row 0099-12-31", "FromDate"}},
        {"a rate of 0",
         "UPDATE tblMileageRates SET RateTenthCents = 0 WHERE FromDate = '2025-07-01'",
         {"tblMileageRates row 2025-07-01", "RateTenthCents"}},
        {"a rate beyond the largest",
         "UPDATE tblMileageRates SET RateTenthCents = 1000001 WHERE FromDate = '2025-07-01'",
         {"2025-07-01", "RateTenthCents", "1000001"}},
        {"a rate in words",
         "UPDATE tblMileageRates SET RateTenthCents = 'cheap' WHERE FromDate = '2025-07-01'",
         {"2025-07-01", "RateTenthCents", "'cheap'"}},
        {"a fractional rate",
         "UPDATE tblMileageRates SET RateTenthCents = 420.5 WHERE FromDate = '2025-07-01'",
         {"2025-07-01", "RateTenthCents", "420.5"}},
        {"no rate from the earliest day",
         "DELETE FROM tblMileageRates WHERE FromDate = '0100-01-01'",
         {"tblMileageRates", "no rate from 0100-01-01"}},
        {"no rates at all", "DELETE FROM tblMileageRates", {"tblMileageRates", "no rate from 0100-01-01"}},
        {"a distance in yards",
         "UPDATE tblMoney SET DistanceUnit = 'yd' WHERE MoneyID = 'M-3'",
         {"tblMoney row M-3", "DistanceUnit", "'yd'"}},
        {"a mileage entry without a unit",
         "UPDATE tblMoney SET DistanceUnit = NULL WHERE MoneyID = 'M-3'",
         {"tblMoney row M-3", "DistanceUnit", "Mileage"}},
        {"a unit on an entry fee",
         "UPDATE tblMoney SET DistanceUnit = 'km' WHERE MoneyID = 'M-2'",
         {"tblMoney row M-2", "DistanceUnit", "only a Mileage entry"}},
        {"a purpose longer than its column",
         "UPDATE tblMoney SET Purpose = hex(zeroblob(51)) WHERE MoneyID = 'M-3'",
         {"tblMoney row M-3", "Purpose", "102"}},
        {"a purpose that is binary",
         "UPDATE tblMoney SET Purpose = X'00FF' WHERE MoneyID = 'M-3'",
         {"tblMoney row M-3", "Purpose", "binary"}},
        {"a distance setting of no unit",
         "INSERT INTO tblSettings (Name, Value) VALUES ('DistanceUnit', 'Leagues')",
         {"tblSettings", "DistanceUnit", "'Leagues'"}},
        {"a tax form of no list",
         "INSERT INTO tblSettings (Name, Value) VALUES ('TaxForm', 'Form 1040')",
         {"tblSettings", "TaxForm", "'Form 1040'"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        expectRefused(alteredCopy({QStringLiteral("PRAGMA ignore_check_constraints = ON;"), c.statement}), c.names);
    }
}

TEST_F(CopyRowsTest, TheRefusalNamesTheFirstFewOffendingRowsOnly)
{
    // Every one of the forty scores gets the impossible date, so all forty rows are wrong at once.
    const QString copy = alteredCopy({QStringLiteral("PRAGMA ignore_check_constraints = ON;"),
                                      QStringLiteral("UPDATE tblScores SET EventDate = '9999-99-99';")});
    QString failure;
    EXPECT_EQ(archive->inspect(copy, QString(), nullptr, &failure), CopyCheck::Damaged);
    // The message lists S-1, stops before S-40 and says there are more.
    EXPECT_TRUE(failure.contains(QStringLiteral("S-1:"))) << failure.toStdString();
    EXPECT_FALSE(failure.contains(QStringLiteral("S-40:"))) << failure.toStdString();
    EXPECT_TRUE(failure.contains(QStringLiteral("more"))) << failure.toStdString();
}

TEST_F(CopyRowsTest, ACopyHoldingWhatTheBookItselfHoldsIsRestored)
{
    // Undated scores and entries, amounts and prizes at their limits, a contestant deleted with their scores and
    // money left in the book, moments written with an offset by earlier versions, notes filling their column.
    prompt.answers = {UserPrompt::Answer::Yes};
    // A Yes is queued before the deletion; the contestant row goes, while C-2's scores and money
    // stay in the book.
    ASSERT_TRUE(data->DeleteContestant(QStringLiteral("C-2")));
    // The statements set values at the edges of what the checks allow: null and empty dates, dates
    // with Z and +02:00 offsets, the first and last allowed moments, prizes of plus and minus
    // 999,999,999.99, 254 characters of notes, and 99999999999 cents, which is 999,999,999.99.
    const QString copy = alteredCopy({
        QStringLiteral("UPDATE tblScores SET EventDate = NULL WHERE ScoreID = 'S-1';"),
        QStringLiteral("UPDATE tblScores SET EventDate = '' WHERE ScoreID = 'S-2';"),
        QStringLiteral("UPDATE tblScores SET EventDate = '2025-03-04T10:00:00Z' WHERE ScoreID = 'S-3';"),
        QStringLiteral("UPDATE tblScores SET EventDate = '2025-03-05T10:00:00+02:00' WHERE ScoreID = 'S-4';"),
        QStringLiteral("UPDATE tblScores SET EventDate = '0100-01-01T00:00:00' WHERE ScoreID = 'S-5';"),
        QStringLiteral("UPDATE tblScores SET EventDate = '9999-12-31T23:59:59' WHERE ScoreID = 'S-6';"),
        QStringLiteral("UPDATE tblScores SET AwardAmount = 999999999.99 WHERE ScoreID = 'S-7';"),
        QStringLiteral("UPDATE tblScores SET AwardAmount = -999999999.99 WHERE ScoreID = 'S-8';"),
        QStringLiteral("UPDATE tblScores SET AwardAmount = NULL, PointScore = NULL WHERE ScoreID = 'S-9';"),
        QStringLiteral("UPDATE tblScores SET Notes = substr(hex(zeroblob(127)), 1, 254) WHERE ScoreID = 'S-10';"),
        QStringLiteral("UPDATE tblScores SET ContestantID = 'SV-01' WHERE ScoreID = 'S-11';"),
        QStringLiteral("UPDATE tblMoney SET AmountCents = 99999999999, EntryDate = NULL WHERE MoneyID = 'M-1';"),
        QStringLiteral("UPDATE tblMoney SET ScoreID = '', EntryDate = '' WHERE MoneyID = 'M-2';"),
        QStringLiteral("UPDATE tblEntries SET FeeCents = 99999999999, EntriesClose = NULL, Slack = 1, "
                       "Status = 'Drawn out', Deadline = '2025-06-21T08:00:00' WHERE EntryID = 'E-1';"),
        QStringLiteral(
            "UPDATE tblEntries SET FeeCents = 0, FeeMoneyID = NULL, ScoreID = 'S-40' WHERE EntryID = 'E-2';"),
    });
    EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) FROM tblContestants WHERE ContestantID = 'C-2'")).toInt(), 0);
    QString kept;
    QString failure;
    ASSERT_TRUE(archive->restore(copy, QString(), &kept, &failure)) << failure.toStdString();
    // Thirty-nine of the forty scores still belong to C-2, because S-11 was moved to SV-01.
    EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) FROM tblScores WHERE ContestantID = 'C-2'")).toInt(), 39);
    EXPECT_EQ(scalar(QStringLiteral("SELECT AmountCents FROM tblMoney WHERE MoneyID = 'M-1'")).toLongLong(),
              99999999999LL);
    // Both entries stay with C-2: E-1 at the largest fee and E-2 at 0.
    EXPECT_EQ(scalar(QStringLiteral("SELECT group_concat(EntryID || ' ' || ContestantID || ' ' || FeeCents, ', ') "
                                    "FROM tblEntries")),
              QStringLiteral("E-1 C-2 99999999999, E-2 C-2 0"));
}

TEST_F(CopyRowsTest, ACopyOfAnEarlierVersionIsHeldToTheRulesOfTheColumnsItHas)
{
    // For each of versions 0 to 4, a database is installed at that version, given one contestant
    // and two scores in columns every version has, and must pass; a copy of it with S-2's date
    // spoiled must be refused naming that row.
    for (const int version : {0, 1, 2, 3, 4}) {
        SCOPED_TRACE(version);
        const QString good = copyPath(QStringLiteral("old-%1.mdb").arg(version));
        EngineError error;
        ASSERT_TRUE(DatabaseSchema::installVersion(good, DatabasePassword::read(), version, &error))
            << error.description.toStdString();
        {
            Connection copy(good, DatabasePassword::read());
            ASSERT_TRUE(copy.open());
            ASSERT_TRUE(copy.execute(QStringLiteral("INSERT INTO tblContestants (ContestantID, Contestant) VALUES "
                                                    "('C-1', 'Sean Hara');")));
            ASSERT_TRUE(copy.execute(QStringLiteral(
                "INSERT INTO tblScores (ScoreID, ContestantID, Contestant, PointScore, TimeScore, AwardAmount, "
                "EventDate) VALUES ('S-1', 'C-1', 'Sean Hara', 81.5, 0, 125.5, '2025-03-01T00:00:00'), "
                "('S-2', 'C-1', 'Sean Hara', 0, 14.2, 0, NULL);")));
        }
        QString failure;
        EXPECT_EQ(archive->inspect(good, QString(), nullptr, &failure), CopyCheck::Good) << failure.toStdString();

        const QString bad = copyPath(QStringLiteral("old-bad-%1.mdb").arg(version));
        ASSERT_TRUE(QFile::copy(good, bad));
        {
            Connection copy(bad, DatabasePassword::read());
            ASSERT_TRUE(copy.open());
            ASSERT_TRUE(copy.execute(QStringLiteral("UPDATE tblScores SET EventDate = '9999-99-99' WHERE ScoreID = "
                                                    "'S-2';")));
        }
        expectRefused(bad, {QStringLiteral("tblScores row S-2"), QStringLiteral("EventDate")});
    }
}

TEST_F(RecordBookCopyTest, AFileThatCannotBeACopyIsNamedForWhatItIs)
{
    // CSV lines repeat until there are at least 4096 bytes, then are cut to exactly 4096, so the
    // file's size alone is a whole page.
    QByteArray text;
    while (text.size() < 4096)
        text += "Name,City,Points\r\nSean Hara,Cody,81.5\r\n";
    text.truncate(4096);
    // The plain header "SQLite format 3" and its zero byte take 16 bytes, and 4080 filler bytes
    // bring the file to 4096.
    QByteArray plainDatabase = QByteArray("SQLite format 3") + '\0' + QByteArray(4096 - 16, '\1');
    struct Case {
        const char* name;
        QByteArray bytes;
        QString says;
    };
    // The other sizes: 700 bytes is less than a page, and 4096 + 100 = 4196 is one page with 100
    // bytes over.
    const QList<Case> cases{
        {"an empty file", QByteArray(), "empty"},
        {"a text file", text, "text file"},
        {"a plain database", plainDatabase, "not encrypted"},
        {"shorter than a page", QByteArray(700, '\x93'), "shorter than"},
        {"not a whole number of pages", QByteArray(4096 + 100, '\x93'), "whole number of pages"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        writeFile(copyPath(QStringLiteral("odd.mdb")), c.bytes);
        QString failure;
        EXPECT_EQ(archive->inspect(copyPath(QStringLiteral("odd.mdb")), QString(), nullptr, &failure),
                  CopyCheck::NotARecordBookCopy);
        EXPECT_TRUE(failure.contains(c.says)) << failure.toStdString();
    }
    // Whole pages of what may be another password's encryption: the password decides.
    QByteArray noise(4096, '\0');
    // The index formula fills one 4096-byte page with bytes that vary by position, so the file
    // shows none of the signs above; only trying the password can decide, and it reports
    // WrongPassword.
    for (int i = 0; i < noise.size(); ++i)
        noise[i] = static_cast<char>((i * 7919 + 13) % 251);
    writeFile(copyPath(QStringLiteral("odd.mdb")), noise);
    EXPECT_EQ(archive->inspect(copyPath(QStringLiteral("odd.mdb")), QString(), nullptr, nullptr),
              CopyCheck::WrongPassword);
}

TEST_F(RecordBookCopyTest, RestoreRefusesWhileAPasswordChangeHoldsTheBook)
{
    // A good backup exists and Ann Lee is added afterwards, so a restore that went through would
    // drop her.
    ASSERT_TRUE(archive->backUp(copyPath(), nullptr));
    ASSERT_TRUE(data->AddContestant(contestantText("Ann", "Lee", "C-3")).toBool());
    // Another process holds the record book's lock, as a running password change does.
    QString kept;
    QString failure;
    {
        // The lock is held only inside this block; the message is checked after the lock is
        // released.
        LockHolder changing(databasePath());
        ASSERT_TRUE(changing.isHolding());
        EXPECT_FALSE(archive->restore(copyPath(), QString(), &kept, &failure));
    }
    // The message names the password change as the reason, and three contestants show the book was
    // left as it was.
    EXPECT_TRUE(failure.contains(QStringLiteral("password change"))) << failure.toStdString();
    EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) FROM tblContestants")).toInt(), 3);
}
} // namespace
