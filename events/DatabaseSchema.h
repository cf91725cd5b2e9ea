#pragma once

#include "EngineError.h"

#include <QString>
#include <QStringList>

// The record book's tables and the event types it is installed with.
namespace DatabaseSchema {
QStringList createStatements();
QStringList eventTypes();
// Creates the database file with its tables and event types. Fails, leaving no file behind, when anything fails.
bool install(const QString& databasePath, const QString& password, EngineError* error);
} // namespace DatabaseSchema
