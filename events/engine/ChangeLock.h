#pragma once

#include <QString>

// One writer of the record book file at a time: an exclusive lock on the folder that holds the database file,
// taken by the password change, the recovery of an interrupted one, a restore, the daily copy and the program for
// as long as it runs. The system drops it when its holder ends, even when killed. Within one process the lock is
// shared: the program holds it from its start, and its own restore and daily copy run under it.
class ChangeLock {
public:
    explicit ChangeLock(const QString& databasePath);
    ~ChangeLock();
    ChangeLock(const ChangeLock&) = delete;
    ChangeLock& operator=(const ChangeLock&) = delete;

    // Answers false at once when another process holds the lock (or the folder cannot be opened).
    bool tryAcquire();
    bool isHeld() const { return m_held; }

private:
    QString m_folder;
    bool m_held = false;
};
