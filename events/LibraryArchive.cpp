#include "LibraryArchive.h"

#include "ApplicationFolder.h"
#include "ChangeLock.h"
#include "DatabaseCopy.h"
#include "DatabasePassword.h"
#include "DatabaseSchema.h"
#include "SchemaUpgrade.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>

#include <memory>

namespace {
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
    // A copy made by a newer program is refused before it replaces anything.
    const int copyVersion = SchemaUpgrade::version(copyPath, password, &error);
    if (copyVersion > DatabaseSchema::kCurrentVersion) {
        describe({error.number, SchemaUpgrade::tooNewMessage(copyVersion)}, failure);
        return false;
    }
    bool ok = DatabaseCopy::restore(copyPath, password, ApplicationFolder::databasePath(), DatabasePassword::read(),
                                    keepFolder, keptCopy, &error);
    // A copy from an older version is brought up to date at once, as the program does at start.
    if (ok) {
        const SchemaUpgrade::Result upgrade =
            SchemaUpgrade::upgradeRecordBook(ApplicationFolder::databasePath(), DatabasePassword::read(), keepFolder);
        ok = upgrade.outcome == SchemaUpgrade::Outcome::Current || upgrade.outcome == SchemaUpgrade::Outcome::Upgraded;
        error = upgrade.error;
    }
    describe(error, failure);
    return ok;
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
