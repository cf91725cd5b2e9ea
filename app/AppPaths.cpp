/*
 * Resolves the folder the program runs from and the folder its library files are read from, with
 * test overrides kept in one function-local static that every lookup checks first. An empty
 * override means none. Without overrides, both folders are the executable's folder. The library
 * folder falls back to the application folder, including an overridden one.
 */
#include "AppPaths.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace {
struct Overrides {
    QString applicationFolder;
    QString libraryFolder;
};

Overrides& overrides()
{
    static Overrides state;
    return state;
}
} // namespace

QString AppPaths::applicationFolder()
{
    if (!overrides().applicationFolder.isEmpty())
        return overrides().applicationFolder;
    return QCoreApplication::applicationDirPath();
}

QString AppPaths::libraryFolder()
{
    if (!overrides().libraryFolder.isEmpty())
        return overrides().libraryFolder;
    return applicationFolder();
}

QString AppPaths::filePath(const QString& relativePath)
{
    return QDir(applicationFolder()).filePath(relativePath);
}

bool AppPaths::makeApplicationFolderCurrent()
{
    // canonicalPath() is empty when the folder does not exist, so a missing folder fails here
    // before the current directory is touched.
    const QString folder = QDir(applicationFolder()).canonicalPath();
    if (folder.isEmpty())
        return false;
    // Canonical paths make two spellings of one folder, such as one through a symlink, compare
    // equal, so setCurrent is skipped when the folder is already current.
    if (QDir::current().canonicalPath() == folder)
        return true;
    return QDir::setCurrent(folder);
}

void AppPaths::setApplicationFolderForTesting(const QString& folder)
{
    // Made absolute at the time of the call, so a relative test folder keeps naming the same place
    // after the current directory changes.
    overrides().applicationFolder = QFileInfo(folder).absoluteFilePath();
}

void AppPaths::setLibraryFolderForTesting(const QString& folder)
{
    overrides().libraryFolder = QFileInfo(folder).absoluteFilePath();
}

bool AppPaths::applicationFolderOverridden()
{
    return !overrides().applicationFolder.isEmpty();
}

void AppPaths::resetForTesting()
{
    // Clears both overrides at once, so both lookups return to the executable's folder.
    overrides() = {};
}
