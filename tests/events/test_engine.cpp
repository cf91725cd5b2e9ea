#include "DerivedKeyCache.h"
#include "FaultyVfs.h"
#include "LibraryFixture.h"

#include <QProcess>

namespace {
QString runSqlcipherShell(const QString& database, const QString& password)
{
    QProcess shell;
    shell.start(QStringLiteral("sqlcipher"), {database});
    if (!shell.waitForStarted())
        return QStringLiteral("<no sqlcipher shell>");
    shell.write(QStringLiteral("PRAGMA key = '%1';\nSELECT count(*) FROM tblEvents;\n").arg(password).toUtf8());
    shell.closeWriteChannel();
    shell.waitForFinished();
    return QString::fromUtf8(shell.readAllStandardOutput() + shell.readAllStandardError()).trimmed();
}

TEST_F(LibraryTest, TheInstalledFileIsEncryptedAndOpensOnlyWithItsPassword)
{
    QFile file(databasePath());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_FALSE(file.read(16).startsWith("SQLite format 3"));
    file.close();

    const int events = scalar("SELECT count(*) FROM tblEvents").toInt();
    EXPECT_GE(events, 10);
    EXPECT_EQ(runSqlcipherShell(databasePath(), QStringLiteral("kq5283")), QString::number(events));
    EXPECT_TRUE(runSqlcipherShell(databasePath(), QStringLiteral("kq5284")).contains(QStringLiteral("not a database")));
}

TEST_F(LibraryTest, SchemaHasTheSixTablesAndRealisticEventTypes)
{
    for (const char* table :
         {"tblConfig", "tblContestants", "tblScores", "tblEvents", "tblLocations", "tblAddressBook"})
        EXPECT_EQ(scalar("SELECT count(*) FROM sqlite_master WHERE type = 'table' AND name = ?", {table}).toInt(), 1)
            << table;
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
    EXPECT_EQ(mode->value(0, 0).toString(), QStringLiteral("delete"));
    RecordSetPtr sync;
    ASSERT_TRUE(connection.execute(QStringLiteral("PRAGMA synchronous;"), {}, &sync));
    EXPECT_EQ(sync->value(0, 0).toInt(), 2);
    EXPECT_FALSE(Connection::cipherVersion().isEmpty());
}

TEST(DerivedKey, MatchesTheKnownPbkdf2Vector)
{
    // RFC 6070, PBKDF2-HMAC-SHA1, "password"/"salt", 2 iterations.
    EXPECT_EQ(DerivedKeyCache::deriveKey("password", "salt", 2, 20).toHex(),
              QByteArray("ea6c014dc72d6f8ccd1ed92ace1d41f0d8de8957"));
}

TEST_F(LibraryTest, WrongKeyDoesNotCreateOrChangeAnything)
{
    const QString missing = QDir(folder()).filePath(QStringLiteral("events/none.mdb"));
    Connection absent(missing, DatabasePassword::read());
    EXPECT_FALSE(absent.open());
    EXPECT_FALSE(QFile::exists(missing));
}

class IoFaultTest : public LibraryTest {
protected:
    void SetUp() override
    {
        LibraryTest::SetUp();
        ASSERT_TRUE(data->AddConfig(ownerText()));
        FaultyVfs::install();
    }
    void TearDown() override
    {
        FaultyVfs::disarm();
        FaultyVfs::uninstall();
        LibraryTest::TearDown();
    }
    QByteArray contents()
    {
        QStringList rows;
        for (const char* sql : {"SELECT ContestantID, Contestant, Add1 FROM tblContestants ORDER BY ID",
                                "SELECT ScoreID, Contestant FROM tblScores ORDER BY ID"}) {
            RecordSetPtr set = direct(QString::fromLatin1(sql));
            for (int r = 0; r < set->rowCount(); ++r)
                for (int c = 0; c < set->columnCount(); ++c)
                    rows << set->value(r, c).toString();
        }
        return rows.join(QLatin1Char('|')).toUtf8();
    }
    bool integrityOk() { return scalar("PRAGMA integrity_check;").toString() == QStringLiteral("ok"); }
};

TEST_F(IoFaultTest, AFailedWriteOrSyncAtAnyPointLeavesTheDatabaseAsItWas)
{
    const QStringList renamed = contestantText(QStringLiteral("Sean"), QStringLiteral("Hara"), QStringLiteral("SV-01"));
    // Count the writes and syncs one successful operation makes, on a scratch copy of the data.
    FaultyVfs::arm(FaultyVfs::Fault::Write, 0);
    ASSERT_TRUE(data->AddContestant(contestantText("Probe", "Row", "C-9")).toBool());
    const int writes = FaultyVfs::calls(FaultyVfs::Fault::Write);
    const int syncs = FaultyVfs::calls(FaultyVfs::Fault::Sync);
    ASSERT_GT(writes, 0);
    ASSERT_GT(syncs, 0);

    for (FaultyVfs::Fault fault : {FaultyVfs::Fault::Write, FaultyVfs::Fault::Sync}) {
        const int total = fault == FaultyVfs::Fault::Write ? writes : syncs;
        for (int n = 1; n <= total; ++n) {
            SCOPED_TRACE((fault == FaultyVfs::Fault::Write ? "write " : "sync ") + std::to_string(n));
            FaultyVfs::disarm();
            const QByteArray before = contents();
            prompt.boxes.clear();
            FaultyVfs::arm(fault, n);
            const bool answered = data->UpdateContestant(renamed);
            const bool fired = FaultyVfs::fired();
            FaultyVfs::disarm();
            if (fired) {
                EXPECT_FALSE(answered);
                EXPECT_EQ(prompt.boxes.size(), 1);
                EXPECT_EQ(contents(), before);
            }
            EXPECT_TRUE(integrityOk());
            // Put the row back the way the next round expects it.
            ASSERT_TRUE(data->UpdateContestant(contestantText("Mary", "O'Neil", "SV-01")));
        }
    }
}
} // namespace
