#include "PasswordChange.h"

#include "ChangeLock.h"
#include "Connection.h"
#include "DatabasePassword.h"
#include "DurableFile.h"

#include <QFile>
#include <QFileInfo>

#include <sqlite3.h>

namespace {
using Outcome = PendingPasswordChange::Outcome;

// Row counts of every table: the re-keyed copy must hold the same rows as the file.
QString rowCounts(Connection& connection)
{
    RecordSetPtr tables;
    if (!connection.execute(
            QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite_%' "
                           "ORDER BY name;"),
            {}, &tables) ||
        !tables)
        return {};
    QStringList counts;
    for (int row = 0; row < tables->rowCount(); ++row) {
        const QString table = tables->value(row, 0).toString();
        RecordSetPtr count;
        // Table names come from the file's own schema, quoted as identifiers.
        const QString quoted =
            QLatin1Char('"') + QString(table).replace(QLatin1Char('"'), QStringLiteral("\"\"")) + QLatin1Char('"');
        if (!connection.execute(QStringLiteral("SELECT count(*) FROM %1;").arg(quoted), {}, &count) || !count)
            return {};
        counts << table + QLatin1Char('=') + count->value(0, 0).toString();
    }
    return counts.join(QLatin1Char(','));
}
} // namespace

PasswordChange::PasswordChange(QString databasePath) : m_databasePath(std::move(databasePath)) {}

bool PasswordChange::fail(const QString& text)
{
    m_errorText = text;
    return false;
}

bool PasswordChange::reached(Step step)
{
    return !m_afterStep || m_afterStep(step);
}

void PasswordChange::discardCopies()
{
    PendingPasswordChange::removeLeftovers(m_databasePath);
    QFile::remove(PendingPasswordChange::safetyCopyPath(m_databasePath));
    DurableFile::syncFolder(QFileInfo(m_databasePath).absolutePath());
}

bool PasswordChange::change(const QString& currentPassword, const QString& newPassword)
{
    m_errorText.clear();
    m_earlierChange = Outcome::NothingPending;
    if (newPassword.isEmpty())
        return fail(QStringLiteral("The new password must not be empty."));

    ChangeLock lock(m_databasePath);
    if (!lock.tryAcquire())
        return fail(QStringLiteral("Spurvane or another password change is using the record book, or its folder "
                                   "cannot be opened. Close Spurvane first."));
    m_earlierChange = PendingPasswordChange::recoverLocked(m_databasePath);
    if (m_earlierChange == Outcome::Unresolved)
        return fail(PendingPasswordChange::describe(m_earlierChange, m_databasePath));

    const QString safetyCopy = PendingPasswordChange::safetyCopyPath(m_databasePath);
    // Whatever an earlier attempt left is gone before anything is written, and this attempt's working copy has
    // a name no earlier one had: the engine would play an old journal back into a file of the same name.
    PendingPasswordChange::removeLeftovers(m_databasePath);
    const QString rekeyedCopy = PendingPasswordChange::freshRekeyedCopyPath(m_databasePath);

    // Opened before the connection and kept open to the end: closing it earlier would drop the write lock below.
    QFile source(m_databasePath);
    // The file itself decides whether the current password is right, whatever the setting says.
    Connection original(m_databasePath, currentPassword);
    if (!original.open()) {
        // A book another program is writing cannot be read either: that is no sign of a wrong password.
        const int primary = original.lastError().number & 0xff;
        if (primary == SQLITE_BUSY || primary == SQLITE_LOCKED)
            return fail(QStringLiteral("The database is locked by another program: %1. Close it and try again.")
                            .arg(original.lastError().description));
        return fail(QStringLiteral("The current password does not open the database: %1")
                        .arg(original.lastError().description));
    }
    // Nobody writes while the copies are made and until the file is replaced.
    if (!original.beginTrans() || !source.open(QIODevice::ReadOnly))
        return fail(QStringLiteral("The database is in use: %1").arg(original.lastError().description));
    const QString counts = rowCounts(original);
    if (counts.isEmpty())
        return fail(QStringLiteral("The database cannot be read: %1").arg(original.lastError().description));
    if (!reached(Step::CurrentPasswordProved))
        return false;

    QString failure;
    if (!DurableFile::copyPrivately(source, rekeyedCopy))
        failure = QStringLiteral("Cannot write a copy of the database beside it.");
    if (failure.isEmpty()) {
        Connection copy(rekeyedCopy, currentPassword);
        if (!copy.open() || !copy.rekey(newPassword))
            failure = QStringLiteral("The copy could not be re-keyed: %1").arg(copy.lastError().description);
    }
    if (failure.isEmpty()) {
        Connection proof(rekeyedCopy, newPassword);
        if (!proof.open() || rowCounts(proof) != counts)
            failure = QStringLiteral("The re-keyed copy did not open with the new password or lacks rows: %1")
                          .arg(proof.lastError().description);
    }
    if (failure.isEmpty() && !DurableFile::syncFile(rekeyedCopy))
        failure = QStringLiteral("The re-keyed copy could not be written to disk.");
    if (!failure.isEmpty()) {
        discardCopies();
        return fail(failure);
    }
    if (!reached(Step::RekeyedCopyReady))
        return false;

    // Written under another name first, so that a safety copy is always complete.
    const QString partialSafetyCopy = safetyCopy + QStringLiteral(".partial");
    QFile::remove(partialSafetyCopy);
    if (!DurableFile::copyPrivately(source, partialSafetyCopy) ||
        !DurableFile::replace(partialSafetyCopy, safetyCopy)) {
        QFile::remove(partialSafetyCopy);
        discardCopies();
        return fail(QStringLiteral("Cannot write the safety copy %1.").arg(safetyCopy));
    }
    if (!reached(Step::SafetyCopyWritten))
        return false;

    if (!DurableFile::replace(rekeyedCopy, m_databasePath)) {
        discardCopies();
        return fail(QStringLiteral("Cannot replace the database by its re-keyed copy."));
    }
    if (!reached(Step::FileReplaced))
        return false;
    // The old file is gone from its name; whoever still had it open cannot write to it any more.
    original.close();

    if (!DatabasePassword::store(newPassword)) {
        // Back to the file as it was; the setting still holds the current password.
        if (!DurableFile::replace(safetyCopy, m_databasePath))
            return fail(QStringLiteral("The new password setting could not be stored, and the safety copy %1 could "
                                       "not be put back; the next start puts it back.")
                            .arg(safetyCopy));
        return fail(QStringLiteral("The new password setting could not be stored."));
    }
    if (!reached(Step::SettingStored))
        return false;

    QFile::remove(safetyCopy);
    DurableFile::syncFolder(QFileInfo(m_databasePath).absolutePath());
    reached(Step::Done);
    return true;
}
