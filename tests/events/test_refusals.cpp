// Values the data component must not store: a value array shorter than the operation reads, numbers that are
// not finite, dates that are invalid or outside the years 100 to 9999. Each is refused in the operation's own
// failure form and nothing reaches the database.

#include "LibraryFixture.h"

#include <QRegularExpression>
#include <QTimeZone>

#include <algorithm>
#include <cctype>
#include <functional>
#include <limits>
#include <ostream>

namespace {
// A table of calls that should be refused is run through one parameterized test. Each case is a
// lambda that makes a single call on the fixture's data object. The test snapshots all four
// written tables before and after the call and checks for exactly one error prompt, its message,
// the recorded function name and the log file. Two further tests check the accepted edges of the
// same rules, and that dates with an offset are stored in local time.
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInfinity = std::numeric_limits<float>::infinity();

// resize drops every entry from index size onward. For example, a 15-entry owner list cut to 14
// loses only its last entry, which is one short of what AddConfig reads in the boundary test
// below.
QStringList shortened(QStringList text, int size)
{
    text.resize(size);
    return text;
}

// A valid date well inside the accepted range, so the only thing wrong with a case is the value it
// is meant to test.
QDateTime day()
{
    return QDateTime(QDate(2026, 7, 4), QTime(0, 0));
}

// Only indices 0, 2, 16 and 17 are filled, and the identifier sits at index 17. Cutting the list
// to 17 therefore removes exactly the identifier, while 18 keeps it.
QStringList addressText(const QString& id)
{
    QStringList text(18);
    text[0] = QStringLiteral("Ann");
    text[2] = QStringLiteral("Lee");
    text[16] = QStringLiteral("Ann Lee");
    text[17] = id;
    return text;
}

// One row of the case table. name labels the test, operation is the text expected in the message,
// in strFunction and in the log line, and logged says whether a log file and line are expected at
// all.
struct RefusalCase {
    const char* name;
    const char* operation;
    bool logged;
    // The refusal's number: 9 short array, 6 number not finite, 5 date refused.
    int number;
    std::function<bool(rodeo&)> call;
};

// Google Test finds this overload by argument lookup and prints only the case name when a case
// fails, not the lambda.
void PrintTo(const RefusalCase& refusal, std::ostream* out)
{
    *out << refusal.name;
}

// The using declarations put these helpers in the public section, so the case table, which lives
// outside the class, can call them through RefusalTest.
class RefusalTest : public LibraryTest, public ::testing::WithParamInterface<RefusalCase> {
public:
    using LibraryTest::contestantText;
    using LibraryTest::ownerText;
    using LibraryTest::scoreText;

protected:
    // Seeds one config, contestant C-1, address A-1 and score S-1 so that the Update cases have
    // existing rows to aim at.
    void SetUp() override
    {
        LibraryTest::SetUp();
        ASSERT_TRUE(data->AddConfig(ownerText("Mary", "Ames")));
        ASSERT_TRUE(data->AddContestant(contestantText("Sean", "Hara", "C-1")).toBool());
        ASSERT_TRUE(data->AddAddress(addressText("A-1")));
        ASSERT_TRUE(data->AddScore(scoreText("S-1", "C-1", "Sean Hara"), 70, 0, 0, day()));
        // No prompt may exist yet, so any box seen later was raised by the refused call.
        ASSERT_TRUE(prompt.boxes.isEmpty());
        // Removing the log here means the log checks see only what the refused call wrote.
        QFile::remove(logPath());
    }

    // Every row of every table the operations write, as text.
    QStringList everything()
    {
        QStringList rows;
        for (const char* table : {"tblConfig", "tblContestants", "tblAddressBook", "tblScores"}) {
            // Ordering by rowid keeps the row order stable, so two snapshots compare equal exactly
            // when no row was added, removed or changed. A null set adds no rows for that table.
            RecordSetPtr set = direct(QStringLiteral("SELECT * FROM %1 ORDER BY rowid").arg(table));
            for (int row = 0; set && row < set->rowCount(); ++row) {
                QStringList cells;
                for (int column = 0; column < set->columnCount(); ++column)
                    cells << set->value(row, column).toString();
                rows << QString::fromLatin1(table) + QLatin1Char(':') + cells.join(QLatin1Char('|'));
            }
        }
        return rows;
    }
};

const QList<RefusalCase>& refusalCases()
{
    // Built once and kept as a function-local static. ValuesIn copies the cases when the suite is
    // created.
    static const QList<RefusalCase> cases = {
        {"AddConfig short", "AddConfig", true, 9,
         [](rodeo& r) { return r.AddConfig(shortened(RefusalTest::ownerText("Ann", "Lee"), 14)); }},
        {"UpdateConfig short", "UpdateConfig", true, 9,
         [](rodeo& r) { return r.UpdateConfig(shortened(RefusalTest::ownerText("Bob", "Lee"), 14)); }},
        {"AddContestant empty", "AddContestant", true, 9, [](rodeo& r) { return r.AddContestant({}).toBool(); }},
        {"AddContestant without identifier", "AddContestant", true, 9,
         [](rodeo& r) {
             // 12 entries is one fewer than the 13 that AddContestant accepts in the boundary
             // test.
             return r.AddContestant(shortened(RefusalTest::contestantText("A", "B", "C-9"), 12)).toBool();
         }},
        {"UpdateContestant without display name", "UpdateContestant", true, 9,
         [](rodeo& r) { return r.UpdateContestant(shortened(RefusalTest::contestantText("X", "Y", "C-1"), 13)); }},
        {"AddAddress without identifier", "AddAddress", true, 9,
         [](rodeo& r) { return r.AddAddress(shortened(addressText("A-9"), 17)); }},
        {"UpdateAddressBook without identifier", "UpdateAddressBook", true, 9,
         [](rodeo& r) { return r.UpdateAddressBook(shortened(addressText("A-1"), 17)); }},
        {"AddScore without contestant identifier", "AddScore", false, 9,
         [](rodeo& r) {
             // 11 entries is one fewer than the 12 that AddScore and UpdateScores accept.
             // UpdateScores cases pass the contestant identifier first and the existing score S-1
             // second.
             return r.AddScore(shortened(RefusalTest::scoreText("S-9", "C-1", "A B"), 11), 1, 0, 0, day());
         }},
        {"UpdateScores without score identifier", "UpdateScores", false, 9,
         [](rodeo& r) {
             return r.UpdateScores(shortened(RefusalTest::scoreText("C-1", "S-1", "X Y"), 11), 1, 0, 0, day());
         }},
        {"AddScore NaN points", "AddScore", false, 6,
         [](rodeo& r) { return r.AddScore(RefusalTest::scoreText("S-9", "C-1", "A B"), kNaN, 0, 0, day()); }},
        {"AddScore infinite time", "AddScore", false, 6,
         [](rodeo& r) { return r.AddScore(RefusalTest::scoreText("S-9", "C-1", "A B"), 0, kInfinity, 0, day()); }},
        {"AddScore negative infinite prize", "AddScore", false, 6,
         [](rodeo& r) { return r.AddScore(RefusalTest::scoreText("S-9", "C-1", "A B"), 1, 0, -kInfinity, day()); }},
        {"UpdateScores NaN prize", "UpdateScores", false, 6,
         [](rodeo& r) { return r.UpdateScores(RefusalTest::scoreText("C-1", "S-1", "X Y"), 1, 0, kNaN, day()); }},
        {"AddScore invalid date", "AddScore", false, 5,
         [](rodeo& r) { return r.AddScore(RefusalTest::scoreText("S-9", "C-1", "A B"), 1, 0, 0, QDateTime()); }},
        {"AddScore year 99", "AddScore", false, 5,
         [](rodeo& r) {
             // Year 99 is one below the accepted range.
             return r.AddScore(RefusalTest::scoreText("S-9", "C-1", "A B"), 1, 0, 0,
                               QDateTime(QDate(99, 12, 31), QTime(0, 0)));
         }},
        {"UpdateScores year 10000", "UpdateScores", false, 5,
         [](rodeo& r) {
             // Year 10000 is one above the accepted range.
             return r.UpdateScores(RefusalTest::scoreText("C-1", "S-1", "X Y"), 1, 0, 0,
                                   QDateTime(QDate(10000, 1, 1), QTime(0, 0)));
         }},
    };
    return cases;
}

TEST_P(RefusalTest, IsReportedInTheOperationsFormAndStoresNothing)
{
    const RefusalCase& refusal = GetParam();
    const QStringList before = everything();

    // The refused call must report failure in its own return form, which for AddContestant is the
    // converted variant.
    EXPECT_FALSE(refusal.call(*data));

    EXPECT_EQ(everything(), before);
    // Exactly one prompt is allowed, so a refusal that raised two boxes also fails here.
    ASSERT_EQ(prompt.boxes.size(), 1);
    const RecordingPrompt::Box& box = prompt.boxes.first();
    EXPECT_EQ(box.title, QStringLiteral("Events"));
    EXPECT_EQ(box.icon, UserPrompt::Icon::Error);
    EXPECT_EQ(box.buttons, UserPrompt::Buttons::Ok);
    // The regex's \r\n matches a CR LF pair. For AddConfig short the pattern is ^ERROR # 9, a
    // blank line, any one line, the library line, then Function: AddConfig$.
    const QString expected = QStringLiteral("^ERROR # %1\\r\\n\\r\\n.+\\r\\nIn the Dynamic Link Library\\r\\n"
                                            "Function: %2$")
                                 .arg(refusal.number)
                                 .arg(QString::fromLatin1(refusal.operation));
    EXPECT_TRUE(QRegularExpression(expected).match(box.text).hasMatch()) << box.text.toStdString();
    EXPECT_EQ(data->strFunction(), QString::fromLatin1(refusal.operation));
    // Cases marked not logged must neither write the line nor create the file.
    EXPECT_EQ(logBytes().contains(QByteArray(refusal.operation) + " - DLL Function\r\n"), refusal.logged);
    EXPECT_EQ(QFile::exists(logPath()), refusal.logged);
}

INSTANTIATE_TEST_SUITE_P(Operations, RefusalTest, ::testing::ValuesIn(refusalCases()),
                         [](const ::testing::TestParamInfo<RefusalCase>& info) {
                             // Test names may hold only letters, digits and underscores, so
                             // AddScore NaN points becomes AddScore_NaN_points.
                             std::string name = info.param.name;
                             std::replace_if(
                                 name.begin(), name.end(), [](char c) { return !std::isalnum(c); }, '_');
                             return name;
                         });

// The boundary: an array exactly as long as the operation reads is enough, and the last day of year 9999 and
// the first of year 100 are dates like any other.
TEST_F(LibraryTest, ArraysOfExactlyTheReadLengthAndDatesAtTheEndsOfTheRangeAreStored)
{
    // At 15 entries AddConfig succeeds, while the refusal case with 14 fails, so 15 is the exact
    // length read.
    ASSERT_TRUE(data->AddConfig(shortened(ownerText("Mary", "Ames"), 15)));
    EXPECT_TRUE(data->UpdateConfig(shortened(ownerText("Mary", "Bell"), 15)));
    EXPECT_TRUE(data->AddContestant(shortened(contestantText("Sean", "Hara", "C-1"), 13)).toBool());
    EXPECT_TRUE(data->UpdateContestant(shortened(contestantText("Sean", "Hill", "C-1"), 14)));
    EXPECT_TRUE(data->AddAddress(shortened(addressText("A-1"), 18)));
    EXPECT_TRUE(data->UpdateAddressBook(shortened(addressText("A-1"), 18)));
    EXPECT_TRUE(data->AddScore(shortened(scoreText("S-1", "C-1", "Sean Hill"), 12), 1, 0, 0,
                               QDateTime(QDate(9999, 12, 31), QTime(0, 0))));
    // This updates the S-1 row just added, so the checks below read the updated values: points -2
    // and the first day of year 100.
    EXPECT_TRUE(data->UpdateScores(shortened(scoreText("C-1", "S-1", "Sean Hill"), 12), -2, 0, 0,
                                   QDateTime(QDate(100, 1, 1), QTime(0, 0))));
    EXPECT_TRUE(prompt.boxes.isEmpty());
    EXPECT_EQ(scalar("SELECT LName FROM tblContestants WHERE ContestantID = 'C-1'").toString(), QStringLiteral("Hill"));
    // Concatenating with the empty string makes SQLite return the stored text, which shows the
    // year padded to four digits.
    EXPECT_EQ(scalar("SELECT EventDate || '' FROM tblScores").toString(), QStringLiteral("0100-01-01T00:00:00"));
    EXPECT_DOUBLE_EQ(scalar("SELECT PointScore FROM tblScores").toDouble(), -2.0);
}

// A moment given with an offset or in UTC is stored as the same instant in local time, in the one form every
// stored moment has, so that comparing stored moments as text stays right.
TEST_F(LibraryTest, DatesWithAnOffsetAreStoredAsLocalTimeInTheFixedForm)
{
    // About 31 days and 2 hours ago, a little outside the 31-day window.
    const QDateTime instant = QDateTime::currentDateTime().addDays(-31).addSecs(-2 * 3600);
    // Far ahead of UTC: its own wall-clock reading is later than the local one.
    const QDateTime farEast = instant.toOffsetFromUtc(14 * 3600);
    ASSERT_TRUE(data->AddScore(scoreText("S-1", "C-1", "A B"), 1, 0, 0, farEast));
    // The same instant is given once with a +14 hour offset and once in UTC, and both must store
    // the same local text.
    ASSERT_TRUE(data->AddScore(scoreText("S-2", "C-1", "A B"), 1, 0, 0, instant.toUTC()));

    const QString local = instant.toLocalTime().toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss"));
    const QRegularExpression fixedForm(QStringLiteral("^\\d{4}-\\d\\d-\\d\\dT\\d\\d:\\d\\d:\\d\\d$"));
    for (const char* id : {"S-1", "S-2"}) {
        // The concatenation again returns the stored text rather than a converted value.
        const QString stored = scalar("SELECT EventDate || '' FROM tblScores WHERE ScoreID = ?", {id}).toString();
        EXPECT_TRUE(fixedForm.match(stored).hasMatch()) << stored.toStdString();
        EXPECT_EQ(stored, local) << id;
    }
    // More than 31 days ago, whatever offset it was given with.
    ASSERT_TRUE(data->ValidateData(4));
    EXPECT_EQ(data->ValidateData(4)->rowCount(), 0);
    EXPECT_TRUE(prompt.boxes.isEmpty());
}
} // namespace
