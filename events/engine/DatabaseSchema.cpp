#include "DatabaseSchema.h"

#include "Connection.h"
#include "MileageRateFill.h"

#include <QFile>
#include <QMap>
#include <QRegularExpression>

#include <algorithm>

#define SQLITE_HAS_CODEC 1
#include <sqlite3.h>

namespace {
// Column lengths: 35 for names and most fields, 45 for the social-network fields, 65 for e-mail and web
// addresses, 254 for notes, 71 for names composed of first name, blank and last name.
QString text(const QString& column, int length)
{
    // A null length passes the check, so nulls need no extra clause.
    return QStringLiteral("%1 TEXT CHECK (length(%1) <= %2)").arg(column).arg(length);
}

QString table(const QString& name, const QStringList& columns)
{
    return QStringLiteral("CREATE TABLE %1 (\n    %2\n);").arg(name, columns.join(QStringLiteral(",\n    ")));
}

const QString kCounter = QStringLiteral("ID INTEGER PRIMARY KEY AUTOINCREMENT");

// One schema entry: what it is, the table it belongs to, and its statement with runs of blanks made one.
struct SchemaEntry {
    QString type;
    QString table;
    QString sql;
    bool operator==(const SchemaEntry&) const = default;
};
using Schema = QMap<QString, SchemaEntry>;

const char* const kSchemaQuery = "SELECT type, name, tbl_name, sql FROM sqlite_master;";

QString normalized(const QString& sql)
{
    static const QRegularExpression blanks(QStringLiteral("\\s+"));
    return QString(sql).replace(blanks, QStringLiteral(" ")).trimmed();
}

void addEntry(Schema* schema, const QString& type, const QString& name, const QString& table, const QString& sql)
{
    schema->insert(name, {type, table, normalized(sql)});
}

// A database in memory holding the schema a book of the version has: the tables install() creates and the steps up
// to that version. Rows the steps add do not shape the schema and are left out. Null when it cannot be made.
sqlite3* expectedDatabase(int version)
{
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(":memory:", &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_MEMORY, nullptr) != SQLITE_OK) {
        sqlite3_close(db);
        return nullptr;
    }
    QStringList statements = DatabaseSchema::createStatements();
    for (int from = 0; from < version; ++from) {
        for (const DatabaseSchema::Statement& step : DatabaseSchema::upgradeStatements(from)) {
            if (step.values.isEmpty())
                statements << step.sql;
        }
    }
    for (const QString& statement : statements) {
        if (sqlite3_exec(db, statement.toUtf8().constData(), nullptr, nullptr, nullptr) != SQLITE_OK) {
            sqlite3_close(db);
            return nullptr;
        }
    }
    return db;
}

QString columnText(sqlite3_stmt* query, int column)
{
    return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(query, column)));
}

Schema expectedSchema(int version)
{
    Schema schema;
    sqlite3* db = expectedDatabase(version);
    sqlite3_stmt* query = nullptr;
    if (db && sqlite3_prepare_v2(db, kSchemaQuery, -1, &query, nullptr) == SQLITE_OK) {
        while (sqlite3_step(query) == SQLITE_ROW)
            addEntry(&schema, columnText(query, 0), columnText(query, 1), columnText(query, 2), columnText(query, 3));
    }
    sqlite3_finalize(query);
    sqlite3_close(db);
    return schema;
}

// The parts of a table's definition between its outer parentheses, split at the commas outside parentheses and
// quotes: one column or table constraint each.
QStringList definitionParts(const QString& createTable)
{
    const qsizetype open = createTable.indexOf(QLatin1Char('('));
    const qsizetype close = createTable.lastIndexOf(QLatin1Char(')'));
    QStringList parts;
    if (open < 0 || close <= open)
        return parts;
    int depth = 0;
    bool quoted = false;
    qsizetype start = open + 1;
    for (qsizetype i = open + 1; i < close; ++i) {
        const QChar c = createTable.at(i);
        if (c == QLatin1Char('\''))
            quoted = !quoted;
        else if (!quoted && c == QLatin1Char('('))
            ++depth;
        else if (!quoted && c == QLatin1Char(')'))
            --depth;
        else if (!quoted && depth == 0 && c == QLatin1Char(',')) {
            parts << createTable.mid(start, i - start).trimmed();
            start = i + 1;
        }
    }
    parts << createTable.mid(start, close - start).trimmed();
    return parts;
}

// The expressions inside every "CHECK (...)" of one part of a definition.
QStringList checkExpressions(const QString& part)
{
    static const QRegularExpression check(QStringLiteral("\\bCHECK\\s*\\("), QRegularExpression::CaseInsensitiveOption);
    QStringList expressions;
    for (auto found = check.globalMatch(part); found.hasNext();) {
        const QRegularExpressionMatch match = found.next();
        int depth = 1;
        bool quoted = false;
        qsizetype i = match.capturedEnd();
        for (; i < part.size() && depth > 0; ++i) {
            const QChar c = part.at(i);
            if (c == QLatin1Char('\''))
                quoted = !quoted;
            else if (!quoted && c == QLatin1Char('('))
                ++depth;
            else if (!quoted && c == QLatin1Char(')'))
                --depth;
        }
        if (depth == 0)
            expressions << part.mid(match.capturedEnd(), i - 1 - match.capturedEnd()).trimmed();
    }
    return expressions;
}

QList<DatabaseSchema::Column> tableColumns(sqlite3* db, const QString& table, const QString& createTable)
{
    QMap<QString, QStringList> checks;
    for (const QString& part : definitionParts(createTable))
        checks.insert(part.section(QLatin1Char(' '), 0, 0), checkExpressions(part));
    QList<DatabaseSchema::Column> columns;
    sqlite3_stmt* query = nullptr;
    const QByteArray info = QStringLiteral("PRAGMA table_info(%1);").arg(table).toUtf8();
    if (sqlite3_prepare_v2(db, info.constData(), -1, &query, nullptr) == SQLITE_OK) {
        // cid, name, type, notnull, dflt_value, pk
        while (sqlite3_step(query) == SQLITE_ROW) {
            const QString name = columnText(query, 1);
            columns.append({name, columnText(query, 2).toUpper(), sqlite3_column_int(query, 3) != 0,
                            sqlite3_column_int(query, 5) != 0, checks.value(name)});
        }
    }
    sqlite3_finalize(query);
    return columns;
}

QString describeEntry(const QString& type, const QString& name)
{
    return QStringLiteral("%1 %2").arg(type, name);
}
} // namespace

QStringList DatabaseSchema::createStatements()
{
    return {
        table(QStringLiteral("tblConfig"),
              {kCounter, text("FName", 35), text("MName", 35), text("LName", 35), text("Add1", 35), text("Add2", 35),
               text("City", 35), text("State", 35), text("Country", 35), text("Phone1", 35), text("Email", 65),
               text("Twitter", 45), text("MySpace", 45), text("FaceBook", 45), text("URL", 65), text("Owner", 71),
               QStringLiteral("AddDate DATETIME"), QStringLiteral("ModDate DATETIME")}),
        table(QStringLiteral("tblContestants"),
              {kCounter, text("ContestantID", 35), text("FName", 35), text("MName", 35), text("LName", 35),
               text("Contestant", 71), text("Add1", 35), text("Add2", 35), text("City", 35), text("State", 35),
               text("Country", 35), text("Phone1", 35), text("Email", 65), text("Twitter", 45), text("MySpace", 45),
               text("FaceBook", 45), QStringLiteral("AddDate DATETIME"), QStringLiteral("ModDate DATETIME")}),
        table(QStringLiteral("tblScores"),
              {kCounter, text("ScoreID", 35), text("ContestantID", 35), text("Contestant", 71), text("EventType", 50),
               text("City", 35), text("Animal", 35), text("Place", 35), text("OtherAward", 35), text("Horse", 35),
               text("Partner", 35), text("Notes", 254), text("ScoreType", 10), QStringLiteral("PointScore REAL"),
               QStringLiteral("TimeScore REAL"), QStringLiteral("AwardAmount REAL"),
               QStringLiteral("EventDate DATETIME")}),
        table(QStringLiteral("tblEvents"), {kCounter, text("EventName", 50)}),
        table(QStringLiteral("tblLocations"), {kCounter, text("City", 35), text("State", 35)}),
        table(QStringLiteral("tblAddressBook"), {kCounter,
                                                 text("AddressID", 35),
                                                 text("FName", 35),
                                                 text("MName", 35),
                                                 text("LName", 35),
                                                 text("Add1", 35),
                                                 text("Add2", 35),
                                                 text("City", 35),
                                                 text("State", 35),
                                                 text("Zip", 35),
                                                 text("Country", 35),
                                                 text("Phone1", 35),
                                                 text("Phone2", 35),
                                                 text("Phone3", 35),
                                                 text("Email", 65),
                                                 text("Twitter", 45),
                                                 text("MySpace", 45),
                                                 text("FaceBook", 45),
                                                 text("FullName", 71),
                                                 QStringLiteral("AddDate DATETIME"),
                                                 QStringLiteral("ModDate DATETIME")}),
        QStringLiteral("CREATE INDEX idxContestantsContestantID ON tblContestants (ContestantID);"),
        QStringLiteral("CREATE INDEX idxScoresScoreID ON tblScores (ScoreID);"),
        QStringLiteral("CREATE INDEX idxScoresContestantID ON tblScores (ContestantID);"),
        QStringLiteral("CREATE INDEX idxScoresEventDate ON tblScores (EventDate);"),
        QStringLiteral("CREATE INDEX idxAddressBookAddressID ON tblAddressBook (AddressID);"),
    };
}

QStringList DatabaseSchema::eventTypes()
{
    return {
        QStringLiteral("Bareback Riding"),       QStringLiteral("Saddle Bronc Riding"),
        QStringLiteral("Bull Riding"),           QStringLiteral("Tie-Down Roping"),
        QStringLiteral("Steer Wrestling"),       QStringLiteral("Team Roping - Heading"),
        QStringLiteral("Team Roping - Heeling"), QStringLiteral("Barrel Racing"),
        QStringLiteral("Breakaway Roping"),      QStringLiteral("Goat Tying"),
        QStringLiteral("Pole Bending"),          QStringLiteral("Steer Roping"),
        QStringLiteral("Steer Riding"),          QStringLiteral("Mutton Bustin'"),
        QStringLiteral("Chute Dogging"),         QStringLiteral("Ribbon Roping"),
        QStringLiteral("Flag Racing"),           QStringLiteral("Calf Riding"),
    };
}

QStringList DatabaseSchema::entryStatuses()
{
    return {QStringLiteral("Planned"),    QStringLiteral("Entered"), QStringLiteral("Drawn out"),
            QStringLiteral("Turned out"), QStringLiteral("Ran"),     QStringLiteral("Cancelled")};
}

QList<DatabaseSchema::Statement> DatabaseSchema::upgradeStatements(int fromVersion)
{
    QList<Statement> statements;
    switch (fromVersion) {
    case 0: {
        // Money entries: amounts in whole cents, mileage rates in tenths of a cent (rates such as 0.655 a mile).
        statements << Statement{table(QStringLiteral("tblMoneyCategories"),
                                      {kCounter, text("Category", 35) + QStringLiteral(" NOT NULL UNIQUE"),
                                       QStringLiteral("Kind TEXT NOT NULL CHECK (Kind IN ('Cost', 'Income'))")}),
                                {}};
        for (const Category& category : BookVocabulary::moneyCategories())
            statements << Statement{QStringLiteral("INSERT INTO tblMoneyCategories (Category, Kind) VALUES (?, ?);"),
                                    {category.name, category.kind}};
        statements << Statement{
            table(QStringLiteral("tblMoney"),
                  {kCounter, text("MoneyID", 35), text("ContestantID", 35), text("Contestant", 71),
                   QStringLiteral("EntryDate DATETIME"), text("Category", 35),
                   QStringLiteral("AmountCents INTEGER NOT NULL CHECK (typeof(AmountCents) = 'integer' AND "
                                  "AmountCents > 0)"),
                   QStringLiteral("Miles INTEGER CHECK (Miles IS NULL OR (typeof(Miles) = 'integer' AND Miles > 0))"),
                   QStringLiteral("RateTenthCents INTEGER CHECK (RateTenthCents IS NULL OR "
                                  "(typeof(RateTenthCents) = 'integer' AND RateTenthCents > 0))"),
                   text("City", 35), text("ScoreID", 35), text("Notes", 250), QStringLiteral("AddDate DATETIME"),
                   QStringLiteral("ModDate DATETIME")}),
            {}};
        statements << Statement{QStringLiteral("CREATE INDEX idxMoneyMoneyID ON tblMoney (MoneyID);"), {}}
                   << Statement{QStringLiteral("CREATE INDEX idxMoneyContestantID ON tblMoney (ContestantID);"), {}}
                   << Statement{QStringLiteral("CREATE INDEX idxMoneyEntryDate ON tblMoney (EntryDate);"), {}};
        // Settings that travel with the book, so that backup and restore carry them.
        statements << Statement{QStringLiteral("CREATE TABLE tblSettings (\n    Name TEXT PRIMARY KEY CHECK "
                                               "(length(Name) <= 35),\n    Value TEXT CHECK (length(Value) <= 35)\n);"),
                                {}};
        statements << Statement{QStringLiteral("INSERT INTO tblSettings (Name, Value) VALUES (?, ?), (?, ?);"),
                                {kSeasonStartMonth, QStringLiteral("1"), kMileageRate, QStringLiteral("700")}};
        break;
    }
    case 1:
        // A contestant's best in an event type is looked up on every saved score: one index for the fastest time
        // and one for the highest points, so the look-up reads a handful of index entries instead of the table.
        statements << Statement{QStringLiteral("CREATE INDEX idxScoresBestTime ON tblScores (ContestantID, "
                                               "EventType, TimeScore);"),
                                {}}
                   << Statement{QStringLiteral("CREATE INDEX idxScoresBestPoints ON tblScores (ContestantID, "
                                               "EventType, PointScore);"),
                                {}};
        // The horse list the score forms offer is read from this index alone.
        statements << Statement{QStringLiteral("CREATE INDEX idxScoresHorse ON tblScores (Horse);"), {}};
        break;
    case 2:
        // Prizes came in through single precision and may carry more than cents: each is rounded to the cent, half
        // away from zero, as llround(value * 100) / 100 rounds it, so that every report sees the same cents. The
        // whole part is cut off exactly and the rest compared with a half, so no sum rounds on the way. From 10^15
        // dollars on a double holds no cents, and the product would overflow the integer.
        statements << Statement{
            QStringLiteral("UPDATE tblScores SET AwardAmount = (CAST(AwardAmount * 100 AS INTEGER) + "
                           "CASE WHEN AwardAmount * 100 - CAST(AwardAmount * 100 AS INTEGER) >= 0.5 THEN 1 "
                           "WHEN AwardAmount * 100 - CAST(AwardAmount * 100 AS INTEGER) <= -0.5 THEN -1 "
                           "ELSE 0 END) / 100.0 "
                           "WHERE typeof(AwardAmount) = 'real' AND abs(AwardAmount) < 1e15;"),
            {}};
        break;
    case 3: {
        // Entries for the season ahead: what a rodeo costs and when it closes, and the score and money entries it
        // became. The fee is in whole cents like every amount; the lengths are those of the same things elsewhere.
        QStringList statuses;
        for (const QString& status : entryStatuses())
            statuses << QLatin1Char('\'') + status + QLatin1Char('\'');
        statements << Statement{
            table(QStringLiteral("tblEntries"),
                  {kCounter,
                   text("EntryID", 35) + QStringLiteral(" NOT NULL UNIQUE"),
                   text("ContestantID", 35),
                   text("Contestant", 71),
                   text("Rodeo", 100) + QStringLiteral(" NOT NULL CHECK (Rodeo <> '')"),
                   text("City", 35),
                   text("Associations", 100),
                   text("EventType", 50),
                   QStringLiteral("EntriesOpen DATETIME"),
                   QStringLiteral("EntriesClose DATETIME"),
                   QStringLiteral("Deadline DATETIME"),
                   QStringLiteral("Performance DATETIME"),
                   QStringLiteral("Slack INTEGER NOT NULL DEFAULT 0 CHECK (Slack IN (0, 1))"),
                   text("Draw", 50),
                   QStringLiteral("FeeCents INTEGER NOT NULL DEFAULT 0 CHECK (typeof(FeeCents) = 'integer' AND "
                                  "FeeCents BETWEEN 0 AND 99999999999)"),
                   text("Horse", 35),
                   text("Partner", 35),
                   text("Status", 12) + QStringLiteral(" NOT NULL DEFAULT 'Planned' CHECK (Status IN (%1))")
                                            .arg(statuses.join(QStringLiteral(", "))),
                   text("Notes", 254),
                   text("ScoreID", 35),
                   text("FeeMoneyID", 35),
                   text("FineMoneyID", 35),
                   text("RefundMoneyID", 35),
                   QStringLiteral("AddDate DATETIME"),
                   QStringLiteral("ModDate DATETIME")}),
            {}};
        // The calendar and the start-up notice look entries up by these dates, the lists by contestant.
        statements << Statement{QStringLiteral("CREATE INDEX idxEntriesEntriesClose ON tblEntries (EntriesClose);"), {}}
                   << Statement{QStringLiteral("CREATE INDEX idxEntriesDeadline ON tblEntries (Deadline);"), {}}
                   << Statement{QStringLiteral("CREATE INDEX idxEntriesPerformance ON tblEntries (Performance);"), {}}
                   << Statement{QStringLiteral("CREATE INDEX idxEntriesContestantID ON tblEntries (ContestantID);"),
                                {}};
        break;
    }
    case 4:
        // Mileage rates by date instead of by season: a rate holds from its day to the day before the next one. The
        // rows are filled from the book's season rates when the step runs (MileageRateFill).
        statements << Statement{table(QStringLiteral("tblMileageRates"),
                                      {QStringLiteral("ID INTEGER PRIMARY KEY"),
                                       QStringLiteral("FromDate TEXT NOT NULL UNIQUE CHECK (FromDate GLOB "
                                                      "'[0-9][0-9][0-9][0-9]-[0-9][0-9]-[0-9][0-9]' AND "
                                                      "date(julianday(FromDate)) IS FromDate AND FromDate >= '%1')")
                                           .arg(MileageRateFill::storedDate(MileageRateFill::earliestDate())),
                                       QStringLiteral("RateTenthCents INTEGER NOT NULL CHECK (typeof(RateTenthCents) = "
                                                      "'integer' AND RateTenthCents BETWEEN 1 AND %1)")
                                           .arg(MileageRateFill::kMostRateTenthCents)}),
                                {}};
        // A mileage entry's distance is in its own unit, and the rate per that unit; the older ones are in miles.
        statements << Statement{QStringLiteral("ALTER TABLE tblMoney ADD COLUMN ") + text("Purpose", 100) +
                                    QStringLiteral(";"),
                                {}}
                   << Statement{QStringLiteral("ALTER TABLE tblMoney ADD COLUMN DistanceUnit TEXT CHECK "
                                               "(DistanceUnit IN ('mi', 'km'));"),
                                {}}
                   << Statement{QStringLiteral("UPDATE tblMoney SET DistanceUnit = ? WHERE Category = ?;"),
                                {BookVocabulary::kMilesUnit, BookVocabulary::kMileageCategory}};
        break;
    default:
        break;
    }
    // The version moves in the same transaction as the step: a book is either wholly before or wholly after it.
    statements << Statement{QStringLiteral("PRAGMA user_version = %1;").arg(fromVersion + 1), {}};
    return statements;
}

bool DatabaseSchema::runUpgradeStep(Connection& connection, int fromVersion)
{
    QList<Statement> steps = upgradeStatements(fromVersion);
    if (fromVersion == 4) {
        // Read inside the step's transaction, so the rates are those of the book as it is upgraded.
        RecordSetPtr settings;
        if (!connection.execute(QStringLiteral("SELECT Name, Value FROM tblSettings;"), {}, &settings))
            return false;
        // Before the new version number, which stays last.
        for (const MileageRateFill::Row& row : MileageRateFill::fromSettings(settings))
            steps.insert(
                steps.size() - 1,
                Statement{QStringLiteral("INSERT INTO tblMileageRates (FromDate, RateTenthCents) VALUES (?, ?);"),
                          {MileageRateFill::storedDate(row.from), row.rateTenthCents}});
    }
    for (const Statement& step : steps) {
        if (!connection.execute(step.sql, step.values))
            return false;
    }
    return true;
}

QString DatabaseSchema::versionProblem(qint64 version)
{
    if (version < 0)
        return QStringLiteral("The record book's version (%1) is not one any version of Spurvane makes: it is not a "
                              "record book.")
            .arg(version);
    if (version > kCurrentVersion)
        return QStringLiteral("The record book was made by a newer version of Spurvane (record book version %1); "
                              "this version reads books up to version %2.\r\n\r\nThe record book has been left as "
                              "it is: install the newer Spurvane to use it.")
            .arg(version)
            .arg(kCurrentVersion);
    return {};
}

int DatabaseSchema::heldVersion(Connection& connection)
{
    // A copy of an older version is held to that version's schema; the upgrade brings it up to date afterwards.
    RecordSetPtr version;
    int bookVersion = kCurrentVersion;
    if (connection.execute(QStringLiteral("PRAGMA user_version;"), {}, &version) && version && !version->isEmpty())
        bookVersion = static_cast<int>(std::clamp<qint64>(version->value(0, 0).toLongLong(), 0, kCurrentVersion));
    return bookVersion;
}

QList<DatabaseSchema::Table> DatabaseSchema::tables(int version)
{
    QList<Table> tables;
    QStringList definitions;
    sqlite3* db = expectedDatabase(version);
    sqlite3_stmt* query = nullptr;
    if (db && sqlite3_prepare_v2(db,
                                 "SELECT name, sql FROM sqlite_master WHERE type = 'table' AND "
                                 "name <> 'sqlite_sequence' ORDER BY rowid;",
                                 -1, &query, nullptr) == SQLITE_OK) {
        while (sqlite3_step(query) == SQLITE_ROW) {
            tables.append({columnText(query, 0), {}, {}});
            definitions.append(columnText(query, 1));
        }
    }
    sqlite3_finalize(query);
    for (qsizetype i = 0; db && i < tables.size(); ++i) {
        tables[i].columns = tableColumns(db, tables.at(i).name, definitions.at(i));
        for (const QString& part : definitionParts(definitions.at(i))) {
            if (part.startsWith(QLatin1String("CHECK"), Qt::CaseInsensitive) ||
                part.startsWith(QLatin1String("CONSTRAINT"), Qt::CaseInsensitive))
                tables[i].checks << checkExpressions(part);
        }
    }
    sqlite3_close(db);
    return tables;
}

QStringList DatabaseSchema::differences(Connection& connection)
{
    const Schema expected = expectedSchema(heldVersion(connection));
    RecordSetPtr rows;
    if (!connection.execute(QString::fromLatin1(kSchemaQuery), {}, &rows) || !rows)
        return {QStringLiteral("Its schema cannot be read: %1").arg(connection.lastError().description)};
    Schema found;
    for (int row = 0; row < rows->rowCount(); ++row) {
        addEntry(&found, rows->value(row, 0).toString(), rows->value(row, 1).toString(), rows->value(row, 2).toString(),
                 rows->value(row, 3).toString());
    }
    QStringList differences;
    if (expected.isEmpty())
        differences << QStringLiteral("The record book's own schema could not be made to compare with.");
    for (auto entry = expected.cbegin(); entry != expected.cend(); ++entry) {
        const auto other = found.constFind(entry.key());
        if (other == found.cend())
            differences << QStringLiteral("The %1 is missing.").arg(describeEntry(entry->type, entry.key()));
        else if (!(*other == *entry))
            differences << QStringLiteral("The %1 is not the record book's own (its columns, types or checks "
                                          "differ).")
                               .arg(describeEntry(other->type, entry.key()));
    }
    for (auto entry = found.cbegin(); entry != found.cend(); ++entry) {
        if (!expected.contains(entry.key()))
            differences << QStringLiteral("The %1 does not belong to a record book.")
                               .arg(describeEntry(entry->type, entry.key()));
    }
    return differences;
}

bool DatabaseSchema::install(const QString& databasePath, const QString& password, EngineError* error)
{
    return installVersion(databasePath, password, kCurrentVersion, error);
}

bool DatabaseSchema::installVersion(const QString& databasePath, const QString& password, int version,
                                    EngineError* error)
{
    if (!Connection::createDatabase(databasePath, password, error))
        return false;

    bool ok = true;
    {
        Connection connection(databasePath, password);
        ok = connection.open() && connection.beginTrans();
        const QStringList statements = createStatements();
        for (int i = 0; ok && i < statements.size(); ++i)
            ok = connection.execute(statements.at(i));
        const QStringList events = eventTypes();
        for (int i = 0; ok && i < events.size(); ++i)
            ok = connection.execute(QStringLiteral("INSERT INTO tblEvents (EventName) VALUES (?);"), {events.at(i)});
        // A new book is made the way an old one is brought up to date, so both end up alike.
        for (int from = 0; ok && from < version; ++from)
            ok = runUpgradeStep(connection, from);
        ok = ok && connection.commitTrans();
        if (!ok && error)
            *error = connection.lastError();
    }
    if (!ok)
        QFile::remove(databasePath);
    return ok;
}
