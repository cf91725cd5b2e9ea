/*
 * Exercises the re-keying of the encrypted record book. PasswordChange proves the current password
 * against the file, goes through the steps the Case list below names, and stores the new setting;
 * PendingPasswordChange resolves what an interrupted change leaves behind. The fixture seeds five
 * contestants with a score each. Helpers fabricate leftovers such as a hot journal, and they judge
 * the result by starting a fresh program instance that must read every table without showing a
 * message. A step hook stops a change after a chosen step, as if the process were killed there,
 * and a later change, the program's start or the command-line tool must then finish or undo it.
 * The tool also runs as a child process to check its piped input, its recovery report and its
 * core-dump limit, and SecretProtection is checked in a forked child.
 */
#include "LibraryFixture.h"
#include "PasswordChange.h"

#include "ChangeLock.h"
#include "PendingPasswordChange.h"
#include "SecretProtection.h"

#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>

#include <sqlite3.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {
using Step = PasswordChange::Step;
using Outcome = PendingPasswordChange::Outcome;

// The password the book opens with at the start of each test; the tool runs below feed this same
// text as their first input line.
const QString kOld = QStringLiteral("kq5283");
// Holds a space and two single quotes; the tests compare the stored setting with it character for
// character.
const QString kNew = QStringLiteral("n3w 'pass'");

class PasswordChangeTest : public LibraryTest {
protected:
    // Adds a config row and contestants C-2 to C-6, each with one score, so
    // expectTheProgramReadsEveryRow has known counts to meet.
    void SetUp() override
    {
        LibraryTest::SetUp();
        ASSERT_TRUE(data->AddConfig(ownerText()));
        for (int i = 2; i <= 6; ++i) {
            const QString id = QStringLiteral("C-%1").arg(i);
            ASSERT_TRUE(data->AddContestant(contestantText(QStringLiteral("Rider%1").arg(i), "Last", id)).toBool());
            ASSERT_TRUE(data->AddScore(scoreText(QStringLiteral("S-%1").arg(i), id, "Rider Last"), 80, 0, 0,
                                       QDateTime::currentDateTime()));
        }
    }

    // Both paths come from PendingPasswordChange itself, so the checks look exactly where a change
    // writes its copies.
    QString safetyCopy() const { return PendingPasswordChange::safetyCopyPath(databasePath()); }
    QString rekeyedCopy() const { return PendingPasswordChange::rekeyedCopyPath(databasePath()); }

    // A hot journal of the book as it is now, as a change killed while re-keying leaves one beside its working
    // copy: every contestant page as it was, to be played back into whatever file opens under its name.
    void leaveHotJournal(const QString& journalPath)
    {
        // The update runs on a throwaway copy, so the book stays unchanged while a journal of its
        // pages is produced.
        const QString scratch = QDir(folder()).filePath(QStringLiteral("scratch.mdb"));
        ASSERT_TRUE(QFile::copy(databasePath(), scratch));
        {
            Connection copy(scratch, kOld);
            ASSERT_TRUE(copy.open() && copy.beginTrans());
            // Inside the open transaction the rows change, and sqlite3_db_cacheflush forces the
            // dirty pages out to the file, so the engine must first write their earlier content
            // into the rollback journal; copying that journal while the transaction is still open
            // captures it hot.
            ASSERT_TRUE(copy.execute(QStringLiteral("UPDATE tblContestants SET City = 'Before';")));
            ASSERT_EQ(sqlite3_db_cacheflush(copy.handle()), SQLITE_OK);
            ASSERT_TRUE(QFile::copy(scratch + QStringLiteral("-journal"), journalPath));
            // Rolling back and then removing the scratch file leaves only the copied journal
            // behind.
            copy.rollbackTrans();
        }
        QFile::remove(scratch);
        // A journal larger than 512 bytes holds page images beyond its header, so it really has
        // something to play back.
        ASSERT_GT(QFileInfo(journalPath).size(), 512);
    }

    // Working copies, journals and partial copies that a change or restore leaves when it is killed.
    QStringList leftovers() const
    {
        // The pattern matches every name that starts with the book's file name and goes on by at
        // least one more character, hidden files included; a file named exactly rodeo.mdb is not
        // listed.
        return QDir(QFileInfo(databasePath()).absolutePath())
            .entryList({QStringLiteral("rodeo.mdb?*")}, QDir::Files | QDir::Hidden);
    }

    // What the program sees when it starts now: a fresh instance with the stored setting, reading every table.
    void expectTheProgramReadsEveryRow()
    {
        // The instance gets the test's prompt, and the boxes list checked at the end has to stay
        // empty for the start to pass.
        std::unique_ptr<rodeo> program = rodeo::create(&prompt);
        RecordSetPtr contestants = program->LoadContestants();
        RecordSetPtr scores = program->LoadScores();
        RecordSetPtr config = program->LoadConfig();
        // The description is printed when a load returns nothing, so a failure shows the program's
        // own reason.
        ASSERT_TRUE(contestants && scores && config) << program->strDescription().toStdString();
        // Six contestants are expected: the five added in SetUp plus one more. Five scores are
        // expected, one per added contestant, and one config row.
        EXPECT_EQ(contestants->rowCount(), 6);
        EXPECT_EQ(scores->rowCount(), 5);
        EXPECT_EQ(config->rowCount(), 1);
        EXPECT_TRUE(prompt.boxes.isEmpty());
    }

    // Keeps only the permission bits, masked with 0777, or returns -1 when stat fails, so a
    // missing file cannot compare equal to 0600.
    static int modeOf(const QString& path)
    {
        struct stat info {};
        return ::stat(QFile::encodeName(path).constData(), &info) == 0 ? static_cast<int>(info.st_mode & 0777) : -1;
    }

    // Runs the real tool on this test's application folder and settings, with the given standard input.
    QProcess* runTool(const QByteArray& input)
    {
        // The caller owns the returned process, and every caller here wraps it in a unique_ptr.
        // XDG_CONFIG_HOME points the tool at this test's settings folder. Closing the write
        // channel gives the tool end of input after the supplied lines, and the wait is capped at
        // 60 seconds.
        auto* tool = new QProcess;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("XDG_CONFIG_HOME"), settingsFolder());
        tool->setProcessEnvironment(environment);
        tool->start(QStringLiteral(RODEO_PASSWORD_TOOL), {folder()});
        tool->write(input);
        tool->closeWriteChannel();
        tool->waitForFinished(60000);
        return tool;
    }
};

TEST_F(PasswordChangeTest, RekeysProvesStoresTheSettingAndLeavesNoCopyBehind)
{
    PasswordChange change(databasePath());
    ASSERT_TRUE(change.change(kOld, kNew)) << change.errorText().toStdString();
    EXPECT_EQ(DatabasePassword::read(), kNew);
    expectTheProgramReadsEveryRow();
    // The file must be re-keyed in place: the old password has to fail on the very path the
    // program opens.
    Connection old(databasePath(), kOld);
    EXPECT_FALSE(old.open());
    EXPECT_FALSE(QFile::exists(safetyCopy()));
    EXPECT_FALSE(QFile::exists(rekeyedCopy()));
    // A successful change leaves nothing for the same object to report as pending.
    EXPECT_EQ(change.earlierChange(), Outcome::NothingPending);
}

TEST_F(PasswordChangeTest, AWrongCurrentPasswordOrAnEmptyNewOneChangesNothing)
{
    // The bytes are captured before both failing calls, so the comparison after them covers the
    // wrong password and the empty new one alike.
    const QByteArray before = fileBytes(databasePath());
    PasswordChange change(databasePath());
    EXPECT_FALSE(change.change(QStringLiteral("guess"), QStringLiteral("other")));
    // The wrong key surfaces as the engine's own "not a database" error text.
    EXPECT_TRUE(change.errorText().contains(QStringLiteral("not a database"))) << change.errorText().toStdString();
    EXPECT_FALSE(change.change(kOld, QString()));
    EXPECT_EQ(fileBytes(databasePath()), before);
    EXPECT_EQ(DatabasePassword::read(), kOld);
    EXPECT_FALSE(QFile::exists(safetyCopy()));
}

TEST_F(PasswordChangeTest, TheCurrentPasswordIsProvedAgainstTheFileNotTheSetting)
{
    // A setting that no longer matches the file (a lockout): the file's real password repairs it.
    storePassword(QStringLiteral("stale"));
    PasswordChange change(databasePath());
    // The stale setting is rejected because the proof is made against the file. The same object
    // then succeeds with the file's real password and overwrites the stale setting.
    EXPECT_FALSE(change.change(QStringLiteral("stale"), kNew));
    ASSERT_TRUE(change.change(kOld, kNew)) << change.errorText().toStdString();
    EXPECT_EQ(DatabasePassword::read(), kNew);
    expectTheProgramReadsEveryRow();
}

TEST_F(PasswordChangeTest, ADatabaseThatCannotBeOpenedIsLeftAlone)
{
    {
        QFile file(databasePath());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        // Two kilobytes of one repeated letter make a file that opens with no password, so the
        // change must refuse without rewriting it.
        file.write(QByteArray(2048, 'z'));
    }
    const QByteArray before = fileBytes(databasePath());
    PasswordChange change(databasePath());
    EXPECT_FALSE(change.change(kOld, QStringLiteral("other")));
    EXPECT_EQ(fileBytes(databasePath()), before);
    EXPECT_EQ(DatabasePassword::read(), kOld);
}

// The change stopped after each of its steps, as if killed there: the program opens the file with the stored
// setting and reads every row, the leftovers are gone, and the tool works again.
TEST_F(PasswordChangeTest, StoppedAfterAnyStepTheProgramStillOpensTheFileWithTheStoredSetting)
{
    struct Case {
        Step step;
        const char* name;
        QString settingAfterwards;
    };
    // settingAfterwards is what the stored setting must hold after the stop: the old password up
    // to and including FileReplaced, and the new one from SettingStored on.
    const std::vector<Case> cases{
        {Step::CurrentPasswordProved, "current password proved", kOld},
        {Step::RekeyedCopyReady, "re-keyed copy ready", kOld},
        {Step::SafetyCopyWritten, "safety copy written", kOld},
        {Step::FileReplaced, "file replaced", kOld},
        {Step::SettingStored, "setting stored", kNew},
        {Step::Done, "done", kNew},
    };
    const QByteArray pristine = fileBytes(databasePath());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from the same book bytes and stored password, so an earlier case's
        // change does not carry over.
        restorePassword();
        {
            QFile file(databasePath());
            ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
            file.write(pristine);
        }
        bool stopped = false;
        PasswordChange change(databasePath());
        // The hook returns true to go on and false to stop right after the chosen step.
        change.setAfterStepForTesting([&](Step step) {
            if (step != c.step)
                return true;
            stopped = true;
            return false;
        });
        // For Done the condition is false whatever change returns; for every earlier step, the
        // change must report failure.
        EXPECT_FALSE(change.change(kOld, kNew) && c.step != Step::Done);
        ASSERT_TRUE(stopped);
        // Copies made before the stop are owner-only.
        for (const QString& copy : {safetyCopy(), rekeyedCopy()}) {
            if (QFile::exists(copy)) {
                EXPECT_EQ(modeOf(copy), 0600) << copy.toStdString();
            }
        }

        // The setting is checked before the program starts; the copies are checked only after a
        // fresh program has opened the book.
        EXPECT_EQ(DatabasePassword::read(), c.settingAfterwards);
        expectTheProgramReadsEveryRow();
        EXPECT_FALSE(QFile::exists(safetyCopy()));
        EXPECT_FALSE(QFile::exists(rekeyedCopy()));

        // And the tool changes the password again from what is stored.
        PasswordChange again(databasePath());
        // The follow-up change starts from whatever the case left stored, so a wrong setting after
        // the stop would make it fail.
        ASSERT_TRUE(again.change(c.settingAfterwards, QStringLiteral("third"))) << again.errorText().toStdString();
        EXPECT_EQ(DatabasePassword::read(), QStringLiteral("third"));
        expectTheProgramReadsEveryRow();
    }
}

TEST_F(PasswordChangeTest, AJournalOfAKilledAttemptIsNeverPlayedBackIntoTheNextChange)
{
    // A kill while re-keying leaves the working copy and its hot journal.
    leaveHotJournal(rekeyedCopy() + QStringLiteral("-journal"));
    // The working copy and its hot journal sit under the names a change re-keys into, and the copy
    // predates the edit made next.
    ASSERT_TRUE(QFile::copy(databasePath(), rekeyedCopy()));
    // The user goes on working after the kill.
    direct(QStringLiteral("UPDATE tblContestants SET City = 'Edited' WHERE ContestantID = 'C-3';"));

    PasswordChange change(databasePath());
    ASSERT_TRUE(change.change(kOld, kNew)) << change.errorText().toStdString();
    // The edit survives only if the change re-keyed the book as it is now; playing back the stale
    // journal or reusing the old working copy would lose it.
    EXPECT_EQ(scalar(QStringLiteral("SELECT City FROM tblContestants WHERE ContestantID = 'C-3';")).toString(),
              QStringLiteral("Edited"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) FROM tblContestants WHERE City = 'Before';")).toInt(), 0);
    // Afterwards nothing beside the book matches the leftovers pattern, the journal included.
    EXPECT_EQ(leftovers(), QStringList());
}

TEST_F(PasswordChangeTest, OpeningTheBookRemovesEveryLeftoverOfAKilledChangeOrRestore)
{
    const QString journal = rekeyedCopy() + QStringLiteral("-journal");
    leaveHotJournal(journal);
    // Every one of these names gets the hot journal's bytes, so each looks like the remains of a
    // killed change or restore.
    const QStringList left{rekeyedCopy(),
                           rekeyedCopy() + QStringLiteral("-4f2a9c"),
                           rekeyedCopy() + QStringLiteral("-4f2a9c-journal"),
                           safetyCopy() + QStringLiteral(".partial"),
                           safetyCopy() + QStringLiteral(".partial-journal"),
                           databasePath() + QStringLiteral(".restoring"),
                           databasePath() + QStringLiteral(".restoring-journal")};
    for (const QString& path : left)
        ASSERT_TRUE(QFile::copy(journal, path));

    // Only a program start happens between laying down the files and counting what is left.
    expectTheProgramReadsEveryRow();
    EXPECT_EQ(leftovers(), QStringList());
}

TEST_F(PasswordChangeTest, TheNextChangeFindsAnInterruptedOneAndSaysWhatItDid)
{
    PasswordChange interrupted(databasePath());
    // Stopping right after FileReplaced leaves the safety copy beside the replaced file, while the
    // stored setting still holds kOld.
    interrupted.setAfterStepForTesting([](Step step) { return step != Step::FileReplaced; });
    EXPECT_FALSE(interrupted.change(kOld, kNew));
    ASSERT_TRUE(QFile::exists(safetyCopy()));

    PasswordChange next(databasePath());
    // The next change succeeds with kOld, so the book must first have been put back under the old
    // password, which earlierChange reports as RolledBack.
    ASSERT_TRUE(next.change(kOld, QStringLiteral("later"))) << next.errorText().toStdString();
    EXPECT_EQ(next.earlierChange(), Outcome::RolledBack);
    EXPECT_EQ(DatabasePassword::read(), QStringLiteral("later"));
    expectTheProgramReadsEveryRow();
}

TEST_F(PasswordChangeTest, ASafetyCopyThatNothingStoredOpensIsKeptAndStopsTheChange)
{
    {
        // A safety copy of 4096 repeated bytes, with a stored setting that matches neither
        // password, leaves the change with nothing stored that opens the copy. The change must
        // stop as Unresolved, name the copy's path in its message, and keep both the copy and the
        // setting.
        QFile stray(safetyCopy());
        ASSERT_TRUE(stray.open(QIODevice::WriteOnly));
        stray.write(QByteArray(4096, 'q'));
    }
    storePassword(QStringLiteral("neither"));
    PasswordChange change(databasePath());
    EXPECT_FALSE(change.change(kOld, kNew));
    EXPECT_EQ(change.earlierChange(), Outcome::Unresolved);
    EXPECT_TRUE(change.errorText().contains(safetyCopy())) << change.errorText().toStdString();
    EXPECT_TRUE(QFile::exists(safetyCopy()));
    EXPECT_EQ(DatabasePassword::read(), QStringLiteral("neither"));
}

TEST_F(PasswordChangeTest, WhileAChangeRunsNobodyRecoversBehindItsBack)
{
    PasswordChange interrupted(databasePath());
    interrupted.setAfterStepForTesting([](Step step) { return step != Step::FileReplaced; });
    EXPECT_FALSE(interrupted.change(kOld, kNew));
    // With the interrupted change's safety copy in place, the LockHolder takes the book's change
    // lock as a running change would.
    LockHolder running(databasePath());
    ASSERT_TRUE(running.isHolding());
    // While the lock is held, recover reports Busy and leaves the safety copy, and a second change
    // refuses too.
    EXPECT_EQ(PendingPasswordChange::recover(databasePath()), Outcome::Busy);
    EXPECT_TRUE(QFile::exists(safetyCopy()));
    PasswordChange second(databasePath());
    EXPECT_FALSE(second.change(kOld, QStringLiteral("other")));
    EXPECT_TRUE(QFile::exists(safetyCopy()));
}

TEST_F(PasswordChangeTest, ABookLockedByAnotherProgramIsReportedAsLockedNotAsAWrongPassword)
{
    // Another program is writing the book: the engine's lock, not the change lock.
    Connection writer(databasePath(), kOld);
    ASSERT_TRUE(writer.open());
    // The exclusive transaction holds the engine's lock on the book until the ROLLBACK at the end.
    ASSERT_TRUE(writer.execute(QStringLiteral("BEGIN EXCLUSIVE;")));
    ASSERT_TRUE(writer.execute(QStringLiteral("UPDATE tblContestants SET City = 'Busy';")));

    PasswordChange change(databasePath());
    EXPECT_FALSE(change.change(kOld, kNew));
    // The message must name the lock and must not claim that the password fails to open the book.
    EXPECT_TRUE(change.errorText().contains(QStringLiteral("locked"))) << change.errorText().toStdString();
    EXPECT_FALSE(change.errorText().contains(QStringLiteral("does not open"))) << change.errorText().toStdString();
    writer.execute(QStringLiteral("ROLLBACK;"));
    EXPECT_EQ(DatabasePassword::read(), kOld);
}

TEST_F(PasswordChangeTest, TheToolWaitingForAPasswordCannotDumpCore)
{
    // The tool would inherit whatever limit this process has: allow core dumps up to the hard limit.
    rlimit core{};
    ASSERT_EQ(::getrlimit(RLIMIT_CORE, &core), 0);
    // With a hard limit of 0 the soft limit cannot be raised, so there would be nothing for the
    // tool to lower.
    if (core.rlim_max == 0)
        GTEST_SKIP() << "core dumps are off for this whole session";
    const rlimit before = core;
    // Raising the soft limit to the hard one hands the child a nonzero limit to inherit, which it
    // must drop on its own.
    core.rlim_cur = core.rlim_max;
    ASSERT_EQ(::setrlimit(RLIMIT_CORE, &core), 0);

    QProcess tool;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), settingsFolder());
    tool.setProcessEnvironment(environment);
    tool.setProcessChannelMode(QProcess::MergedChannels);
    tool.start(QStringLiteral(RODEO_PASSWORD_TOOL), {folder()});
    // Waiting at its first prompt.
    const bool prompted = tool.waitForReadyRead(30000);
    // The limits are read from /proc while the tool is alive and waiting at its prompt; only then
    // is it killed.
    const QByteArray limits = fileBytes(QStringLiteral("/proc/%1/limits").arg(tool.processId()));
    tool.kill();
    tool.waitForFinished();
    ::setrlimit(RLIMIT_CORE, &before);
    // The limit was restored before this assertion, so a missing prompt still leaves this process
    // as it was.
    ASSERT_TRUE(prompted);
    QByteArray coreLimit;
    // simplified collapses the runs of spaces between the columns, so a soft and hard limit of 0
    // reads as "Max core file size 0 0 bytes".
    for (const QByteArray& line : limits.split('\n')) {
        if (line.startsWith("Max core file size"))
            coreLimit = line.simplified();
    }
    EXPECT_EQ(coreLimit, QByteArray("Max core file size 0 0 bytes"));
}

TEST(SecretProtection, TurnsOffDumpsAndAttachForTheProcess)
{
    // In a child of its own: the test program itself stays as it is.
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    // The child checks that the process is no longer dumpable and that both core limits are 0, and
    // reports the result through its exit status; _exit skips the test program's exit handlers in
    // the child.
    if (child == 0) {
        rlimit core{};
        const bool applied = SecretProtection::apply();
        const bool off = ::prctl(PR_GET_DUMPABLE, 0, 0, 0, 0) == 0 && ::getrlimit(RLIMIT_CORE, &core) == 0 &&
                         core.rlim_cur == 0 && core.rlim_max == 0;
        ::_exit(applied && off ? 0 : 1);
    }
    int status = 0;
    // The parent waits for that one child and requires a normal exit with status 0.
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
}

TEST_F(PasswordChangeTest, TheToolReadsItsAnswersFromAPipe)
{
    // The three lines are the current password, the new one and its confirmation.
    std::unique_ptr<QProcess> tool(runTool("kq5283\nfresh one\nfresh one\n"));
    EXPECT_EQ(tool->exitCode(), 0) << tool->readAllStandardError().toStdString();
    EXPECT_EQ(DatabasePassword::read(), QStringLiteral("fresh one"));
    expectTheProgramReadsEveryRow();

    // This run gives the now-current password but two new passwords that differ, so the tool must
    // exit nonzero, say so on standard error and keep the setting.
    std::unique_ptr<QProcess> mismatch(runTool("fresh one\na\nb\n"));
    EXPECT_NE(mismatch->exitCode(), 0);
    EXPECT_TRUE(mismatch->readAllStandardError().contains("differ"));
    EXPECT_EQ(DatabasePassword::read(), QStringLiteral("fresh one"));
}

TEST_F(PasswordChangeTest, TheToolReportsAndUndoesAnInterruptedChangeBeforeItAsks)
{
    PasswordChange interrupted(databasePath());
    interrupted.setAfterStepForTesting([](Step step) { return step != Step::FileReplaced; });
    EXPECT_FALSE(interrupted.change(kOld, kNew));

    // Before it asks anything, the tool has to find the change stopped after FileReplaced, undo it
    // and say so on standard error; only then does the old password work again.
    std::unique_ptr<QProcess> tool(runTool("kq5283\nafter\nafter\n"));
    const QByteArray errors = tool->readAllStandardError();
    EXPECT_EQ(tool->exitCode(), 0) << errors.toStdString();
    EXPECT_TRUE(errors.contains("undone")) << errors.toStdString();
    EXPECT_EQ(DatabasePassword::read(), QStringLiteral("after"));
    expectTheProgramReadsEveryRow();
}
} // namespace
