#include "DataReport.h"

#include "BookConnection.h"
#include "DatabasePassword.h"
#include "NameCollation.h"
#include "RowGroups.h"
#include "SeasonMoney.h"

#include <QHash>

#include <algorithm>
#include <numeric>

// The contestant of a row (r) by the name the book holds for them now (c, read once for the whole query); the row's
// own copy of the name only when the contestant is gone. The statistics group by the identifier, so one person is
// one line whatever the rows say.
const QString DataReport::kCurrentName =
    QStringLiteral("COALESCE(NULLIF(c.CurrentName, ''), r.Contestant) AS Contestant");
const QString kCurrentNames =
    QStringLiteral("LEFT JOIN (SELECT ContestantID AS CurrentID, Contestant AS CurrentName, MIN(ID) "
                   "FROM tblContestants GROUP BY ContestantID) c ON c.CurrentID = r.ContestantID");

// The database orders by the exact texts; the names' own order, as a person sorts them, is worked out here.
const QString DataReport::kScoresGroupingQuery =
    QStringLiteral("SELECT * FROM tblScores WHERE PointScore > 0 OR TimeScore > 0 "
                   "ORDER BY Contestant, EventType, EventDate, ID;");
const QString DataReport::kAddressBookQuery = QStringLiteral("SELECT * FROM tblAddressBook ORDER BY LName, FName, ID;");
// "+EventDate" keeps the date index out: reading the table in its own order and sorting is several times faster
// than fetching every row through the index.
const QString DataReport::kSeasonScoresQuery =
    QStringLiteral("SELECT r.ContestantID, %1, EventType, ScoreType, PointScore, TimeScore, AwardAmount, Place, "
                   "EventDate FROM tblScores r %2 ORDER BY +EventDate, r.ID;")
        .arg(DataReport::kCurrentName, kCurrentNames);

namespace {
// The rows again, ordered by the fields' texts in name order, one field after the other; rows that agree keep
// the order they came in. Distinct texts are ranked once: a record book repeats its names.
RecordSetPtr inNameOrder(const RecordSetPtr& rows, const QStringList& fields)
{
    if (!rows || rows->rowCount() < 2)
        return rows;
    const int count = rows->rowCount();
    const NameCollation collation;
    std::vector<std::vector<int>> rankOfRow;
    for (const int column : RowGroups::columns(*rows, fields)) {
        QHash<QString, int> indexOf;
        QStringList distinct;
        std::vector<int> textOfRow(static_cast<size_t>(count));
        for (int row = 0; row < count; ++row) {
            const QString text = rows->value(row, column).toString();
            auto found = indexOf.constFind(text);
            if (found == indexOf.cend()) {
                found = indexOf.insert(text, static_cast<int>(distinct.size()));
                distinct.append(text);
            }
            textOfRow[static_cast<size_t>(row)] = *found;
        }
        const std::vector<int> rank = collation.ranks(distinct);
        for (int& text : textOfRow)
            text = rank[static_cast<size_t>(text)];
        rankOfRow.push_back(std::move(textOfRow));
    }
    std::vector<int> order(static_cast<size_t>(count));
    std::iota(order.begin(), order.end(), 0);
    auto before = [&rankOfRow](int a, int b) {
        for (const std::vector<int>& rank : rankOfRow) {
            if (rank[static_cast<size_t>(a)] != rank[static_cast<size_t>(b)])
                return rank[static_cast<size_t>(a)] < rank[static_cast<size_t>(b)];
        }
        return false;
    };
    if (std::is_sorted(order.begin(), order.end(), before))
        return rows;
    std::stable_sort(order.begin(), order.end(), before);
    const int columns = rows->columnCount();
    std::vector<QVariant> cells;
    cells.reserve(static_cast<size_t>(count) * static_cast<size_t>(columns));
    for (const int row : order) {
        for (int column = 0; column < columns; ++column)
            cells.push_back(rows->value(row, column));
    }
    return std::make_shared<RecordSet>(rows->columnNames(), std::move(cells));
}
} // namespace
const QString DataReport::kSeasonMoneyQuery =
    QStringLiteral("SELECT MoneyID, r.ContestantID, %1, EntryDate, Category, AmountCents, Miles, RateTenthCents "
                   "FROM tblMoney r %2 ORDER BY +EntryDate, r.ID;")
        .arg(DataReport::kCurrentName, kCurrentNames);

// The year's rows by the stored form of a date ("2025-06-14T00:00:00" sorts within its year), and the rows the
// program may read otherwise. The identifiers come from the date index: the year as a range of it, the other rows
// from a scan of the index alone, so the table is read only for the rows shown.
const QString kYearOrNoStoredDate =
    QStringLiteral("r.ID IN (SELECT ID FROM %2 WHERE %1 >= ? AND %1 < ? UNION ALL SELECT ID FROM %2 "
                   "WHERE %1 IS NULL OR %1 NOT GLOB '[0-9][0-9][0-9][0-9]-[0-9][0-9]-[0-9][0-9]*')");
const QString DataReport::kTaxMoneyQuery =
    QStringLiteral("SELECT MoneyID, r.ContestantID, %1, EntryDate, Category, AmountCents, Miles, DistanceUnit, r.City "
                   "FROM tblMoney r %2 WHERE %3 ORDER BY +EntryDate, r.ID;")
        .arg(DataReport::kCurrentName, kCurrentNames,
             kYearOrNoStoredDate.arg(QStringLiteral("EntryDate"), QStringLiteral("tblMoney")));
const QString DataReport::kTaxScoresQuery =
    QStringLiteral("SELECT ScoreID, r.ContestantID, %1, EventType, r.City, AwardAmount, EventDate "
                   "FROM tblScores r %2 WHERE AwardAmount <> 0 AND %3 ORDER BY +EventDate, r.ID;")
        .arg(DataReport::kCurrentName, kCurrentNames,
             kYearOrNoStoredDate.arg(QStringLiteral("EventDate"), QStringLiteral("tblScores")));
// Each distinct date from the index, and a date of the scores only when one of its rows has an award: the first
// such row ends the look, so the table is not read row by row.
const QString DataReport::kTaxDatesQuery =
    QStringLiteral("SELECT DISTINCT EntryDate FROM tblMoney "
                   "UNION SELECT d.EventDate FROM (SELECT DISTINCT EventDate FROM tblScores) d WHERE EXISTS "
                   "(SELECT 1 FROM tblScores s WHERE s.EventDate IS d.EventDate AND s.AwardAmount <> 0);");

const QString DataReport::kScoreDetailsQuery =
    QStringLiteral("SELECT r.ContestantID, %1, EventType, ScoreType, PointScore, TimeScore, AwardAmount, Place, "
                   "EventDate, r.City, Horse FROM tblScores r %2 ORDER BY +EventDate, r.ID;")
        .arg(DataReport::kCurrentName, kCurrentNames);

const QString DataReport::kEntriesQuery =
    QStringLiteral("SELECT EntryID, r.ContestantID, %1, Rodeo, r.City, EventType, EntriesClose, Performance, Slack, "
                   "FeeCents, Status FROM tblEntries r %2 ORDER BY r.ID;")
        .arg(DataReport::kCurrentName, kCurrentNames);

// The category's name is bound, as every value is.
const QString DataReport::kMileageQuery =
    QStringLiteral("SELECT MoneyID, r.ContestantID, %1, EntryDate, AmountCents, Miles, RateTenthCents, r.City, "
                   "Purpose, DistanceUnit FROM tblMoney r %2 WHERE r.Category = ? ORDER BY +EntryDate, r.ID;")
        .arg(DataReport::kCurrentName, kCurrentNames);

DataReport::DataReport(QString databasePath) : DataReport(std::move(databasePath), DatabasePassword::read()) {}

DataReport::DataReport(QString databasePath, QString password)
    : m_databasePath(std::move(databasePath)), m_password(std::move(password))
{
}

bool DataReport::openConnection()
{
    if (isConnected())
        return true;
    m_conReport = BookConnection::make(m_databasePath, m_password);
    // The reports only read: the connection refuses every write. A report reads a table more than once (its years,
    // then its rows): a cache that holds the tables spares decrypting their pages again.
    if (!m_conReport->open() || !m_conReport->execute(QStringLiteral("PRAGMA query_only = ON;")) ||
        !m_conReport->execute(QStringLiteral("PRAGMA cache_size = -65536;"))) {
        m_error = m_conReport->lastError();
        m_conReport.reset();
        return false;
    }
    m_error.clear();
    return true;
}

bool DataReport::run(const QString& query, RecordSetPtr* rows, const QVariantList& values)
{
    if (!openConnection())
        return false;
    if (!m_conReport->execute(query, values, rows)) {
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
    const QStringList keys = {QStringLiteral("Contestant"), QStringLiteral("EventType")};
    m_rscmdScores_Grouping = GroupedRecordSet(inNameOrder(rows, keys), keys);
    return true;
}

bool DataReport::cmdAddressBook()
{
    closeAddressBook();
    RecordSetPtr rows;
    if (!run(kAddressBookQuery, &rows))
        return false;
    m_rscmdAddressBook = inNameOrder(rows, {QStringLiteral("LName"), QStringLiteral("FName")});
    return true;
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

RecordSetPtr DataReport::entries()
{
    RecordSetPtr rows;
    return run(kEntriesQuery, &rows) ? rows : nullptr;
}

RecordSetPtr DataReport::mileage()
{
    RecordSetPtr rows;
    return run(kMileageQuery, &rows, {SeasonMoney::kMileage}) ? rows : nullptr;
}

namespace {
QVariantList yearBounds(int year)
{
    const auto first = [](int of) { return QStringLiteral("%1-01-01").arg(of, 4, 10, QLatin1Char('0')); };
    return {first(year), first(year + 1)};
}
} // namespace

RecordSetPtr DataReport::taxMoney(int year)
{
    RecordSetPtr rows;
    return run(kTaxMoneyQuery, &rows, yearBounds(year)) ? rows : nullptr;
}

RecordSetPtr DataReport::taxScores(int year)
{
    RecordSetPtr rows;
    return run(kTaxScoresQuery, &rows, yearBounds(year)) ? rows : nullptr;
}

RecordSetPtr DataReport::taxDates()
{
    RecordSetPtr rows;
    return run(kTaxDatesQuery, &rows) ? rows : nullptr;
}

bool DataReport::cmdSeasonScores()
{
    closeSeasonScores();
    return run(kSeasonScoresQuery, &m_rscmdSeasonScores);
}
