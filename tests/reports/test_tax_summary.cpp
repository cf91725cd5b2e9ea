// The Tax Summary: the tax forms' lines, a calendar year's figures worked out by hand on a book whose season starts
// in October, read back from the report's PDF and CSV, its window and rodeo-report.

#include "ReportTestData.h"

#include "BookVocabulary.h"
#include "Connection.h"
#include "Csv.h"
#include "DataReport.h"
#include "DatabasePassword.h"
#include "MdiWorkspace.h"
#include "MessageBox.h"
#include "MoneySum.h"
#include "ProgramTest.h"
#include "ReportBuilders.h"
#include "ReportDocument.h"
#include "ReportWindows.h"
#include "SeasonCalendar.h"
#include "TaxForms.h"
#include "TaxYear.h"
#include "frmMain.h"
#include "rptTaxSummary.h"

#include <QAccessible>
#include <QAction>
#include <QComboBox>
#include <QLocale>
#include <QMdiSubWindow>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace {
const QString kWadeID = QStringLiteral("C-2");
const QString kAmyID = QStringLiteral("C-3");

// Builds a midnight timestamp as a QVariant so it can be bound straight into an INSERT. Callers
// pass a null QVariant or an empty string instead to store an undated row.
QVariant on(int year, int month, int day)
{
    return QDateTime(QDate(year, month, day), QTime(0, 0));
}

// The lines of every page as pdftotext lays them out, runs of blanks made single and empty lines left out.
QList<QStringList> pageLines(const ReportDocument& document)
{
    // The PDF lives in a temporary folder that is removed when this function returns, after
    // pdfPages has read the text.
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("tax.pdf"));
    QString error;
    EXPECT_TRUE(document.writePdf(path, &error)) << error.toStdString();
    QList<QStringList> pages;
    for (const QString& page : pdfPages(path)) {
        QStringList lines;
        for (const QString& line : page.split(QLatin1Char('\n'))) {
            // simplified() turns runs of blanks into one space and trims the ends. A line that is
            // only blanks therefore becomes empty and is dropped.
            if (!line.simplified().isEmpty())
                lines.append(line.simplified());
        }
        pages.append(lines);
    }
    return pages;
}

void expectPages(const QList<QStringList>& got, const QList<QStringList>& expected)
{
    QStringList all;
    // The whole text is joined with "----" between pages and printed only when the page count
    // differs, so a mismatch shows everything that was laid out.
    for (const QStringList& page : got)
        all += page + QStringList{QStringLiteral("----")};
    ASSERT_EQ(got.size(), expected.size()) << all.join('\n').toStdString();
    for (qsizetype page = 0; page < expected.size(); ++page) {
        SCOPED_TRACE(QStringLiteral("page %1").arg(page + 1).toStdString());
        // Each page is compared as one joined string, so a failure prints both pages in full under
        // their page number.
        EXPECT_EQ(got.at(page).join('\n').toStdString(), expected.at(page).join('\n').toStdString());
    }
}

// What a line came to: code, what its entries add up to, what goes on the return, and its entries.
struct ExpectedLine {
    QString code;
    // Before any deductible share: the meals of 5999 enter at 5999 and count at 3000.
    qint64 entered;
    qint64 amount;
    QStringList ids;
};

// Returns the entry IDs in the order the line lists them. The tests rely on that order being by
// date.
QStringList idsOf(const QList<TaxYear::Entry>& entries)
{
    QStringList ids;
    for (const TaxYear::Entry& entry : entries)
        ids.append(entry.id);
    return ids;
}

void expectLines(const QList<TaxYear::LineFigures>& got, const QList<ExpectedLine>& expected)
{
    ASSERT_EQ(got.size(), expected.size());
    for (qsizetype i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(expected.at(i).code.toStdString());
        const TaxYear::LineFigures& line = got.at(i);
        // Without a form a line has no code, so it is known by its caption instead, such as "Prize
        // money".
        EXPECT_EQ(line.line.code.isEmpty() ? line.line.caption : line.line.code, expected.at(i).code);
        EXPECT_EQ(line.enteredCents, expected.at(i).entered);
        EXPECT_EQ(line.amountCents, expected.at(i).amount);
        EXPECT_EQ(idsOf(line.entries), expected.at(i).ids);
    }
}

class TaxSummaryTest : public ProgramTest {
protected:
    void TearDown() override
    {
        ReportWindows::releaseDataSource();
        ProgramTest::TearDown();
    }

    void write(const QString& sql, const QVariantList& values)
    {
        // Each call opens its own connection with the stored password and runs one parameterised
        // statement. The connection closes when the Connection goes out of scope, so every row is
        // written before the next helper runs.
        Connection connection(env->appFolder().filePath(QStringLiteral("events/rodeo.mdb")), DatabasePassword::read());
        ASSERT_TRUE(connection.open());
        ASSERT_TRUE(connection.execute(sql, values)) << connection.lastError().description.toStdString();
    }

    // Inserts a score straight into tblScores with IDs S-1, S-2 and so on in call order. The
    // trailing comments in addFixture depend on that order.
    void prize(const QString& id, const QString& name, double award, const QVariant& date,
               const QString& event = QStringLiteral("Bull Riding"))
    {
        write(QStringLiteral("INSERT INTO tblScores (ScoreID, ContestantID, Contestant, EventType, City, ScoreType, "
                             "PointScore, AwardAmount, EventDate) VALUES (?, ?, ?, ?, ?, 'Points', 80, ?, ?);"),
              {QStringLiteral("S-%1").arg(++m_scores), id, name, event, QStringLiteral("Cody"), award, date});
    }

    // Only Mileage rows carry a distance, a rate in tenths of a cent per unit and a unit; every
    // other category stores nulls there. The cents are stored as given and never recomputed from
    // the distance.
    void money(const QString& id, const QString& name, const QString& category, qint64 cents, const QVariant& date,
               int distance = 0, int rate = 0, const QString& unit = QStringLiteral("mi"))
    {
        const bool mileage = category == QLatin1String("Mileage");
        write(QStringLiteral("INSERT INTO tblMoney (MoneyID, ContestantID, Contestant, EntryDate, Category, "
                             "AmountCents, Miles, RateTenthCents, DistanceUnit, City) "
                             "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?);"),
              {QStringLiteral("M-%1").arg(++m_money), id, name, date, category, cents,
               mileage ? QVariant(distance) : QVariant(), mileage ? QVariant(rate) : QVariant(),
               mileage ? QVariant(unit) : QVariant(), QStringLiteral("Cody")});
    }

    void useSettings(TaxForms::Form form, SeasonCalendar::VehicleCosts vehicle)
    {
        // October seasons with a default rate of 700 and no per-season rates. The Choice sets only
        // the form, so every category stays on its form's default line.
        const SeasonCalendar october(10, 700, {}, vehicle);
        QStringList names = october.settingNames();
        QStringList values = october.settingValues();
        TaxForms::Choice choice;
        choice.form = form;
        // toSettings appends the form's rows to the calendar's names and values, so both go to
        // SaveSettings together.
        TaxForms::toSettings(choice, &names, &values);
        ASSERT_TRUE(env->rodeo()->SaveSettings(names, values));
    }

    void addFixture()
    {
        // The contestant records hold the corrected names. The reports show these names, matched
        // by ID, rather than the name each row carries.
        ASSERT_TRUE(env->addContestant(kWadeID, QStringLiteral("Wade"), QStringLiteral("Harlan")));
        ASSERT_TRUE(env->addContestant(kAmyID, QStringLiteral("Amy"), QStringLiteral("Adams")));
        // Wade's rows were saved before his name was corrected from "Harlen".
        const QString wade = QStringLiteral("Wade Harlen");
        const QString amy = QStringLiteral("Amy Adams");
        // This is a season-2024 date that also falls in calendar year 2024.
        prize(kWadeID, wade, 1250.50, on(2024, 10, 12));                                                       // S-1
        money(kWadeID, wade, QStringLiteral("Entry Fees"), 15000, on(2024, 10, 10));                           // M-1
        // 200 × 655 = 131000 tenths of a cent, entered as 13100 cents.
        money(kWadeID, wade, QStringLiteral("Mileage"), 13100, on(2024, 12, 31), 200, 655);                    // M-2
        money(kWadeID, wade, QStringLiteral("Fuel"), 6025, on(2024, 12, 31));                                  // M-3
        // These three rows on the last day of the year count in 2024, though their season runs
        // into 2025.
        money(kWadeID, wade, QStringLiteral("Meals"), 2525, on(2024, 12, 31));                                 // M-4
        // The first day of the year starts 2025 for this meal and for the prize of −50 below.
        money(kWadeID, wade, QStringLiteral("Meals"), 4001, on(2025, 1, 1));                                   // M-5
        money(kWadeID, wade, QStringLiteral("Meals"), 1998, on(2025, 3, 2));                                   // M-6
        // A negative prize still goes on the gross receipts line, lowering it; the report shows it
        // in parentheses.
        prize(kWadeID, wade, -50, on(2025, 1, 1));                                                             // S-2
        prize(kWadeID, wade, 123456.78, on(2025, 6, 14));                                                      // S-3
        // The rate changes between these trips. 100 × 655 gives 6550 cents, and 100 × 700 gives
        // 7000.
        money(kWadeID, wade, QStringLiteral("Mileage"), 6550, on(2025, 6, 30), 100, 655);                      // M-7
        money(kWadeID, wade, QStringLiteral("Mileage"), 7000, on(2025, 7, 1), 100, 700);                       // M-8
        // 161 × 435 = 70035 tenths of a cent, which is 70.035. It is stored as 7004 cents, and the
        // distance is in kilometres.
        money(kWadeID, wade, QStringLiteral("Mileage"), 7004, on(2025, 8, 1), 161, 435, QStringLiteral("km")); // M-9
        money(kWadeID, wade, QStringLiteral("Fuel"), 8010, on(2025, 7, 2));                                    // M-10
        money(kWadeID, wade, QStringLiteral("Lodging"), 18999, on(2025, 7, 1));                                // M-11
        money(kWadeID, wade, QStringLiteral("Other Income"), 15000, on(2025, 7, 20));                          // M-12
        money(kWadeID, wade, QStringLiteral("Sponsorship"), 100000, on(2025, 2, 1));                           // M-13
        money(kWadeID, wade, QStringLiteral("Vet & Farrier"), 4550, on(2025, 5, 5));                           // M-14
        money(kWadeID, wade, QStringLiteral("Memberships & Permits"), 27500, on(2025, 1, 15));                 // M-15
        money(kWadeID, wade, QStringLiteral("Tack & Equipment"), 31040, on(2025, 4, 4));                       // M-16
        // A null EntryDate here and an empty-string EventDate on the next prize. Both end up on
        // the not-counted list and in no year.
        money(kWadeID, wade, QStringLiteral("Entry Fees"), 9900, QVariant());                                  // M-17
        prize(kWadeID, wade, 500, QString());                                                                  // S-4
        // Amy's two dates sit on either side of the new year, testing the year boundary from the
        // other side.
        money(kAmyID, amy, QStringLiteral("Entry Fees"), 7500, on(2025, 12, 31));                              // M-18
        prize(kAmyID, amy, 300, on(2025, 12, 31), QStringLiteral("Barrel Racing"));                            // S-5
        prize(kAmyID, amy, 999, on(2026, 1, 1), QStringLiteral("Barrel Racing"));                              // S-6
    }

    ReportBuilders::TaxRows stored(std::optional<int> year = std::nullopt)
    {
        DataReport source(env->appFolder().filePath(QStringLiteral("events/rodeo.mdb")));
        // With no year, taxRows picks the newest year that has entries. The tests check that
        // stored() gets no error and reads both row sets.
        ReportBuilders::TaxRows rows = ReportBuilders::taxRows(source, year);
        EXPECT_FALSE(rows.error.isSet()) << rows.error.description.toStdString();
        EXPECT_TRUE(rows.money);
        EXPECT_TRUE(rows.scores);
        return rows;
    }

    int m_scores = 0;
    int m_money = 0;
};
} // namespace

// ---- The forms' lines ----------------------------------------------------------------------------------------

TEST(TaxFormsTest, EveryCategoryGoesOnItsFormsOwnLineByDefault)
{
    struct Case {
        QString category;
        QString us;
        QString canada;
    };
    const QList<Case> cases = {
        {QStringLiteral("Entry Fees"), QStringLiteral("27a"), QStringLiteral("9270")},
        {QStringLiteral("Fuel"), QStringLiteral("9"), QStringLiteral("9281")},
        {QStringLiteral("Mileage"), QStringLiteral("9"), QStringLiteral("9281")},
        {QStringLiteral("Lodging"), QStringLiteral("24a"), QStringLiteral("9200")},
        {QStringLiteral("Meals"), QStringLiteral("24b"), QStringLiteral("8523")},
        {QStringLiteral("Vet & Farrier"), QStringLiteral("27a"), QStringLiteral("9270")},
        {QStringLiteral("Feed & Bedding"), QStringLiteral("22"), QStringLiteral("8811")},
        {QStringLiteral("Tack & Equipment"), QStringLiteral("22"), QStringLiteral("8811")},
        {QStringLiteral("Memberships & Permits"), QStringLiteral("23"), QStringLiteral("8760")},
        {QStringLiteral("Other Cost"), QStringLiteral("27a"), QStringLiteral("9270")},
        {QStringLiteral("Sponsorship"), QStringLiteral("1"), QStringLiteral("8000")},
        {QStringLiteral("Other Income"), QStringLiteral("6"), QStringLiteral("8230")},
        // A category the book has beyond its own list: a cost.
        {QStringLiteral("Horse Hauling"), QStringLiteral("27a"), QStringLiteral("9270")},
    };
    // Every category falls back to the same line on both forms, and to no line when no form is
    // chosen.
    for (const Case& each : cases) {
        SCOPED_TRACE(each.category.toStdString());
        EXPECT_EQ(TaxForms::defaultLine(TaxForms::Form::UsScheduleC, each.category), each.us);
        EXPECT_EQ(TaxForms::defaultLine(TaxForms::Form::CanadaT2125, each.category), each.canada);
        EXPECT_TRUE(TaxForms::defaultLine(TaxForms::Form::None, each.category).isEmpty());
    }
    // An income category of the book's own beyond the list goes on other income.
    EXPECT_EQ(TaxForms::defaultLine(TaxForms::Form::UsScheduleC, QStringLiteral("Appearance Fees"), true), "6");
    EXPECT_EQ(TaxForms::defaultLine(TaxForms::Form::CanadaT2125, QStringLiteral("Appearance Fees"), true), "8230");
    EXPECT_EQ(TaxForms::prizeMoneyLine(TaxForms::Form::UsScheduleC), "1");
    EXPECT_EQ(TaxForms::prizeMoneyLine(TaxForms::Form::CanadaT2125), "8000");
    EXPECT_TRUE(TaxForms::lines(TaxForms::Form::None).isEmpty());
    // The meal lines of both forms carry a 50 percent share; the other-expenses line counts in
    // full.
    EXPECT_EQ(TaxForms::line(TaxForms::Form::UsScheduleC, "24b").deductiblePercent, 50);
    EXPECT_EQ(TaxForms::line(TaxForms::Form::CanadaT2125, "8523").deductiblePercent, 50);
    EXPECT_EQ(TaxForms::line(TaxForms::Form::CanadaT2125, "9270").deductiblePercent, 100);
    // Every form listed by forms() round-trips through its own name.
    for (const TaxForms::Form form : TaxForms::forms())
        EXPECT_EQ(TaxForms::formNamed(TaxForms::formName(form)), form);
    EXPECT_EQ(TaxForms::formNamed(QStringLiteral("Schedule F")), TaxForms::Form::UsScheduleC);
}

TEST(TaxFormsTest, TheChoiceTravelsThroughTheSettingsWithinTheirLengthAndKeepsTheOtherFormsLines)
{
    // With the "TaxLineCA:" prefix this category would make a 47-character setting name. The test
    // asks that every name written stays within kMostSettingCharacters, and that lineOf still
    // finds the category's line after reading it back.
    const QString longCategory = QStringLiteral("Arena Rental and Practice Cattle 2026"); // 37 characters
    // The stored rows start with a setting unrelated to tax, a Canadian line for Lodging and a US
    // line for Meals.
    QStringList names = {BookVocabulary::kSeasonStartMonth, QStringLiteral("TaxLineCA:Lodging"),
                         QStringLiteral("TaxLineUS:Meals")};
    QStringList values = {QStringLiteral("10"), QStringLiteral("9270"), QStringLiteral("27a")};
    TaxForms::Choice choice;
    choice.form = TaxForms::Form::CanadaT2125;
    choice.lineOfCategory = {{QStringLiteral("Meals"), QStringLiteral("9270")},
                             {QStringLiteral("Lodging"), QStringLiteral("9200")},
                             {longCategory, QStringLiteral("8811")}};
    TaxForms::toSettings(choice, &names, &values);

    ASSERT_EQ(names.size(), values.size());
    for (const QString& name : names)
        EXPECT_LE(name.size(), BookVocabulary::kMostSettingCharacters) << name.toStdString();
    EXPECT_EQ(values.at(names.indexOf(BookVocabulary::kTaxForm)), QStringLiteral("Canada T2125"));
    // The choice puts Lodging on 9200, which is the Canadian default. toSettings therefore removes
    // the earlier row rather than writing a new one.
    EXPECT_FALSE(names.contains(QStringLiteral("TaxLineCA:Lodging"))) << "back on its default line: no row";
    // The US line is kept even though Canada is now the chosen form.
    EXPECT_EQ(values.at(names.indexOf(QStringLiteral("TaxLineUS:Meals"))), QStringLiteral("27a"));
    EXPECT_EQ(values.at(names.indexOf(QStringLiteral("TaxLineCA:Meals"))), QStringLiteral("9270"));
    EXPECT_EQ(values.at(names.indexOf(BookVocabulary::kSeasonStartMonth)), QStringLiteral("10"));

    std::vector<QVariant> cells;
    // The names and values become two-column Name/Value rows, the shape fromSettings reads.
    for (qsizetype i = 0; i < names.size(); ++i)
        cells.insert(cells.end(), {names.at(i), values.at(i)});
    // A line of the wrong kind, written by hand: its category stays on its default line.
    cells.insert(cells.end(), {QStringLiteral("TaxLineCA:Sponsorship"), QStringLiteral("9270")});
    const auto settings = std::make_shared<RecordSet>(QStringList{"Name", "Value"}, std::move(cells));
    const TaxForms::Choice read = TaxForms::fromSettings(settings);
    EXPECT_EQ(read.form, TaxForms::Form::CanadaT2125);
    EXPECT_EQ(TaxForms::lineOf(read, QStringLiteral("Meals"), false), "9270");
    EXPECT_EQ(TaxForms::lineOf(read, QStringLiteral("Lodging"), false), "9200");
    EXPECT_EQ(TaxForms::lineOf(read, longCategory, false), "8811");
    EXPECT_EQ(TaxForms::lineOf(read, QStringLiteral("Sponsorship"), true), "8000");
    // Nothing stored: the form is US Schedule C and every category on its default line.
    const TaxForms::Choice none = TaxForms::fromSettings(nullptr);
    EXPECT_EQ(none.form, TaxForms::Form::UsScheduleC);
    EXPECT_EQ(TaxForms::lineOf(none, QStringLiteral("Meals"), false), "24b");
}

TEST(TaxYearTest, ALineAllowedAShareCountsItHalfACentAwayFromZero)
{
    struct Case {
        qint64 cents;
        int percent;
        qint64 share;
    };
    // Halves are rounded away from zero. 2525 at 50 percent is 1262.5, which gives 1263; −2525
    // gives −1263; 1 gives 1; and 2 gives 1 exactly. MoneySum::kBeyond comes back unchanged rather
    // than halved.
    for (const Case& each :
         {Case{5999, 50, 3000}, Case{2525, 50, 1263}, Case{1, 50, 1}, Case{2, 50, 1}, Case{-2525, 50, -1263},
          Case{12345, 100, 12345}, Case{0, 50, 0}, Case{MoneySum::kBeyond, 50, MoneySum::kBeyond}}) {
        SCOPED_TRACE(each.cents);
        EXPECT_EQ(TaxYear::shareOf(each.cents, each.percent), each.share);
    }
}

// ---- The hand-worked book --------------------------------------------------------------------------------------
//
// Seasons start in October, so the season 2024–25 holds both calendar years; the mileage rate changed from 0.655
// to 0.70 a mile on 1 July 2025, and one trip was entered in kilometres at 0.435 a kilometre. Worked out by hand:
//
// Wade 2025 (rows dated 1 January to 31 December 2025):
//   gross receipts   prizes -50.00 (1 Jan) + 123,456.78 (14 Jun), sponsorship 1,000.00      = 124,406.78
//   other income     a refund of 150.00 entered as Other Income                                =     150.00
//   total income                                                                               = 124,556.78
//   car and truck    100 mi at 0.655 = 65.50 (30 Jun), 100 mi at 0.70 = 70.00 (1 Jul),
//                    161 km at 0.435 = 70.035, stored as 70.04 (1 Aug)                         =     205.54
//   supplies 310.40, taxes and licenses 275.00, travel 189.99, other expenses (vet) 45.50
//   meals            40.01 (1 Jan) + 19.98 = 59.99, half of it 29.995, rounded up              =      30.00
//   total expenses   205.54 + 310.40 + 275.00 + 189.99 + 30.00 + 45.50                         =   1,056.43
//   net profit       124,556.78 - 1,056.43                                                     = 123,500.35
//   memo             fuel 80.10 (standard mileage rate)
//   with actual costs: car and truck = fuel 80.10, expenses 930.99, net 123,625.79, memo mileage 205.54
//   not counted      M-17 (no date) 99.00 and S-4 (empty date) 500.00
// Wade 2024: prize 1,250.50; entry fee 150.00, 200 mi at 0.655 = 131.00 and meals 25.25 (31 Dec, half: 12.625 →
//   12.63); expenses 293.63, net 956.87; fuel 60.25 on the memo.
// Amy 2025: prize 300.00 and entry fee 75.00 on 31 December, net 225.00; her 999.00 of 1 January 2026 is 2026's.

TEST_F(TaxSummaryTest, TheFiguresOfEachCalendarYearAreThoseWorkedOutByHand)
{
    addFixture();
    useSettings(TaxForms::Form::UsScheduleC, SeasonCalendar::VehicleCosts::StandardMileageRate);
    // With no year asked for, taxRows takes the newest year, 2026, from Amy's prize of 1 January.
    // Years are listed newest first.
    const ReportBuilders::TaxRows newest = stored();
    EXPECT_EQ(newest.year, 2026);
    EXPECT_EQ(newest.years, QList<int>({2026, 2025, 2024}));
    // Contestants are sorted by name, and the names come from the contestant records, not from the
    // rows.
    EXPECT_EQ(newest.contestants,
              (QList<std::pair<QString, QString>>{{kAmyID, "Amy Adams"}, {kWadeID, "Wade Harlan"}}));

    struct Case {
        const char* what;
        TaxForms::Form form;
        SeasonCalendar::VehicleCosts vehicle;
        int year;
        QString contestantID;
        QList<ExpectedLine> income;
        QList<ExpectedLine> expenses;
        qint64 incomeCents, expenseCents, net, memo;
        QStringList memoIDs;
        QStringList undatedIDs;
    };
    // With the standard rate, mileage goes on the car line and the fuel goes on the memo. With
    // actual costs, the two swap places.
    const auto standard = SeasonCalendar::VehicleCosts::StandardMileageRate;
    const auto actual = SeasonCalendar::VehicleCosts::ActualCosts;
    const QList<Case> cases = {
        {"Wade 2025, Schedule C, standard mileage rate",
         TaxForms::Form::UsScheduleC,
         standard,
         2025,
         kWadeID,
         {{"1", 12440678, 12440678, {"S-2", "M-13", "S-3"}}, {"6", 15000, 15000, {"M-12"}}},
         {{"9", 20554, 20554, {"M-7", "M-8", "M-9"}},
          {"22", 31040, 31040, {"M-16"}},
          {"23", 27500, 27500, {"M-15"}},
          {"24a", 18999, 18999, {"M-11"}},
          {"24b", 5999, 3000, {"M-5", "M-6"}},
          {"27a", 4550, 4550, {"M-14"}}},
         12455678,
         105643,
         12350035,
         8010,
         {"M-10"},
         {"M-17", "S-4"}},
        {"Wade 2025, Schedule C, actual costs",
         TaxForms::Form::UsScheduleC,
         actual,
         2025,
         kWadeID,
         {{"1", 12440678, 12440678, {"S-2", "M-13", "S-3"}}, {"6", 15000, 15000, {"M-12"}}},
         {{"9", 8010, 8010, {"M-10"}},
          {"22", 31040, 31040, {"M-16"}},
          {"23", 27500, 27500, {"M-15"}},
          {"24a", 18999, 18999, {"M-11"}},
          {"24b", 5999, 3000, {"M-5", "M-6"}},
          {"27a", 4550, 4550, {"M-14"}}},
         12455678,
         93099,
         12362579,
         20554,
         {"M-7", "M-8", "M-9"},
         {"M-17", "S-4"}},
        {"Wade 2025, T2125, in the form's order",
         TaxForms::Form::CanadaT2125,
         standard,
         2025,
         kWadeID,
         {{"8000", 12440678, 12440678, {"S-2", "M-13", "S-3"}}, {"8230", 15000, 15000, {"M-12"}}},
         {{"8523", 5999, 3000, {"M-5", "M-6"}},
          {"8760", 27500, 27500, {"M-15"}},
          {"8811", 31040, 31040, {"M-16"}},
          {"9200", 18999, 18999, {"M-11"}},
          {"9281", 20554, 20554, {"M-7", "M-8", "M-9"}},
          {"9270", 4550, 4550, {"M-14"}}},
         12455678,
         105643,
         12350035,
         8010,
         {"M-10"},
         {"M-17", "S-4"}},
        {"Wade 2024: 31 December is the old year's",
         TaxForms::Form::UsScheduleC,
         standard,
         2024,
         kWadeID,
         {{"1", 125050, 125050, {"S-1"}}},
         {{"9", 13100, 13100, {"M-2"}}, {"24b", 2525, 1263, {"M-4"}}, {"27a", 15000, 15000, {"M-1"}}},
         125050,
         29363,
         95687,
         6025,
         {"M-3"},
         {"M-17", "S-4"}},
        {"Amy 2025: 31 December is still 2025",
         TaxForms::Form::UsScheduleC,
         standard,
         2025,
         kAmyID,
         {{"1", 30000, 30000, {"S-5"}}},
         {{"27a", 7500, 7500, {"M-18"}}},
         30000,
         7500,
         22500,
         0,
         {},
         {}},
        {"Amy 2026: 1 January is the new year's",
         TaxForms::Form::UsScheduleC,
         standard,
         2026,
         kAmyID,
         {{"1", 99900, 99900, {"S-6"}}},
         {},
         99900,
         0,
         99900,
         0,
         {},
         {}},
        {"without a form: by category, prize money first, meals in full",
         TaxForms::Form::None,
         standard,
         2025,
         kWadeID,
         {{"Prize money", 12340678, 12340678, {"S-2", "S-3"}},
          {"Sponsorship", 100000, 100000, {"M-13"}},
          {"Other Income", 15000, 15000, {"M-12"}}},
         {{"Mileage", 20554, 20554, {"M-7", "M-8", "M-9"}},
          {"Lodging", 18999, 18999, {"M-11"}},
          {"Meals", 5999, 5999, {"M-5", "M-6"}},
          {"Vet & Farrier", 4550, 4550, {"M-14"}},
          {"Tack & Equipment", 31040, 31040, {"M-16"}},
          {"Memberships & Permits", 27500, 27500, {"M-15"}}},
         12455678,
         108642,
         12347036,
         8010,
         {"M-10"},
         {"M-17", "S-4"}},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.what);
        ReportBuilders::TaxRows rows = stored(each.year);
        EXPECT_EQ(rows.year, each.year);
        // The stored book is reused for each case. The form and vehicle choice are overridden in
        // memory only, and TaxYear::of is handed the vehicle choice directly.
        rows.choice.form = each.form;
        rows.vehicleCosts = each.vehicle;
        const QList<TaxYear> figures =
            TaxYear::of(rows.money.get(), rows.scores.get(), rows.choice, each.vehicle, each.year, each.contestantID);
        ASSERT_EQ(figures.size(), 1);
        const TaxYear& got = figures.first();
        EXPECT_EQ(got.contestant, each.contestantID == kWadeID ? "Wade Harlan" : "Amy Adams");
        expectLines(got.income, each.income);
        expectLines(got.expenses, each.expenses);
        EXPECT_EQ(got.incomeCents, each.incomeCents);
        EXPECT_EQ(got.expenseCents, each.expenseCents);
        EXPECT_EQ(got.netCents(), each.net);
        EXPECT_EQ(got.memo.amountCents, each.memo);
        EXPECT_EQ(idsOf(got.memo.entries), each.memoIDs);
        EXPECT_EQ(idsOf(got.undated), each.undatedIDs);
    }
}

// The summary page and the detail pages of Wade's 2025, line by line, for both forms.
TEST_F(TaxSummaryTest, TheSummaryAndItsDetailReadBackFromThePdfLineByLineForBothForms)
{
    addFixture();
    const QString advice =
        QStringLiteral("These figures are prepared for a tax return from the record book; they are not tax advice.");
    const QStringList detailHead = {"Detail: every entry each line adds up",
                                    "Line Date ID Category or event Contestant Amount"};
    // Builds one expected page. Every page repeats the same heading block and advice and ends with
    // the page footer.
    const auto page = [&](const QString& form, const QStringList& body, int number, int count) {
        return QStringList{"Spurvane", "Tax Summary - 2025", "Wade Harlan - Tax year 2025", form, advice} + body +
               QStringList{QStringLiteral("Spurvane Page %1 of %2").arg(number).arg(count)};
    };
    // These undated rows are printed in full on the last detail page only; the summary just counts
    // them.
    const QStringList undated = {"Not counted in any year: entries without a date",
                                 "M-17 Entry Fees, Cody Wade Harlan $99.00",
                                 "S-4 Bull Riding, Cody Wade Harlan $500.00", "Total, not counted $599.00"};
    const QStringList memo = {"Memo: fuel, not in the net (standard mileage rate)",
                              "7/2/2025 M-10 Fuel, Cody Wade Harlan $80.10", "Total, memo $80.10"};

    struct Case {
        TaxForms::Form form;
        QList<QStringList> pages;
    };
    const QString us = QStringLiteral("Form: US Schedule C");
    const QString canada = QStringLiteral("Form: Canada T2125");
    // A line cut by a page break has its heading repeated at the top of the next page, as 24b is
    // here. Its total, and the 50 percent share, follow the last entry.
    const QList<Case> cases = {
        {TaxForms::Form::UsScheduleC,
         {page(us,
               {"Summary", "Line Description Amount", "Income", "1 Gross receipts $124,406.78",
                "6 Other income $150.00", "Total income $124,556.78", "Expenses", "9 Car and truck expenses $205.54",
                "22 Supplies $310.40", "23 Taxes and licenses $275.00", "24a Travel $189.99",
                "24b Deductible meals (50 % of $59.99) $30.00", "27a Other expenses $45.50", "Total expenses $1,056.43",
                "Net profit or (loss) $123,500.35", "Memo: fuel, not in the net (standard mileage rate) $80.10",
                "Not counted: 2 entries without a date (listed on the detail pages)"},
               1, 3),
          page(us,
               detailHead + QStringList{"1 Gross receipts",
                                        "1 1/1/2025 S-2 Bull Riding, Cody Wade Harlan ($50.00)",
                                        "1 2/1/2025 M-13 Sponsorship, Cody Wade Harlan $1,000.00",
                                        "1 6/14/2025 S-3 Bull Riding, Cody Wade Harlan $123,456.78",
                                        "Total, Gross receipts $124,406.78",
                                        "6 Other income",
                                        "6 7/20/2025 M-12 Other Income, Cody Wade Harlan $150.00",
                                        "Total, Other income $150.00",
                                        "9 Car and truck expenses",
                                        "9 6/30/2025 M-7 Mileage, 100 mi, Cody Wade Harlan $65.50",
                                        "9 7/1/2025 M-8 Mileage, 100 mi, Cody Wade Harlan $70.00",
                                        "9 8/1/2025 M-9 Mileage, 161 km, Cody Wade Harlan $70.04",
                                        "Total, Car and truck expenses $205.54",
                                        "22 Supplies",
                                        "22 4/4/2025 M-16 Tack & Equipment, Cody Wade Harlan $310.40",
                                        "Total, Supplies $310.40",
                                        "23 Taxes and licenses",
                                        "23 1/15/2025 M-15 Memberships & Permits, Cody Wade Harlan $275.00",
                                        "Total, Taxes and licenses $275.00",
                                        "24a Travel",
                                        "24a 7/1/2025 M-11 Lodging, Cody Wade Harlan $189.99",
                                        "Total, Travel $189.99",
                                        "24b Deductible meals",
                                        "24b 1/1/2025 M-5 Meals, Cody Wade Harlan $40.01"},
               2, 3),
          page(us,
               detailHead +
                   QStringList{"24b Deductible meals", "24b 3/2/2025 M-6 Meals, Cody Wade Harlan $19.98",
                               "Total, Deductible meals $59.99", "50 % deductible $30.00", "27a Other expenses",
                               "27a 5/5/2025 M-14 Vet & Farrier, Cody Wade Harlan $45.50",
                               "Total, Other expenses $45.50"} +
                   memo + undated,
               3, 3)}},
        {TaxForms::Form::CanadaT2125,
         {page(canada,
               {"Summary", "Line Description Amount", "Income", "8000 Gross sales, commissions or fees $124,406.78",
                "8230 Other income $150.00", "Total income $124,556.78", "Expenses",
                "8523 Meals and entertainment (50 % of $59.99) $30.00",
                "8760 Business taxes, licences and memberships $275.00", "8811 Office stationery and supplies $310.40",
                "9200 Travel expenses $189.99", "9281 Motor vehicle expenses $205.54", "9270 Other expenses $45.50",
                "Total expenses $1,056.43", "Net profit or (loss) $123,500.35",
                "Memo: fuel, not in the net (standard mileage rate) $80.10",
                "Not counted: 2 entries without a date (listed on the detail pages)"},
               1, 3),
          page(canada,
               detailHead + QStringList{"8000 Gross sales, commissions or fees",
                                        "8000 1/1/2025 S-2 Bull Riding, Cody Wade Harlan ($50.00)",
                                        "8000 2/1/2025 M-13 Sponsorship, Cody Wade Harlan $1,000.00",
                                        "8000 6/14/2025 S-3 Bull Riding, Cody Wade Harlan $123,456.78",
                                        "Total, Gross sales, commissions or fees $124,406.78",
                                        "8230 Other income",
                                        "8230 7/20/2025 M-12 Other Income, Cody Wade Harlan $150.00",
                                        "Total, Other income $150.00",
                                        "8523 Meals and entertainment",
                                        "8523 1/1/2025 M-5 Meals, Cody Wade Harlan $40.01",
                                        "8523 3/2/2025 M-6 Meals, Cody Wade Harlan $19.98",
                                        "Total, Meals and entertainment $59.99",
                                        "50 % deductible $30.00",
                                        "8760 Business taxes, licences and memberships",
                                        "8760 1/15/2025 M-15 Memberships & Permits, Cody Wade Harlan $275.00",
                                        "Total, Business taxes, licences and memberships $275.00",
                                        "8811 Office stationery and supplies",
                                        "8811 4/4/2025 M-16 Tack & Equipment, Cody Wade Harlan $310.40",
                                        "Total, Office stationery and supplies $310.40",
                                        "9200 Travel expenses",
                                        "9200 7/1/2025 M-11 Lodging, Cody Wade Harlan $189.99",
                                        "Total, Travel expenses $189.99",
                                        "9281 Motor vehicle expenses",
                                        "9281 6/30/2025 M-7 Mileage, 100 mi, Cody Wade Harlan $65.50",
                                        "9281 7/1/2025 M-8 Mileage, 100 mi, Cody Wade Harlan $70.00"},
               2, 3),
          page(canada,
               detailHead +
                   QStringList{
                       "9281 Motor vehicle expenses", "9281 8/1/2025 M-9 Mileage, 161 km, Cody Wade Harlan $70.04",
                       "Total, Motor vehicle expenses $205.54", "9270 Other expenses",
                       "9270 5/5/2025 M-14 Vet & Farrier, Cody Wade Harlan $45.50", "Total, Other expenses $45.50"} +
                   memo + undated,
               3, 3)}},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(TaxForms::formName(each.form).toStdString());
        // The form is rewritten into the book's settings for each case before stored(2025) reads
        // them back.
        useSettings(each.form, SeasonCalendar::VehicleCosts::StandardMileageRate);
        const ReportBuilders::Built built =
            ReportBuilders::taxSummary(stored(2025), kWadeID, QPageSize(QPageSize::Letter));
        ASSERT_FALSE(built.empty);
        expectPages(pageLines(*built.document), each.pages);
    }
}

TEST_F(TaxSummaryTest, WithoutAFormTheReportSaysSoAndListsTheCategories)
{
    addFixture();
    // No form, with actual costs: the fuel of 8010 is counted and the mileage of 20554 goes on the
    // memo. Expenses are 108642 − 20554 + 8010 = 96098, and the net is 12455678 − 96098 =
    // 12359580.
    useSettings(TaxForms::Form::None, SeasonCalendar::VehicleCosts::ActualCosts);
    const ReportBuilders::Built built = ReportBuilders::taxSummary(stored(2025), kWadeID, QPageSize(QPageSize::A4));
    const QList<QStringList> pages = pageLines(*built.document);
    ASSERT_FALSE(pages.isEmpty());
    const QStringList& summary = pages.first();
    const qsizetype from = summary.indexOf(QStringLiteral("Income"));
    ASSERT_GE(from, 0) << summary.join('\n').toStdString();
    // The two heading lines come first, then the contestant and year, then the note that no form
    // is chosen.
    EXPECT_EQ(summary.mid(2, 2),
              QStringList({"Wade Harlan - Tax year 2025",
                           "No tax form is chosen (Tools > Options): the figures are listed by category."}));
    // Meals in full: no form says what share of them counts. Actual costs: fuel counted, the mileage a memo.
    EXPECT_EQ(summary.mid(from, 16).join('\n').toStdString(),
              QStringList({"Income", "Prize money $123,406.78", "Sponsorship $1,000.00", "Other Income $150.00",
                           "Total income $124,556.78", "Expenses", "Fuel $80.10", "Lodging $189.99", "Meals $59.99",
                           "Vet & Farrier $45.50", "Tack & Equipment $310.40", "Memberships & Permits $275.00",
                           "Total expenses $960.98", "Net profit or (loss) $123,595.80",
                           "Memo: mileage deduction, not in the net (actual costs) $205.54",
                           "Not counted: 2 entries without a date (listed on the detail pages)"})
                  .join('\n')
                  .toStdString());
}

// ---- The window, its CSV file and the command line ----------------------------------------------------------------

namespace {
// The amount a CSV line carries as the report prints it: "-50.00" is "($50.00)".
QString printed(const QString& csvAmount)
{
    // The absolute value is formatted with US English grouping and two decimals. A leading minus
    // becomes parentheses, so "-50.00" gives "($50.00)" and "123500.35" gives "$123,500.35".
    const QLocale english(QLocale::English, QLocale::UnitedStates);
    const QString amount = english.toString(std::abs(csvAmount.toDouble()), 'f', 2);
    return csvAmount.startsWith(QLatin1Char('-')) ? QStringLiteral("($%1)").arg(amount) : QStringLiteral("$") + amount;
}

// The amounts ending the printed lines, page after page, leaving out the totals under each line of the detail.
QStringList printedAmounts(const QList<QStringList>& pages)
{
    // The pattern matches a dollar amount, optionally in parentheses, only at the end of a line.
    // For the meals summary line the match is therefore the $30.00 share and not the $59.99 inside
    // the text.
    static const QRegularExpression amount(QStringLiteral("(\\(?\\$[0-9,]+\\.[0-9]{2}\\)?)$"));
    QStringList amounts;
    for (const QStringList& page : pages) {
        for (const QString& line : page) {
            const QRegularExpressionMatch match = amount.match(line);
            // The per-line totals and the share lines of the detail are skipped so the list
            // matches the CSV's amounts one for one. The memo and not-counted totals also start
            // with "Total, ", so they are skipped too.
            if (match.hasMatch() && !line.startsWith(QLatin1String("Total, ")) &&
                !line.contains(QLatin1String("% deductible $")))
                amounts.append(match.captured(1));
        }
    }
    return amounts;
}
} // namespace

TEST_F(TaxSummaryTest, TheMenuOpensTheWindowItsPickersAnswerTheKeyboardAndTheCsvHoldsThePrintedFigures)
{
    addFixture();
    useSettings(TaxForms::Form::UsScheduleC, SeasonCalendar::VehicleCosts::StandardMileageRate);
    frmMain window;
    // The window is shown so the pickers can take keyboard focus. The report opens as the active
    // MDI sub-window.
    window.show();
    window.findChild<QAction*>(QStringLiteral("mnuReportsTaxSummary"))->trigger();
    QMdiSubWindow* child = window.workspace()->activeSubWindow();
    ASSERT_TRUE(child);
    auto* report = qobject_cast<rptTaxSummary*>(child->widget());
    ASSERT_TRUE(report);
    QComboBox* years = report->findChild<QComboBox*>(QStringLiteral("cboYear"));
    QComboBox* contestants = report->findChild<QComboBox*>(QStringLiteral("cboContestant"));
    ASSERT_TRUE(years && contestants);
    EXPECT_EQ(years->accessibleName(), QStringLiteral("Year"));
    EXPECT_EQ(contestants->accessibleName(), QStringLiteral("Contestant"));
    QStringList yearItems;
    for (int i = 0; i < years->count(); ++i)
        yearItems.append(years->itemText(i));
    EXPECT_EQ(yearItems, QStringList({"2026", "2025", "2024"}));
    QStringList contestantItems;
    for (int i = 0; i < contestants->count(); ++i)
        contestantItems.append(contestants->itemText(i));
    EXPECT_EQ(contestantItems, QStringList({"All Contestants", "Amy Adams", "Wade Harlan"}));
    EXPECT_EQ(report->year(), 2026) << "the newest year first";

    years->setFocus();
    // Down moves the year from 2026 to 2025. End picks the last contestant, which is the last by
    // name.
    QTest::keyClick(years, Qt::Key_Down);
    contestants->setFocus();
    QTest::keyClick(contestants, Qt::Key_End);
    EXPECT_EQ(report->year(), 2025);
    EXPECT_EQ(report->contestantID(), kWadeID);
    // The document is built again for the new picks, giving three pages for Wade alone.
    const QList<QStringList> pages = pageLines(report->document());
    ASSERT_EQ(pages.size(), 3);
    EXPECT_TRUE(pages.first().contains(QStringLiteral("Net profit or (loss) $123,500.35")));
    for (const QStringList& page : pages)
        EXPECT_FALSE(page.join('\n').contains(QStringLiteral("Amy Adams")));

    const QList<QStringList> csv = Csv::parse(report->csv());
    ASSERT_FALSE(csv.isEmpty());
    EXPECT_EQ(csv.first(),
              QStringList({"Contestant", "Year", "Form", "Part", "Line", "Date", "ID", "Description", "Amount"}));
    // Summary rows carry no date or ID. Detail rows use ISO dates and leave the contestant out of
    // the description, and memo rows have no line code.
    EXPECT_TRUE(csv.contains(QStringList({"Wade Harlan", "2025", "US Schedule C", "Summary", "24b", "", "",
                                          "Deductible meals (50 % of $59.99)", "30.00"})));
    EXPECT_TRUE(csv.contains(QStringList(
        {"Wade Harlan", "2025", "US Schedule C", "Summary", "", "", "", "Net profit or (loss)", "123500.35"})));
    EXPECT_TRUE(csv.contains(QStringList({"Wade Harlan", "2025", "US Schedule C", "Detail", "9", "2025-08-01", "M-9",
                                          "Mileage, 161 km, Cody", "70.04"})));
    EXPECT_TRUE(csv.contains(QStringList(
        {"Wade Harlan", "2025", "US Schedule C", "Detail", "1", "2025-01-01", "S-2", "Bull Riding, Cody", "-50.00"})));
    EXPECT_TRUE(csv.contains(QStringList(
        {"Wade Harlan", "2025", "US Schedule C", "Memo", "", "2025-07-02", "M-10", "Fuel, Cody", "80.10"})));
    EXPECT_TRUE(csv.contains(QStringList(
        {"Wade Harlan", "2025", "US Schedule C", "Not counted", "", "", "S-4", "Bull Riding, Cody", "500.00"})));
    // Every amount of the file, in its order, is an amount the pages print, in theirs.
    QStringList csvAmounts;
    // Every CSV line with an amount is turned into its printed form, in file order, after skipping
    // the header row.
    for (const QStringList& line : csv.mid(1)) {
        if (!line.value(8).isEmpty())
            csvAmounts.append(printed(line.value(8)));
    }
    // There are 28 amounts: 12 on the summary, counting the memo; 13 detail entries; 1 fuel entry
    // on the memo; and 2 undated entries.
    EXPECT_EQ(csvAmounts.size(), 28) << report->csv().toStdString();
    EXPECT_EQ(csvAmounts.join(' ').toStdString(), printedAmounts(pages).join(' ').toStdString());
    // No message box was raised anywhere in the run.
    EXPECT_TRUE(MessageBox::records().isEmpty());
}

TEST_F(TaxSummaryTest, ABookWithoutDatedMoneyOrPrizesOpensNoWindow)
{
    ASSERT_TRUE(env->addContestant(kWadeID, QStringLiteral("Wade"), QStringLiteral("Harlan")));
    // The only row is undated, so there is no year to offer and the menu shows a message box
    // instead of a window.
    money(kWadeID, QStringLiteral("Wade Harlan"), QStringLiteral("Meals"), 1000, QVariant());
    frmMain window;
    window.findChild<QAction*>(QStringLiteral("mnuReportsTaxSummary"))->trigger();
    ASSERT_EQ(MessageBox::records().size(), 1);
    EXPECT_EQ(MessageBox::records().first().text, QStringLiteral("No Dated Money Records Were Found! "));
    EXPECT_TRUE(window.workspace()->subWindowList().isEmpty());
}

TEST_F(TaxSummaryTest, RodeoReportWritesTheYearOfEveryContestantAsTheWindowLaysItOut)
{
    addFixture();
    useSettings(TaxForms::Form::UsScheduleC, SeasonCalendar::VehicleCosts::StandardMileageRate);
    QTemporaryDir scratch;
    const QString pdf = scratch.filePath(QStringLiteral("tax.pdf"));
    // Runs the rodeo-report program given by RODEO_REPORT as a separate process, waiting up to 120
    // seconds. The lambda returns its exit code and standard error.
    const auto run = [&](const QStringList& arguments) {
        QProcess tool;
        tool.start(QStringLiteral(RODEO_REPORT), arguments);
        EXPECT_TRUE(tool.waitForFinished(120000));
        return std::make_pair(tool.exitCode(), QString::fromUtf8(tool.readAllStandardError()));
    };
    const auto [written, writeError] = run({"tax", "2025", pdf, env->appFolder().path()});
    ASSERT_EQ(written, 0) << writeError.toStdString();
    // The command line's paper, as the preview's without a printer: the locale's.
    const ReportBuilders::Built built =
        ReportBuilders::taxSummary(stored(2025), {}, ReportDefinition::paperFor(QLocale::system()));
    QList<QStringList> fromTool;
    // The tool's PDF is read with the same whitespace handling as pageLines, so both page lists
    // compare alike.
    for (const QString& page : pdfPages(pdf)) {
        QStringList lines;
        for (const QString& line : page.split(QLatin1Char('\n'))) {
            if (!line.simplified().isEmpty())
                lines.append(line.simplified());
        }
        fromTool.append(lines);
    }
    expectPages(fromTool, pageLines(*built.document));
    ASSERT_EQ(fromTool.size(), 5) << "Amy's summary and detail, Wade's summary and two pages of detail";
    EXPECT_EQ(fromTool.at(0).value(2), QStringLiteral("Amy Adams - Tax year 2025"));

    // Leaving out the year is a usage error and gives exit code 2 with the usage line. A year with
    // no dated entries gives exit code 1.
    const auto [noYear, usage] = run({"tax", pdf, env->appFolder().path()});
    EXPECT_EQ(noYear, 2);
    EXPECT_TRUE(usage.contains(QStringLiteral("rodeo-report tax YEAR OUT.pdf"))) << usage.toStdString();
    const auto [emptyYear, message] = run({"tax", "1999", pdf, env->appFolder().path()});
    EXPECT_EQ(emptyYear, 1);
    EXPECT_TRUE(message.contains(QStringLiteral("no money entries or prize money dated in 1999")))
        << message.toStdString();
}
