#include "LibraryArchive.h"

#include "ApplicationFolder.h"
#include "ChangeLock.h"
#include "DatabaseCopy.h"
#include "DatabasePassword.h"
#include "DatabaseSchema.h"
#include "SchemaUpgrade.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>

#include <memory>

namespace {
// The engine's "cannot open" failure.
constexpr qint32 kCannotOpen = 14;

QString passwordOrCurrent(const QString& password)
{
    return password.isNull() ? DatabasePassword::read() : password;
}

void describe(const EngineError& error, QString* failure)
{
    if (failure)
        *failure = error.description;
}
} // namespace

bool LibraryArchive::backUp(const QString& targetPath, QString* failure)
{
    const QString password = DatabasePassword::read();
    EngineError error;
    const bool ok = DatabaseCopy::copy(ApplicationFolder::databasePath(), password, targetPath, password, &error);
    describe(error, failure);
    return ok;
}

CopyCheck LibraryArchive::inspect(const QString& copyPath, const QString& password, RecordBookSummary* summary,
                                  QString* failure)
{
    EngineError error;
    const CopyCheck check = DatabaseCopy::inspect(copyPath, passwordOrCurrent(password), summary, &error);
    describe(error, failure);
    return check;
}

bool LibraryArchive::restore(const QString& copyPath, const QString& copyPassword, QString* keptCopy, QString* failure)
{
    EngineError error;
    const QString keepFolder = QDir(ApplicationFolder::path()).filePath(QStringLiteral("backups"));
    const QString password = passwordOrCurrent(copyPassword);
    const QString book = ApplicationFolder::databasePath();
    // A copy of a version this program cannot bring up to date is refused before it replaces anything.
    const std::optional<qint64> copyVersion = SchemaUpgrade::version(copyPath, password, &error);
    if (copyVersion && !DatabaseSchema::versionProblem(*copyVersion).isEmpty()) {
        describe({kCannotOpen, DatabaseSchema::versionProblem(*copyVersion)}, failure);
        return false;
    }
    QString kept;
    if (!DatabaseCopy::restore(copyPath, password, book, DatabasePassword::read(), keepFolder, &kept, &error)) {
        describe(error, failure);
        return false;
    }
    if (keptCopy)
        *keptCopy = kept;
    // A copy from an older version is brought up to date at once, as the program does at start. A copy that
    // cannot be is taken back out: the program would otherwise run on a book it does not know.
    const SchemaUpgrade::Result upgrade = SchemaUpgrade::upgradeRecordBook(book, DatabasePassword::read(), keepFolder);
    if (upgrade.outcome == SchemaUpgrade::Outcome::Current || upgrade.outcome == SchemaUpgrade::Outcome::Upgraded)
        return true;
    EngineError undoError;
    const bool undone = DatabaseCopy::putBack(kept, book, &undoError);
    if (undone) {
        // The book is as it was: neither the copy kept of it nor the one the upgrade kept of the copy is news.
        QFile::remove(kept);
        if (!upgrade.keptCopy.isEmpty())
            QFile::remove(upgrade.keptCopy);
        if (keptCopy)
            keptCopy->clear();
    }
    const QString reason = upgrade.error.description.isEmpty() ? QStringLiteral("error %1").arg(upgrade.error.number)
                                                               : upgrade.error.description;
    describe({upgrade.error.number,
              undone ? QStringLiteral("The restored copy could not be brought up to date (%1), so the record book "
                                      "was put back as it was.")
                           .arg(reason)
                     : QStringLiteral("The restored copy could not be brought up to date (%1), and the record book "
                                      "could not be put back (%2): the book as it was is kept as %3.")
                           .arg(reason, undoError.description, QDir::toNativeSeparators(kept))},
             failure);
    return false;
}

RunningHold LibraryArchive::holdWhileRunning()
{
    // Held until the process ends; one per book, as tests move the application folder.
    // Never destroyed: the locks go with the process, not with the statics torn down at its exit.
    static auto* held = new QHash<QString, ChangeLock*>;
    const QString book = ApplicationFolder::databasePath();
    if (held->contains(book))
        return RunningHold::Held;
    // The program also holds the folder above the book's: only a running program takes that one, so a program
    // started by another login on the same folder is told what holds it, not blamed on a password change.
    auto program = std::make_unique<ChangeLock>(QFileInfo(book).absolutePath());
    if (!program->tryAcquire())
        return RunningHold::ProgramRunning;
    auto lock = std::make_unique<ChangeLock>(book);
    if (!lock->tryAcquire())
        return RunningHold::ChangeRunning;
    held->insert(book, lock.release());
    program.release();
    return RunningHold::Held;
}

RecordBookArchive* createRecordBookArchive()
{
    return new LibraryArchive;
}
