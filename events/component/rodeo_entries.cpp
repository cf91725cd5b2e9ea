/*
 * Adds and updates entries, records an entry's score result, and links fee, fine and refund money
 * to an entry. Each write first checks its values, then runs its reads and writes inside
 * writeChecked's transaction. writeChecked tells apart a refusal set by the work, a connection
 * error, and a quiet decline. A missing identifier is filled from the highest one in use, read
 * inside the same transaction. The score or money row and the entry's link to it are written
 * together, so a failure of either rolls back both.
 */
#include "rodeo.h"

#include "Connection.h"
#include "EntryValues.h"
#include "RecordIdentifiers.h"
#include "RodeoValues.h"
#include "ValueCheck.h"

using namespace RodeoValues;

namespace {
// The number of the library's refusals of a value, as ValueCheck gives them.
constexpr qint32 kInvalidArgument = 5;
// Where the score and money arrays hold their new identifiers.
constexpr int kScoreIDIndex = 10;
constexpr int kMoneyIDIndex = 5;

EngineError refusal(const QString& description)
{
    return {kInvalidArgument, description};
}

// The next identifier of the kind, read inside the transaction so that nothing else takes it meanwhile.
QString nextIdentifier(Connection& connection, const RecordIdentifiers::Kind& kind, bool* read)
{
    // A null highest gives 1, and a highest of 7 gives the prefix followed by 8. Callers must
    // check read, because a failed read still yields a string.
    const RecordIdentifiers::Question highest = RecordIdentifiers::highestInUse(kind, QStringLiteral("Highest"));
    const QVariant number = single(connection, highest.sql, highest.values, read);
    return kind.prefix + QString::number(number.isNull() ? 1 : number.toLongLong() + 1);
}

// Refund and any value not listed in the switch map to RefundMoneyID. The result is spliced into
// the SQL text, so only these three names ever reach it.
QString moneyLinkColumn(_rodeo::EntryMoney kind)
{
    switch (kind) {
    case _rodeo::EntryMoney::Fee:
        return QStringLiteral("FeeMoneyID");
    case _rodeo::EntryMoney::Fine:
        return QStringLiteral("FineMoneyID");
    case _rodeo::EntryMoney::Refund:
        break;
    }
    return QStringLiteral("RefundMoneyID");
}

QString noSuchEntry(const QString& entryID)
{
    return QStringLiteral("There is no entry %1 in the record book.").arg(entryID.trimmed());
}
} // namespace

// Runs work in a transaction and commits only if work returns true. A false from work, or a failed
// open, begin or commit, rolls back and closes.
bool rodeo::writeChecked(const QString& operation,
                         const std::function<bool(Connection& connection, std::optional<EngineError>* refusal)>& work)
{
    if (!m_conDataBase) {
        reportFailure(operation, FailureForm::Unlogged, noConnectionObject());
        return false;
    }
    Connection& connection = *m_conDataBase;
    std::optional<EngineError> refused;
    bool ok = connection.open() && connection.beginTrans();
    ok = ok && work(connection, &refused);
    ok = ok && connection.commitTrans();
    if (ok) {
        connection.close();
        return true;
    }
    // Taken before the rollback, close and clearErrors.
    const EngineError failure = connection.lastError();
    if (connection.inTransaction())
        connection.rollbackTrans();
    connection.close();
    connection.clearErrors();
    // A refusal set by work wins over a connection error. With neither, only m_strFunction is set
    // and nothing is reported: a quiet decline.
    if (refused)
        reportFailure(operation, FailureForm::Unlogged, *refused);
    else if (failure.isSet())
        reportFailure(operation, FailureForm::Unlogged, failure);
    else
        m_strFunction = operation;
    return false;
}

bool rodeo::AddEntry(const EntryRow& entry)
{
    // Checked before the connection is opened, so a bad entry never starts a transaction.
    if (refused(QStringLiteral("AddEntry"), FailureForm::Unlogged, EntryValues::check(entry)))
        return false;
    return writeChecked(QStringLiteral("AddEntry"), [&](Connection& connection, std::optional<EngineError>* refusal) {
        // Returns false both on a failed read and on a refusal; in the latter case refusal is set
        // for writeChecked to report.
        if (!EntryValues::contestantAllowed(connection, entry, refusal))
            return false;
        // An entry handed over without its identifier is given the next one.
        QString entryID = entry.entryID;
        bool read = false;
        if (textValue(entryID).toString().isEmpty()) {
            entryID = nextIdentifier(connection, RecordIdentifiers::entries(), &read);
            if (!read)
                return false;
        }
        return connection.execute(EntryValues::insertSql(), EntryValues::insertValues(entry, entryID));
    });
}

bool rodeo::UpdateEntry(const EntryRow& entry)
{
    if (refused(QStringLiteral("UpdateEntry"), FailureForm::Unlogged,
                ValueCheck().given(QStringLiteral("entryID"), entry.entryID)) ||
        refused(QStringLiteral("UpdateEntry"), FailureForm::Unlogged, EntryValues::check(entry)))
        return false;
    // The SET list is built from EntryValues::columns in the same order as EntryValues::values.
    // For columns A and B it reads "A = ?, B = ?, ModDate = ?".
    QStringList assignments;
    for (const QString& column : EntryValues::columns())
        assignments << column + QStringLiteral(" = ?");
    const QString sql = QStringLiteral("UPDATE tblEntries SET %1, ModDate = ? WHERE EntryID = ?;")
                            .arg(assignments.join(QStringLiteral(", ")));
    return writeChecked(
        QStringLiteral("UpdateEntry"), [&](Connection& connection, std::optional<EngineError>* refusal) {
            return EntryValues::contestantAllowed(connection, entry, refusal) &&
                   connection.execute(sql, EntryValues::values(entry) + QVariantList{now(), textValue(entry.entryID)});
        });
}

bool rodeo::DeleteEntry(const QString& strID)
{
    // The score and money entries it became stay: they are records of their own.
    return deleteAfterQuestion({QStringLiteral("DELETE FROM tblEntries WHERE EntryID = ?;"), {textValue(strID)}},
                               deleteQuestion(QStringLiteral("Entry")));
}

RecordSetPtr rodeo::LoadEntries()
{
    return query(QStringLiteral("LoadEntries"), FailureForm::Silent,
                 {QStringLiteral("SELECT * FROM tblEntries ORDER BY ID;"), {}});
}

RecordSetPtr rodeo::FetchEntryID()
{
    // The table's own counter: an identifier once given is never given again, even after a delete.
    return fetchIdentifier(QStringLiteral("FetchEntryID"), RecordIdentifiers::entries(), QStringLiteral("NewEntryID"));
}

// Records an entry's result exactly once. The entry's ScoreID is read first: no entry, or an entry
// that already has a score, is refused. Otherwise the score is inserted and the entry is linked to
// it with Status set to 'Ran'.
bool rodeo::RecordEntryResult(const QString& entryID, const QStringList& scoreText, float sngPointScore,
                              float sngTimeScore, qint64 awardCents, const QDateTime& datDate)
{
    const QString operation = QStringLiteral("RecordEntryResult");
    if (refused(operation, FailureForm::Unlogged,
                ValueCheck()
                    .given(QStringLiteral("entryID"), entryID)
                    .array(scoreText, kScoreValues)
                    .number(QStringLiteral("sngPointScore"), sngPointScore)
                    .number(QStringLiteral("sngTimeScore"), sngTimeScore)
                    .date(QStringLiteral("datDate"), datDate)
                    .cents(QStringLiteral("awardCents"), awardCents, kMostCents)))
        return false;
    return writeChecked(operation, [&](Connection& connection, std::optional<EngineError>* refusal) {
        bool read = false;
        // coalesce turns a null ScoreID into an empty string. An invalid value then means no such
        // entry, and an empty string means no result yet.
        const QVariant linked = single(connection,
                                       QStringLiteral("SELECT coalesce(ScoreID, '') FROM tblEntries "
                                                      "WHERE EntryID = ?;"),
                                       {textValue(entryID)}, &read);
        if (!read)
            return false;
        if (!linked.isValid()) {
            *refusal = ::refusal(noSuchEntry(entryID));
            return false;
        }
        if (!linked.toString().isEmpty()) {
            *refusal = ::refusal(QStringLiteral("The entry %1 already has its result, the score %2: a result is "
                                                "recorded once.")
                                     .arg(entryID.trimmed(), linked.toString()));
            return false;
        }
        QStringList score = scoreText;
        // A score identifier given by the caller is kept; only an empty one is numbered.
        if (textValue(score.at(kScoreIDIndex)).toString().isEmpty()) {
            score[kScoreIDIndex] = nextIdentifier(connection, RecordIdentifiers::scores(), &read);
            if (!read)
                return false;
        }
        // The prize as AddScoreExact stores it: the double nearest cents / 100.
        const Statement insert =
            scoreInsert(score, sngPointScore, sngTimeScore, static_cast<double>(awardCents) / 100.0, datDate);
        // If the link update fails, writeChecked rolls back the score insert as well.
        return connection.execute(insert.sql, insert.values) &&
               connection.execute(QStringLiteral("UPDATE tblEntries SET Status = 'Ran', ScoreID = ?, ModDate = ? "
                                                 "WHERE EntryID = ?;"),
                                  {textValue(score.at(kScoreIDIndex)), now(), textValue(entryID)});
    });
}

// Links one money row of the given kind to an entry, once. The kind chooses the link column, and a
// missing entry is refused.
bool rodeo::AddEntryMoney(const QString& entryID, EntryMoney kind, const QStringList& moneyText, qint64 amountCents,
                          const QDateTime& datDate)
{
    const QString operation = QStringLiteral("AddEntryMoney");
    if (refused(operation, FailureForm::Unlogged,
                ValueCheck(moneyCheck(moneyText, amountCents, datDate)).given(QStringLiteral("entryID"), entryID)))
        return false;
    // Chosen before the transaction and spliced into both statements below.
    const QString column = moneyLinkColumn(kind);
    return writeChecked(operation, [&](Connection& connection, std::optional<EngineError>* refusal) {
        bool read = false;
        const QVariant linked =
            single(connection, QStringLiteral("SELECT coalesce(%1, '') FROM tblEntries WHERE EntryID = ?;").arg(column),
                   {textValue(entryID)}, &read);
        if (!read)
            return false;
        if (!linked.isValid()) {
            *refusal = ::refusal(noSuchEntry(entryID));
            return false;
        }
        // Already recorded: declined quietly, so that asking twice never records the money twice.
        if (!linked.toString().isEmpty())
            return false;
        QStringList money = moneyText;
        if (textValue(money.at(kMoneyIDIndex)).toString().isEmpty()) {
            money[kMoneyIDIndex] = nextIdentifier(connection, RecordIdentifiers::money(), &read);
            if (!read)
                return false;
        }
        // Entry money carries no miles or rate, so both are 0.
        const Statement insert = moneyInsert(money, amountCents, 0, 0, datDate);
        // The money insert and the entry's link commit or roll back together.
        return connection.execute(insert.sql, insert.values) &&
               connection.execute(
                   QStringLiteral("UPDATE tblEntries SET %1 = ?, ModDate = ? WHERE EntryID = ?;").arg(column),
                   {textValue(money.at(kMoneyIDIndex)), now(), textValue(entryID)});
    });
}
