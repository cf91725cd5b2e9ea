/*
 * Keeps one shared DataReport for the program and makes each report window from rows read out of
 * it. The source is made on the first dataSource call, on the database file in the application
 * folder, and lives until releaseDataSource; a later call then makes a fresh one. Each window
 * function reads its rows when called and builds the window from them. Where rows were read but
 * hold nothing to show, a warning appears and null is returned instead of a window. The
 * season-picked reports keep their rows inside the layout function, while the tax summary reads
 * the source again for each year.
 */
#include "ReportWindows.h"

#include "AppPaths.h"
#include "DataReport.h"
#include "MessageBox.h"
#include "ModGlobal.h"
#include "NewBestAnnouncement.h"
#include "ProgramInfo.h"
#include "ReportBuilders.h"
#include "ReportDialogs.h"
#include "ReportDocument.h"
#include "SeasonPickedReport.h"
#include "rptAddressBook.h"
#include "rptEntries.h"
#include "rptMileageLog.h"
#include "rptScores.h"
#include "rptSeasonEarnings.h"
#include "rptSeasonMoney.h"
#include "rptTaxSummary.h"

#include <QApplication>

#include <memory>

namespace {
// A function-local static holds the one source, so it is made on demand and shared by every
// function here. It is null until dataSource is called and again after releaseDataSource.
std::unique_ptr<DataReport>& program()
{
    static std::unique_ptr<DataReport> source;
    return source;
}

// As the menu answers for the older reports: the warning, and no window.
QWidget* noRecords(const QString& message)
{
    MessageBox::show(message, ProgramInfo::title(), MessageBox::Icon::Warning, MessageBox::Buttons::Ok,
                     MessageBox::Answer::Ok, QApplication::activeWindow());
    return nullptr;
}
} // namespace

DataReport& ReportWindows::dataSource()
{
    if (!program()) {
        // releaseDataSource is handed to setReportDataSourceRelease each time a source is made,
        // including after an earlier release.
        program() = std::make_unique<DataReport>(AppPaths::filePath(QStringLiteral("events/rodeo.mdb")));
        setReportDataSourceRelease(&ReportWindows::releaseDataSource);
    }
    return *program();
}

bool ReportWindows::hasDataSource()
{
    // Unlike dataSource, this never makes a source.
    return program() != nullptr;
}

void ReportWindows::releaseDataSource()
{
    program().reset();
}

QWidget* ReportWindows::scoreSummary()
{
    DataReport& source = dataSource();
    // The grouping command runs on the shared source first; its record set is then handed to the
    // report.
    source.cmdScores_Grouping();
    return new rptScores(source.rscmdScores_Grouping());
}

QWidget* ReportWindows::addressBook()
{
    DataReport& source = dataSource();
    source.cmdAddressBook();
    return new rptAddressBook(source.rscmdAddressBook());
}

RecordSetPtr ReportWindows::scoreDetails()
{
    return dataSource().scoreDetails();
}

SeasonCalendar ReportWindows::seasonCalendar()
{
    return SeasonCalendar::fromSettings(dataSource().settings());
}

QWidget* ReportWindows::seasonEarnings()
{
    // No empty check here: a book without season rows still opens the report.
    return new rptSeasonEarnings(ReportBuilders::seasonRows(dataSource()), ReportDialogs::preferredPaper());
}

QWidget* ReportWindows::seasonMoney()
{
    const ReportBuilders::Rows rows = ReportBuilders::seasonRows(dataSource());
    // Rows read and none of them money: the book has nothing to sum up. A failed read shows an empty report.
    if (rows.scores && rows.money && ReportBuilders::seasonMoneySeasons(rows).isEmpty())
        return noRecords(QStringLiteral("No Money Records Were Found! "));
    return new rptSeasonMoney(rows, ReportDialogs::preferredPaper());
}

QWidget* ReportWindows::horseRecords()
{
    const ReportBuilders::Rows rows = ReportBuilders::scoreDetailRows(dataSource());
    const QList<int> seasons = ReportBuilders::horseRecordSeasons(rows);
    // Only a read that succeeded can report no records; with null scores, the window opens empty.
    if (rows.scores && seasons.isEmpty())
        return noRecords(QStringLiteral("No Horse Records Were Found! "));
    auto* report = new SeasonPickedReport(
        QStringLiteral("rptHorseRecords"), QStringLiteral("Horse Records"), seasons, rows.calendar,
        [rows](std::optional<int> season, const QPageSize& paper) {
            return ReportBuilders::horseRecords(rows, season, paper).document;
        },
        SeasonPickedReport::Opening::AllSeasons, ReportDialogs::preferredPaper());
    // Each column is a heading followed by the field it reads, in file order; times carry 3
    // decimals and points 2.
    report->offerCsv({ReportCsv::text(QStringLiteral("Horse"), QStringLiteral("Horse")),
                      ReportCsv::text(QStringLiteral("First Run"), QStringLiteral("FirstRun")),
                      ReportCsv::text(QStringLiteral("Last Run"), QStringLiteral("LastRun")),
                      ReportCsv::text(QStringLiteral("Event Types"), QStringLiteral("EventTypes")),
                      ReportCsv::text(QStringLiteral("Riders"), QStringLiteral("Riders")),
                      ReportCsv::text(QStringLiteral("Runs Of"), QStringLiteral("Line")),
                      ReportCsv::number(QStringLiteral("Runs"), QStringLiteral("Runs")),
                      ReportCsv::number(QStringLiteral("Best Time"), QStringLiteral("BestTime"), 3),
                      ReportCsv::number(QStringLiteral("Avg Time"), QStringLiteral("AverageTime"), 3),
                      ReportCsv::number(QStringLiteral("Best Points"), QStringLiteral("BestPoints"), 2),
                      ReportCsv::number(QStringLiteral("Avg Points"), QStringLiteral("AveragePoints"), 2),
                      ReportCsv::number(QStringLiteral("1st"), QStringLiteral("Firsts")),
                      ReportCsv::number(QStringLiteral("2nd"), QStringLiteral("Seconds")),
                      ReportCsv::number(QStringLiteral("3rd"), QStringLiteral("Thirds")),
                      ReportCsv::number(QStringLiteral("Other"), QStringLiteral("OtherPlaces")),
                      ReportCsv::money(QStringLiteral("Prize Money"), QStringLiteral("PrizeMoney"))});
    return report;
}

QWidget* ReportWindows::personalBests()
{
    const ReportBuilders::Rows rows = ReportBuilders::scoreDetailRows(dataSource());
    const QList<int> seasons = ReportBuilders::personalBestSeasons(rows);
    if (rows.scores && seasons.isEmpty())
        return noRecords(QStringLiteral("No Score Records Were Found! "));
    auto* report = new SeasonPickedReport(
        QStringLiteral("rptPersonalBests"), QStringLiteral("Personal Bests"), seasons, rows.calendar,
        [rows](std::optional<int> season, const QPageSize& paper) {
            return ReportBuilders::personalBests(rows, season, paper).document;
        },
        SeasonPickedReport::Opening::AllSeasons, ReportDialogs::preferredPaper());
    // The contestant on every line, so that each line of the file stands on its own; the best's mark in the
    // column of its kind.
    report->offerCsv({ReportCsv::text(QStringLiteral("Contestant"), QStringLiteral("Contestant")),
                      ReportCsv::text(QStringLiteral("Event Type"), QStringLiteral("LineEventType")),
                      ReportCsv::number(QStringLiteral("Wins"), QStringLiteral("LineWins")),
                      ReportCsv::text(QStringLiteral("Best"), QStringLiteral("Best")),
                      ReportCsv::number(QStringLiteral("Time"), QStringLiteral("MarkTime"), 3),
                      ReportCsv::number(QStringLiteral("Points"), QStringLiteral("MarkPoints"), 2),
                      ReportCsv::money(QStringLiteral("Prize Money"), QStringLiteral("MarkMoney")),
                      ReportCsv::text(QStringLiteral("Place"), QStringLiteral("MarkPlace")),
                      ReportCsv::text(QStringLiteral("Date"), QStringLiteral("Date")),
                      ReportCsv::text(QStringLiteral("City"), QStringLiteral("City")),
                      ReportCsv::text(QStringLiteral("Horse"), QStringLiteral("Horse"))});
    return report;
}

QWidget* ReportWindows::entries()
{
    // Today's date is taken once here, so upcoming and past stay as of opening for every season
    // picked.
    return new rptEntries(ReportBuilders::entryRows(dataSource()), QDate::currentDate(),
                          ReportDialogs::preferredPaper());
}

QWidget* ReportWindows::mileageLog()
{
    const ReportBuilders::MileageRows rows = ReportBuilders::mileageRows(dataSource());
    // Rows read and none of them dated: no year has a log. A failed read shows an empty report.
    if (rows.mileage && ReportBuilders::mileageYears(rows).isEmpty())
        return noRecords(QStringLiteral("No Dated Mileage Records Were Found! "));
    return new rptMileageLog(rows, ReportDialogs::preferredPaper());
}

QWidget* ReportWindows::taxSummary()
{
    const ReportBuilders::TaxRows rows = ReportBuilders::taxRows(dataSource());
    // Rows read and none of them dated: no year to sum up. A failed read shows an empty report.
    if (!rows.error.isSet() && rows.years.isEmpty())
        return noRecords(QStringLiteral("No Dated Money Records Were Found! "));
    return new rptTaxSummary(
        rows, [](int year) { return ReportBuilders::taxRows(dataSource(), year); }, ReportDialogs::preferredPaper());
}

QString ReportWindows::newBestAnnouncement(const QString& scoreID)
{
    DataReport& source = dataSource();
    // Without a connection the announcement is empty, the same as when there is no new best.
    if (!source.openConnection())
        return {};
    return NewBestAnnouncement::text(*source.conReport(), scoreID);
}
