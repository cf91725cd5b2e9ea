#pragma once

#include "RecordSet.h"
#include "_rodeo.h"

#include <QDateTime>
#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

// The entries for the season ahead in a spreadsheet file: the columns an import reads (those of an exported file,
// the fee in dollars and cents), how each row is checked, and the entry it adds.
namespace EntryCsv {
enum Field {
    Contestant,
    ContestantID,
    Rodeo,
    City,
    Associations,
    EventType,
    EntriesOpen,
    EntriesClose,
    Deadline,
    Performance,
    Slack,
    Draw,
    Fee,
    Horse,
    Partner,
    Status,
    Notes,
    ScoreID,
    FeeMoneyID,
    FineMoneyID,
    RefundMoneyID
};

const QStringList& fieldNames();
// The longest text the field's column takes.
int maxLength(int field);

// A date as the export writes it ("2027-07-04", "2027-07-04 19:30:00") or in the short form the forms show, with
// or without a time ("19:30", "7:30 PM"): a day alone is its midnight. An invalid QDateTime for an empty text,
// nothing for a text that is no date.
std::optional<QDateTime> readMoment(const QString& text);
// "0" or "1" as exported, or "no"/"yes", "false"/"true"; empty is 0.
std::optional<bool> readSlack(const QString& text);

// What an entries file's links may name: the book's score and money entries, less those an entry of the book
// links to already ("score S-3" or "money M-7", with that entry's identifier).
struct Links {
    QSet<QString> scoreIDs;
    QSet<QString> moneyIDs;
    QHash<QString, QString> linkedBy;
};
// From the identifiers of the book's scores and money entries (ValidateData) and its entries.
Links linksOf(const RecordSetPtr& scoreIDs, const RecordSetPtr& moneyIDs, const RecordSetPtr& entries);

// Links met in the file so far: each record a row links to, with the first row that names it.
using LinksMet = QHash<QString, int>;

// Finds a row's contestant in the book, filling in the book's name or the identifier found by the name; false for
// one the book does not have.
using ContestantFinder = std::function<bool(QString* name, QString* id)>;

// Checks a row as the entry form and the data library would, and against the book: the contestant one of its own, the
// rodeo given, dates that can be stored with entries closing no later than the performance, a fee of 0 or more, a
// listed status (then in its listed spelling, Planned when none is given), texts within their columns, and links only
// to the book's score and money entries that no other entry, in the book or earlier in the file, links to already.
// problem is told each problem.
void checkRow(QStringList* values, const ContestantFinder& findContestant, const Links& links, LinksMet* met,
              int rowNumber, const std::function<void(const QString& problem)>& problem);

// The entry a checked row adds, its identifier left for the batch to give.
_rodeo::EntryRow entryOf(const QStringList& values);
} // namespace EntryCsv
