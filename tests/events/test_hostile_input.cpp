/*
 * Checks that text passed in as field values is stored as data and never run as SQL, and that
 * column length limits hold. One test sends each awkward string through every add and update and
 * reads the columns back. A parameterised test fills one address column to its limit and then one
 * character past it. A last test checks the length limit on score notes. Values are read back with
 * the fixture's scalar queries, which bind identifiers to '?' placeholders.
 */
#include "LibraryFixture.h"

namespace {
// Values that must be stored exactly (after trimming blanks and dropping NULs), never interpreted.
const QStringList kHostileValues{
    QStringLiteral("O'Brien"),
    QStringLiteral("''; DROP TABLE tblContestants; --"),
    QStringLiteral("\"quoted\""),
    QStringLiteral("a;b;c"),
    QStringLiteral("SELECT * FROM tblConfig"),
    QStringLiteral("1 OR 1=1"),
    QStringLiteral("Jos\u00e9 Nu\u00f1ez"),
    QStringLiteral("\u6f22\u5b57"),
    QStringLiteral("\U0001F920 rider"),
    QStringLiteral("  padded  "),
    QString(QStringLiteral("nul") + QChar(u'\0') + QStringLiteral("inside")),
    QString(35, QLatin1Char('x')),
};

// This gives the value the library is expected to keep: NULs removed first, then leading and
// trailing spaces only, so tabs survive. "  padded  " becomes "padded"; "nul", NUL, "inside"
// becomes "nulinside".
QString expectedStored(const QString& value)
{
    QString stored = value;
    stored.remove(QChar(u'\0'));
    while (stored.startsWith(QLatin1Char(' ')))
        stored.remove(0, 1);
    while (stored.endsWith(QLatin1Char(' ')))
        stored.chop(1);
    return stored;
}

TEST_F(LibraryTest, HostileValuesAreStoredExactlyThroughEveryAddAndUpdate)
{
    // The config row is added so UpdateConfig has a row to change. The table count is taken first
    // so that a value run as SQL, dropping or creating a table, would show.
    ASSERT_TRUE(data->AddConfig(ownerText()));
    const int tablesBefore = scalar("SELECT count(*) FROM sqlite_master WHERE type = 'table'").toInt();
    int n = 1;
    for (const QString& value : kHostileValues) {
        SCOPED_TRACE(value.toStdString());
        // n starts at 1 and is raised before use, so identifiers run C-2, C-3 and on, clear of the
        // fixture's rows.
        const QString id = QStringLiteral("C-%1").arg(++n);
        QStringList contestant = contestantText(value, QStringLiteral("Last"), id);
        // Slot 5 is read back as City, so the value lands in both first name and city.
        contestant[5] = value;
        ASSERT_TRUE(data->AddContestant(contestant).toBool());
        EXPECT_EQ(scalar("SELECT FName FROM tblContestants WHERE ContestantID = ?", {id}).toString(),
                  expectedStored(value));
        EXPECT_EQ(scalar("SELECT City FROM tblContestants WHERE ContestantID = ?", {id}).toString(),
                  expectedStored(value));

        QStringList renamed = contestantText(QStringLiteral("First"), value, id);
        // Only the first 20 characters of the value go into slot 13, next to the fixed first name.
        renamed[13] = QStringLiteral("First ") + value.left(20);
        ASSERT_TRUE(data->UpdateContestant(renamed));
        EXPECT_EQ(scalar("SELECT LName FROM tblContestants WHERE ContestantID = ?", {id}).toString(),
                  expectedStored(value));

        // Address arrays have 18 slots with the identifier last. The value goes into slots 0 and
        // 12, then slot 2 before the update, and slot 2 is read back as LName.
        QStringList address(18);
        address[0] = value;
        address[12] = value;
        address[17] = QStringLiteral("A-%1").arg(n);
        ASSERT_TRUE(data->AddAddress(address));
        address[2] = value;
        ASSERT_TRUE(data->UpdateAddressBook(address));
        EXPECT_EQ(scalar("SELECT LName FROM tblAddressBook WHERE AddressID = ?", {address[17]}).toString(),
                  expectedStored(value));

        QStringList score = scoreText(QStringLiteral("S-%1").arg(n), id, QStringLiteral("First Last"));
        // Slot 8 of a score is read back as Notes; slot 10 is its identifier.
        score[8] = value;
        ASSERT_TRUE(data->AddScore(score, 1, 0, 0, QDateTime::currentDateTime()));
        EXPECT_EQ(scalar("SELECT Notes FROM tblScores WHERE ScoreID = ?", {score[10]}).toString(),
                  expectedStored(value));

        QStringList owner = ownerText(value, QStringLiteral("Owner"));
        owner[14] = value;
        ASSERT_TRUE(data->UpdateConfig(owner));
        EXPECT_EQ(scalar("SELECT FName FROM tblConfig").toString(), expectedStored(value));
    }
    // After every value there is no box, the table count is unchanged, there is one contestant per
    // value plus the fixture's, and the fixture's apostrophe-bearing row is intact.
    EXPECT_TRUE(prompt.boxes.isEmpty());
    EXPECT_EQ(scalar("SELECT count(*) FROM sqlite_master WHERE type = 'table'").toInt(), tablesBefore);
    EXPECT_EQ(scalar("SELECT count(*) FROM tblContestants").toInt(), kHostileValues.size() + 1);
    EXPECT_EQ(scalar("SELECT Contestant FROM tblContestants WHERE ContestantID = 'SV-01'").toString(),
              QStringLiteral("Mary O'Neil"));
}

// column only names the case in test output; index is the slot in the 18-value address array;
// limit is the longest length the column takes.
struct LimitCase {
    const char* column;
    int index;
    int limit;
};

class ColumnLimitTest : public LibraryTest, public ::testing::WithParamInterface<LimitCase> {};

TEST_P(ColumnLimitTest, ValuesAtTheLimitFitAndOneMoreIsRefusedWithoutTouchingOtherRows)
{
    QStringList address(18);
    address[0] = QStringLiteral("Keep");
    address[17] = QStringLiteral("A-1");
    ASSERT_TRUE(data->AddAddress(address));

    QStringList atLimit(18);
    // The at-limit value is made of é, which takes two bytes in UTF-8, yet it must still fit.
    atLimit[GetParam().index] = QString(GetParam().limit, QChar(u'\u00e9'));
    atLimit[17] = QStringLiteral("A-2");
    ASSERT_TRUE(data->AddAddress(atLimit));

    QStringList over = atLimit;
    over[GetParam().index] += QLatin1Char('x');
    over[17] = QStringLiteral("A-3");
    // One character more is refused both as a new row and as an update of A-1. Each refusal shows
    // a box with the engine's CHECK message and is logged, while A-1 keeps "Keep".
    EXPECT_FALSE(data->AddAddress(over));
    over[17] = QStringLiteral("A-1");
    EXPECT_FALSE(data->UpdateAddressBook(over));
    ASSERT_EQ(prompt.boxes.size(), 2);
    EXPECT_TRUE(prompt.boxes[0].text.contains(QStringLiteral("CHECK constraint failed")));
    EXPECT_EQ(scalar("SELECT count(*) FROM tblAddressBook").toInt(), 2);
    EXPECT_EQ(scalar("SELECT FName FROM tblAddressBook WHERE AddressID = 'A-1'").toString(), QStringLiteral("Keep"));
    EXPECT_TRUE(logBytes().contains("AddAddress - DLL Function"));
    EXPECT_TRUE(logBytes().contains("UpdateAddressBook - DLL Function"));
}

INSTANTIATE_TEST_SUITE_P(Columns, ColumnLimitTest,
                         ::testing::Values(LimitCase{"FName", 0, 35}, LimitCase{"Zip", 7, 35},
                                           LimitCase{"Email", 12, 65}, LimitCase{"Twitter", 13, 45},
                                           LimitCase{"FullName", 16, 71}),
                         [](const auto& info) { return std::string(info.param.column); });

TEST_F(LibraryTest, NotesHoldTwoHundredFiftyFourCharacters)
{
    // 254 characters are accepted and 255 refused. The second add uses its own identifier, S-2, so
    // only the length can make it fail.
    QStringList score = scoreText(QStringLiteral("S-1"), QStringLiteral("C-1"), QStringLiteral("A B"));
    score[8] = QString(254, QLatin1Char('n'));
    EXPECT_TRUE(data->AddScore(score, 1, 0, 0, QDateTime::currentDateTime()));
    score[8] += QLatin1Char('n');
    score[10] = QStringLiteral("S-2");
    EXPECT_FALSE(data->AddScore(score, 1, 0, 0, QDateTime::currentDateTime()));
    EXPECT_EQ(scalar("SELECT count(*) FROM tblScores").toInt(), 1);
}
} // namespace
