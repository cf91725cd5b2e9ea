/*
 * Holds a lock file for the life of the process to tell whether another copy is running. acquire
 * returns true at once while this process already holds the lock. Pointing a test at another path
 * first releases any lock held.
 */
#include "SingleInstance.h"

#include <QDir>
#include <QLockFile>
#include <QStandardPaths>

#include <memory>

namespace {
QString& lockFilePathOverride()
{
    static QString path;
    return path;
}

std::unique_ptr<QLockFile>& heldLock()
{
    static std::unique_ptr<QLockFile> lock;
    return lock;
}
} // namespace

QString SingleInstance::lockFilePath()
{
    if (!lockFilePathOverride().isEmpty())
        return lockFilePathOverride();
    // RuntimeLocation can be empty where the platform has no runtime folder; the temp folder is
    // used then.
    QString folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (folder.isEmpty())
        folder = QDir::tempPath();
    return QDir(folder).filePath(QStringLiteral("spurvane.lock"));
}

bool SingleInstance::acquire()
{
    if (heldLock())
        return true;
    auto lock = std::make_unique<QLockFile>(lockFilePath());
    lock->setStaleLockTime(0);
    // A timeout of 0 tries once without waiting, so a second copy learns at once that the lock is
    // taken.
    if (!lock->tryLock(0))
        return false;
    heldLock() = std::move(lock);
    return true;
}

void SingleInstance::release()
{
    heldLock().reset();
}

void SingleInstance::setLockFilePathForTesting(const QString& path)
{
    // Released first, so a lock held at the old path is not kept while later calls look at the new
    // one.
    release();
    lockFilePathOverride() = path;
}
