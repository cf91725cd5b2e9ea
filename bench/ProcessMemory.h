#pragma once

#include <QByteArray>
#include <QFile>

// The process's memory in MiB, from the kernel's own account.
namespace ProcessMemory {
inline double statusMiB(const char* key)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0.0;
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith(key))
            return line.mid(qstrlen(key)).trimmed().split(' ').first().toDouble() / 1024.0;
    }
    return 0.0;
}

// Resident now.
inline double residentMiB()
{
    return statusMiB("VmRSS:");
}

// The most the process has held resident so far.
inline double peakResidentMiB()
{
    return statusMiB("VmHWM:");
}
} // namespace ProcessMemory
