#include "tools/AutomaticBackup.h"

#include "AppPaths.h"
#include "EventsLibrary.h"
#include "RecordBookArchive.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

QString AutomaticBackup::folder()
{
    return AppPaths::filePath(QStringLiteral("backups"));
}

bool AutomaticBackup::run(const QDate& today)
{
    QDir backups(folder());
    if (!backups.mkpath(QStringLiteral(".")))
        return false;
    // A copy killed on an earlier day left its partial file and journal under a name no later copy reuses.
    const QStringList leftovers =
        backups.entryList({QStringLiteral("Spurvane-*.mdb.part*")}, QDir::Files | QDir::Hidden | QDir::System);
    for (const QString& leftover : leftovers)
        backups.remove(leftover);
    const QString todays = backups.filePath(QStringLiteral("Spurvane-%1.mdb").arg(today.toString(Qt::ISODate)));
    if (!QFileInfo::exists(todays)) {
        const std::unique_ptr<RecordBookArchive> archive = EventsLibrary::createArchive();
        if (!archive || !archive->backUp(todays, nullptr))
            return false;
    }
    // Only the daily copies take part; copies kept by a restore or made by hand stay.
    static const QRegularExpression daily(QStringLiteral("^Spurvane-\\d{4}-\\d{2}-\\d{2}\\.mdb$"));
    QStringList copies =
        backups.entryList({QStringLiteral("Spurvane-*.mdb")}, QDir::Files, QDir::Name | QDir::Reversed);
    copies.removeIf([](const QString& name) { return !daily.match(name).hasMatch(); });
    for (qsizetype i = kKept; i < copies.size(); ++i)
        backups.remove(copies.at(i));
    return true;
}
