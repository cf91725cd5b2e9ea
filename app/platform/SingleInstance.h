#pragma once

#include <QString>

// Detects a copy of the program that is already running for the same user login: the first copy holds a lock
// file in the user's runtime folder until it ends. A lock left behind by a copy that died is taken over.
class SingleInstance {
public:
    // True when this is the only running copy; the lock is then held until the process ends.
    static bool acquire();
    static void release();
    static QString lockFilePath();

    // Test hook: another lock file, so tests neither meet a running program nor each other.
    static void setLockFilePathForTesting(const QString& path);
};
