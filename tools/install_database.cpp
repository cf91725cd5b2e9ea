// Creates <application folder>/events/rodeo.mdb with its tables and event types when it is missing; a book of an
// older version is brought up to the current one (its old form kept in backups/).
#include "DatabasePassword.h"
#include "DatabaseSchema.h"
#include "DurableFile.h"
#include "SchemaUpgrade.h"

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
    if (QFileInfo::exists(databasePath)) {
        const SchemaUpgrade::Result upgrade = SchemaUpgrade::upgradeRecordBook(
            databasePath, DatabasePassword::read(), folder.filePath(QStringLiteral("backups")));
        switch (upgrade.outcome) {
        case SchemaUpgrade::Outcome::Current:
            return 0;
        case SchemaUpgrade::Outcome::Upgraded:
            std::printf("Upgraded %s from version %lld; the old book is kept as %s\n",
                        qPrintable(QDir::toNativeSeparators(databasePath)), static_cast<long long>(upgrade.fromVersion),
                        qPrintable(QDir::toNativeSeparators(upgrade.keptCopy)));
            return 0;
        case SchemaUpgrade::Outcome::TooNew:
        case SchemaUpgrade::Outcome::Failed:
            break;
        }
        // A book this tool cannot read or upgrade is left as it is, and the caller is told so with the reason.
        const QString reason = upgrade.error.description.isEmpty()
                                   ? QStringLiteral("could not read or upgrade %1 (error %2)")
                                         .arg(QDir::toNativeSeparators(databasePath))
                                         .arg(upgrade.error.number)
                                   : upgrade.error.description;
        std::fprintf(stderr, "rodeo-install-db: %s\n", qPrintable(reason));
        return 1;
    }
    // The book's folder is the user's alone from its creation, whatever the umask.
    if (!DurableFile::makePrivateFolder(folder.filePath(QStringLiteral("events")))) {
        std::fprintf(stderr, "rodeo-install-db: cannot create %s\n", qPrintable(folder.filePath("events")));
        return 1;
    }
    EngineError error;
    if (!DatabaseSchema::install(databasePath, DatabasePassword::read(), &error)) {
        const QString reason =
            error.description.isEmpty() ? QStringLiteral("could not create %1").arg(databasePath) : error.description;
        std::fprintf(stderr, "rodeo-install-db: %d %s\n", error.number, qPrintable(reason));
        return 1;
    }
    std::printf("Created %s\n", qPrintable(QDir::toNativeSeparators(databasePath)));
    return 0;
}
