// The report windows alike: the statistics' season pickers, Export CSV in every report window with rows, one kind of
// value per CSV column, the empty book's answers, Season Earnings' figures lined up without empty event tables, and
// printing on the chosen printer's paper.

#include "ReportTestData.h"

#include "Connection.h"
#include "Csv.h"
#include "DatabasePassword.h"
#include "FileChooser.h"
#include "MdiWorkspace.h"
#include "MessageBox.h"
#include "ProgramTest.h"
#include "ReportDefinition.h"
#include "ReportDialogs.h"
#include "ReportDocument.h"
#include "ReportWindow.h"
#include "ReportWindows.h"
#include "SeasonEarningsLayout.h"
#include "frmMain.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QFile>
#include <QMdiSubWindow>
#include <QPrinter>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

namespace {
// The one contestant used by every row and insert below.
const QString kWade = QStringLiteral("Wade Harlan");
const QString kWadeID = QStringLiteral("C-2");

// Sets only the fields given; every other ScoreRow field keeps its default.
ScoreRow wadeRun(const QString& eventType, double points, double time, double award, QDate date, const QString& horse,
                 const QString& place)
{
    ScoreRow row;
    row.contestant = kWade;
    row.contestantID = kWadeID;
    row.eventType = eventType;
    row.points = points;
    row.time = time;
    row.award = award;
    row.date = date;
    row.horse = horse;
    row.place = place;
    return row;
}

// Two dated seasons, and runs and money without a date.
const QList<ScoreRow> kRuns = {
    wadeRun(QStringLiteral("Bull Riding"), 80, 0, 1250.5, QDate(2025, 6, 7), QStringLiteral("Dash"),
            QStringLiteral("2nd")),
    wadeRun(QStringLiteral("Bull Riding"), 86.5, 0, 3000, QDate(2026, 5, 2), QStringLiteral("Dash"),
            QStringLiteral("1st")),
    wadeRun(QStringLiteral("Tie-Down Roping"), 0, 9.8, 0, QDate(2026, 6, 13), QStringLiteral("Rocket"), QString()),
};

// TearDown clears the printer hook and FileChooser's test mode, and releases the shared report
// data source, before the base class tears down, so the next test does not inherit any of them.
class ReportWindowsAlikeTest : public ProgramTest {
protected:
    void TearDown() override
    {
        ReportDialogs::setPrinterChoiceForTesting({});
        FileChooser::setTestMode(false);
        ReportWindows::releaseDataSource();
        ProgramTest::TearDown();
    }

    // Opens a separate connection to the book with the stored password. If an assertion fails, it
    // returns from write only, so the calling test keeps running with that failure recorded.
    void write(const QString& sql, const QVariantList& values)
    {
        Connection connection(env->appFolder().filePath(QStringLiteral("events/rodeo.mdb")), DatabasePassword::read());
        ASSERT_TRUE(connection.open());
        ASSERT_TRUE(connection.execute(sql, values)) << connection.lastError().description.toStdString();
    }

    // IDs run M-1, M-2 and so on from m_money. A null QVariant date gives a money record without a
    // date.
    void addMoney(const QString& category, qint64 cents, const QVariant& date)
    {
        write(QStringLiteral("INSERT INTO tblMoney (MoneyID, ContestantID, Contestant, EntryDate, Category, "
                             "AmountCents) VALUES (?, ?, ?, ?, ?, ?);"),
              {QStringLiteral("M-%1").arg(++m_money), kWadeID, kWade, date, category, cents});
    }

    // A null EventDate puts this run in the Undated season. Its ID S-900 is fixed, so it can be
    // added only once per book.
    void addUndatedRun()
    {
        write(QStringLiteral("INSERT INTO tblScores (ScoreID, ContestantID, Contestant, EventType, City, Horse, Place, "
                             "ScoreType, PointScore, TimeScore, AwardAmount, EventDate) "
                             "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?);"),
              {QStringLiteral("S-900"), kWadeID, kWade, QStringLiteral("Bull Riding"), QStringLiteral("Cody"),
               QStringLiteral("Dash"), QString(), QStringLiteral("Points"), 82.0, 0.0, 40.0, QVariant()});
    }

    // The book holds one contestant, three dated runs in two seasons plus one undated run, one
    // dated and one undated money record, one address, and two entries.
    void fillBook()
    {
        ASSERT_TRUE(env->addContestant(kWadeID, QStringLiteral("Wade"), QStringLiteral("Harlan")));
        ASSERT_TRUE(addScores(*env->rodeo(), kRuns));
        addUndatedRun();
        addMoney(QStringLiteral("Entry Fees"), 15000, QDateTime(QDate(2026, 3, 1), QTime(0, 0)));
        addMoney(QStringLiteral("Lodging"), 8999, QVariant());
        ASSERT_TRUE(env->addAddress(QStringLiteral("A-1"), QStringLiteral("Tess"), QStringLiteral("Rowe")));
        // An entry that ran and one still planned without a date.
        write(QStringLiteral("INSERT INTO tblEntries (EntryID, ContestantID, Contestant, Rodeo, City, EventType, "
                             "Performance, FeeCents, Status) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?);"),
              {QStringLiteral("E-1"), kWadeID, kWade, QStringLiteral("Reno Rodeo"), QStringLiteral("Reno, NV"),
               QStringLiteral("Bull Riding"), QDateTime(QDate(2026, 6, 20), QTime(19, 30)), 123456789LL,
               QStringLiteral("Ran")});
        // Only these five columns are given, so the second entry's date, city, event type and
        // status stay empty.
        write(QStringLiteral("INSERT INTO tblEntries (EntryID, ContestantID, Contestant, Rodeo, FeeCents) "
                             "VALUES (?, ?, ?, ?, ?);"),
              {QStringLiteral("E-2"), kWadeID, kWade, QStringLiteral("Pecos Rodeo"), 7500});
    }

    // The report window the menu command opened, if any.
    static ReportWindow* opened(frmMain& window, const char* menu)
    {
        // Actions are looked up by object name. A missing one is recorded as a failure and gives
        // null instead of crashing the test.
        QAction* action = window.findChild<QAction*>(QLatin1String(menu));
        EXPECT_TRUE(action) << menu;
        if (!action)
            return nullptr;
        action->trigger();
        QMdiSubWindow* child = window.workspace()->activeSubWindow();
        // Null when the command opened no sub-window or opened one that is not a ReportWindow.
        return child ? qobject_cast<ReportWindow*>(child->widget()) : nullptr;
    }

    // Counter behind the money IDs; it is never reset within a test.
    int m_money = 0;
};

QStringList entries(const QComboBox* picker)
{
    QStringList texts;
    // A null picker gives an empty list.
    for (int index = 0; picker && index < picker->count(); ++index)
        texts.append(picker->itemText(index));
    return texts;
}

// The sizes of the pages of a PDF file, in points, from its MediaBox entries.
QList<QSizeF> mediaBoxes(const QString& path)
{
    // An unreadable file gives an empty list.
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    // Matches only boxes with a 0 0 origin and keeps the width and height. For example, "/MediaBox
    // [0 0 595 842]" gives QSizeF(595, 842).
    static const QRegularExpression box(QStringLiteral("/MediaBox\\s*\\[\\s*0\\s+0\\s+([\\d.]+)\\s+([\\d.]+)\\s*\\]"));
    QList<QSizeF> sizes;
    // Latin-1 maps every byte to one character, so binary data in the file cannot break the
    // decoding.
    const QString text = QString::fromLatin1(file.readAll());
    for (auto match = box.globalMatch(text); match.hasNext();) {
        const QRegularExpressionMatch found = match.next();
        sizes.append(QSizeF(found.captured(1).toDouble(), found.captured(2).toDouble()));
    }
    return sizes;
}
} // namespace

// Every statistic report's season picker must list the newest season first, then the older one,
// then Undated, then All Seasons. Earnings and Money open on the newest season; Horse Records and
// Personal Bests open on All Seasons.
TEST_F(ReportWindowsAlikeTest, EveryStatisticListsSeasonsNewestFirstThenUndatedThenAllSeasons)
{
    fillBook();
    frmMain window;
    const struct {
        const char* menu;
        bool opensOnNewest;
    } statistics[] = {
        {"mnuReportsSeasonEarnings", true},
        {"mnuReportsSeasonMoney", true},
        {"mnuReportsHorseRecords", false},
        {"mnuReportsPersonalBests", false},
    };
    const QStringList expected = {QStringLiteral("2026"), QStringLiteral("2025"), QStringLiteral("Undated"),
                                  QStringLiteral("All Seasons")};
    for (const auto& statistic : statistics) {
        ReportWindow* report = opened(window, statistic.menu);
        ASSERT_TRUE(report) << statistic.menu;
        auto* picker = report->findChild<QComboBox*>(QStringLiteral("cboSeason"));
        ASSERT_TRUE(picker) << statistic.menu;
        EXPECT_EQ(entries(picker), expected) << statistic.menu;
        EXPECT_EQ(picker->currentText(), statistic.opensOnNewest ? expected.first() : expected.last())
            << statistic.menu;
        // Each entry shows its own season.
        for (const QString& season :
             {QStringLiteral("Undated"), QStringLiteral("All Seasons"), QStringLiteral("2025")}) {
            // Changing the selection rebuilds the document, so the text read next belongs to the
            // chosen season: a year appears as "- Season " plus the year, and the other entries
            // appear as "- " plus their label.
            picker->setCurrentIndex(picker->findText(season));
            const QString text = pdfText(report->document());
            EXPECT_TRUE(text.contains(QStringLiteral("- ") +
                                      (season == QLatin1String("2025") ? QStringLiteral("Season 2025") : season)))
                << statistic.menu << " " << season.toStdString() << "\n"
                << text.toStdString();
        }
    }
    // No message box was shown while any report was opened or switched.
    EXPECT_TRUE(MessageBox::records().isEmpty());
}

TEST_F(ReportWindowsAlikeTest, EveryReportWindowWithRowsExportsCsvWithPlainNumbers)
{
    fillBook();
    frmMain window;
    QTemporaryDir folder;
    // In test mode, the next prepared choice answers the save dialog, so clicking the button
    // writes straight to path.
    FileChooser::setTestMode(true);
    const struct {
        const char* menu;
        const char* suggested;
        const char* headings;
    } reports[] = {
        {"mnuReportsScoresByContestant", "Scores By Contestant.csv",
         "Contestant,Event Type,Date,Score Type,Points,Time,Award,Other Award,Placement,City"},
        {"mnuReportsAddressBook", "Address Book.csv",
         "First Name,Middle Name,Last Name,Address 1,Address 2,City,State,Zip,Country,Home Phone,Cell Phone,Work Phone,"
         "Email,Twitter,MySpace,FaceBook"},
        {"mnuReportsSeasonEarnings", "Season Earnings.csv",
         "Contestant,Season,Event Type,Events,Prize Money,Best Placing,Best Points,Best Time,Season Events,"
         "Season Prize Money,Other Income,Entry Fees,Vehicle Costs,Other Costs,Net"},
        {"mnuReportsSeasonMoney", "Season Money.csv",
         "Contestant,Season,Category,Kind,Entries,Amount,Miles,Mileage Deduction,Prize Money,Income,Costs,Net"},
        {"mnuReportsHorseRecords", "Horse Records.csv",
         "Horse,First Run,Last Run,Event Types,Riders,Runs Of,Runs,Best Time,Avg Time,Best Points,Avg Points,1st,2nd,"
         "3rd,Other,Prize Money"},
        {"mnuReportsPersonalBests", "Personal Bests.csv",
         "Contestant,Event Type,Wins,Best,Time,Points,Prize Money,Place,Date,City,Horse"},
        {"mnuReportsEntries", "Entries.csv",
         "Season,Upcoming or Past,Entry,Date,Time,Date Of,Rodeo,City,Contestant,Event Type,Status,Fee"},
    };
    for (const auto& each : reports) {
        ReportWindow* report = opened(window, each.menu);
        ASSERT_TRUE(report) << each.menu;
        auto* exportCsv = report->findChild<QPushButton*>(QStringLiteral("cmdExportCsv"));
        ASSERT_TRUE(exportCsv) << each.menu << " offers no Export CSV...";
        EXPECT_EQ(exportCsv->text(), QStringLiteral("Export CSV..."));
        ASSERT_GT(report->document().rowCount(), 0) << each.menu;
        const QString path = folder.filePath(QLatin1String(each.menu) + QStringLiteral(".csv"));
        FileChooser::setNextChoices({{path, QString()}});
        QTest::mouseClick(exportCsv, Qt::LeftButton);
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << each.menu;
        const QList<QStringList> lines = Csv::parse(file.readAll());
        // One heading line plus one line per document row.
        ASSERT_EQ(lines.size(), report->document().rowCount() + 1) << each.menu;
        EXPECT_EQ(lines.first().join(QLatin1Char(',')), QLatin1String(each.headings)) << each.menu;
        // Money as plain numbers: no currency sign and no thousands separator anywhere.
        for (const QStringList& line : lines.mid(1))
            for (const QString& field : line)
                EXPECT_FALSE(
                    field.startsWith(QLatin1Char('$')) || field.contains(QStringLiteral("$")) ||
                    QRegularExpression(QStringLiteral("^\\d{1,3}(,\\d{3})+(\\.\\d+)?$")).match(field).hasMatch())
                    << each.menu << ": " << field.toStdString();
    }
    EXPECT_TRUE(MessageBox::records().isEmpty());
}

TEST_F(ReportWindowsAlikeTest, PersonalBestsCsvHoldsOneKindOfValuePerColumn)
{
    fillBook();
    frmMain window;
    ReportWindow* report = opened(window, "mnuReportsPersonalBests");
    ASSERT_TRUE(report);
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("bests.csv"));
    FileChooser::setTestMode(true);
    FileChooser::setNextChoices({{path, QString()}});
    auto* exportCsv = report->findChild<QPushButton*>(QStringLiteral("cmdExportCsv"));
    ASSERT_TRUE(exportCsv);
    QTest::mouseClick(exportCsv, Qt::LeftButton);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray text = file.readAll();
    const QList<QStringList> lines = Csv::parse(text);
    ASSERT_GT(lines.size(), 1);
    const QStringList headings = lines.first();
    const struct {
        const char* heading;
        const char* pattern;
    } kinds[] = {
        {"Time", "^\\d+\\.\\d{3}$"},
        {"Points", "^\\d+\\.\\d{2}$"},
        {"Prize Money", "^\\d+\\.\\d{2}$"},
        {"Place", "^\\d+(st|nd|rd|th)$"},
    };
    for (const auto& kind : kinds) {
        // The column is found by its heading, so the check does not depend on the column order.
        const qsizetype column = headings.indexOf(QLatin1String(kind.heading));
        ASSERT_GE(column, 0) << kind.heading;
        const QRegularExpression pattern(QLatin1String(kind.pattern));
        int filled = 0;
        for (const QStringList& line : lines.mid(1)) {
            // value() gives an empty string for a short line, and empty fields are skipped.
            const QString field = line.value(column);
            if (field.isEmpty())
                continue;
            ++filled;
            EXPECT_TRUE(pattern.match(field).hasMatch()) << kind.heading << ": " << field.toStdString();
        }
        // At least one filled field per column, so each pattern was actually tested.
        EXPECT_GT(filled, 0) << kind.heading;
    }
    // Wade's bull riding: 86.50 points and the $3,000.00 cheque on their own lines, each in its own column.
    EXPECT_TRUE(text.contains("Wade Harlan,Bull Riding,1,Highest Points,,86.50,,,2026-05-02,"
                              "\"Cody, WY\",Dash\r\n"))
        << text.toStdString();
    EXPECT_TRUE(text.contains("Wade Harlan,Bull Riding,1,Biggest Cheque,,,3000.00,,2026-05-02,\"Cody, WY\",Dash\r\n"))
        << text.toStdString();
    EXPECT_TRUE(text.contains("Wade Harlan,Bull Riding,1,Best Placing,,,,1st,2026-05-02,\"Cody, WY\",Dash\r\n"))
        << text.toStdString();
}

// A book as the first start leaves it: the owner, and nothing else; then one with a run that names no horse.
TEST_F(ReportWindowsAlikeTest, AnEmptyBookGetsTheNoRecordsAnswerAndNoWindow)
{
    const struct {
        const char* menu;
        bool withARunWithoutHorse;
        const char* answer;
    } cases[] = {
        {"mnuReportsSeasonMoney", false, "No Money Records Were Found! "},
        {"mnuReportsHorseRecords", false, "No Score Records Were Found! "},
        {"mnuReportsPersonalBests", false, "No Score Records Were Found! "},
        {"mnuUtilsUpdateMoney", false, "No Money Records Were Found! "},
        {"mnuUtilsRenameHorse", false, "No Horse Records Were Found! "},
        {"mnuReportsHorseRecords", true, "No Horse Records Were Found! "},
        {"mnuUtilsRenameHorse", true, "No Horse Records Were Found! "},
        {"mnuReportsEntries", false, "No Entry Records Were Found! "},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(std::string(each.menu) + (each.withARunWithoutHorse ? " with a run without a horse" : ""));
        // The case order matters: every case without the horseless run comes before the two that
        // need it. The run is inserted only when HasRecords(1) returns false, so the second such
        // case reuses it.
        if (each.withARunWithoutHorse && !env->rodeo()->HasRecords(1)) {
            ASSERT_TRUE(addScore(*env->rodeo(), wadeRun(QStringLiteral("Bull Riding"), 80, 0, 0, QDate(2026, 5, 2),
                                                        QString(), QString())));
        }
        // The data source is released and the records cleared, so each case starts fresh and the
        // count of one message refers to this case only.
        ReportWindows::releaseDataSource();
        MessageBox::clearRecords();
        frmMain window;
        // A dialog that opens anyway is counted and closed, so that the test goes on.
        int dialogs = 0;
        QTimer closer;
        // Every 10 ms the timer rejects any modal dialog, so a dialog that blocks inside trigger
        // lets it return; the dialog count must still end at zero.
        QObject::connect(&closer, &QTimer::timeout, [&dialogs] {
            if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
                ++dialogs;
                dialog->reject();
            }
        });
        closer.start(10);
        // The action's existence is not checked here; every menu name in the table is expected to
        // exist.
        window.findChild<QAction*>(QLatin1String(each.menu))->trigger();
        closer.stop();
        EXPECT_EQ(dialogs, 0);
        EXPECT_TRUE(window.workspace()->subWindowList().isEmpty());
        // Exactly one message, and no sub-window.
        EXPECT_EQ(MessageBox::records().size(), 1);
        if (MessageBox::records().isEmpty())
            continue;
        EXPECT_EQ(MessageBox::records().first().text, QLatin1String(each.answer));
        EXPECT_EQ(MessageBox::records().first().icon, MessageBox::Icon::Warning);
    }
}

// One season has a single run; another has only a money record. All Seasons shows both season
// headers but only one event table heading.
TEST_F(ReportWindowsAlikeTest, SeasonEarningsPrintsNoEventTableForASeasonOfMoneyAlone)
{
    ASSERT_TRUE(env->addContestant(kWadeID, QStringLiteral("Wade"), QStringLiteral("Harlan")));
    ASSERT_TRUE(addScore(*env->rodeo(), kRuns.at(1)));
    // 2025: money entries, no runs.
    addMoney(QStringLiteral("Entry Fees"), 15000, QDateTime(QDate(2025, 3, 1), QTime(0, 0)));
    frmMain window;
    ReportWindow* report = opened(window, "mnuReportsSeasonEarnings");
    ASSERT_TRUE(report);
    auto* picker = report->findChild<QComboBox*>(QStringLiteral("cboSeason"));
    ASSERT_TRUE(picker);
    picker->setCurrentIndex(picker->findText(QStringLiteral("All Seasons")));
    const QString text = pdfText(report->document());
    EXPECT_EQ(text.count(QStringLiteral("Wade Harlan Season")), 2) << text.toStdString();
    EXPECT_EQ(text.count(QStringLiteral("Event Type Events Prize Money")), 1) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("Bull Riding 1 $3,000.00 1st 86.50"))) << text.toStdString();
    // 15000 cents are shown as $150.00.
    EXPECT_TRUE(text.contains(QStringLiteral("Entry Fees $150.00"))) << text.toStdString();
    // The season of money alone prints no table line below its figures: after its figures comes the next group or
    // the totals.
    picker->setCurrentIndex(picker->findText(QStringLiteral("2025")));
    // With no prize money, the 150.00 entry fee alone gives a negative net, printed in parentheses
    // as ($150.00).
    const QString moneyOnly = pdfText(report->document());
    EXPECT_FALSE(moneyOnly.contains(QStringLiteral("Event Type"))) << moneyOnly.toStdString();
    EXPECT_TRUE(moneyOnly.contains(QStringLiteral("Net ($150.00)"))) << moneyOnly.toStdString();
}

// Each line's labels, and each line's values, start at the same places on every line of a block.
TEST(SeasonEarningsLayoutTest, TheFiguresLabelsAndValuesLineUpInColumns)
{
    // leftOf gives the left edge of the first item whose text matches. When no item matches, it
    // records a failure and returns -1, so the comparisons that follow fail as well.
    const ReportDefinition report = SeasonEarningsLayout::definition(QStringLiteral("All Seasons"));
    const auto leftOf = [](const ReportBand& band, const QString& text) {
        for (const ReportItem& item : band.items)
            if (item.text == text)
                return item.rect.left();
        ADD_FAILURE() << "no item " << text.toStdString();
        return -1.0;
    };
    // The season block is the header band of the first group.
    const ReportBand& season = report.groups.first().header;
    const QStringList columns[][2] = {
        // Labels (and the vehicle cost's label field), then the values, of one column from top to bottom.
        {{"Events", "Other Income", "Other Costs"}, {"SeasonEvents", "SeasonIncome", "SeasonOtherCosts"}},
        {{"Prize Money", "Entry Fees", "Net"}, {"SeasonPrizeMoney", "SeasonEntryFees", "SeasonNet"}},
        {{"Best Placing", "VehicleLabel"}, {"SeasonBestPlace", "SeasonVehicle", "SeasonMemo"}},
    };
    // Each text in a list must start at the same left edge as the first text in that list, for
    // labels and values alike.
    for (const auto& column : columns) {
        for (const QStringList& texts : column) {
            for (const QString& text : texts)
                EXPECT_DOUBLE_EQ(leftOf(season, text), leftOf(season, texts.first()))
                    << text.toStdString() << " under " << texts.first().toStdString();
        }
    }
    // The totals block is the report footer.
    const ReportBand& totals = report.reportFooter;
    const QStringList footerColumns[] = {{"Events", "Other Income", "Net"},
                                         {"Prize Money", "Costs"},
                                         {"TotalIncome", "TotalNet"},
                                         {"TotalCosts", "TotalMemo"}};
    for (const QStringList& texts : footerColumns)
        for (const QString& text : texts)
            EXPECT_DOUBLE_EQ(leftOf(totals, text), leftOf(totals, texts.first()))
                << text.toStdString() << " under " << texts.first().toStdString();
}

// The preview and the PDF follow the default printer's paper, or the locale's without a default printer.
TEST(ReportPaperTest, TheDefaultPrintersPaperFirstThenTheLocales)
{
    // A valid printer page size wins whatever the locale. An invalid QPageSize() falls back to the
    // locale: United States and the C locale give Letter, while Canada, the United Kingdom and
    // Germany give A4.
    const QPageSize a4(QPageSize::A4);
    const QPageSize letter(QPageSize::Letter);
    const struct {
        QPageSize printer;
        QLocale locale;
        QPageSize expected;
    } cases[] = {
        {a4, QLocale(QLocale::English, QLocale::UnitedStates), a4},
        {letter, QLocale(QLocale::German, QLocale::Germany), letter},
        {QPageSize(), QLocale(QLocale::English, QLocale::UnitedStates), letter},
        {QPageSize(), QLocale(QLocale::English, QLocale::Canada), a4},
        {QPageSize(), QLocale(QLocale::English, QLocale::UnitedKingdom), a4},
        {QPageSize(), QLocale(QLocale::German, QLocale::Germany), a4},
        {QPageSize(), QLocale::c(), letter},
    };
    for (const auto& each : cases)
        EXPECT_TRUE(ReportDefinition::paperFor(each.printer, each.locale).isEquivalentTo(each.expected))
            << each.locale.name().toStdString() << " " << each.printer.name().toStdString();
}

// The print dialog's answer stands for the chosen printer: its paper, A4 or Letter, is the paper printed on.
TEST_F(ReportWindowsAlikeTest, PrintLaysTheReportOutOnTheChosenPrintersPaper)
{
    // The printer hook stands in for the print dialog. It sends output to a PDF file on the given
    // paper and returns true, as an accepted dialog would. The expected sizes are Qt's A4 and
    // Letter in points, swapped for the landscape report.
    fillBook();
    frmMain window;
    QTemporaryDir folder;
    const struct {
        const char* menu;
        QPageSize::PageSizeId paper;
        QSizeF points;
    } cases[] = {
        {"mnuReportsSeasonMoney", QPageSize::A4, {595, 842}},
        {"mnuReportsSeasonMoney", QPageSize::Letter, {612, 792}},
        // Landscape.
        {"mnuReportsScoresByContestant", QPageSize::A4, {842, 595}},
        {"mnuReportsScoresByContestant", QPageSize::Letter, {792, 612}},
    };
    int printed = 0;
    for (const auto& each : cases) {
        SCOPED_TRACE(std::string(each.menu) + " " + QPageSize(each.paper).name().toStdString());
        ReportWindow* report = opened(window, each.menu);
        ASSERT_TRUE(report);
        // Each case writes its own file, so pages from an earlier case cannot be counted again.
        const QString path = folder.filePath(QStringLiteral("printed-%1.pdf").arg(++printed));
        ReportDialogs::setPrinterChoiceForTesting([&](QPrinter& printer) {
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(path);
            printer.setPageSize(QPageSize(each.paper));
            return true;
        });
        QTest::mouseClick(report->findChild<QPushButton*>(QStringLiteral("cmdPrint")), Qt::LeftButton);
        const QList<QSizeF> pages = mediaBoxes(path);
        ASSERT_FALSE(pages.isEmpty());
        for (const QSizeF& page : pages) {
            // A tolerance of one point covers rounding: A4 is about 595.28 by 841.89 points.
            EXPECT_NEAR(page.width(), each.points.width(), 1.0);
            EXPECT_NEAR(page.height(), each.points.height(), 1.0);
        }
        // Laid out for that paper: every page numbered against the pages printed.
        const QStringList text = pdfPages(path);
        // The text must have as many pages as there are MediaBox entries.
        ASSERT_EQ(text.size(), pages.size());
        // The last page reads "Page N of N" with N equal to the page count, which shows that pages
        // were numbered for this paper.
        EXPECT_TRUE(text.last().simplified().contains(QStringLiteral("Page %1 of %1").arg(text.size())))
            << text.last().toStdString();
    }
    // Printing showed no message box in any case.
    EXPECT_TRUE(MessageBox::records().isEmpty());
}
