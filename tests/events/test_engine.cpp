#include "DerivedKeyCache.h"
#include "FaultyVfs.h"
#include "LibraryFixture.h"

#include <QProcess>

#include <sqlite3.h>

#include <functional>

namespace {
QString runSqlcipherShell(const QString& database, const QString& password)
{
    QProcess shell;
    shell.start(QStringLiteral("sqlcipher"), {database});
    if (!shell.waitForStarted())
        return QStringLiteral("<no sqlcipher shell>");
    shell.write(QStringLiteral("PRAGMA key = '%1';\nSELECT count(*) FROM tblEvents;\n").arg(password).toUtf8());
    // Closing the input lets the shell reach end of file and exit, which waitForFinished waits
    // for.
    shell.closeWriteChannel();
    shell.waitForFinished();
    return QString::fromUtf8(shell.readAllStandardOutput() + shell.readAllStandardError()).trimmed();
}

TEST_F(LibraryTest, TheInstalledFileIsEncryptedAndOpensOnlyWithItsPassword)
{
    QFile file(databasePath());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // An unencrypted SQLite file starts with this header text, so its absence from the first 16
    // bytes shows that the pages are encrypted.
    EXPECT_FALSE(file.read(16).startsWith("SQLite format 3"));
    file.close();

    const int events = scalar("SELECT count(*) FROM tblEvents").toInt();
    EXPECT_GE(events, 10);
    // The shell must print exactly the library's count with one password. With the other, which
    // differs only in its last character, it must report SQLite's "not a database" error.
    EXPECT_EQ(runSqlcipherShell(databasePath(), QStringLiteral("kq5283")), QString::number(events));
    EXPECT_TRUE(runSqlcipherShell(databasePath(), QStringLiteral("kq5284")).contains(QStringLiteral("not a database")));
}

TEST_F(LibraryTest, SchemaHasTheSixTablesAndRealisticEventTypes)
{
    for (const char* table :
         {"tblConfig", "tblContestants", "tblScores", "tblEvents", "tblLocations", "tblAddressBook"})
        EXPECT_EQ(scalar("SELECT count(*) FROM sqlite_master WHERE type = 'table' AND name = ?", {table}).toInt(), 1)
            << table;
    // Walks the whole record set from moveFirst until isEOF. The check below only needs each
    // expected name present, so extra events and their order don't matter.
    RecordSetPtr events = data->LoadEvents();
    QStringList names;
    for (events->moveFirst(); !events->isEOF(); events->moveNext())
        names << events->field(QStringLiteral("EventName")).toString();
    for (const char* expected : {"Bareback Riding", "Bull Riding", "Barrel Racing", "Team Roping - Heading",
                                 "Team Roping - Heeling", "Goat Tying", "Pole Bending", "Mutton Bustin'"})
        EXPECT_TRUE(names.contains(QString::fromUtf8(expected))) << expected;
}

TEST_F(LibraryTest, EngineRefusesEmptyStatementsAndWritesWithFullSyncRollbackJournal)
{
    Connection connection(databasePath(), DatabasePassword::read());
    ASSERT_TRUE(connection.open());
    EXPECT_FALSE(connection.execute(QString()));
    EXPECT_NE(connection.lastError().number, 0);
    EXPECT_FALSE(connection.lastError().description.isEmpty());
    RecordSetPtr mode;
    ASSERT_TRUE(connection.execute(QStringLiteral("PRAGMA journal_mode;"), {}, &mode));
    mode->moveFirst();
    // "delete" is SQLite's rollback-journal mode that removes the journal at commit, and
    // synchronous 2 is FULL.
    EXPECT_EQ(mode->value(0, 0).toString(), QStringLiteral("delete"));
    RecordSetPtr sync;
    ASSERT_TRUE(connection.execute(QStringLiteral("PRAGMA synchronous;"), {}, &sync));
    EXPECT_EQ(sync->value(0, 0).toInt(), 2);
    EXPECT_FALSE(Connection::cipherVersion().isEmpty());
}

// A result stores each column's repeated values once: every cell still reads back as stored, with its own type, in
// columns that repeat, that never repeat, and that stop repeating after the first rows (past the reader's trial).
TEST_F(LibraryTest, EveryCellReadsBackAsStoredWhetherItsValueRepeatsOrNot)
{
    Connection connection(databasePath(), DatabasePassword::read());
    ASSERT_TRUE(connection.open());
    ASSERT_TRUE(connection.execute(QStringLiteral("CREATE TABLE probe (n INTEGER, word TEXT, unique_word TEXT, "
                                                  "amount REAL, moment DATETIME, late TEXT, data BLOB);")));
    ASSERT_TRUE(connection.beginTrans());
    constexpr int kRows = 3000;
    // Gives the same row for n when inserting and when checking. For n = 6: 6 % 7 isn't 0, so the
    // integer is 6 % 5 = 1, and the word is words[6 % 5] = "Ogden". The amount is 1.5, since 6 is
    // even and divisible by 3. The day is 1 + 6 % 28 = 7, written as 07, and 6 % 4 = 2 gives the
    // blob "b". The word list holds both a null string and an empty one, which must stay apart.
    auto expected = [](int n) {
        const QVariantList words = {QStringLiteral("Cody"), QStringLiteral("Ogden"), QStringLiteral("José"),
                                    QVariant(QMetaType(QMetaType::QString)), QStringLiteral("")};
        return QVariantList{
            n % 7 == 0 ? QVariant(n) : QVariant(n % 5),
            words.at(n % words.size()),
            QStringLiteral("S-%1").arg(n),
            n % 2 == 0 ? QVariant(n % 3 == 0 ? 1.5 : 0.0) : QVariant(n / 100.0),
            QStringLiteral("2024-05-%1T00:00:00").arg(1 + n % 28, 2, 10, QLatin1Char('0')),
            // Repeats for the first rows only, then never again.
            n < 1000 ? QStringLiteral("same") : QStringLiteral("late %1").arg(n),
            n % 4 == 0 ? QVariant(QByteArray("\x00\x01", 2)) : QVariant(QByteArray("b")),
        };
    };
    for (int n = 0; n < kRows; ++n) {
        ASSERT_TRUE(connection.execute(QStringLiteral("INSERT INTO probe VALUES (?, ?, ?, ?, ?, ?, ?);"), expected(n)));
    }
    ASSERT_TRUE(connection.commitTrans());
    RecordSetPtr rows;
    ASSERT_TRUE(connection.execute(QStringLiteral("SELECT * FROM probe ORDER BY rowid;"), {}, &rows));
    ASSERT_EQ(rows->rowCount(), kRows);
    for (int n = 0; n < kRows; ++n) {
        const QVariantList want = expected(n);
        EXPECT_EQ(rows->value(n, 0).toLongLong(), want.at(0).toLongLong()) << n;
        EXPECT_EQ(rows->value(n, 0).typeId(), QMetaType::LongLong);
        // Null and empty text both give an empty toString, so nullness is compared on its own.
        EXPECT_EQ(rows->value(n, 1).isNull(), want.at(1).isNull()) << n;
        EXPECT_EQ(rows->value(n, 1).toString(), want.at(1).toString()) << n;
        EXPECT_EQ(rows->value(n, 2).toString(), want.at(2).toString()) << n;
        // REAL affinity keeps whole values such as 0.0 as doubles, so the type must be Double on
        // every row.
        EXPECT_EQ(rows->value(n, 3).typeId(), QMetaType::Double);
        EXPECT_EQ(rows->value(n, 3).toDouble(), want.at(3).toDouble()) << n;
        EXPECT_EQ(rows->value(n, 4).toDateTime(), QDateTime::fromString(want.at(4).toString(), Qt::ISODate)) << n;
        EXPECT_EQ(rows->value(n, 5).toString(), want.at(5).toString()) << n;
        EXPECT_EQ(rows->value(n, 6).toByteArray(), want.at(6).toByteArray()) << n;
        // Stops at the first failing row, so a broken column reports once instead of 3000 times.
        if (HasFailure())
            break;
    }
}

TEST(DerivedKey, MatchesTheKnownPbkdf2Vector)
{
    // RFC 6070, PBKDF2-HMAC-SHA1, "password"/"salt", 2 iterations.
    EXPECT_EQ(DerivedKeyCache::deriveKey("password", "salt", 2, 20).toHex(),
              QByteArray("ea6c014dc72d6f8ccd1ed92ace1d41f0d8de8957"));
}

TEST_F(LibraryTest, WrongKeyDoesNotCreateOrChangeAnything)
{
    // The file's bytes and the folder's file list are taken first, so any write, journal or new
    // file left by the wrong key shows in the comparisons below.
    const QByteArray before = fileBytes(databasePath());
    const QStringList filesBefore = QDir(folder() + QStringLiteral("/events")).entryList(QDir::Files);
    Connection wrong(databasePath(), QStringLiteral("kq5284"));
    EXPECT_FALSE(wrong.open());
    EXPECT_EQ(wrong.lastError().number, SQLITE_NOTADB);
    EXPECT_FALSE(wrong.isOpen());
    EXPECT_FALSE(wrong.execute(QStringLiteral("CREATE TABLE intruder(x);")));
    EXPECT_EQ(fileBytes(databasePath()), before);
    EXPECT_EQ(QDir(folder() + QStringLiteral("/events")).entryList(QDir::Files), filesBefore);

    // A missing file is not created either.
    const QString missing = QDir(folder()).filePath(QStringLiteral("events/none.mdb"));
    // Even with the right password, opening a path that doesn't exist must fail rather than create
    // an empty database.
    Connection absent(missing, DatabasePassword::read());
    EXPECT_FALSE(absent.open());
    EXPECT_FALSE(QFile::exists(missing));
}

// Every write operation, failed at each of its own writes and syncs in turn: the fault must fire, the operation
// must answer false, and the database must hold exactly what it held before.
class IoFaultTest : public LibraryTest {
protected:
    // Seeds contestant C-2, score S-1 and address A-1, which the updates and deletes below name.
    // The file is snapshotted before the fault VFS is installed, so the snapshot comes from
    // ordinary I/O.
    void SetUp() override
    {
        LibraryTest::SetUp();
        ASSERT_TRUE(data->AddConfig(ownerText()));
        ASSERT_TRUE(data->AddContestant(contestantText("Sean", "Hara", "C-2")).toBool());
        ASSERT_TRUE(data->AddScore(scoreText("S-1", "C-2", "Sean Hara"), 81.5f, 0, 250, QDateTime::currentDateTime()));
        QStringList address(18);
        address[0] = QStringLiteral("Ann");
        address[2] = QStringLiteral("Lee");
        address[17] = QStringLiteral("A-1");
        ASSERT_TRUE(data->AddAddress(address));
        m_pristine = fileBytes(databasePath());
        FaultyVfs::install();
    }
    void TearDown() override
    {
        FaultyVfs::disarm();
        FaultyVfs::uninstall();
        LibraryTest::TearDown();
    }
    // Truncates and rewrites the whole file, so each run starts from identical bytes even after a
    // run that grew the file.
    void restorePristineFile()
    {
        QFile file(databasePath());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        ASSERT_EQ(file.write(m_pristine), m_pristine.size());
    }
    // Joins every cell of five tables, each ordered by ID, into one string, so one comparison
    // covers every row and column.
    QString contents()
    {
        QStringList rows;
        for (const char* table : {"tblConfig", "tblContestants", "tblScores", "tblAddressBook", "tblEvents"}) {
            RecordSetPtr set = direct(QStringLiteral("SELECT * FROM %1 ORDER BY ID").arg(QLatin1String(table)));
            for (int r = 0; r < set->rowCount(); ++r)
                for (int c = 0; c < set->columnCount(); ++c)
                    rows << set->value(r, c).toString();
        }
        return rows.join(QLatin1Char('|'));
    }
    bool integrityOk() { return scalar("PRAGMA integrity_check;").toString() == QStringLiteral("ok"); }

    QByteArray m_pristine;
};

TEST_F(IoFaultTest, AFailedWriteOrSyncAtAnyPointOfEveryWriteLeavesTheDatabaseAsItWas)
{
    struct Operation {
        const char* name;
        std::function<bool(rodeo&)> run;
    };
    const QDateTime when = QDateTime::currentDateTime();
    QStringList address(18);
    address[0] = QStringLiteral("Bo");
    address[17] = QStringLiteral("A-1");
    const std::vector<Operation> operations{
        {"AddConfig", [](rodeo& r) { return r.AddConfig(ownerText()); }},
        {"UpdateConfig", [](rodeo& r) { return r.UpdateConfig(ownerText("Jo", "Ray")); }},
        {"AddContestant", [](rodeo& r) { return r.AddContestant(contestantText("Ann", "Lee", "C-3")).toBool(); }},
        {"UpdateContestant", [](rodeo& r) { return r.UpdateContestant(contestantText("Sam", "Hara", "C-2")); }},
        {"DeleteContestant", [](rodeo& r) { return r.DeleteContestant(QStringLiteral("C-2")); }},
        {"AddScore", [&](rodeo& r) { return r.AddScore(scoreText("S-2", "C-2", "Sean Hara"), 1, 0, 0, when); }},
        {"UpdateScores", [&](rodeo& r) { return r.UpdateScores(scoreText("C-2", "S-1", "Sean Hara"), 2, 0, 0, when); }},
        {"DeleteScore", [](rodeo& r) { return r.DeleteScore(QStringLiteral("S-1")); }},
        {"AddAddress", [&](rodeo& r) { return r.AddAddress(address); }},
        {"UpdateAddressBook", [&](rodeo& r) { return r.UpdateAddressBook(address); }},
        {"DeleteAddress", [](rodeo& r) { return r.DeleteAddress(QStringLiteral("A-1")); }},
    };
    for (const Operation& operation : operations) {
        SCOPED_TRACE(operation.name);
        // Count the writes and syncs of this very operation on the pristine file.
        restorePristineFile();
        const QString before = contents();
        prompt.answers = {UserPrompt::Answer::Yes};
        // Armed at 0, the run must still succeed, and the VFS's call counts then give the number
        // of writes and syncs to fail below.
        FaultyVfs::arm(FaultyVfs::Fault::Write, 0);
        ASSERT_TRUE(operation.run(*data));
        const int writes = FaultyVfs::calls(FaultyVfs::Fault::Write);
        const int syncs = FaultyVfs::calls(FaultyVfs::Fault::Sync);
        FaultyVfs::disarm();
        ASSERT_GT(writes, 0);
        ASSERT_GT(syncs, 0);
        // If the operation changed nothing, matching contents after a failed run would prove
        // nothing.
        ASSERT_NE(contents(), before) << "the counted run must change something";

        // Fails write 1 up to the last write, then sync 1 up to the last sync. With 4 writes and 2
        // syncs, that is 6 runs of the operation, each from the pristine bytes.
        for (FaultyVfs::Fault fault : {FaultyVfs::Fault::Write, FaultyVfs::Fault::Sync}) {
            const int total = fault == FaultyVfs::Fault::Write ? writes : syncs;
            for (int n = 1; n <= total; ++n) {
                SCOPED_TRACE((fault == FaultyVfs::Fault::Write ? "write " : "sync ") + std::to_string(n));
                restorePristineFile();
                prompt.boxes.clear();
                prompt.answers = {UserPrompt::Answer::Yes};
                FaultyVfs::arm(fault, n);
                const bool answered = operation.run(*data);
                // fired confirms that the nth call was reached, so a run that ended early can't
                // pass unchecked.
                const bool fired = FaultyVfs::fired();
                FaultyVfs::disarm();
                EXPECT_TRUE(fired);
                EXPECT_FALSE(answered);
                // One box: the failure report, or for a delete (which reports nothing itself) its question.
                EXPECT_EQ(prompt.boxes.size(), 1);
                // Matching the counted run's starting contents and passing integrity_check shows
                // that a failure at any call rolls back fully.
                EXPECT_EQ(contents(), before);
                EXPECT_TRUE(integrityOk());
            }
        }
    }
}
} // namespace
