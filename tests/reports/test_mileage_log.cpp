// The mileage log, read back from its PDF and its CSV against a book worked out by hand: trips on both sides of a
// New Year inside a season that starts in October, a rate that changed on 1 July, miles and kilometres, an entry
// from before purposes were kept, entries without a date, a renamed contestant and a year's deduction above
// $100,000.

#include "ReportTestData.h"

#include "Connection.h"
#include "Csv.h"
#include "DataReport.h"
#include "DatabasePassword.h"
#include "MdiWorkspace.h"
#include "MessageBox.h"
#include "MileageLog.h"
#include "ProgramTest.h"
#include "ReportBuilders.h"
#include "ReportWindows.h"
#include "SeasonCalendar.h"
#include "frmMain.h"
#include "rptMileageLog.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QMdiSubWindow>
#include <QProcess>
#include <QTest>

#include <gtest/gtest.h>

namespace {
const QString kWadeID = QStringLiteral("C-2");
const QString kAmyID = QStringLiteral("C-3");
const QString kCyID = QStringLiteral("C-4");

QVariant on(int year, int month, int day)
{
    return QDateTime(QDate(year, month, day), QTime(0, 0));
}

struct Money {
    QString contestantID;
    QString contestant;
    QVariant date;
    QString category;
    qint64 cents;
    QVariant distance;
    QVariant rate;
    QString city;
    QVariant purpose;
    QVariant unit;
};

// The lines of a PDF as pdftotext lays them out, blank lines left out.
QStringList linesOf(const QString& text)
{
    QStringList lines;
    for (const QString& line : text.split(QLatin1Char('\n'))) {
        if (!line.trimmed().isEmpty())
            lines.append(line.simplified());
    }
    return lines;
}

// Lines one under the other, so that a difference reads as the page does.
std::string text(const QStringList& lines)
{
    return lines.join(QLatin1Char('\n')).toStdString();
}

QStringList itemsOf(const QComboBox* picker)
{
    QStringList texts;
    for (int index = 0; index < picker->count(); ++index)
        texts.append(picker->itemText(index));
    return texts;
}

// Worked out by hand, each amount as the money form stores it (distance times rate, half a cent up):
//   Wade Harlan, renamed Wade Harland after these entries were saved:
//     30 Jun 2025  412 mi at 0.700 (the rate before 1 July)   = 288.400 -> 288.40
//      1 Jul 2025 1015 mi at 0.725 (the rate from 1 July)     = 735.875 -> 735.88
//      1 Jul 2025 fuel 60.25: not a trip
//     31 Dec 2025  100 mi at 0.725, saved before purposes were kept = 72.50
//      2025: 3 trips, 412 + 1015 + 100 = 1,527 mi, 288.40 + 735.88 + 72.50 = 1,096.78
//      1 Jan 2026  300 km at 0.450 = 135.00
//      2 Jan 2026  250 mi at 0.725 = 181.25, to a horse sale (no rodeo)
//      2026: 2 trips, 250 mi and 300 km (never added together), 135.00 + 181.25 = 316.25
//     no date (NULL): 50 mi at 0.700 = 35.00, in no year
//   Amy Adams:
//     31 Dec 2025  123 km at 0.423 = 52.029 -> 52.03; 2025: 1 trip, 123 km, 52.03
//     15 Mar 2026 143,210 mi at 0.725 = 103,827.25
//      4 Jul 2026  842 mi at 0.725 = 610.45, the purpose names the city itself
//      2026: 2 trips, 144,052 mi, 103,827.25 + 610.45 = 104,437.70
//     no date (empty text): 60 mi at 0.700 = 42.00, in no year
//   Cy Taillon:
//      1 Jan 2025    5 mi at 0.700 = 3.50; 2025: 1 trip, 5 mi, 3.50; nothing in 2026
class MileageLogTest : public ProgramTest {
protected:
    void TearDown() override
    {
        ReportWindows::releaseDataSource();
        ProgramTest::TearDown();
    }

    // Straight through the engine with bound values: the rows as a book holds them, undated ones and an entry
    // saved before purposes were kept among them.
    void write(const QString& sql, const QVariantList& values)
    {
        Connection connection(env->appFolder().filePath(QStringLiteral("events/rodeo.mdb")), DatabasePassword::read());
        ASSERT_TRUE(connection.open());
        ASSERT_TRUE(connection.execute(sql, values)) << connection.lastError().description.toStdString();
    }

    void add(const Money& money)
    {
        write(QStringLiteral("INSERT INTO tblMoney (MoneyID, ContestantID, Contestant, EntryDate, Category, "
                             "AmountCents, Miles, RateTenthCents, City, Purpose, DistanceUnit) "
                             "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?);"),
              {QStringLiteral("M-%1").arg(++m_money), money.contestantID, money.contestant, money.date, money.category,
               money.cents, money.distance, money.rate, money.city, money.purpose, money.unit});
    }

    void addFixture()
    {
        // Seasons from October: 31 December and 1 January are one season, but two tax years.
        const SeasonCalendar october(10, SeasonCalendar::kDefaultRateTenthCents);
        ASSERT_TRUE(env->rodeo()->SaveSettings(october.settingNames(), october.settingValues()));
        ASSERT_TRUE(env->addContestant(kWadeID, QStringLiteral("Wade"), QStringLiteral("Harlan")));
        ASSERT_TRUE(env->addContestant(kAmyID, QStringLiteral("Amy"), QStringLiteral("Adams")));
        ASSERT_TRUE(env->addContestant(kCyID, QStringLiteral("Cy"), QStringLiteral("Taillon")));
        const QString wade = QStringLiteral("Wade Harlan");
        const QString amy = QStringLiteral("Amy Adams");
        const QString mileage = QStringLiteral("Mileage");
        const QString mi = QStringLiteral("mi");
        const QString km = QStringLiteral("km");
        add({kWadeID, wade, on(2025, 6, 30), mileage, 28840, 412, 700, "Reno, NV", "Rodeo: Reno Rodeo", mi});
        add({kWadeID, wade, on(2025, 7, 1), mileage, 73588, 1015, 725, "Cody, WY", "Rodeo: Cody Stampede", mi});
        add({kWadeID, wade, on(2025, 7, 1), QStringLiteral("Fuel"), 6025, {}, {}, "Cody, WY", {}, {}});
        add({kWadeID, wade, on(2025, 12, 31), mileage, 7250, 100, 725, "Denver, CO", {}, mi});
        add({kWadeID, wade, on(2026, 1, 1), mileage, 13500, 300, 450, "Calgary, AB", "Rodeo: Calgary Stampede", km});
        add({kWadeID, wade, on(2026, 1, 2), mileage, 18125, 250, 725, "Stephenville, TX", "Horse sale: a rope horse",
             mi});
        add({kWadeID, wade, QVariant(), mileage, 3500, 50, 700, "Mesquite, TX", "Rodeo: Mesquite", mi});
        add({kAmyID, amy, on(2025, 12, 31), mileage, 5203, 123, 423, "Ponoka, AB", "Rodeo: Ponoka Stampede", km});
        add({kAmyID, amy, on(2026, 3, 15), mileage, 10382725, 143210, 725, "Houston, TX", "Rodeo: RodeoHouston", mi});
        add({kAmyID, amy, on(2026, 7, 4), mileage, 61045, 842, 725, "Cody, WY", "Rodeo: Cody, WY", mi});
        add({kAmyID, amy, QString(), mileage, 4200, 60, 700, "Ponoka, AB", "Rodeo: Ponoka Stampede", mi});
        add({kCyID, QStringLiteral("Cy Taillon"), on(2025, 1, 1), mileage, 350, 5, 700, "Odessa, TX", "Rodeo: Odessa",
             mi});
        write(QStringLiteral("UPDATE tblContestants SET LName = ?, Contestant = ? WHERE ContestantID = ?;"),
              {QStringLiteral("Harland"), QStringLiteral("Wade Harland"), kWadeID});
    }

    ReportBuilders::MileageRows stored()
    {
        DataReport source(env->appFolder().filePath(QStringLiteral("events/rodeo.mdb")));
        ReportBuilders::MileageRows rows = ReportBuilders::mileageRows(source);
        EXPECT_TRUE(rows.mileage) << rows.error.description.toStdString();
        return rows;
    }

    rptMileageLog* openFromMenu(frmMain& window)
    {
        window.findChild<QAction*>(QStringLiteral("mnuReportsMileageLog"))->trigger();
        return window.findChild<rptMileageLog*>(QStringLiteral("rptMileageLog"));
    }

    int m_money = 0;
};

const QString kHeadings = QStringLiteral("Date Destination Business Purpose Distance Rate Deduction");

const QStringList kLog2025 = {
    QStringLiteral("Spurvane"),
    QStringLiteral("Mileage Log - 2025"),
    QStringLiteral("Amy Adams Year 2025"),
    kHeadings,
    QStringLiteral("12/31/2025 Ponoka Stampede, Ponoka, AB Rodeo: Ponoka Stampede 123 km $0.423/km $52.03"),
    QStringLiteral("Totals for 2025 1 trip 123 km $52.03"),
    QStringLiteral("Cy Taillon Year 2025"),
    kHeadings,
    QStringLiteral("1/1/2025 Odessa, Odessa, TX Rodeo: Odessa 5 mi $0.700/mi $3.50"),
    QStringLiteral("Totals for 2025 1 trip 5 mi $3.50"),
    QStringLiteral("Wade Harland Year 2025"),
    kHeadings,
    QStringLiteral("6/30/2025 Reno Rodeo, Reno, NV Rodeo: Reno Rodeo 412 mi $0.700/mi $288.40"),
    QStringLiteral("7/1/2025 Cody Stampede, Cody, WY Rodeo: Cody Stampede 1,015 mi $0.725/mi $735.88"),
    QStringLiteral("12/31/2025 Denver, CO Rodeo: Denver, CO 100 mi $0.725/mi $72.50"),
    QStringLiteral("Totals for 2025 3 trips 1,527 mi $1,096.78"),
    QStringLiteral("2 mileage entries without a date are in no year's log."),
    QStringLiteral("Spurvane Page 1 of 1"),
};

const QStringList kLog2026 = {
    QStringLiteral("Spurvane"),
    QStringLiteral("Mileage Log - 2026"),
    QStringLiteral("Amy Adams Year 2026"),
    kHeadings,
    QStringLiteral("3/15/2026 RodeoHouston, Houston, TX Rodeo: RodeoHouston 143,210 mi $0.725/mi $103,827.25"),
    QStringLiteral("7/4/2026 Cody, WY Rodeo: Cody, WY 842 mi $0.725/mi $610.45"),
    QStringLiteral("Totals for 2026 2 trips 144,052 mi $104,437.70"),
    QStringLiteral("Wade Harland Year 2026"),
    kHeadings,
    QStringLiteral("1/1/2026 Calgary Stampede, Calgary, AB Rodeo: Calgary Stampede 300 km $0.450/km $135.00"),
    QStringLiteral("1/2/2026 Stephenville, TX Horse sale: a rope horse 250 mi $0.725/mi $181.25"),
    QStringLiteral("Totals for 2026 2 trips 250 mi $316.25"),
    QStringLiteral("300 km"),
    QStringLiteral("2 mileage entries without a date are in no year's log."),
    QStringLiteral("Spurvane Page 1 of 1"),
};

const QStringList kCsvHeadings = {"Contestant", "Year", "Date", "Destination", "Business Purpose",
                                  "Distance",   "Unit", "Rate", "Deduction"};
} // namespace

TEST(MileageLogRulesTest, DestinationPurposeAndUnitOfAStoredEntry)
{
    struct Case {
        const char* purpose;
        const char* city;
        const char* destination;
        const char* shownPurpose;
    };
    const QList<Case> cases = {
        {"Rodeo: Cody Stampede", "Cody, WY", "Cody Stampede, Cody, WY", "Rodeo: Cody Stampede"},
        // The default purpose names the city: said once.
        {"Rodeo: Cody, WY", "Cody, WY", "Cody, WY", "Rodeo: Cody, WY"},
        {"rodeo:cody, wy", "Cody, WY", "Cody, WY", "rodeo:cody, wy"},
        {"  Rodeo: Cody Stampede  ", "", "Cody Stampede", "Rodeo: Cody Stampede"},
        // A purpose that names no rodeo leaves the city as the destination.
        {"Horse sale", "Waco, TX", "Waco, TX", "Horse sale"},
        {"Rodeo:", "Waco, TX", "Waco, TX", "Rodeo:"},
        // Saved before purposes were kept, or left blank.
        {"", "Denver, CO", "Denver, CO", "Rodeo: Denver, CO"},
        {"   ", " Denver, CO ", "Denver, CO", "Rodeo: Denver, CO"},
        {"", "", "", "Rodeo"},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.purpose);
        EXPECT_EQ(MileageLog::destinationOf(QString::fromUtf8(test.purpose), QString::fromUtf8(test.city)),
                  QString::fromUtf8(test.destination));
        EXPECT_EQ(MileageLog::purposeOf(QString::fromUtf8(test.purpose), QString::fromUtf8(test.city)),
                  QString::fromUtf8(test.shownPurpose));
    }
    EXPECT_EQ(MileageLog::unitOf(QStringLiteral("km")), QStringLiteral("km"));
    EXPECT_EQ(MileageLog::unitOf(QStringLiteral("mi")), QStringLiteral("mi"));
    EXPECT_EQ(MileageLog::unitOf(QVariant()), QStringLiteral("mi"));
}

TEST_F(MileageLogTest, EachYearsLogReadsBackFromItsPdfLineByLineAsWorkedOutByHand)
{
    addFixture();
    const ReportBuilders::MileageRows rows = stored();
    // Undated entries give no year; the New Year splits the trips.
    EXPECT_EQ(ReportBuilders::mileageYears(rows), QList<int>({2026, 2025}));
    for (const auto& [year, expected] : {std::pair{2025, kLog2025}, std::pair{2026, kLog2026}}) {
        SCOPED_TRACE(year);
        const ReportBuilders::Built report =
            ReportBuilders::mileageLog(rows, year, {}, ReportDefinition::paperFor(QLocale::system()));
        EXPECT_FALSE(report.empty);
        EXPECT_EQ(text(linesOf(pdfText(*report.document))), text(expected));
    }

    // The renamed contestant is one person under the name the book holds now.
    const QList<MileageLog> logs = MileageLog::of(rows.mileage.get());
    ASSERT_EQ(logs.size(), 5);
    EXPECT_EQ(logs.at(3).contestant, QStringLiteral("Wade Harland"));
    EXPECT_EQ(logs.at(3).cents, 109678);
    EXPECT_EQ(logs.at(4).miles, 250);
    EXPECT_EQ(logs.at(4).kilometres, 300);
    EXPECT_EQ(logs.at(1).cents, 10443770);
}

TEST_F(MileageLogTest, TheWindowPicksYearAndContestantByKeyboardAndItsCsvHoldsTheLinesOfThePdf)
{
    addFixture();
    frmMain window;
    window.showMaximized();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    rptMileageLog* report = openFromMenu(window);
    ASSERT_TRUE(report);
    EXPECT_EQ(itemsOf(report->yearPicker()), QStringList({QStringLiteral("2026"), QStringLiteral("2025")}));
    EXPECT_EQ(itemsOf(report->contestantPicker()),
              QStringList({QStringLiteral("All Contestants"), QStringLiteral("Amy Adams"), QStringLiteral("Cy Taillon"),
                           QStringLiteral("Wade Harland")}));
    EXPECT_EQ(report->yearPicker()->accessibleName(), QStringLiteral("Year"));
    EXPECT_EQ(report->contestantPicker()->accessibleName(), QStringLiteral("Contestant"));
    // It opens on the newest year, every contestant.
    EXPECT_EQ(text(linesOf(pdfText(report->document()))), text(kLog2026));

    const QList<QStringList> csv2026 = {
        kCsvHeadings,
        {"Amy Adams", "2026", "2026-03-15", "RodeoHouston, Houston, TX", "Rodeo: RodeoHouston", "143210", "mi", "0.725",
         "103827.25"},
        {"Amy Adams", "2026", "2026-07-04", "Cody, WY", "Rodeo: Cody, WY", "842", "mi", "0.725", "610.45"},
        {"Wade Harland", "2026", "2026-01-01", "Calgary Stampede, Calgary, AB", "Rodeo: Calgary Stampede", "300", "km",
         "0.450", "135.00"},
        {"Wade Harland", "2026", "2026-01-02", "Stephenville, TX", "Horse sale: a rope horse", "250", "mi", "0.725",
         "181.25"},
    };
    EXPECT_EQ(Csv::parse(report->csv()), csv2026);

    // Alt+Y, then the arrow down to 2025.
    QApplication::processEvents();
    QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : report, Qt::Key_Y, Qt::AltModifier);
    ASSERT_EQ(QApplication::focusWidget(), report->yearPicker());
    QTest::keyClick(report->yearPicker(), Qt::Key_Down);
    EXPECT_EQ(report->year(), 2025);
    EXPECT_EQ(text(linesOf(pdfText(report->document()))), text(kLog2025));
    const QList<QStringList> csv2025 = {
        kCsvHeadings,
        {"Amy Adams", "2025", "2025-12-31", "Ponoka Stampede, Ponoka, AB", "Rodeo: Ponoka Stampede", "123", "km",
         "0.423", "52.03"},
        {"Cy Taillon", "2025", "2025-01-01", "Odessa, Odessa, TX", "Rodeo: Odessa", "5", "mi", "0.700", "3.50"},
        {"Wade Harland", "2025", "2025-06-30", "Reno Rodeo, Reno, NV", "Rodeo: Reno Rodeo", "412", "mi", "0.700",
         "288.40"},
        {"Wade Harland", "2025", "2025-07-01", "Cody Stampede, Cody, WY", "Rodeo: Cody Stampede", "1015", "mi", "0.725",
         "735.88"},
        {"Wade Harland", "2025", "2025-12-31", "Denver, CO", "Rodeo: Denver, CO", "100", "mi", "0.725", "72.50"},
    };
    EXPECT_EQ(Csv::parse(report->csv()), csv2025);

    // Alt+C, the contestant typed: Wade's log alone, and his one undated entry.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_C, Qt::AltModifier);
    ASSERT_EQ(QApplication::focusWidget(), report->contestantPicker());
    QTest::keyClicks(report->contestantPicker(), QStringLiteral("Wade"));
    EXPECT_EQ(report->contestantID(), kWadeID);
    const QStringList wade2025 = {
        QStringLiteral("Spurvane"),
        QStringLiteral("Mileage Log - 2025 - Wade Harland"),
        QStringLiteral("Wade Harland Year 2025"),
        kHeadings,
        kLog2025.at(12),
        kLog2025.at(13),
        kLog2025.at(14),
        QStringLiteral("Totals for 2025 3 trips 1,527 mi $1,096.78"),
        QStringLiteral("1 mileage entry without a date is in no year's log."),
        QStringLiteral("Spurvane Page 1 of 1"),
    };
    EXPECT_EQ(text(linesOf(pdfText(report->document()))), text(wade2025));
    EXPECT_EQ(Csv::parse(report->csv()),
              QList<QStringList>({kCsvHeadings, csv2025.at(3), csv2025.at(4), csv2025.at(5)}));

    // Cy drove in 2025 only: his 2026 page says so.
    QTest::keyClick(report->contestantPicker(), Qt::Key_Up);
    EXPECT_EQ(report->contestantID(), kCyID);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Y, Qt::AltModifier);
    QTest::keyClick(report->yearPicker(), Qt::Key_Up);
    EXPECT_EQ(report->year(), 2026);
    EXPECT_EQ(text(linesOf(pdfText(report->document()))),
              text(QStringList({QStringLiteral("Spurvane"), QStringLiteral("Mileage Log - 2026 - Cy Taillon"),
                                QStringLiteral("No mileage entries of Cy Taillon dated in 2026."),
                                QStringLiteral("Spurvane Page 1 of 1")})));
    EXPECT_EQ(Csv::parse(report->csv()), QList<QStringList>({kCsvHeadings}));
}

TEST_F(MileageLogTest, WithoutADatedMileageEntryTheMenuSaysSoAndOpensNothing)
{
    ASSERT_TRUE(env->addContestant(kWadeID, QStringLiteral("Wade"), QStringLiteral("Harlan")));
    add({kWadeID, "Wade Harlan", on(2025, 7, 1), "Fuel", 6025, {}, {}, "Cody, WY", {}, {}});
    add({kWadeID, "Wade Harlan", QVariant(), "Mileage", 3500, 50, 700, "Cody, WY", {}, "mi"});
    frmMain window;
    MessageBox::clearRecords();
    EXPECT_FALSE(openFromMenu(window));
    ASSERT_EQ(MessageBox::records().size(), 1);
    EXPECT_EQ(MessageBox::records().first().text, QStringLiteral("No Dated Mileage Records Were Found! "));
    EXPECT_TRUE(window.workspace()->subWindowList().isEmpty());
}

TEST_F(MileageLogTest, RodeoReportWritesTheYearsLogAndRefusesAYearItCannotRead)
{
    addFixture();
    QTemporaryDir scratch;
    const QString pdf = scratch.filePath(QStringLiteral("log.pdf"));
    const auto run = [](const QStringList& arguments) {
        QProcess process;
        process.start(QStringLiteral(RODEO_REPORT), arguments);
        EXPECT_TRUE(process.waitForFinished(180000));
        return std::pair{process.exitCode(), QString::fromUtf8(process.readAllStandardError())};
    };
    const auto [written, writeErrors] =
        run({QStringLiteral("mileage"), QStringLiteral("2025"), pdf, env->appFolder().path()});
    ASSERT_EQ(written, 0) << writeErrors.toStdString();
    QStringList lines;
    for (const QString& page : pdfPages(pdf))
        lines += linesOf(page);
    EXPECT_EQ(text(lines), text(kLog2025));

    struct Refusal {
        QStringList arguments;
        int exitCode;
        const char* message;
    };
    const QList<Refusal> refusals = {
        {{"mileage", "2024", pdf, env->appFolder().path()}, 1, "no mileage entries dated in 2024"},
        {{"mileage", "last", pdf, env->appFolder().path()}, 2, "last is not a year"},
        {{"mileage", "99", pdf, env->appFolder().path()}, 2, "99 is not a year from 100 to 9999"},
        {{"mileage", pdf}, 2, "rodeo-report mileage YEAR OUT.pdf"},
    };
    for (const Refusal& refusal : refusals) {
        SCOPED_TRACE(refusal.arguments.join(' ').toStdString());
        const auto [exitCode, errors] = run(refusal.arguments);
        EXPECT_EQ(exitCode, refusal.exitCode);
        EXPECT_TRUE(errors.contains(QString::fromUtf8(refusal.message))) << errors.toStdString();
    }
    // The refused runs left the log written before as it was.
    QStringList again;
    for (const QString& page : pdfPages(pdf))
        again += linesOf(page);
    EXPECT_EQ(text(again), text(kLog2025));
}
