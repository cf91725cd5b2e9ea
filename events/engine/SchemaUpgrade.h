#pragma once

#include "EngineError.h"

#include <QString>

#include <optional>

// Brings a record book made by an earlier version of the program up to the current schema.
namespace SchemaUpgrade {
enum class Outcome {
    // Already at the current version: nothing was touched.
    Current,
    // Upgraded, after a verified copy of the old book was kept.
    Upgraded,
    // Made by a newer program: refused and left as it is.
    TooNew,
    // Could not be read, copied or upgraded; the book is as it was.
    Failed,
};

struct Result {
    Outcome outcome = Outcome::Failed;
    // Whether the book's version could be read at all, and the version it had when it was opened (-1 when not).
    bool readable = false;
    qint64 fromVersion = -1;
    // The copy kept of the book before the upgrade.
    QString keptCopy;
    EngineError error;
};

// The schema version stored in a book as the file holds it, or nothing (with error filled) when it cannot be read.
std::optional<qint64> version(const QString& databasePath, const QString& password, EngineError* error);

// Upgrades this book to the current version. An older book is first copied (verified) into keepFolder under a
// name that gives the version it came from, then upgraded once, every step in one transaction, under the lock
// of the folder that holds it. A book of a newer version is left untouched.
Result upgradeRecordBook(const QString& databasePath, const QString& password, const QString& keepFolder);

} // namespace SchemaUpgrade
