/*
 * Builds SQL that finds the numbers behind text identifiers such as "C-12" in every column holding
 * them, and checks a book's counters against those numbers. Each Kind gives a prefix, the table
 * whose counter hands out numbers, whether that counter is the engine's sqlite_sequence row or the
 * table's max(ID), and its holder columns, with the table's own column first. highestInUse and
 * highestOfAll return SQL that expects ?1 bound to the prefix and ?2 to the table name. problems
 * runs its own statements on a connection and returns readable findings.
 */
#include "RecordIdentifiers.h"

#include "Connection.h"

#include <QSet>

namespace {
// The engine's sequence of the table named ?2: the highest row number it ever gave; 0 while it never had a row.
const QString kSequence = QStringLiteral("coalesce((SELECT seq FROM sqlite_sequence WHERE name = ?2), 0)");

// The counter the table hands out from; null while it never had a row.
QString counterExpression(const RecordIdentifiers::Kind& kind)
{
    return kind.countsBySequence ? QStringLiteral("(SELECT seq FROM sqlite_sequence WHERE name = ?2)")
                                 : QStringLiteral("(SELECT max(ID) FROM %1)").arg(kind.table);
}

// The numbers of the kind's identifiers each holder holds; ?1 is the prefix.
QString numbersHeld(const QList<RecordIdentifiers::Holder>& holders)
{
    QStringList parts;
    for (const RecordIdentifiers::Holder& holder : holders) {
        // Only values that begin with the prefix count, and the rest is cast to an integer: with
        // "C-", "C-12" gives 12. By SQLite's casting rules, a tail without leading digits gives 0.
        parts << QStringLiteral("SELECT CAST(substr(%2, length(?1) + 1) AS INTEGER) AS Number FROM %1 "
                                "WHERE substr(%2, 1, length(?1)) = ?1")
                     .arg(holder.table, holder.column);
    }
    // coalesce makes the result 0 when no holder has any identifier with the prefix.
    return QStringLiteral("(SELECT coalesce(max(Number), 0) FROM (%1))").arg(parts.join(QStringLiteral(" UNION ALL ")));
}

QString heldBySomeRow(const QList<RecordIdentifiers::Holder>& holders, const QString& identifier)
{
    QStringList parts;
    for (const RecordIdentifiers::Holder& holder : holders)
        parts << QStringLiteral("EXISTS (SELECT 1 FROM %1 WHERE %2 = %3)").arg(holder.table, holder.column, identifier);
    return parts.join(QStringLiteral(" OR "));
}

QVariantList values(const RecordIdentifiers::Kind& kind)
{
    // ?2 is bound only for kinds counted by sequence, because only their counter expression refers
    // to it.
    return kind.countsBySequence ? QVariantList{kind.prefix, kind.table} : QVariantList{kind.prefix};
}

RecordSetPtr ask(Connection& connection, const QString& sql, const QVariantList& values)
{
    RecordSetPtr rows;
    // A failed statement gives a null pointer, which every caller tests.
    return connection.execute(sql, values, &rows) ? rows : RecordSetPtr();
}
} // namespace

namespace RecordIdentifiers {
Kind contestants()
{
    return {QStringLiteral("C-"),
            QStringLiteral("contestant"),
            QStringLiteral("tblContestants"),
            true,
            {{QStringLiteral("tblContestants"), QStringLiteral("ContestantID")},
             {QStringLiteral("tblScores"), QStringLiteral("ContestantID")},
             {QStringLiteral("tblMoney"), QStringLiteral("ContestantID")},
             {QStringLiteral("tblEntries"), QStringLiteral("ContestantID")}}};
}

Kind scores()
{
    return {QStringLiteral("S-"),
            QStringLiteral("score"),
            QStringLiteral("tblScores"),
            false,
            {{QStringLiteral("tblScores"), QStringLiteral("ScoreID")},
             {QStringLiteral("tblMoney"), QStringLiteral("ScoreID")},
             {QStringLiteral("tblEntries"), QStringLiteral("ScoreID")}}};
}

Kind addresses()
{
    return {QStringLiteral("A-"),
            QStringLiteral("address"),
            QStringLiteral("tblAddressBook"),
            false,
            {{QStringLiteral("tblAddressBook"), QStringLiteral("AddressID")}}};
}

Kind money()
{
    return {QStringLiteral("M-"),
            QStringLiteral("money entry"),
            QStringLiteral("tblMoney"),
            true,
            {{QStringLiteral("tblMoney"), QStringLiteral("MoneyID")},
             {QStringLiteral("tblEntries"), QStringLiteral("FeeMoneyID")},
             {QStringLiteral("tblEntries"), QStringLiteral("FineMoneyID")},
             {QStringLiteral("tblEntries"), QStringLiteral("RefundMoneyID")}}};
}

Kind entries()
{
    return {QStringLiteral("E-"),
            QStringLiteral("entry"),
            QStringLiteral("tblEntries"),
            true,
            {{QStringLiteral("tblEntries"), QStringLiteral("EntryID")}}};
}

QList<Kind> all()
{
    return {contestants(), scores(), addresses(), money(), entries()};
}

Question highestInUse(const Kind& kind, const QString& answer)
{
    // The whole search runs only when the counter's next number is taken, which a book the program alone wrote
    // never has. A counter that never counted stays null, as callers know it.
    const QString sql = QStringLiteral("SELECT CASE WHEN %1 THEN max(Counter, %2) WHEN Given IS NULL THEN NULL "
                                       "ELSE Counter END AS [%3] "
                                       "FROM (SELECT Given, max(coalesce(Given, 0), 0) AS Counter FROM "
                                       "(SELECT %4 AS Given));")
                            .arg(heldBySomeRow(kind.holders, QStringLiteral("?1 || (Counter + 1)")),
                                 numbersHeld(kind.holders), answer, counterExpression(kind));
    return {sql, values(kind)};
}

Question highestOfAll(const Kind& kind, const QString& answer)
{
    const QString sql =
        QStringLiteral("SELECT max(%1, %2, 0) AS [%3];").arg(kSequence, numbersHeld(kind.holders), answer);
    // Unlike highestInUse, this always uses the engine sequence and binds both values. It is never
    // null, thanks to the 0.
    return {sql, {kind.prefix, kind.table}};
}

QStringList problems(Connection& connection)
{
    QSet<QString> tables;
    // If the table list cannot be read, the set stays empty and every kind is skipped.
    if (const RecordSetPtr names =
            ask(connection, QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table';"), {})) {
        for (int row = 0; row < names->rowCount(); ++row)
            tables.insert(names->value(row, 0).toString());
    }
    QStringList found;
    for (const Kind& kind : all()) {
        // A kind whose own table is missing is skipped. Holders in missing tables are dropped so
        // that no statement names them; the first holder is the own table in every kind, and that
        // table was just found.
        if (!tables.contains(kind.table))
            continue;
        QList<Holder> holders;
        for (const Holder& holder : kind.holders) {
            if (tables.contains(holder.table))
                holders << holder;
        }
        const Holder& own = holders.first();
        const RecordSetPtr twice = ask(
            connection,
            QStringLiteral("SELECT %2, count(*) FROM %1 WHERE %2 IS NOT NULL GROUP BY %2 HAVING count(*) > 1 LIMIT 3;")
                .arg(own.table, own.column),
            {});
        for (int row = 0; twice && row < twice->rowCount(); ++row) {
            found << QStringLiteral("%1 rows of %2 share the identifier %3 (%4), which must be one record's alone.")
                         .arg(twice->value(row, 1).toString(), own.table, twice->value(row, 0).toString(), own.column);
        }
        // Every table's sequence is at least the number of every identifier it made, whichever counter made it.
        const QString sql = QStringLiteral("SELECT %1, %2;").arg(kSequence, numbersHeld(holders));
        const RecordSetPtr counter = ask(connection, sql, {kind.prefix, kind.table});
        // A failed or empty result is reported together with the connection's last error, and the
        // kind's remaining checks are skipped.
        if (!counter || counter->isEmpty()) {
            found << QStringLiteral("The counter of %1 cannot be read: %2")
                         .arg(kind.table, connection.lastError().description);
            continue;
        }
        const qlonglong given = counter->value(0, 0).toLongLong();
        const qlonglong highest = counter->value(0, 1).toLongLong();
        // The sequence is compared even for kinds counted by max(ID): a sequence of 5 while "S-9"
        // is held is reported.
        if (given < highest) {
            found << QStringLiteral("The counter of %1 (%2) is below the highest %3 identifier the file holds (%4%5): "
                                    "new %3 records would be given identifiers already in use.")
                         .arg(kind.table)
                         .arg(given)
                         .arg(kind.records, kind.prefix)
                         .arg(highest);
        }
    }
    return found;
}
} // namespace RecordIdentifiers
