#pragma once

#include <QString>

class QFile;

// Making file system changes survive a crash or a power cut: a file's contents and a folder's entries
// (creations, renames, removals) reach the disk only when they are synced.
namespace DurableFile {
bool syncFile(const QString& path);
bool syncFolder(const QString& folder);
// Creates path with owner-only permissions when it does not exist yet; narrows a wider one to owner-only.
bool ensurePrivateFile(const QString& path);
// Makes a folder and any missing parent, each new one owner-only (0700) from its creation. True when it exists.
bool makePrivateFolder(const QString& folder);
// Renames from over to (atomically, replacing to) and syncs the folder of to.
bool replace(const QString& from, const QString& to);
// Copies the whole of an open file to a new file to, created owner-only from the start and synced. Fails when
// to exists. The source stays open: closing a database file's descriptor would drop this process's locks on it.
bool copyPrivately(QFile& from, const QString& to);
} // namespace DurableFile
