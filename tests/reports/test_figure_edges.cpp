// The statistics at their edges, read back from the reports as printed: prize money taken to whole cents by one
// rule, rows without a date counted in the season "Undated", one line per contestant under the name the book
// holds now, a horse's times only within one event type, and the vehicle's costs counted once.

#include "ReportTestData.h"

#include "BuddyLabel.h"
#include "Connection.h"
#include "DataReport.h"
#include "DatabasePassword.h"
#include "HorseRecords.h"
#include "MessageBox.h"
#include "ProgramTest.h"
#include "ReportFormat.h"
#include "ReportWindow.h"
#include "ReportWindows.h"
#include "SeasonCalendar.h"
#include "SeasonMoney.h"
#include "SeasonPickedReport.h"
#include "frmOptions.h"
#include "rptSeasonEarnings.h"
#include "rptSeasonMoney.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>

#include <gtest/gtest.h>

#include <limits>
#include <memory>

namespace {
// The contestant IDs and the name text stored on each row. Each test gives addContestant the same
// first and last name for these IDs, so the stored and current names agree until a test renames
// someone.
const QString kWadeID = QStringLiteral("C-2");
const QString kWade = QStringLiteral("Wade Harlan");
const QString kAmyID = QStringLiteral("C-3");
const QString kAmy = QStringLiteral("Amy Adams");
// Both Barrel Racing and Breakaway Roping are timed. The horse test depends on them being two
// different event types.
const QString kBulls = QStringLiteral("Bull Riding");
const QString kBarrels = QStringLiteral("Barrel Racing");
const QString kBreakaway = QStringLiteral("Breakaway Roping");

// A date as the book may hold it: a moment, none (NULL), empty text, or text that is no date.
QVariant on(int year, int month, int day)
{
    // Midnight, so the stored moment has no time part and only the date decides the season.
    return QDateTime(QDate(year, month, day), QTime(0, 0));
}
// Each of these gives a row an undated date in a different stored form. UndatedTest spreads them
// across Wade's rows, and SeasonCalendarUndated checks all three against the season rule.
const QVariant kNoDate;
const QVariant kEmptyDate = QString();
const QVariant kNotADate = QStringLiteral("someday");

// One tblScores row as add(Score) writes it. A positive time makes it a Time score, otherwise a
// Points score. The award is in dollars as a double, which the reports take to cents.
struct Score {
    QString contestantID;
    QString contestant;
    QString eventType;
    double points = 0;
    double time = 0;
    double award = 0;
    // A QVariant rather than a QDateTime, so a row can hold NULL, empty text or text that is no
    // date.
    QVariant date;
    QString horse;
    QString place;
};

// One tblMoney row. When miles is above zero, add(Money) ignores cents and derives the amount from
// the miles.
struct Money {
    QString contestantID;
    QString contestant;
    QString category;
    qint64 cents = 0;
    QVariant date;
    // Zero means the row is not a mileage row; add then binds the Miles and RateTenthCents columns
    // as NULL.
    int miles = 0;
};

// Every item of the picker, in its order.
QStringList entries(const QComboBox* picker)
{
    // A null picker gives an empty list, because the loop condition tests the pointer before each
    // count() call.
    QStringList texts;
    for (int index = 0; picker && index < picker->count(); ++index)
        texts.append(picker->itemText(index));
    return texts;
}

// Counts non-overlapping occurrences. The tests use it to check that a heading such as "Wade
// Harland Season" opens exactly the expected number of season blocks.
int count(const QString& text, const QString& part)
{
    return static_cast<int>(text.count(part));
}

// Fixture that writes rows straight into the book and opens report windows on them. m_scores and
// m_money number the row IDs S-1, S-2… and M-1, M-2… within one test.
class FigureEdgesTest : public ProgramTest {
protected:
    void TearDown() override
    {
        // The data source shared by the report windows is released before the base teardown runs.
        ReportWindows::releaseDataSource();
        ProgramTest::TearDown();
    }

    // Straight through the engine, with bound values: the data library's operations take a date and a prize as
    // a single-precision number, and these rows are what an older book or an import may hold.
    void write(const QString& sql, const QVariantList& values)
    {
        // A new connection is opened for each write. ASSERT inside a void helper only returns from
        // the helper, so a failed write is recorded and the test carries on.
        Connection connection(env->appFolder().filePath(QStringLiteral("events/rodeo.mdb")), DatabasePassword::read());
        ASSERT_TRUE(connection.open());
        ASSERT_TRUE(connection.execute(sql, values)) << connection.lastError().description.toStdString();
    }

    void add(const Score& score)
    {
        // Every row is written with the city "Cody". The score type is chosen from the time, so a
        // row with time 0 counts as a Points score whatever its points.
        write(QStringLiteral("INSERT INTO tblScores (ScoreID, ContestantID, Contestant, EventType, City, Horse, Place, "
                             "ScoreType, PointScore, TimeScore, AwardAmount, EventDate) "
                             "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?);"),
              {QStringLiteral("S-%1").arg(++m_scores), score.contestantID, score.contestant, score.eventType,
               QStringLiteral("Cody"), score.horse, score.place,
               score.time > 0 ? QStringLiteral("Time") : QStringLiteral("Points"), score.points, score.time,
               score.award, score.date});
    }

    void add(const Money& money)
    {
        // For a mileage row the amount comes from the miles at the default rate. VehicleCostsTest
        // expects 100 miles to print as $70.00, and it counts that amount as a cost or as a memo
        // depending on the vehicle-cost choice.
        const int rate = money.miles > 0 ? SeasonCalendar::kDefaultRateTenthCents : 0;
        const qint64 cents = money.miles > 0 ? SeasonCalendar::mileageCents(money.miles, rate) : money.cents;
        write(QStringLiteral("INSERT INTO tblMoney (MoneyID, ContestantID, Contestant, EntryDate, Category, "
                             "AmountCents, Miles, RateTenthCents) VALUES (?, ?, ?, ?, ?, ?, ?, ?);"),
              {QStringLiteral("M-%1").arg(++m_money), money.contestantID, money.contestant, money.date, money.category,
               cents, money.miles > 0 ? QVariant(money.miles) : QVariant(),
               money.miles > 0 ? QVariant(rate) : QVariant()});
    }

    void useCalendar(const SeasonCalendar& calendar)
    {
        // Saves the calendar's season start, rate and vehicle-cost choice in the book. Tests call
        // this before opening any report, so the reports are built under that calendar.
        ASSERT_TRUE(env->rodeo()->SaveSettings(calendar.settingNames(), calendar.settingValues()));
    }

    template <typename Report> std::unique_ptr<Report> open(QWidget* (*maker)())
    {
        // The shared data source is dropped before each window is made, so a report opened after
        // more rows were written does not reuse the previous source.
        ReportWindows::releaseDataSource();
        auto* report = qobject_cast<Report*>(maker());
        EXPECT_TRUE(report);
        return std::unique_ptr<Report>(report);
    }

    // The report shown after picking the season by its name in the window's picker.
    template <typename Report> QString shown(Report* report, const QString& season)
    {
        // findText gives -1 for a name the picker does not offer. The expectation then prints
        // every offered item joined by '|', so the failure shows what was there instead.
        QComboBox* picker = report->seasonPicker();
        const int index = picker->findText(season);
        EXPECT_GE(index, 0) << season.toStdString() << " in " << entries(picker).join('|').toStdString();
        picker->setCurrentIndex(index);
        return pdfText(report->document());
    }

    // A fresh fixture is built for each test, so the IDs restart at 1 every time.
    int m_scores = 0;
    int m_money = 0;
};

// ---- Prize money in whole cents -------------------------------------------------------------------------------

// 1.005 is stored as a little less than 1.005: half away from zero of the amount times 100 makes it 100 cents,
// and every report prints $1.00. Two prizes of 0.125 are 13 cents each, so their total is $0.26 as printed.
TEST_F(FigureEdgesTest, EveryReportTakesEachPrizeToWholeCentsByOneRuleAndAddsTheCents)
{
    ASSERT_TRUE(env->addContestant(kWadeID, QStringLiteral("Wade"), QStringLiteral("Harlan")));
    ASSERT_TRUE(env->addContestant(kAmyID, QStringLiteral("Amy"), QStringLiteral("Adams")));
    // Wade has one prize of 1.005 and Amy has two of 0.125, which gives cents 100, 13 and 13.
    // Summed per contestant that is $1.00 and $0.26, and $1.26 in all.
    add(Score{kWadeID, kWade, kBulls, 80, 0, 1.005, on(2026, 3, 1), QStringLiteral("Dash"), QStringLiteral("1st")});
    add(Score{kAmyID, kAmy, kBarrels, 0, 15.5, 0.125, on(2026, 4, 1), QStringLiteral("Rocket"), {}});
    add(Score{kAmyID, kAmy, kBarrels, 0, 16.0, 0.125, on(2026, 4, 2), QStringLiteral("Rocket"), {}});
    // Pins the rounding rule on its own, so a failure below points at the reports rather than at
    // centsOf.
    ASSERT_EQ(SeasonMoney::centsOf(1.005), 100);
    ASSERT_EQ(SeasonMoney::centsOf(0.125), 13);

    // Each report's printed text is captured inside the block that follows, so every window is
    // destroyed before any line is checked.
    struct Case {
        const char* report;
        QString text;
        QStringList expected;
    };
    QList<Case> cases;
    {
        auto money = open<rptSeasonMoney>(&ReportWindows::seasonMoney);
        // The summary line reads prize money, income, costs and net. Neither contestant has money
        // rows, so income and costs are $0.00 and the net equals the prize.
        cases.append(
            {"Season Money",
             shown(money.get(), QStringLiteral("All Seasons")),
             {QStringLiteral("Prize Money $1.00"), QStringLiteral("Prize Money $0.26"),
              QStringLiteral("Wade Harlan $1.00 $0.00 $0.00 $1.00"),
              QStringLiteral("Amy Adams $0.26 $0.00 $0.00 $0.26"), QStringLiteral("Total $1.26 $0.00 $0.00 $1.26")}});
        auto earnings = open<rptSeasonEarnings>(&ReportWindows::seasonEarnings);
        cases.append({"Season Earnings",
                      shown(earnings.get(), QStringLiteral("All Seasons")),
                      {QStringLiteral("Bull Riding 1 $1.00 1st 80.00"), QStringLiteral("Barrel Racing 2 $0.26"),
                       QStringLiteral("Net $1.00"), QStringLiteral("Net $0.26"), QStringLiteral("Prize Money $1.26"),
                       QStringLiteral("Net $1.26")}});
        auto horses = open<SeasonPickedReport>(&ReportWindows::horseRecords);
        // Amy's two barrel times, 15.5 and 16.0, give a best of 15.500 and an average of 15.750
        // beside her rounded $0.26.
        cases.append({"Horse Records",
                      shown(horses.get(), QStringLiteral("All Seasons")),
                      {QStringLiteral("Bull Riding 1 80.00 80.00 1 0 0 0 $1.00"),
                       QStringLiteral("Barrel Racing 2 15.500 15.750 0 0 0 0 $0.26")}});
        auto bests = open<SeasonPickedReport>(&ReportWindows::personalBests);
        // Personal Bests prints the single largest prize. Amy's best is therefore one 13-cent
        // cheque, not the 26-cent total.
        cases.append({"Personal Bests",
                      shown(bests.get(), QStringLiteral("All Seasons")),
                      {QStringLiteral("Biggest Cheque $1.00"), QStringLiteral("Biggest Cheque $0.13")}});
        ReportWindows::releaseDataSource();
        // The score summary has no season picker, so its text is read as it opens. Amy's two
        // 13-cent awards average $0.13.
        std::unique_ptr<ReportWindow> scores(qobject_cast<ReportWindow*>(ReportWindows::scoreSummary()));
        ASSERT_TRUE(scores);
        cases.append({"Scores By Contestant",
                      pdfText(scores->document()),
                      {QStringLiteral("Total Award Amount $1.00"), QStringLiteral("Total Award Amount $0.26"),
                       QStringLiteral("Average Award Amt $0.13")}});
    }
    for (const Case& test : cases) {
        SCOPED_TRACE(test.report);
        for (const QString& line : test.expected)
            EXPECT_TRUE(test.text.contains(line)) << line.toStdString() << "\n" << test.text.toStdString();
        // $1.01 would mean 1.005 was rounded up. $0.25 would mean the raw 0.125 amounts were added
        // before being taken to cents.
        EXPECT_FALSE(test.text.contains(QStringLiteral("$1.01"))) << test.text.toStdString();
        EXPECT_FALSE(test.text.contains(QStringLiteral("$0.25"))) << test.text.toStdString();
    }
}

// Rows from before amounts were held to 999,999,999.99 may hold anything: a sum of them is printed as a mark, never
// as a figure that wrapped around (two amounts at the largest integer once came to a plausible total).
TEST_F(FigureEdgesTest, SumsOfAmountsBeyondTheLimitPrintAMarkNeverAWrappedFigure)
{
    ASSERT_TRUE(env->addContestant(kWadeID, QStringLiteral("Wade"), QStringLiteral("Harlan")));
    ASSERT_TRUE(env->addContestant(kAmyID, QStringLiteral("Amy"), QStringLiteral("Adams")));
    // Two amounts of the largest qint64 cents: their sum does not fit in a qint64.
    constexpr qint64 kLargest = std::numeric_limits<qint64>::max();
    add(Money{kAmyID, kAmy, QStringLiteral("Sponsorship"), kLargest, on(2026, 3, 1)});
    add(Money{kAmyID, kAmy, QStringLiteral("Sponsorship"), kLargest, on(2026, 3, 2)});
    // Amounts within range stay figures even beside the oversized ones: Amy's $1,725.00 and Wade's
    // $150.00 come to $1,875.00.
    add(Money{kAmyID, kAmy, QStringLiteral("Entry Fees"), 172500, on(2026, 3, 3)});
    add(Money{kWadeID, kWade, QStringLiteral("Entry Fees"), 15000, on(2026, 3, 3)});
    // The same magnitude as a prize in dollars, so the prize totals overflow too when taken to
    // cents.
    const double largestPrize = static_cast<double>(kLargest) / 100.0;
    add(Score{kWadeID, kWade, kBulls, 80, 0, largestPrize, on(2026, 3, 1), QStringLiteral("Dash"), {}});
    add(Score{kWadeID, kWade, kBulls, 81, 0, largestPrize, on(2026, 3, 2), QStringLiteral("Dash"), {}});
    const QString mark = QStringLiteral("too large");

    struct Case {
        const char* report;
        QString text;
        QStringList expected;
    };
    QList<Case> cases;
    {
        auto money = open<rptSeasonMoney>(&ReportWindows::seasonMoney);
        // In the summary only the columns fed by an oversized amount print the mark. The costs
        // column, made of entry fees alone, keeps its figures.
        cases.append({"Season Money",
                      shown(money.get(), QStringLiteral("All Seasons")),
                      {QStringLiteral("Sponsorship Income 2 %1").arg(mark),
                       QStringLiteral("Entry Fees Cost 1 $1,725.00"), QStringLiteral("Prize Money %1").arg(mark),
                       QStringLiteral("Net %1").arg(mark), QStringLiteral("Amy Adams $0.00 %1 $1,725.00 %1").arg(mark),
                       QStringLiteral("Wade Harlan %1 $0.00 $150.00 %1").arg(mark),
                       QStringLiteral("Total %1 %1 $1,875.00 %1").arg(mark)}});
        auto earnings = open<rptSeasonEarnings>(&ReportWindows::seasonEarnings);
        cases.append({"Season Earnings",
                      shown(earnings.get(), QStringLiteral("All Seasons")),
                      {QStringLiteral("Bull Riding 2 %1").arg(mark), QStringLiteral("Prize Money %1").arg(mark),
                       QStringLiteral("Net %1").arg(mark)}});
        auto horses = open<SeasonPickedReport>(&ReportWindows::horseRecords);
        cases.append({"Horse Records", shown(horses.get(), QStringLiteral("All Seasons")), {mark}});
        ReportWindows::releaseDataSource();
        std::unique_ptr<ReportWindow> scores(qobject_cast<ReportWindow*>(ReportWindows::scoreSummary()));
        ASSERT_TRUE(scores);
        cases.append(
            {"Scores By Contestant",
             pdfText(scores->document()),
             {QStringLiteral("Total Award Amount %1").arg(mark), QStringLiteral("Average Award Amt %1").arg(mark)}});
    }
    for (const Case& test : cases) {
        SCOPED_TRACE(test.report);
        for (const QString& line : test.expected)
            EXPECT_TRUE(test.text.contains(line)) << line.toStdString() << "\n" << test.text.toStdString();
        // No wrapped sum, and no figure of twenty digits or more.
        EXPECT_FALSE(test.text.contains(QStringLiteral("($0.02)"))) << test.text.toStdString();
        // One to three digits followed by six or more comma groups. $999,999,999.99, the largest
        // amount allowed, has only two groups, so no legitimate figure matches.
        EXPECT_FALSE(test.text.contains(QRegularExpression(QStringLiteral("\\d{1,3}(,\\d{3}){6,}"))))
            << test.text.toStdString();
    }
}

// Formatting a dollar amount directly must print the same text as formatting it after the round
// trip through centsOf and dollarsOf. For example -0.125 becomes -13 cents and prints as ($0.13)
// both ways.
TEST(MoneyFormat, AnAmountPrintsAsTheWholeCentsEveryFigureCountsIt)
{
    const struct {
        double dollars;
        const char* printed;
    } cases[] = {{1.005, "$1.00"},
                 {0.125, "$0.13"},
                 {-0.125, "($0.13)"},
                 {123456.78, "$123,456.78"},
                 {999999999.99, "$999,999,999.99"},
                 {0.0, "$0.00"}};
    for (const auto& each : cases) {
        SCOPED_TRACE(each.dollars);
        EXPECT_EQ(ReportFormat::format(each.dollars, ReportFormat::money()), QString::fromUtf8(each.printed));
        EXPECT_EQ(
            ReportFormat::format(ReportFormat::dollarsOf(SeasonMoney::centsOf(each.dollars)), ReportFormat::money()),
            QString::fromUtf8(each.printed));
    }
    // An empty value prints as empty text, not as $0.00.
    EXPECT_EQ(ReportFormat::format(QVariant(), ReportFormat::money()), QString());
}

// ---- Rows without a date ----------------------------------------------------------------------------------------

class UndatedTest : public FigureEdgesTest, public ::testing::WithParamInterface<int> {};

// Wade's dated rows: prize 100.00, lodging 30.00. Undated (no date, empty text, text that is no date): prizes 40.00
// and 10.00, entry fee 25.00, meals 5.00, sponsorship 10.00, so net 50.00 + 10.00 - 30.00 = 30.00. All seasons:
// prize 150.00, income 10.00, costs 60.00, net 100.00.
TEST_P(UndatedTest, RowsWithoutADateCountInTheSeasonUndatedShownLastInEveryStatistic)
{
    // The season start month comes from the test parameter; the mileage rate is the default.
    const SeasonCalendar calendar(GetParam(), SeasonCalendar::kDefaultRateTenthCents);
    useCalendar(calendar);
    ASSERT_TRUE(env->addContestant(kWadeID, QStringLiteral("Wade"), QStringLiteral("Harlan")));
    add(Score{kWadeID, kWade, kBulls, 80, 0, 100, on(2026, 5, 2), QStringLiteral("Dash"), QStringLiteral("1st")});
    // The horse name appears as "Dash", "dash" and "DASH". Horse Records expects "All Runs 3", so
    // the three spellings count as one horse.
    add(Score{kWadeID, kWade, kBulls, 82, 0, 40, kNoDate, QStringLiteral("dash"), QStringLiteral("2nd")});
    add(Score{kWadeID, kWade, kBulls, 84, 0, 10, kEmptyDate, QStringLiteral("DASH"), {}});
    add(Money{kWadeID, kWade, QStringLiteral("Lodging"), 3000, on(2026, 5, 1)});
    add(Money{kWadeID, kWade, QStringLiteral("Entry Fees"), 2500, kNoDate});
    add(Money{kWadeID, kWade, QStringLiteral("Sponsorship"), 1000, kEmptyDate});
    add(Money{kWadeID, kWade, QStringLiteral("Meals"), 500, kNotADate});
    // For a January start, May 2026 is in season 2026. For an October start (parameter above 5) it
    // falls in the season that began in October 2025, so the name is taken from 2025.
    const QString dated = calendar.name(2026 - (GetParam() > 5 ? 1 : 0));
    const QString undated = QStringLiteral("Undated");

    {
        auto money = open<rptSeasonMoney>(&ReportWindows::seasonMoney);
        // The picker lists the dated seasons, then Undated, then All Seasons.
        EXPECT_EQ(entries(money->seasonPicker()), QStringList({dated, undated, QStringLiteral("All Seasons")}));
        const QString season = shown(money.get(), undated);
        for (const QString& line :
             {QStringLiteral("Season Money - Undated"), QStringLiteral("Wade Harlan Season Undated"),
              QStringLiteral("Entry Fees Cost 1 $25.00"), QStringLiteral("Meals Cost 1 $5.00"),
              QStringLiteral("Sponsorship Income 1 $10.00"), QStringLiteral("Prize Money $50.00"),
              QStringLiteral("Net $30.00")})
            EXPECT_TRUE(season.contains(line)) << line.toStdString() << "\n" << season.toStdString();
        const QString all = shown(money.get(), QStringLiteral("All Seasons"));
        EXPECT_TRUE(all.contains(QStringLiteral("Total $150.00 $10.00 $60.00 $100.00"))) << all.toStdString();
        // In All Seasons, the dated season's block comes before the Undated one.
        EXPECT_LT(all.indexOf(QStringLiteral("Wade Harlan Season ") + dated),
                  all.indexOf(QStringLiteral("Wade Harlan Season Undated")))
            << all.toStdString();
    }
    {
        auto earnings = open<rptSeasonEarnings>(&ReportWindows::seasonEarnings);
        EXPECT_EQ(entries(earnings->seasonPicker()), QStringList({dated, undated, QStringLiteral("All Seasons")}));
        const QString season = shown(earnings.get(), undated);
        for (const QString& line : {QStringLiteral("Season Earnings - Undated"), QStringLiteral("Prize Money $50.00"),
                                    QStringLiteral("Other Income $10.00"), QStringLiteral("Entry Fees $25.00"),
                                    QStringLiteral("Other Costs $5.00"), QStringLiteral("Net $30.00")})
            EXPECT_TRUE(season.contains(line)) << line.toStdString() << "\n" << season.toStdString();
        const QString all = shown(earnings.get(), QStringLiteral("All Seasons"));
        // The dated season's own net: prize 100.00 less lodging 30.00.
        EXPECT_TRUE(all.contains(QStringLiteral("Net $70.00"))) << all.toStdString();
        // The grand total agrees with its own printed prize money, income and costs.
        for (const QString& line : {QStringLiteral("Prize Money $150.00"), QStringLiteral("Other Income $10.00"),
                                    QStringLiteral("Costs $60.00"), QStringLiteral("Net $100.00")})
            EXPECT_TRUE(all.contains(line)) << line.toStdString() << "\n" << all.toStdString();
    }
    {
        auto bests = open<SeasonPickedReport>(&ReportWindows::personalBests);
        EXPECT_EQ(entries(bests->seasonPicker()), QStringList({dated, undated, QStringLiteral("All Seasons")}));
        const QString season = shown(bests.get(), undated);
        EXPECT_TRUE(season.contains(QStringLiteral("Personal Bests - Undated"))) << season.toStdString();
        // Among the undated rows, points of 82 and 84 give 84, and prizes of 40 and 10 give 40.
        // The dated 100.00 prize must not leak in.
        EXPECT_TRUE(season.contains(QStringLiteral("Highest Points 84.00"))) << season.toStdString();
        EXPECT_TRUE(season.contains(QStringLiteral("Biggest Cheque $40.00"))) << season.toStdString();
    }
    {
        auto horses = open<SeasonPickedReport>(&ReportWindows::horseRecords);
        EXPECT_EQ(entries(horses->seasonPicker()), QStringList({dated, undated, QStringLiteral("All Seasons")}));
        const QString all = shown(horses.get(), QStringLiteral("All Seasons"));
        // The season lines add up to All Runs: 1 + 2 runs, $100.00 + $50.00.
        for (const QString& line :
             {QStringLiteral("All Runs 3 1 1 0 0 $150.00"), QStringLiteral("Season %1 1 1 0 0 0 $100.00").arg(dated),
              QStringLiteral("Undated 2 0 1 0 0 $50.00")})
            EXPECT_TRUE(all.contains(line)) << line.toStdString() << "\n" << all.toStdString();
        const QString season = shown(horses.get(), undated);
        EXPECT_TRUE(season.contains(QStringLiteral("Horse Records - Undated"))) << season.toStdString();
        EXPECT_TRUE(season.contains(QStringLiteral("All Runs 2 0 1 0 0 $50.00"))) << season.toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(SeasonStarts, UndatedTest, ::testing::Values(1, 10),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return info.param == 1 ? std::string("January") : std::string("October");
                         });

TEST(SeasonCalendarUndated, EveryWayOfHavingNoDateIsTheSeasonUndatedAndItSortsLast)
{
    // The season starts in October. The text "2026-02-30" is not a real date, so it is also
    // undated.
    const SeasonCalendar october(10, 700);
    for (const QVariant& value : {kNoDate, kEmptyDate, kNotADate, QVariant(QStringLiteral("2026-02-30"))}) {
        SCOPED_TRACE(value.toString().toStdString());
        EXPECT_EQ(october.seasonOfStored(value), SeasonCalendar::kUndated);
    }
    // 30 September is still in the season that began the October before. 1 October, even given as
    // text, opens season 2026.
    EXPECT_EQ(october.seasonOfStored(on(2026, 9, 30)), 2025);
    EXPECT_EQ(october.seasonOfStored(QStringLiteral("2026-10-01T00:00:00")), 2026);
    EXPECT_EQ(october.name(SeasonCalendar::kUndated), QStringLiteral("Undated"));
    EXPECT_EQ(october.caption(SeasonCalendar::kUndated), QStringLiteral("Undated"));
    EXPECT_EQ(october.caption(2025), QStringLiteral("Season 2025\u201326"));
    EXPECT_EQ(october.caption(std::nullopt), QStringLiteral("All Seasons"));
    // Undated is placed last, after the oldest dated season, whatever its position in the input.
    QList<int> seasons = {2024, SeasonCalendar::kUndated, 2026, 2025};
    SeasonCalendar::sortNewestFirst(seasons);
    EXPECT_EQ(seasons, QList<int>({2026, 2025, 2024, SeasonCalendar::kUndated}));
}

// ---- One person, one line -----------------------------------------------------------------------------------

// Wade was renamed "Wade Harland" after his 2025 entry fee: the rename reached his scores, not his money entry. Two
// contestants are called Amy Adams. C-9 is no longer in the book: the newest of its rows names it.
TEST_F(FigureEdgesTest, StatisticsGroupByTheContestantAndPrintTheNameTheBookHoldsNow)
{
    ASSERT_TRUE(env->addContestant(kWadeID, QStringLiteral("Wade"), QStringLiteral("Harlan")));
    ASSERT_TRUE(env->addContestant(kAmyID, QStringLiteral("Amy"), QStringLiteral("Adams")));
    // A second contestant with the same first and last name as C-3. The reports must keep the two
    // apart by ID.
    ASSERT_TRUE(env->addContestant(QStringLiteral("C-4"), QStringLiteral("Amy"), QStringLiteral("Adams")));
    add(Money{kWadeID, kWade, QStringLiteral("Entry Fees"), 1000, on(2025, 6, 1)});
    add(Score{kWadeID, kWade, kBulls, 80, 0, 200, on(2026, 6, 1), QStringLiteral("Dash"), {}});
    add(Score{kAmyID, kAmy, kBarrels, 0, 15.5, 50, on(2026, 6, 2), QStringLiteral("Rocket"), {}});
    add(Score{QStringLiteral("C-4"), kAmy, kBarrels, 0, 16.5, 70, on(2026, 6, 3), QStringLiteral("Rocket"), {}});
    // C-9 has no contestant record. Its 2025 row says "Old Name" and its 2026 row says "Newer
    // Name", and the expected output names both seasons "Newer Name".
    add(Money{QStringLiteral("C-9"), QStringLiteral("Old Name"), QStringLiteral("Meals"), 100, on(2025, 1, 1)});
    add(Score{QStringLiteral("C-9"), QStringLiteral("Newer Name"), kBulls, 70, 0, 5, on(2026, 1, 1), {}, {}});
    // The rename reaches tblContestants and tblScores only. The 2025 money row keeps "Wade
    // Harlan".
    write(QStringLiteral("UPDATE tblContestants SET LName = ?, Contestant = ? WHERE ContestantID = ?;"),
          {QStringLiteral("Harland"), QStringLiteral("Wade Harland"), kWadeID});
    write(QStringLiteral("UPDATE tblScores SET Contestant = ? WHERE ContestantID = ?;"),
          {QStringLiteral("Wade Harland"), kWadeID});

    auto money = open<rptSeasonMoney>(&ReportWindows::seasonMoney);
    const QString moneyText = shown(money.get(), QStringLiteral("All Seasons"));
    auto earnings = open<rptSeasonEarnings>(&ReportWindows::seasonEarnings);
    const QString earningsText = shown(earnings.get(), QStringLiteral("All Seasons"));
    for (const QString& text : {moneyText, earningsText}) {
        // Two blocks, for 2025 and 2026, both under the current name, including the block built
        // from the money row that still stores the old name.
        EXPECT_EQ(count(text, QStringLiteral("Wade Harland Season")), 2) << text.toStdString();
        EXPECT_EQ(count(text, QStringLiteral("Wade Harlan Season")), 0) << text.toStdString();
        EXPECT_EQ(count(text, QStringLiteral("Amy Adams Season")), 2) << text.toStdString();
        EXPECT_EQ(count(text, QStringLiteral("Newer Name Season")), 2) << text.toStdString();
        EXPECT_FALSE(text.contains(QStringLiteral("Old Name"))) << text.toStdString();
    }
    // The summary: one line a person, the two Amys apart.
    for (const QString& line :
         {QStringLiteral("Wade Harland $200.00 $0.00 $10.00 $190.00"),
          QStringLiteral("Amy Adams $50.00 $0.00 $0.00 $50.00"), QStringLiteral("Amy Adams $70.00 $0.00 $0.00 $70.00"),
          QStringLiteral("Newer Name $5.00 $0.00 $1.00 $4.00")})
        EXPECT_TRUE(moneyText.contains(line)) << line.toStdString() << "\n" << moneyText.toStdString();

    auto bests = open<SeasonPickedReport>(&ReportWindows::personalBests);
    const QString bestsText = shown(bests.get(), QStringLiteral("All Seasons"));
    // Personal Bests puts each name on a line of its own, so two such lines mean two people.
    EXPECT_EQ(count(bestsText, QStringLiteral("\nAmy Adams\n")), 2) << bestsText.toStdString();
    EXPECT_TRUE(bestsText.contains(QStringLiteral("\nWade Harland\n"))) << bestsText.toStdString();
}

// ---- A horse's times within one event ---------------------------------------------------------------------------

// Dash ran a barrel pattern in 16.000 and a breakaway run in 3.000: no line gives the 9.500 of the two together.
TEST_F(FigureEdgesTest, AHorsesBestAndAverageTimesAreGivenOnlyWithinOneEventType)
{
    ASSERT_TRUE(env->addContestant(kAmyID, QStringLiteral("Amy"), QStringLiteral("Adams")));
    add(Score{kAmyID, kAmy, kBarrels, 0, 16.0, 300, on(2026, 3, 1), QStringLiteral("Dash"), QStringLiteral("1st")});
    // "DASH " has a trailing space and "dash" is in lower case. ASSERT_EQ below expects all three
    // rows to form a single horse record.
    add(Score{kAmyID, kAmy, kBreakaway, 0, 3.0, 0, on(2026, 3, 2), QStringLiteral("DASH "), QStringLiteral("4th")});
    add(Score{kAmyID, kAmy, kBreakaway, 0, 3.4, 0, kNoDate, QStringLiteral("dash"), {}});

    DataReport source(env->appFolder().filePath(QStringLiteral("events/rodeo.mdb")));
    const RecordSetPtr scores = source.scoreDetails();
    ASSERT_TRUE(scores);
    const QList<HorseRecord> horses = HorseRecord::of(*scores);
    ASSERT_EQ(horses.size(), 1);
    const HorseRecord& dash = horses.first();
    EXPECT_EQ(dash.total.runs, 3);
    // The whole-horse figures and both season figures mix event types, so none of them may carry a
    // best or average time.
    for (const HorseRecord::Figures* figures : {&dash.total, &dash.bySeason.at(0), &dash.bySeason.at(1)}) {
        EXPECT_FALSE(figures->bestTime) << figures->name.toStdString();
        EXPECT_FALSE(figures->averageTime) << figures->name.toStdString();
    }
    ASSERT_EQ(dash.byEventType.size(), 2);
    // Barrel Racing is at index 0 and Breakaway Roping at index 1. The breakaway times 3.0 and 3.4
    // give a best of 3.000 and an average of 3.200.
    EXPECT_DOUBLE_EQ(*dash.byEventType.at(0).averageTime, 16.0);
    EXPECT_DOUBLE_EQ(*dash.byEventType.at(1).bestTime, 3.0);
    EXPECT_DOUBLE_EQ(*dash.byEventType.at(1).averageTime, 3.2);

    auto report = open<SeasonPickedReport>(&ReportWindows::horseRecords);
    const QString text = shown(report.get(), QStringLiteral("All Seasons"));
    for (const QString& line :
         {QStringLiteral("All Runs 3 1 0 0 1 $300.00"), QStringLiteral("Barrel Racing 1 16.000 16.000 1 0 0 0 $300.00"),
          QStringLiteral("Breakaway Roping 2 3.000 3.200 0 0 0 1 $0.00"),
          QStringLiteral("Season 2026 2 1 0 0 1 $300.00"), QStringLiteral("Undated 1 0 0 0 0 $0.00")})
        EXPECT_TRUE(text.contains(line)) << line.toStdString() << "\n" << text.toStdString();
    // 9.500 is the average of the 16.000 barrel time and the 3.000 breakaway time. 7.467 is the
    // average of all three times.
    EXPECT_FALSE(text.contains(QStringLiteral("9.500"))) << text.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("7.467"))) << text.toStdString();
}

// ---- Vehicle costs counted once -------------------------------------------------------------------------------

// Wade 2026: prize 500.00, entry fee 10.00, fuel 60.25, 100 miles at 0.70 = 70.00. With the mileage rate the net is
// 500.00 - 80.00 = 420.00 and the fuel a memo; with actual costs 500.00 - 70.25 = 429.75 and the mileage a memo.
class VehicleCostsTest : public FigureEdgesTest, public ::testing::WithParamInterface<SeasonCalendar::VehicleCosts> {};

TEST_P(VehicleCostsTest, TheNetCountsTheChosenVehicleCostAndShowsTheOtherOnAMemoLine)
{
    // The standard mileage rate is the default choice, so a calendar is saved only for
    // ActualCosts.
    const bool mileage = GetParam() == SeasonCalendar::VehicleCosts::StandardMileageRate;
    if (!mileage)
        useCalendar(SeasonCalendar(1, SeasonCalendar::kDefaultRateTenthCents, {}, GetParam()));
    ASSERT_TRUE(env->addContestant(kWadeID, QStringLiteral("Wade"), QStringLiteral("Harlan")));
    add(Score{kWadeID, kWade, kBulls, 80, 0, 500, on(2026, 3, 1), {}, {}});
    add(Money{kWadeID, kWade, QStringLiteral("Entry Fees"), 1000, on(2026, 3, 1)});
    add(Money{kWadeID, kWade, QStringLiteral("Fuel"), 6025, on(2026, 3, 1)});
    add(Money{kWadeID, kWade, QStringLiteral("Mileage"), 0, on(2026, 3, 1), 100});

    // The memo names the vehicle cost that is not counted under the chosen rule: fuel under the
    // mileage rate, mileage under actual costs.
    const QString memo = mileage ? QStringLiteral("Memo: fuel, not in the net (standard mileage rate) $60.25")
                                 : QStringLiteral("Memo: mileage deduction, not in the net (actual costs) $70.00");
    const QString net = mileage ? QStringLiteral("Net $420.00") : QStringLiteral("Net $429.75");
    auto money = open<rptSeasonMoney>(&ReportWindows::seasonMoney);
    const QString moneyText = shown(money.get(), QStringLiteral("2026"));
    // Under the mileage rate, costs are entry fee 10.00 plus mileage 70.00, giving 80.00. Under
    // actual costs they are 10.00 plus fuel 60.25, giving 70.25.
    const QStringList moneyLines =
        mileage
            ? QStringList{QStringLiteral("Fuel Memo 1 $60.25"), QStringLiteral("Mileage Cost 1 $70.00"),
                          QStringLiteral("Costs $80.00"), QStringLiteral("Wade Harlan $500.00 $0.00 $80.00 $420.00")}
            : QStringList{QStringLiteral("Fuel Cost 1 $60.25"), QStringLiteral("Mileage Memo 1 $70.00"),
                          QStringLiteral("Costs $70.25"), QStringLiteral("Wade Harlan $500.00 $0.00 $70.25 $429.75")};
    for (const QString& line : moneyLines + QStringList{net, memo})
        EXPECT_TRUE(moneyText.contains(line)) << line.toStdString() << "\n" << moneyText.toStdString();
    // Once on the season's page and once below the summary's total.
    EXPECT_EQ(count(moneyText, memo), 2) << moneyText.toStdString();

    auto earnings = open<rptSeasonEarnings>(&ReportWindows::seasonEarnings);
    const QString earningsText = shown(earnings.get(), QStringLiteral("2026"));
    // Season Earnings shows only the counted vehicle cost on its own line. Nothing else falls
    // under Other Costs, so that line is $0.00.
    const QString vehicle = mileage ? QStringLiteral("Mileage $70.00") : QStringLiteral("Fuel $60.25");
    for (const QString& line : {vehicle, QStringLiteral("Other Costs $0.00"), net, memo})
        EXPECT_TRUE(earningsText.contains(line)) << line.toStdString() << "\n" << earningsText.toStdString();
    EXPECT_TRUE(earningsText.contains(mileage ? QStringLiteral("Costs $80.00") : QStringLiteral("Costs $70.25")))
        << earningsText.toStdString();
    // 500.00 less 10.00, 60.25 and 70.00 is 359.75, the net if fuel and mileage were both counted.
    EXPECT_FALSE(earningsText.contains(QStringLiteral("$359.75"))) << "both counted";
}

INSTANTIATE_TEST_SUITE_P(Choices, VehicleCostsTest,
                         ::testing::Values(SeasonCalendar::VehicleCosts::StandardMileageRate,
                                           SeasonCalendar::VehicleCosts::ActualCosts),
                         [](const ::testing::TestParamInfo<SeasonCalendar::VehicleCosts>& info) {
                             return info.param == SeasonCalendar::VehicleCosts::StandardMileageRate
                                        ? std::string("StandardMileageRate")
                                        : std::string("ActualCosts");
                         });

TEST_F(FigureEdgesTest, OptionsChoosesTheVehicleCostsAndTheBookKeepsTheChoiceWithItsOtherSettings)
{
    {
        frmOptions options;
        auto* choice = options.findChild<QComboBox*>(QStringLiteral("cboVehicleCosts"));
        ASSERT_TRUE(choice);
        EXPECT_EQ(entries(choice),
                  QStringList({QStringLiteral("Standard mileage rate"), QStringLiteral("Actual costs")}));
        EXPECT_EQ(choice->currentText(), QStringLiteral("Standard mileage rate"));
        EXPECT_EQ(choice->accessibleName(), QStringLiteral("Vehicle costs"));
        bool labelled = false;
        for (const QLabel* label : options.findChildren<QLabel*>())
            labelled = labelled || (label->buddy() == choice && label->text() == QStringLiteral("&Vehicle costs:"));
        EXPECT_TRUE(labelled);

        // Index 9 is the tenth month; startMonth() is checked as 10 after the dialog closes.
        options.seasonStart()->setCurrentIndex(9);
        choice->setFocus();
        // Down moves from the default first item to "Actual costs".
        QTest::keyClick(choice, Qt::Key_Down);
        EXPECT_EQ(choice->currentText(), QStringLiteral("Actual costs"));
        MessageBox::clearRecords();
        options.findChild<QPushButton*>(QStringLiteral("cmdOK"))->click();
        // Pressing OK with these choices must raise no message box and must accept the dialog.
        EXPECT_TRUE(MessageBox::records().isEmpty());
        EXPECT_EQ(options.result(), QDialog::Accepted);
    }
    // Read back after the dialog is destroyed, so the values come from the saved settings.
    const SeasonCalendar calendar = frmOptions::currentCalendar();
    EXPECT_EQ(calendar.vehicleCosts(), SeasonCalendar::VehicleCosts::ActualCosts);
    EXPECT_EQ(calendar.startMonth(), 10);
    // A new dialog must open on the saved choice rather than the default.
    frmOptions again;
    EXPECT_EQ(again.findChild<QComboBox*>(QStringLiteral("cboVehicleCosts"))->currentText(),
              QStringLiteral("Actual costs"));
}
} // namespace
