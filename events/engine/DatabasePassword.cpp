#include "DatabasePassword.h"

#include "DurableFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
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

QString DatabasePassword::settingsFilePath()
{
    return settings().fileName();
}

QString DatabasePassword::unreadableReason()
{
    QFile file(settingsFilePath());
    if (!file.exists() || file.open(QIODevice::ReadOnly))
        return {};
    return file.errorString();
}

QString DatabasePassword::read()
{
    // A file left readable by others (an older version, a copy by hand) is narrowed before it is used.
    const QString path = settingsFilePath();
    if (QFileInfo::exists(path))
        DurableFile::ensurePrivateFile(path);
    return settings().value(kKey, defaultValue()).toString();
}

bool DatabasePassword::store(const QString& password)
{
    // The file exists owner-only before the password is written into it; rewrites keep its permissions.
    const QString path = settingsFilePath();
    const QString folder = QFileInfo(path).absolutePath();
    if (!DurableFile::makePrivateFolder(folder) || !DurableFile::ensurePrivateFile(path))
        return false;
    QSettings stored = settings();
    stored.setValue(kKey, password);
    stored.sync();
    if (stored.status() != QSettings::NoError)
        return false;
    // The password change relies on the setting being on disk once this answers true.
    if (!DurableFile::syncFile(path) || !DurableFile::syncFolder(folder))
        return false;
    return settings().value(kKey).toString() == password;
}
