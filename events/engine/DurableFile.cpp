/*
 * Wraps POSIX calls so that file system changes survive a crash. It syncs a file or folder through
 * a fresh descriptor, creates files and folders owner-only from the moment they exist, renames
 * over a target and then syncs its folder, and copies an open file into a new private file. Every
 * function reports failure only as false.
 */
#include "DurableFile.h"

#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {
// Opens a descriptor only to fsync it; false both when the open fails and when the fsync fails.
bool syncDescriptorOf(const QString& path, int flags)
{
    const int fd = ::open(QFile::encodeName(path).constData(), flags | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool synced = ::fsync(fd) == 0;
    ::close(fd);
    return synced;
}

constexpr QFileDevice::Permissions kOwnerOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
constexpr QFileDevice::Permissions kGroupOrOthers = QFileDevice::ReadGroup | QFileDevice::WriteGroup |
                                                    QFileDevice::ExeGroup | QFileDevice::ReadOther |
                                                    QFileDevice::WriteOther | QFileDevice::ExeOther;
} // namespace

bool DurableFile::syncFile(const QString& path)
{
    return syncDescriptorOf(path, O_RDONLY);
}

bool DurableFile::syncFolder(const QString& folder)
{
    return syncDescriptorOf(folder, O_RDONLY | O_DIRECTORY);
}

bool DurableFile::ensurePrivateFile(const QString& path)
{
    const QByteArray name = QFile::encodeName(path);
    // O_EXCL: a file that appears meanwhile is not taken over; it is narrowed below instead.
    const int fd = ::open(name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, S_IRUSR | S_IWUSR);
    if (fd >= 0) {
        ::close(fd);
        return true;
    }
    // Any failure other than the file already existing is a failure of the call.
    if (errno != EEXIST)
        return false;
    // An existing file with any group or other bit set becomes exactly owner read and write; one
    // that is already narrower is left alone.
    if (QFile::permissions(path) & kGroupOrOthers)
        return QFile::setPermissions(path, kOwnerOnly);
    return true;
}

bool DurableFile::replace(const QString& from, const QString& to)
{
    // rename replaces to in one step; the folder sync then makes the new entry durable. False
    // after a rename that succeeded means only the sync failed.
    if (std::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) != 0)
        return false;
    return syncFolder(QFileInfo(to).absolutePath());
}

bool DurableFile::copyPrivately(QFile& source, const QString& to)
{
    // Rewinds so that the whole file is copied, wherever the source stood.
    if (!source.isOpen() || !source.seek(0))
        return false;
    const int fd =
        ::open(QFile::encodeName(to).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, S_IRUSR | S_IWUSR);
    if (fd < 0)
        return false;
    QFile target;
    // DontCloseHandle leaves fd open for the fsync below; it is closed exactly once, by ::close.
    bool copied = target.open(fd, QIODevice::WriteOnly, QFileDevice::DontCloseHandle);
    while (copied && !source.atEnd()) {
        // Reads 1 MiB at a time; an empty read before atEnd counts as a failure.
        const QByteArray block = source.read(1 << 20);
        copied = !block.isEmpty() && target.write(block) == block.size();
    }
    copied = copied && target.flush() && ::fsync(fd) == 0;
    target.close();
    ::close(fd);
    // A partial target is removed, so a later call with the same to can create it again with
    // O_EXCL.
    if (!copied)
        QFile::remove(to);
    return copied;
}

bool DurableFile::makePrivateFolder(const QString& folder)
{
    const QFileInfo info(folder);
    if (info.isDir())
        return true;
    const QString parent = info.absolutePath();
    // Parents are made first; the recursion stops at the root, whose absolutePath equals its own
    // path.
    if (parent != info.absoluteFilePath() && !makePrivateFolder(parent))
        return false;
    // A failed mkdir still counts as success when the folder exists afterwards, for example when
    // it was created meanwhile.
    return ::mkdir(QFile::encodeName(info.absoluteFilePath()).constData(), S_IRWXU) == 0 || QFileInfo(folder).isDir();
}
