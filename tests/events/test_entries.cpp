// Entries for the season ahead: the upgrade that brings their table, and the operations on them.
#include "DatabaseSchema.h"
#include "FaultyVfs.h"
#include "LibraryArchive.h"
#include "LibraryFixture.h"
#include "SchemaUpgrade.h"

#include <sys/wait.h>
#include <unistd.h>

namespace {
// The tables a book of version 3 holds.
const QStringList kThirdVersionTables{"tblConfig",      "tblContestants",     "tblScores", "tblEvents",  "tblLocations",
                                      "tblAddressBook", "tblMoneyCategories", "tblMoney",  "tblSettings"};

// Builds the seven text fields that money operations take, with score and notes left empty. An
// empty identifier lets the library pick the next one, as the fee that gets M-1 below shows.
QStringList moneyText(const QString& category, const QString& moneyId = QString())
{
    // 0 contestant, 1 category, 2 city, 3 score, 4 notes, 5 identifier, 6 contestant identifier.
    QStringList text(7);
    text[0] = QStringLiteral("Sean Hara");
    text[1] = category;
    text[2] = QStringLiteral("Cody, WY");
    text[5] = moneyId;
    text[6] = QStringLiteral("C-2");
    return text;
}

// Fills every field of an entry with a distinct value, so the round-trip test can check each one.
// Slack and the score and money links keep their defaults.
_rodeo::EntryRow cody(const QString& entryId = QStringLiteral("E-1"))
{
    _rodeo::EntryRow entry;
    entry.entryID = entryId;
    entry.contestantID = QStringLiteral("C-2");
    entry.contestant = QStringLiteral("Sean Hara");
    entry.rodeo = QStringLiteral("Cody Stampede");
    entry.city = QStringLiteral("Cody, WY");
    entry.associations = QStringLiteral("PRCA, WPRA");
    entry.eventType = QStringLiteral("Bull Riding");
    entry.entriesOpen = QDateTime(QDate(2026, 6, 1), QTime(8, 0));
    entry.entriesClose = QDateTime(QDate(2026, 6, 10), QTime(17, 0));
    entry.deadline = QDateTime(QDate(2026, 6, 25), QTime(12, 0));
    entry.performance = QDateTime(QDate(2026, 7, 2), QTime(19, 30));
    entry.draw = QStringLiteral("Perf 3, out 4");
    // The fee is in cents: 27550 is 275.50.
    entry.feeCents = 27550;
    entry.horse = QStringLiteral("Blue");
    entry.partner = QStringLiteral("Ty O'Dell");
    entry.status = QStringLiteral("Entered");
    entry.notes = QStringLiteral("call back by noon");
    return entry;
}

class EntriesTest : public LibraryTest {
protected:
    // Adds C-2, the contestant cody() names, because an entry naming a contestant the book lacks
    // is refused.
    void SetUp() override
    {
        LibraryTest::SetUp();
        // If the base fixture failed fatally there is no book to write to, so the contestant is
        // not added.
        if (HasFatalFailure())
            return;
        ASSERT_TRUE(data->AddContestant(contestantText("Sean", "Hara", "C-2")).toBool());
    }

    // The table name is spliced into the SQL text, so only the test's own fixed names go here.
    int count(const QString& table) { return scalar(QStringLiteral("SELECT count(*) FROM %1").arg(table)).toInt(); }

    // coalesce turns SQL NULL into the text "(null)", so a missing link can be told apart from an
    // empty string.
    QString entryField(const QString& entryId, const QString& column)
    {
        return scalar(QStringLiteral("SELECT coalesce(%1, '(null)') FROM tblEntries WHERE EntryID = ?").arg(column),
                      {entryId})
            .toString();
    }

    // A fault the next change of an entry meets, after everything before it in the transaction has run.
    void failEntryUpdates()
    {
        // This trigger aborts every update of tblEntries with the message "injected fault".
        // Inserts into other tables still run, so the tests can see whether work done before the
        // entry's update is rolled back and whether the message reaches the box.
        direct(QStringLiteral("CREATE TRIGGER injectedFault BEFORE UPDATE ON tblEntries "
                              "BEGIN SELECT RAISE(ABORT, 'injected fault'); END;"));
    }
};

// Each upgrade test works on a book made at version 3, as the program before entries made it.
class EntriesUpgradeTest : public LibraryTest {
protected:
    // Replaces the installed book with one built at schema version 3. It then fills every table of
    // that version with two contestants, 30 scores, two money rows, three settings and one
    // address.
    void makeThirdVersionBook()
    {
        ASSERT_TRUE(QFile::remove(databasePath()));
        EngineError error;
        ASSERT_TRUE(DatabaseSchema::installVersion(databasePath(), DatabasePassword::read(), 3, &error))
            << error.description.toStdString();
        ASSERT_EQ(versionOf(databasePath()), 3);
        ASSERT_TRUE(data->AddConfig(ownerText()));
        ASSERT_TRUE(data->AddContestant(contestantText("Sean", "Hara", "C-2")).toBool());
        ASSERT_TRUE(data->AddContestant(contestantText("Ann", "O'Lee", "C-3")).toBool());
        // Scores S-1 to S-30 spread their points as 70 + n % 9 and their months as 1 + n % 12; for
        // example, n = 13 gives 74 points in month 2.
        for (int n = 1; n <= 30; ++n) {
            ASSERT_TRUE(data->AddScoreExact(scoreText(QStringLiteral("S-%1").arg(n), "C-2", "Sean Hara"), 70 + n % 9, 0,
                                            12345 * n, QDateTime(QDate(2025, 1 + n % 12, 15), QTime(0, 0))));
        }
        // Money entries as the program of that version wrote them: the library writes today's columns.
        const QString money = QStringLiteral(
            "INSERT INTO tblMoney (MoneyID, ContestantID, Contestant, EntryDate, Category, AmountCents, Miles, "
            "RateTenthCents, City, ScoreID) VALUES (?, 'C-2', 'Sean Hara', ?, ?, ?, ?, ?, 'Cody, WY', ?)");
        // A null QVariant typed as LongLong binds as SQL NULL. So M-1 has no miles and no rate,
        // while M-2 carries 120 miles at rate 700 and links score S-4.
        const QVariant none(QMetaType(QMetaType::LongLong));
        direct(money, {"M-1", "2025-05-01T00:00:00", "Entry Fees", 15000, none, none, ""});
        direct(money, {"M-2", "2025-05-02T00:00:00", "Mileage", 8400, 120, 700, "S-4"});
        ASSERT_TRUE(data->SaveSettings({"SeasonStartMonth", "MileageRate", "MileageRate:2025"}, {"10", "700", "655"}));
        QStringList address(18);
        address[0] = QStringLiteral("Bo");
        address[2] = QStringLiteral("Dunn");
        address[17] = QStringLiteral("A-1");
        ASSERT_TRUE(data->AddAddress(address));
    }

    // An empty optional becomes -1, so a book whose version can't be read fails the checks instead
    // of matching 3 or 5.
    int versionOf(const QString& path)
    {
        return static_cast<int>(SchemaUpgrade::version(path, DatabasePassword::read(), nullptr).value_or(-1));
    }

    // Opens its own connection, so it can read any file, such as a backup or a fresh install, and
    // not just the fixture's book. If opening or the query fails, a failure is recorded and the
    // set stays null, so an empty string comes back.
    QString contentsOf(const QString& path, const QString& sql)
    {
        Connection connection(path, DatabasePassword::read());
        RecordSetPtr set;
        EXPECT_TRUE(connection.open() && connection.execute(sql, {}, &set)) << sql.toStdString();
        QStringList cells;
        for (int r = 0; set && r < set->rowCount(); ++r)
            for (int c = 0; c < set->columnCount(); ++c)
                cells << set->value(r, c).toString();
        return cells.join(QLatin1Char('|'));
    }

    // Reads only the columns a version-3 book has, in rowid order, for the listed tables. A book
    // read before and after the upgrade then gives the same text, even when the upgrade adds
    // columns.
    QString tablesOf(const QString& path, const QStringList& tables)
    {
        QStringList parts;
        // The columns a book of version 3 has: those the upgrade adds are not the old book's rows.
        for (const DatabaseSchema::Table& table : DatabaseSchema::tables(3)) {
            if (!tables.contains(table.name))
                continue;
            QStringList columns;
            for (const DatabaseSchema::Column& column : table.columns)
                columns << column.name;
            parts << table.name + QLatin1Char(':') +
                         contentsOf(path, QStringLiteral("SELECT %1 FROM %2 ORDER BY rowid")
                                              .arg(columns.join(QStringLiteral(", ")), table.name));
        }
        // The counters move on from where they were.
        parts << contentsOf(path, QStringLiteral("SELECT name, seq FROM sqlite_sequence ORDER BY name"));
        return parts.join(QLatin1Char('\n'));
    }

    // Gives the type, name and full SQL text of every schema object in name order, so two books
    // compare equal only when their schemas match exactly.
    QString schemaOf(const QString& path)
    {
        return contentsOf(path, QStringLiteral("SELECT type, name, sql FROM sqlite_master ORDER BY name"));
    }

    QString backupsFolder() const { return QDir(folder()).filePath(QStringLiteral("backups")); }
};

TEST_F(EntriesUpgradeTest, UpgradingABookOfVersionThreeKeepsEveryRowAndAddsTheEntriesTable)
{
    makeThirdVersionBook();
    const QString before = tablesOf(databasePath(), kThirdVersionTables);

    ASSERT_TRUE(data->UpgradeDatabase());
    EXPECT_TRUE(prompt.boxes.isEmpty());
    EXPECT_EQ(versionOf(databasePath()), 5);
    // Every version-3 row and counter must be unchanged, and the new entries table must start
    // empty.
    EXPECT_EQ(tablesOf(databasePath(), kThirdVersionTables), before);
    EXPECT_EQ(scalar("SELECT count(*) FROM tblEntries").toInt(), 0);

    // The same book a fresh install makes today.
    const QString fresh = QDir(folder()).filePath(QStringLiteral("fresh.mdb"));
    EngineError error;
    ASSERT_TRUE(DatabaseSchema::install(fresh, DatabasePassword::read(), &error));
    // Comparing with a fresh install shows that the upgraded schema, indexes included, is the text
    // a new book gets.
    EXPECT_EQ(schemaOf(databasePath()), schemaOf(fresh));

    // The copy kept first is the version-3 book, whole.
    const QStringList kept = QDir(backupsFolder()).entryList({QStringLiteral("*.mdb")}, QDir::Files);
    ASSERT_EQ(kept.size(), 1);
    EXPECT_TRUE(kept.first().startsWith(QStringLiteral("rodeo-version-3-"))) << kept.first().toStdString();
    const QString keptPath = QDir(backupsFolder()).filePath(kept.first());
    EXPECT_EQ(versionOf(keptPath), 3);
    EXPECT_EQ(tablesOf(keptPath, kThirdVersionTables), before);

    // The calendar's look-ups read an index.
    for (const QString& column : {QStringLiteral("EntriesClose"), QStringLiteral("Deadline"),
                                  QStringLiteral("Performance"), QStringLiteral("ContestantID")}) {
        // EXPLAIN QUERY PLAN names the index a query would use, and each range look-up must use
        // idxEntries followed by its column.
        const QString plan = contentsOf(
            databasePath(),
            QStringLiteral("EXPLAIN QUERY PLAN SELECT EntryID FROM tblEntries WHERE %1 BETWEEN '2026' AND '2027'")
                .arg(column));
        EXPECT_TRUE(plan.contains(QStringLiteral("idxEntries") + column)) << plan.toStdString();
    }

    // The upgraded book takes entries at once, numbered from the start.
    const RecordSetPtr next = data->FetchEntryID();
    ASSERT_TRUE(next && !next->isEOF());
    // With no entries yet the counter reads null, and the first entry is still added.
    EXPECT_TRUE(next->field(QStringLiteral("NewEntryID")).isNull());
    ASSERT_TRUE(data->AddEntry(cody()));
    EXPECT_EQ(scalar("SELECT count(*) FROM tblEntries").toInt(), 1);
}

// A process killed at any write or sync of the step from version 3 leaves the version-3 book with every row, or the
// version-5 one; the next start finishes the work with one kept copy.
TEST_F(EntriesUpgradeTest, AnUpgradeFromVersionThreeKilledAtAnyWriteLeavesTheOldBookOrTheNewOne)
{
    makeThirdVersionBook();
    const QByteArray pristine = fileBytes(databasePath());
    const QString before = tablesOf(databasePath(), kThirdVersionTables);
    const QString oldSchema = schemaOf(databasePath());
    const QString password = DatabasePassword::read();

    // A first, unharmed run through the fault VFS counts the writes and syncs of the whole
    // upgrade. The minimums make sure the loop below has many points to cut at.
    FaultyVfs::install();
    FaultyVfs::arm(FaultyVfs::Fault::Write, 0);
    ASSERT_EQ(SchemaUpgrade::upgradeRecordBook(databasePath(), password, backupsFolder()).outcome,
              SchemaUpgrade::Outcome::Upgraded);
    const int writes = FaultyVfs::calls(FaultyVfs::Fault::Write);
    const int syncs = FaultyVfs::calls(FaultyVfs::Fault::Sync);
    FaultyVfs::disarm();
    const QString upgradedSchema = schemaOf(databasePath());
    ASSERT_GT(writes, 5);
    ASSERT_GT(syncs, 2);

    int killed = 0;
    for (FaultyVfs::Fault fault : {FaultyVfs::Fault::Write, FaultyVfs::Fault::Sync}) {
        const int total = fault == FaultyVfs::Fault::Write ? writes : syncs;
        for (int n = 1; n <= total; ++n) {
            SCOPED_TRACE((fault == FaultyVfs::Fault::Write ? "killed at write " : "killed at sync ") +
                         std::to_string(n));
            // Backups from the last run are removed, so the count of kept files below covers only
            // this run and its retry.
            QDir(backupsFolder()).removeRecursively();
            {
                QFile file(databasePath());
                ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
                ASSERT_EQ(file.write(pristine), pristine.size());
            }
            // The child runs the upgrade with a kill armed at the nth call, so only the child dies
            // and the parent checks what stayed on disk. _exit ends the child without running the
            // test framework's teardown or exit handlers.
            const pid_t child = ::fork();
            ASSERT_GE(child, 0);
            if (child == 0) {
                FaultyVfs::armKill(fault, n);
                SchemaUpgrade::upgradeRecordBook(databasePath(), password, backupsFolder());
                ::_exit(0);
            }
            int status = 0;
            ASSERT_EQ(::waitpid(child, &status, 0), child);
            ASSERT_TRUE(WIFEXITED(status));
            // A child ending with kKilledStatus was cut short, and the final check needs every run
            // to be.
            if (WEXITSTATUS(status) == FaultyVfs::kKilledStatus)
                ++killed;

            // Wherever the cut came, the book must be whole at version 3 or whole at version 5,
            // with every old row and a clean integrity check.
            const int version = versionOf(databasePath());
            if (version == 3) {
                EXPECT_EQ(schemaOf(databasePath()), oldSchema);
            } else {
                ASSERT_EQ(version, 5);
                EXPECT_EQ(schemaOf(databasePath()), upgradedSchema);
            }
            EXPECT_EQ(tablesOf(databasePath(), kThirdVersionTables), before);
            EXPECT_EQ(scalar("PRAGMA integrity_check").toString(), QStringLiteral("ok"));

            // A second, unharmed run must leave version 5. Either outcome counts, since the cut
            // may have come before or after the book reached it.
            const SchemaUpgrade::Outcome next =
                SchemaUpgrade::upgradeRecordBook(databasePath(), password, backupsFolder()).outcome;
            EXPECT_TRUE(next == SchemaUpgrade::Outcome::Upgraded || next == SchemaUpgrade::Outcome::Current);
            EXPECT_EQ(versionOf(databasePath()), 5);
            EXPECT_EQ(schemaOf(databasePath()), upgradedSchema);
            EXPECT_EQ(tablesOf(databasePath(), kThirdVersionTables), before);
            // Hidden and system files are listed too, so any leftover temporary or journal file
            // would push the count above one.
            const QStringList left =
                QDir(backupsFolder()).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
            ASSERT_EQ(left.size(), 1) << left.join(QStringLiteral(", ")).toStdString();
            EXPECT_TRUE(left.first().startsWith(QStringLiteral("rodeo-version-3-")) &&
                        left.first().endsWith(QStringLiteral(".mdb")))
                << left.first().toStdString();
        }
    }
    FaultyVfs::uninstall();
    // Every run was really cut short.
    EXPECT_EQ(killed, writes + syncs);
}

TEST_F(EntriesUpgradeTest, ACopyOfVersionThreeIsRestoredAndUpgradedAndACopyWithEntriesCarriesThem)
{
    makeThirdVersionBook();
    const QString before = tablesOf(databasePath(), kThirdVersionTables);
    const QString oldCopy = QDir(folder()).filePath(QStringLiteral("version-3.mdb"));
    // The version-3 book is copied aside before the upgrade, so it can be restored later.
    ASSERT_TRUE(QFile::copy(databasePath(), oldCopy));
    ASSERT_TRUE(data->UpgradeDatabase());
    ASSERT_TRUE(data->AddEntry(cody()));
    std::unique_ptr<RecordBookArchive> archive{createRecordBookArchive()};
    const QString withEntries = QDir(folder()).filePath(QStringLiteral("with-entries.mdb"));
    QString failure;
    // This backup holds the version-5 book with one entry.
    ASSERT_TRUE(archive->backUp(withEntries, &failure)) << failure.toStdString();

    QString kept;
    // Restoring the version-3 copy brings it to version 5 with every old row and no entries.
    ASSERT_TRUE(archive->restore(oldCopy, QString(), &kept, &failure)) << failure.toStdString();
    EXPECT_EQ(versionOf(databasePath()), 5);
    EXPECT_EQ(tablesOf(databasePath(), kThirdVersionTables), before);
    EXPECT_EQ(scalar("SELECT count(*) FROM tblEntries").toInt(), 0);

    // Restoring the later backup brings the entry back with its rodeo, fee and status.
    ASSERT_TRUE(archive->restore(withEntries, QString(), &kept, &failure)) << failure.toStdString();
    EXPECT_EQ(scalar("SELECT Rodeo || ' ' || FeeCents || ' ' || Status FROM tblEntries").toString(),
              QStringLiteral("Cody Stampede 27550 Entered"));
}

TEST_F(EntriesTest, AnEntryIsAddedReadUpdatedAndDeletedWithEveryField)
{
    ASSERT_TRUE(data->AddEntry(cody()));
    RecordSetPtr rows = data->LoadEntries();
    ASSERT_TRUE(rows);
    ASSERT_EQ(rows->rowCount(), 1);
    rows->moveFirst();
    // Each text is "Column=value". section splits at the first '=' and keeps the rest, so a value
    // may hold further '=' signs.
    const QStringList texts{"EntryID=E-1",           "ContestantID=C-2",   "Contestant=Sean Hara",
                            "Rodeo=Cody Stampede",   "City=Cody, WY",      "Associations=PRCA, WPRA",
                            "EventType=Bull Riding", "Draw=Perf 3, out 4", "Horse=Blue",
                            "Partner=Ty O'Dell",     "Status=Entered",     "Notes=call back by noon"};
    for (const QString& text : texts) {
        const QString column = text.section(QLatin1Char('='), 0, 0);
        EXPECT_EQ(rows->field(column).toString(), text.section(QLatin1Char('='), 1)) << column.toStdString();
    }
    EXPECT_EQ(rows->field(QStringLiteral("EntriesClose")).toDateTime(), QDateTime(QDate(2026, 6, 10), QTime(17, 0)));
    EXPECT_EQ(rows->field(QStringLiteral("Performance")).toDateTime(), QDateTime(QDate(2026, 7, 2), QTime(19, 30)));
    // typeof shows that FeeCents is stored as an integer, and that Slack, left unset by cody(), is
    // stored as the integer 0.
    EXPECT_EQ(scalar("SELECT typeof(FeeCents) || FeeCents || ' ' || typeof(Slack) || Slack FROM tblEntries").toString(),
              QStringLiteral("integer27550 integer0"));
    // AddDate is set by the library on insert, so only its validity is checked.
    EXPECT_TRUE(rows->field(QStringLiteral("AddDate")).toDateTime().isValid());

    // Dates left out are stored as none; empty links as no link; an empty status is Planned.
    _rodeo::EntryRow changed = cody();
    changed.entriesOpen = QDateTime();
    changed.deadline = QDateTime();
    changed.slack = true;
    changed.performance = QDateTime();
    changed.status.clear();
    changed.feeCents = 0;
    changed.scoreID = QStringLiteral("S-7");
    // The padded rodeo name must come back trimmed at both ends.
    changed.rodeo = QStringLiteral("  Cody Stampede (July 4th)  ");
    ASSERT_TRUE(data->UpdateEntry(changed));
    EXPECT_EQ(scalar("SELECT typeof(EntriesOpen) || typeof(Deadline) || typeof(Performance) || ' ' || Slack || ' ' || "
                     "Status || ' ' || FeeCents || ' ' || ScoreID || ' ' || typeof(FeeMoneyID) || ' ' || Rodeo "
                     "FROM tblEntries")
                  .toString(),
              QStringLiteral("nullnullnull 1 Planned 0 S-7 null Cody Stampede (July 4th)"));
    EXPECT_FALSE(scalar("SELECT ModDate FROM tblEntries").isNull());

    // The first answer, No, refuses the delete and the entry stays. The second, Yes, deletes it,
    // so two boxes are shown in all.
    prompt.answers = {UserPrompt::Answer::No, UserPrompt::Answer::Yes};
    EXPECT_FALSE(data->DeleteEntry(QStringLiteral("E-1")));
    EXPECT_EQ(prompt.boxes.last().text,
              QStringLiteral("Delete this Entry Record?\r\n\r\nOnce deleted it can't be recovered!"));
    EXPECT_EQ(count("tblEntries"), 1);
    EXPECT_TRUE(data->DeleteEntry(QStringLiteral("E-1")));
    EXPECT_EQ(count("tblEntries"), 0);
    EXPECT_EQ(prompt.boxes.size(), 2);
}

TEST_F(EntriesTest, EveryStatusIsStoredAsWrittenAndTheListsReadEntries)
{
    const QStringList statuses{"Planned", "Entered", "Drawn out", "Turned out", "Ran", "Cancelled"};
    // Each status gets its own entry, E-1 to E-6, and must be stored letter for letter.
    for (qsizetype i = 0; i < statuses.size(); ++i) {
        _rodeo::EntryRow entry = cody(QStringLiteral("E-%1").arg(i + 1));
        entry.status = statuses.at(i);
        ASSERT_TRUE(data->AddEntry(entry)) << statuses.at(i).toStdString();
    }
    EXPECT_EQ(scalar("SELECT group_concat(Status, ',') FROM (SELECT Status FROM tblEntries ORDER BY ID)").toString(),
              statuses.join(QLatin1Char(',')));

    EXPECT_EQ(data->ValidateData(6)->rowCount(), 6);
    EXPECT_TRUE(data->HasRecords(6));
    QStringList read;
    qint64 after = 0;
    // Reads the list four rows at a time, each chunk starting after the last ID read: first E-1 to
    // E-4, then E-5 and E-6. The short second chunk ends the loop, and ten reads bound it if no
    // chunk comes back short.
    for (int reads = 0; reads < 10; ++reads) {
        const RecordSetPtr chunk = data->LoadListChunk(5, after, 4);
        ASSERT_TRUE(chunk);
        for (int row = 0; row < chunk->rowCount(); ++row)
            read << chunk->value(row, chunk->columnIndex(QStringLiteral("EntryID"))).toString();
        if (chunk->rowCount() < 4)
            break;
        after = chunk->value(chunk->rowCount() - 1, chunk->columnIndex(QStringLiteral("ID"))).toLongLong();
    }
    EXPECT_EQ(read, (QStringList{"E-1", "E-2", "E-3", "E-4", "E-5", "E-6"}));
    EXPECT_TRUE(prompt.boxes.isEmpty());
}

TEST_F(EntriesTest, AnEntryIdentifierIsNeverGivenAgainAfterADelete)
{
    ASSERT_TRUE(data->AddEntry(cody("E-1")));
    ASSERT_TRUE(data->AddEntry(cody("E-2")));
    prompt.answers = {UserPrompt::Answer::Yes};
    ASSERT_TRUE(data->DeleteEntry(QStringLiteral("E-2")));
    // After E-2 is deleted the counter still reads 2, the highest number used, so E-2 is not
    // handed out again.
    const RecordSetPtr next = data->FetchEntryID();
    ASSERT_TRUE(next && !next->isEOF());
    EXPECT_EQ(next->field(QStringLiteral("NewEntryID")).toInt(), 2);

    // One handed over without its identifier takes the next free one.
    ASSERT_TRUE(data->AddEntry(cody(QString())));
    EXPECT_EQ(scalar("SELECT EntryID FROM tblEntries ORDER BY ID DESC LIMIT 1").toString(), QStringLiteral("E-3"));
    // And an identifier in use is not given twice.
    EXPECT_FALSE(data->AddEntry(cody("E-3")));
    // The refused duplicate adds no row, so E-1 and E-3 remain.
    EXPECT_EQ(count("tblEntries"), 2);
}

// The identifiers an entry links to stay taken: a new score or money entry never gets the number an entry names, and
// entries count on past every entry identifier, even with the counters lowered behind the program's back.
TEST_F(EntriesTest, NewIdentifiersAreNeverOnesAnEntryHolds)
{
    const QDateTime day(QDate(2026, 7, 2), QTime(0, 0));
    for (int n = 1; n <= 3; ++n)
        ASSERT_TRUE(data->AddScore(scoreText(QStringLiteral("S-%1").arg(n), "C-2", "Sean Hara"), 80, 0, 0, day));
    ASSERT_TRUE(data->AddMoney(moneyText("Fuel", "M-1"), 100, 0, 0, day));
    for (int n = 1; n <= 3; ++n)
        ASSERT_TRUE(data->AddEntry(cody(QStringLiteral("E-%1").arg(n))));
    // E-2 is made to link score S-4 and money M-2 and M-3, none of which exist yet. Both counters
    // are then lowered to 1.
    _rodeo::EntryRow linked = cody(QStringLiteral("E-2"));
    linked.scoreID = QStringLiteral("S-4");
    linked.feeMoneyID = QStringLiteral("M-2");
    linked.fineMoneyID = QStringLiteral("M-3");
    ASSERT_TRUE(data->UpdateEntry(linked));
    direct(QStringLiteral("UPDATE sqlite_sequence SET seq = 1 WHERE name IN ('tblEntries', 'tblMoney');"));

    // Each counter reads the highest number taken, and one more is the next identifier. Scores
    // reach S-3 but the entry names S-4, so the next is 5. Money reaches M-1 but the entry names
    // M-3, so the next is 4. Entries E-1 to E-3 give 4, though the sequence says 1.
    const struct {
        RecordSetPtr counter;
        const char* answer;
        int next;
    } cases[] = {
        {data->FetchScoreID(), "NewScoreID", 5},
        {data->FetchMoneyID(), "NewMoneyID", 4},
        {data->FetchEntryID(), "NewEntryID", 4},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.answer);
        ASSERT_TRUE(c.counter && !c.counter->isEOF());
        EXPECT_EQ(c.counter->field(QLatin1String(c.answer)).toInt() + 1, c.next);
    }
}

TEST_F(EntriesTest, AnEntryTheBookCannotHoldIsRefusedWithAMessageAndNothingAdded)
{
    struct Case {
        const char* name;
        std::function<void(_rodeo::EntryRow&)> change;
        const char* says;
    };
    // Each case changes one field of an otherwise valid entry, and says is text the refusal box
    // must contain. The status is matched with its letter case, so "drawn out" is refused though
    // "Drawn out" is accepted. A rodeo name of 101 characters is one too many.
    const QList<Case> cases{
        {"no rodeo", [](_rodeo::EntryRow& e) { e.rodeo = QStringLiteral("   "); }, "rodeo is empty"},
        {"no contestant", [](_rodeo::EntryRow& e) { e.contestantID.clear(); }, "contestantID is empty"},
        {"a contestant the book does not have", [](_rodeo::EntryRow& e) { e.contestantID = QStringLiteral("C-9"); },
         "C-9 is not one of"},
        {"a negative fee", [](_rodeo::EntryRow& e) { e.feeCents = -1; }, "feeCents"},
        {"a fee a cent over the limit", [](_rodeo::EntryRow& e) { e.feeCents = _rodeo::kMostCents + 1; }, "feeCents"},
        {"a status of no list", [](_rodeo::EntryRow& e) { e.status = QStringLiteral("Won"); }, "'Won'"},
        {"a status in other letters", [](_rodeo::EntryRow& e) { e.status = QStringLiteral("drawn out"); },
         "'drawn out'"},
        {"a closing date before the year 100",
         [](_rodeo::EntryRow& e) { e.entriesClose = QDateTime(QDate(50, 1, 1), QTime(0, 0)); }, "entriesClose"},
        {"a rodeo name longer than its column", [](_rodeo::EntryRow& e) { e.rodeo = QString(101, QLatin1Char('R')); },
         "rodeo is 101 characters long"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        prompt.boxes.clear();
        _rodeo::EntryRow entry = cody();
        c.change(entry);
        EXPECT_FALSE(data->AddEntry(entry));
        // Exactly one box per refusal, and the table stays empty.
        ASSERT_EQ(prompt.boxes.size(), 1);
        EXPECT_TRUE(prompt.boxes.first().text.contains(QString::fromUtf8(c.says)))
            << prompt.boxes.first().text.toStdString();
        EXPECT_EQ(count("tblEntries"), 0);

        // An update is held to the same rules and leaves the stored entry as it was.
        ASSERT_TRUE(data->AddEntry(cody(QStringLiteral("E-5"))));
        entry.entryID = QStringLiteral("E-5");
        prompt.boxes.clear();
        EXPECT_FALSE(data->UpdateEntry(entry));
        EXPECT_EQ(prompt.boxes.size(), 1);
        EXPECT_EQ(scalar("SELECT Rodeo || Status || FeeCents || ContestantID FROM tblEntries").toString(),
                  QStringLiteral("Cody StampedeEntered27550C-2"));
        // Rows are cleared, so each case starts from an empty table.
        direct(QStringLiteral("DELETE FROM tblEntries"));
    }
}

TEST_F(EntriesTest, AnEntryKeepsItsContestantWhenTheContestantIsRenamedOrDeleted)
{
    ASSERT_TRUE(data->AddEntry(cody()));
    QStringList renamed = contestantText("Sean", "O'Hara", "C-2");
    // The contestant's name is copied into the entry, and a rename updates that copy.
    ASSERT_TRUE(data->UpdateContestant(renamed));
    EXPECT_EQ(entryField("E-1", "Contestant"), QStringLiteral("Sean O'Hara"));

    prompt.answers = {UserPrompt::Answer::Yes};
    // With C-2 deleted the entry still names it. An update that keeps C-2 is accepted, while one
    // moving to the unknown C-8 is refused and C-2 stays.
    ASSERT_TRUE(data->DeleteContestant(QStringLiteral("C-2")));
    // Its other fields can still be changed; another contestant unknown to the book cannot be put in.
    _rodeo::EntryRow entry = cody();
    entry.status = QStringLiteral("Turned out");
    EXPECT_TRUE(data->UpdateEntry(entry));
    EXPECT_EQ(entryField("E-1", "Status"), QStringLiteral("Turned out"));
    entry.contestantID = QStringLiteral("C-8");
    EXPECT_FALSE(data->UpdateEntry(entry));
    EXPECT_EQ(entryField("E-1", "ContestantID"), QStringLiteral("C-2"));
}

TEST_F(EntriesTest, TheResultOfAnEntryIsItsScoreLinkedOnceInOneTransaction)
{
    ASSERT_TRUE(data->AddEntry(cody()));
    ASSERT_TRUE(data->AddScore(scoreText("S-1", "C-2", "Sean Hara"), 80, 0, 0, QDateTime(QDate(2026, 5, 1), {})));
    // The score has no identifier, so one is given, and its field 6 holds the horse that the
    // stored score shows.
    QStringList score = scoreText(QString(), "C-2", "Sean Hara");
    score[6] = QStringLiteral("Blue");
    const QDateTime day(QDate(2026, 7, 2), QTime(0, 0));
    // The award 123456 is in cents and reads back as 1234.56.
    ASSERT_TRUE(data->RecordEntryResult(QStringLiteral("E-1"), score, 86.5f, 0, 123456, day));
    EXPECT_TRUE(prompt.boxes.isEmpty());
    // The score takes the next identifier, as the score forms make it, and its prize to the cent.
    EXPECT_EQ(entryField("E-1", "ScoreID"), QStringLiteral("S-2"));
    EXPECT_EQ(entryField("E-1", "Status"), QStringLiteral("Ran"));
    EXPECT_EQ(scalar("SELECT Horse || ' ' || PointScore || ' ' || AwardAmount FROM tblScores WHERE ScoreID = 'S-2'")
                  .toString(),
              QStringLiteral("Blue 86.5 1234.56"));

    // Once: a second result is refused, saying so, and adds no score.
    EXPECT_FALSE(data->RecordEntryResult(QStringLiteral("E-1"), scoreText("S-3", "C-2", "Sean Hara"), 90, 0, 0, day));
    // The refusal names the score already linked, and the score count stays at 2.
    ASSERT_EQ(prompt.boxes.size(), 1);
    EXPECT_TRUE(prompt.boxes.first().text.contains(QStringLiteral("already has its result, the score S-2")))
        << prompt.boxes.first().text.toStdString();
    EXPECT_EQ(count("tblScores"), 2);

    // An entry the book does not hold gets no score.
    prompt.boxes.clear();
    // E-9 isn't held, so the call is refused before any score is added.
    EXPECT_FALSE(data->RecordEntryResult(QStringLiteral("E-9"), scoreText("S-3", "C-2", "Sean Hara"), 90, 0, 0, day));
    ASSERT_EQ(prompt.boxes.size(), 1);
    EXPECT_TRUE(prompt.boxes.first().text.contains(QStringLiteral("no entry E-9")));
    EXPECT_EQ(count("tblScores"), 2);

    // Deleting the score takes the link away with it, so that the entry names no score that is not there.
    prompt.answers = {UserPrompt::Answer::Yes};
    ASSERT_TRUE(data->DeleteScore(QStringLiteral("S-2")));
    EXPECT_EQ(entryField("E-1", "ScoreID"), QStringLiteral("(null)"));
}

TEST_F(EntriesTest, AResultWhoseEntryCannotBeChangedAddsNoScore)
{
    ASSERT_TRUE(data->AddEntry(cody()));
    // With entry updates failing, the score inserted before the update must be undone too. No
    // score stays, the status is unchanged, and the box carries the trigger's message.
    failEntryUpdates();
    EXPECT_FALSE(data->RecordEntryResult(QStringLiteral("E-1"), scoreText("S-1", "C-2", "Sean Hara"), 80, 0, 500,
                                         QDateTime(QDate(2026, 7, 2), QTime(0, 0))));
    ASSERT_EQ(prompt.boxes.size(), 1);
    EXPECT_TRUE(prompt.boxes.first().text.contains(QStringLiteral("injected fault")))
        << prompt.boxes.first().text.toStdString();
    EXPECT_EQ(count("tblScores"), 0);
    EXPECT_EQ(entryField("E-1", "Status"), QStringLiteral("Entered"));
}

TEST_F(EntriesTest, AFeeIsRecordedOnceAndAFineAndARefundEachOnce)
{
    ASSERT_TRUE(data->AddEntry(cody()));
    const QDateTime day(QDate(2026, 6, 5), QTime(0, 0));
    ASSERT_TRUE(
        data->AddEntryMoney(QStringLiteral("E-1"), _rodeo::EntryMoney::Fee, moneyText("Entry Fees"), 27550, day));
    // The fee's money entry gets M-1, and the entry links it.
    EXPECT_EQ(entryField("E-1", "FeeMoneyID"), QStringLiteral("M-1"));
    EXPECT_EQ(scalar("SELECT Category || ' ' || AmountCents || ' ' || ContestantID FROM tblMoney WHERE MoneyID = "
                     "'M-1'")
                  .toString(),
              QStringLiteral("Entry Fees 27550 C-2"));

    // Asked again, however it is asked: nothing added, nothing said.
    EXPECT_FALSE(
        data->AddEntryMoney(QStringLiteral("E-1"), _rodeo::EntryMoney::Fee, moneyText("Entry Fees"), 27550, day));
    // A second fee is refused even with another identifier and amount, and without any box.
    EXPECT_FALSE(
        data->AddEntryMoney(QStringLiteral("E-1"), _rodeo::EntryMoney::Fee, moneyText("Entry Fees", "M-7"), 100, day));
    EXPECT_TRUE(prompt.boxes.isEmpty());
    EXPECT_EQ(count("tblMoney"), 1);

    // The fine and the refund each get their own link, M-2 and M-3, and a second of each is
    // refused below.
    ASSERT_TRUE(data->AddEntryMoney(QStringLiteral("E-1"), _rodeo::EntryMoney::Fine, moneyText("Other Cost", "M-2"),
                                    5000, day));
    ASSERT_TRUE(data->AddEntryMoney(QStringLiteral("E-1"), _rodeo::EntryMoney::Refund, moneyText("Other Income", "M-3"),
                                    27550, day));
    EXPECT_FALSE(
        data->AddEntryMoney(QStringLiteral("E-1"), _rodeo::EntryMoney::Fine, moneyText("Other Cost"), 5000, day));
    EXPECT_FALSE(
        data->AddEntryMoney(QStringLiteral("E-1"), _rodeo::EntryMoney::Refund, moneyText("Other Income"), 27550, day));
    EXPECT_TRUE(prompt.boxes.isEmpty());
    EXPECT_EQ(count("tblMoney"), 3);
    EXPECT_EQ(scalar("SELECT FeeMoneyID || FineMoneyID || RefundMoneyID FROM tblEntries").toString(),
              QStringLiteral("M-1M-2M-3"));

    // A fee whose money entry was deleted is no longer recorded: it can be recorded again.
    prompt.answers = {UserPrompt::Answer::Yes};
    // Deleting M-1 clears the fee link. The fee recorded again gets M-4, after M-3, not the freed
    // M-1.
    ASSERT_TRUE(data->DeleteMoney(QStringLiteral("M-1")));
    EXPECT_EQ(entryField("E-1", "FeeMoneyID"), QStringLiteral("(null)"));
    EXPECT_TRUE(
        data->AddEntryMoney(QStringLiteral("E-1"), _rodeo::EntryMoney::Fee, moneyText("Entry Fees"), 27550, day));
    EXPECT_EQ(entryField("E-1", "FeeMoneyID"), QStringLiteral("M-4"));
}

TEST_F(EntriesTest, EntryMoneyThatCannotBeLinkedOrIsRefusedAddsNothing)
{
    ASSERT_TRUE(data->AddEntry(cody()));
    const QDateTime day(QDate(2026, 6, 5), QTime(0, 0));
    struct Case {
        const char* name;
        QString entryId;
        qint64 cents;
        QDateTime date;
        const char* says;
    };
    // A zero amount's box names tblMoney, while the other cases name the entry or the field that
    // was refused.
    const QList<Case> cases{
        {"an entry the book does not hold", QStringLiteral("E-9"), 100, day, "no entry E-9"},
        {"no amount", QStringLiteral("E-1"), 0, day, "tblMoney"},
        {"an amount over the limit", QStringLiteral("E-1"), _rodeo::kMostCents + 1, day, "amountCents"},
        {"no date", QStringLiteral("E-1"), 100, QDateTime(), "datDate"},
    };
    // Each refusal shows one box, adds no money and leaves the fee link empty.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        prompt.boxes.clear();
        EXPECT_FALSE(data->AddEntryMoney(c.entryId, _rodeo::EntryMoney::Fee, moneyText("Entry Fees"), c.cents, c.date));
        ASSERT_EQ(prompt.boxes.size(), 1);
        EXPECT_TRUE(prompt.boxes.first().text.contains(QString::fromUtf8(c.says)))
            << prompt.boxes.first().text.toStdString();
        EXPECT_EQ(count("tblMoney"), 0);
        EXPECT_EQ(entryField("E-1", "FeeMoneyID"), QStringLiteral("(null)"));
    }

    // The money is added, then the link fails: neither stays.
    prompt.boxes.clear();
    // The money insert runs before the entry update. With the update failing, that insert is
    // rolled back as well, and the box carries the trigger's message.
    failEntryUpdates();
    EXPECT_FALSE(
        data->AddEntryMoney(QStringLiteral("E-1"), _rodeo::EntryMoney::Fee, moneyText("Entry Fees"), 100, day));
    ASSERT_EQ(prompt.boxes.size(), 1);
    EXPECT_TRUE(prompt.boxes.first().text.contains(QStringLiteral("injected fault")));
    EXPECT_EQ(count("tblMoney"), 0);
}
} // namespace
