#pragma once

#include "EngineError.h"
#include "RecordBookArchive.h"

#include <QString>

// Copies of an encrypted record book file, made with the engine's online backup so that they can be taken while
// the program runs. A copy is written beside its destination, verified, and only then renamed into place.
namespace DatabaseCopy {
// How a file is checked. Full runs the engine's whole integrity check. Quick reads and decrypts every page,
// which proves the key and every page's authentication code, and checks every page's structure and every
// record's form, but not that the indexes agree with their tables: enough for a copy the engine has just
// written page by page from a book that is itself checked fully before it replaces anything.
enum class Verification { Full, Quick };

// Writes a copy of source (read with sourcePassword) to target, keyed with targetPassword, verified quickly. On
// failure target is left as it was.
bool copy(const QString& sourcePath, const QString& sourcePassword, const QString& targetPath,
          const QString& targetPassword, EngineError* error);
// Opens a file with the password, runs the integrity check and, when summary is given, reads what it holds. A file
// that cannot be a copy, or (verified fully) whose schema is not the record book's own, is NotARecordBookCopy.
CopyCheck inspect(const QString& path, const QString& password, RecordBookSummary* summary, EngineError* error,
                  Verification verification = Verification::Full);
// Replaces the book with a verified copy of copyPath, keyed with the book's password. The replaced file is first
// kept in keepFolder under a dated name (its path in keptCopy); the replacement itself is one atomic rename.
bool restore(const QString& copyPath, const QString& copyPassword, const QString& bookPath, const QString& bookPassword,
             const QString& keepFolder, QString* keptCopy, EngineError* error);
// Undoes a restore: the book becomes the file kept in its place again (or, when no book was kept, is removed), in
// one atomic rename.
bool putBack(const QString& keptPath, const QString& bookPath, EngineError* error);
} // namespace DatabaseCopy
