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
            std::printf("Upgraded %s from version %d; the old book is kept as %s\n",
                        qPrintable(QDir::toNativeSeparators(databasePath)), upgrade.fromVersion,
                        qPrintable(QDir::toNativeSeparators(upgrade.keptCopy)));
            return 0;
        case SchemaUpgrade::Outcome::TooNew:
        case SchemaUpgrade::Outcome::Failed:
            break;
        }
        // A book this tool cannot read (another password, say) is the program's to report; it is left as it is.
        std::fprintf(stderr, "rodeo-install-db: %s\n", qPrintable(upgrade.error.description));
        return upgrade.outcome == SchemaUpgrade::Outcome::TooNew ? 1 : 0;
    }
    // The book's folder is the user's alone from its creation, whatever the umask.
    if (!DurableFile::makePrivateFolder(folder.filePath(QStringLiteral("events")))) {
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
