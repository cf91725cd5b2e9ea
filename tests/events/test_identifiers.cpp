// New identifiers on a book whose counters were lowered behind the program's back: each one handed out is free.
#include "LibraryFixture.h"

namespace {
// Fills the book with five more contestants, ten scores for C-6, three addresses and three money
// rows, then lowers every counter, so plain counting would hand out an identifier a row already
// holds.
class LoweredCounterTest : public LibraryTest {
protected:
    void SetUp() override
    {
        LibraryTest::SetUp();
        // If the base setup failed there is nothing to fill, so the rest is skipped.
        if (HasFatalFailure())
            return;
        for (int n = 2; n <= 6; ++n) {
            ASSERT_TRUE(data->AddContestant(
                                contestantText(QStringLiteral("Rider%1").arg(n), "Hara", QStringLiteral("C-%1").arg(n)))
                            .toBool());
        }
        const QDateTime day(QDate(2025, 6, 1), QTime(0, 0));
        for (int n = 1; n <= 10; ++n)
            ASSERT_TRUE(data->AddScore(scoreText(QStringLiteral("S-%1").arg(n), "C-6", "Rider6 Hara"), n, 0, 0, day));
        for (int n = 1; n <= 3; ++n) {
            ASSERT_TRUE(
                data->AddAddress(addressText(QStringLiteral("A-%1").arg(n), QStringLiteral("Friend%1").arg(n))));
            ASSERT_TRUE(data->AddMoney(moneyText(QStringLiteral("M-%1").arg(n)), 100 * n, 0, 0, day));
        }
        // Every counter lowered to 1: the engine's sequences, and the highest row numbers scores and addresses
        // count from (the others moved below zero), so that each next identifier is one a row holds.
        direct(QStringLiteral("UPDATE sqlite_sequence SET seq = 1;"));
        // Scores and addresses count from their highest ID. All IDs are made negative and the one
        // that was 1 is restored: scores 1..10 become 1, -2..-10, so the highest is 1 and the next
        // count, S-2, is held.
        for (const QString& table : {QStringLiteral("tblScores"), QStringLiteral("tblAddressBook")}) {
            direct(QStringLiteral("UPDATE %1 SET ID = -ID;").arg(table));
            direct(QStringLiteral("UPDATE %1 SET ID = 1 WHERE ID = -1;").arg(table));
        }
    }

    // The identifier the add forms make from a Fetch answer.
    static QString identifierFrom(const QString& prefix, const RecordSetPtr& counter, const QString& field)
    {
        // A null or empty answer fails the check and yields an empty identifier instead of reading
        // a field.
        EXPECT_TRUE(counter && !counter->isEOF());
        if (!counter || counter->isEOF())
            return {};
        const qlonglong highest = counter->field(field).toLongLong();
        // A highest of 0 gives 1, otherwise one more: "S-" with a highest of 7 gives "S-8".
        return prefix + QString::number(highest == 0 ? 1 : highest + 1);
    }

    // Slot 0 is the first name, 2 the last name, 16 the full name and 17 the identifier.
    static QStringList addressText(const QString& id, const QString& first)
    {
        QStringList text(18);
        text[0] = first;
        text[2] = QStringLiteral("Lee");
        text[16] = first + QStringLiteral(" Lee");
        text[17] = id;
        return text;
    }

    // Seven slots: contestant name, category, the identifier at 5 and the contestant identifier at
    // 6.
    static QStringList moneyText(const QString& id)
    {
        QStringList text(7);
        text[0] = QStringLiteral("Rider6 Hara");
        text[1] = QStringLiteral("Fuel");
        text[5] = id;
        text[6] = QStringLiteral("C-6");
        return text;
    }

    // Table and column names go into the SQL text; only the identifier is bound.
    int rowsWith(const QString& table, const QString& column, const QString& id)
    {
        return scalar(QStringLiteral("SELECT count(*) FROM %1 WHERE %2 = ?").arg(table, column), {id}).toInt();
    }
};

TEST_F(LoweredCounterTest, EachAddOperationGetsAnIdentifierNoRowHolds)
{
    const QDateTime day(QDate(2025, 7, 1), QTime(0, 0));

    // Each Fetch answer becomes an identifier and is checked against the rows before the add. The
    // contestant's is also checked against scores, whose rows name contestants.
    const QString contestant = identifierFrom("C-", data->FetchContestantID(), "NewContestantID");
    EXPECT_EQ(rowsWith("tblContestants", "ContestantID", contestant), 0) << contestant.toStdString();
    EXPECT_EQ(rowsWith("tblScores", "ContestantID", contestant), 0) << contestant.toStdString();
    ASSERT_TRUE(data->AddContestant(contestantText("New", "Comer", contestant)).toBool());
    EXPECT_EQ(rowsWith("tblContestants", "ContestantID", contestant), 1);
    // The other contestants and the ten scores of C-6 are as they were.
    EXPECT_EQ(scalar("SELECT count(*) FROM tblContestants WHERE FName LIKE 'Rider%'").toInt(), 5);
    EXPECT_EQ(
        scalar("SELECT count(*) FROM tblScores WHERE ContestantID = 'C-6' AND Contestant = 'Rider6 Hara'").toInt(), 10);

    const QString score = identifierFrom("S-", data->FetchScoreID(), "NewScoreID");
    EXPECT_EQ(rowsWith("tblScores", "ScoreID", score), 0) << score.toStdString();
    ASSERT_TRUE(data->AddScore(scoreText(score, contestant, "New Comer"), 50, 0, 0, day));
    EXPECT_EQ(rowsWith("tblScores", "ScoreID", score), 1);

    const QString address = identifierFrom("A-", data->FetchAddressID(), "NewAddressID");
    EXPECT_EQ(rowsWith("tblAddressBook", "AddressID", address), 0) << address.toStdString();
    ASSERT_TRUE(data->AddAddress(addressText(address, "Newer")));
    EXPECT_EQ(rowsWith("tblAddressBook", "AddressID", address), 1);

    const QString money = identifierFrom("M-", data->FetchMoneyID(), "NewMoneyID");
    EXPECT_EQ(rowsWith("tblMoney", "MoneyID", money), 0) << money.toStdString();
    ASSERT_TRUE(data->AddMoney(moneyText(money), 999, 0, 0, day));
    EXPECT_EQ(rowsWith("tblMoney", "MoneyID", money), 1);
}

TEST_F(LoweredCounterTest, ABatchGivesEveryRowAnIdentifierNoOtherRowHolds)
{
    // Each case pairs a batch table with a count of identifiers held by more than one row, so zero
    // means the batch handed out only free ones.
    const struct {
        _rodeo::BatchTable table;
        const char* name;
        QString sql;
    } cases[] = {
        {_rodeo::BatchTable::Contestants, "contestants",
         "SELECT count(*) FROM (SELECT ContestantID FROM tblContestants GROUP BY ContestantID HAVING count(*) > 1)"},
        {_rodeo::BatchTable::Addresses, "addresses",
         "SELECT count(*) FROM (SELECT AddressID FROM tblAddressBook GROUP BY AddressID HAVING count(*) > 1)"},
        {_rodeo::BatchTable::Money, "money",
         "SELECT count(*) FROM (SELECT MoneyID FROM tblMoney GROUP BY MoneyID HAVING count(*) > 1)"},
        {_rodeo::BatchTable::Entries, "entries",
         "SELECT count(*) FROM (SELECT EntryID FROM tblEntries GROUP BY EntryID HAVING count(*) > 1)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        _rodeo::EntryRow entry;
        entry.contestantID = QStringLiteral("C-6");
        entry.contestant = QStringLiteral("Rider6 Hara");
        // The setup adds no entries, so entries get three held rows and a lowered counter here.
        if (c.table == _rodeo::BatchTable::Entries) {
            // Entries the book holds, behind a counter lowered as the others are.
            for (int n = 1; n <= 3; ++n) {
                entry.rodeo = QStringLiteral("Held%1").arg(n);
                ASSERT_TRUE(data->AddEntry(entry));
            }
            direct(QStringLiteral("UPDATE sqlite_sequence SET seq = 1 WHERE name = 'tblEntries';"));
        }
        QList<_rodeo::BatchRow> rows;
        for (int n = 0; n < 4; ++n) {
            _rodeo::BatchRow row;
            if (c.table == _rodeo::BatchTable::Contestants) {
                // Rows carry empty identifiers, leaving the batch to assign every one.
                row.strText = contestantText(QStringLiteral("Batch%1").arg(n), "Ray", QString());
            } else if (c.table == _rodeo::BatchTable::Addresses) {
                row.strText = addressText(QString(), QStringLiteral("Batch%1").arg(n));
            } else if (c.table == _rodeo::BatchTable::Entries) {
                row.entry = entry;
                row.entry.rodeo = QStringLiteral("Batch%1").arg(n);
            } else {
                row.strText = moneyText(QString());
                row.amountCents = 100;
                row.datDate = QDateTime(QDate(2025, 7, 1), QTime(0, 0));
            }
            rows << row;
        }
        ASSERT_TRUE(data->AddBatch(c.table, rows, {}));
        EXPECT_EQ(scalar(c.sql).toInt(), 0);
    }
    // The ten scores of C-6 still belong to it after all four batches.
    EXPECT_EQ(
        scalar("SELECT count(*) FROM tblScores WHERE ContestantID = 'C-6' AND Contestant = 'Rider6 Hara'").toInt(), 10);
}
} // namespace
