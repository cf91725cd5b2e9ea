#include "DataReport.h"

#include "DatabasePassword.h"

// Rows with equal contestant and event type follow each other: the letter-case-blind order comes first for the
// reader, the exact value next so that each distinct pair stays together.
const QString DataReport::kScoresGroupingQuery = QStringLiteral(
    "SELECT * FROM tblScores WHERE PointScore > 0 OR TimeScore > 0 "
    "ORDER BY Contestant COLLATE NOCASE, Contestant, EventType COLLATE NOCASE, EventType, EventDate, ID;");
const QString DataReport::kAddressBookQuery =
    QStringLiteral("SELECT * FROM tblAddressBook ORDER BY LName COLLATE NOCASE, FName COLLATE NOCASE, ID;");
// "+EventDate" keeps the date index out: reading the table in its own order and sorting is several times faster
// than fetching every row through the index.
const QString DataReport::kSeasonScoresQuery =
    QStringLiteral("SELECT ContestantID, Contestant, EventType, ScoreType, PointScore, TimeScore, AwardAmount, Place, "
                   "EventDate FROM tblScores ORDER BY +EventDate, ID;");

const QString DataReport::kSeasonMoneyQuery =
    QStringLiteral("SELECT MoneyID, ContestantID, Contestant, EntryDate, Category, AmountCents, Miles, "
                   "RateTenthCents FROM tblMoney ORDER BY +EntryDate, ID;");

const QString DataReport::kScoreDetailsQuery =
    QStringLiteral("SELECT ContestantID, Contestant, EventType, ScoreType, PointScore, TimeScore, AwardAmount, "
                   "Place, EventDate, City, Horse FROM tblScores ORDER BY +EventDate, ID;");

DataReport::DataReport(QString databasePath) : DataReport(std::move(databasePath), DatabasePassword::read()) {}

DataReport::DataReport(QString databasePath, QString password)
    : m_databasePath(std::move(databasePath)), m_password(std::move(password))
{
}

bool DataReport::openConnection()
{
    if (isConnected())
        return true;
    m_conReport = std::make_unique<Connection>(m_databasePath, m_password);
    // The reports only read: the connection refuses every write.
    if (!m_conReport->open() || !m_conReport->execute(QStringLiteral("PRAGMA query_only = ON;"))) {
        m_error = m_conReport->lastError();
        m_conReport.reset();
        return false;
    }
    m_error.clear();
    return true;
}

bool DataReport::run(const QString& query, RecordSetPtr* rows)
{
    if (!openConnection())
        return false;
    if (!m_conReport->execute(query, {}, rows)) {
        m_error = m_conReport->lastError();
        return false;
    }
    m_error.clear();
    return true;
}

bool DataReport::cmdScores_Grouping()
{
    closeScoresGrouping();
    RecordSetPtr rows;
    if (!run(kScoresGroupingQuery, &rows))
        return false;
    m_rscmdScores_Grouping = GroupedRecordSet(rows, {QStringLiteral("Contestant"), QStringLiteral("EventType")});
    return true;
}

bool DataReport::cmdAddressBook()
{
    closeAddressBook();
    return run(kAddressBookQuery, &m_rscmdAddressBook);
}

RecordSetPtr DataReport::seasonMoney()
{
    RecordSetPtr rows;
    return run(kSeasonMoneyQuery, &rows) ? rows : nullptr;
}

RecordSetPtr DataReport::settings()
{
    RecordSetPtr rows;
    return run(QStringLiteral("SELECT Name, Value FROM tblSettings;"), &rows) ? rows : nullptr;
}

RecordSetPtr DataReport::scoreDetails()
{
    RecordSetPtr rows;
    return run(kScoreDetailsQuery, &rows) ? rows : nullptr;
}

bool DataReport::cmdSeasonScores()
{
    closeSeasonScores();
    return run(kSeasonScoresQuery, &m_rscmdSeasonScores);
}
