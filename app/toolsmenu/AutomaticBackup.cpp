#include "AutomaticBackup.h"

#include "AppPaths.h"
#include "ErrorLog.h"
#include "EventsLibrary.h"
#include "RecordBookArchive.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

#include <algorithm>

QString AutomaticBackup::folder()
{
    return AppPaths::filePath(QStringLiteral("backups"));
}

namespace {
// Path/file access error: the number the program logs for a file it could not write.
constexpr qint32 kPathFileAccessError = 75;

// Left in the application folder while the last daily copy could not be made.
QString pendingMarker()
{
    return AppPaths::filePath(QStringLiteral("backups.pending"));
}

bool failed(const QString& reason)
{
    ErrorLog::writeProgramEntry(AppPaths::applicationFolder(), QStringLiteral("Daily Copy"), kPathFileAccessError,
                                QStringLiteral("The daily copy of the record book could not be made; it is tried "
                                               "again at the next start. ") +
                                    reason);
    QFile marker(pendingMarker());
    if (marker.open(QIODevice::WriteOnly))
        marker.close();
    return false;
}

// When a copy was made. A time ahead of now comes from a clock that was wrong: such a copy counts as the oldest,
// so that it never pushes a real newer one out.
QDateTime madeAt(const QFileInfo& copy, const QDateTime& now)
{
    const QDateTime modified = copy.lastModified();
    return modified > now.addSecs(60) ? QDateTime::fromMSecsSinceEpoch(0) : modified;
}
} // namespace

bool AutomaticBackup::run(const QDate& today)
{
    QDir backups(folder());
    const bool existed = backups.exists();
    if (!backups.mkpath(QStringLiteral(".")))
        return failed(QStringLiteral("The folder %1 cannot be made.").arg(QDir::toNativeSeparators(folder())));
    // The copies are the owner's alone; narrowed before anything is put in it.
    if (!existed)
        QFile::setPermissions(folder(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    // A copy killed on an earlier day left its partial file and journal under a name no later copy reuses.
    const QStringList leftovers =
        backups.entryList({QStringLiteral("Spurvane-*.mdb.part*")}, QDir::Files | QDir::Hidden | QDir::System);
    for (const QString& leftover : leftovers)
        backups.remove(leftover);
    const QString todays = backups.filePath(QStringLiteral("Spurvane-%1.mdb").arg(today.toString(Qt::ISODate)));
    if (!QFileInfo(todays).isFile()) {
        ProgramError failure;
        const std::unique_ptr<RecordBookArchive> archive = EventsLibrary::createArchive(&failure);
        if (!archive)
            return failed(failure.description);
        QString reason;
        if (!archive->backUp(todays, &reason))
            return failed(reason);
    }
    QFile::remove(pendingMarker());
    // Only the daily copies take part; copies kept by a restore or made by hand stay. The newest by when they
    // were made are kept.
    static const QRegularExpression daily(QStringLiteral("^Spurvane-\\d{4}-\\d{2}-\\d{2}\\.mdb$"));
    QFileInfoList copies = backups.entryInfoList({QStringLiteral("Spurvane-*.mdb")}, QDir::Files);
    copies.removeIf([](const QFileInfo& copy) { return !daily.match(copy.fileName()).hasMatch(); });
    const QDateTime now = QDateTime::currentDateTime();
    std::stable_sort(copies.begin(), copies.end(), [&](const QFileInfo& a, const QFileInfo& b) {
        const QDateTime madeA = madeAt(a, now);
        const QDateTime madeB = madeAt(b, now);
        return madeA != madeB ? madeA > madeB : a.fileName() > b.fileName();
    });
    // Today's copy stays whatever the clock said when the others were made.
    copies.removeIf(
        [&](const QFileInfo& copy) { return copy.absoluteFilePath() == QFileInfo(todays).absoluteFilePath(); });
    for (qsizetype i = kKept - 1; i < copies.size(); ++i)
        backups.remove(copies.at(i).fileName());
    return true;
}

bool AutomaticBackup::retryIfItFailed(const QDate& today)
{
    if (!QFileInfo::exists(pendingMarker()))
        return true;
    return run(today);
}
