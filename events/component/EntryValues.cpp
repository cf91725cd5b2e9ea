/*
 * Prepares one season entry for storing in tblEntries. check gathers the refusals in a ValueCheck,
 * and values lists the stored form in the order of kEntryColumns. insertSql and insertValues wrap
 * both, with the row's EntryID first and AddDate last. Text is trimmed of spaces, absent dates and
 * links become typed NULLs, and an empty status becomes the first of
 * DatabaseSchema::entryStatuses. contestantAllowed asks the open connection whether the entry may
 * name its contestant.
 */
#include "EntryValues.h"

#include "Connection.h"
#include "DatabaseSchema.h"
#include "RodeoValues.h"
#include "ValueCheck.h"

using namespace RodeoValues;

namespace {
// The number of the library's refusals of a value, as ValueCheck gives them.
constexpr qint32 kInvalidArgument = 5;

QVariant nullText()
{
    // A null value typed as text, rather than an untyped null.
    return QVariant(QMetaType(QMetaType::QString));
}

// A link to another record: none is stored as NULL, so that "not linked" is one thing.
QVariant storedLink(const QString& value)
{
    const QVariant stored = textValue(value);
    // A value of spaces only counts as none, since textValue trims it first.
    return stored.toString().isEmpty() ? nullText() : stored;
}

// A date not given is stored as NULL.
QVariant storedDate(const QDateTime& value)
{
    return value.isValid() ? QVariant(ValueCheck::storedMoment(value)) : nullText();
}

QString storedStatus(const QString& status)
{
    const QString trimmed = status.trimmed();
    // Used by both check and values, so an empty or blank status passes oneOf and is stored as
    // that same first status.
    return trimmed.isEmpty() ? DatabaseSchema::entryStatuses().first() : trimmed;
}

// Twenty-one columns, and values must yield its items in exactly this order.
const QStringList kEntryColumns{
    "ContestantID", "Contestant", "Rodeo",       "City",    "Associations", "EventType",   "EntriesOpen",
    "EntriesClose", "Deadline",   "Performance", "Slack",   "Draw",         "FeeCents",    "Horse",
    "Partner",      "Status",     "Notes",       "ScoreID", "FeeMoneyID",   "FineMoneyID", "RefundMoneyID"};

} // namespace

ValueCheck EntryValues::check(const _rodeo::EntryRow& entry)
{
    ValueCheck check;
    check.given(QStringLiteral("contestantID"), entry.contestantID)
        .given(QStringLiteral("rodeo"), entry.rodeo)
        .optionalDate(QStringLiteral("entriesOpen"), entry.entriesOpen)
        .optionalDate(QStringLiteral("entriesClose"), entry.entriesClose)
        .optionalDate(QStringLiteral("deadline"), entry.deadline)
        .optionalDate(QStringLiteral("performance"), entry.performance)
        .amount(QStringLiteral("feeCents"), entry.feeCents, _rodeo::kMostCents)
        // The table's lengths, said here in words rather than as the engine's failed check.
        .length(QStringLiteral("contestantID"), entry.contestantID, 35)
        .length(QStringLiteral("contestant"), entry.contestant, 71)
        .length(QStringLiteral("rodeo"), entry.rodeo, 100)
        .length(QStringLiteral("city"), entry.city, 35)
        .length(QStringLiteral("associations"), entry.associations, 100)
        .length(QStringLiteral("eventType"), entry.eventType, 50)
        .length(QStringLiteral("draw"), entry.draw, 50)
        .length(QStringLiteral("horse"), entry.horse, 35)
        .length(QStringLiteral("partner"), entry.partner, 35)
        .length(QStringLiteral("notes"), entry.notes, 254)
        .oneOf(QStringLiteral("status"), storedStatus(entry.status), DatabaseSchema::entryStatuses());
    return check;
}

QVariantList EntryValues::values(const _rodeo::EntryRow& entry)
{
    // slack is stored as 1 or 0, and feeCents is stored as given.
    return {textValue(entry.contestantID),
            textValue(entry.contestant),
            textValue(entry.rodeo),
            textValue(entry.city),
            textValue(entry.associations),
            textValue(entry.eventType),
            storedDate(entry.entriesOpen),
            storedDate(entry.entriesClose),
            storedDate(entry.deadline),
            storedDate(entry.performance),
            entry.slack ? 1 : 0,
            textValue(entry.draw),
            entry.feeCents,
            textValue(entry.horse),
            textValue(entry.partner),
            storedStatus(entry.status),
            textValue(entry.notes),
            storedLink(entry.scoreID),
            storedLink(entry.feeMoneyID),
            storedLink(entry.fineMoneyID),
            storedLink(entry.refundMoneyID)};
}

const QStringList& EntryValues::columns()
{
    return kEntryColumns;
}

QString EntryValues::insertSql()
{
    // Two places beyond the columns, for EntryID and AddDate: 21 + 2 gives 23 question marks.
    const QStringList places(kEntryColumns.size() + 2, QStringLiteral("?"));
    return QStringLiteral("INSERT INTO tblEntries (EntryID, %1, AddDate) VALUES (%2);")
        .arg(kEntryColumns.join(QStringLiteral(", ")), places.join(QStringLiteral(", ")));
}

QVariantList EntryValues::insertValues(const _rodeo::EntryRow& entry, const QString& entryID)
{
    return QVariantList{textValue(entryID)} + values(entry) + QVariantList{now()};
}

bool EntryValues::contestantAllowed(Connection& connection, const _rodeo::EntryRow& entry,
                                    std::optional<EngineError>* refusal)
{
    bool read = false;
    // ?1 is bound once and used twice. The query yields 1 when the contestant is in tblContestants
    // or is already the one this entry stores, and 0 otherwise.
    const QVariant found =
        single(connection,
               QStringLiteral("SELECT EXISTS (SELECT 1 FROM tblContestants WHERE ContestantID = ?1) OR "
                              "EXISTS (SELECT 1 FROM tblEntries WHERE EntryID = ?2 AND ContestantID = ?1);"),
               {textValue(entry.contestantID), textValue(entry.entryID)}, &read);
    // refusal is written only here, so it must point to a value in this case. A failed read
    // returns false and leaves refusal untouched.
    if (read && found.toLongLong() == 0)
        *refusal = EngineError{kInvalidArgument,
                               QStringLiteral("The contestant %1 is not one of the record book's contestants.")
                                   .arg(entry.contestantID.trimmed())};
    return read && found.toLongLong() != 0;
}
