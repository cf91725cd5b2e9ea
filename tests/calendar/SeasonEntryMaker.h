#pragma once

#include "SeasonEntry.h"

#include <QDate>
#include <QDateTime>
#include <QTime>

// Entries as the tests need them: an identifier, a status and the dates that matter, the rest filled in plainly.
inline QDateTime at(int year, int month, int day, int hour = 0, int minute = 0)
{
    return QDateTime(QDate(year, month, day), QTime(hour, minute));
}

struct EntryDates {
    QDateTime close;
    QDateTime deadline;
    QDateTime performance;
    bool slack = false;
};

inline SeasonEntry makeEntry(const QString& entryID, EntryStatus status, const EntryDates& dates)
{
    SeasonEntry entry;
    entry.entryID = entryID;
    entry.contestantID = QStringLiteral("C-1");
    entry.contestant = QStringLiteral("Jane Doe");
    entry.rodeo = QStringLiteral("Cody Stampede");
    entry.city = QStringLiteral("Cody");
    entry.eventType = QStringLiteral("Barrel Racing");
    entry.entriesClose = dates.close;
    entry.deadline = dates.deadline;
    entry.performance = dates.performance;
    entry.slack = dates.slack;
    entry.status = status;
    return entry;
}
