#pragma once

#include "BookVocabulary.h"
#include "EngineError.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantList>

class Connection;

// The record book's tables and the event types it is installed with. A book carries its schema version in the
// engine's user_version; each version after the first is reached by one upgrade step.
namespace DatabaseSchema {
// The version this program makes and reads.
inline constexpr int kCurrentVersion = 5;

// Names of the settings stored in the book (see BookVocabulary).
inline const QString& kSeasonStartMonth = BookVocabulary::kSeasonStartMonth;
inline const QString& kMileageRate = BookVocabulary::kMileageRate;

struct Statement {
    QString sql;
    QVariantList values;
};

using Category = BookVocabulary::Category;

// The tables of the first version.
QStringList createStatements();
QStringList eventTypes();
// The states an entry for the season ahead goes through, as stored and shown.
QStringList entryStatuses();
// Why a book of this version cannot be used here (made by a newer program, or a version no program makes), or an
// empty text when this program reads or upgrades it.
QString versionProblem(qint64 version);
// What takes a book of fromVersion to the next version, ending with the new version number. The rows a step derives
// from what the book holds are not among them (see runUpgradeStep).
QList<Statement> upgradeStatements(int fromVersion);
// Runs the step from fromVersion on an open connection, inside the caller's transaction: its statements and the
// rows it derives from the book (version 5's mileage rates from the season rates). False when a statement fails.
bool runUpgradeStep(Connection& connection, int fromVersion);
// How the schema of an open database differs from the one a book of its version has (install() and the upgrade
// steps up to its user_version): every table with its columns, types and checks, the indexes, and no other table,
// index, view or trigger. Empty when it is the same.
QStringList differences(Connection& connection);
// The version whose schema an open book is held to: its user_version, within the versions this program knows.
int heldVersion(Connection& connection);

// A column as the program's own statements declare it.
struct Column {
    QString name;
    // The declared type: TEXT, INTEGER, REAL or DATETIME.
    QString type;
    bool notNull = false;
    bool primaryKey = false;
    // The expressions of its CHECK clauses, as the statements spell them.
    QStringList checks;
};

struct Table {
    QString name;
    QList<Column> columns;
    // The expressions of the table's own CHECK constraints, those not written on one column.
    QStringList checks;
};

// The tables a book of the version has, read from the program's own statements and never from a book, so that
// what a book holds cannot change what is asked of it.
QList<Table> tables(int version);
// Creates the database file with its tables and event types at the current version. Fails, leaving no file
// behind, when anything fails.
bool install(const QString& databasePath, const QString& password, EngineError* error);
// The same at an earlier version: a book as an older program made it.
bool installVersion(const QString& databasePath, const QString& password, int version, EngineError* error);
} // namespace DatabaseSchema
