#pragma once

#include <QString>

// Keeps a password change and the recovery of an interrupted one from running at the same time: an exclusive
// lock on the folder that holds the database file. The system drops it when its holder ends, even when killed.
class ChangeLock {
public:
    explicit ChangeLock(const QString& databasePath);
    ~ChangeLock();
    ChangeLock(const ChangeLock&) = delete;
    ChangeLock& operator=(const ChangeLock&) = delete;

    // Answers false at once when someone else holds the lock (or the folder cannot be opened).
    bool tryAcquire();
    bool isHeld() const { return m_fd >= 0; }

private:
    QString m_folder;
    int m_fd = -1;
};
