/*
 * Settles an interrupted password change, which shows as a leftover safety copy or rekeyed copy
 * beside the database. recover takes the database's change lock, returning Busy when another
 * holder has it, and hands over to recoverLocked. recoverLocked decides by trying the password
 * stored now: if the database opens with it, the change counts as finished and both leftovers are
 * removed. If only the safety copy opens, it is put back over the database and the rekeyed copy is
 * removed. describe turns each outcome into the message shown to the user.
 */
#include "PendingPasswordChange.h"

#include "ChangeLock.h"
#include "Connection.h"
#include "DatabasePassword.h"
#include "DurableFile.h"

#include <QFile>
#include <QFileInfo>

namespace {
bool opensWith(const QString& path, const QString& password)
{
    if (!QFileInfo::exists(path))
        return false;
    Connection probe(path, password, Connection::PendingChange::Leave);
    return probe.open();
}

// Removal failures are not checked; the folder is synced afterwards so that the removals last.
void removeDurably(const QStringList& paths, const QString& databasePath)
{
    for (const QString& path : paths)
        QFile::remove(path);
    DurableFile::syncFolder(QFileInfo(databasePath).absolutePath());
}
} // namespace

QString PendingPasswordChange::safetyCopyPath(const QString& databasePath)
{
    return databasePath + QStringLiteral(".rekey-backup");
}

QString PendingPasswordChange::rekeyedCopyPath(const QString& databasePath)
{
    return databasePath + QStringLiteral(".rekey-new");
}

bool PendingPasswordChange::isPending(const QString& databasePath)
{
    return QFileInfo::exists(safetyCopyPath(databasePath)) || QFileInfo::exists(rekeyedCopyPath(databasePath));
}

PendingPasswordChange::Outcome PendingPasswordChange::recover(const QString& databasePath)
{
    if (!isPending(databasePath))
        return Outcome::NothingPending;
    ChangeLock lock(databasePath);
    if (!lock.tryAcquire())
        return Outcome::Busy;
    return recoverLocked(databasePath);
}

PendingPasswordChange::Outcome PendingPasswordChange::recoverLocked(const QString& databasePath)
{
    // Checked again under the lock, since whoever held it may have settled the change meanwhile.
    if (!isPending(databasePath))
        return Outcome::NothingPending;
    const QString safetyCopy = safetyCopyPath(databasePath);
    const QString rekeyedCopy = rekeyedCopyPath(databasePath);
    // Read now, not when the caller was made: the change may have stored a new setting since.
    const QString stored = DatabasePassword::read();
    if (opensWith(databasePath, stored)) {
        removeDurably({rekeyedCopy, safetyCopy}, databasePath);
        return Outcome::Finished;
    }
    // Rolling back needs both that the safety copy opens and that replacing the database with it
    // succeeds; otherwise nothing is removed and the outcome is Unresolved.
    if (opensWith(safetyCopy, stored) && DurableFile::replace(safetyCopy, databasePath)) {
        removeDurably({rekeyedCopy}, databasePath);
        return Outcome::RolledBack;
    }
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
