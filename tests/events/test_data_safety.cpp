// Reads without write locks, text stored as exact UTF-8, failures that name their real cause, and a password
// setting that nobody else may read.
#include "DatabaseSchema.h"
#include "FilePermissionsApply.h"
#include "LibraryFixture.h"

#include <QFileInfo>

#include <csignal>
#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {
// Owner read and write, which is mode 0600.
constexpr QFileDevice::Permissions kOwnerOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner;

// Only the permission bits, or -1 when stat fails, so a missing file never equals an expected
// mode.
int modeOf(const QString& path)
{
    struct stat info {};
    return ::stat(QFile::encodeName(path).constData(), &info) == 0 ? static_cast<int>(info.st_mode & 0777) : -1;
}

// A second connection holds an open transaction with an uncommitted update, while the library
// reads and then tries to write.
TEST_F(LibraryTest, ReadsNeitherWaitOnNorFailBecauseOfAnotherWritersLock)
{
    ASSERT_TRUE(data->AddConfig(ownerText()));
    Connection writer(databasePath(), DatabasePassword::read());
    ASSERT_TRUE(writer.open());
    ASSERT_TRUE(writer.beginTrans());
    ASSERT_TRUE(writer.execute(QStringLiteral("UPDATE tblConfig SET City = 'Elsewhere';")));

    RecordSetPtr config = data->LoadConfig();
    ASSERT_TRUE(config);
    config->moveFirst();
    // The reader sees the last committed state, not the writer's open change.
    EXPECT_EQ(config->field(QStringLiteral("City")).toString(), QStringLiteral("Cody"));
    // The ID lookup and validation also read without waiting on the writer.
    EXPECT_TRUE(data->FetchScoreID());
    EXPECT_TRUE(data->ValidateData(2));
    EXPECT_TRUE(prompt.boxes.isEmpty());

    // A write still waits for the writer and fails with the engine's busy failure.
    EXPECT_FALSE(data->UpdateConfig(ownerText()));
    ASSERT_EQ(prompt.boxes.size(), 1);
    // Failure boxes begin with the engine's error number and a CRLF, here SQLITE_BUSY.
    EXPECT_TRUE(prompt.boxes[0].text.startsWith(QStringLiteral("ERROR # %1\r\n").arg(SQLITE_BUSY)));
    // Rolling back frees the lock and drops the change, so the file stays as committed.
    ASSERT_TRUE(writer.rollbackTrans());
}

// The database file is made readable only by its owner. Reads must work without any box, and a
// write must fail with the reason in its text.
TEST_F(LibraryTest, AReadOnlyDatabaseFileIsReadWithoutAnyBoxAndRefusesWritesWithItsReason)
{
    ASSERT_TRUE(data->AddConfig(ownerText()));
    ASSERT_TRUE(QFile::setPermissions(databasePath(), QFileDevice::ReadOwner));
    // The bytes taken now prove afterwards that nothing was written to the file.
    const QByteArray before = fileBytes(databasePath());
    {
        FilePermissionsApply permissions;
        RecordSetPtr config = data->LoadConfig();
        ASSERT_TRUE(config);
        EXPECT_EQ(config->rowCount(), 1);
        RecordSetPtr next = data->FetchContestantID();
        ASSERT_TRUE(next);
        EXPECT_EQ(next->value(0, 0).toInt(), 1);
        EXPECT_TRUE(prompt.boxes.isEmpty()) << prompt.boxes.value(0).text.toStdString();

        EXPECT_FALSE(data->UpdateConfig(ownerText("Jo", "Ray")));
        ASSERT_EQ(prompt.boxes.size(), 1);
        // The engine's reason for the refusal is in the box text.
        EXPECT_TRUE(prompt.boxes[0].text.contains(QStringLiteral("readonly"))) << prompt.boxes[0].text.toStdString();
    }
    EXPECT_EQ(fileBytes(databasePath()), before);
}

TEST_F(LibraryTest, SharedReporterReturnsNothingWhenItsTransactionCouldNotBegin)
{
    // The instance's own connection, left inside a transaction, makes the operation's begin fail.
    std::shared_ptr<Connection> connection = data->conDataBase();
    ASSERT_TRUE(connection->open());
    ASSERT_TRUE(connection->beginReadTrans());
    // The reporting form shows one box and returns nothing when its begin fails.
    EXPECT_FALSE(data->FetchScoreID());
    ASSERT_EQ(prompt.boxes.size(), 1);
    EXPECT_EQ(prompt.boxes[0].title, QStringLiteral("** DLL ERROR **"));
    EXPECT_TRUE(prompt.boxes[0].text.contains(QStringLiteral("within a transaction")))
        << prompt.boxes[0].text.toStdString();
    // After that failure the instance's connection is left closed.
    EXPECT_FALSE(connection->isOpen());
    // The silent form goes on past the failed begin and still answers.
    ASSERT_TRUE(connection->open());
    ASSERT_TRUE(connection->beginReadTrans());
    // LoadEvents still answers with a result in the same state.
    EXPECT_TRUE(data->LoadEvents());
}

TEST_F(LibraryTest, SilentFailuresLeaveTheirCauseReadable)
{
    // With the file gone, the silent load fails without a box, and the error fields still name the
    // number, the file and the function.
    ASSERT_TRUE(QFile::remove(databasePath()));
    EXPECT_FALSE(data->LoadConfig());
    EXPECT_TRUE(prompt.boxes.isEmpty());
    EXPECT_EQ(data->lngNumber(), SQLITE_CANTOPEN);
    EXPECT_TRUE(data->strDescription().contains(QStringLiteral("rodeo.mdb")));
    EXPECT_EQ(data->strFunction(), QStringLiteral("LoadConfig"));
}

TEST_F(LibraryTest, TextIsStoredAsExactUtf8AndALoneSurrogateBecomesAReplacementCharacterAlone)
{
    struct Case {
        QString typed;
        QString stored;
    };
    // Each unpaired half of a surrogate pair, and a low half followed by a high one, becomes
    // exactly one replacement character. A valid pair and an accented letter are stored unchanged.
    const QChar high(0xD800);
    const QChar low(0xDC00);
    const QChar replacement(QChar::ReplacementCharacter);
    const std::vector<Case> cases{
        {QStringLiteral("A") + high + QStringLiteral("BCD"), QStringLiteral("A") + replacement + QStringLiteral("BCD")},
        {QStringLiteral("AB") + low + QStringLiteral("C"), QStringLiteral("AB") + replacement + QStringLiteral("C")},
        {QStringLiteral("end") + high, QStringLiteral("end") + replacement},
        {low + QString(high), QString(replacement) + replacement},
        {QStringLiteral("\U0001F920 Jos\u00e9"), QStringLiteral("\U0001F920 Jos\u00e9")},
    };
    // n is raised before use, so the IDs run C-2 to C-6 while the trace shows 1 to 5.
    int n = 1;
    for (const Case& c : cases) {
        SCOPED_TRACE(n);
        const QString id = QStringLiteral("C-%1").arg(++n);
        ASSERT_TRUE(data->AddContestant(contestantText(c.typed, QStringLiteral("Last"), id)).toBool());
        EXPECT_EQ(scalar("SELECT FName FROM tblContestants WHERE ContestantID = ?", {id}).toString(), c.stored);
        // The stored bytes are the UTF-8 of the stored text, nothing else.
        EXPECT_EQ(QByteArray::fromHex(
                      scalar("SELECT hex(FName) FROM tblContestants WHERE ContestantID = ?", {id}).toByteArray()),
                  c.stored.toUtf8());
    }
}

TEST_F(LibraryTest, ADatabaseFileThisUserMayNotReadIsReportedAsAPermissionFailure)
{
    // Write-only for the owner, so the file cannot be read at all.
    ASSERT_TRUE(QFile::setPermissions(databasePath(), QFileDevice::WriteOwner));
    FilePermissionsApply permissions;
    EXPECT_FALSE(data->UpdateConfig(ownerText()));
    ASSERT_EQ(prompt.boxes.size(), 1);
    // The failure is a permission error with the system's text, not a report that the file is not
    // a database.
    EXPECT_TRUE(prompt.boxes[0].text.startsWith(QStringLiteral("ERROR # %1\r\n").arg(SQLITE_PERM)))
        << prompt.boxes[0].text.toStdString();
    EXPECT_TRUE(prompt.boxes[0].text.contains(QStringLiteral("Permission denied")));
    EXPECT_FALSE(prompt.boxes[0].text.contains(QStringLiteral("not a database")));
}

TEST_F(LibraryTest, AReadOnlyEventsFolderIsReportedAsTheJournalThatCannotBeCreated)
{
    ASSERT_TRUE(data->AddConfig(ownerText()));
    // The events folder is made read and search only, so the file can be read but the journal
    // SQLite makes beside it for a write cannot be created.
    const QString events = QFileInfo(databasePath()).absolutePath();
    ASSERT_TRUE(QFile::setPermissions(events, QFileDevice::ReadOwner | QFileDevice::ExeOwner));
    {
        FilePermissionsApply permissions;
        EXPECT_TRUE(data->LoadConfig());
        EXPECT_FALSE(data->UpdateConfig(ownerText("Jo", "Ray")));
    }
    // Write access is given back before the check below and before the fixture's folder is
    // removed.
    ASSERT_TRUE(
        QFile::setPermissions(events, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner));
    ASSERT_EQ(prompt.boxes.size(), 1);
    const QString text = prompt.boxes[0].text;
    EXPECT_TRUE(text.contains(QStringLiteral("rodeo.mdb-journal cannot be created"))) << text.toStdString();
    EXPECT_TRUE(text.contains(events)) << text.toStdString();
    // The failed update left the stored first name as it was.
    EXPECT_EQ(scalar("SELECT FName FROM tblConfig").toString(), QStringLiteral("Mary"));
}

TEST_F(LibraryTest, ASettingsFileReadableByOthersIsNarrowedWhenItIsRead)
{
    // Storing the password creates the settings file with mode 0600.
    ASSERT_TRUE(DatabasePassword::store(DatabasePassword::defaultValue()));
    const QString path = DatabasePassword::settingsFilePath();
    ASSERT_TRUE(path.startsWith(settingsFolder()));
    EXPECT_EQ(modeOf(path), 0600);
    // Widened to 0644. Reading it again must narrow it back to 0600.
    ASSERT_TRUE(QFile::setPermissions(path, kOwnerOnly | QFileDevice::ReadGroup | QFileDevice::ReadOther));
    EXPECT_EQ(DatabasePassword::read(), DatabasePassword::defaultValue());
    EXPECT_EQ(modeOf(path), 0600);
}

// A batch killed halfway leaves nothing of itself once the book is opened again; one that runs through adds every
// row with identifiers that follow the table's counter.
TEST_F(LibraryTest, ABatchKilledHalfwayAddsNothingAndAWholeOneFollowsTheCounter)
{
    // Taken before the batch so the count can be compared after the kill.
    const qlonglong before = scalar(QStringLiteral("SELECT COUNT(*) FROM tblContestants;")).toLongLong();
    QList<_rodeo::BatchRow> rows;
    // 4000 rows with no ID of their own, enough for the kill at 3000 to come midway through the
    // batch.
    for (int n = 0; n < 4000; ++n) {
        _rodeo::BatchRow row;
        row.strText = contestantText(QStringLiteral("Rider"), QStringLiteral("Number%1").arg(n), QString());
        rows.append(row);
    }
    // The child runs the batch and sends itself SIGKILL once the progress callback reports 3000
    // rows done, so it ends with no cleanup or commit. It reaches _exit(0) only if the kill never
    // happened, which then fails WIFSIGNALED below.
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        data->AddBatch(_rodeo::BatchTable::Contestants, rows, [](qsizetype done) {
            if (done >= 3000)
                ::kill(::getpid(), SIGKILL);
            return true;
        });
        ::_exit(0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status));
    // The uncommitted rows are gone once the file is opened again, and the file is still whole.
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM tblContestants;")).toLongLong(), before);
    EXPECT_EQ(scalar(QStringLiteral("PRAGMA integrity_check;")).toString(), QStringLiteral("ok"));

    // The table's counter after the killed batch, since the rolled-back rows did not raise it.
    const QString highest =
        scalar(QStringLiteral("SELECT seq FROM sqlite_sequence WHERE name = 'tblContestants';")).toString();
    ASSERT_TRUE(data->AddBatch(_rodeo::BatchTable::Contestants, rows.mid(0, 2), {}));
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM tblContestants;")).toLongLong(), before + 2);
    // IDs follow that counter: with a seq of 10, the two new rows get C-11 and C-12, and Number1
    // is the second of them.
    EXPECT_EQ(scalar(QStringLiteral("SELECT ContestantID FROM tblContestants WHERE LName = 'Number1';")).toString(),
              QStringLiteral("C-%1").arg(highest.toLongLong() + 2));
}

// The folder of the record book is the user's alone however it comes to be: made by the install tool for a
// program started under a wide umask, or by the launcher at a user's first start.
TEST(EventsFolder, IsMadeOwnerOnlyByTheInstallToolAndByTheLauncher)
{
    // Runs once through the install tool directly and once through the launcher in an installed
    // layout.
    for (const bool launcher : {false, true}) {
        SCOPED_TRACE(launcher ? "launcher" : "install tool");
        QTemporaryDir scratch;
        ASSERT_TRUE(scratch.isValid());
        const QDir root(scratch.path());
        QProcess process;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        // Both XDG folders point inside the scratch folder, so the launcher's application folder
        // and settings land there.
        environment.insert(QStringLiteral("XDG_CONFIG_HOME"), root.filePath(QStringLiteral("config")));
        environment.insert(QStringLiteral("XDG_DATA_HOME"), root.filePath(QStringLiteral("data")));
        process.setProcessEnvironment(environment);
        QString appFolder;
        QStringList command;
        if (launcher) {
            // The installed layout: the launcher and the install tool in bin/, the program in lib/spurvane/ (here
            // one that only ends).
            ASSERT_TRUE(root.mkpath(QStringLiteral("bin")) && root.mkpath(QStringLiteral("lib/spurvane")));
            ASSERT_TRUE(QFile::copy(QStringLiteral(LAUNCHER_SCRIPT), root.filePath(QStringLiteral("bin/spurvane"))));
            ASSERT_TRUE(
                QFile::link(QStringLiteral(INSTALL_DB_TOOL), root.filePath(QStringLiteral("bin/rodeo-install-db"))));
            QFile program(root.filePath(QStringLiteral("lib/spurvane/rodeo")));
            ASSERT_TRUE(program.open(QIODevice::WriteOnly));
            // A program that only exits 0, so the launcher's run ends once it has made the folder.
            program.write("#!/bin/sh\nexit 0\n");
            program.close();
            const QFileDevice::Permissions runnable =
                QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner;
            ASSERT_TRUE(program.setPermissions(runnable));
            ASSERT_TRUE(QFile::setPermissions(root.filePath(QStringLiteral("bin/spurvane")), runnable));
            // Where the launcher puts the application folder under XDG_DATA_HOME.
            appFolder = root.filePath(QStringLiteral("data/Spurvane"));
            command = {root.filePath(QStringLiteral("bin/spurvane"))};
        } else {
            appFolder = root.filePath(QStringLiteral("app"));
            command = {QStringLiteral(INSTALL_DB_TOOL), appFolder};
        }
        // As a user whose umask lets everyone read what they make.
        process.start(QStringLiteral("sh"), QStringList{QStringLiteral("-c"), QStringLiteral("umask 022; exec \"$@\""),
                                                        QStringLiteral("sh")} +
                                                command);
        ASSERT_TRUE(process.waitForFinished(60000));
        ASSERT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
        EXPECT_TRUE(QFileInfo::exists(QDir(appFolder).filePath(QStringLiteral("events/rodeo.mdb"))));
        // 0700 even though umask 022 would have given 0755.
        EXPECT_EQ(modeOf(QDir(appFolder).filePath(QStringLiteral("events"))), 0700);
    }
}
TEST(InstallTool, ABookItCannotReadOrUpgradeEndsNonZeroWithItsReason)
{
    QTemporaryDir scratch;
    ASSERT_TRUE(scratch.isValid());
    const QDir app(scratch.path());
    ASSERT_TRUE(app.mkpath(QStringLiteral("events")));
    QFile book(app.filePath(QStringLiteral("events/rodeo.mdb")));
    ASSERT_TRUE(book.open(QIODevice::WriteOnly));
    // Text that is not a database, to be refused.
    book.write("not a record book\n");
    book.close();
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), app.filePath(QStringLiteral("config")));
    process.setProcessEnvironment(environment);
    process.start(QStringLiteral(INSTALL_DB_TOOL), {app.path()});
    ASSERT_TRUE(process.waitForFinished(60000));
    const QString said = QString::fromLocal8Bit(process.readAllStandardError()).trimmed();
    EXPECT_NE(process.exitCode(), 0) << said.toStdString();
    // Something must be said beyond the tool's name: more than three characters after the prefix.
    EXPECT_GT(said.size(), QStringLiteral("rodeo-install-db:").size() + 3) << said.toStdString();
    ASSERT_TRUE(book.open(QIODevice::ReadOnly));
    // The refused file is left byte for byte as it was.
    EXPECT_EQ(book.readAll(), QByteArray("not a record book\n"));
}

// The install tool on a folder it cannot write to or a disk that is full: it ends non-zero with a reason, and a
// book that was there is left as it was. Run as another user would be: without the power to override file
// permissions, and the full disk a small file system of its own (in a namespace of its own, where one can be made).
TEST(InstallTool, AReadOnlyFolderOrAFullDiskEndsNonZeroWithItsReasonAndTheBookAsItWas)
{
    QTemporaryDir scratch;
    ASSERT_TRUE(scratch.isValid());
    const QDir root(scratch.path());
    const QString oldBook = root.filePath(QStringLiteral("old.mdb"));
    EngineError error;
    // Version 0 makes an old book for the tool to find and leave untouched.
    ASSERT_TRUE(DatabaseSchema::installVersion(oldBook, DatabasePassword::defaultValue(), 0, &error))
        << error.description.toStdString();
    const QByteArray oldBytes = [&] {
        QFile file(oldBook);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }();
    ASSERT_FALSE(oldBytes.isEmpty());
    // Probes whether an unprivileged user namespace can mount a tmpfs; exit 0 means it can.
    // root.path() becomes $0 of the probe's script.
    const bool fullDiskPossible =
        QProcess::execute(QStringLiteral("unshare"),
                          {QStringLiteral("--user"), QStringLiteral("--map-root-user"), QStringLiteral("--mount"),
                           QStringLiteral("sh"), QStringLiteral("-c"),
                           QStringLiteral("mount -t tmpfs -o size=16k tmpfs \"$0\""), root.path()}) == 0;

    struct Case {
        const char* name;
        bool withBook;
        // How the application folder is made unwritable: "events" read-only, "folder" read-only, or "full".
        QString how;
    };
    const std::vector<Case> cases{
        {"old book in a read-only events folder", true, "events"},
        {"no book, read-only application folder", false, "folder"},
        {"old book on a full disk", true, "full"},
        {"no book on a full disk", false, "full"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Reported as a failure rather than skipped, so that a case that was not run shows.
        if (c.how == QLatin1String("full") && !fullDiskPossible) {
            ADD_FAILURE() << "this machine cannot make a small file system in a namespace; case not run";
            continue;
        }
        // Spaces and commas in the case name become dashes, giving a folder name per case.
        const QString caseFolder = root.filePath(QString::fromLatin1(c.name).replace(u' ', u'-').replace(u',', u'-'));
        ASSERT_TRUE(QDir().mkpath(caseFolder));
        const QString app = caseFolder + QStringLiteral("/app");
        const QString after = caseFolder + QStringLiteral("/after.mdb");
        // The script makes the folder, runs the tool without the power to override permissions, and copies the book
        // out afterwards (a full disk's file system is gone with its namespace).
        QString script =
            QStringLiteral("set -u; app=\"$1\"; tool=\"$2\"; book=\"$3\"; after=\"$4\"; how=\"$5\"\n"
                           "mkdir -p \"$app\"\n"
                           "if [ \"$how\" = full ]; then\n"
                           "  size=16384\n"
                           "  [ \"$book\" != none ] && size=$(( ( $(stat -c %s \"$book\") / 4096 + 2 ) * 4096 ))\n"
                           "  mount -t tmpfs -o size=$size tmpfs \"$app\" || exit 90\n"
                           "fi\n"
                           "if [ \"$book\" != none ]; then mkdir -p \"$app/events\" && cp \"$book\" "
                           "\"$app/events/rodeo.mdb\" && chmod 700 \"$app/events\"; fi\n"
                           "[ \"$how\" = full ] && head -c 1000000 /dev/zero > \"$app/filler\" 2>/dev/null\n"
                           "[ \"$how\" = events ] && chmod 500 \"$app/events\"\n"
                           "[ \"$how\" = folder ] && chmod 500 \"$app\"\n"
                           "drop=\"\"\n"
                           "if [ \"$(id -u)\" = 0 ] && command -v setpriv >/dev/null; then\n"
                           "  drop=\"setpriv --inh-caps=-dac_override,-dac_read_search "
                           "--bounding-set=-dac_override,-dac_read_search\"\n"
                           "fi\n"
                           "$drop \"$tool\" \"$app\"; rc=$?\n"
                           "chmod 700 \"$app\" \"$app/events\" 2>/dev/null\n"
                           "[ -f \"$app/events/rodeo.mdb\" ] && cp \"$app/events/rodeo.mdb\" \"$after\"\n"
                           "exit $rc\n");
        // "sh" becomes $0, and the next five words become $1 to $5 of the script.
        QStringList command{QStringLiteral("sh"),
                            QStringLiteral("-c"),
                            script,
                            QStringLiteral("sh"),
                            app,
                            QStringLiteral(INSTALL_DB_TOOL),
                            c.withBook ? oldBook : QStringLiteral("none"),
                            after,
                            c.how};
        // For a full disk, the whole command runs under unshare with a user and mount namespace of
        // its own.
        if (c.how == QLatin1String("full"))
            command =
                QStringList{QStringLiteral("--user"), QStringLiteral("--map-root-user"), QStringLiteral("--mount")} +
                command;
        QProcess process;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("XDG_CONFIG_HOME"), caseFolder + QStringLiteral("/config"));
        process.setProcessEnvironment(environment);
        // In the other cases takeFirst removes "sh" from the list and uses it as the program.
        process.start(c.how == QLatin1String("full") ? QStringLiteral("unshare") : command.takeFirst(), command);
        ASSERT_TRUE(process.waitForFinished(60000));
        const QString said = QString::fromLocal8Bit(process.readAllStandardError()).trimmed();
        EXPECT_NE(process.exitCode(), 90) << "the small file system could not be made";
        EXPECT_NE(process.exitCode(), 0) << said.toStdString();
        // The reason starts with the tool's name, followed by more than ten characters.
        EXPECT_TRUE(said.startsWith(QStringLiteral("rodeo-install-db: "))) << said.toStdString();
        EXPECT_GT(said.size(), QStringLiteral("rodeo-install-db: ").size() + 10) << said.toStdString();
        QFile afterBook(after);
        // A book that was there must be copied out byte for byte as it was before.
        if (c.withBook) {
            ASSERT_TRUE(afterBook.open(QIODevice::ReadOnly));
            EXPECT_EQ(afterBook.readAll(), oldBytes);
        } else if (afterBook.exists()) {
            // A book begun on a full disk is not left half made.
            ADD_FAILURE() << "a book was left: " << afterBook.size() << " bytes";
        }
    }
}

} // namespace
