#include "PasswordChange.h"

#include "Connection.h"
#include "DatabasePassword.h"

#include <QFile>

PasswordChange::PasswordChange(QString databasePath) : m_databasePath(std::move(databasePath)) {}

bool PasswordChange::fail(const QString& text)
{
    m_errorText = text;
    return false;
}

bool PasswordChange::restoreBackup(const QString& backupPath)
{
    QFile::remove(m_databasePath);
    const bool restored = QFile::copy(backupPath, m_databasePath);
    if (restored)
        QFile::remove(backupPath);
    return restored;
}

bool PasswordChange::change(const QString& currentPassword, const QString& newPassword)
{
    m_errorText.clear();
    if (newPassword.isEmpty())
        return fail(QStringLiteral("The new password must not be empty."));
    if (currentPassword != DatabasePassword::read())
        return fail(QStringLiteral("The current password is not right."));

    {
        Connection check(m_databasePath, currentPassword);
        if (!check.open())
            return fail(QStringLiteral("The database cannot be opened: %1").arg(check.lastError().description));
    }

    // A copy of the file as it was, so that any later failure can put it back.
    const QString backupPath = m_databasePath + QStringLiteral(".rekey-backup");
    QFile::remove(backupPath);
    if (!QFile::copy(m_databasePath, backupPath))
        return fail(QStringLiteral("Cannot make a safety copy of the database beside it."));

    QString failure;
    {
        Connection connection(m_databasePath, currentPassword);
        if (!connection.open() || !connection.rekey(newPassword))
            failure = connection.lastError().description;
    }
    if (failure.isEmpty()) {
        Connection verify(m_databasePath, newPassword);
        if (!verify.open() || !verify.execute(QStringLiteral("SELECT count(*) FROM tblConfig;")))
            failure =
                QStringLiteral("The new password did not open the database: %1").arg(verify.lastError().description);
    }
    if (failure.isEmpty() && !DatabasePassword::store(newPassword))
        failure = QStringLiteral("The new password setting could not be stored.");

    if (!failure.isEmpty()) {
        if (!restoreBackup(backupPath))
            failure += QStringLiteral(" The original file is kept as %1.").arg(backupPath);
        return fail(failure);
    }
    QFile::remove(backupPath);
    return true;
}
