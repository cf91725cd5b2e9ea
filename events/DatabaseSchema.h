#pragma once

#include "EngineError.h"

#include <QString>
#include <QStringList>

class Connection;

// The record book's tables and the event types it is installed with.
namespace DatabaseSchema {
QStringList createStatements();
QStringList eventTypes();
// How the schema of an open database differs from the one install() creates: every table with its columns,
// types and checks, the indexes, and no other table, index, view or trigger. Empty when it is the same.
QStringList differences(Connection& connection);
// Creates the database file with its tables and event types. Fails, leaving no file behind, when anything fails.
bool install(const QString& databasePath, const QString& password, EngineError* error);
} // namespace DatabaseSchema
