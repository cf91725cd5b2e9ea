#pragma once

#include "RecordSet.h"

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>
#include <memory>

class Connection;

// The data component's interface. Every read and write of the record book goes through it. Members are in the
// order of the component's published interface: the six state members first, then the operations.
// Array arguments (strText) are only read; Add/Update operations never change them.
class _rodeo {
public:
    // The largest amount the book takes, either way, on every way in: 999,999,999.99. With it, no sum of the
    // rows a book can hold comes near the limit of a 64-bit integer.
    static constexpr qint64 kMostCents = 99999999999LL;

    virtual ~_rodeo() = default;

    // State members.
    virtual std::shared_ptr<Connection> conDataBase() const = 0;
    virtual void setConDataBase(std::shared_ptr<Connection> connection) = 0;
    virtual QString strFunction() const = 0;
    virtual void setStrFunction(const QString& value) = 0;
    virtual qint32 lngNumber() const = 0;
    virtual void setLngNumber(qint32 value) = 0;
    virtual QString strDescription() const = 0;
    virtual void setStrDescription(const QString& value) = 0;
    virtual qint16 intFileNum() const = 0;
    virtual void setIntFileNum(qint16 value) = 0;
    virtual QString strConnect() const = 0;
    virtual void setStrConnect(const QString& value) = 0;

    // Operations.
    virtual bool AddConfig(const QStringList& strText) = 0;
    virtual bool AddEvent(const QStringList& strText) = 0;
    virtual bool UpdateEvent(const QStringList& strText) = 0;
    virtual bool AddAddress(const QStringList& strText) = 0;
    virtual bool UpdateAddressBook(const QStringList& strText) = 0;
    virtual bool DeleteAddress(const QString& strID) = 0;
    virtual RecordSetPtr LoadConfig() = 0;
    virtual RecordSetPtr LoadAddressBook() = 0;
    virtual RecordSetPtr LoadScores() = 0;
    virtual RecordSetPtr LoadEvents() = 0;
    virtual RecordSetPtr LoadContestants() = 0;
    // A variant holding a boolean.
    virtual QVariant AddContestant(const QStringList& strText) = 0;
    virtual bool UpdateContestant(const QStringList& strText) = 0;
    virtual bool DeleteContestant(const QString& strID) = 0;
    virtual bool UpdateConfig(const QStringList& strText) = 0;
    virtual bool AddScore(const QStringList& strText, float sngPointScore, float sngTimeScore, float sngAwardAmount,
                          const QDateTime& datDate) = 0;
    virtual bool UpdateScores(const QStringList& strText, float sngPointScore, float sngTimeScore, float sngAwardAmount,
                              const QDateTime& datDate) = 0;
    virtual bool DeleteScore(const QString& strID) = 0;
    virtual RecordSetPtr FetchScoreID() = 0;
    virtual bool AddBlank(const QStringList& strText, const QString& strID) = 0;
    virtual bool UpdateBlank(const QStringList& strText, const QString& strID) = 0;
    virtual RecordSetPtr FetchLocationID() = 0;
    virtual RecordSetPtr FetchContestantID() = 0;
    virtual RecordSetPtr FetchAddressID() = 0;
    // The identifiers of the rows of a kind: 1 scores, 2 contestants, 3 address book, 4 scores of the last 31
    // days, 5 money entries, 6 entries for the season ahead (EntryID).
    virtual RecordSetPtr ValidateData(quint8 bytType) = 0;
    virtual QString Clean(const QString& strText) const = 0;

    // Record book version: brings an older book up to the current version (see SchemaUpgrade). False, after
    // telling the user, when the book is of a newer version or could not be upgraded; it is left as it was. A book
    // that cannot be read at all answers true: the next read reports why.
    virtual bool UpgradeDatabase() = 0;

    // Money entries. strText: 0 contestant, 1 category, 2 city, 3 linked score identifier, 4 notes,
    // 5 money identifier, 6 contestant identifier. Amounts in whole cents; miles and the rate (tenths of a cent
    // per mile) only for mileage, 0 otherwise.
    virtual bool AddMoney(const QStringList& strText, qint64 amountCents, qint32 miles, qint32 rateTenthCents,
                          const QDateTime& datDate) = 0;
    virtual bool UpdateMoney(const QStringList& strText, qint64 amountCents, qint32 miles, qint32 rateTenthCents,
                             const QDateTime& datDate) = 0;
    virtual bool DeleteMoney(const QString& strID) = 0;
    virtual RecordSetPtr LoadMoney() = 0;
    virtual RecordSetPtr LoadMoneyCategories() = 0;
    // The highest counter ever given to a money entry, as NewMoneyID.
    virtual RecordSetPtr FetchMoneyID() = 0;
    // Settings stored in the book: Name and Value.
    virtual RecordSetPtr LoadSettings() = 0;
    // Replaces every stored setting by these names and values, in one transaction.
    virtual bool SaveSettings(const QStringList& names, const QStringList& values) = 0;

    // Horses: every spelling of the scores' Horse field that is not blank, as Horse, with its number of scores,
    // as Runs.
    virtual RecordSetPtr LoadHorses() = 0;
    // Gives every score whose Horse is exactly one of the spellings the new name, all in one transaction.
    virtual bool RenameHorse(const QStringList& spellings, const QString& newName) = 0;

    // Later additions, after the published members so that those keep their places.

    // The lists read a stretch at a time. bytList names the table: 1 scores, 2 contestants, 3 address book, 4 money
    // entries. Up to lngCount whole rows stored after the row whose ID is lngAfterID (0: from the first), in their
    // stored order, the ID column included; an empty set past the last row; nothing for an unknown list.
    // A list's stretches share one connection, opened by its first stretch, so that a long list does not pay for
    // opening the book and reading its schema again with every stretch. It holds no lock between stretches, and
    // closes when a stretch comes back short, when a read fails, or with EndListChunks.
    // bytList 5: the entries for the season ahead.
    virtual RecordSetPtr LoadListChunk(quint8 bytList, qint64 lngAfterID, qint32 lngCount) = 0;
    // Closes the connection of a list read that stopped before its last stretch; harmless when none is open.
    virtual void EndListChunks() = 0;
    // Whether ValidateData(bytType) would return any row, without reading them all; false for an unknown kind or
    // a failed read.
    virtual bool HasRecords(quint8 bytType) = 0;
    // Every contestant's ContestantID and Contestant (the name) only, ordered by name regardless of case, equal
    // names in their stored order.
    virtual RecordSetPtr LoadContestantNames() = 0;

    // Entries for the season ahead (tblEntries). Dates not given are invalid QDateTimes, stored as NULL.
    struct EntryRow {
        QString entryID, contestantID, contestant, rodeo, city, associations, eventType;
        QDateTime entriesOpen, entriesClose, deadline, performance;
        bool slack = false;
        QString draw;
        qint64 feeCents = 0;
        QString horse, partner, status, notes;
        QString scoreID, feeMoneyID, fineMoneyID, refundMoneyID;
    };

    // Many new rows of one table at once, as an import adds them.
    enum class BatchTable { Contestants, Addresses, Money, Entries, Scores };
    struct BatchRow {
        // As the table's Add operation takes it; the new identifier's place is filled in here from the table's
        // counter, as the add forms make it.
        QStringList strText;
        // Money entries only, as AddMoney takes them.
        qint64 amountCents = 0;
        qint32 miles = 0;
        qint32 rateTenthCents = 0;
        QDateTime datDate;
        // Entries only, as AddEntry takes it (strText unused); its entryID is filled in from the counter.
        EntryRow entry;
        // Scores only, as AddScoreExact takes them; amountCents holds the prize (may be negative, within
        // ±kMostCents). A score's row needs its ContestantID: only AddScoreBatch links one by name.
        float pointScore = 0;
        float timeScore = 0;
    };
    // Adds every row in one transaction: all of them, or none when a row is refused, the write fails or progress
    // answers false (a cancel, which is not reported). progress, when given, is told now and then how many rows
    // are in so far, and once more with all of them before the commit.
    virtual bool AddBatch(BatchTable table, const QList<BatchRow>& rows,
                          const std::function<bool(qsizetype)>& progress) = 0;
    // The same with the rows handed over one at a time, so that a batch of any size is never held whole: next is
    // asked total times to fill in the next row, each checked as it comes; answering false abandons the batch
    // (nothing is added, and it is not reported, as a cancel).
    virtual bool AddBatchRows(BatchTable table, qsizetype total, const std::function<bool(BatchRow* row)>& next,
                              const std::function<bool(qsizetype)>& progress) = 0;

    // Scores with their prize money exact to the cent, as the score forms save them: what AddScore and
    // UpdateScores take, but the prize in whole cents, stored as cents / 100 so that every cent up to
    // 999,999,999.99 reads back as it was given. A prize beyond that, either way, is refused.
    virtual bool AddScoreExact(const QStringList& strText, float sngPointScore, float sngTimeScore, qint64 awardCents,
                               const QDateTime& datDate) = 0;
    virtual bool UpdateScoresExact(const QStringList& strText, float sngPointScore, float sngTimeScore,
                                   qint64 awardCents, const QDateTime& datDate) = 0;
    // The money entries that name this score as the one they pay for (tblMoney.ScoreID), in their stored order:
    // MoneyID, EntryDate, Category and AmountCents.
    virtual RecordSetPtr LoadScoreMoney(const QString& strScoreID) = 0;

    // Entries for the season ahead (tblEntries): the row defined with the batches, which add them too.
    virtual bool AddEntry(const EntryRow& entry) = 0;
    virtual bool UpdateEntry(const EntryRow& entry) = 0; // by entryID; links kept as given
    virtual bool DeleteEntry(const QString& strID) = 0;  // asks "Delete this Entry Record?" like the others
    virtual RecordSetPtr LoadEntries() = 0;              // SELECT * FROM tblEntries ORDER BY ID
    virtual RecordSetPtr FetchEntryID() = 0;             // answer column NewEntryID, like FetchMoneyID
    // The score an entry became: adds the score (as AddScoreExact takes it) and sets the entry's Status to 'Ran'
    // and its ScoreID, in one transaction; refused when the entry already has a score.
    virtual bool RecordEntryResult(const QString& entryID, const QStringList& scoreText, float sngPointScore,
                                   float sngTimeScore, qint64 awardCents, const QDateTime& datDate) = 0;
    // Money an entry cost or brought back: adds the money entry (as AddMoney takes it) and links it to the entry
    // in one transaction; refused (false, nothing added, no message) when that link is already filled, so a fee is
    // never recorded twice.
    enum class EntryMoney { Fee, Fine, Refund };
    virtual bool AddEntryMoney(const QString& entryID, EntryMoney kind, const QStringList& moneyText,
                               qint64 amountCents, const QDateTime& datDate) = 0;

    // Scores brought in from a spreadsheet, with the contestants they name that the book lacks, in ONE
    // transaction: first every new contestant (strText as AddContestant takes it, 13 values; its identifier,
    // index 12, is filled in from the contestants' counter), then `total` scores asked of `next` (strText as
    // AddScoreExact takes it: 0 contestant, 1 event type, 2 city, 3 animal, 4 place, 5 other award, 6 horse,
    // 7 partner, 8 notes, 9 "Points" or "Time", 10 ScoreID (filled in from the scores' counter), 11 ContestantID;
    // pointScore, timeScore, amountCents = the prize in cents, datDate). A score whose ContestantID is empty takes
    // the identifier of the new contestant whose name (as the book composes it from first and last name) equals
    // its contestant (index 0), letter case and surrounding blanks aside, and that contestant's name as the book
    // holds it. A score naming none of them, or a name two new contestants share, or a ContestantID the book
    // lacks, is refused with a message and nothing is added. Progress and cancel as AddBatchRows, counting scores.
    virtual bool AddScoreBatch(const QList<QStringList>& newContestants, qsizetype total,
                               const std::function<bool(BatchRow* row)>& next,
                               const std::function<bool(qsizetype)>& progress) = 0;
};
