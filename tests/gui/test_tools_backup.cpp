// The Tools menu's copies of the record book, driven through the real main window (or a host of the test's own):
// backing up while a form is open, refusing a damaged copy, restoring a good one, and the daily copy made at exit.
#include "test_forms_helpers.h"

#include "AutomaticBackup.h"
#include "BackupCommands.h"
#include "DatabaseCopy.h"
#include "DatabasePassword.h"
#include "EventsLibrary.h"
#include "FileChooser.h"
#include "MdiWorkspace.h"
#include "PasswordPrompt.h"
#include "RecordBookArchive.h"
#include "ToolHost.h"
#include "frmMain.h"

#include <QAction>
#include <QDir>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>

#include <sys/stat.h>

using namespace FormTest;

namespace {
// A main window whose forms stay open when asked to close (unsaved work a user wants to keep).
class FormsStayOpenHost : public ToolHost {
public:
    // Counts each request and reports failure, as a window whose forms refuse to close would. A
    // restore given this host must then stop before touching the book.
    bool closeEveryForm() override
    {
        ++closeRequests;
        return false;
    }
    // A restore should never open a child window, so any call fails the test. The widget is
    // deleted because nothing else takes ownership of it here.
    void openChildWindow(QWidget* widget) override
    {
        ADD_FAILURE() << "a restore opens no window";
        delete widget;
    }

    // RestoreChangesNothingWhileAFormStaysOpen expects exactly one request: the restore asks once
    // and does not retry.
    int closeRequests = 0;
};

class BackupToolsTest : public ProgramTest {
protected:
    // Runs the base setup and stops if it failed fatally, so env is never touched half-built. It
    // then adds C-2, which brings the book to the two contestants the tests count. Message records
    // are cleared after the main window is built, so only messages raised by a test's own actions
    // are counted.
    void SetUp() override
    {
        ProgramTest::SetUp();
        if (HasFatalFailure())
            return;
        ASSERT_TRUE(env->addContestant(QStringLiteral("C-2"), QStringLiteral("Sean"), QStringLiteral("O'Hara")));
        window = new frmMain;
        MessageBox::clearRecords();
    }

    // Finds the action by object name anywhere under the main window and fires it as a menu click
    // would. When the action is missing, the name is streamed with the failure.
    void trigger(const QString& name)
    {
        QAction* action = window->findChild<QAction*>(name);
        ASSERT_NE(action, nullptr) << name.toStdString();
        action->trigger();
    }

    // copyPath is where tests place or expect a copy; bookPath is the live record book that
    // restores replace.
    QString copyPath() const { return env->appFolder().filePath(QStringLiteral("copy.mdb")); }
    QString bookPath() const { return env->appFolder().filePath(QStringLiteral("events/rodeo.mdb")); }

    // Returns -1 when the load yields no record set, so a failed load can never match an expected
    // count such as 2 or 3.
    int contestantCount() const
    {
        const RecordSetPtr rows = objRodeo->LoadContestants();
        return rows ? rows->rowCount() : -1;
    }

    // Overwrites 64 bytes starting 600 bytes before the end and keeps the file's size. A size
    // check alone cannot catch the damage, so only reading the content can. The file must be at
    // least 600 bytes long.
    void spoilTail(const QString& path)
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        file.seek(file.size() - 600);
        file.write(QByteArray(64, '\x5a'));
    }

    // The rodeo-replaced-*.mdb files are the copies of the book a restore keeps before replacing
    // it. Tests expect none after a refusal and one after a restore.
    QStringList keptCopies() const
    {
        return QDir(env->appFolder().filePath(QStringLiteral("backups")))
            .entryList({QStringLiteral("rodeo-replaced-*.mdb")}, QDir::Files);
    }

    // QPointer becomes null if the window is destroyed, so a deleted window is not used by
    // mistake.
    QPointer<frmMain> window;
};

// Collects each top-level menu's object name, plus the upper-cased character after its first '&',
// to check menu order and access-key clashes together.
TEST_F(BackupToolsTest, ToolsMenuHasItsEntriesAndAnAccessKeyNoOtherMenuUses)
{
    QStringList titles;
    QList<QChar> keys;
    for (const QAction* menu : window->menuBar()->actions()) {
        titles.append(menu->menu()->objectName());
        const qsizetype amp = menu->text().indexOf(QLatin1Char('&'));
        // Every top-level menu must have an access key; otherwise at(amp + 1) would read the wrong
        // character.
        ASSERT_GE(amp, 0) << menu->text().toStdString();
        keys.append(menu->text().at(amp + 1).toUpper());
    }
    // After the Utilities (and the reports) menu, before Windows.
    EXPECT_EQ(titles.indexOf(QStringLiteral("mnuTools")), titles.indexOf(QStringLiteral("mnuWindows")) - 1);
    // Tools sits directly before Windows and somewhere after Utilities, so menus placed between
    // Utilities and Tools are allowed.
    EXPECT_GT(titles.indexOf(QStringLiteral("mnuTools")), titles.indexOf(QStringLiteral("mnuUtils")));
    // A duplicated key shows a count of 2 on each of its occurrences, naming the clashing key in
    // the output.
    for (const QChar key : keys)
        EXPECT_EQ(keys.count(key), 1) << QString(key).toStdString();

    // Separators become "-" so the comparison checks the grouping of the entries as well as their
    // order.
    QStringList entries;
    for (const QAction* action : window->findChild<QMenu*>(QStringLiteral("mnuTools"))->actions())
        entries.append(action->isSeparator() ? QStringLiteral("-") : action->text());
    EXPECT_EQ(entries,
              QStringList({"Back Up Record Book...", "Restore Record Book...", "-", "Export to CSV...",
                           "Export Calendar...", "-", "Import Contestants...", "Import Addresses...",
                           "Import Money Entries...", "Import Entries...", "Import Scores...", "-", "Options..."}));
}

TEST_F(BackupToolsTest, BackUpWhileAFormIsOpenWritesAVerifiedCopyWhereTheUserChose)
{
    // Opens a form first, so the backup is made while a form is open. The test then checks the
    // form is still open.
    trigger(QStringLiteral("mnuUtilsUpdateContestant"));
    ASSERT_NE(window->childWindow(QStringLiteral("mnuUtilsUpdateContestant")), nullptr);

    // Queues the path the next file chooser returns, standing in for the user's pick.
    FileChooser::setNextChoices({{copyPath(), {}}});
    trigger(QStringLiteral("mnuToolsBackUp"));

    // Exactly one chooser request is made, and it is a Save dialog.
    ASSERT_EQ(FileChooser::requests().size(), 1);
    const FileChooser::Request& request = FileChooser::requests().first();
    EXPECT_EQ(request.kind, FileChooser::Kind::Save);
    // The suggested name ends with today's date in yyyy-MM-dd form, for example
    // Spurvane-2026-03-02.mdb.
    EXPECT_TRUE(request.suggestion.endsWith(
        QStringLiteral("/Spurvane-%1.mdb").arg(QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd")))))
        << request.suggestion.toStdString();
    ASSERT_NE(lastMessage(), nullptr);
    EXPECT_EQ(lastMessage()->icon, MessageBox::Icon::Information);
    EXPECT_TRUE(lastMessage()->text.contains(copyPath()));

    // The backup's message is not trusted on its own: the copy is inspected independently. It must
    // report Good with two contestants and the owner's name, which shows the copy holds the live
    // data.
    RecordBookSummary summary;
    const std::unique_ptr<RecordBookArchive> archive = EventsLibrary::createArchive();
    ASSERT_EQ(archive->inspect(copyPath(), QString(), &summary, nullptr), CopyCheck::Good);
    EXPECT_EQ(summary.contestants, 2);
    EXPECT_EQ(summary.owner, QStringLiteral("Dana Whitfield"));
    EXPECT_NE(window->childWindow(QStringLiteral("mnuUtilsUpdateContestant")), nullptr) << "the form stays open";
}

// No choice is queued, so both choosers come back empty as if cancelled. Two requests, no message
// and no file show that neither command went further.
TEST_F(BackupToolsTest, CancellingTheFileChooserDoesNothing)
{
    trigger(QStringLiteral("mnuToolsBackUp"));
    trigger(QStringLiteral("mnuToolsRestore"));
    EXPECT_EQ(FileChooser::requests().size(), 2);
    EXPECT_TRUE(MessageBox::records().isEmpty());
    EXPECT_FALSE(QFileInfo::exists(copyPath()));
}

TEST_F(BackupToolsTest, RestoreRefusesADamagedCopyWithTheReasonAndChangesNothing)
{
    // Makes a good copy holding two contestants, then damages it. C-3 is added so the book holds
    // three, and a restore that slipped through would show up as a count of 2.
    ASSERT_TRUE(EventsLibrary::createArchive()->backUp(copyPath(), nullptr));
    spoilTail(copyPath());
    ASSERT_TRUE(env->addContestant(QStringLiteral("C-3"), QStringLiteral("Ann"), QStringLiteral("Lee")));

    FileChooser::setNextChoices({{copyPath(), {}}});
    trigger(QStringLiteral("mnuToolsRestore"));

    ASSERT_EQ(MessageBox::records().size(), 1);
    const MessageBox::Record& refusal = MessageBox::records().first();
    EXPECT_EQ(refusal.icon, MessageBox::Icon::Error);
    EXPECT_TRUE(refusal.text.startsWith(QStringLiteral("The copy is damaged and cannot be restored: \r\n\r\n")))
        << refusal.text.toStdString();
    // The engine's own words follow.
    const QString reason = refusal.text.section(QStringLiteral("\r\n\r\n"), 1, 1);
    EXPECT_FALSE(reason.trimmed().isEmpty()) << refusal.text.toStdString();
    EXPECT_TRUE(refusal.text.endsWith(QStringLiteral("Nothing was changed. ")));
    // Still three contestants and no kept copy means neither the book nor the backups folder was
    // touched.
    EXPECT_EQ(contestantCount(), 3);
    EXPECT_TRUE(keptCopies().isEmpty());
}

TEST_F(BackupToolsTest, RestoreShowsWhatTheCopyHoldsAndReplacesTheBookOnYes)
{
    // The copy holds two contestants and the book three. The opened form checks that a restore
    // closes forms belonging to the replaced book.
    ASSERT_TRUE(EventsLibrary::createArchive()->backUp(copyPath(), nullptr));
    ASSERT_TRUE(env->addContestant(QStringLiteral("C-3"), QStringLiteral("Ann"), QStringLiteral("Lee")));
    trigger(QStringLiteral("mnuUtilsUpdateContestant"));

    FileChooser::setNextChoices({{copyPath(), {}}});
    MessageBox::setNextAnswers({MessageBox::Answer::Yes});
    trigger(QStringLiteral("mnuToolsRestore"));

    // Two messages are recorded: the Yes/No question, then the result.
    ASSERT_EQ(MessageBox::records().size(), 2);
    const MessageBox::Record& question = MessageBox::records().first();
    EXPECT_EQ(question.title, QStringLiteral("Restore Record Book"));
    EXPECT_EQ(question.buttons, MessageBox::Buttons::YesNo);
    // No is the default, so pressing Enter does not replace the book.
    EXPECT_EQ(question.defaultAnswer, MessageBox::Answer::No);
    // The question shows the copy's contents (two contestants), not the live book's three, each
    // line separated by CRLF.
    EXPECT_TRUE(question.text.contains(QStringLiteral("Owner: Dana Whitfield\r\nContestants: 2\r\nScores: 0\r\n"
                                                      "Address book entries: 0\r\nNewest score: none")))
        << question.text.toStdString();
    EXPECT_EQ(MessageBox::records().last().icon, MessageBox::Icon::Information);
    EXPECT_TRUE(PasswordPrompt::requests().isEmpty()) << "the copy has the current password";

    EXPECT_EQ(contestantCount(), 2);
    EXPECT_TRUE(window->workspace()->subWindowList().isEmpty()) << "forms of the replaced book are closed";
    // The kept copy is the book as it was before the restore. Inspecting it finds the three
    // contestants the restore replaced.
    ASSERT_EQ(keptCopies().size(), 1);
    const QString kept = env->appFolder().filePath(QStringLiteral("backups/") + keptCopies().first());
    RecordBookSummary summary;
    ASSERT_EQ(EventsLibrary::createArchive()->inspect(kept, QString(), &summary, nullptr), CopyCheck::Good);
    EXPECT_EQ(summary.contestants, 3);
}

// What Tools > Options keeps travels with the book: the distance unit, the tax form and its lines, and the dated
// mileage rates come back with a restored copy.
TEST_F(BackupToolsTest, TheOptionsAndTheMileageRatesComeBackWithARestoredCopy)
{
    // Names and values pair by index. The tax line name carries the form's key after the colon.
    const QStringList names{QStringLiteral("SeasonStartMonth"), QStringLiteral("MileageRate"),
                            QStringLiteral("DistanceUnit"), QStringLiteral("TaxForm"),
                            QStringLiteral("TaxLine:T2125:Meals")};
    const QStringList values{QStringLiteral("10"), QStringLiteral("700"), QStringLiteral("Kilometres"),
                             QStringLiteral("Canada T2125"), QStringLiteral("8523")};
    ASSERT_TRUE(objRodeo->SaveSettings(names, values));
    // Two dated rates, the first dated year 100 as the earliest possible date.
    ASSERT_TRUE(objRodeo->SaveMileageRates({QDate(100, 1, 1), QDate(2022, 7, 1)}, {585, 625}));
    // Builds sorted name=value lines, so row order does not affect the comparison. A null record
    // set gives an empty string.
    const auto settings = [] {
        QStringList lines;
        const RecordSetPtr rows = objRodeo->LoadSettings();
        for (int row = 0; rows && row < rows->rowCount(); ++row)
            lines << rows->value(row, 0).toString() + QLatin1Char('=') + rows->value(row, 1).toString();
        lines.sort();
        return lines.join(QLatin1Char('\n'));
    };
    // Rates are not sorted, so the comparison also checks the order the load returns them in.
    const auto rates = [] {
        QStringList lines;
        const RecordSetPtr rows = objRodeo->LoadMileageRates();
        for (int row = 0; rows && row < rows->rowCount(); ++row)
            lines << rows->value(row, 0).toString() + QLatin1Char(' ') + rows->value(row, 1).toString();
        return lines.join(QLatin1Char('\n'));
    };
    const QString savedSettings = settings();
    ASSERT_TRUE(savedSettings.contains(QStringLiteral("DistanceUnit=Kilometres")));
    // Year 100 formats as 0100-01-01, which is why the expected text carries the leading zero.
    ASSERT_EQ(rates(), QStringLiteral("0100-01-01 585\n2022-07-01 625"));

    FileChooser::setNextChoices({{copyPath(), {}}});
    trigger(QStringLiteral("mnuToolsBackUp"));
    ASSERT_NE(lastMessage(), nullptr);
    ASSERT_EQ(lastMessage()->icon, MessageBox::Icon::Information);

    ASSERT_TRUE(objRodeo->SaveSettings({QStringLiteral("SeasonStartMonth")}, {QStringLiteral("1")}));
    ASSERT_TRUE(objRodeo->SaveMileageRates({QDate(100, 1, 1)}, {700}));
    ASSERT_NE(settings(), savedSettings);

    // Clears records so lastMessage refers to the restore's outcome, not the earlier backup
    // message.
    MessageBox::clearRecords();
    FileChooser::setNextChoices({{copyPath(), {}}});
    MessageBox::setNextAnswers({MessageBox::Answer::Yes});
    trigger(QStringLiteral("mnuToolsRestore"));
    ASSERT_NE(lastMessage(), nullptr);
    ASSERT_EQ(lastMessage()->icon, MessageBox::Icon::Information) << lastMessage()->text.toStdString();
    EXPECT_EQ(settings(), savedSettings);
    EXPECT_EQ(rates(), QStringLiteral("0100-01-01 585\n2022-07-01 625"));
}

TEST_F(BackupToolsTest, RestoreAnsweredNoChangesNothing)
{
    // After No, only the question is recorded, the book keeps three contestants, and no copy of it
    // is kept.
    ASSERT_TRUE(EventsLibrary::createArchive()->backUp(copyPath(), nullptr));
    ASSERT_TRUE(env->addContestant(QStringLiteral("C-3"), QStringLiteral("Ann"), QStringLiteral("Lee")));
    FileChooser::setNextChoices({{copyPath(), {}}});
    MessageBox::setNextAnswers({MessageBox::Answer::No});
    trigger(QStringLiteral("mnuToolsRestore"));
    EXPECT_EQ(MessageBox::records().size(), 1);
    EXPECT_EQ(contestantCount(), 3);
    EXPECT_TRUE(keptCopies().isEmpty());
}

TEST_F(BackupToolsTest, RestoreChangesNothingWhileAFormStaysOpen)
{
    ASSERT_TRUE(EventsLibrary::createArchive()->backUp(copyPath(), nullptr));
    ASSERT_TRUE(env->addContestant(QStringLiteral("C-3"), QStringLiteral("Ann"), QStringLiteral("Lee")));
    FileChooser::setNextChoices({{copyPath(), {}}});
    MessageBox::setNextAnswers({MessageBox::Answer::Yes});
    FormsStayOpenHost host;

    // Calls the command directly with the stubbed host instead of the menu, so closing forms
    // fails.
    BackupCommands::restore(window, host);

    EXPECT_EQ(host.closeRequests, 1);
    // Two messages, the question and then the refusal, show that forms are closed only after the
    // user answers Yes.
    ASSERT_EQ(MessageBox::records().size(), 2);
    const MessageBox::Record& refusal = MessageBox::records().last();
    EXPECT_EQ(refusal.icon, MessageBox::Icon::Error);
    EXPECT_EQ(refusal.text, QStringLiteral("The record book was NOT restored: an open form could not be closed. "
                                           "\r\n\r\nNothing was changed. "));
    EXPECT_EQ(contestantCount(), 3);
    EXPECT_TRUE(keptCopies().isEmpty());
}

TEST_F(BackupToolsTest, ACopyWithAnotherPasswordIsOpenedWithThePasswordTheUserGives)
{
    EngineError error;
    // Writes the book under a different password. The error description is printed if the copy
    // fails.
    ASSERT_TRUE(
        DatabaseCopy::copy(bookPath(), DatabasePassword::read(), copyPath(), QStringLiteral("copy's own"), &error))
        << error.description.toStdString();
    ASSERT_TRUE(env->addContestant(QStringLiteral("C-3"), QStringLiteral("Ann"), QStringLiteral("Lee")));

    // A wrong password: refused, nothing changed.
    FileChooser::setNextChoices({{copyPath(), {}}});
    // A wrong password: the prompt is shown once, and the error names the password as the reason.
    PasswordPrompt::setNextAnswers({QStringLiteral("a guess")});
    trigger(QStringLiteral("mnuToolsRestore"));
    ASSERT_EQ(PasswordPrompt::requests().size(), 1);
    ASSERT_EQ(MessageBox::records().size(), 1);
    EXPECT_EQ(MessageBox::records().first().icon, MessageBox::Icon::Error);
    EXPECT_TRUE(MessageBox::records().first().text.contains(QStringLiteral("does not open with that password")));
    EXPECT_EQ(contestantCount(), 3);

    // The right one: restored, and the book still opens with the current password.
    MessageBox::clearRecords();
    // Password prompt requests are not cleared, so the second restore's prompt brings the total to
    // 2.
    FileChooser::setNextChoices({{copyPath(), {}}});
    PasswordPrompt::setNextAnswers({QStringLiteral("copy's own")});
    MessageBox::setNextAnswers({MessageBox::Answer::Yes});
    trigger(QStringLiteral("mnuToolsRestore"));
    EXPECT_EQ(PasswordPrompt::requests().size(), 2);
    ASSERT_EQ(MessageBox::records().size(), 2);
    EXPECT_EQ(MessageBox::records().last().icon, MessageBox::Icon::Information);
    // Two contestants show the copy's data replaced the book despite its different password.
    EXPECT_EQ(contestantCount(), 2);
}

TEST_F(BackupToolsTest, TheDailyCopyIsMadeOnceADayAndTheNewestSevenAreKept)
{
    // One of the two other files begins with Spurvane- but carries no date, showing that pruning
    // touches only dated daily copies.
    const QDir backups(AutomaticBackup::folder());
    ASSERT_TRUE(QDir().mkpath(backups.path()));
    // Copies that are not daily ones stay whatever their age.
    for (const QString& other :
         {QStringLiteral("rodeo-replaced-2020-01-01-000000.mdb"), QStringLiteral("Spurvane-before-the-trip.mdb")}) {
        QFile file(backups.filePath(other));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    const QDate first(2026, 3, 1);
    // Nine daily runs, from 2026-03-01 to 2026-03-09.
    for (int day = 0; day < 9; ++day)
        ASSERT_TRUE(AutomaticBackup::run(first.addDays(day))) << day;

    QStringList expected;
    // Days 2 to 8 are the seven newest (03-03 to 03-09); 03-01 and 03-02 are pruned. Both lists
    // are sorted because entryList order is not compared as given.
    for (int day = 2; day < 9; ++day)
        expected.append(QStringLiteral("Spurvane-%1.mdb").arg(first.addDays(day).toString(Qt::ISODate)));
    expected.append(QStringLiteral("Spurvane-before-the-trip.mdb"));
    expected.append(QStringLiteral("rodeo-replaced-2020-01-01-000000.mdb"));
    QStringList found = backups.entryList(QDir::Files);
    std::sort(expected.begin(), expected.end());
    std::sort(found.begin(), found.end());
    EXPECT_EQ(found, expected);

    // A second exit the same day keeps the day's copy as it is.
    const QString last = backups.filePath(QStringLiteral("Spurvane-2026-03-09.mdb"));
    // A second run the same day still reports success, but it leaves the file's modification time
    // unchanged and the copy still inspects as Good.
    const QDateTime written = QFileInfo(last).lastModified();
    EXPECT_TRUE(AutomaticBackup::run(QDate(2026, 3, 9)));
    EXPECT_EQ(QFileInfo(last).lastModified(), written);
    const std::unique_ptr<RecordBookArchive> archive = EventsLibrary::createArchive();
    EXPECT_EQ(archive->inspect(last, QString(), nullptr, nullptr), CopyCheck::Good);
}

TEST_F(BackupToolsTest, ShutDownMakesTheDailyCopyTheProgramRegistered)
{
    // Registers the daily copy as the shutdown step. After ShutDown runs once, today's copy must
    // exist and inspect as Good.
    setShutDownBackup([] { AutomaticBackup::run(); });
    ShutDown();
    EXPECT_EQ(env->shutDownCount(), 1);
    const QString today =
        QDir(AutomaticBackup::folder())
            .filePath(QStringLiteral("Spurvane-%1.mdb").arg(QDate::currentDate().toString(Qt::ISODate)));
    EXPECT_EQ(EventsLibrary::createArchive()->inspect(today, QString(), nullptr, nullptr), CopyCheck::Good);
}

TEST_F(BackupToolsTest, RestoreNamesAFileThatCannotBeACopyWithoutAskingForAPassword)
{
    // Each case pairs the bytes written to the chosen file with a phrase the refusal must contain.
    struct Case {
        const char* name;
        QByteArray bytes;
        QString says;
    };
    QByteArray text;
    // Repeats CSV text until it reaches at least 2048 bytes, so length alone cannot reject it and
    // the content must give it away.
    while (text.size() < 2048)
        text += "ContestantID,First name,Last name\r\nC-2,Sean,O'Hara\r\n";
    // The plain database starts with a 16-byte header text and is padded to 1024 bytes. The short
    // file is 300 bytes, and the broken-pages file is 2058 bytes.
    const QList<Case> cases{
        {"a text file", text, "text file"},
        {"a plain database", QByteArray("SQLite format 3") + '\0' + QByteArray(1024 - 16, '\1'), "not encrypted"},
        {"a short file", QByteArray(300, '\xa7'), "shorter than one page"},
        {"a file of broken pages", QByteArray(2048 + 10, '\xa7'), "whole number of pages"},
    };
    for (const Case& c : cases) {
        // Labels any failure with the case name, since all four cases run in one test.
        SCOPED_TRACE(c.name);
        {
            // The inner scope closes the file before the restore reads it.
            QFile file(copyPath());
            ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
            file.write(c.bytes);
        }
        MessageBox::clearRecords();
        FileChooser::setNextChoices({{copyPath(), {}}});
        trigger(QStringLiteral("mnuToolsRestore"));

        // Each of these files is refused before any password prompt, and the book keeps its two
        // contestants.
        EXPECT_TRUE(PasswordPrompt::requests().isEmpty());
        ASSERT_EQ(MessageBox::records().size(), 1);
        const QString refusal = MessageBox::records().first().text;
        EXPECT_TRUE(refusal.startsWith(QStringLiteral("The file cannot be restored: \r\n\r\n")))
            << refusal.toStdString();
        EXPECT_TRUE(refusal.contains(c.says)) << refusal.toStdString();
        EXPECT_EQ(contestantCount(), 2);
    }
}

TEST_F(BackupToolsTest, TheDailyCopyRemovesWhatAKilledCopyLeftBehind)
{
    QDir backups(AutomaticBackup::folder());
    ASSERT_TRUE(backups.mkpath(QStringLiteral(".")));
    // Leftovers from a copy that was killed part-way: the .part file and journal files beside it.
    const QStringList left{QStringLiteral("Spurvane-2026-03-01.mdb.part"),
                           QStringLiteral("Spurvane-2026-03-01.mdb.part-journal"),
                           QStringLiteral("Spurvane-2026-03-01.mdb.part-0123456789abcdef-journal")};
    for (const QString& name : left) {
        QFile file(backups.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(QByteArray(1024, 'j'));
    }
    ASSERT_TRUE(AutomaticBackup::run(QDate(2026, 3, 2)));
    // After one run, only the new day's copy remains; every leftover is removed.
    EXPECT_EQ(backups.entryList(QDir::Files), QStringList{QStringLiteral("Spurvane-2026-03-02.mdb")});
}

TEST_F(BackupToolsTest, CopiesDatedInTheFutureNeverPushTodaysCopyOut)
{
    QDir backups(AutomaticBackup::folder());
    ASSERT_TRUE(backups.mkpath(QStringLiteral(".")));
    // Made while the clock was years ahead: named and stamped in the future.
    const QDateTime future = QDateTime::currentDateTime().addYears(4);
    for (int day = 1; day <= 8; ++day) {
        const QString path =
            backups.filePath(QStringLiteral("Spurvane-2030-01-%1.mdb").arg(day, 2, 10, QLatin1Char('0')));
        ASSERT_TRUE(EventsLibrary::createArchive()->backUp(path, nullptr));
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        ASSERT_TRUE(file.setFileTime(future.addDays(day), QFileDevice::FileModificationTime));
    }
    // Today's copy must survive pruning, even though the future names and timestamps sort after
    // it. The total still equals kKept.
    ASSERT_TRUE(AutomaticBackup::run(QDate::currentDate()));
    const QString todays = QStringLiteral("Spurvane-%1.mdb").arg(QDate::currentDate().toString(Qt::ISODate));
    const QStringList kept = backups.entryList({QStringLiteral("Spurvane-*.mdb")}, QDir::Files);
    EXPECT_TRUE(kept.contains(todays)) << kept.join(u' ').toStdString();
    EXPECT_EQ(kept.size(), AutomaticBackup::kKept);
}

TEST_F(BackupToolsTest, ADailyCopyThatFailsIsLoggedAndTriedAgainAtTheNextStart)
{
    const QDate today(2026, 3, 2);
    QDir backups(AutomaticBackup::folder());
    ASSERT_TRUE(backups.mkpath(QStringLiteral(".")));
    // Something in the way of the day's copy, as a full disk or an unwritable folder would be.
    const QString todays = backups.filePath(QStringLiteral("Spurvane-2026-03-02.mdb"));
    ASSERT_TRUE(QDir().mkpath(todays + QStringLiteral("/in-the-way")));
    QFile::remove(todays);

    // The run reports failure and writes an error.log entry mentioning Daily Copy.
    EXPECT_FALSE(AutomaticBackup::run(today));
    QFile log(env->appFolder().filePath(QStringLiteral("error.log")));
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    const QString logged = QString::fromLocal8Bit(log.readAll());
    EXPECT_TRUE(logged.contains(QStringLiteral("Daily Copy"))) << logged.toStdString();

    // The next start tries again; once the copy is made, the start after that has nothing to do.
    ASSERT_TRUE(QDir(todays).removeRecursively());
    EXPECT_TRUE(AutomaticBackup::retryIfItFailed(today));
    EXPECT_EQ(EventsLibrary::createArchive()->inspect(todays, QString(), nullptr, nullptr), CopyCheck::Good);
    // After a success, a later retry still returns true but makes no copy, so only a recorded
    // failure triggers a new attempt.
    ASSERT_TRUE(QFile::remove(todays));
    EXPECT_TRUE(AutomaticBackup::retryIfItFailed(today));
    EXPECT_FALSE(QFileInfo::exists(todays));
}

TEST_F(BackupToolsTest, TheBackupsFolderIsCreatedOwnerOnly)
{
    ASSERT_FALSE(QFileInfo::exists(AutomaticBackup::folder()));
    // With umask 0, the folder's mode comes only from the code that creates it. The old mask is
    // put back before asserting, so a failure cannot leave it at 0.
    const mode_t before = ::umask(0);
    const bool made = AutomaticBackup::run(QDate(2026, 3, 2));
    ::umask(before);
    ASSERT_TRUE(made);
    struct stat info {};
    ASSERT_EQ(::stat(QFile::encodeName(AutomaticBackup::folder()).constData(), &info), 0);
    // Only the permission bits are compared: read, write and search for the owner, none for group
    // or others.
    EXPECT_EQ(info.st_mode & 0777, 0700u);
}
} // namespace
