#include "ChangeLock.h"

#include <QFile>
#include <QFileInfo>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

ChangeLock::ChangeLock(const QString& databasePath) : m_folder(QFileInfo(databasePath).absolutePath()) {}

ChangeLock::~ChangeLock()
{
    if (m_fd >= 0)
        ::close(m_fd);
}

bool ChangeLock::tryAcquire()
{
    if (m_fd >= 0)
        return true;
    // A lock on the folder itself: no extra file, and it works in a folder the user may not write to.
    const int fd = ::open(QFile::encodeName(m_folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return false;
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        ::close(fd);
        return false;
    }
    m_fd = fd;
    return true;
}
