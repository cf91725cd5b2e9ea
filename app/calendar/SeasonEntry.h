#pragma once

#include "RecordSet.h"

#include <QDateTime>
#include <QList>
#include <QString>

#include <optional>

// Where an entry stands. The stored texts are the book's own (tblEntries.Status).
enum class EntryStatus { Planned, Entered, DrawnOut, TurnedOut, Ran, Cancelled };

QString entryStatusText(EntryStatus status);
// Nothing for a text that is no status (the comparison is exact, as the table's check is).
std::optional<EntryStatus> entryStatusFromText(const QString& text);

// One entry for the season ahead. Dates not given are invalid QDateTimes.
struct SeasonEntry {
    QString entryID, contestantID, contestant, rodeo, city, associations, eventType;
    QDateTime entriesOpen, entriesClose, deadline, performance;
    bool slack = false;
    QString draw;
    qint64 feeCents = 0;
    QString horse, partner;
    EntryStatus status = EntryStatus::Planned;
    QString notes;
    QString scoreID, feeMoneyID, fineMoneyID, refundMoneyID;
};

// The entries of tblEntries rows, in the rows' order. A status the book should never hold counts as Planned, so
// that such an entry is still reminded of rather than forgotten.
QList<SeasonEntry> seasonEntriesFrom(const RecordSetPtr& rows);
