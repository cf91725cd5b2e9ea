/*
 * Settles what an interrupted password change or restore left beside a database. Leftovers are
 * found by their name endings in the database's folder. recover takes the change lock, and
 * recoverLocked removes every leftover, then keeps the database or renames the safety copy over
 * it, depending on which one opens with the stored password. describe turns the outcome into text
 * for the user.
 */
#include "PendingPasswordChange.h"

#include "ChangeLock.h"
#include "Connection.h"
#include "DatabasePassword.h"
#include "DurableFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

namespace {
// A missing path is false without creating a connection for it.
bool opensWith(const QString& path, const QString& password)
{
    if (!QFileInfo::exists(path))
        return false;
    Connection probe(path, password);
    return probe.open();
}

// Each removal's result is ignored; a single folder sync afterwards makes all the removals durable
// together.
void removeDurably(const QStringList& paths, const QString& databasePath)
{
    for (const QString& path : paths)
        QFile::remove(path);
    DurableFile::syncFolder(QFileInfo(databasePath).absolutePath());
}

// The endings of what a change or restore writes beside the database, each with its own journal.
const QStringList kLeftoverEndings{QStringLiteral(".rekey-new"), QStringLiteral(".rekey-backup.partial"),
                                   QStringLiteral(".rekey-backup-journal"), QStringLiteral(".restoring")};
} // namespace

QString PendingPasswordChange::safetyCopyPath(const QString& databasePath)
{
    return databasePath + QStringLiteral(".rekey-backup");
}

QString PendingPasswordChange::rekeyedCopyPath(const QString& databasePath)
{
    return databasePath + QStringLiteral(".rekey-new");
}

QString PendingPasswordChange::freshRekeyedCopyPath(const QString& databasePath)
{
    // Appends a random 64-bit number as 16 zero-padded lower-case hex digits, giving names such as
    // "….rekey-new-00000000000000ff".
    return rekeyedCopyPath(databasePath) +
           QStringLiteral("-%1").arg(QRandomGenerator::system()->generate64(), 16, 16, QLatin1Char('0'));
}

QStringList PendingPasswordChange::leftovers(const QString& databasePath)
{
    const QFileInfo database(databasePath);
    const QDir folder = database.absoluteDir();
    QStringList found;
    // Hidden and System are included so that no leftover escapes the listing.
    const QStringList names =
        folder.entryList({database.fileName() + QStringLiteral(".*")}, QDir::Files | QDir::Hidden | QDir::System);
    for (const QString& name : names) {
        const QString ending = name.mid(database.fileName().size());
        for (const QString& leftover : kLeftoverEndings) {
            // The safety copy itself (".rekey-backup") never matches, because only the
            // ".rekey-backup.partial" and ".rekey-backup-journal" endings are listed; ".rekey-new"
            // also matches every fresh working copy and its journal.
            if (ending.startsWith(leftover)) {
                found << folder.filePath(name);
                break;
            }
        }
    }
    return found;
}

void PendingPasswordChange::removeLeftovers(const QString& databasePath)
{
    const QStringList found = leftovers(databasePath);
    if (!found.isEmpty())
        removeDurably(found, databasePath);
}

bool PendingPasswordChange::isPending(const QString& databasePath)
{
    return QFileInfo::exists(safetyCopyPath(databasePath)) || !leftovers(databasePath).isEmpty();
}

PendingPasswordChange::Outcome PendingPasswordChange::recover(const QString& databasePath)
{
    // This check without the lock spares taking it when nothing is pending. recoverLocked checks
    // again, since another holder may have settled everything meanwhile.
    if (!isPending(databasePath))
        return Outcome::NothingPending;
    ChangeLock lock(databasePath);
    if (!lock.tryAcquire())
        return Outcome::Busy;
    return recoverLocked(databasePath);
}

PendingPasswordChange::Outcome PendingPasswordChange::recoverLocked(const QString& databasePath)
{
    if (!isPending(databasePath))
        return Outcome::NothingPending;
    const QString safetyCopy = safetyCopyPath(databasePath);
    // Nothing of an earlier attempt is ever used again, whatever else is found.
    removeLeftovers(databasePath);
    // With leftovers only and no safety copy, removing them completes the recovery.
    if (!QFileInfo::exists(safetyCopy))
        return Outcome::Finished;
    // Read now, not when the caller was made: the change may have stored a new setting since.
    const QString stored = DatabasePassword::read();
    // When the database opens, the change either finished or never replaced it, so the safety copy
    // is no longer needed.
    if (opensWith(databasePath, stored)) {
        removeDurably({safetyCopy}, databasePath);
        return Outcome::Finished;
    }
    // The safety copy is renamed back only when it opens. If it does not open, or the rename
    // fails, both files stay in place.
    if (opensWith(safetyCopy, stored) && DurableFile::replace(safetyCopy, databasePath))
        return Outcome::RolledBack;
    return Outcome::Unresolved;
}

QString PendingPasswordChange::describe(Outcome outcome, const QString& databasePath)
{
    switch (outcome) {
    case Outcome::NothingPending:
        return {};
    case Outcome::Finished:
        return QStringLiteral("An interrupted password change was found; the database already opens with the stored "
                              "password, and the safety copy was removed.");
    case Outcome::RolledBack:
        return QStringLiteral("An interrupted password change was found and undone: the safety copy was put back, "
                              "and the database opens with the stored password again.");
    case Outcome::Busy:
        return QStringLiteral("Another password change is running on this database.");
    case Outcome::Unresolved:
        return QStringLiteral("An interrupted password change left the safety copy %1, but neither it nor the "
                              "database opens with the stored password. Both are left as they are.")
            .arg(safetyCopyPath(databasePath));
    }
    // Reached only for a value outside the enumeration.
    return {};
}
