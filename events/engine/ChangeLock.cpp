#include "ChangeLock.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QMutex>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace {
// The folders this process has locked: a second lock of the same folder in the same process would be refused by
// the system, so holders share the one descriptor.
struct HeldLock {
    int fd = -1;
    int holders = 0;
};

// Never destroyed, so that a lock released while the process's statics are torn down still finds them.
QMutex& heldMutex()
{
    static auto* mutex = new QMutex;
    return *mutex;
}

QHash<QString, HeldLock>& heldLocks()
{
    static auto* locks = new QHash<QString, HeldLock>;
    return *locks;
}
} // namespace

ChangeLock::ChangeLock(const QString& databasePath) : m_folder(QFileInfo(databasePath).absolutePath()) {}

ChangeLock::~ChangeLock()
{
    if (!m_held)
        return;
    QMutexLocker locker(&heldMutex());
    auto held = heldLocks().find(m_folder);
    if (held != heldLocks().end() && --held->holders == 0) {
        ::close(held->fd);
        heldLocks().erase(held);
    }
}

bool ChangeLock::tryAcquire()
{
    if (m_held)
        return true;
    QMutexLocker locker(&heldMutex());
    auto held = heldLocks().find(m_folder);
    if (held != heldLocks().end()) {
        ++held->holders;
        m_held = true;
        return true;
    }
    // A lock on the folder itself: no extra file, and it works in a folder the user may not write to.
    const int fd = ::open(QFile::encodeName(m_folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return false;
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        ::close(fd);
        return false;
    }
    heldLocks().insert(m_folder, {fd, 1});
    m_held = true;
    return true;
}
