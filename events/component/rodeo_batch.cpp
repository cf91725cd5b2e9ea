/*
 * Writes many rows of one table in a single transaction. AddBatch checks every row, then feeds
 * them one at a time to AddBatchRows through a callback. AddBatchRows sends scores to addScoreRows
 * and every other table to addTableRows, and both run inside writeBatch. writeBatch opens the
 * connection and begins the transaction, commits only on Done, and otherwise rolls back and
 * closes. New identifiers come from one counter read inside the transaction and counted on per
 * row. A progress callback that returns false cancels the whole batch with nothing kept.
 */
#include "rodeo.h"

#include "Connection.h"
#include "EntryValues.h"
#include "RecordIdentifiers.h"
#include "RodeoValues.h"
#include "ValueCheck.h"

#include <QHash>
#include <QSet>

using namespace RodeoValues;

namespace {
// The number of the library's refusals of a value, as ValueCheck gives them.
constexpr qint32 kInvalidArgument = 5;
// Often enough for a moving bar and a quick cancel, seldom enough to cost nothing.
constexpr qsizetype kProgressEvery = 250;

// Per table: the operation name used in reports, the expected array length, the index in strText
// that takes the new identifier, and the kind whose counter numbers the rows.
struct BatchShape {
    QString operation;
    int values;
    int identifierIndex;
    RecordIdentifiers::Kind identifiers;
};

// Money and any value not listed in the switch both get the AddMoney shape.
BatchShape batchShape(_rodeo::BatchTable table)
{
    switch (table) {
    case _rodeo::BatchTable::Contestants:
        return {QStringLiteral("AddContestant"), kAddContestantValues, 12, RecordIdentifiers::contestants()};
    case _rodeo::BatchTable::Addresses:
        return {QStringLiteral("AddAddress"), kAddressValues, 17, RecordIdentifiers::addresses()};
    case _rodeo::BatchTable::Entries:
        // The row's values are its entry, not an array.
        return {QStringLiteral("AddEntry"), 0, -1, RecordIdentifiers::entries()};
    case _rodeo::BatchTable::Scores:
        return {QStringLiteral("AddScoreExact"), kScoreValues, 10, RecordIdentifiers::scores()};
    case _rodeo::BatchTable::Money:
        break;
    }
    return {QStringLiteral("AddMoney"), kMoneyValues, 5, RecordIdentifiers::money()};
}

// As the table's own operations: the money entries, entries and scores are told, not logged.
bool unloggedTable(_rodeo::BatchTable table)
{
    return table == _rodeo::BatchTable::Money || table == _rodeo::BatchTable::Entries ||
           table == _rodeo::BatchTable::Scores;
}

// The first number after every one the kind's identifiers hold, read inside the transaction. Each insert moves the
// counter on by one, so it is read once and counted on from there.
bool firstFreeNumber(Connection& connection, const RecordIdentifiers::Kind& kind, qlonglong* number)
{
    RecordSetPtr counter;
    const RecordIdentifiers::Question question = RecordIdentifiers::highestOfAll(kind, QStringLiteral("Counter"));
    if (!connection.execute(question.sql, question.values, &counter))
        return false;
    const QVariant highest = counter && !counter->isEOF() ? counter->field(QStringLiteral("Counter")) : QVariant();
    *number = highest.isNull() || highest.toLongLong() == 0 ? 1 : highest.toLongLong() + 1;
    return true;
}

// How a score's contestant name is matched to a new contestant's: letter case and surrounding blanks aside.
QString nameKey(const QString& name)
{
    // For example, "  Ann Lee " and "ann lee" give the same key.
    return name.trimmed().toCaseFolded();
}

struct NewContestant {
    QString identifier;
    QString name;
    // Two new contestants share the name: a score naming it could be either.
    bool shared = false;
};

// Gives batch refusals the same error number as ValueCheck's own refusals.
EngineError refusal(const QString& description)
{
    return {kInvalidArgument, description};
}

// Entries are checked by EntryValues, scores by exactScoreCheck, and the other tables by array
// length. Money also checks its amount up to kMostCents and its date.
ValueCheck batchRowCheck(_rodeo::BatchTable table, const _rodeo::BatchRow& row)
{
    if (table == _rodeo::BatchTable::Entries)
        return EntryValues::check(row.entry);
    if (table == _rodeo::BatchTable::Scores)
        return rodeo::exactScoreCheck(row.strText, row.pointScore, row.timeScore, row.amountCents, row.datDate);
    ValueCheck check = ValueCheck().array(row.strText, batchShape(table).values);
    if (table == _rodeo::BatchTable::Money)
        check.cents(QStringLiteral("amountCents"), row.amountCents, _rodeo::kMostCents)
            .date(QStringLiteral("datDate"), row.datDate);
    return check;
}
} // namespace

bool rodeo::AddBatch(BatchTable table, const QList<BatchRow>& rows, const std::function<bool(qsizetype)>& progress)
{
    // Every row is checked before the first one is written.
    const FailureForm form = unloggedTable(table) ? FailureForm::Unlogged : FailureForm::Logged;
    // The first refused row ends the call with false before any connection is opened. addTableRows
    // and addScoreRows check each row again as they write it.
    for (const BatchRow& row : rows) {
        if (refused(batchShape(table).operation, form, batchRowCheck(table, row)))
            return false;
    }
    // AddBatchRows asks for exactly rows.size() rows, so next never runs past the end of the list.
    qsizetype next = 0;
    return AddBatchRows(
        table, rows.size(),
        [&rows, &next](BatchRow* row) {
            *row = rows.at(next++);
            return true;
        },
        progress);
}

bool rodeo::AddBatchRows(BatchTable table, qsizetype total, const std::function<bool(BatchRow* row)>& next,
                         const std::function<bool(qsizetype)>& progress)
{
    const BatchShape shape = batchShape(table);
    // Scores come with no new contestants here. A score row with an empty contestant ID therefore
    // matches no name and is refused.
    if (table == BatchTable::Scores)
        return addScoreRows(shape.operation, {}, total, next, progress);
    const FailureForm form = unloggedTable(table) ? FailureForm::Unlogged : FailureForm::Logged;
    return writeBatch(shape.operation, form,
                      [&](Connection& connection) { return addTableRows(connection, table, total, next, progress); });
}

bool rodeo::AddScoreBatch(const QList<QStringList>& newContestants, qsizetype total,
                          const std::function<bool(BatchRow* row)>& next,
                          const std::function<bool(qsizetype)>& progress)
{
    return addScoreRows(QStringLiteral("AddScoreBatch"), newContestants, total, next, progress);
}

// Opens the connection, runs work inside a transaction, and turns work's BatchEnd into the result:
// true only when work ends Done and the commit succeeds.
bool rodeo::writeBatch(const QString& operation, FailureForm form, const std::function<BatchEnd(Connection&)>& work)
{
    if (!m_conDataBase) {
        reportFailure(operation, form, noConnectionObject());
        return false;
    }
    Connection& connection = *m_conDataBase;
    // If open or beginTrans fails, work never runs and the end counts as Failed.
    BatchEnd end = connection.open() && connection.beginTrans() ? work(connection) : BatchEnd::Failed;
    if (end == BatchEnd::Done && !connection.commitTrans())
        end = BatchEnd::Failed;
    if (end == BatchEnd::Done) {
        connection.close();
        return true;
    }
    // The error is taken before the rollback, close and clearErrors, so the report carries the
    // error of the failing step.
    const EngineError failure = connection.lastError();
    if (connection.inTransaction())
        connection.rollbackTrans();
    connection.close();
    // Refused ends were already reported where the refusal happened, and a cancel is not a
    // failure. Only Failed is reported here.
    if (end == BatchEnd::Failed)
        reportFailure(operation, form, failure);
    connection.clearErrors();
    return false;
}

// Writes contestant, address, entry or money rows by calling next once per row, and numbers each
// row from one counter.
rodeo::BatchEnd rodeo::addTableRows(Connection& connection, BatchTable table, qsizetype total,
                                    const std::function<bool(BatchRow* row)>& next,
                                    const std::function<bool(qsizetype)>& progress)
{
    const BatchShape shape = batchShape(table);
    const FailureForm form = unloggedTable(table) ? FailureForm::Unlogged : FailureForm::Logged;
    qlonglong nextNumber = 1;
    BatchRow row;
    for (qsizetype i = 0; i < total; ++i) {
        // Progress is asked at rows 0, 250, 500 and so on. For 600 rows it is asked at 0, 250,
        // 500, and at 600 after the loop.
        if (progress && i % kProgressEvery == 0 && !progress(i))
            return BatchEnd::Cancelled;
        // The counter is read only once rows exist, so an empty batch reads nothing. It is read
        // after the first progress call.
        if (i == 0 && !firstFreeNumber(connection, shape.identifiers, &nextNumber))
            return BatchEnd::Failed;
        // A false from next is treated as a cancel, not a failure.
        if (!next(&row))
            return BatchEnd::Cancelled;
        if (refused(shape.operation, form, batchRowCheck(table, row)))
            return BatchEnd::Refused;
        // If the counter gave 42, this row gets the prefix followed by 42 and the next row 43.
        const QString identifier = shape.identifiers.prefix + QString::number(nextNumber++);
        if (table == BatchTable::Entries) {
            // As AddEntry: the contestant must be the book's, read inside the transaction. The new identifier is
            // the entry's before the check, so that no earlier entry's contestant passes for it.
            row.entry.entryID = identifier;
            std::optional<EngineError> refusal;
            const bool read = EntryValues::contestantAllowed(connection, row.entry, &refusal);
            if (refusal) {
                reportFailure(shape.operation, form, *refusal);
                return BatchEnd::Refused;
            }
            if (!read ||
                !connection.execute(EntryValues::insertSql(), EntryValues::insertValues(row.entry, row.entry.entryID)))
                return BatchEnd::Failed;
            continue;
        }
        // The new identifier replaces whatever the row held at its identifier index, for example
        // index 17 for addresses.
        row.strText[shape.identifierIndex] = identifier;
        const Statement statement =
            table == BatchTable::Contestants ? contestantInsert(row.strText)
            : table == BatchTable::Addresses
                ? addressInsert(row.strText)
                : moneyInsert(row.strText, row.amountCents, row.miles, row.rateTenthCents, row.datDate);
        if (!connection.execute(statement.sql, statement.values))
            return BatchEnd::Failed;
    }
    return progress && !progress(total) ? BatchEnd::Cancelled : BatchEnd::Done;
}

// Inserts the new contestants first, then each score. A score with no contestant ID is tied by
// name to one of the new contestants, and one with an ID must name a contestant already in the
// book.
bool rodeo::addScoreRows(const QString& operation, const QList<QStringList>& newContestants, qsizetype total,
                         const std::function<bool(BatchRow* row)>& next, const std::function<bool(qsizetype)>& progress)
{
    const FailureForm form = FailureForm::Unlogged;
    // The new contestants are checked as AddContestant checks them, before anything is written.
    for (const QStringList& contestant : newContestants) {
        if (refused(operation, form, ValueCheck().array(contestant, kAddContestantValues)))
            return false;
    }
    return writeBatch(operation, form, [&](Connection& connection) {
        // Progress is asked for 0 up front, so the loop below skips its own call at i equal to 0.
        if (progress && !progress(0))
            return BatchEnd::Cancelled;
        QHash<QString, NewContestant> newByName;
        // The contestants known to be in the book, so that each is looked for once.
        QSet<QString> inBook;
        const RecordIdentifiers::Kind contestants = RecordIdentifiers::contestants();
        qlonglong number = 1;
        // The contestant counter is read only when there are new contestants to number.
        if (!newContestants.isEmpty() && !firstFreeNumber(connection, contestants, &number))
            return BatchEnd::Failed;
        for (QStringList text : newContestants) {
            // Index 12 is where contestantInsert reads ContestantID.
            text[12] = contestants.prefix + QString::number(number++);
            const Statement insert = contestantInsert(text);
            if (!connection.execute(insert.sql, insert.values))
                return BatchEnd::Failed;
            // Same composed name that contestantInsert stores in the Contestant column.
            const QString name = composedName(text, 0, 2).toString();
            NewContestant& known = newByName[nameKey(name)];
            // A second new contestant with the same key marks the name shared and takes the later
            // identifier. Any score naming it by name alone is then refused.
            known.shared = !known.identifier.isEmpty();
            known.identifier = text[12];
            known.name = name;
            // New contestants are already in the book, so scores giving their ID skip the lookup.
            inBook.insert(text[12]);
        }

        const RecordIdentifiers::Kind scores = RecordIdentifiers::scores();
        // The same number variable is reused, now started from the score counter.
        if (total > 0 && !firstFreeNumber(connection, scores, &number))
            return BatchEnd::Failed;
        BatchRow row;
        for (qsizetype i = 0; i < total; ++i) {
            if (i > 0 && progress && i % kProgressEvery == 0 && !progress(i))
                return BatchEnd::Cancelled;
            if (!next(&row))
                return BatchEnd::Cancelled;
            if (refused(operation, form, batchRowCheck(BatchTable::Scores, row)))
                return BatchEnd::Refused;
            QStringList& text = row.strText;
            const QString contestantID = textValue(text.at(11)).toString();
            // With no contestant ID at index 11, the name at index 0 is matched among the new
            // contestants only, never against the book.
            if (contestantID.isEmpty()) {
                const auto found = newByName.constFind(nameKey(text.at(0)));
                if (found == newByName.constEnd() || found->shared) {
                    const QString why = found == newByName.constEnd()
                                            ? QStringLiteral("The score of %1 names no contestant of the record book "
                                                             "and none of the new contestants.")
                                            : QStringLiteral("The score of %1 could be any of the new contestants "
                                                             "of that name.");
                    reportFailure(operation, form, refusal(why.arg(text.at(0).trimmed())));
                    return BatchEnd::Refused;
                }
                // The score takes the new contestant's identifier and the name as stored,
                // replacing the spelling it was given.
                text[11] = found->identifier;
                text[0] = found->name;
            } else if (!inBook.contains(contestantID)) {
                // Each ID is looked up once. A found ID is added to inBook, so later scores naming
                // it skip the query.
                bool read = false;
                const QVariant found =
                    single(connection, QStringLiteral("SELECT 1 FROM tblContestants WHERE ContestantID = ?;"),
                           {contestantID}, &read);
                // A failed read ends the batch as Failed, while a read that finds no row is a
                // refusal.
                if (!read)
                    return BatchEnd::Failed;
                if (!found.isValid()) {
                    reportFailure(operation, form,
                                  refusal(QStringLiteral("The contestant %1 is not one of the record book's "
                                                         "contestants.")
                                              .arg(contestantID)));
                    return BatchEnd::Refused;
                }
                inBook.insert(contestantID);
            }
            // The score identifier at index 10 is always replaced with the next counted number.
            text[10] = scores.prefix + QString::number(number++);
            const Statement insert =
                scoreInsert(text, row.pointScore, row.timeScore, exactPrize(row.amountCents), row.datDate);
            if (!connection.execute(insert.sql, insert.values))
                return BatchEnd::Failed;
        }
        return progress && !progress(total) ? BatchEnd::Cancelled : BatchEnd::Done;
    });
}
