/*
 * Resolves the folder the helper tools act on and the database path inside it.
 */
#include "ToolArguments.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace {
const QString kDatabase = QStringLiteral("events/rodeo.mdb");
}

QString ToolArguments::databasePath(const QString& applicationFolder)
{
    return QDir(applicationFolder).filePath(kDatabase);
}

QString ToolArguments::applicationFolder(const QStringList& arguments, int index)
{
    // An argument at the index wins as given, whether or not a database lies there.
    if (arguments.size() > index)
        return arguments.at(index);
    const QDir toolFolder(QCoreApplication::applicationDirPath());
    // The first candidate beside the tool's folder that holds events/rodeo.mdb is taken.
    for (const QString& candidate : {QStringLiteral(".."), QStringLiteral("../Spurvane")}) {
        const QString folder = QDir::cleanPath(toolFolder.filePath(candidate));
        if (QFileInfo::exists(databasePath(folder)))
            return folder;
    }
    // Installed from the package: the user's own application folder, as the launcher makes it.
    const QString userData = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    if (!userData.isEmpty() && QFileInfo::exists(databasePath(QDir(userData).filePath(QStringLiteral("Spurvane")))))
        return QDir(userData).filePath(QStringLiteral("Spurvane"));
    // With no database found anywhere, the tool's parent folder is still returned, so callers get
    // a path; demo_data creates the database there.
    return QDir::cleanPath(toolFolder.filePath(QStringLiteral("..")));
}
