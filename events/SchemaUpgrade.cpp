#include "SchemaUpgrade.h"

#include "ChangeLock.h"
#include "Connection.h"
#include "DatabaseCopy.h"
#include "DatabaseSchema.h"

#include <QDateTime>
#include <QDir>

namespace {
// The engine's "busy" failure: someone else is changing the book.
constexpr qint32 kBusy = 5;
// The engine's cannot-open failure, used here for a too-new book and for a keep folder that cannot
// be made.
constexpr qint32 kCannotOpen = 14;

QString keptCopyName(const QDir& folder, int fromVersion)
{
    const QString stem = QStringLiteral("rodeo-version-%1-%2")
                             .arg(fromVersion)
                             .arg(QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd-HHmmss")));
    QString name = stem + QStringLiteral(".mdb");
    // A name already taken gets a counter: the stem with -2, then -3 and so on, until one is free.
    for (int n = 2; folder.exists(name); ++n)
        name = QStringLiteral("%1-%2.mdb").arg(stem).arg(n);
    return folder.filePath(name);
}

SchemaUpgrade::Result failed(SchemaUpgrade::Result result, const EngineError& error)
{
    result.outcome = SchemaUpgrade::Outcome::Failed;
    result.error = error;
    return result;
}
} // namespace

int SchemaUpgrade::version(const QString& databasePath, const QString& password, EngineError* error)
{
    Connection connection(databasePath, password);
    RecordSetPtr rows;
    if (!connection.open() || !connection.execute(QStringLiteral("PRAGMA user_version;"), {}, &rows) || !rows ||
        rows->isEmpty()) {
        if (error)
            *error = connection.lastError();
        return -1;
    }
    return rows->value(0, 0).toInt();
}

QString SchemaUpgrade::tooNewMessage(int version)
{
    return QStringLiteral("The record book was made by a newer version of Spurvane (record book version %1); this "
                          "version reads books up to version %2.\r\n\r\nThe record book has been left as it is: "
                          "install the newer Spurvane to use it.")
        .arg(version)
        .arg(DatabaseSchema::kCurrentVersion);
}

SchemaUpgrade::Result SchemaUpgrade::upgradeRecordBook(const QString& databasePath, const QString& password,
                                                       const QString& keepFolder)
{
    Result result;
    result.fromVersion = version(databasePath, password, &result.error);
    if (result.fromVersion < 0)
        return failed(result, result.error);
    if (result.fromVersion == DatabaseSchema::kCurrentVersion) {
        result.outcome = Outcome::Current;
        return result;
    }
    if (result.fromVersion > DatabaseSchema::kCurrentVersion) {
        result.outcome = Outcome::TooNew;
        result.error = {kCannotOpen, tooNewMessage(result.fromVersion)};
        return result;
    }

    ChangeLock lock(databasePath);
    if (!lock.tryAcquire())
        return failed(result, {kBusy, QStringLiteral("Another program is changing the record book.")});
    // Read again under the lock: another program may have upgraded it meanwhile.
    result.fromVersion = version(databasePath, password, &result.error);
    if (result.fromVersion == DatabaseSchema::kCurrentVersion) {
        result.outcome = Outcome::Current;
        return result;
    }
    // Once under the lock, any reading other than current or older fails the upgrade.
    if (result.fromVersion < 0 || result.fromVersion > DatabaseSchema::kCurrentVersion)
        return failed(result, result.error);

    QDir folder(keepFolder);
    if (!folder.mkpath(QStringLiteral(".")))
        return failed(result, {kCannotOpen, QStringLiteral("Could not create the folder %1.").arg(keepFolder)});
    const QString kept = keptCopyName(folder, result.fromVersion);
    EngineError copyError;
    if (!DatabaseCopy::copy(databasePath, password, kept, password, &copyError))
        return failed(result, copyError);
    result.keptCopy = kept;

    Connection connection(databasePath, password);
    bool ok = connection.open() && connection.beginTrans();
    // Steps run version by version, for example from 3 with current 5, the statements of 3 and
    // then those of 4. The first failed statement stops both loops.
    for (int from = result.fromVersion; ok && from < DatabaseSchema::kCurrentVersion; ++from) {
        const QList<DatabaseSchema::Statement> steps = DatabaseSchema::upgradeStatements(from);
        for (qsizetype i = 0; ok && i < steps.size(); ++i)
            ok = connection.execute(steps.at(i).sql, steps.at(i).values);
    }
    ok = ok && connection.commitTrans();
    if (!ok) {
        const EngineError error = connection.lastError();
        // Rolled back only if the transaction is still open, as the failure may have been in
        // beginTrans or in the commit itself.
        if (connection.inTransaction())
            connection.rollbackTrans();
        return failed(result, error);
    }
    result.outcome = Outcome::Upgraded;
    return result;
}
