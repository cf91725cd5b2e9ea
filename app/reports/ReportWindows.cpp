/*
 * Builds the program's report windows, and the record sets behind them, from one DataReport over
 * the events database. That DataReport is created on first use and kept in a function-local static
 * until releaseDataSource resets it. The older report widgets take the record set produced by a
 * named command. The season-picked reports capture the score details and the season calendar once,
 * then build a fresh ReportDocument each time a season is chosen. Each window is created with new
 * and handed to the caller.
 */
#include "ReportWindows.h"

#include "AppPaths.h"
#include "DataReport.h"
#include "HorseRecordsLayout.h"
#include "ModGlobal.h"
#include "PersonalBestsLayout.h"
#include "ReportDocument.h"
#include "SeasonEarnings.h"
#include "SeasonPickedReport.h"
#include "rptAddressBook.h"
#include "rptScores.h"
#include "rptSeasonEarnings.h"
#include "rptSeasonMoney.h"

#include <memory>

namespace {
std::unique_ptr<DataReport>& program()
{
    // A function-local static, so every report shares the one source, and it can be reset and
    // created again.
    static std::unique_ptr<DataReport> source;
    return source;
}
} // namespace

DataReport& ReportWindows::dataSource()
{
    if (!program()) {
        program() = std::make_unique<DataReport>(AppPaths::filePath(QStringLiteral("events/rodeo.mdb")));
        // Registered every time a source is created, including after a release.
        setReportDataSourceRelease(&ReportWindows::releaseDataSource);
    }
    return *program();
}

bool ReportWindows::hasDataSource()
{
    // Checks for a source without creating one.
    return program() != nullptr;
}

void ReportWindows::releaseDataSource()
{
    // The next dataSource call opens a new source.
    program().reset();
}

QWidget* ReportWindows::scoreSummary()
{
    DataReport& source = dataSource();
    // The command runs first, then the report window receives the record set it produced.
    source.cmdScores_Grouping();
    return new rptScores(source.rscmdScores_Grouping());
}

QWidget* ReportWindows::addressBook()
{
    DataReport& source = dataSource();
    source.cmdAddressBook();
    return new rptAddressBook(source.rscmdAddressBook());
}

RecordSetPtr ReportWindows::seasonScores()
{
    DataReport& source = dataSource();
    // A failed command gives a null record set, which both season reports receive unchanged.
    if (!source.cmdSeasonScores())
        return nullptr;
    RecordSetPtr scores = source.rscmdSeasonScores();
    // The record set is taken before the command is closed.
    source.closeSeasonScores();
    return scores;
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
    RecordSetPtr scores = seasonScores();
    return new rptSeasonEarnings(scores, dataSource().seasonMoney(), seasonCalendar());
}

QWidget* ReportWindows::seasonMoney()
{
    RecordSetPtr scores = seasonScores();
    return new rptSeasonMoney(dataSource().seasonMoney(), scores, seasonCalendar());
}

QWidget* ReportWindows::horseRecords()
{
    const RecordSetPtr scores = dataSource().scoreDetails();
    const SeasonCalendar calendar = seasonCalendar();
    // The seasons offered are those found in the score details; with no details none are offered,
    // and each document is built from no horses.
    const QList<int> seasons = scores ? HorseRecord::seasons(*scores, calendar) : QList<int>();
    auto* report = new SeasonPickedReport(
        QStringLiteral("rptHorseRecords"), QStringLiteral("Horse Records"), seasons, calendar,
        [scores, calendar](std::optional<int> season) {
            const QList<HorseRecord> horses =
                scores ? HorseRecord::of(*scores, season, calendar) : QList<HorseRecord>();
            return std::make_unique<ReportDocument>(HorseRecordsLayout::definition(calendar.caption(season)),
                                                    HorseRecordsLayout::rows(horses));
        });
    // Each CSV column pairs a heading with a field of the report's rows.
    report->offerCsv({{QStringLiteral("Horse"), QStringLiteral("Horse")},
                      {QStringLiteral("First Run"), QStringLiteral("FirstRun")},
                      {QStringLiteral("Last Run"), QStringLiteral("LastRun")},
                      {QStringLiteral("Event Types"), QStringLiteral("EventTypes")},
                      {QStringLiteral("Riders"), QStringLiteral("Riders")},
                      {QStringLiteral("Runs Of"), QStringLiteral("Line")},
                      {QStringLiteral("Runs"), QStringLiteral("Runs")},
                      {QStringLiteral("Best Time"), QStringLiteral("BestTime"), 3},
                      {QStringLiteral("Avg Time"), QStringLiteral("AverageTime"), 3},
                      {QStringLiteral("Best Points"), QStringLiteral("BestPoints"), 2},
                      {QStringLiteral("Avg Points"), QStringLiteral("AveragePoints"), 2},
                      {QStringLiteral("1st"), QStringLiteral("Firsts")},
                      {QStringLiteral("2nd"), QStringLiteral("Seconds")},
                      {QStringLiteral("3rd"), QStringLiteral("Thirds")},
                      {QStringLiteral("Other"), QStringLiteral("OtherPlaces")},
                      {QStringLiteral("Prize Money"), QStringLiteral("PrizeMoney"), 2}});
    return report;
}

QWidget* ReportWindows::personalBests()
{
    const RecordSetPtr scores = dataSource().scoreDetails();
    const SeasonCalendar calendar = seasonCalendar();
    const QList<int> seasons = scores ? SeasonEarnings::years(*scores, calendar) : QList<int>();
    auto* report = new SeasonPickedReport(
        QStringLiteral("rptPersonalBests"), QStringLiteral("Personal Bests"), seasons, calendar,
        [scores, calendar](std::optional<int> season) {
            const QList<PersonalBests> bests =
                scores ? PersonalBests::of(*scores, season, calendar) : QList<PersonalBests>();
            return std::make_unique<ReportDocument>(PersonalBestsLayout::definition(calendar.caption(season)),
                                                    PersonalBestsLayout::rows(bests));
        });
    // The contestant on every line, so that each line of the file stands on its own.
    report->offerCsv({{QStringLiteral("Contestant"), QStringLiteral("Contestant")},
                      {QStringLiteral("Event Type"), QStringLiteral("LineEventType")},
                      {QStringLiteral("Wins"), QStringLiteral("LineWins")},
                      {QStringLiteral("Best"), QStringLiteral("Best")},
                      {QStringLiteral("Mark"), QStringLiteral("Mark")},
                      {QStringLiteral("Date"), QStringLiteral("Date")},
                      {QStringLiteral("City"), QStringLiteral("City")},
                      {QStringLiteral("Horse"), QStringLiteral("Horse")}});
    return report;
}

QString ReportWindows::newBestAnnouncement(const QString& scoreID)
{
    DataReport& source = dataSource();
    // Without a connection the announcement is empty; no error is reported.
    if (!source.openConnection())
        return {};
    return PersonalBests::newBestAnnouncement(*source.conReport(), scoreID);
}
