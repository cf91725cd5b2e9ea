#pragma once

// Library test fixture: a fresh temporary application folder holding its own copy of the installed database,
// the library pointed at it, and a prompt that records every box and answers from a script.

#include "Connection.h"
#include "DatabasePassword.h"
#include "ErrorLog.h"
#include "UserPrompt.h"
#include "rodeo.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

class RecordingPrompt : public UserPrompt {
public:
    struct Box {
        QString text;
        QString title;
        Icon icon;
        Buttons buttons;
        Answer defaultAnswer;
    };

    Answer show(const QString& text, const QString& title, Icon icon, Buttons buttons, Answer defaultAnswer) override
    {
        boxes.append({text, title, icon, buttons, defaultAnswer});
        if (!answers.isEmpty())
            return answers.takeFirst();
        return buttons == Buttons::Ok ? Answer::Ok : defaultAnswer;
    }

    QList<Box> boxes;
    QList<Answer> answers;
};

// Another process holding the record book's lock, as a running program or password change does, until destroyed.
class LockHolder {
public:
    explicit LockHolder(const QString& databasePath)
    {
        m_process.start(QStringLiteral("flock"),
                        {QStringLiteral("-x"), QStringLiteral("-o"), QFileInfo(databasePath).absolutePath(),
                         QStringLiteral("-c"), QStringLiteral("echo held; read end")});
        m_holding = m_process.waitForReadyRead(10000);
    }
    ~LockHolder()
    {
        // The end of its input ends it.
        m_process.closeWriteChannel();
        m_process.waitForFinished();
    }
    bool isHolding() const { return m_holding; }

private:
    QProcess m_process;
    bool m_holding = false;
};

class LibraryTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_folder.isValid());
        ASSERT_TRUE(QDir(m_folder.path()).mkpath(QStringLiteral("events")));
        ASSERT_TRUE(QFile::copy(QStringLiteral(SPURVANE_APP_DIR "/events/rodeo.mdb"), databasePath()));
        QFile::setPermissions(databasePath(), QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        // Settings of this test's own, even when the test program is run by hand outside ctest.
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settingsFolder());
        m_storedPassword = DatabasePassword::read();
        const QString path = m_folder.path();
        overrideApplicationFolderForTesting(&path);
        data = rodeo::create(&prompt);
        ASSERT_TRUE(data);
    }

    void TearDown() override
    {
        overrideApplicationFolderForTesting(nullptr);
        if (DatabasePassword::read() != m_storedPassword)
            DatabasePassword::store(m_storedPassword);
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope,
                           QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation));
    }

    // Stores another password setting; the fixture puts the one from before the test back, whatever happens.
    static void storePassword(const QString& password) { ASSERT_TRUE(DatabasePassword::store(password)); }
    void restorePassword() const { DatabasePassword::store(m_storedPassword); }

    QString folder() const { return m_folder.path(); }
    // Where this test's settings live (as XDG_CONFIG_HOME for a tool started by the test).
    QString settingsFolder() const { return QDir(m_folder.path()).filePath(QStringLiteral("settings")); }
    QString databasePath() const { return QDir(m_folder.path()).filePath(QStringLiteral("events/rodeo.mdb")); }
    QString logPath() const { return QDir(m_folder.path()).filePath(ErrorLog::fileName()); }

    QByteArray logBytes() const { return fileBytes(logPath()); }

    static QByteArray fileBytes(const QString& path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    // Runs a statement straight on the database, bypassing the component (fixtures and checks).
    RecordSetPtr direct(const QString& sql, const QVariantList& values = {})
    {
        Connection connection(databasePath(), DatabasePassword::read());
        RecordSetPtr result;
        EXPECT_TRUE(connection.open()) << connection.lastError().description.toStdString();
        EXPECT_TRUE(connection.execute(sql, values, &result))
            << sql.toStdString() << ": " << connection.lastError().description.toStdString();
        return result;
    }

    QVariant scalar(const QString& sql, const QVariantList& values = {})
    {
        RecordSetPtr rows = direct(sql, values);
        if (!rows || rows->isEmpty())
            return {};
        rows->moveFirst();
        return rows->value(0, 0);
    }

    static QStringList contestantText(const QString& first, const QString& last, const QString& id)
    {
        QStringList text(14);
        text[0] = first;
        text[2] = last;
        text[12] = id;
        text[13] = first + QLatin1Char(' ') + last;
        return text;
    }

    static QStringList ownerText(const QString& first = QStringLiteral("Mary"),
                                 const QString& last = QStringLiteral("O'Neil"))
    {
        QStringList text(20);
        text[0] = first;
        text[2] = last;
        text[3] = QStringLiteral("12 Arena Road");
        text[5] = QStringLiteral("Cody");
        text[6] = QStringLiteral("WY");
        text[7] = QStringLiteral("USA");
        text[9] = QStringLiteral("mary@example.com");
        text[14] = first + QLatin1Char(' ') + last;
        return text;
    }

    static QStringList scoreText(const QString& scoreId, const QString& contestantId, const QString& contestant,
                                 const QString& scoreType = QStringLiteral("Points"))
    {
        QStringList text(13);
        text[0] = contestant;
        text[1] = QStringLiteral("Bull Riding");
        text[2] = QStringLiteral("Cody, WY");
        text[9] = scoreType;
        text[10] = scoreId;
        text[11] = contestantId;
        return text;
    }

    QTemporaryDir m_folder;
    QString m_storedPassword;
    RecordingPrompt prompt;
    std::unique_ptr<rodeo> data;
};
