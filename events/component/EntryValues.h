#pragma once

#include "EngineError.h"
#include "_rodeo.h"

#include <QString>
#include <QVariantList>

#include <optional>

class Connection;
class ValueCheck;

// How an entry for the season ahead is checked and stored, shared by its own operations and the batch an import
// adds.
namespace EntryValues {
// What the library refuses to store: a missing contestant or rodeo, a date outside the storable years, a fee
// beyond its limit, a text longer than its column, a status the table does not know.
ValueCheck check(const _rodeo::EntryRow& entry);
// The columns an entry's values fill, EntryID and the dates of the row itself aside.
const QStringList& columns();
// The entry's values in the order of columns().
QVariantList values(const _rodeo::EntryRow& entry);
// The INSERT of a new entry under this identifier, and the values it binds.
QString insertSql();
QVariantList insertValues(const _rodeo::EntryRow& entry, const QString& entryID);
// Whether the contestant may be named by this entry: one of the book's, or the one it already names (a contestant
// deleted since keeps their entries, as their scores and money). When not, refusal says why, unless the book could
// not be read (the connection holds that failure).
bool contestantAllowed(Connection& connection, const _rodeo::EntryRow& entry, std::optional<EngineError>* refusal);
} // namespace EntryValues
