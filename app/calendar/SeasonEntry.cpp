/*
 * Reads tblEntries rows from a RecordSet into SeasonEntry values, and converts statuses to and
 * from their stored texts through one table. EntryColumns looks up every column index once per
 * record set, and those indexes are then used for each row. A negative index reads as a null
 * value, so its field stays an empty string, zero, false or an invalid date. Status texts that
 * match none in the table become Planned.
 */
#include "SeasonEntry.h"

#include <QVariant>

#include <array>
#include <utility>

namespace {
// Both conversions scan this table in order. Each of the six statuses appears once, so the two
// conversions undo each other.
const std::array<std::pair<EntryStatus, const char*>, 6> kStatusTexts{{
    {EntryStatus::Planned, "Planned"},
    {EntryStatus::Entered, "Entered"},
    {EntryStatus::DrawnOut, "Drawn out"},
    {EntryStatus::TurnedOut, "Turned out"},
    {EntryStatus::Ran, "Ran"},
    {EntryStatus::Cancelled, "Cancelled"},
}};

// The columns of tblEntries, found once per record set.
struct EntryColumns {
    explicit EntryColumns(const RecordSet& rows)
        : entryID(rows.columnIndex(QStringLiteral("EntryID"))),
          contestantID(rows.columnIndex(QStringLiteral("ContestantID"))),
          contestant(rows.columnIndex(QStringLiteral("Contestant"))), rodeo(rows.columnIndex(QStringLiteral("Rodeo"))),
          city(rows.columnIndex(QStringLiteral("City"))),
          associations(rows.columnIndex(QStringLiteral("Associations"))),
          eventType(rows.columnIndex(QStringLiteral("EventType"))),
          entriesOpen(rows.columnIndex(QStringLiteral("EntriesOpen"))),
          entriesClose(rows.columnIndex(QStringLiteral("EntriesClose"))),
          deadline(rows.columnIndex(QStringLiteral("Deadline"))),
          performance(rows.columnIndex(QStringLiteral("Performance"))),
          slack(rows.columnIndex(QStringLiteral("Slack"))), draw(rows.columnIndex(QStringLiteral("Draw"))),
          feeCents(rows.columnIndex(QStringLiteral("FeeCents"))), horse(rows.columnIndex(QStringLiteral("Horse"))),
          partner(rows.columnIndex(QStringLiteral("Partner"))), status(rows.columnIndex(QStringLiteral("Status"))),
          notes(rows.columnIndex(QStringLiteral("Notes"))), scoreID(rows.columnIndex(QStringLiteral("ScoreID"))),
          feeMoneyID(rows.columnIndex(QStringLiteral("FeeMoneyID"))),
          fineMoneyID(rows.columnIndex(QStringLiteral("FineMoneyID"))),
          refundMoneyID(rows.columnIndex(QStringLiteral("RefundMoneyID")))
    {
    }
    int entryID, contestantID, contestant, rodeo, city, associations, eventType;
    int entriesOpen, entriesClose, deadline, performance;
    int slack, draw, feeCents, horse, partner, status, notes;
    int scoreID, feeMoneyID, fineMoneyID, refundMoneyID;
};

QVariant cell(const RecordSet& rows, int row, int column)
{
    // With a negative index, text() gives an empty string and toLongLong() gives 0.
    return column < 0 ? QVariant() : rows.value(row, column);
}

QString text(const RecordSet& rows, int row, int column)
{
    return cell(rows, row, column).toString();
}

// NULL, or anything that is no moment, is a date not given.
QDateTime moment(const RecordSet& rows, int row, int column)
{
    const QVariant value = cell(rows, row, column);
    if (value.isNull())
        return {};
    // A value that is a bare date becomes local midnight of that day, which the calendar code
    // treats as a day without a time.
    if (value.typeId() == QMetaType::QDate)
        return value.toDate().startOfDay();
    return value.toDateTime();
}

SeasonEntry entryAt(const RecordSet& rows, const EntryColumns& columns, int row)
{
    SeasonEntry entry;
    entry.entryID = text(rows, row, columns.entryID);
    entry.contestantID = text(rows, row, columns.contestantID);
    entry.contestant = text(rows, row, columns.contestant);
    entry.rodeo = text(rows, row, columns.rodeo);
    entry.city = text(rows, row, columns.city);
    entry.associations = text(rows, row, columns.associations);
    entry.eventType = text(rows, row, columns.eventType);
    entry.entriesOpen = moment(rows, row, columns.entriesOpen);
    entry.entriesClose = moment(rows, row, columns.entriesClose);
    entry.deadline = moment(rows, row, columns.deadline);
    entry.performance = moment(rows, row, columns.performance);
    // Any nonzero number counts as slack; a null value reads as 0, so false.
    entry.slack = cell(rows, row, columns.slack).toLongLong() != 0;
    entry.draw = text(rows, row, columns.draw);
    entry.feeCents = cell(rows, row, columns.feeCents).toLongLong();
    entry.horse = text(rows, row, columns.horse);
    entry.partner = text(rows, row, columns.partner);
    // A null or empty Status column reads as "", which matches no text, so the entry counts as
    // Planned.
    entry.status = entryStatusFromText(text(rows, row, columns.status)).value_or(EntryStatus::Planned);
    entry.notes = text(rows, row, columns.notes);
    entry.scoreID = text(rows, row, columns.scoreID);
    entry.feeMoneyID = text(rows, row, columns.feeMoneyID);
    entry.fineMoneyID = text(rows, row, columns.fineMoneyID);
    entry.refundMoneyID = text(rows, row, columns.refundMoneyID);
    return entry;
}
} // namespace

QString entryStatusText(EntryStatus status)
{
    for (const auto& [known, text] : kStatusTexts) {
        if (known == status)
            return QString::fromLatin1(text);
    }
    // Reached only for a value outside the table; entryStatusText then gives an empty string.
    return {};
}

std::optional<EntryStatus> entryStatusFromText(const QString& text)
{
    for (const auto& [status, known] : kStatusTexts) {
        // The match is case-sensitive, so "planned" gives nullopt.
        if (text == QLatin1String(known))
            return status;
    }
    return std::nullopt;
}

QList<SeasonEntry> seasonEntriesFrom(const RecordSetPtr& rows)
{
    QList<SeasonEntry> entries;
    // A null pointer gives an empty list.
    if (!rows)
        return entries;
    // Column indexes are found once, before the row loop, and then used for every row.
    const EntryColumns columns(*rows);
    entries.reserve(rows->rowCount());
    for (int row = 0; row < rows->rowCount(); ++row)
        entries.append(entryAt(*rows, columns, row));
    return entries;
}
