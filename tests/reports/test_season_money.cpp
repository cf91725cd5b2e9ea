// Net earnings and the Season Money report, on a season that starts in October.

#include "ReportTestData.h"

#include "Connection.h"
#include "DataReport.h"
#include "DatabasePassword.h"
#include "ProgramTest.h"
#include "ReportBuilders.h"
#include "ReportDocument.h"
#include "ReportWindows.h"
#include "SeasonCalendar.h"
#include "SeasonEarnings.h"
#include "SeasonMoney.h"
#include "SeasonMoneyLayout.h"
#include "frmMain.h"
#include "rptSeasonEarnings.h"
#include "rptSeasonMoney.h"

#include <QAction>
#include <QComboBox>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {
const QString kWade = QStringLiteral("Wade Harlan");
const QString kAmy = QStringLiteral("Amy Adams");

// Seasons from 1 October; 0.67 a mile, but 0.655 in the season that started in October 2024.
const SeasonCalendar kOctober(10, 670, {{2024, 655}});

// Maps a contestant name to the ContestantID stored with both money and score rows. Any name but
// kWade gets "C-3", so the helper only serves the two fixture contestants.
QString idOf(const QString& contestant)
{
    return contestant == kWade ? QStringLiteral("C-2") : QStringLiteral("C-3");
}

// Each test builds the book through the program's own writers, then reads it back through the
// report layer as the report windows do.
class SeasonMoneyTest : public ProgramTest {
protected:
    // The report windows keep a shared data source onto the book. It is released before the base
    // teardown, while the environment it reads from still exists.
    void TearDown() override
    {
        ReportWindows::releaseDataSource();
        ProgramTest::TearDown();
    }

    // Builds the seven-slot text row that AddMoney takes. Slot 0 is the contestant, 1 the
    // category, 5 a running entry ID and 6 the contestant ID; slots 2 to 4 stay empty.
    void addMoney(const QString& contestant, const QString& category, qint64 cents, const QDate& day, int miles = 0)
    {
        QStringList text(7);
        text[0] = contestant;
        text[1] = category;
        // The counter belongs to the fixture instance, so IDs start again at M-1 in every test.
        text[5] = QStringLiteral("M-%1").arg(++m_entries);
        text[6] = idOf(contestant);
        int rate = 0;
        // For mileage the cents passed in are ignored. The rate of the day's own season is looked
        // up and the amount worked out from it. For example, 200 miles in season 2024 at rate 655
        // gives 131000 tenths of a cent, which is 13100 cents.
        if (miles > 0) {
            rate = kOctober.rate(kOctober.seasonOf(day));
            cents = SeasonCalendar::mileageCents(miles, rate);
        }
        // The entry is dated at midnight of the given day. The miles and the rate are stored
        // beside the cents, so the reports can print the miles and the mileage deduction.
        ASSERT_TRUE(env->rodeo()->AddMoney(text, cents, miles, rate, QDateTime(day, QTime(0, 0))));
    }

    // Writes one scored Bull Riding run worth 80 points, carrying the award in dollars. The awards
    // are the prize money the season figures add up.
    void addPrize(const QString& contestant, double award, const QDate& day)
    {
        ScoreRow row;
        row.contestant = contestant;
        row.contestantID = idOf(contestant);
        row.eventType = QStringLiteral("Bull Riding");
        row.points = 80;
        row.award = award;
        row.date = day;
        ASSERT_TRUE(addScore(*env->rodeo(), row));
    }

    // Worked out by hand:
    //   Wade 2024–25: prize 1,250.50; entry fee 150.00, 200 miles at 0.655 = 131.00 and lodging 89.99 on
    //                 30 September; net 1,250.50 - 370.99 = 879.51.
    //   Amy 2024–25:  prize 750.00; sponsor 500.00 on 1 October 2024; entry fee 75.00; net 1,175.00.
    //   Wade 2025–26: fuel 60.25 and 100 miles at 0.67 = 67.00 on 1 October; entry fee 150.00 refunded as income
    //                 150.00; prize 2,000.00; net 2,000.00 + 150.00 - 217.00 = 1,933.00 (the mileage rate counts,
    //                 the fuel is a memo).
    //   Amy 2025–26:  vet 45.50 and nothing won; net (45.50).
    void addFixture()
    {
        // The settings go in before any row, so stored() reads back the same October calendar and
        // the 2024 rate the rows were priced with.
        ASSERT_TRUE(env->rodeo()->SaveSettings(kOctober.settingNames(), kOctober.settingValues()));
        addPrize(kWade, 1250.50, QDate(2025, 3, 7));
        addMoney(kWade, QStringLiteral("Entry Fees"), 15000, QDate(2025, 3, 1));
        // This is the last day before October, so it still belongs to season 2024 and takes rate
        // 655: 200 × 655 = 131000 tenths of a cent, which is 13100 cents.
        addMoney(kWade, QStringLiteral("Mileage"), 0, QDate(2025, 9, 30), 200);
        addMoney(kWade, QStringLiteral("Lodging"), 8999, QDate(2025, 9, 30));
        addPrize(kAmy, 750, QDate(2025, 4, 12));
        // The first day of the start month opens season 2024, so this sponsorship counts in 2024
        // and not in 2023.
        addMoney(kAmy, QStringLiteral("Sponsorship"), 50000, QDate(2024, 10, 1));
        addMoney(kAmy, QStringLiteral("Entry Fees"), 7500, QDate(2025, 4, 10));
        // Fuel dated in season 2025 is kept out of the costs. Only the memo line of the reports
        // shows it.
        addMoney(kWade, QStringLiteral("Fuel"), 6025, QDate(2025, 10, 1));
        // This entry is in season 2025 at the default rate of 670: 100 × 670 = 67000 tenths of a
        // cent, which is 6700 cents.
        addMoney(kWade, QStringLiteral("Mileage"), 0, QDate(2025, 10, 1), 100);
        addMoney(kWade, QStringLiteral("Entry Fees"), 15000, QDate(2025, 11, 1));
        // Other Income adds to the income column, not to the costs, so the refund of the entry fee
        // offsets it through the net.
        addMoney(kWade, QStringLiteral("Other Income"), 15000, QDate(2025, 11, 2));
        addPrize(kWade, 2000, QDate(2026, 5, 2));
        addMoney(kAmy, QStringLiteral("Vet & Farrier"), 4550, QDate(2026, 2, 1));
    }

    // The rows the report window reads.
    using Stored = ReportBuilders::Rows;
    // Opens the book file with a fresh DataReport and builds the same rows the report window
    // reads. Only the scores are required here; a missing money set is left for the caller to
    // check.
    Stored stored()
    {
        DataReport source(env->appFolder().filePath(QStringLiteral("events/rodeo.mdb")));
        Stored rows = ReportBuilders::seasonRows(source);
        EXPECT_TRUE(rows.scores);
        return rows;
    }

    // Numbers the money entries this fixture writes.
    int m_entries = 0;
};
} // namespace

TEST(SeasonCalendarTest, SeasonsAreNamedByTheirYearsAndTakeTheirOwnRate)
{
    // A default calendar starts its seasons in January. Each season is then a calendar year, named
    // by that one year.
    const SeasonCalendar january;
    EXPECT_EQ(january.seasonOf(QDate(2025, 12, 31)), 2025);
    EXPECT_EQ(january.name(2025), QStringLiteral("2025"));
    // A day before the start month belongs to the season that began the previous October.
    EXPECT_EQ(kOctober.seasonOf(QDate(2025, 9, 30)), 2024);
    EXPECT_EQ(kOctober.seasonOf(QDate(2025, 10, 1)), 2025);
    EXPECT_EQ(kOctober.name(2025), QStringLiteral("2025\u201326"));
    // A season that spans two years is named by the first year and the last two digits of the
    // second. The digits wrap, so 2099 gives "00".
    EXPECT_EQ(kOctober.name(2099), QStringLiteral("2099\u201300"));
    EXPECT_EQ(kOctober.firstDay(2025), QDate(2025, 10, 1));
    // The last day is the day before the next season's first day.
    EXPECT_EQ(kOctober.lastDay(2025), QDate(2026, 9, 30));
    EXPECT_EQ(kOctober.rate(2024), 655);
    // Only 2024 has a rate of its own; every other season takes the calendar's default of 670.
    EXPECT_EQ(kOctober.rate(2025), 670);
    // Half a cent goes up: 3 miles at 0.655 are 1.965.
    EXPECT_EQ(SeasonCalendar::mileageCents(3, 655), 197);
}

TEST(SeasonMoneyTotalsTest, TenThousandEntriesOfTenCentsComeToExactlyOneThousandDollars)
{
    // Cells are laid out row after row, six per row, in the order of the column names given to
    // RecordSet below. Miles is left null on every row.
    std::vector<QVariant> cells;
    for (int i = 0; i < 10000; ++i)
        cells.insert(cells.end(), {QStringLiteral("C-2"), kWade, QDateTime(QDate(2026, 1, 2), QTime(0, 0)),
                                   QStringLiteral("Meals"), qint64(10), QVariant()});
    const RecordSet money({"ContestantID", "Contestant", "EntryDate", "Category", "AmountCents", "Miles"},
                          std::move(cells));
    // No scores are passed, so the figures hold costs only. All the rows share one contestant and
    // one season, which makes one figure.
    const QList<SeasonMoney> figures = SeasonMoney::of(&money, nullptr, SeasonCalendar());
    ASSERT_EQ(figures.size(), 1);
    // The amounts are summed as whole cents, so 10000 × 10 comes to exactly 100000. Net is the
    // costs taken from zero.
    EXPECT_EQ(figures.first().costCents, 100000);
    EXPECT_EQ(figures.first().netCents(), -100000);
    // The layout takes the season caption, the figures and the calendar; the rows come from the
    // same figures. The category line shows its entry count beside its total.
    const ReportDocument document(
        SeasonMoneyLayout::definition(QStringLiteral("All Seasons"), figures, SeasonCalendar()),
        SeasonMoneyLayout::rows(figures, SeasonCalendar()));
    EXPECT_TRUE(pdfText(document).contains(QStringLiteral("Meals Cost 10000 $1,000.00")));
}

TEST_F(SeasonMoneyTest, NetFiguresOfTwoSeasonsStartingInOctoberAreThoseWorkedOutByHand)
{
    addFixture();
    const Stored book = stored();
    // The start month comes back from the book's settings, not from kOctober.
    EXPECT_EQ(book.calendar.startMonth(), 10);
    // Seasons come newest first, and both seasons are found from money and prizes together.
    EXPECT_EQ(SeasonMoney::seasons(book.money.get(), book.scores.get(), book.calendar), QList<int>({2025, 2024}));

    struct Expected {
        QString contestant;
        int season;
        qint64 prize, income, costs, entryFees, mileage, miles, net;
    };
    // Figures are ordered by contestant name, then by season oldest first. The net is prize plus
    // income less costs, and the fuel is left out of costs. For Wade 2024 the costs are 15000 +
    // 13100 + 8999 = 37099, giving a net of 125050 − 37099 = 87951. For Wade 2025 they are 15000 +
    // 6700 = 21700, with the 6025 of fuel left out, giving 200000 + 15000 − 21700 = 193300.
    const QList<Expected> expected = {
        {kAmy, 2024, 75000, 50000, 7500, 7500, 0, 0, 117500},
        {kAmy, 2025, 0, 0, 4550, 0, 0, 0, -4550},
        {kWade, 2024, 125050, 0, 37099, 15000, 13100, 200, 87951},
        {kWade, 2025, 200000, 15000, 21700, 15000, 6700, 100, 193300},
    };
    const QList<SeasonMoney> figures = SeasonMoney::of(book.money.get(), book.scores.get(), book.calendar);
    ASSERT_EQ(figures.size(), expected.size());
    for (int i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(i);
        const SeasonMoney& got = figures.at(i);
        const Expected& want = expected.at(i);
        EXPECT_EQ(got.contestant, want.contestant);
        EXPECT_EQ(got.season, want.season);
        EXPECT_EQ(got.prizeCents, want.prize);
        EXPECT_EQ(got.incomeCents, want.income);
        EXPECT_EQ(got.costCents, want.costs);
        EXPECT_EQ(got.entryFeeCents, want.entryFees);
        EXPECT_EQ(got.mileageCents, want.mileage);
        EXPECT_EQ(got.miles, want.miles);
        EXPECT_EQ(got.netCents(), want.net);
    }

    // Season Earnings carries the same net, and names the seasons by both years.
    const QList<SeasonEarnings> earnings =
        SeasonEarnings::of(*book.scores, std::nullopt, book.calendar, book.money.get());
    ASSERT_EQ(earnings.size(), 4);
    EXPECT_EQ(earnings.at(1).seasonName, QStringLiteral("2025\u201326"));
    // Amy won nothing in 2025, yet her row exists because of her vet cost alone, with zero events.
    EXPECT_EQ(earnings.at(1).events, 0);
    EXPECT_EQ(earnings.at(1).netCents, -4550);
    EXPECT_EQ(earnings.at(2).seasonName, QStringLiteral("2024\u201325"));
    // Lodging is counted as another cost, apart from the entry fees and the mileage.
    EXPECT_EQ(earnings.at(2).otherCostCents, 8999);
    EXPECT_EQ(earnings.at(3).netCents, 193300);
}

// The window and rodeo-report say why the money entries could not be read, though the book's settings are read
// after them and clear the data source's error.
TEST_F(SeasonMoneyTest, TheSeasonRowsKeepTheReasonOfTheReadThatFailed)
{
    addFixture();
    // The money table is dropped through a separate connection inside its own block. The
    // connection closes before DataReport opens the book.
    const QString book = env->appFolder().filePath(QStringLiteral("events/rodeo.mdb"));
    {
        Connection connection(book, DatabasePassword::read());
        ASSERT_TRUE(connection.open());
        ASSERT_TRUE(connection.execute(QStringLiteral("DROP TABLE tblMoney;")))
            << connection.lastError().description.toStdString();
    }
    DataReport source(book);
    // The scores read, but the money does not. The settings are read after the failed money read,
    // and they clear the error held by the source.
    const ReportBuilders::Rows rows = ReportBuilders::seasonRows(source);
    ASSERT_TRUE(rows.scores);
    EXPECT_FALSE(rows.money);
    EXPECT_FALSE(source.lastError().isSet()) << "the settings were not read after the money entries";
    // The rows keep their own copy of the failure, and it still names the missing table.
    EXPECT_TRUE(rows.error.description.contains(QStringLiteral("tblMoney"))) << rows.error.description.toStdString();
    // The calendar is read even though the money failed, so the seasons stay October seasons.
    EXPECT_EQ(rows.calendar.startMonth(), kOctober.startMonth());
    // The prizes alone still make the seasons and the report.
    EXPECT_EQ(ReportBuilders::seasonMoneySeasons(rows), QList<int>({2025, 2024}));
    // Passing a season of 2025 builds a report for that one season from the prize rows alone.
    EXPECT_FALSE(ReportBuilders::seasonMoney(rows, 2025, QPageSize(QPageSize::Letter)).empty);
}

TEST_F(SeasonMoneyTest, TheSeasonMoneyReportReadsBackFromItsPdfWithTheSummaryOnAPageOfItsOwn)
{
    addFixture();
    const Stored book = stored();
    const ReportBuilders::Built report =
        ReportBuilders::seasonMoney(book, std::nullopt, ReportDefinition::paperFor(QLocale::system()));
    ASSERT_FALSE(report.empty);
    const ReportDocument& document = *report.document;
    // Three pages, with the contestant sections first and the All Contestants summary on the last
    // page of its own.
    EXPECT_EQ(document.pageCount(), 3);
    const QString text = pdfText(document);
    // The summary totals add both seasons. Wade's costs are 37099 + 21700 = 58799, and his net is
    // 87951 + 193300 = 281251. Amy's costs are 7500 + 4550 = 12050, and her net is 117500 − 4550 =
    // 112950. Together the net is 394201, shown as $3,942.01.
    for (const char* expected :
         {"Season Money - All Seasons", "Wade Harlan Season 2024\u201325", "Entry Fees Cost 1 $150.00",
          "Mileage Cost 1 $131.00", "Lodging Cost 1 $89.99", "Miles 200", "Mileage Deduction $131.00",
          "Prize Money $1,250.50", "Net $879.51", "Net $1,933.00", "Net ($45.50)", "Sponsorship Income 1 $500.00",
          "All Contestants", "Contestant Prize Money Income Costs Net", "Amy Adams $750.00 $500.00 $120.50 $1,129.50",
          "Wade Harlan $3,250.50 $150.00 $587.99 $2,812.51", "Total $4,000.50 $650.00 $708.49 $3,942.01",
          "Page 3 of 3"}) {
        EXPECT_TRUE(text.contains(QString::fromUtf8(expected))) << expected << "\n" << text.toStdString();
    }
    // The fuel is outside the net: marked on its line, and on a memo line of the season and of the summary.
    EXPECT_TRUE(text.contains(QStringLiteral("Fuel Memo 1 $60.25"))) << text.toStdString();
    // Wade's 2025 season holds the only fuel. The memo therefore appears exactly twice: once in
    // that season's section and once in the summary.
    EXPECT_EQ(text.count(QStringLiteral("Memo: fuel, not in the net (standard mileage rate) $60.25")), 2);
}

TEST_F(SeasonMoneyTest, TheMenuOpensSeasonMoneyAndThePickersNameSeasonsByBothYears)
{
    addFixture();
    frmMain window;
    // The menu action is found by its object name and triggered as a user would. The report window
    // is then looked up as a child of the main window.
    window.findChild<QAction*>(QStringLiteral("mnuReportsSeasonMoney"))->trigger();
    auto* report = window.findChild<rptSeasonMoney*>(QStringLiteral("rptSeasonMoney"));
    ASSERT_TRUE(report);
    QStringList entries;
    for (int index = 0; index < report->seasonPicker()->count(); ++index)
        entries.append(report->seasonPicker()->itemText(index));
    // Seasons are named by both years, newest first, with the all-seasons choice last.
    EXPECT_EQ(entries, QStringList({QStringLiteral("2025\u201326"), QStringLiteral("2024\u201325"),
                                    QStringLiteral("All Seasons")}));
    EXPECT_EQ(report->seasonPicker()->accessibleName(), QStringLiteral("Season"));
    // The window opens on the newest season rather than on All Seasons.
    EXPECT_EQ(report->season(), std::optional<int>(2025));

    window.findChild<QAction*>(QStringLiteral("mnuReportsSeasonEarnings"))->trigger();
    auto* earnings = window.findChild<rptSeasonEarnings*>(QStringLiteral("rptSeasonEarnings"));
    ASSERT_TRUE(earnings);
    // The Season Earnings window reads the same calendar, so its newest entry uses the two-year
    // name as well.
    EXPECT_EQ(earnings->seasonPicker()->itemText(0), QStringLiteral("2025\u201326"));
}
