/*
 * Drives the library's failure paths and checks the form each operation's failure takes, against a
 * database that has been removed, overwritten, locked, or never connected. The forms differ by
 * operation. A logged report writes the error log and shows an "ERROR #" box. An unlogged one
 * shows only the box. A shared reporter logs, shows a "** DLL ERROR **" box and keeps the number,
 * description and function on the object. Silent operations return nothing. Each test reads the
 * boxes the fixture's prompt collected and the log file's bytes, and checks that the database file
 * was left unchanged or never created.
 */
#include "LibraryFixture.h"

#include <QRegularExpression>

#include <sqlite3.h>

#include <functional>

#include <unistd.h>

namespace {
// Each failure form, met by opening a database file that is not there.
class MissingDatabaseTest : public LibraryTest {
protected:
    // The base setup runs first so the fixture's database exists, then it is deleted. The ASSERT
    // fails the test if there was no file to remove, so every test here starts with the database
    // truly absent.
    void SetUp() override
    {
        LibraryTest::SetUp();
        ASSERT_TRUE(QFile::remove(databasePath()));
    }
};

TEST_F(MissingDatabaseTest, LoggedReportWritesTheLogShowsTheBoxAndAnswersFalse)
{
    // AddContestant answers a QVariant, not a bool. Checking its type makes sure the failure comes
    // back as a false Boolean rather than an empty or other variant.
    const QVariant answer = data->AddContestant(contestantText("Sean", "Hara", "C-1"));
    EXPECT_EQ(answer.typeId(), QMetaType::Bool);
    EXPECT_FALSE(answer.toBool());
    ASSERT_EQ(prompt.boxes.size(), 1);
    const QString text = prompt.boxes[0].text;
    // The anchors force an exact shape: an error number, a blank line, a non-empty description
    // line, then the fixed lines naming the library and the function, all joined by CR LF. Any
    // extra text would fail the match.
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^ERROR # \\d+\\r\\n\\r\\n.+\\r\\nIn the Dynamic Link Library\\r\\n"
                                                  "Function: AddContestant$"))
                    .match(text)
                    .hasMatch())
        << text.toStdString();
    // The log entry names the function. The last check shows that opening a missing file did not
    // leave an empty database in its place.
    EXPECT_TRUE(logBytes().contains("AddContestant - DLL Function\r\n"));
    EXPECT_FALSE(QFile::exists(databasePath()));
}

TEST_F(MissingDatabaseTest, UnloggedReportShowsTheBoxOnly)
{
    // Both score operations report without logging. Each shows one box, in call order, and the log
    // file is never created.
    EXPECT_FALSE(data->AddScore(scoreText("S-1", "C-1", "A B"), 1, 0, 0, QDateTime::currentDateTime()));
    EXPECT_FALSE(data->UpdateScores(scoreText("C-1", "S-1", "A B"), 1, 0, 0, QDateTime::currentDateTime()));
    ASSERT_EQ(prompt.boxes.size(), 2);
    EXPECT_TRUE(prompt.boxes[0].text.endsWith(QStringLiteral("Function: AddScore")));
    EXPECT_TRUE(prompt.boxes[1].text.endsWith(QStringLiteral("Function: UpdateScores")));
    EXPECT_FALSE(QFile::exists(logPath()));
}

TEST_F(MissingDatabaseTest, SharedReporterLogsShowsTheDllErrorBoxAndReturnsNothing)
{
    // FetchScoreID answers a record set pointer, so false here means a null result.
    EXPECT_FALSE(data->FetchScoreID());
    ASSERT_EQ(prompt.boxes.size(), 1);
    EXPECT_EQ(prompt.boxes[0].title, QStringLiteral("** DLL ERROR **"));
    // The reporter keeps the number, description and function on the object after reporting. That
    // lets the box be checked against lngNumber and the log against strDescription.
    EXPECT_TRUE(prompt.boxes[0].text.startsWith(QStringLiteral("ERROR NUMBER: %1\r\n\r\n").arg(data->lngNumber())));
    EXPECT_TRUE(prompt.boxes[0].text.endsWith(QStringLiteral("\r\n\r\nDynamic Link Library Function: FetchScoreID")));
    EXPECT_EQ(data->strFunction(), QStringLiteral("FetchScoreID"));
    EXPECT_NE(data->lngNumber(), 0);
    const QByteArray log = logBytes();
    // A log that starts with the dash banner and heading shows that this report created the file.
    EXPECT_TRUE(log.startsWith(ErrorLog::dashBanner().toLatin1() + "\r\n               Spurvane - Error Log\r\n"));
    EXPECT_TRUE(log.contains("In the DLL Function: FetchScoreID\r\n"));
    EXPECT_TRUE(log.contains("\r\nDescription: " + data->strDescription().toUtf8() + "\r\n"));
}

TEST_F(MissingDatabaseTest, SilentOperationsReturnNothingAndSayNothing)
{
    // Each of these returns a null or false result while the prompt stays empty and no log
    // appears.
    EXPECT_FALSE(data->LoadContestants());
    EXPECT_FALSE(data->LoadConfig());
    EXPECT_FALSE(data->LoadScores());
    EXPECT_FALSE(data->LoadEvents());
    EXPECT_FALSE(data->LoadAddressBook());
    EXPECT_FALSE(data->ValidateData(2));
    EXPECT_TRUE(prompt.boxes.isEmpty());
    EXPECT_FALSE(QFile::exists(logPath()));
}

// These are two ways an existing file cannot be opened: a wrong stored password, and 4096 'x'
// bytes with no database header. The test expects both to surface as the engine's SQLITE_NOTADB
// number.
TEST_F(LibraryTest, FailedOpensCarryTheEngineNumberAndChangeNothing)
{
    struct Case {
        const char* name;
        std::function<void()> arrange;
    };
    const std::vector<Case> cases{
        {"wrong password", [&] { storePassword(QStringLiteral("not-it")); }},
        {"not a database",
         [&] {
             // This puts back the password the first case changed, so only the file's content can
             // make this case fail.
             restorePassword();
             QFile file(databasePath());
             file.open(QIODevice::WriteOnly | QIODevice::Truncate);
             file.write(QByteArray(4096, 'x'));
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.arrange();
        // Each case gets a fresh log and a fresh object. The boxes are cleared only after create,
        // so any box the creation itself shows is not counted.
        QFile::remove(logPath());
        std::unique_ptr<rodeo> other = rodeo::create(&prompt);
        prompt.boxes.clear();
        // The file's bytes are captured before the failing update and compared after it, so the
        // failed open must not have written to the file or truncated it.
        QFile before(databasePath());
        before.open(QIODevice::ReadOnly);
        const QByteArray bytes = before.readAll();
        EXPECT_FALSE(other->UpdateConfig(ownerText()));
        ASSERT_EQ(prompt.boxes.size(), 1);
        EXPECT_TRUE(prompt.boxes[0].text.startsWith(QStringLiteral("ERROR # %1\r\n").arg(SQLITE_NOTADB)))
            << prompt.boxes[0].text.toStdString();
        QFile after(databasePath());
        after.open(QIODevice::ReadOnly);
        EXPECT_EQ(after.readAll(), bytes);
    }
}

TEST_F(LibraryTest, ALockedFileFailsTheWriteWithBusy)
{
    // A second connection holds an open transaction on the same file. The library's write must
    // then fail with SQLITE_BUSY. Once the holder rolls back and closes, the same add succeeds, so
    // the failure left nothing behind.
    Connection holder(databasePath(), DatabasePassword::read());
    ASSERT_TRUE(holder.open());
    ASSERT_TRUE(holder.beginTrans());
    EXPECT_FALSE(data->AddContestant(contestantText("Sean", "Hara", "C-1")).toBool());
    ASSERT_EQ(prompt.boxes.size(), 1);
    EXPECT_TRUE(prompt.boxes[0].text.startsWith(QStringLiteral("ERROR # %1\r\n").arg(SQLITE_BUSY)))
        << prompt.boxes[0].text.toStdString();
    ASSERT_TRUE(holder.rollbackTrans());
    holder.close();
    EXPECT_TRUE(data->AddContestant(contestantText("Sean", "Hara", "C-1")).toBool());
}

TEST_F(LibraryTest, CreationFailureShowsOnceLogsOnceAndEveryOperationFailsInItsForm)
{
    // The next creation is forced to fail with this number and description. create still returns
    // an object, but one without a connection.
    rodeo::failNextCreationForTesting(-2147467259, QStringLiteral("Unspecified error"));
    std::unique_ptr<rodeo> broken = rodeo::create(&prompt);
    ASSERT_TRUE(broken);
    EXPECT_FALSE(broken->conDataBase());
    ASSERT_EQ(prompt.boxes.size(), 1);
    // A creation failure shows this fixed message under the title "Events" instead of the error
    // text, while the log carries the number and ends with the short banner.
    EXPECT_EQ(prompt.boxes[0].text, QStringLiteral("The database cannot be found!  If the database has been \r\n"
                                                   "moved it must be relocated back to the original folder! "));
    EXPECT_EQ(prompt.boxes[0].title, QStringLiteral("Events"));
    const QByteArray log = logBytes();
    EXPECT_TRUE(log.contains("\r\nInitialize Database Connection\r\n"));
    EXPECT_TRUE(log.contains(" Error: -2147467259\r\n"));
    EXPECT_TRUE(log.endsWith(ErrorLog::shortDashBanner().toLatin1() + "\r\n"));

    // After a failed creation each operation still fails in its own form. UpdateContestant shows
    // the logged box, LoadContestants stays silent and FetchAddressID shows the reporter's box.
    // DeleteAddress, given a Yes queued in advance, leaves a box with the warning title, for three
    // boxes in all.
    prompt.boxes.clear();
    EXPECT_FALSE(broken->UpdateContestant(contestantText("a", "b", "C-1")));
    EXPECT_FALSE(broken->LoadContestants());
    EXPECT_FALSE(broken->FetchAddressID());
    prompt.answers = {UserPrompt::Answer::Yes};
    EXPECT_FALSE(broken->DeleteAddress(QStringLiteral("A-1")));
    ASSERT_EQ(prompt.boxes.size(), 3);
    EXPECT_TRUE(prompt.boxes[0].text.endsWith(QStringLiteral("Function: UpdateContestant")));
    EXPECT_EQ(prompt.boxes[1].title, QStringLiteral("** DLL ERROR **"));
    EXPECT_EQ(prompt.boxes[2].title, QStringLiteral("** WARNING **"));
}

TEST_F(LibraryTest, CreationFailsOutrightWhenItsLogEntryCannotBeWritten)
{
    // A folder in the log file's place cannot be opened for appending.
    ASSERT_TRUE(QDir(folder()).mkdir(ErrorLog::fileName()));
    rodeo::failNextCreationForTesting(5, QStringLiteral("Invalid procedure call"));
    RodeoCreationError error;
    EXPECT_EQ(createRodeo(&prompt, &error), nullptr);
    EXPECT_NE(error.number, 0);
    // The reason the log could not be written reaches the message.
    EXPECT_TRUE(error.description.contains(QStringLiteral("could not be written: it is not an ordinary file.")))
        << error.description.toStdString();
}

TEST_F(LibraryTest, LoggedReportWhoseLogCannotBeWrittenStillShowsItsBoxWithTheLogsReason)
{
    // There are two ways the log cannot be written: a folder in its place, and a hard link to
    // another file, which the log writer refuses by name.
    const QString log = QDir(folder()).filePath(ErrorLog::fileName());
    const QString elsewhere = QDir(folder()).filePath(QStringLiteral("elsewhere.txt"));
    struct Case {
        const char* name;
        std::function<void()> make;
        QString reason;
    };
    const QList<Case> cases{
        {"a folder in its place", [&] { ASSERT_TRUE(QDir(folder()).mkdir(ErrorLog::fileName())); },
         QStringLiteral("it is not an ordinary file.")},
        {"a hard link to another file",
         [&] {
             QFile other(elsewhere);
             ASSERT_TRUE(other.open(QIODevice::WriteOnly));
             other.close();
             ASSERT_EQ(::link(QFile::encodeName(elsewhere).constData(), QFile::encodeName(log).constData()), 0);
         },
         QStringLiteral("hard link")},
    };
    // With the database gone, every operation below fails and has to report.
    ASSERT_TRUE(QFile::remove(databasePath()));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Whatever the previous case left, folder or link, is cleared before this case makes its
        // own. Removing whichever one is absent does nothing.
        QDir(folder()).rmdir(ErrorLog::fileName());
        QFile::remove(log);
        QFile::remove(elsewhere);
        c.make();
        prompt.boxes.clear();
        // With the log unwritable, the logged report still shows exactly one box, and that box
        // says why the log failed.
        EXPECT_FALSE(data->AddAddress(QStringList(18)));
        ASSERT_EQ(prompt.boxes.size(), 1);
        EXPECT_TRUE(prompt.boxes[0].text.contains(QStringLiteral("Function: AddAddress")))
            << prompt.boxes[0].text.toStdString();
        EXPECT_TRUE(prompt.boxes[0].text.contains(c.reason)) << prompt.boxes[0].text.toStdString();
        // The shared reporter shows its box with the reason too.
        EXPECT_FALSE(data->FetchContestantID());
        ASSERT_EQ(prompt.boxes.size(), 2);
        EXPECT_TRUE(prompt.boxes[1].text.contains(c.reason)) << prompt.boxes[1].text.toStdString();
    }
    // Nothing was written through the link.
    EXPECT_EQ(QFileInfo(elsewhere).size(), 0);
}
} // namespace
