/*
 * Checks how a record book is upgraded between schema versions, how money entries and settings are
 * stored, and how a backup is restored. The BookTest fixture replaces the fixture's book with one
 * built at a chosen version, fills it with rows, and turns tables or query results into '|'-joined
 * strings so that a book before and after an operation can be compared as text. The fault tests
 * first run an upgrade or restore cleanly with FaultyVfs armed at zero, to count its writes and
 * syncs. They then rerun it from the same starting bytes, failing or killing the process at each
 * counted call in turn. FaultyVfs is installed, armed, disarmed and uninstalled in that order.
 * Messages shown to the user are read back from the fixture's prompt recorder.
 */
#include "DatabaseSchema.h"
#include "FaultyVfs.h"
#include "LibraryArchive.h"
#include "LibraryFixture.h"
#include "SchemaUpgrade.h"

#include <QDirIterator>

#include <cmath>
#include <limits>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {
// Every table a version-0 book has; each upgrade and restore must keep the rows of all of them
// unchanged.
const QStringList kFirstVersionTables{"tblConfig", "tblContestants", "tblScores",
                                      "tblEvents", "tblLocations",   "tblAddressBook"};

// Builds the seven-field list that AddMoney and UpdateMoney take. Index 3 holds the score
// identifier (the update below sets it to S-9 and reads S-9 back) and is left empty here; index 5
// is the money identifier and index 6 the contestant identifier.
QStringList moneyText(const QString& moneyId, const QString& category, const QString& contestantId = "C-2",
                      const QString& contestant = "Sean Hara")
{
    // Seven empty strings, so unset fields are empty rather than missing; a list of six is refused
    // by AddMoney further down.
    QStringList text(7);
    text[0] = contestant;
    text[1] = category;
    text[2] = QStringLiteral("Cody, WY");
    text[4] = QStringLiteral("paid at the office");
    text[5] = moneyId;
    text[6] = contestantId;
    return text;
}

// Each test works on a book made here, at the version it asks for, rather than on the build's copy.
class BookTest : public LibraryTest {
protected:
    // Deletes the book the fixture set up so that installVersion writes a new file at exactly the
    // given version.
    void makeBook(int version)
    {
        ASSERT_TRUE(QFile::remove(databasePath()));
        EngineError error;
        ASSERT_TRUE(DatabaseSchema::installVersion(databasePath(), DatabasePassword::read(), version, &error))
            << error.description.toStdString();
    }

    // A book as today's users have it: the owner, contestants, scores and addresses.
    void fillFirstVersionBook(int scores)
    {
        // The owner and the contestants go through the library, C-2 first and then C-3, which
        // later rows refer to.
        ASSERT_TRUE(data->AddConfig(ownerText()));
        ASSERT_TRUE(data->AddContestant(contestantText("Sean", "Hara", "C-2")).toBool());
        ASSERT_TRUE(data->AddContestant(contestantText("Ann", "O'Lee", "C-3")).toBool());
        // Scores are inserted with raw SQL in a single transaction, so that up to 250 rows reach
        // the file in one commit. The values vary by row: with i = 11, PointScore is 70.5 + 11 =
        // 81.5, AwardAmount is 125.25 * 2 = 250.5, and the month is 1 + 11 % 12 = 12, zero-padded
        // to "12". With i = 12 the month is "01".
        Connection connection(databasePath(), DatabasePassword::read());
        ASSERT_TRUE(connection.open() && connection.beginTrans());
        for (int i = 1; i <= scores; ++i)
            ASSERT_TRUE(connection.execute(
                QStringLiteral("INSERT INTO tblScores (ScoreID, ContestantID, Contestant, EventType, City, Notes, "
                               "ScoreType, PointScore, TimeScore, AwardAmount, EventDate) "
                               "VALUES (?, 'C-2', 'Sean Hara', 'Bull Riding', 'Cody, WY', ?, 'Points', ?, 0, ?, ?)"),
                {QStringLiteral("S-%1").arg(i), QStringLiteral("ride %1 – ünïcode").arg(i), 70.5 + i % 20,
                 125.25 * (i % 3), QStringLiteral("2025-%1-15T00:00:00").arg(1 + i % 12, 2, 10, QLatin1Char('0'))}));
        ASSERT_TRUE(connection.commitTrans());
        // An address record has 18 fields; only the first, the third and the last (the identifier
        // A-1) are filled in.
        QStringList address(18);
        address[0] = QStringLiteral("Bo");
        address[2] = QStringLiteral("Dunn");
        address[17] = QStringLiteral("A-1");
        ASSERT_TRUE(data->AddAddress(address));
    }

    // With a version, only the columns the tables had at that version: those a later step adds are left out.
    QString contentsOf(const QString& path, const QStringList& tables, int version = -1)
    {
        Connection connection(path, DatabasePassword::read());
        EXPECT_TRUE(connection.open());
        QStringList cells;
        for (const QString& table : tables) {
            QStringList columns{QStringLiteral("*")};
            for (const DatabaseSchema::Table& known :
                 version < 0 ? QList<DatabaseSchema::Table>{} : DatabaseSchema::tables(version)) {
                if (known.name != table)
                    continue;
                columns.clear();
                for (const DatabaseSchema::Column& column : known.columns)
                    columns << column.name;
            }
            RecordSetPtr set;
            EXPECT_TRUE(connection.execute(
                QStringLiteral("SELECT %1 FROM %2 ORDER BY rowid").arg(columns.join(QStringLiteral(", ")), table), {},
                &set))
                << table.toStdString();
            cells << table;
            // The set check covers a failed query, which leaves set null; only the table's name is
            // then recorded, and the difference shows up in the comparison.
            for (int r = 0; set && r < set->rowCount(); ++r)
                for (int c = 0; c < set->columnCount(); ++c)
                    cells << set->value(r, c).toString();
        }
        return cells.join(QLatin1Char('|'));
    }

    QString schemaOf(const QString& path)
    {
        // Each object's type, name and CREATE text, ordered by name, so two files with the same
        // tables, indexes and definitions give the same string.
        return contentsOfQuery(path, QStringLiteral("SELECT type, name, sql FROM sqlite_master ORDER BY name"));
    }

    QString contentsOfQuery(const QString& path, const QString& sql)
    {
        Connection connection(path, DatabasePassword::read());
        RecordSetPtr set;
        EXPECT_TRUE(connection.open() && connection.execute(sql, {}, &set));
        QStringList cells;
        for (int r = 0; set && r < set->rowCount(); ++r)
            for (int c = 0; c < set->columnCount(); ++c)
                cells << set->value(r, c).toString();
        return cells.join(QLatin1Char('|'));
    }

    int versionOf(const QString& path)
    {
        // A book whose version cannot be read gives -1, which differs from every real version.
        return static_cast<int>(SchemaUpgrade::version(path, DatabasePassword::read(), nullptr).value_or(-1));
    }

    QString backupsFolder() const { return QDir(folder()).filePath(QStringLiteral("backups")); }
    QStringList keptCopies() const
    {
        // Only .mdb files, sorted by name. The kill test lists the folder with hidden and system
        // files as well, to catch anything else left behind.
        return QDir(backupsFolder()).entryList({QStringLiteral("*.mdb")}, QDir::Files, QDir::Name);
    }
};

TEST_F(BookTest, UpgradingABookOfTheFirstVersionKeepsEveryRowAndACopyNamedForItsVersion)
{
    makeBook(0);
    fillFirstVersionBook(250);
    ASSERT_EQ(versionOf(databasePath()), 0);
    const QString before = contentsOf(databasePath(), kFirstVersionTables);
    ASSERT_EQ(scalar("SELECT count(*) FROM tblScores").toInt(), 250);
    ASSERT_FALSE(QFileInfo::exists(backupsFolder()));

    // Under the usual mask a folder would be readable by everyone.
    const mode_t previousMask = ::umask(022);
    const bool upgraded = data->UpgradeDatabase();
    ::umask(previousMask);
    ASSERT_TRUE(upgraded);
    // The folder the upgrade makes for its copy is the owner's alone.
    EXPECT_EQ(QFileInfo(backupsFolder()).permissions() & ~(QFile::ReadUser | QFile::WriteUser | QFile::ExeUser),
              QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    EXPECT_TRUE(prompt.boxes.isEmpty());
    EXPECT_EQ(versionOf(databasePath()), DatabaseSchema::kCurrentVersion);
    EXPECT_EQ(contentsOf(databasePath(), kFirstVersionTables), before);
    // The upgrade seeds 10 cost categories and 2 income categories, 12 in all, which is the count
    // the money test reads later.
    EXPECT_EQ(scalar("SELECT count(*) FROM tblMoneyCategories WHERE Kind = 'Cost'").toInt(), 10);
    EXPECT_EQ(scalar("SELECT group_concat(Category, ',') FROM tblMoneyCategories WHERE Kind = 'Income'").toString(),
              QStringLiteral("Sponsorship,Other Income"));
    EXPECT_EQ(scalar("SELECT Value FROM tblSettings WHERE Name = 'SeasonStartMonth'").toString(), "1");

    // The upgraded book is the same as one the install step makes today.
    const QString fresh = QDir(folder()).filePath(QStringLiteral("fresh.mdb"));
    EngineError error;
    ASSERT_TRUE(DatabaseSchema::install(fresh, DatabasePassword::read(), &error));
    // The upgraded file's CREATE text must match a fresh install exactly, so every table, column
    // and index must have been brought up to the same definitions.
    EXPECT_EQ(schemaOf(databasePath()), schemaOf(fresh));

    // The copy taken first is the old book, whole.
    const QStringList kept = keptCopies();
    ASSERT_EQ(kept.size(), 1);
    // The copy's name starts with the version it was taken from.
    EXPECT_TRUE(kept.first().startsWith(QStringLiteral("rodeo-version-0-"))) << kept.first().toStdString();
    const QString keptPath = QDir(backupsFolder()).filePath(kept.first());
    EXPECT_EQ(versionOf(keptPath), 0);
    EXPECT_EQ(contentsOf(keptPath, kFirstVersionTables), before);

    // Once is enough: a current book is neither copied nor changed again.
    ASSERT_TRUE(data->UpgradeDatabase());
    EXPECT_EQ(keptCopies().size(), 1);
}

TEST_F(BookTest, ABookOfANewerVersionIsRefusedWithAMessageAndLeftUntouched)
{
    makeBook(DatabaseSchema::kCurrentVersion);
    // Raising user_version one above current makes the file look like one written by a newer
    // program.
    direct(QStringLiteral("PRAGMA user_version = %1").arg(DatabaseSchema::kCurrentVersion + 1));
    // Raw bytes are compared later, so that any write to the refused book, even one that leaves
    // its rows unchanged, fails the test.
    const QByteArray bytes = fileBytes(databasePath());

    EXPECT_FALSE(data->UpgradeDatabase());
    ASSERT_EQ(prompt.boxes.size(), 1);
    EXPECT_TRUE(prompt.boxes.first().text.contains(QStringLiteral("newer version of Spurvane")));
    EXPECT_TRUE(prompt.boxes.first().text.contains(QStringLiteral("left as it is")));
    EXPECT_EQ(fileBytes(databasePath()), bytes);
    EXPECT_TRUE(keptCopies().isEmpty());
}

// A process killed at any write or sync of the upgrade leaves a book that opens whole: the old version with every
// row, or the new one.
TEST_F(BookTest, AnUpgradeKilledAtAnyWriteLeavesTheOldBookOrTheNewOneNeverHalf)
{
    makeBook(0);
    fillFirstVersionBook(40);
    const QByteArray pristine = fileBytes(databasePath());
    const QString before = contentsOf(databasePath(), kFirstVersionTables);
    const QString oldSchema = schemaOf(databasePath());
    const QStringList allTables = kFirstVersionTables + QStringList{"tblMoneyCategories", "tblMoney", "tblSettings"};
    const QString password = DatabasePassword::read();

    FaultyVfs::install();
    // Armed at zero, the first run does not fail; the counters afterwards give how many writes and
    // syncs a complete upgrade makes, and these bound the loops below.
    FaultyVfs::arm(FaultyVfs::Fault::Write, 0);
    ASSERT_EQ(SchemaUpgrade::upgradeRecordBook(databasePath(), password, backupsFolder()).outcome,
              SchemaUpgrade::Outcome::Upgraded);
    const int writes = FaultyVfs::calls(FaultyVfs::Fault::Write);
    const int syncs = FaultyVfs::calls(FaultyVfs::Fault::Sync);
    FaultyVfs::disarm();
    // The rows a complete upgrade leaves; every killed run that reaches the new version must leave
    // exactly these.
    const QString upgraded = contentsOf(databasePath(), allTables);
    // At least 11 writes and 3 syncs must be seen, so that the loops test more than a trivial
    // number of points.
    ASSERT_GT(writes, 10);
    ASSERT_GT(syncs, 2);

    int killed = 0;
    for (FaultyVfs::Fault fault : {FaultyVfs::Fault::Write, FaultyVfs::Fault::Sync}) {
        const int total = fault == FaultyVfs::Fault::Write ? writes : syncs;
        for (int n = 1; n <= total; ++n) {
            SCOPED_TRACE((fault == FaultyVfs::Fault::Write ? "killed at write " : "killed at sync ") +
                         std::to_string(n));
            // Each kill point starts from the pristine version-0 bytes with no backups folder, so
            // copies from an earlier point cannot be counted.
            QDir(backupsFolder()).removeRecursively();
            {
                QFile file(databasePath());
                ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
                ASSERT_EQ(file.write(pristine), pristine.size());
            }
            // Killed twice at the same point: a repeated failure must not pile up copies.
            for (int attempt = 0; attempt < 2; ++attempt) {
                // The upgrade runs in a forked child, which can be killed at the nth call without
                // ending the test process.
                const pid_t child = ::fork();
                ASSERT_GE(child, 0);
                if (child == 0) {
                    FaultyVfs::armKill(fault, n);
                    // _exit leaves without running atexit handlers or static destructors, so the
                    // child's copy of the test process does not go through its own teardown.
                    SchemaUpgrade::upgradeRecordBook(databasePath(), password, backupsFolder());
                    ::_exit(0);
                }
                int status = 0;
                ASSERT_EQ(::waitpid(child, &status, 0), child);
                ASSERT_TRUE(WIFEXITED(status));
                // Only first attempts are counted, so the final check that killed equals writes +
                // syncs holds only if every point really was hit.
                if (attempt == 0 && WEXITSTATUS(status) == FaultyVfs::kKilledStatus)
                    ++killed;
                // A second attempt is made only while the book is still at version 0. A run that
                // already moved it on leaves nothing to repeat.
                if (versionOf(databasePath()) != 0)
                    break;
            }

            const int version = versionOf(databasePath());
            // A killed run must leave either the old schema with every old row, or the current
            // version with exactly the rows of the clean run.
            if (version == 0) {
                EXPECT_EQ(schemaOf(databasePath()), oldSchema);
                EXPECT_EQ(contentsOf(databasePath(), kFirstVersionTables), before);
            } else {
                ASSERT_EQ(version, DatabaseSchema::kCurrentVersion);
                EXPECT_EQ(contentsOf(databasePath(), allTables), upgraded);
            }
            EXPECT_EQ(scalar("PRAGMA integrity_check").toString(), QStringLiteral("ok"));
            // And the next start finishes the work.
            const SchemaUpgrade::Outcome next =
                SchemaUpgrade::upgradeRecordBook(databasePath(), password, backupsFolder()).outcome;
            EXPECT_TRUE(next == SchemaUpgrade::Outcome::Upgraded || next == SchemaUpgrade::Outcome::Current);
            EXPECT_EQ(versionOf(databasePath()), DatabaseSchema::kCurrentVersion);
            EXPECT_EQ(contentsOf(databasePath(), kFirstVersionTables), before);
            // Nothing of the killed attempts is left but the one copy of the old book.
            const QStringList left =
                QDir(backupsFolder()).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
            ASSERT_EQ(left.size(), 1) << left.join(QStringLiteral(", ")).toStdString();
            EXPECT_TRUE(left.first().startsWith(QStringLiteral("rodeo-version-0-")) &&
                        left.first().endsWith(QStringLiteral(".mdb")))
                << left.first().toStdString();
            EXPECT_EQ(contentsOf(QDir(backupsFolder()).filePath(left.first()), kFirstVersionTables), before);
        }
    }
    FaultyVfs::uninstall();
    // Every run was really cut short.
    EXPECT_EQ(killed, writes + syncs);
}

TEST_F(BookTest, MoneyEntriesAreAddedUpdatedDeletedAndTheirIdentifiersNeverRepeat)
{
    makeBook(DatabaseSchema::kCurrentVersion);
    // The money calls take the amount in cents, then miles, then a rate, then the entry date.
    const QDateTime day(QDate(2026, 3, 14), QTime(0, 0));
    ASSERT_TRUE(data->AddMoney(moneyText("M-1", "Entry Fees"), 12550, 0, 0, day));
    // 8400 cents with 120 miles at rate 700 must be stored as three integer columns, not as real
    // or text.
    ASSERT_TRUE(data->AddMoney(moneyText("M-2", "Mileage"), 8400, 120, 700, day));
    EXPECT_EQ(scalar("SELECT typeof(AmountCents) || typeof(Miles) || typeof(RateTenthCents) FROM tblMoney "
                     "WHERE MoneyID = 'M-2'")
                  .toString(),
              QStringLiteral("integerintegerinteger"));
    // An entry with zero miles stores Miles as NULL, not as 0.
    EXPECT_TRUE(scalar("SELECT Miles FROM tblMoney WHERE MoneyID = 'M-1'").isNull());

    // The update moves M-1 to contestant C-3, sets score S-9, raises the amount to 13000 cents and
    // moves the date one day later, to 2026-03-15; every change is read back below.
    QStringList changed = moneyText("M-1", "Entry Fees", "C-3", "Ann O'Lee");
    changed[3] = QStringLiteral("S-9");
    ASSERT_TRUE(data->UpdateMoney(changed, 13000, 0, 0, day.addDays(1)));
    RecordSetPtr rows = data->LoadMoney();
    ASSERT_TRUE(rows);
    ASSERT_EQ(rows->rowCount(), 2);
    rows->moveFirst();
    EXPECT_EQ(rows->field("Contestant").toString(), QStringLiteral("Ann O'Lee"));
    EXPECT_EQ(rows->field("ScoreID").toString(), QStringLiteral("S-9"));
    EXPECT_EQ(rows->field("AmountCents").toLongLong(), 13000);
    EXPECT_EQ(rows->field("EntryDate").toDateTime().date(), QDate(2026, 3, 15));

    // Deleting the newest does not give its identifier out again.
    prompt.answers = {UserPrompt::Answer::No, UserPrompt::Answer::Yes};
    EXPECT_FALSE(data->DeleteMoney(QStringLiteral("M-2")));
    EXPECT_EQ(prompt.boxes.last().text,
              QStringLiteral("Delete this Money Entry Record?\r\n\r\nOnce deleted it can't be "
                             "recovered!"));
    EXPECT_TRUE(data->DeleteMoney(QStringLiteral("M-2")));
    RecordSetPtr counter = data->FetchMoneyID();
    ASSERT_TRUE(counter && !counter->isEOF());
    // The next-identifier counter still reads 2 after M-2's row is gone, so the remaining rows
    // alone do not determine it.
    EXPECT_EQ(counter->field("NewMoneyID").toInt(), 2);

    RecordSetPtr categories = data->LoadMoneyCategories();
    ASSERT_TRUE(categories);
    // 12 is the 10 cost and 2 income categories seeded at install; Entry Fees comes first.
    EXPECT_EQ(categories->rowCount(), 12);
    categories->moveFirst();
    EXPECT_EQ(categories->field("Category").toString(), QStringLiteral("Entry Fees"));
}

// The update list reads money entries a stretch at a time, like the other lists: every entry once, in stored order.
TEST_F(BookTest, MoneyEntriesAreReadAStretchAtATimeInStoredOrder)
{
    // Five entries M-1 to M-5 of 100 to 500 cents; the whole list gives the order the chunks must
    // reproduce.
    const QDateTime day(QDate(2026, 3, 1), QTime(0, 0));
    for (int n = 1; n <= 5; ++n)
        ASSERT_TRUE(data->AddMoney(moneyText(QStringLiteral("M-%1").arg(n), "Fuel"), 100 * n, 0, 0, day));
    const RecordSetPtr whole = data->LoadMoney();
    ASSERT_TRUE(whole);
    const int idColumn = whole->columnIndex(QStringLiteral("MoneyID"));
    QStringList expected;
    for (int row = 0; row < whole->rowCount(); ++row)
        expected.append(whole->value(row, idColumn).toString());

    QStringList read;
    qint64 after = 0;
    // Chunks of 2 after the last ID seen give 2, 2 and then 1 rows; the short chunk ends the loop.
    // The bound of 10 reads stops the loop if a chunk never comes up short.
    for (int reads = 0; reads < 10; ++reads) {
        const RecordSetPtr chunk = data->LoadListChunk(4, after, 2);
        ASSERT_TRUE(chunk);
        EXPECT_EQ(chunk->columnNames(), whole->columnNames());
        for (int row = 0; row < chunk->rowCount(); ++row)
            read.append(chunk->value(row, idColumn).toString());
        if (chunk->rowCount() < 2)
            break;
        // Paging continues from the ID column of the chunk's last row, not from a row offset.
        after = chunk->value(chunk->rowCount() - 1, chunk->columnIndex(QStringLiteral("ID"))).toLongLong();
    }
    EXPECT_EQ(read, expected);
    EXPECT_EQ(read.size(), 5);
}

TEST_F(BookTest, TheBookRefusesAmountsThatAreNotPositiveWholeCents)
{
    makeBook(DatabaseSchema::kCurrentVersion);
    const QDateTime day(QDate(2026, 3, 14), QTime(0, 0));
    // Zero and a negative amount are each refused with exactly one message.
    for (qint64 cents : {qint64(0), qint64(-500)}) {
        prompt.boxes.clear();
        EXPECT_FALSE(data->AddMoney(moneyText("M-1", "Fuel"), cents, 0, 0, day));
        EXPECT_EQ(prompt.boxes.size(), 1);
    }
    // A six-field text list is refused, and nothing was stored by any of the refused calls.
    EXPECT_FALSE(data->AddMoney(QStringList(6), 100, 0, 0, day));
    EXPECT_EQ(scalar("SELECT count(*) FROM tblMoney").toInt(), 0);
}

// The forms' limit of 999,999,999.99 holds for every way in, so that no sum of the book's rows can wrap.
TEST_F(BookTest, TheBookRefusesAmountsBeyondTheFormsLimitOnEveryWayIn)
{
    makeBook(DatabaseSchema::kCurrentVersion);
    const QDateTime day(QDate(2026, 3, 14), QTime(0, 0));
    // 99,999,999,999 cents is the forms' largest amount, $999,999,999.99, and must itself be
    // accepted.
    constexpr qint64 kMost = 99999999999LL;
    ASSERT_TRUE(data->AddMoney(moneyText("M-1", "Fuel"), kMost, 0, 0, day));
    // One cent over the limit, a far larger value and the largest qint64 must each be refused on
    // all four paths.
    for (qint64 cents : {kMost + 1, qint64(99999999999999999LL), std::numeric_limits<qint64>::max()}) {
        SCOPED_TRACE(cents);
        prompt.boxes.clear();
        EXPECT_FALSE(data->AddMoney(moneyText("M-2", "Fuel"), cents, 0, 0, day));
        EXPECT_FALSE(data->UpdateMoney(moneyText("M-1", "Fuel"), cents, 0, 0, day));
        _rodeo::BatchRow row;
        row.strText = moneyText(QString(), "Fuel");
        row.amountCents = cents;
        row.datDate = day;
        EXPECT_FALSE(data->AddBatch(_rodeo::BatchTable::Money, {row}, {}));
        // The batch callback is asked for its one row, so the refusal comes from checking the row
        // itself, not from the call giving up before asking.
        qsizetype asked = 0;
        EXPECT_FALSE(data->AddBatchRows(_rodeo::BatchTable::Money, 1,
                                        [&](_rodeo::BatchRow* next) {
                                            ++asked;
                                            *next = row;
                                            return true;
                                        },
                                        {}));
        EXPECT_EQ(asked, 1);
        // Each refusal told the user.
        EXPECT_EQ(prompt.boxes.size(), 4);
    }
    EXPECT_EQ(scalar("SELECT count(*) || ' ' || max(AmountCents) FROM tblMoney").toString(),
              QStringLiteral("1 99999999999"));
}

TEST_F(BookTest, TenThousandEntriesOfTenCentsSumToExactlyOneThousandDollars)
{
    makeBook(DatabaseSchema::kCurrentVersion);
    Connection connection(databasePath(), DatabasePassword::read());
    ASSERT_TRUE(connection.open() && connection.beginTrans());
    // 10,000 rows of 10 cents each, written raw in one transaction: 10,000 × 10 = 100,000 cents,
    // exactly $1,000.00.
    for (int i = 1; i <= 10000; ++i)
        ASSERT_TRUE(connection.execute(QStringLiteral("INSERT INTO tblMoney (MoneyID, ContestantID, Contestant, "
                                                      "EntryDate, Category, AmountCents) VALUES (?, 'C-2', 'Sean "
                                                      "Hara', '2026-01-02T00:00:00', 'Meals', ?)"),
                                       {QStringLiteral("M-%1").arg(i), qint64(10)}));
    ASSERT_TRUE(connection.commitTrans());
    connection.close();
    RecordSetPtr rows = data->LoadMoney();
    ASSERT_TRUE(rows);
    qint64 cents = 0;
    const int amount = rows->columnIndex(QStringLiteral("AmountCents"));
    for (int r = 0; r < rows->rowCount(); ++r)
        cents += rows->value(r, amount).toLongLong();
    EXPECT_EQ(cents, 100000);
    // typeof shows that SQLite's sum stays an integer; summing 0.10 as a double 10,000 times would
    // not give exactly 1000.
    EXPECT_EQ(scalar("SELECT typeof(sum(AmountCents)) || sum(AmountCents) FROM tblMoney").toString(),
              QStringLiteral("integer100000"));
}

TEST_F(BookTest, SettingsTravelWithTheBookThroughBackupAndRestore)
{
    makeBook(DatabaseSchema::kCurrentVersion);
    // Three settings, including a year-keyed mileage rate, are saved before the backup.
    ASSERT_TRUE(data->SaveSettings({"SeasonStartMonth", "MileageRate", "MileageRate:2025"}, {"10", "700", "655"}));
    const QString copy = QDir(folder()).filePath(QStringLiteral("copy.mdb"));
    std::unique_ptr<RecordBookArchive> archive{createRecordBookArchive()};
    QString failure;
    ASSERT_TRUE(archive->backUp(copy, &failure)) << failure.toStdString();
    // Saving only two names leaves two rows, so a save replaces the whole set: MileageRate:2025 is
    // gone until the restore.
    ASSERT_TRUE(data->SaveSettings({"SeasonStartMonth", "MileageRate"}, {"1", "700"}));
    ASSERT_EQ(scalar("SELECT count(*) FROM tblSettings").toInt(), 2);

    QString kept;
    ASSERT_TRUE(archive->restore(copy, QString(), &kept, &failure)) << failure.toStdString();
    RecordSetPtr settings = data->LoadSettings();
    ASSERT_TRUE(settings);
    QMap<QString, QString> values;
    for (int r = 0; r < settings->rowCount(); ++r)
        values.insert(settings->value(r, 0).toString(), settings->value(r, 1).toString());
    EXPECT_EQ(values, (QMap<QString, QString>{
                          {"SeasonStartMonth", "10"}, {"MileageRate", "700"}, {"MileageRate:2025", "655"}}));
}

TEST_F(BookTest, RestoringACopyOfTheFirstVersionUpgradesItAndANewerCopyIsRefused)
{
    makeBook(0);
    fillFirstVersionBook(5);
    const QString before = contentsOf(databasePath(), kFirstVersionTables);
    const QString copy = QDir(folder()).filePath(QStringLiteral("old.mdb"));
    // The copy is taken while the book is still at version 0, before the live book is upgraded.
    ASSERT_TRUE(QFile::copy(databasePath(), copy));
    ASSERT_TRUE(data->UpgradeDatabase());

    std::unique_ptr<RecordBookArchive> archive{createRecordBookArchive()};
    QString kept;
    QString failure;
    ASSERT_TRUE(archive->restore(copy, QString(), &kept, &failure)) << failure.toStdString();
    EXPECT_EQ(versionOf(databasePath()), DatabaseSchema::kCurrentVersion);
    EXPECT_EQ(contentsOf(databasePath(), kFirstVersionTables), before);

    // To get a newer copy, the live book is raised one version, copied, and set back. Its bytes
    // are read only after that, so the refused restore must leave them unchanged.
    direct(QStringLiteral("PRAGMA user_version = %1").arg(DatabaseSchema::kCurrentVersion + 1));
    ASSERT_TRUE(QFile::remove(copy));
    ASSERT_TRUE(QFile::copy(databasePath(), copy));
    direct(QStringLiteral("PRAGMA user_version = %1").arg(DatabaseSchema::kCurrentVersion));
    const QByteArray bytes = fileBytes(databasePath());
    EXPECT_FALSE(archive->restore(copy, QString(), &kept, &failure));
    EXPECT_TRUE(failure.contains(QStringLiteral("newer version of Spurvane")));
    EXPECT_EQ(fileBytes(databasePath()), bytes);
}
} // namespace

// Whatever write fails during the restore of an older copy, the book ends either replaced and brought up to date
// or exactly as it was: never replaced by a copy the program cannot use.
TEST_F(BookTest, ARestoreWhoseUpgradeFailsPutsTheBookBackAsItWas)
{
    makeBook(0);
    fillFirstVersionBook(5);
    const QString copy = QDir(folder()).filePath(QStringLiteral("old.mdb"));
    ASSERT_TRUE(QFile::copy(databasePath(), copy));
    ASSERT_TRUE(data->UpgradeDatabase());
    // The live book is current and holds one money entry of 4250 cents, which an older copy lacks;
    // a refused restore must keep it.
    ASSERT_TRUE(data->AddMoney(moneyText("M-1", "Fuel"), 4250, 0, 0, QDateTime(QDate(2026, 5, 1), QTime())));
    const QByteArray pristine = fileBytes(databasePath());
    // Each fault point starts from the current book with its money entry and no backups folder.
    const auto putPristineBack = [&] {
        QFile file(databasePath());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        ASSERT_EQ(file.write(pristine), pristine.size());
        QDir(backupsFolder()).removeRecursively();
    };
    std::unique_ptr<RecordBookArchive> archive{createRecordBookArchive()};

    FaultyVfs::install();
    FaultyVfs::arm(FaultyVfs::Fault::Write, 0);
    QString failure;
    // This clean restore of the version-0 copy is counted; nullptr means no kept path is wanted.
    ASSERT_TRUE(archive->restore(copy, QString(), nullptr, &failure)) << failure.toStdString();
    const int writes = FaultyVfs::calls(FaultyVfs::Fault::Write);
    FaultyVfs::disarm();
    ASSERT_EQ(versionOf(databasePath()), DatabaseSchema::kCurrentVersion);
    const QString restored = contentsOf(databasePath(), kFirstVersionTables);

    int putBack = 0;
    for (int n = 1; n <= writes; ++n) {
        SCOPED_TRACE(n);
        putPristineBack();
        FaultyVfs::arm(FaultyVfs::Fault::Write, n);
        QString kept;
        failure.clear();
        // At every write the fault fires. The restore then either succeeds, leaving a current book
        // with the same rows as the clean restore, or fails with a message, the exact old bytes
        // and no kept path.
        const bool ok = archive->restore(copy, QString(), &kept, &failure);
        const bool fired = FaultyVfs::fired();
        FaultyVfs::disarm();
        EXPECT_TRUE(fired);
        if (ok) {
            EXPECT_EQ(versionOf(databasePath()), DatabaseSchema::kCurrentVersion);
            EXPECT_EQ(contentsOf(databasePath(), kFirstVersionTables), restored);
            continue;
        }
        EXPECT_FALSE(failure.isEmpty());
        EXPECT_EQ(fileBytes(databasePath()), pristine) << failure.toStdString();
        EXPECT_TRUE(kept.isEmpty());
        // This message marks a failure that came after the copy had already replaced the book, so
        // the book had to be restored from its original bytes.
        if (failure.contains(QStringLiteral("put back as it was")))
            ++putBack;
    }
    FaultyVfs::uninstall();
    // Some of the faults struck the upgrade after the copy had replaced the book.
    EXPECT_GT(putBack, 0);
}

// A version far beyond this program's is newer, one below zero no program's: neither is taken for a version to upgrade.
TEST_F(BookTest, VersionsOutsideTheKnownRangeAreRefusedSayingWhy)
{
    makeBook(DatabaseSchema::kCurrentVersion);
    // 2147483647 is the largest value a 32-bit user_version can hold; the result must be TooNew,
    // quote that number, and leave the bytes unchanged.
    direct(QStringLiteral("PRAGMA user_version = 2147483647"));
    const QByteArray bytes = fileBytes(databasePath());
    const SchemaUpgrade::Result result =
        SchemaUpgrade::upgradeRecordBook(databasePath(), DatabasePassword::read(), backupsFolder());
    EXPECT_EQ(result.outcome, SchemaUpgrade::Outcome::TooNew);
    EXPECT_TRUE(result.error.description.contains(QStringLiteral("2147483647")))
        << result.error.description.toStdString();
    EXPECT_EQ(fileBytes(databasePath()), bytes);

    // A negative version matches no program. The upgrade fails, yet reports the book as readable,
    // and quotes the value.
    direct(QStringLiteral("PRAGMA user_version = -1"));
    const SchemaUpgrade::Result negative =
        SchemaUpgrade::upgradeRecordBook(databasePath(), DatabasePassword::read(), backupsFolder());
    EXPECT_EQ(negative.outcome, SchemaUpgrade::Outcome::Failed);
    EXPECT_TRUE(negative.readable);
    EXPECT_TRUE(negative.error.description.contains(QStringLiteral("version (-1)")))
        << negative.error.description.toStdString();
}

TEST_F(BookTest, UpgradingABookOfTheMoneyVersionKeepsItsRowsAndLooksUpBestsThroughAnIndex)
{
    makeBook(1);
    fillFirstVersionBook(120);
    // As the program of that version wrote it: the library writes today's columns.
    direct(QStringLiteral("INSERT INTO tblMoney (MoneyID, ContestantID, Contestant, EntryDate, Category, AmountCents, "
                          "City, Notes) VALUES ('M-1', 'C-2', 'Sean Hara', '2025-05-01T00:00:00', 'Fuel', 4550, "
                          "'Cody, WY', 'paid at the office')"));
    ASSERT_EQ(versionOf(databasePath()), 1);
    const QStringList tables = kFirstVersionTables + QStringList{"tblMoney", "tblMoneyCategories", "tblSettings"};
    // Read with version 1's columns, so the columns the upgrade adds are left out and the strings
    // before and after can be equal.
    const QString before = contentsOf(databasePath(), tables, 1);

    ASSERT_TRUE(data->UpgradeDatabase());
    EXPECT_EQ(versionOf(databasePath()), DatabaseSchema::kCurrentVersion);
    EXPECT_EQ(contentsOf(databasePath(), tables, 1), before);
    ASSERT_EQ(keptCopies().size(), 1);
    EXPECT_TRUE(keptCopies().first().startsWith(QStringLiteral("rodeo-version-1-")))
        << keptCopies().first().toStdString();

    const QString fresh = QDir(folder()).filePath(QStringLiteral("fresh.mdb"));
    EngineError error;
    ASSERT_TRUE(DatabaseSchema::install(fresh, DatabasePassword::read(), &error));
    EXPECT_EQ(schemaOf(databasePath()), schemaOf(fresh));

    // The look-ups of a contestant's fastest time and highest points read an index, not the table.
    const QString timePlan = contentsOfQuery(
        databasePath(), QStringLiteral("EXPLAIN QUERY PLAN SELECT TimeScore FROM tblScores WHERE ContestantID = 'C-2' "
                                       "AND EventType = 'Bull Riding' AND TimeScore > 0 ORDER BY TimeScore LIMIT 1"));
    EXPECT_TRUE(timePlan.contains(QLatin1String("idxScoresBestTime"))) << timePlan.toStdString();
    const QString pointsPlan = contentsOfQuery(
        databasePath(),
        QStringLiteral("EXPLAIN QUERY PLAN SELECT PointScore FROM tblScores WHERE ContestantID = 'C-2' "
                       "AND EventType = 'Bull Riding' AND PointScore > 0 ORDER BY PointScore DESC LIMIT 1"));
    EXPECT_TRUE(pointsPlan.contains(QLatin1String("idxScoresBestPoints"))) << pointsPlan.toStdString();
}

// Prizes stored through single precision are rounded to the cent once, half away from zero, exactly as
// std::llround(value * 100) / 100 rounds them; everything else of the book stays as it was.
TEST_F(BookTest, UpgradingABookOfTheIndexVersionRoundsEveryPrizeToTheCentAndKeepsEveryRow)
{
    makeBook(2);
    fillFirstVersionBook(3);
    // The prize cases include halves that a double holds just below or above the exact value,
    // negative halves, the largest float, values at and beyond 1e15, an integer, a null and text.
    const QList<QVariant> prizes = {
        123456.8,
        1234568.0,
        1.005,
        -1.005,
        2.675,
        2.345,
        12.3456,
        0.125,
        -0.125,
        1250.5,
        0.0049999999999999994,
        0.005,
        999999999.995,
        99999999.99499,
        3.4028234663852886e+38,
        1e15,
        5,
        QVariant(),
        QStringLiteral("n/a"),
    };
    {
        Connection connection(databasePath(), DatabasePassword::read());
        ASSERT_TRUE(connection.open() && connection.beginTrans());
        for (qsizetype i = 0; i < prizes.size(); ++i)
            ASSERT_TRUE(connection.execute(
                QStringLiteral("INSERT INTO tblScores (ScoreID, ContestantID, Contestant, EventType, ScoreType, "
                               "PointScore, TimeScore, AwardAmount, EventDate) "
                               "VALUES (?, 'C-3', 'Ann O''Lee', 'Barrel Racing', 'Time', 0, 16.25, ?, NULL)"),
                {QStringLiteral("P-%1").arg(i), prizes.at(i)}));
        ASSERT_TRUE(connection.commitTrans());
    }
    // Every score column except AwardAmount, which is checked value by value below.
    const QString others = QStringLiteral("SELECT ID, ScoreID, ContestantID, Contestant, EventType, City, Notes, "
                                          "ScoreType, PointScore, TimeScore, EventDate FROM tblScores ORDER BY ID");
    const QString otherColumnsBefore = contentsOfQuery(databasePath(), others);
    // All first-version tables except tblScores (mid(0, 2) and mid(3) skip index 2), plus the
    // three tables added later.
    const QStringList otherTables = kFirstVersionTables.mid(0, 2) + kFirstVersionTables.mid(3) +
                                    QStringList{"tblMoney", "tblMoneyCategories", "tblSettings"};
    const QString otherTablesBefore = contentsOf(databasePath(), otherTables);
    const int rows = scalar("SELECT count(*) FROM tblScores").toInt();
    ASSERT_EQ(versionOf(databasePath()), 2);

    ASSERT_TRUE(data->UpgradeDatabase());
    EXPECT_TRUE(prompt.boxes.isEmpty());
    EXPECT_EQ(versionOf(databasePath()), DatabaseSchema::kCurrentVersion);
    ASSERT_EQ(keptCopies().size(), 1);
    EXPECT_TRUE(keptCopies().first().startsWith(QStringLiteral("rodeo-version-2-")))
        << keptCopies().first().toStdString();
    EXPECT_EQ(scalar("SELECT count(*) FROM tblScores").toInt(), rows);
    EXPECT_EQ(contentsOfQuery(databasePath(), others), otherColumnsBefore);
    EXPECT_EQ(contentsOf(databasePath(), otherTables), otherTablesBefore);

    for (qsizetype i = 0; i < prizes.size(); ++i) {
        const QVariant before = prizes.at(i);
        SCOPED_TRACE(before.toString().toStdString());
        const QVariant after =
            scalar("SELECT AwardAmount FROM tblScores WHERE ScoreID = ?", {QStringLiteral("P-%1").arg(i)});
        // Only double values below 1e15 in magnitude are rounded. 1e15, the float maximum, the
        // integer 5, the null and "n/a" must come back with the same nullness and text.
        const bool real = before.typeId() == QMetaType::Double && std::fabs(before.toDouble()) < 1e15;
        if (real) {
            const double value = before.toDouble();
            EXPECT_EQ(after.toDouble(), static_cast<double>(std::llround(value * 100.0)) / 100.0);
        } else {
            EXPECT_EQ(after.isNull(), before.isNull());
            EXPECT_EQ(after.toString(), before.toString());
        }
    }
    // The cases where a sum rounded on the way would differ: exactly as llround, not a cent more.
    EXPECT_EQ(scalar("SELECT AwardAmount FROM tblScores WHERE ScoreID = 'P-10'").toDouble(), 0.0);
    EXPECT_EQ(scalar("SELECT AwardAmount FROM tblScores WHERE ScoreID = 'P-0'").toDouble(), 123456.8);
    // The double nearest -1.005 lies a little above it, so × 100 gives about -100.49999999999999.
    // llround gives -100, so the result is -1.0, not -1.01.
    EXPECT_EQ(scalar("SELECT AwardAmount FROM tblScores WHERE ScoreID = 'P-3'").toDouble(), -1.0);

    // The upgraded book is the same as one the install step makes today.
    const QString fresh = QDir(folder()).filePath(QStringLiteral("fresh.mdb"));
    EngineError error;
    ASSERT_TRUE(DatabaseSchema::install(fresh, DatabasePassword::read(), &error));
    EXPECT_EQ(schemaOf(databasePath()), schemaOf(fresh));
}

// The restore's schema check holds a copy to its own version's schema: a copy of every version is taken, and
// brought up to date once in place.
TEST_F(BookTest, RestoringACopyOfEveryVersionIsAcceptedAndUpgraded)
{
    std::unique_ptr<RecordBookArchive> archive{createRecordBookArchive()};
    // Every version from 0 to current is tried. The live book is replaced by a fresh current one
    // before each restore, so the two score rows read afterwards can only have come from the copy.
    for (int version = 0; version <= DatabaseSchema::kCurrentVersion; ++version) {
        SCOPED_TRACE(version);
        makeBook(version);
        fillFirstVersionBook(2);
        const QString copy = QDir(folder()).filePath(QStringLiteral("old-%1.mdb").arg(version));
        ASSERT_TRUE(QFile::copy(databasePath(), copy));
        makeBook(DatabaseSchema::kCurrentVersion);
        QString kept;
        QString failure;
        ASSERT_TRUE(archive->restore(copy, QString(), &kept, &failure)) << failure.toStdString();
        EXPECT_EQ(versionOf(databasePath()), DatabaseSchema::kCurrentVersion);
        EXPECT_EQ(scalar("SELECT count(*) FROM tblScores").toInt(), 2);
    }
}
