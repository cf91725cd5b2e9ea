#pragma once

#include "TempAppFolder.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <memory>

class _rodeo;

// Everything one program test needs, set up in the constructor and undone in the destructor (see ProgramTest.h).
class ProgramTestEnvironment {
public:
    explicit ProgramTestEnvironment(TempAppFolder::Database database = TempAppFolder::Database::Copied);
    ~ProgramTestEnvironment();
    ProgramTestEnvironment(const ProgramTestEnvironment&) = delete;
    ProgramTestEnvironment& operator=(const ProgramTestEnvironment&) = delete;

    TempAppFolder& appFolder() { return m_appFolder; }

    // objRodeo, created from the library when it is not set yet; nullptr when the library cannot make one.
    std::shared_ptr<_rodeo> rodeo();

    // Writes the owner record (and with it the owner's contestant entry SV-01), as the owner form would.
    bool addOwner();
    static QStringList ownerRecord();
    // Writes a contestant with the given identifier ("C-7") and names.
    bool addContestant(const QString& contestantID, const QString& firstName, const QString& lastName);
    // Writes an address book entry with the given identifier ("A-3") and names.
    bool addAddress(const QString& addressID, const QString& firstName, const QString& lastName);
    // One run of a contestant ("S-1" of "C-1", "Casey Tibbs"): points in an event type at a city, on a horse when
    // one is given, with its prize in dollars.
    struct Run {
        QString scoreID;
        QString contestantID;
        QString contestant;
        QString eventType;
        QString city;
        QString horse;
        float points = 0;
        float prize = 0;
        QDate date;
    };
    bool addRun(const Run& run);
    // One money entry of a contestant in a category, in cents.
    bool addMoney(const QString& moneyID, const QString& contestantID, const QString& contestant,
                  const QString& category, const QString& city, qint64 cents, const QDate& date);

    // How often ShutDown ran (it returns to the caller during tests).
    int shutDownCount() const { return *m_shutDownCount; }
    // The lock file that marks a running copy of the program for this test.
    QString lockFilePath() const;

private:
    TempAppFolder m_appFolder;
    QString m_previousCurrentFolder;
    std::shared_ptr<int> m_shutDownCount;
};
