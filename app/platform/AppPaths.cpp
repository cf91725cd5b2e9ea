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

// The folder of the program file as it was started, links not followed: the launcher starts the program through
// a link in the user's own application folder, and that folder is the one meant, not the read-only folder the
// link points to. Taken once, before start-up changes the current folder; a name that is not this very program
// counts for nothing.
QString startedFromFolder()
{
    static const QString folder = [] {
        const QString started = QCoreApplication::arguments().value(0);
        if (started.contains(QLatin1Char('/'))) {
            const QFileInfo program(started);
            if (program.canonicalFilePath() == QFileInfo(QCoreApplication::applicationFilePath()).canonicalFilePath())
                return program.absolutePath();
        }
        return QCoreApplication::applicationDirPath();
    }();
    return folder;
}
} // namespace

QString AppPaths::applicationFolder()
{
    if (!overrides().applicationFolder.isEmpty())
        return overrides().applicationFolder;
    return startedFromFolder();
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
    const QString folder = QDir(applicationFolder()).canonicalPath();
    if (folder.isEmpty())
        return false;
    if (QDir::current().canonicalPath() == folder)
        return true;
    return QDir::setCurrent(folder);
}

void AppPaths::setApplicationFolderForTesting(const QString& folder)
{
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
    overrides() = {};
}
