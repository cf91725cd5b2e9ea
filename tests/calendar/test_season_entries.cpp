/*
 * Checks how season entries are turned from database data into values: each status to and from its
 * exact text, and rows of an entries record set into SeasonEntry values in row order. The row test
 * builds a RecordSet by hand from the table's 25 column names and a flat list of cells, one full
 * row and one sparse row. It then checks every field of the full row and how nulls in the sparse
 * row come out. A last test covers a null pointer and a set with no rows.
 */
#include "SeasonEntry.h"
#include "SeasonEntryMaker.h"

#include <QVariant>

#include <gtest/gtest.h>

#include <vector>

// Every status is paired with its text, and each pair is checked both ways, so a change on only
// one side fails here.
TEST(SeasonEntryTest, StatusesConvertBothWaysByTheBooksOwnTexts)
{
    const std::vector<std::pair<EntryStatus, QString>> statuses{
        {EntryStatus::Planned, QStringLiteral("Planned")},
        {EntryStatus::Entered, QStringLiteral("Entered")},
        {EntryStatus::DrawnOut, QStringLiteral("Drawn out")},
        {EntryStatus::TurnedOut, QStringLiteral("Turned out")},
        {EntryStatus::Ran, QStringLiteral("Ran")},
        {EntryStatus::Cancelled, QStringLiteral("Cancelled")},
    };
    for (const auto& [status, text] : statuses) {
        EXPECT_EQ(entryStatusText(status), text);
        // The streamed text names the pair that failed.
        EXPECT_EQ(entryStatusFromText(text), status) << text.toStdString();
    }
    // Matching is exact: wrong case, a wrong inner capital, a trailing space, a missing space and
    // an empty string each give no status.
    for (const QString& notAStatus : {QStringLiteral("planned"), QStringLiteral("Drawn Out"), QStringLiteral("Ran "),
                                      QStringLiteral("DrawnOut"), QString()})
        EXPECT_FALSE(entryStatusFromText(notAStatus).has_value()) << notAStatus.toStdString();
}

TEST(SeasonEntryTest, RowsOfTheEntriesTableBecomeEntriesInTheirOrder)
{
    // The columns as the table has them, the cells as the engine hands them over: moments as QDateTime, integers as
    // qint64, NULL as a null QVariant.
    const QStringList columns{"ID",         "EntryID",      "ContestantID",  "Contestant",  "Rodeo",
                              "City",       "Associations", "EventType",     "EntriesOpen", "EntriesClose",
                              "Deadline",   "Performance",  "Slack",         "Draw",        "FeeCents",
                              "Horse",      "Partner",      "Status",        "Notes",       "ScoreID",
                              "FeeMoneyID", "FineMoneyID",  "RefundMoneyID", "AddDate",     "ModDate"};
    // A string-typed QVariant holding no value, so isNull() is true. This is how a NULL cell
    // arrives from the engine.
    const QVariant null(QMetaType(QMetaType::QString));
    // Cells run row after row, 25 per row in the order of the columns above, so these 50 cells
    // make two rows.
    std::vector<QVariant> cells{
        qint64(1),
        "E-1",
        "C-3",
        "Jane Doe",
        "Cody Stampede",
        "Cody",
        "PRCA, WPRA",
        "Barrel Racing",
        at(2027, 5, 1, 8),
        at(2027, 6, 20, 17),
        at(2027, 6, 28, 12),
        at(2027, 7, 3, 19, 30),
        qint64(0),
        "12th",
        qint64(12500),
        "Dusty",
        "Sam Roe",
        "Entered",
        "Bring papers",
        "S-9",
        "M-4",
        "M-5",
        "M-6",
        at(2027, 4, 1),
        at(2027, 4, 2),
        // A slack run with only its day, nothing else given, and a status the book never writes.
        qint64(2),
        "E-2",
        null,
        null,
        "Reno Rodeo",
        null,
        null,
        null,
        null,
        null,
        null,
        at(2027, 6, 18),
        qint64(1),
        null,
        qint64(0),
        null,
        null,
        "Rained out",
        null,
        null,
        null,
        null,
        null,
        at(2027, 4, 1),
        null,
    };
    // seasonEntriesFrom takes the rows through a shared pointer, as it does for sets the engine
    // returns.
    const auto rows = std::make_shared<RecordSet>(columns, std::move(cells));

    const QList<SeasonEntry> entries = seasonEntriesFrom(rows);

    // Two rows in give two entries, in the order the rows were given.
    ASSERT_EQ(entries.size(), 2);
    const SeasonEntry& full = entries.at(0);
    EXPECT_EQ(full.entryID, "E-1");
    EXPECT_EQ(full.contestantID, "C-3");
    EXPECT_EQ(full.contestant, "Jane Doe");
    EXPECT_EQ(full.rodeo, "Cody Stampede");
    EXPECT_EQ(full.city, "Cody");
    EXPECT_EQ(full.associations, "PRCA, WPRA");
    EXPECT_EQ(full.eventType, "Barrel Racing");
    EXPECT_EQ(full.entriesOpen, at(2027, 5, 1, 8));
    EXPECT_EQ(full.entriesClose, at(2027, 6, 20, 17));
    EXPECT_EQ(full.deadline, at(2027, 6, 28, 12));
    EXPECT_EQ(full.performance, at(2027, 7, 3, 19, 30));
    // A Slack cell of 0 becomes false.
    EXPECT_FALSE(full.slack);
    EXPECT_EQ(full.draw, "12th");
    // The fee stays a whole number of cents, 12500 here.
    EXPECT_EQ(full.feeCents, 12500);
    EXPECT_EQ(full.horse, "Dusty");
    EXPECT_EQ(full.partner, "Sam Roe");
    EXPECT_EQ(full.status, EntryStatus::Entered);
    EXPECT_EQ(full.notes, "Bring papers");
    EXPECT_EQ(full.scoreID, "S-9");
    EXPECT_EQ(full.feeMoneyID, "M-4");
    EXPECT_EQ(full.fineMoneyID, "M-5");
    EXPECT_EQ(full.refundMoneyID, "M-6");

    const SeasonEntry& sparse = entries.at(1);
    EXPECT_EQ(sparse.entryID, "E-2");
    // A NULL text cell becomes an empty string.
    EXPECT_TRUE(sparse.contestant.isEmpty());
    // NULL moments become invalid QDateTime values rather than some default date.
    EXPECT_FALSE(sparse.entriesOpen.isValid());
    EXPECT_FALSE(sparse.entriesClose.isValid());
    EXPECT_FALSE(sparse.deadline.isValid());
    // The performance keeps the date-only moment as given.
    EXPECT_EQ(sparse.performance, at(2027, 6, 18));
    // A Slack cell of 1 becomes true.
    EXPECT_TRUE(sparse.slack);
    // The integer 0 in FeeCents comes through as 0.
    EXPECT_EQ(sparse.feeCents, 0);
    // Still reminded of, never dropped.
    EXPECT_EQ(sparse.status, EntryStatus::Planned);
}

// With no rows to read, the result is an empty list, never an error.
TEST(SeasonEntryTest, NoRowSetAndAnEmptyOneGiveNoEntries)
{
    // A null pointer is accepted and gives an empty list.
    EXPECT_TRUE(seasonEntriesFrom(nullptr).isEmpty());
    // A set with a column but no cells has zero rows.
    EXPECT_TRUE(
        seasonEntriesFrom(std::make_shared<RecordSet>(QStringList{"EntryID"}, std::vector<QVariant>{})).isEmpty());
}
