/*
 * Builds a per-test application folder inside a QTemporaryDir by copying the build's resource
 * folders and, when asked, its database. isValid() reports whether the directory and any requested
 * database copy came into being.
 */
#include "TempAppFolder.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

namespace {
bool copyFile(const QString& from, const QString& to)
{
    QDir().mkpath(QFileInfo(to).absolutePath());
    // QFile::copy does not overwrite, so an existing target is removed first.
    QFile::remove(to);
    if (!QFile::copy(from, to))
        return false;
    // The build's copy may be read-only; the test's copy must be writable like an installed one.
    return QFile::setPermissions(to, QFile::permissions(to) | QFileDevice::WriteOwner);
}

void copyFolder(const QString& from, const QString& to)
{
    QDirIterator files(from, QDir::Files, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        const QString file = files.next();
        // Relative paths are kept, so subfolders reappear under the target; a file that fails is
        // skipped without stopping the rest.
        copyFile(file, QDir(to).filePath(QDir(from).relativeFilePath(file)));
    }
}
} // namespace

TempAppFolder::TempAppFolder(Database database)
{
    // Without a temporary directory, m_valid stays false and nothing is copied.
    if (!m_folder.isValid())
        return;
    const QDir build(buildApplicationFolder());
    for (const char* resourceFolder : {"images", "text", "Help"})
        copyFolder(build.filePath(QLatin1String(resourceFolder)), filePath(QLatin1String(resourceFolder)));
    QDir().mkpath(filePath(QStringLiteral("events")));
    m_valid = true;
    // With Database::Missing, validity needs only the directory; with Copied, it also needs the
    // database copy.
    if (database == Database::Copied)
        m_valid =
            copyFile(build.filePath(QStringLiteral("events/rodeo.mdb")), filePath(QStringLiteral("events/rodeo.mdb")));
}

bool TempAppFolder::isValid() const
{
    return m_valid;
}

QString TempAppFolder::path() const
{
    return QDir(m_folder.path()).canonicalPath();
}

QString TempAppFolder::filePath(const QString& relativePath) const
{
    return QDir(path()).filePath(relativePath);
}

QString TempAppFolder::buildApplicationFolder()
{
    return QStringLiteral(SPURVANE_APP_DIR);
}
