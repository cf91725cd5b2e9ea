// Creates <application folder>/events/rodeo.mdb with its tables and event types, only when it is missing.
#include "DatabasePassword.h"
#include "DatabaseSchema.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#include <cstdio>

int main(int argc, char* argv[])
{
    QCoreApplication application(argc, argv);
    const QStringList arguments = application.arguments();
    if (arguments.size() != 2) {
        std::fprintf(stderr, "usage: rodeo-install-db <application folder>\n");
        return 2;
    }
    const QDir folder(arguments.at(1));
    const QString databasePath = folder.filePath(QStringLiteral("events/rodeo.mdb"));
    if (QFileInfo::exists(databasePath))
        return 0;
    if (!folder.mkpath(QStringLiteral("events"))) {
        std::fprintf(stderr, "rodeo-install-db: cannot create %s\n", qPrintable(folder.filePath("events")));
        return 1;
    }
    EngineError error;
    if (!DatabaseSchema::install(databasePath, DatabasePassword::read(), &error)) {
        std::fprintf(stderr, "rodeo-install-db: %d %s\n", error.number, qPrintable(error.description));
        return 1;
    }
    std::printf("Created %s\n", qPrintable(QDir::toNativeSeparators(databasePath)));
    return 0;
}
