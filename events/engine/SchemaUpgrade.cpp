#include "SchemaUpgrade.h"

#include "BookConnection.h"
#include "ChangeLock.h"
#include "Connection.h"
#include "DatabaseCopy.h"
#include "DatabaseSchema.h"
#include "DurableFile.h"

#include <QDateTime>
#include <QDir>
#include <QFile>

namespace {
// The engine's "busy" failure: someone else is changing the book.
constexpr qint32 kBusy = 5;
constexpr qint32 kCannotOpen = 14;

QString keptCopyName(const QDir& folder, qint64 fromVersion)
{
    const QString stem = QStringLiteral("rodeo-version-%1-%2")
                             .arg(fromVersion)
                             .arg(QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd-HHmmss")));
    QString name = stem + QStringLiteral(".mdb");
    for (int n = 2; folder.exists(name); ++n)
        name = QStringLiteral("%1-%2.mdb").arg(stem).arg(n);
    return folder.filePath(name);
}

// Beside a kept copy while the upgrade it was taken for has not finished.
const QString kUnfinishedEnding = QStringLiteral(".unfinished");

QStringList filesIn(const QDir& folder, const QString& pattern)
{
    return folder.entryList({pattern}, QDir::Files | QDir::Hidden | QDir::System);
}

// Removes what killed attempts left in the keep folder: partial copies with their journals, and marks whose copy
// was never made. Answers the copies of this version kept by attempts that never finished: the book is still the
// one they copied, so the copy about to be made replaces them.
QStringList removeLeftovers(const QDir& folder, qint64 fromVersion)
{
    for (const QString& name : filesIn(folder, QStringLiteral("rodeo-version-*.mdb.part-*")))
        QFile::remove(folder.filePath(name));
    QStringList unfinished;
    for (const QString& mark : filesIn(folder, QStringLiteral("rodeo-version-*.mdb") + kUnfinishedEnding)) {
        const QString copy = mark.chopped(kUnfinishedEnding.size());
        if (!folder.exists(copy))
            QFile::remove(folder.filePath(mark));
        else if (copy.startsWith(QStringLiteral("rodeo-version-%1-").arg(fromVersion)))
            unfinished << folder.filePath(copy);
    }
    return unfinished;
}

// A current book was upgraded: the copies of the attempts that did it are kept for good.
void forgetUnfinishedMarks(const QString& keepFolder)
{
    const QDir folder(keepFolder);
    for (const QString& mark : filesIn(folder, QStringLiteral("rodeo-version-*.mdb") + kUnfinishedEnding))
        QFile::remove(folder.filePath(mark));
}

SchemaUpgrade::Result failed(SchemaUpgrade::Result result, const EngineError& error)
{
    result.outcome = SchemaUpgrade::Outcome::Failed;
    result.error = error;
    return result;
}
} // namespace

std::optional<qint64> SchemaUpgrade::version(const QString& databasePath, const QString& password, EngineError* error)
{
    Connection connection(databasePath, password, BookConnection::settlingPendingChange());
    RecordSetPtr rows;
    if (!connection.open() || !connection.execute(QStringLiteral("PRAGMA user_version;"), {}, &rows) || !rows ||
        rows->isEmpty()) {
        if (error)
            *error = connection.lastError();
        return std::nullopt;
    }
    // Read whole: a version beyond an int's range must not wrap into a small or negative one.
    return rows->value(0, 0).toLongLong();
}

SchemaUpgrade::Result SchemaUpgrade::upgradeRecordBook(const QString& databasePath, const QString& password,
                                                       const QString& keepFolder)
{
    Result result;
    const std::optional<qint64> stored = version(databasePath, password, &result.error);
    if (!stored)
        return failed(result, result.error);
    result.readable = true;
    result.fromVersion = *stored;
    if (result.fromVersion < 0)
        return failed(result, {kCannotOpen, DatabaseSchema::versionProblem(result.fromVersion)});
    if (result.fromVersion == DatabaseSchema::kCurrentVersion) {
        forgetUnfinishedMarks(keepFolder);
        result.outcome = Outcome::Current;
        return result;
    }
    if (result.fromVersion > DatabaseSchema::kCurrentVersion) {
        result.outcome = Outcome::TooNew;
        result.error = {kCannotOpen, DatabaseSchema::versionProblem(result.fromVersion)};
        return result;
    }

    ChangeLock lock(databasePath);
    if (!lock.tryAcquire())
        return failed(result, {kBusy, QStringLiteral("Another program is changing the record book.")});
    // Read again under the lock: another program may have upgraded it meanwhile.
    const std::optional<qint64> underLock = version(databasePath, password, &result.error);
    if (!underLock)
        return failed(result, result.error);
    result.fromVersion = *underLock;
    if (result.fromVersion == DatabaseSchema::kCurrentVersion) {
        result.outcome = Outcome::Current;
        return result;
    }
    if (result.fromVersion < 0)
        return failed(result, {kCannotOpen, DatabaseSchema::versionProblem(result.fromVersion)});
    if (result.fromVersion > DatabaseSchema::kCurrentVersion) {
        result.outcome = Outcome::TooNew;
        result.error = {kCannotOpen, DatabaseSchema::versionProblem(result.fromVersion)};
        return result;
    }

    QDir folder(keepFolder);
    if (!DurableFile::makePrivateFolder(keepFolder))
        return failed(result, {kCannotOpen, QStringLiteral("Could not create the folder %1.").arg(keepFolder)});
    const QStringList earlierCopies = removeLeftovers(folder, result.fromVersion);
    const QString kept = keptCopyName(folder, result.fromVersion);
    // Marked before the copy exists, so that a kill at any point leaves it marked.
    QFile mark(kept + kUnfinishedEnding);
    if (!mark.open(QIODevice::WriteOnly))
        return failed(
            result, {kCannotOpen, QStringLiteral("Could not create %1: %2").arg(mark.fileName(), mark.errorString())});
    mark.close();
    EngineError copyError;
    if (!DatabaseCopy::copy(databasePath, password, kept, password, &copyError)) {
        mark.remove();
        return failed(result, copyError);
    }
    result.keptCopy = kept;
    for (const QString& earlier : earlierCopies) {
        QFile::remove(earlier);
        QFile::remove(earlier + kUnfinishedEnding);
    }

    Connection connection(databasePath, password, BookConnection::settlingPendingChange());
    bool ok = connection.open() && connection.beginTrans();
    for (int from = static_cast<int>(result.fromVersion); ok && from < DatabaseSchema::kCurrentVersion; ++from)
        ok = DatabaseSchema::runUpgradeStep(connection, from);
    ok = ok && connection.commitTrans();
    if (!ok) {
        const EngineError error = connection.lastError();
        if (connection.inTransaction())
            connection.rollbackTrans();
        return failed(result, error);
    }
    mark.remove();
    result.outcome = Outcome::Upgraded;
    return result;
}
