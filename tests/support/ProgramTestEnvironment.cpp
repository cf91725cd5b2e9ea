/*
 * Turns every test hook of the program on in the constructor and back off in the destructor, so
 * one object brackets one test. The destructor deletes windows first and restores paths and
 * settings last. The add methods fill fixed-size string lists by position and leave the other
 * positions empty. They write those lists through the one data component that rodeo() shares with
 * the program through objRodeo.
 */
#include "ProgramTestEnvironment.h"

#include "SampleOwnerRecord.h"

#include "AppPaths.h"
#include "DesktopLauncher.h"
#include "FileChooser.h"
#include "HelpViewer.h"
#include "MessageBox.h"
#include "ModGlobal.h"
#include "MoneyPrompt.h"
#include "PasswordPrompt.h"
#include "SeasonClock.h"
#include "SingleInstance.h"
#include "_rodeo.h"

#include <QApplication>
#include <QDir>
#include <QPointer>
#include <QSettings>
#include <QStandardPaths>
#include <QWidget>

// Members are built in declaration order, so m_appFolder already exists when the body points the
// settings, the paths and the lock file into it.
ProgramTestEnvironment::ProgramTestEnvironment(TempAppFolder::Database database)
    : m_appFolder(database), m_previousCurrentFolder(QDir::currentPath()), m_shutDownCount(std::make_shared<int>(0))
{
    // Settings of this test's own (the library shares them through QtCore), even when run by hand outside ctest.
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, m_appFolder.filePath(QStringLiteral("settings")));
    AppPaths::setApplicationFolderForTesting(m_appFolder.path());
    AppPaths::setLibraryFolderForTesting(TempAppFolder::buildApplicationFolder());
    SingleInstance::setLockFilePathForTesting(lockFilePath());
    MessageBox::setTestMode(true);
    FileChooser::setTestMode(true);
    PasswordPrompt::setTestMode(true);
    MoneyPrompt::setTestMode(true);
    DesktopLauncher::setRecordingForTesting(true);
    // The counter is a shared_ptr captured by copy, so the hook raises the same int that
    // shutDownCount() reads and never points into a destroyed environment.
    setShutDownExitForTesting([count = m_shutDownCount] { ++*count; });
    // Every reading of the clock is a second later, so each Pause returns after one look.
    setPauseClockForTesting([second = qint64(0)]() mutable { return second++; });
}

ProgramTestEnvironment::~ProgramTestEnvironment()
{
    // Windows first: they may still use the data component while they close.
    QList<QPointer<QWidget>> windows;
    // Only parentless ones: a combo box's popup is a top-level child its box still points to, so deleting it
    // here would leave the box to hide a freed popup when its own window goes.
    for (QWidget* window : QApplication::topLevelWidgets())
        if (!window->parentWidget())
            windows.append(window);
    // QPointer turns null when deleting an earlier window also destroyed this one, and deleting
    // null does nothing, so no window is freed twice.
    for (const QPointer<QWidget>& window : windows)
        delete window.data();
    // The global recordset and objRodeo go after the windows and before the paths are reset, so
    // the next test creates its data component afresh.
    CloseRecordset();
    objRodeo.reset();
    strProcedure.clear();
    // Override cursors stack, so restoring until none is left undoes however many a test left set.
    while (QApplication::overrideCursor())
        QApplication::restoreOverrideCursor();
    setShutDownExitForTesting({});
    setPauseClockForTesting({});
    SeasonClock::setNowForTesting({});
    SingleInstance::setLockFilePathForTesting({});
    DesktopLauncher::setRecordingForTesting(false);
    HelpViewer::resetForTesting();
    MessageBox::setTestMode(false);
    FileChooser::setTestMode(false);
    PasswordPrompt::setTestMode(false);
    MoneyPrompt::setTestMode(false);
    setShutDownBackup({});
    AppPaths::resetForTesting();
    // Settings go back to the standard user configuration location that the constructor replaced.
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope,
                       QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation));
    QDir::setCurrent(m_previousCurrentFolder);
}

std::shared_ptr<_rodeo> ProgramTestEnvironment::rodeo()
{
    // Program code and test share objRodeo, so a component made here is the one the program uses,
    // and the reverse.
    if (!objRodeo)
        objRodeo = NewRodeo();
    return objRodeo;
}

QStringList ProgramTestEnvironment::ownerRecord()
{
    return sampleOwnerRecord();
}

bool ProgramTestEnvironment::addOwner()
{
    const auto data = rodeo();
    // A null component yields false without calling AddConfig.
    return data && data->AddConfig(ownerRecord());
}

bool ProgramTestEnvironment::addContestant(const QString& contestantID, const QString& firstName,
                                           const QString& lastName)
{
    // QStringList(n) holds n empty strings, so only the positions set below carry values; position
    // 12 is the identifier and 13 the full name, e.g. "Casey Tibbs".
    QStringList record(14);
    record[0] = firstName;
    record[2] = lastName;
    record[3] = QStringLiteral("1 Arena Way");
    record[5] = QStringLiteral("Cody");
    record[6] = QStringLiteral("WY");
    record[7] = QStringLiteral("USA");
    record[12] = contestantID;
    record[13] = firstName + QLatin1Char(' ') + lastName;
    const auto data = rodeo();
    return data && data->AddContestant(record).toBool();
}

bool ProgramTestEnvironment::addAddress(const QString& addressID, const QString& firstName, const QString& lastName)
{
    QStringList record(18);
    record[0] = firstName;
    record[2] = lastName;
    record[3] = QStringLiteral("8 Corral Street");
    record[5] = QStringLiteral("Pendleton");
    record[6] = QStringLiteral("OR");
    record[8] = QStringLiteral("USA");
    record[16] = firstName + QLatin1Char(' ') + lastName;
    record[17] = addressID;
    const auto data = rodeo();
    return data && data->AddAddress(record);
}

bool ProgramTestEnvironment::addRun(const Run& run)
{
    QStringList score(12);
    score[0] = run.contestant;
    score[1] = run.eventType;
    score[2] = run.city;
    score[6] = run.horse;
    score[9] = QStringLiteral("Points");
    score[10] = run.scoreID;
    score[11] = run.contestantID;
    const auto data = rodeo();
    // No time value is passed, and the run's date is taken at midnight; points and prize come from
    // the Run as given.
    return data && data->AddScore(score, run.points, 0.0f, run.prize, QDateTime(run.date, QTime(0, 0)));
}

bool ProgramTestEnvironment::addMoney(const QString& moneyID, const QString& contestantID, const QString& contestant,
                                      const QString& category, const QString& city, qint64 cents, const QDate& date)
{
    QStringList money(7);
    money[0] = contestant;
    money[1] = category;
    money[2] = city;
    money[5] = moneyID;
    money[6] = contestantID;
    const auto data = rodeo();
    // The two zeros are the miles and rate arguments, as demo_data's addMoney passes them for an
    // amount that is not mileage.
    return data && data->AddMoney(money, cents, 0, 0, QDateTime(date, QTime(0, 0)));
}

QString ProgramTestEnvironment::lockFilePath() const
{
    // The lock lies inside the temporary folder, so each test has its own and it disappears with
    // the folder.
    return m_appFolder.filePath(QStringLiteral("running.lock"));
}
