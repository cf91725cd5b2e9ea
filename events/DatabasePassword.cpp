/*
 * Keeps the database password in the user's native settings store under a fixed organisation and
 * application name, and falls back to a built-in default when none is stored.
 */
#include "DatabasePassword.h"

#include <QFile>
#include <QSettings>

namespace {
QSettings settings()
{
    return QSettings(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("Spurvane"),
                     QStringLiteral("Spurvane"));
}

const QString kKey = QStringLiteral("DatabasePassword");
} // namespace

QString DatabasePassword::defaultValue()
{
    return QStringLiteral("kq5283");
}

QString DatabasePassword::read()
{
    return settings().value(kKey, defaultValue()).toString();
}

bool DatabasePassword::store(const QString& password)
{
    QSettings stored = settings();
    stored.setValue(kKey, password);
    stored.sync();
    // A failed sync returns before the file's permissions are narrowed to owner read and write.
    if (stored.status() != QSettings::NoError)
        return false;
    QFile::setPermissions(stored.fileName(), QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    // Reading the value back confirms that the synced store holds exactly the given password.
    return stored.value(kKey).toString() == password;
}
