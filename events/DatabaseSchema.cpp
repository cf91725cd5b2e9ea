#include "DatabaseSchema.h"

#include "Connection.h"

#include <QFile>

namespace {
// Column lengths: 35 for names and most fields, 45 for the social-network fields, 65 for e-mail and web
// addresses, 254 for notes, 71 for names composed of first name, blank and last name.
QString text(const QString& column, int length)
{
    // A null length passes the check, so nulls need no extra clause.
    return QStringLiteral("%1 TEXT CHECK (length(%1) <= %2)").arg(column).arg(length);
}

// Joins the column definitions with a comma, newline and indent. For example, "tblEvents" with
// kCounter and text("EventName", 50) gives "CREATE TABLE tblEvents (", then the ID line and the
// EventName line with its length check, then ");".
QString table(const QString& name, const QStringList& columns)
{
    return QStringLiteral("CREATE TABLE %1 (\n    %2\n);").arg(name, columns.join(QStringLiteral(",\n    ")));
}

// The first column of every table. With AUTOINCREMENT, SQLite never hands out again the ID of a
// deleted row.
const QString kCounter = QStringLiteral("ID INTEGER PRIMARY KEY AUTOINCREMENT");
} // namespace

// Plain SQL with no bound values. Each table comes before the CREATE INDEX statements that name
// it, so the list must keep its order.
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

// Inserted by installVersion into tblEvents, one row per name in list order. Each name must stay
// within the 50-character EventName check, or the insert and the whole install fail.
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

// Each entry is a name and a kind, and the kind must be one of the two strings the Kind check of
// tblMoneyCategories accepts. Names must also be distinct, because Category is UNIQUE; a duplicate
// would make the version-0 insert fail.
QList<DatabaseSchema::Category> DatabaseSchema::moneyCategories()
{
    const QString cost = QStringLiteral("Cost");
    const QString income = QStringLiteral("Income");
    return {
        {QStringLiteral("Entry Fees"), cost},
        {QStringLiteral("Fuel"), cost},
        {QStringLiteral("Mileage"), cost},
        {QStringLiteral("Lodging"), cost},
        {QStringLiteral("Meals"), cost},
        {QStringLiteral("Vet & Farrier"), cost},
        {QStringLiteral("Feed & Bedding"), cost},
        {QStringLiteral("Tack & Equipment"), cost},
        {QStringLiteral("Memberships & Permits"), cost},
        {QStringLiteral("Other Cost"), cost},
        {QStringLiteral("Sponsorship"), income},
        {QStringLiteral("Other Income"), income},
    };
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
        // Names and kinds are bound as values rather than formatted into the SQL, so characters
        // such as "&" need no quoting.
        for (const Category& category : moneyCategories())
            statements << Statement{QStringLiteral("INSERT INTO tblMoneyCategories (Category, Kind) VALUES (?, ?);"),
                                    {category.name, category.kind}};
        // AmountCents must be a true integer above zero, so an amount of 12.50 is stored as 1250;
        // a REAL or text value fails the typeof check. Miles and RateTenthCents may be null, but
        // when present they must be integers above zero.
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
        // These indexes come after tblMoney is created, since they need the table to exist.
        statements << Statement{QStringLiteral("CREATE INDEX idxMoneyMoneyID ON tblMoney (MoneyID);"), {}}
                   << Statement{QStringLiteral("CREATE INDEX idxMoneyContestantID ON tblMoney (ContestantID);"), {}}
                   << Statement{QStringLiteral("CREATE INDEX idxMoneyEntryDate ON tblMoney (EntryDate);"), {}};
        // Settings that travel with the book, so that backup and restore carry them.
        statements << Statement{QStringLiteral("CREATE TABLE tblSettings (\n    Name TEXT PRIMARY KEY CHECK "
                                               "(length(Name) <= 35),\n    Value TEXT CHECK (length(Value) <= 35)\n);"),
                                {}};
        // One INSERT adds two rows, and the four values bind in order: the season start month with
        // "1", then the mileage rate with "700". Both are stored as text within the 35-character
        // Value check.
        statements << Statement{QStringLiteral("INSERT INTO tblSettings (Name, Value) VALUES (?, ?), (?, ?);"),
                                {kSeasonStartMonth, QStringLiteral("1"), kMileageRate, QStringLiteral("700")}};
        break;
    }
    // The composite indexes lead with ContestantID and EventType, so one contestant's scores in
    // one event type sit together in TimeScore or PointScore order.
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
    default:
        break;
    }
    // The version moves in the same transaction as the step: a book is either wholly before or wholly after it.
    statements << Statement{QStringLiteral("PRAGMA user_version = %1;").arg(fromVersion + 1), {}};
    return statements;
}

// Installs at kCurrentVersion, so a new book ends at the same version as a fully upgraded one.
bool DatabaseSchema::install(const QString& databasePath, const QString& password, EngineError* error)
{
    return installVersion(databasePath, password, kCurrentVersion, error);
}

bool DatabaseSchema::installVersion(const QString& databasePath, const QString& password, int version,
                                    EngineError* error)
{
    // When the file cannot be created, this returns at once and skips the removal below.
    if (!Connection::createDatabase(databasePath, password, error))
        return false;

    // Every later step runs only while ok is still true, so the first failure skips the rest of
    // the work, including the commit.
    bool ok = true;
    {
        // The braces end the connection's scope before the file is removed below.
        Connection connection(databasePath, password);
        // If open fails, short-circuit evaluation means beginTrans is never called.
        ok = connection.open() && connection.beginTrans();
        const QStringList statements = createStatements();
        for (int i = 0; ok && i < statements.size(); ++i)
            ok = connection.execute(statements.at(i));
        const QStringList events = eventTypes();
        for (int i = 0; ok && i < events.size(); ++i)
            ok = connection.execute(QStringLiteral("INSERT INTO tblEvents (EventName) VALUES (?);"), {events.at(i)});
        // A new book is made the way an old one is brought up to date, so both end up alike.
        for (int from = 0; ok && from < version; ++from) {
            const QList<Statement> steps = upgradeStatements(from);
            for (int i = 0; ok && i < steps.size(); ++i)
                ok = connection.execute(steps.at(i).sql, steps.at(i).values);
        }
        // Commits only after every statement succeeded, and a failed commit also counts as
        // failure.
        ok = ok && connection.commitTrans();
        // The error is read while the connection is still in scope and only when the caller passed
        // somewhere to put it.
        if (!ok && error)
            *error = connection.lastError();
    }
    if (!ok)
        QFile::remove(databasePath);
    return ok;
}
