// Mileage rates by date and the distance unit of money entries: the upgrade that brings them, and their operations.
#include "DatabaseSchema.h"
#include "FaultyVfs.h"
#include "LibraryFixture.h"
#include "MileageRateFill.h"
#include "SchemaUpgrade.h"

#include <sys/wait.h>
#include <unistd.h>

namespace {
// The tables a book of version 4 holds.
const QStringList kFourthVersionTables{"tblConfig",    "tblContestants", "tblScores",          "tblEvents",
                                       "tblLocations", "tblAddressBook", "tblMoneyCategories", "tblMoney",
                                       "tblSettings",  "tblEntries"};

// Formats fill rows the way ratesOf reads the table, one "date rate" line each, so fill results
// and stored rows compare as text.
QString rows(const QList<MileageRateFill::Row>& rates)
{
    QStringList lines;
    for (const MileageRateFill::Row& rate : rates)
        lines << MileageRateFill::storedDate(rate.from) + QLatin1Char(' ') + QString::number(rate.rateTenthCents);
    return lines.join(QLatin1Char('\n'));
}

// Builds a two-column Name/Value record set, laying the cells out row by row, name then value: the
// shape fromSettings takes.
RecordSetPtr settingsRows(const QList<QPair<QString, QString>>& settings)
{
    std::vector<QVariant> cells;
    for (const auto& [name, value] : settings) {
        cells.push_back(name);
        cells.push_back(value);
    }
    return std::make_shared<RecordSet>(QStringList{QStringLiteral("Name"), QStringLiteral("Value")}, std::move(cells));
}

QStringList moneyText(const QString& category, const QString& moneyId, const QString& purpose = QString(),
                      const QString& unit = QString())
{
    // 0 contestant, 1 category, 2 city, 3 score, 4 notes, 5 identifier, 6 contestant identifier, 7 purpose, 8 unit.
    QStringList text(9);
    text[0] = QStringLiteral("Sean Hara");
    text[1] = category;
    text[2] = QStringLiteral("Calgary, AB");
    text[5] = moneyId;
    text[6] = QStringLiteral("C-2");
    text[7] = purpose;
    // Empty purpose and unit stand for not given. For mileage, an empty unit is stored as "mi",
    // while an empty purpose is stored as NULL.
    text[8] = unit;
    return text;
}

class MileageRatesUpgradeTest : public LibraryTest {
protected:
    // A book as the program before dated rates made it: seasons from October, a rate of its own for 2021 and for
    // the adjacent 2023 and 2024, a setting the seasons never read, and money rows of every kind.
    void makeFourthVersionBook()
    {
        // The fixture's current file is replaced by one installed at version 4, so the library
        // later finds a book to upgrade.
        ASSERT_TRUE(QFile::remove(databasePath()));
        EngineError error;
        ASSERT_TRUE(DatabaseSchema::installVersion(databasePath(), DatabasePassword::read(), 4, &error))
            << error.description.toStdString();
        ASSERT_EQ(versionOf(databasePath()), 4);
        ASSERT_TRUE(data->AddConfig(ownerText()));
        ASSERT_TRUE(data->AddContestant(contestantText("Sean", "Hara", "C-2")).toBool());
        // "soon" under MileageRate:2030 is no number, and kUpgradedRates has no 2030 row for it.
        ASSERT_TRUE(data->SaveSettings({"SeasonStartMonth", "MileageRate", "MileageRate:2021", "MileageRate:2023",
                                        "MileageRate:2024", "MileageRate:2030", "VehicleCosts"},
                                       {"10", "655", "560", "625", "670", "soon", "ActualCosts"}));
        const QString money = QStringLiteral(
            "INSERT INTO tblMoney (MoneyID, ContestantID, Contestant, EntryDate, Category, AmountCents, Miles, "
            "RateTenthCents, City, Notes) VALUES (?, 'C-2', 'Sean Hara', ?, ?, ?, ?, ?, 'Cody, WY', ?)");
        // A typed null LongLong binds SQL NULL for miles and rate on rows that are not mileage.
        const QVariant none(QMetaType(QMetaType::LongLong));
        direct(money, {"M-1", "2021-11-02T00:00:00", "Mileage", 6720, 120, 560, "to Cody"});
        direct(money, {"M-2", "2024-06-01T00:00:00", "Entry Fees", 15000, none, none, ""});
        direct(money, {"M-3", "2024-10-05T00:00:00", "Mileage", 2010, 30, 670, ""});
        // M-4 is a mileage row with a null date; the upgrade must still give it a unit.
        direct(money, {"M-4", QVariant(QMetaType(QMetaType::QString)), "Mileage", 655, 10, 655, "undated"});
        // Deleting M-2 leaves a hole in the row IDs, which the upgrade must keep, as the expected
        // ORDER BY ID listing shows.
        direct(QStringLiteral("DELETE FROM tblMoney WHERE MoneyID = 'M-2'"));
        direct(money, {"M-5", "2025-01-10T00:00:00", "Fuel", 4550, none, none, ""});
        _rodeo::EntryRow entry;
        entry.entryID = QStringLiteral("E-1");
        entry.contestantID = QStringLiteral("C-2");
        entry.contestant = QStringLiteral("Sean Hara");
        entry.rodeo = QStringLiteral("Cody Stampede");
        entry.status = QStringLiteral("Planned");
        ASSERT_TRUE(data->AddEntry(entry));
    }

    int versionOf(const QString& path)
    {
        // -1 stands for an unreadable version, so a failure never equals 4 or 5.
        return static_cast<int>(SchemaUpgrade::version(path, DatabasePassword::read(), nullptr).value_or(-1));
    }

    QString contentsOf(const QString& path, const QString& sql)
    {
        // Opens its own connection, joins every cell of every row with '|', and gives an empty
        // string for a failed or empty result.
        Connection connection(path, DatabasePassword::read());
        RecordSetPtr set;
        EXPECT_TRUE(connection.open() && connection.execute(sql, {}, &set)) << sql.toStdString();
        QStringList cells;
        for (int r = 0; set && r < set->rowCount(); ++r)
            for (int c = 0; c < set->columnCount(); ++c)
                cells << set->value(r, c).toString();
        return cells.join(QLatin1Char('|'));
    }

    // Every row of the version-4 tables, in the columns they had then, and the counters.
    QString tablesOf(const QString& path)
    {
        QStringList parts;
        for (const DatabaseSchema::Table& table : DatabaseSchema::tables(4)) {
            // Every table of the version-4 schema must be one the book had then, so the listing
            // cannot quietly include a newer table.
            EXPECT_TRUE(kFourthVersionTables.contains(table.name)) << table.name.toStdString();
            QStringList columns;
            for (const DatabaseSchema::Column& column : table.columns)
                columns << column.name;
            parts << table.name + QLatin1Char(':') +
                         contentsOf(path, QStringLiteral("SELECT %1 FROM %2 ORDER BY rowid")
                                              .arg(columns.join(QStringLiteral(", ")), table.name));
        }
        // The sequence counters are part of the text, so a rebuilt table whose counter was reset
        // would show as a difference.
        parts << contentsOf(path, QStringLiteral("SELECT name, seq FROM sqlite_sequence ORDER BY name"));
        return parts.join(QLatin1Char('\n'));
    }

    QString schemaOf(const QString& path)
    {
        return contentsOf(path, QStringLiteral("SELECT type, name, sql FROM sqlite_master ORDER BY name"));
    }

    QString ratesOf(const QString& path)
    {
        // Rates come back one per line, date then rate, in date order: the same text shape as
        // kUpgradedRates.
        return contentsOf(path, QStringLiteral("SELECT FromDate || ' ' || RateTenthCents FROM tblMileageRates "
                                               "ORDER BY FromDate"))
            .replace(QLatin1Char('|'), QLatin1Char('\n'));
    }

    QString backupsFolder() const { return QDir(folder()).filePath(QStringLiteral("backups")); }
};

// The rates the seasons gave, worked out by hand: the default from the earliest day, each season's own rate from its
// first day, and the default again after a season whose next one has no rate of its own.
const QString kUpgradedRates = QStringLiteral("0100-01-01 655\n"
                                              "2021-10-01 560\n"
                                              "2022-10-01 655\n"
                                              "2023-10-01 625\n"
                                              "2024-10-01 670\n"
                                              "2025-10-01 655");

TEST_F(MileageRatesUpgradeTest, UpgradingABookOfVersionFourTurnsItsSeasonRatesIntoDatedRatesAndKeepsEveryRow)
{
    makeFourthVersionBook();
    // The old tables are listed before the upgrade and must match afterwards, row for row and
    // counter for counter.
    const QString before = tablesOf(databasePath());

    ASSERT_TRUE(data->UpgradeDatabase());
    EXPECT_TRUE(prompt.boxes.isEmpty());
    EXPECT_EQ(versionOf(databasePath()), 5);
    EXPECT_EQ(tablesOf(databasePath()), before);
    EXPECT_EQ(ratesOf(databasePath()), kUpgradedRates);
    // Every mileage entry so far was in miles; no other entry has a unit or a purpose.
    EXPECT_EQ(contentsOf(databasePath(), QStringLiteral("SELECT MoneyID, coalesce(DistanceUnit, '-'), "
                                                        "coalesce(Purpose, '-') FROM tblMoney ORDER BY ID")),
              QStringLiteral("M-1|mi|-|M-3|mi|-|M-4|mi|-|M-5|-|-"));

    // The same book a fresh install makes today, whose only rate is the default.
    const QString fresh = QDir(folder()).filePath(QStringLiteral("fresh.mdb"));
    EngineError error;
    ASSERT_TRUE(DatabaseSchema::install(fresh, DatabasePassword::read(), &error));
    // The upgraded schema must equal a fresh install's, down to the text of every statement in
    // sqlite_master.
    EXPECT_EQ(schemaOf(databasePath()), schemaOf(fresh));
    EXPECT_EQ(ratesOf(fresh), QStringLiteral("0100-01-01 700"));

    // Once: a current book is not filled again.
    ASSERT_TRUE(data->SaveMileageRates({QDate(100, 1, 1)}, {700}));
    ASSERT_TRUE(data->UpgradeDatabase());
    EXPECT_EQ(ratesOf(databasePath()), QStringLiteral("0100-01-01 700"));
}

TEST(MileageRateFill, TheRatesOfTheSeasonsKeepTheirMeaningAtTheEdgesOfTheBook)
{
    struct Case {
        const char* name;
        QList<QPair<QString, QString>> settings;
        QString rates;
    };
    // Traced fills: with no settings, the only row is the fallback 700 from 0100-01-01. A default
    // of 0 falls back to 700 and a month of 13 to January, so season 2020 runs from 2020-01-01 to
    // 2021-01-01. Season 99 from October covers 0099-10-01 to 0100-10-01, so its rate starts on
    // the book's first day.
    const QList<Case> cases{
        {"no settings at all", {}, "0100-01-01 700"},
        {"a default that is no rate",
         {{"MileageRate", "0"}, {"MileageRate:2020", "600"}},
         "0100-01-01 700\n2020-01-01 600\n2021-01-01 700"},
        {"a start month no calendar has",
         {{"SeasonStartMonth", "13"}, {"MileageRate:2020", "600"}},
         "0100-01-01 700\n2020-01-01 600\n2021-01-01 700"},
        {"season rates of 0, of words and of no season",
         {{"MileageRate:2020", "0"}, {"MileageRate:2021", "x"}, {"MileageRate:later", "600"}},
         "0100-01-01 700"},
        {"a season that ends before the book's first day", {{"MileageRate:50", "600"}}, "0100-01-01 700"},
        {"a season that runs into the book's first year",
         {{"SeasonStartMonth", "10"}, {"MileageRate:99", "600"}},
         "0100-01-01 600\n0100-10-01 700"},
        {"the book's last season", {{"MileageRate:9999", "600"}}, "0100-01-01 700\n9999-01-01 600"},
        {"a season beyond the book's years", {{"MileageRate:10000", "600"}}, "0100-01-01 700"},
        {"a rate beyond what the book holds", {{"MileageRate", "2000000"}}, "0100-01-01 1000000"},
    };
    // Rates of 0 or of words, seasons that are no number, and seasons wholly before year 100 or
    // past 9999 give no row; a default above 1000000 is held at 1000000.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(rows(MileageRateFill::fromSettings(settingsRows(c.settings))), c.rates);
    }
}

// A process killed at any write or sync of the step from version 4 leaves the version-4 book with every row, or the
// version-5 one with its rates; the next start finishes the work with one kept copy.
TEST_F(MileageRatesUpgradeTest, AnUpgradeFromVersionFourKilledAtAnyWriteLeavesTheOldBookOrTheNewOne)
{
    makeFourthVersionBook();
    const QByteArray pristine = fileBytes(databasePath());
    const QString before = tablesOf(databasePath());
    const QString oldSchema = schemaOf(databasePath());
    const QString password = DatabasePassword::read();

    // A first run armed at write 0 must still finish as Upgraded. The writes and syncs it counts
    // set how many kill points the loop tries.
    FaultyVfs::install();
    FaultyVfs::arm(FaultyVfs::Fault::Write, 0);
    ASSERT_EQ(SchemaUpgrade::upgradeRecordBook(databasePath(), password, backupsFolder()).outcome,
              SchemaUpgrade::Outcome::Upgraded);
    const int writes = FaultyVfs::calls(FaultyVfs::Fault::Write);
    const int syncs = FaultyVfs::calls(FaultyVfs::Fault::Sync);
    FaultyVfs::disarm();
    const QString upgradedSchema = schemaOf(databasePath());
    ASSERT_EQ(ratesOf(databasePath()), kUpgradedRates);
    // More than five writes and two syncs guarantee several distinct points to cut at.
    ASSERT_GT(writes, 5);
    ASSERT_GT(syncs, 2);

    int killed = 0;
    for (FaultyVfs::Fault fault : {FaultyVfs::Fault::Write, FaultyVfs::Fault::Sync}) {
        const int total = fault == FaultyVfs::Fault::Write ? writes : syncs;
        for (int n = 1; n <= total; ++n) {
            SCOPED_TRACE((fault == FaultyVfs::Fault::Write ? "killed at write " : "killed at sync ") +
                         std::to_string(n));
            // Each run starts from the untouched version-4 bytes and an empty backups folder, so
            // the single-backup check counts only this run and the one after it.
            QDir(backupsFolder()).removeRecursively();
            {
                QFile file(databasePath());
                ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
                ASSERT_EQ(file.write(pristine), pristine.size());
            }
            // The upgrade runs in a forked child armed to die at the nth write or sync. The parent
            // counts children that exit with kKilledStatus.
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
            if (WEXITSTATUS(status) == FaultyVfs::kKilledStatus)
                ++killed;

            // Whatever the cut point, the file is either the old book with its old schema or the
            // new one with its rates. Either way every old row and counter is there, and the file
            // passes integrity_check.
            const int version = versionOf(databasePath());
            if (version == 4) {
                EXPECT_EQ(schemaOf(databasePath()), oldSchema);
            } else {
                ASSERT_EQ(version, 5);
                EXPECT_EQ(schemaOf(databasePath()), upgradedSchema);
                EXPECT_EQ(ratesOf(databasePath()), kUpgradedRates);
            }
            EXPECT_EQ(tablesOf(databasePath()), before);
            EXPECT_EQ(scalar("PRAGMA integrity_check").toString(), QStringLiteral("ok"));

            // A second, uninterrupted upgrade either finishes the work or finds it done.
            // Afterwards exactly one backup is left, named for version 4 with the .mdb suffix.
            const SchemaUpgrade::Outcome next =
                SchemaUpgrade::upgradeRecordBook(databasePath(), password, backupsFolder()).outcome;
            EXPECT_TRUE(next == SchemaUpgrade::Outcome::Upgraded || next == SchemaUpgrade::Outcome::Current);
            EXPECT_EQ(versionOf(databasePath()), 5);
            EXPECT_EQ(schemaOf(databasePath()), upgradedSchema);
            EXPECT_EQ(ratesOf(databasePath()), kUpgradedRates);
            EXPECT_EQ(tablesOf(databasePath()), before);
            const QStringList left =
                QDir(backupsFolder()).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
            ASSERT_EQ(left.size(), 1) << left.join(QStringLiteral(", ")).toStdString();
            EXPECT_TRUE(left.first().startsWith(QStringLiteral("rodeo-version-4-")) &&
                        left.first().endsWith(QStringLiteral(".mdb")))
                << left.first().toStdString();
        }
    }
    FaultyVfs::uninstall();
    // Every run was really cut short.
    EXPECT_EQ(killed, writes + syncs);
}

class MileageRatesTest : public LibraryTest {
protected:
    void SetUp() override
    {
        LibraryTest::SetUp();
        if (HasFatalFailure())
            return;
        // C-2 is added so the money rows naming it can be saved.
        ASSERT_TRUE(data->AddContestant(contestantText("Sean", "Hara", "C-2")).toBool());
    }

    QString rates()
    {
        // Rates are read through the library and printed as ISO dates, so year 100 shows as 0100
        // as in the expected text.
        const RecordSetPtr set = data->LoadMileageRates();
        EXPECT_TRUE(set);
        QStringList lines;
        for (int row = 0; set && row < set->rowCount(); ++row) {
            const QDate from = set->value(row, set->columnIndex(QStringLiteral("FromDate"))).toDate();
            lines << from.toString(Qt::ISODate) + QLatin1Char(' ') +
                         set->value(row, set->columnIndex(QStringLiteral("RateTenthCents"))).toString();
        }
        return lines.join(QLatin1Char('\n'));
    }

    QString moneyRow(const QString& moneyId)
    {
        // Missing miles, rate, unit or purpose print as '-', so a stored NULL and an empty string
        // can be told apart.
        return scalar(QStringLiteral("SELECT Category || '|' || coalesce(Miles, '-') || '|' || "
                                     "coalesce(RateTenthCents, '-') || '|' || coalesce(DistanceUnit, '-') || '|' || "
                                     "coalesce(Purpose, '-') FROM tblMoney WHERE MoneyID = ?"),
                      {moneyId})
            .toString();
    }
};

// The earliest date a rate may start from; a save must include a rate from exactly this day.
const QDate kEarliest(100, 1, 1);

TEST_F(MileageRatesTest, RatesAreReplacedWhollyAndReadBackInDateOrder)
{
    EXPECT_EQ(rates(), QStringLiteral("0100-01-01 700"));
    // Dates given out of order come back sorted, and the next save replaces all three rows rather
    // than adding to them.
    ASSERT_TRUE(data->SaveMileageRates({QDate(2022, 7, 1), kEarliest, QDate(2022, 1, 1)}, {625, 700, 585}));
    EXPECT_EQ(rates(), QStringLiteral("0100-01-01 700\n2022-01-01 585\n2022-07-01 625"));
    // 1 and 1000000 are accepted as rates, the latter on the last day of year 9999.
    ASSERT_TRUE(data->SaveMileageRates({kEarliest, QDate(9999, 12, 31)}, {1, 1000000}));
    EXPECT_EQ(rates(), QStringLiteral("0100-01-01 1\n9999-12-31 1000000"));
    EXPECT_TRUE(prompt.boxes.isEmpty());
}

TEST_F(MileageRatesTest, RatesTheBookCannotHoldAreRefusedWithAMessageAndNothingChanged)
{
    ASSERT_TRUE(data->SaveMileageRates({kEarliest, QDate(2022, 7, 1)}, {585, 625}));
    const QString before = rates();
    struct Case {
        const char* name;
        QList<QDate> dates;
        QList<qint32> rates;
        QString says;
    };
    // Each case is refused with one box whose text names the problem, and the rates read back
    // unchanged. Bad dates are named by position, as in "rate 2".
    const QList<Case> cases{
        {"no rate at all", {}, {}, "no mileage rate"},
        {"none from the earliest date", {QDate(2022, 1, 1)}, {585}, "must be from"},
        {"a day before the earliest date", {QDate(99, 12, 31), kEarliest}, {585, 585}, "between the years 100"},
        {"an invalid date", {kEarliest, QDate()}, {585, 600}, "rate 2"},
        {"a year beyond the last", {kEarliest, QDate(10000, 1, 1)}, {585, 600}, "rate 2"},
        {"a date given twice", {kEarliest, QDate(2022, 7, 1), QDate(2022, 7, 1)}, {585, 600, 625}, "two rates"},
        {"a rate of 0", {kEarliest, QDate(2022, 7, 1)}, {585, 0}, "is 0"},
        {"a negative rate", {kEarliest}, {-5}, "is -5"},
        {"a rate beyond the largest", {kEarliest}, {1000001}, "1000001"},
        {"more dates than rates", {kEarliest, QDate(2022, 7, 1)}, {585}, "2 dates"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        prompt.boxes.clear();
        EXPECT_FALSE(data->SaveMileageRates(c.dates, c.rates));
        ASSERT_EQ(prompt.boxes.size(), 1);
        EXPECT_TRUE(prompt.boxes.first().text.contains(c.says)) << prompt.boxes.first().text.toStdString();
        EXPECT_EQ(rates(), before);
    }
}

TEST_F(MileageRatesTest, AMoneyEntryKeepsItsPurposeAndUnitAndOnlyMileageHasAUnit)
{
    const QDateTime day(QDate(2026, 7, 1), QTime(0, 0));
    // A mileage row in kilometres with a purpose.
    ASSERT_TRUE(data->AddMoney(moneyText("Mileage", "M-1", "Rodeo: Calgary Stampede", "km"), 8400, 200, 420, day));
    // An array of seven, as the callers before the unit pass it.
    QStringList seven = moneyText("Mileage", "M-2");
    seven = seven.mid(0, 7);
    // Without slot 8 a mileage row gets "mi"; without slot 7 it gets no purpose.
    ASSERT_TRUE(data->AddMoney(seven, 700, 10, 700, day));
    // A fuel row given a unit stores none: only mileage keeps miles, rate and unit, while the
    // purpose stays.
    ASSERT_TRUE(data->AddMoney(moneyText("Fuel", "M-3", "fill-up", "km"), 4550, 0, 0, day));
    EXPECT_EQ(moneyRow("M-1"), QStringLiteral("Mileage|200|420|km|Rodeo: Calgary Stampede"));
    EXPECT_EQ(moneyRow("M-2"), QStringLiteral("Mileage|10|700|mi|-"));
    EXPECT_EQ(moneyRow("M-3"), QStringLiteral("Fuel|-|-|-|fill-up"));

    // Updated by a caller that passes seven values: the purpose and the unit stay.
    QStringList update = moneyText("Mileage", "M-1").mid(0, 7);
    // Seven values on update keep the stored purpose and unit while the miles change to 210.
    ASSERT_TRUE(data->UpdateMoney(update, 8820, 210, 420, day));
    EXPECT_EQ(moneyRow("M-1"), QStringLiteral("Mileage|210|420|km|Rodeo: Calgary Stampede"));
    // Given, they replace the stored ones; no longer mileage, no unit.
    ASSERT_TRUE(data->UpdateMoney(moneyText("Mileage", "M-1", "Rodeo: Ponoka", "mi"), 8820, 210, 420, day));
    EXPECT_EQ(moneyRow("M-1"), QStringLiteral("Mileage|210|420|mi|Rodeo: Ponoka"));
    // Moving away from mileage clears miles, rate and unit, and the empty purpose is stored as
    // NULL.
    ASSERT_TRUE(data->UpdateMoney(moneyText("Lodging", "M-1", "", "km"), 8820, 0, 0, day));
    EXPECT_EQ(moneyRow("M-1"), QStringLiteral("Lodging|-|-|-|-"));

    // The batches take the same values.
    _rodeo::BatchRow row;
    row.strText = moneyText("Mileage", QString(), "Rodeo: Cody Stampede", "km");
    row.amountCents = 1000;
    row.miles = 25;
    row.rateTenthCents = 400;
    row.datDate = day;
    // The batch row has no identifier; M-1 to M-3 are held, so the row read back is M-4.
    ASSERT_TRUE(data->AddBatch(_rodeo::BatchTable::Money, {row}, {}));
    EXPECT_EQ(moneyRow("M-4"), QStringLiteral("Mileage|25|400|km|Rodeo: Cody Stampede"));
    EXPECT_TRUE(prompt.boxes.isEmpty());
    // LoadMoney must expose both new columns.
    EXPECT_EQ(data->LoadMoney()->columnIndex(QStringLiteral("Purpose")) >= 0 &&
                  data->LoadMoney()->columnIndex(QStringLiteral("DistanceUnit")) >= 0,
              true);
}

TEST_F(MileageRatesTest, AUnitThatIsNoneOfTheTwoOrAPurposeTooLongIsRefusedEverywhere)
{
    const QDateTime day(QDate(2026, 7, 1), QTime(0, 0));
    ASSERT_TRUE(data->AddMoney(moneyText("Mileage", "M-1"), 700, 10, 700, day));
    struct Case {
        const char* name;
        QStringList text;
        QString says;
    };
    // Only the two short unit forms pass, so "Miles" is refused as well as "yd". The messages name
    // the slot by index.
    const QList<Case> cases{
        {"yards", moneyText("Mileage", "M-1", QString(), "yd"), "strText(8) is 'yd'"},
        {"miles written out", moneyText("Mileage", "M-1", QString(), "Miles"), "strText(8)"},
        {"a purpose of 101 characters", moneyText("Mileage", "M-1", QString(101, QLatin1Char('p'))),
         "strText(7) is 101 characters"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each bad text goes through AddMoney, UpdateMoney and a one-row batch, and every path
        // must refuse it with one box naming the slot.
        for (int operation = 0; operation < 3; ++operation) {
            prompt.boxes.clear();
            _rodeo::BatchRow row;
            row.strText = c.text;
            row.amountCents = 700;
            row.miles = 10;
            row.rateTenthCents = 700;
            row.datDate = day;
            const bool saved = operation == 0   ? data->AddMoney(c.text, 700, 10, 700, day)
                               : operation == 1 ? data->UpdateMoney(c.text, 700, 10, 700, day)
                                                : data->AddBatch(_rodeo::BatchTable::Money, {row}, {});
            EXPECT_FALSE(saved) << operation;
            ASSERT_EQ(prompt.boxes.size(), 1) << operation;
            EXPECT_TRUE(prompt.boxes.first().text.contains(c.says)) << prompt.boxes.first().text.toStdString();
        }
    }
    // The refused attempts left M-1 as first saved and added no row.
    EXPECT_EQ(moneyRow("M-1"), QStringLiteral("Mileage|10|700|mi|-"));
    EXPECT_EQ(scalar("SELECT count(*) FROM tblMoney").toInt(), 1);
}
} // namespace
