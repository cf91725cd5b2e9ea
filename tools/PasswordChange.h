#pragma once

#include <QString>

// Changes the password of the database file and the stored DatabasePassword setting together. The file is
// re-keyed, the new key is proved by reopening, and only then is the setting stored. On any failure the file
// and the setting stay as they were.
class PasswordChange {
public:
    explicit PasswordChange(QString databasePath);

    bool change(const QString& currentPassword, const QString& newPassword);
    const QString& errorText() const { return m_errorText; }

private:
    bool fail(const QString& text);
    bool restoreBackup(const QString& backupPath);

    QString m_databasePath;
    QString m_errorText;
};
