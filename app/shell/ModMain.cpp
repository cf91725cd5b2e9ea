#include "ModMain.h"

#include "AppPaths.h"
#include "BusyCursor.h"
#include "DatabasePassword.h"
#include "ErrorLog.h"
#include "EventsLibrary.h"
#include "HelpViewer.h"
#include "LibraryPrompt.h"
#include "MessageBox.h"
#include "ModGlobal.h"
#include "ProgramError.h"
#include "ProgramInfo.h"
#include "RecordBookArchive.h"
#include "SecretProtection.h"
#include "SingleInstance.h"
#include "StartupEntryNotice.h"
#include "WindowRegistry.h"
#include "frmAddConfig.h"
#include "frmMain.h"
#include "frmSplash.h"

#include <QClipboard>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>

#include <exception>
#include <functional>
#include <memory>
#include <vector>

namespace {
// Failures start-up steps past: file not found, and path or file access error.
constexpr qint32 kFileNotFound = 53;
constexpr qint32 kPathFileAccessError = 75;
constexpr qint32 kInternalError = 51;
constexpr qint32 kPermissionDenied = 70;
// The data component's failure when it has no connection at all.
constexpr qint32 kObjectNotSet = 91;

// What to do about a record book that cannot be read, by the engine's primary failure number.
QString remedyFor(qint32 number)
{
    switch (number & 0xff) {
    case 3:  // permission denied
    case 8:  // read-only
    case 10: // input/output error
    case 14: // cannot open
        return QStringLiteral("Make sure this user may read and write the events folder and the file in it.");
    case 5: // busy
    case 6: // locked
        return QStringLiteral("Another program is using the file; close it and start Spurvane again.");
    case 11: // damaged
        return QStringLiteral("The file is damaged: restore a copy of it.");
    case 26: // not a database: a wrong key or not (any longer) a record book
        return QStringLiteral("If the database password was changed, the DatabasePassword setting must hold the "
                              "new one; if the file is damaged, restore a copy of it.");
    default:
        return QStringLiteral("Check the DatabasePassword setting, or restore a copy of the file.");
    }
}

// A record book that could not be read at all is not a first start: the owner form would pretend that nothing
// had ever been entered. Start-up reports the engine's reason and ends instead.
ProgramError unreadableRecordBook()
{
    ProgramError failure{kObjectNotSet, QStringLiteral("Object variable or With block variable not set")};
    if (objRodeo && objRodeo->lngNumber() != 0)
        failure = {objRodeo->lngNumber(), objRodeo->strDescription()};
    failure.description = QStringLiteral("The record book events/rodeo.mdb could not be read: %1\r\n%2")
                              .arg(failure.description, remedyFor(failure.number));
    return failure;
}

enum class StepResult { Next, End };

void reportStartupFailure(const ProgramError& failure)
{
    strProcedure = QStringLiteral("SubMain Load Procedure");
    // A log that cannot be written loses the entry; the user is told all the same, and why the log was not.
    const QString logFailure =
        ErrorLog::writeStartupEntry(AppPaths::applicationFolder(), failure.number, failure.description)
            ? QString()
            : QStringLiteral("\r\n\r\n") + ErrorLog::lastFailure();
    MessageBox::show(QStringLiteral("ERROR #%1\r\n\r\n%2\r\nIn the: ModMain code module\r\nProcedure: %3")
                             .arg(failure.number)
                             .arg(failure.description, strProcedure) +
                         logFailure,
                     ProgramInfo::title(), MessageBox::Icon::Error);
}

// The settings file holds the password that opens the book: one that cannot be read would leave the default
// password tried instead, and the failure blamed on the password.
StepResult checkSettingsFile()
{
    const QString reason = DatabasePassword::unreadableReason();
    if (reason.isEmpty())
        return StepResult::Next;
    throw ProgramError{kPermissionDenied,
                       QStringLiteral("The settings file %1 could not be read: %2\r\nMake sure this user may read "
                                      "and write it: it holds the DatabasePassword setting that opens the record "
                                      "book.")
                           .arg(QDir::toNativeSeparators(DatabasePassword::settingsFilePath()), reason)};
}

StepResult createDataComponent()
{
    ProgramError failure;
    objRodeo = EventsLibrary::create(LibraryPrompt::instance(), &failure);
    if (!objRodeo)
        throw failure;
    return StepResult::Next;
}

StepResult checkDatabase(BusyCursor& startingUp)
{
    const bool exists = DatabaseExists();
    // From here on start-up waits on the user (the owner form) or shows its own progress (the splash screen).
    startingUp.restore();
    if (exists)
        return StepResult::Next;
    MessageBox::show(QStringLiteral("Database Not Found.\r\n\r\n"
                                    "The database must reside in the folder where it was originally installed."),
                     QStringLiteral(" ERROR - DATABASE NOT FOUND"), MessageBox::Icon::Error);
    ShutDown();
    return StepResult::End;
}

// A book from an older version is upgraded once before anything reads it; one from a newer version is refused
// (the data library has said why) and the program ends with the book untouched.
StepResult upgradeDatabase(BusyCursor& startingUp)
{
    if (objRodeo->UpgradeDatabase())
        return StepResult::Next;
    startingUp.restore();
    ShutDown();
    return StepResult::End;
}

// Runs one start-up step under the start-up failure handling; a failure takes start-up's hourglass away.
StepResult runStep(const std::function<StepResult()>& step, BusyCursor& startingUp)
{
    ProgramError failure;
    try {
        return step();
    } catch (const ProgramError& error) {
        failure = error;
    } catch (const std::exception& error) {
        failure = {kInternalError, QString::fromLocal8Bit(error.what())};
    }
    startingUp.restore();
    if (failure.number == kFileNotFound || failure.number == kPathFileAccessError)
        return StepResult::Next;
    reportStartupFailure(failure);
    return StepResult::End;
}
// One writer of the record book at a time: while the program runs, no password change may replace the file.
StepResult holdRecordBook(BusyCursor& startingUp)
{
    ProgramError failure;
    const std::unique_ptr<RecordBookArchive> archive = EventsLibrary::createArchive(&failure);
    if (!archive)
        throw failure;
    const RunningHold hold = archive->holdWhileRunning();
    if (hold == RunningHold::Held)
        return StepResult::Next;
    startingUp.restore();
    if (hold == RunningHold::ProgramRunning) {
        MessageBox::show(ProgramInfo::title() + QStringLiteral(" is already running on this computer! "),
                         ProgramInfo::title(), MessageBox::Icon::Warning);
        return StepResult::End;
    }
    MessageBox::show(QStringLiteral("A password change is running on the record book. Start Spurvane again when it "
                                    "has finished. "),
                     ProgramInfo::title(), MessageBox::Icon::Warning);
    return StepResult::End;
}
} // namespace

bool Main()
{
    // Before any password is read or typed.
    SecretProtection::apply();
    BusyCursor startingUp;
    if (QClipboard* clipboard = QGuiApplication::clipboard())
        clipboard->clear();

    if (!SingleInstance::acquire()) {
        startingUp.restore();
        MessageBox::show(ProgramInfo::title() + QStringLiteral(" is already running on this computer! "),
                         ProgramInfo::title(), MessageBox::Icon::Warning);
        return false;
    }

    // The help opens inside the program, from the Help menu and from F1 anywhere (at the topic of the window in use).
    HelpViewer::setHelpFile(AppPaths::filePath(QStringLiteral("Help/Spurvane help.chm")));
    WindowRegistry::publishHelpTopics();

    // The data library needs no registration here: the next step loads it by its path in the application folder.

    frmMain* mainWindow = nullptr;
    std::unique_ptr<frmSplash> splash;
    const std::vector<std::function<StepResult()>> steps = {
        checkSettingsFile,
        createDataComponent,
        [&] { return checkDatabase(startingUp); },
        [&] { return holdRecordBook(startingUp); },
        [&] { return upgradeDatabase(startingUp); },
        [] {
            LoadOwner();
            // Leaving the owner form through its close question has ended the program.
            return shutDownHasRun() ? StepResult::End : StepResult::Next;
        },
        [&] {
            mainWindow = new frmMain;
            return StepResult::Next;
        },
        [&] {
            splash = std::make_unique<frmSplash>();
            splash->load();
            return StepResult::Next;
        },
        [&] {
            splash->close();
            splash.reset();
            return StepResult::Next;
        },
        [&] {
            mainWindow->showMaximized();
            return StepResult::Next;
        },
        // Once per start, over the main window: the entries whose closing date or deadline is near or missed.
        [&] {
            StartupEntryNotice::tell(mainWindow);
            return StepResult::Next;
        },
    };
    for (const auto& step : steps) {
        if (runStep(step, startingUp) == StepResult::End) {
            delete mainWindow;
            return false;
        }
    }
    return true;
}

bool DatabaseExists()
{
    BusyCursor busy;
    AppPaths::makeApplicationFolderCurrent();
    return QFileInfo::exists(AppPaths::filePath(QStringLiteral("events/rodeo.mdb")));
}

void LoadOwner()
{
    if (objRodeo)
        objRodeo->setLngNumber(0);
    rsData = objRodeo ? objRodeo->LoadConfig() : nullptr;
    if (!rsData)
        throw unreadableRecordBook();
    if (rsData->isBOF() && rsData->isEOF()) {
        frmAddConfig ownerForm;
        ownerForm.exec();
        CloseRecordset();
        return;
    }
    CloseRecordset();
}
