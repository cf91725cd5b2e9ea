#include "rodeo.h"

#include "Connection.h"
#include "EntryValues.h"
#include "RecordIdentifiers.h"
#include "RodeoValues.h"
#include "ValueCheck.h"

using namespace RodeoValues;

namespace {
struct BatchShape {
    QString operation;
    int values;
    int identifierIndex;
    RecordIdentifiers::Kind identifiers;
};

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
    case _rodeo::BatchTable::Money:
        break;
    }
    return {QStringLiteral("AddMoney"), kMoneyValues, 5, RecordIdentifiers::money()};
}

ValueCheck batchRowCheck(_rodeo::BatchTable table, const _rodeo::BatchRow& row)
{
    if (table == _rodeo::BatchTable::Entries)
        return EntryValues::check(row.entry);
    if (table == _rodeo::BatchTable::Money)
        return moneyCheck(row.strText, row.amountCents, row.datDate);
    return ValueCheck().array(row.strText, batchShape(table).values);
}
} // namespace

bool rodeo::AddBatch(BatchTable table, const QList<BatchRow>& rows, const std::function<bool(qsizetype)>& progress)
{
    // Every row is checked before the first one is written.
    // As the money entries' and entries' own operations: told, not logged.
    const bool unlogged = table == BatchTable::Money || table == BatchTable::Entries;
    const FailureForm form = unlogged ? FailureForm::Unlogged : FailureForm::Logged;
    for (const BatchRow& row : rows) {
        if (refused(batchShape(table).operation, form, batchRowCheck(table, row)))
            return false;
    }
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
    const bool unlogged = table == BatchTable::Money || table == BatchTable::Entries;
    const FailureForm form = unlogged ? FailureForm::Unlogged : FailureForm::Logged;
    if (!m_conDataBase) {
        reportFailure(shape.operation, form, noConnectionObject());
        return false;
    }
    // Often enough for a moving bar and a quick cancel, seldom enough to cost nothing.
    constexpr qsizetype kProgressEvery = 250;
    Connection& connection = *m_conDataBase;
    bool cancelled = false;
    bool refusedRow = false;
    qlonglong nextNumber = 1;
    BatchRow row;
    bool ok = connection.open() && connection.beginTrans();
    for (qsizetype i = 0; ok && i < total; ++i) {
        if (progress && i % kProgressEvery == 0 && !progress(i)) {
            cancelled = true;
            break;
        }
        // The counter, raised past every identifier a row holds, read inside the transaction. Each insert moves it
        // on by one, so it is read once and counted on from there.
        if (i == 0) {
            RecordSetPtr counter;
            const RecordIdentifiers::Question question =
                RecordIdentifiers::highestOfAll(shape.identifiers, QStringLiteral("Counter"));
            ok = connection.execute(question.sql, question.values, &counter);
            if (!ok)
                break;
            const QVariant highest =
                counter && !counter->isEOF() ? counter->field(QStringLiteral("Counter")) : QVariant();
            nextNumber = highest.isNull() || highest.toLongLong() == 0 ? 1 : highest.toLongLong() + 1;
        }
        if (!next(&row)) {
            cancelled = true;
            break;
        }
        if (refused(shape.operation, form, batchRowCheck(table, row))) {
            refusedRow = true;
            break;
        }
        const QString identifier = shape.identifiers.prefix + QString::number(nextNumber++);
        if (table == BatchTable::Entries) {
            // As AddEntry: the contestant must be the book's, read inside the transaction. The new identifier is
            // the entry's before the check, so that no earlier entry's contestant passes for it.
            row.entry.entryID = identifier;
            std::optional<EngineError> refusal;
            ok = EntryValues::contestantAllowed(connection, row.entry, &refusal);
            if (refusal) {
                reportFailure(shape.operation, form, *refusal);
                refusedRow = true;
            }
            ok = ok &&
                 connection.execute(EntryValues::insertSql(), EntryValues::insertValues(row.entry, row.entry.entryID));
            continue;
        }
        row.strText[shape.identifierIndex] = identifier;
        const Statement statement =
            table == BatchTable::Contestants ? contestantInsert(row.strText)
            : table == BatchTable::Addresses
                ? addressInsert(row.strText)
                : moneyInsert(row.strText, row.amountCents, row.miles, row.rateTenthCents, row.datDate);
        ok = connection.execute(statement.sql, statement.values);
    }
    if (ok && !cancelled && !refusedRow && progress && !progress(total))
        cancelled = true;
    ok = ok && !cancelled && !refusedRow && connection.commitTrans();
    if (ok) {
        connection.close();
        return true;
    }
    const EngineError failure = connection.lastError();
    if (connection.inTransaction())
        connection.rollbackTrans();
    connection.close();
    if (!cancelled && !refusedRow)
        reportFailure(shape.operation, form, failure);
    connection.clearErrors();
    return false;
}
