#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantList>

class Connection;

// The identifiers the book gives its records ("C-12", "S-3", "A-1", "M-7", "E-2"): a prefix and a number counted by the
// table's counter. Every row that holds one, in its own table or as a reference in another, keeps the number in use.
namespace RecordIdentifiers {
struct Holder {
    QString table;
    QString column;
};

struct Kind {
    QString prefix;
    // What a message calls the records.
    QString records;
    // The table that makes them, and whether its counter is the engine's sequence (else its highest row number).
    QString table;
    bool countsBySequence = true;
    // The table's own column first, then the columns that refer to it.
    QList<Holder> holders;
};

Kind contestants();
Kind scores();
Kind addresses();
Kind money();
Kind entries();
QList<Kind> all();

struct Question {
    QString sql;
    QVariantList values;
};

// The highest number in use, answered as the column named answer: the table's counter, unless the number after it
// is already held by a row, then the highest number any row holds. The next identifier made from it is free.
Question highestInUse(const Kind& kind, const QString& answer);
// The table's sequence, raised to the highest number any row holds, so that every number after it is free: for
// making many identifiers at once.
Question highestOfAll(const Kind& kind, const QString& answer);

// Why a book's identifiers could collide: one identifier on two rows of its table, or a counter below a number some
// row holds. Empty when they cannot.
QStringList problems(Connection& connection);
} // namespace RecordIdentifiers
