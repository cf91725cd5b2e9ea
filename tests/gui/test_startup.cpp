/*
 * Runs the start-up routine Main() end to end against a prepared application folder. It checks
 * which windows appear, which message boxes are recorded, what the error log holds and whether the
 * record book is left unchanged. Helpers list program windows in first-shown order by watching
 * Show events, look up top-level widgets, read the log, and poll for the owner form's modal loop
 * so a test can act inside it. Refusals are provoked from outside the program: flock or QLockFile
 * holding locks, an empty library folder, a directory in place of the log, a spoiled or
 * foreign-locked database, an unreadable settings file and altered schema versions. No user
 * answers the boxes: tests read MessageBox::records() and queue answers ahead of time.
 */
#include "AppPaths.h"
#include "Connection.h"
#include "DatabasePassword.h"
#include "DatabaseSchema.h"
#include "FilePermissionsApply.h"
#include "HelpViewer.h"
#include "MessageBox.h"
#include "ModGlobal.h"
#include "ModMain.h"
#include "ProgramTest.h"
#include "SchemaUpgrade.h"
#include "_rodeo.h"

#include <QApplication>
#include <QClipboard>
#include <QCursor>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QLockFile>
#include <QProcess>
#include <QPushButton>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include <gtest/gtest.h>

#include <functional>

#include <sys/prctl.h>
#include <sys/resource.h>

namespace {
// Names of the program's windows in the order they were first shown.
class ShownWindows : public QObject {
public:
    // A filter on the application object sees events for every widget. The destructor removes it,
    // so the filter never outlives the recorder.
    ShownWindows() { qApp->installEventFilter(this); }
    ~ShownWindows() override { qApp->removeEventFilter(this); }
    QStringList names;

protected:
    // Only windows whose object name starts with frm are listed, and each only once, so showing a
    // window again adds nothing. Returning false lets every event go on to its target.
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Show) {
            auto* widget = qobject_cast<QWidget*>(watched);
            if (widget && widget->isWindow() && widget->objectName().startsWith(QLatin1String("frm")) &&
                !names.contains(widget->objectName()))
                names.append(widget->objectName());
        }
        return false;
    }
};

// Returns the first top-level widget with that object name, or nullptr. Hidden top-level widgets
// are included, so nullptr means the window no longer exists at all, not merely that it is hidden.
QWidget* topLevel(const QString& name)
{
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (widget->objectName() == name)
            return widget;
    }
    return nullptr;
}

QStringList boxTexts()
{
    QStringList texts;
    for (const MessageBox::Record& record : MessageBox::records())
        texts.append(record.text);
    return texts;
}

// A log that is missing or cannot be opened reads as an empty string, so counts taken from it are
// then zero.
QString readLog(const TempAppFolder& folder)
{
    QFile log(folder.filePath(QStringLiteral("error.log")));
    if (!log.open(QIODevice::ReadOnly))
        return {};
    return QString::fromLatin1(log.readAll());
}

// Runs action inside the owner form's modal loop as soon as it is up.
void whenOwnerFormOpens(std::function<void(QWidget*)> action)
{
    // The poll function holds a shared pointer to itself, and each copy handed to a timer carries
    // that pointer too, so it stays alive while it re-arms. It checks every 10 ms until the owner
    // form is the active modal widget, then runs action once and stops polling.
    auto poll = std::make_shared<std::function<void()>>();
    *poll = [action, poll] {
        QWidget* form = QApplication::activeModalWidget();
        if (form && form->objectName() == QLatin1String("frmAddConfig")) {
            action(form);
            return;
        }
        QTimer::singleShot(10, *poll);
    };
    // The first check runs as soon as an event loop spins; any check made before the form is up
    // just re-arms.
    QTimer::singleShot(0, *poll);
}
} // namespace

TEST_F(ProgramTest, StartUpShowsTheSplashScreenThenTheMaximizedMainWindowFromTheApplicationFolder)
{
    // The working folder and the clipboard are first set to other values, so the checks below show
    // that start-up moves to the application folder and empties the clipboard.
    QTemporaryDir elsewhere;
    QDir::setCurrent(elsewhere.path());
    QGuiApplication::clipboard()->setText(QStringLiteral("left over"));
    ShownWindows shown;

    ASSERT_TRUE(Main());

    EXPECT_EQ(shown.names, QStringList({QStringLiteral("frmSplash"), QStringLiteral("frmMain")}));
    QWidget* mainWindow = topLevel(QStringLiteral("frmMain"));
    ASSERT_NE(mainWindow, nullptr);
    EXPECT_TRUE(mainWindow->isVisible());
    EXPECT_TRUE(mainWindow->isMaximized());
    EXPECT_EQ(topLevel(QStringLiteral("frmSplash")), nullptr) << "the splash screen is discarded";
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    EXPECT_TRUE(QGuiApplication::clipboard()->text().isEmpty());
    EXPECT_EQ(QDir::current().canonicalPath(), env->appFolder().path());
    EXPECT_EQ(HelpViewer::helpFile(), env->appFolder().filePath(QStringLiteral("Help/Spurvane help.chm")));
    EXPECT_NE(objRodeo, nullptr);
    EXPECT_TRUE(MessageBox::records().isEmpty()) << boxTexts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(env->shutDownCount(), 0);
    // Passwords pass through the program's memory: no core dump, no attaching.
    EXPECT_EQ(::prctl(PR_GET_DUMPABLE, 0, 0, 0, 0), 0);
    rlimit core{};
    ASSERT_EQ(::getrlimit(RLIMIT_CORE, &core), 0);
    EXPECT_EQ(core.rlim_max, 0u);
}

TEST_F(ProgramTest, WhileTheProgramRunsThePasswordToolRefusesToChangeTheBook)
{
    ASSERT_TRUE(Main());
    QProcess tool;
    // Setting XDG_CONFIG_HOME makes the tool look up its settings under the application folder's
    // settings directory.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), env->appFolder().filePath(QStringLiteral("settings")));
    tool.setProcessEnvironment(environment);
    tool.start(QStringLiteral(RODEO_PASSWORD_TOOL), {env->appFolder().path()});
    // The tool reads three lines from standard input. Closing the write channel then gives it end
    // of input instead of leaving it waiting.
    tool.write("kq5283\nchanged\nchanged\n");
    tool.closeWriteChannel();
    ASSERT_TRUE(tool.waitForFinished(60000));
    EXPECT_EQ(tool.exitCode(), 1);
    EXPECT_TRUE(tool.readAllStandardError().contains("Close Spurvane first"));
    // The book still loads through the running program afterwards, so the refusal left it usable.
    EXPECT_NE(objRodeo->LoadContestants(), nullptr) << objRodeo->strDescription().toStdString();
}

TEST_F(ProgramTest, WhileAPasswordChangeRunsTheProgramDoesNotStart)
{
    // Another process holds the record book, as a running password change does.
    QProcess change;
    // flock holds an exclusive lock on the events folder while its shell command runs. The command
    // prints held and then blocks on read, so waiting for output means the lock is in place;
    // closing stdin below ends the read and releases the lock.
    change.start(QStringLiteral("flock"),
                 {QStringLiteral("-x"), QStringLiteral("-o"), env->appFolder().filePath(QStringLiteral("events")),
                  QStringLiteral("-c"), QStringLiteral("echo held; read end")});
    ASSERT_TRUE(change.waitForReadyRead(10000));
    ShownWindows shown;

    const bool started = Main();
    change.closeWriteChannel();
    change.waitForFinished();

    EXPECT_FALSE(started);
    ASSERT_EQ(MessageBox::records().size(), 1);
    EXPECT_EQ(MessageBox::records().first().text,
              QStringLiteral("A password change is running on the record book. Start Spurvane again when it has "
                             "finished. "));
    EXPECT_EQ(topLevel(QStringLiteral("frmMain")), nullptr);
}

TEST_F(ProgramTest, ASecondProgramOnTheSameFolderSaysTheProgramIsAlreadyRunning)
{
    // Another copy of the program, started by another login, holds the folder and the record book as it runs.
    QProcess other;
    // Two nested flock calls hold the application folder and then the events folder. With both
    // held, the expected box is the already-running one and not the password-change one, so the
    // folder lock decides which message is given.
    other.start(QStringLiteral("flock"),
                {QStringLiteral("-x"), QStringLiteral("-o"), env->appFolder().path(), QStringLiteral("flock"),
                 QStringLiteral("-x"), QStringLiteral("-o"), env->appFolder().filePath(QStringLiteral("events")),
                 QStringLiteral("-c"), QStringLiteral("echo held; read end")});
    ASSERT_TRUE(other.waitForReadyRead(10000));
    ShownWindows shown;

    const bool started = Main();
    other.closeWriteChannel();
    other.waitForFinished();

    EXPECT_FALSE(started);
    ASSERT_EQ(MessageBox::records().size(), 1);
    EXPECT_EQ(MessageBox::records().first().text, QStringLiteral("Spurvane is already running on this computer! "));
    EXPECT_EQ(topLevel(QStringLiteral("frmMain")), nullptr);
}

TEST(StartUp, AMissingDatabaseIsReportedAndEndsTheProgramBeforeAnyWindow)
{
    // This environment has no database file. The refusal comes before any window, and the single
    // counted shutdown releases the data component.
    ProgramTestEnvironment env(TempAppFolder::Database::Missing);
    ShownWindows shown;

    EXPECT_FALSE(Main());

    ASSERT_EQ(MessageBox::records().size(), 1);
    const MessageBox::Record& box = MessageBox::records().first();
    EXPECT_EQ(box.text, QStringLiteral("Database Not Found.\r\n\r\n"
                                       "The database must reside in the folder where it was originally installed."));
    EXPECT_EQ(box.title, QStringLiteral(" ERROR - DATABASE NOT FOUND"));
    EXPECT_EQ(box.icon, MessageBox::Icon::Error);
    EXPECT_EQ(env.shutDownCount(), 1);
    EXPECT_TRUE(shown.names.isEmpty()) << shown.names.join(QLatin1Char(',')).toStdString();
    EXPECT_EQ(topLevel(QStringLiteral("frmMain")), nullptr);
    EXPECT_EQ(objRodeo, nullptr) << "ShutDown releases the data component";
}

TEST(StartUp, ALibraryThatCannotBeLoadedIsLoggedOnceAndShownInTheStartUpErrorBox)
{
    ProgramTestEnvironment env;
    QTemporaryDir emptyLibraryFolder;
    // Pointing the library folder at an empty directory makes loading the events library fail with
    // error 48 inside the load procedure, whose name is left in strProcedure.
    AppPaths::setLibraryFolderForTesting(emptyLibraryFolder.path());
    ShownWindows shown;

    EXPECT_FALSE(Main());

    ASSERT_EQ(MessageBox::records().size(), 1);
    const MessageBox::Record& box = MessageBox::records().first();
    // It names the file looked for, not a variant of its name that the loader tried last.
    const QString expectedStart = QStringLiteral("ERROR #48\r\n\r\nError in loading DLL: %1 was not found\r\n")
                                      .arg(QDir(emptyLibraryFolder.path()).filePath(QStringLiteral("libevents.so")));
    EXPECT_TRUE(box.text.startsWith(expectedStart)) << box.text.toStdString();
    EXPECT_TRUE(
        box.text.endsWith(QStringLiteral("\r\nIn the: ModMain code module\r\nProcedure: SubMain Load Procedure")))
        << box.text.toStdString();
    EXPECT_EQ(box.title, QStringLiteral("Spurvane"));
    EXPECT_EQ(box.icon, MessageBox::Icon::Error);
    EXPECT_EQ(strProcedure, QStringLiteral("SubMain Load Procedure"));

    const QString log = readLog(env.appFolder());
    // Exactly one occurrence of the procedure name means the failure was logged once, not twice.
    EXPECT_EQ(log.count(QStringLiteral("SubMain Load Procedure")), 1) << log.toStdString();
    EXPECT_TRUE(log.contains(QStringLiteral("Error: 48"))) << log.toStdString();
    EXPECT_TRUE(shown.names.isEmpty());
    // Unlike a missing database, this failure ends without the counted shutdown.
    EXPECT_EQ(env.shutDownCount(), 0);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST(StartUp, AStartUpFailureWhoseLogCannotBeWrittenSaysWhyInItsBox)
{
    ProgramTestEnvironment env;
    QTemporaryDir emptyLibraryFolder;
    AppPaths::setLibraryFolderForTesting(emptyLibraryFolder.path());
    // A directory named error.log cannot be opened as a file, so logging fails and the box adds
    // the reason to its text.
    ASSERT_TRUE(QDir().mkdir(env.appFolder().filePath(QStringLiteral("error.log"))));
    ShownWindows shown;

    EXPECT_FALSE(Main());

    ASSERT_EQ(MessageBox::records().size(), 1);
    const QString text = MessageBox::records().first().text;
    EXPECT_TRUE(text.startsWith(QStringLiteral("ERROR #48\r\n"))) << text.toStdString();
    EXPECT_TRUE(text.endsWith(QStringLiteral("error.log could not be written: it is not an ordinary file.")))
        << text.toStdString();
}

TEST(StartUp, ASecondCopyIsRefusedWithoutTouchingAnything)
{
    ProgramTestEnvironment env;
    // Holding the lock file the program uses stands for a first copy that is already running;
    // tryLock(0) takes the lock without waiting.
    QLockFile firstCopy(env.lockFilePath());
    ASSERT_TRUE(firstCopy.tryLock(0));
    ShownWindows shown;

    EXPECT_FALSE(Main());

    ASSERT_EQ(MessageBox::records().size(), 1);
    const MessageBox::Record& box = MessageBox::records().first();
    EXPECT_EQ(box.text, QStringLiteral("Spurvane is already running on this computer! "));
    EXPECT_EQ(box.title, QStringLiteral("Spurvane"));
    EXPECT_EQ(box.icon, MessageBox::Icon::Warning);
    EXPECT_EQ(objRodeo, nullptr);
    EXPECT_TRUE(shown.names.isEmpty());
    // No error.log and no data component show that the refusal comes before any logging or opening
    // of the database.
    EXPECT_FALSE(QFile::exists(env.appFolder().filePath(QStringLiteral("error.log"))));
    EXPECT_EQ(env.shutDownCount(), 0);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

// With no owner record, Main shows the owner form before the splash screen. The callback fills the
// form's fourteen fields from the test owner record, then queues a Yes and an Ok, in that order,
// for the boxes the save raises.
TEST_F(OwnerlessProgramTest, FirstStartShowsTheOwnerFormFirstAndTheMainWindowOnlyAfterTheOwnerIsSaved)
{
    ShownWindows shown;
    bool mainWindowExistedDuringOwnerForm = true;
    whenOwnerFormOpens([&](QWidget* form) {
        mainWindowExistedDuringOwnerForm = topLevel(QStringLiteral("frmMain")) != nullptr;
        const QStringList owner = ProgramTestEnvironment::ownerRecord();
        for (int index = 0; index < 14; ++index)
            form->findChild<QLineEdit*>(QStringLiteral("txtBox(%1)").arg(index))->setText(owner.at(index));
        MessageBox::setNextAnswers({MessageBox::Answer::Yes, MessageBox::Answer::Ok});
        QTest::mouseClick(form->findChild<QPushButton*>(QStringLiteral("cmdSave")), Qt::LeftButton);
    });

    ASSERT_TRUE(Main());

    // The main window must not even exist while the owner form is open.
    EXPECT_FALSE(mainWindowExistedDuringOwnerForm);
    EXPECT_EQ(shown.names,
              QStringList({QStringLiteral("frmAddConfig"), QStringLiteral("frmSplash"), QStringLiteral("frmMain")}));
    EXPECT_TRUE(boxTexts().contains(QStringLiteral("Owner information is saved! ")));
    RecordSetPtr owner = objRodeo->LoadConfig();
    ASSERT_NE(owner, nullptr);
    EXPECT_EQ(owner->rowCount(), 1);
    EXPECT_TRUE(topLevel(QStringLiteral("frmMain"))->isVisible());
    EXPECT_EQ(env->shutDownCount(), 0);
}

// The owner form is filled in by hand, so start-up has taken the hourglass away by then; the splash screen's bar
// runs under it, and nothing of it is left over once the main window is up.
TEST_F(OwnerlessProgramTest, StartUpShowsTheHourglassOnlyWhileItWorks)
{
    // Reads the pointer shape in effect: the override cursor's shape, or the arrow when no
    // override is set.
    const auto pointer = [] {
        const QCursor* cursor = QApplication::overrideCursor();
        return cursor ? cursor->shape() : Qt::ArrowCursor;
    };
    // This starts as the wait cursor so that, if the callback never runs, the arrow check below
    // fails instead of passing.
    Qt::CursorShape overOwnerForm = Qt::WaitCursor;
    whenOwnerFormOpens([&](QWidget* form) {
        overOwnerForm = pointer();
        const QStringList owner = ProgramTestEnvironment::ownerRecord();
        for (int index = 0; index < 14; ++index)
            form->findChild<QLineEdit*>(QStringLiteral("txtBox(%1)").arg(index))->setText(owner.at(index));
        MessageBox::setNextAnswers({MessageBox::Answer::Yes, MessageBox::Answer::Ok});
        QTest::mouseClick(form->findChild<QPushButton*>(QStringLiteral("cmdSave")), Qt::LeftButton);
    });
    QList<Qt::CursorShape> whileTheBarRuns;
    // The replacement pause clock samples the pointer on each call while the splash screen exists.
    // It returns 0, 1, 2 and so on, so time advances one second per call.
    setPauseClockForTesting([&, second = qint64(0)]() mutable {
        if (topLevel(QStringLiteral("frmSplash")))
            whileTheBarRuns.append(pointer());
        return second++;
    });

    ASSERT_TRUE(Main());

    EXPECT_EQ(overOwnerForm, Qt::ArrowCursor);
    ASSERT_FALSE(whileTheBarRuns.isEmpty());
    EXPECT_EQ(whileTheBarRuns.count(Qt::WaitCursor), whileTheBarRuns.size());
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST_F(OwnerlessProgramTest, LeavingTheOwnerFormEndsStartUpWithoutAMainWindow)
{
    // Yes answers the box raised on leaving the form. Start-up then ends through the counted
    // shutdown, with neither the splash screen nor the main window left.
    whenOwnerFormOpens([](QWidget* form) {
        MessageBox::setNextAnswer(MessageBox::Answer::Yes);
        QTest::mouseClick(form->findChild<QPushButton*>(QStringLiteral("cmdExit")), Qt::LeftButton);
    });

    EXPECT_FALSE(Main());

    EXPECT_EQ(env->shutDownCount(), 1);
    EXPECT_EQ(topLevel(QStringLiteral("frmMain")), nullptr);
    EXPECT_EQ(topLevel(QStringLiteral("frmSplash")), nullptr);
}

TEST_F(ProgramTest, DatabaseExistsMakesTheApplicationFolderCurrentAndLooksOnlyForTheFile)
{
    QTemporaryDir elsewhere;
    QDir::setCurrent(elsewhere.path());
    // DatabaseExists moves the working folder to the application folder even when it is called
    // from elsewhere.
    EXPECT_TRUE(DatabaseExists());
    EXPECT_EQ(QDir::current().canonicalPath(), env->appFolder().path());

    ASSERT_TRUE(QFile::remove(env->appFolder().filePath(QStringLiteral("events/rodeo.mdb"))));
    EXPECT_FALSE(DatabaseExists());
    // Only existence counts: any file of that name will do.
    QFile stub(env->appFolder().filePath(QStringLiteral("events/rodeo.mdb")));
    ASSERT_TRUE(stub.open(QIODevice::WriteOnly));
    stub.close();
    EXPECT_TRUE(DatabaseExists());
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST_F(ProgramTest, LoadOwnerWithAnOwnerRecordShowsNothingAndClosesTheRecordSet)
{
    // LoadOwner needs the data component, which is created here. With an owner record present it
    // shows no window and leaves rsData cleared.
    objRodeo = NewRodeo();
    ShownWindows shown;
    LoadOwner();
    EXPECT_TRUE(shown.names.isEmpty());
    EXPECT_EQ(rsData, nullptr);
}

namespace {
// Holds an exclusive lock on the database from another process, as a second program using the file would.
class ForeignLock {
public:
    // Starts a sqlcipher shell on the file, gives it the key, opens an exclusive transaction and
    // reads tblConfig. Output is gathered until the word locked appears or the shell stops
    // running, so a shell that fails to start ends the loop at once.
    explicit ForeignLock(const QString& databasePath)
    {
        m_shell.start(QStringLiteral("sqlcipher"), {databasePath});
        m_shell.waitForStarted();
        m_shell.write("PRAGMA key = 'kq5283';\nBEGIN EXCLUSIVE;\nSELECT 'locked', count(*) FROM tblConfig;\n");
        while (m_shell.state() == QProcess::Running && !m_output.contains("locked")) {
            m_shell.waitForReadyRead(1000);
            m_output += m_shell.readAllStandardOutput();
        }
    }
    // Rolling back and quitting ends the transaction and releases the lock. Closing the write
    // channel and waiting makes sure the shell has exited before the test goes on.
    ~ForeignLock()
    {
        m_shell.write("ROLLBACK;\n.quit\n");
        m_shell.closeWriteChannel();
        m_shell.waitForFinished();
    }
    // True only when the query printed locked and a count of 1, joined by the shell's separator.
    // That means the key was accepted and the lock was taken with the one owner row in place.
    bool held() const { return m_output.contains("locked|1"); }

private:
    QProcess m_shell;
    QByteArray m_output;
};

// Opens the file for reading and writing, optionally cuts it to at bytes, then writes bytes from
// offset at. With truncate, at 3000 and no bytes, the file keeps only its first 3000 bytes; with
// at 0 it becomes empty. A failed ASSERT returns only from this helper.
void overwrite(const QString& path, qint64 at, const QByteArray& bytes, bool truncate = false)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    if (truncate) {
        ASSERT_TRUE(file.resize(at));
    }
    ASSERT_TRUE(file.seek(at));
    ASSERT_EQ(file.write(bytes), bytes.size());
}
} // namespace

// A record book that cannot be read is not a first start: start-up names the engine's reason and the remedy,
// logs it, and ends without the owner form, touching nothing.
TEST(StartUp, ARecordBookThatCannotBeReadEndsStartUpWithItsReasonInsteadOfTheOwnerForm)
{
    // Each case spoils the book through spoil, or takes a foreign lock on it when spoil is null.
    // Both reason and remedy must appear in the box. A null reason, as for the truncated file, is
    // contained in any text, so only the remedy is checked in that case.
    struct Case {
        const char* name;
        std::function<void(const QString& database)> spoil;
        QString reason;
        QString remedy;
    };
    const QString setting = QStringLiteral("DatabasePassword setting");
    const QString restore = QStringLiteral("restore a copy");
    const std::vector<Case> cases{
        {"wrong password",
         [](const QString&) {
             // Stores a different password in this user's settings under the program's name, so
             // start-up opens the book with the wrong key.
             QSettings(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("Spurvane"),
                       QStringLiteral("Spurvane"))
                 .setValue(QStringLiteral("DatabasePassword"), QStringLiteral("not-the-password"));
         },
         QStringLiteral("not a database"), setting},
        {"empty file", [](const QString& database) { overwrite(database, 0, {}, true); },
         QStringLiteral("not a database"), restore},
        {"truncated file", [](const QString& database) { overwrite(database, 3000, {}, true); }, QString(), restore},
        {"damaged file", [](const QString& database) { overwrite(database, 16, QByteArray(4000, 'x')); },
         QStringLiteral("not a database"), restore},
        {"not a database", [](const QString& database) { overwrite(database, 0, "Just some notes.\n", true); },
         QStringLiteral("not a database"), restore},
        {"unreadable file",
         [](const QString& database) { ASSERT_TRUE(QFile::setPermissions(database, QFileDevice::WriteOwner)); },
         QStringLiteral("Permission denied"), QStringLiteral("may read and write")},
        {"locked file", nullptr, QStringLiteral("locked"), QStringLiteral("Another program is using the file")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ProgramTestEnvironment env;
        // With an owner record in place, a failed read cannot count as a first start, and Main
        // must start from no data component.
        ASSERT_TRUE(env.addOwner());
        objRodeo.reset();
        const QString database = env.appFolder().filePath(QStringLiteral("events/rodeo.mdb"));
        std::unique_ptr<ForeignLock> lock;
        if (c.spoil)
            c.spoil(database);
        else {
            lock = std::make_unique<ForeignLock>(database);
            ASSERT_TRUE(lock->held());
        }
        // The bytes are kept from before start-up so the file can be shown to be unchanged
        // afterwards.
        const QByteArray before = [&] {
            QFile file(database);
            return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
        }();
        ShownWindows shown;

        bool started = true;
        {
            FilePermissionsApply permissions;
            started = Main();
        }

        EXPECT_FALSE(started);
        EXPECT_TRUE(shown.names.isEmpty()) << shown.names.join(QLatin1Char(',')).toStdString();
        ASSERT_EQ(MessageBox::records().size(), 1);
        const MessageBox::Record& box = MessageBox::records().first();
        EXPECT_TRUE(box.text.startsWith(QStringLiteral("ERROR #"))) << box.text.toStdString();
        // ERROR #0 would mean no real error number was carried into the box.
        EXPECT_FALSE(box.text.startsWith(QStringLiteral("ERROR #0"))) << box.text.toStdString();
        EXPECT_TRUE(box.text.contains(QStringLiteral("could not be read: "))) << box.text.toStdString();
        EXPECT_TRUE(box.text.contains(c.reason)) << box.text.toStdString();
        EXPECT_TRUE(box.text.contains(c.remedy)) << box.text.toStdString();
        EXPECT_TRUE(box.text.endsWith(QStringLiteral("Procedure: SubMain Load Procedure")));
        EXPECT_EQ(box.title, QStringLiteral("Spurvane"));
        EXPECT_EQ(box.icon, MessageBox::Icon::Error);
        EXPECT_EQ(readLog(env.appFolder()).count(QStringLiteral("SubMain Load Procedure")), 1);
        // The lock is dropped and read permission restored before comparing, since either could
        // stop the file from being read.
        lock.reset();
        QFile::setPermissions(database, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        QFile after(database);
        ASSERT_TRUE(after.open(QIODevice::ReadOnly));
        EXPECT_EQ(after.readAll(), before);
    }
}

// A settings file this user may not read is named as the cause at start-up: it is not taken for a missing
// setting, with the default password tried in its place and the password blamed.
TEST(StartUp, ASettingsFileThatCannotBeReadIsNamedAsTheCause)
{
    ProgramTestEnvironment env;
    ASSERT_TRUE(env.addOwner());
    objRodeo.reset();
    // Storing the current password makes sure the settings file exists before all of its
    // permissions are removed.
    ASSERT_TRUE(DatabasePassword::store(DatabasePassword::read()));
    const QString settings = DatabasePassword::settingsFilePath();
    ASSERT_TRUE(QFile::setPermissions(settings, QFileDevice::Permissions()));
    ShownWindows shown;
    bool started = true;
    {
        FilePermissionsApply permissions;
        started = Main();
    }
    // Permissions are restored right after Main, before any ASSERT below could end the test and
    // leave the file unreadable.
    ASSERT_TRUE(QFile::setPermissions(settings, QFileDevice::ReadOwner | QFileDevice::WriteOwner));
    EXPECT_FALSE(started);
    EXPECT_TRUE(shown.names.isEmpty()) << shown.names.join(QLatin1Char(',')).toStdString();
    ASSERT_EQ(MessageBox::records().size(), 1);
    const QString text = MessageBox::records().first().text;
    EXPECT_TRUE(text.contains(QStringLiteral("The settings file ") + QDir::toNativeSeparators(settings) +
                              QStringLiteral(" could not be read: Permission denied")))
        << text.toStdString();
    // The box must not mistake the unreadable settings for a wrong password on the book.
    EXPECT_FALSE(text.contains(QStringLiteral("not a database"))) << text.toStdString();
    EXPECT_EQ(readLog(env.appFolder()).count(QStringLiteral("SubMain Load Procedure")), 1);
}

// A record book from a newer program is refused before anything reads it, and left exactly as it was; one from
// the previous version is brought up to date with its old form kept in backups/.
TEST(StartUp, ABookOfANewerVersionIsRefusedWithItsMessageAndAnOlderOneIsUpgraded)
{
    for (const bool newer : {true, false}) {
        SCOPED_TRACE(newer ? "newer" : "older");
        ProgramTestEnvironment env;
        ASSERT_TRUE(env.addOwner());
        env.rodeo();
        const QString database = env.appFolder().filePath(QStringLiteral("events/rodeo.mdb"));
        {
            // The connection lives only in this block, so it is closed before Main opens the book.
            Connection connection(database, DatabasePassword::read());
            ASSERT_TRUE(connection.open());
            if (newer) {
                // Setting user_version to 99 must make Main report a book from a newer version.
                ASSERT_TRUE(connection.execute(QStringLiteral("PRAGMA user_version = 99;")));
            } else {
                // The first version had none of the money tables, nor the indexes the bests are looked up by, nor
                // the entries, nor the dated mileage rates.
                for (const char* table :
                     {"tblMoney", "tblMoneyCategories", "tblSettings", "tblEntries", "tblMileageRates"})
                    ASSERT_TRUE(connection.execute(QStringLiteral("DROP TABLE %1;").arg(QLatin1String(table))));
                for (const char* index : {"idxScoresBestTime", "idxScoresBestPoints", "idxScoresHorse"})
                    ASSERT_TRUE(connection.execute(QStringLiteral("DROP INDEX %1;").arg(QLatin1String(index))));
                // With version 0, the upgrade must keep exactly one backup named for version 0.
                ASSERT_TRUE(connection.execute(QStringLiteral("PRAGMA user_version = 0;")));
            }
        }
        objRodeo.reset();
        const QByteArray before = [&] {
            QFile file(database);
            return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
        }();
        // Boxes recorded during preparation are cleared, so the checks below see only Main's.
        MessageBox::clearRecords();

        const bool started = Main();

        if (newer) {
            EXPECT_FALSE(started);
            ASSERT_EQ(MessageBox::records().size(), 1);
            EXPECT_TRUE(MessageBox::records().first().text.contains(QStringLiteral("newer version of Spurvane")));
            EXPECT_EQ(MessageBox::records().first().icon, MessageBox::Icon::Error);
            QFile after(database);
            ASSERT_TRUE(after.open(QIODevice::ReadOnly));
            // Byte-identical contents and no backups folder show that the newer book was refused
            // before any backup or upgrade.
            EXPECT_EQ(after.readAll(), before);
            EXPECT_FALSE(QDir(env.appFolder().filePath(QStringLiteral("backups"))).exists());
        } else {
            EXPECT_TRUE(started);
            EXPECT_TRUE(MessageBox::records().isEmpty());
            // After the upgrade, the stored version is the current one and exactly one backup of
            // the version 0 book exists.
            EXPECT_EQ(SchemaUpgrade::version(database, DatabasePassword::read(), nullptr),
                      DatabaseSchema::kCurrentVersion);
            EXPECT_EQ(QDir(env.appFolder().filePath(QStringLiteral("backups")))
                          .entryList({QStringLiteral("rodeo-version-0-*.mdb")}, QDir::Files)
                          .size(),
                      1);
        }
    }
}
