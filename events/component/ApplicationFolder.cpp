/*
 * Gives the folder that holds this library, unless a test has set a non-empty override. The folder
 * is found once through dladdr on one of the library's own functions, falling back to the current
 * directory, and databasePath appends events/rodeo.mdb to it.
 */
#include "ApplicationFolder.h"

#include <QDir>
#include <QFileInfo>

#include <dlfcn.h>

namespace {
QString& overriddenFolder()
{
    static QString folder;
    return folder;
}

QString folderOfThisLibrary()
{
    Dl_info info{};
    if (dladdr(reinterpret_cast<void*>(&folderOfThisLibrary), &info) == 0 || !info.dli_fname)
        return QDir::currentPath();
    return QFileInfo(QFile::decodeName(info.dli_fname)).absolutePath();
}
} // namespace

QString ApplicationFolder::path()
{
    if (!overriddenFolder().isEmpty())
        return overriddenFolder();
    static const QString folder = folderOfThisLibrary();
    return folder;
}

QString ApplicationFolder::databasePath()
{
    return QDir(path()).filePath(QStringLiteral("events/rodeo.mdb"));
}

void ApplicationFolder::overrideForTesting(const QString& folder)
{
    overriddenFolder() = folder;
}
