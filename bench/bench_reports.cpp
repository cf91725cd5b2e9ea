// The score summary on 100,000 scores in 5,000 groups (1,000 contestants, five event types, twenty scores each):
// reading the rows, laying out the pages, the menu command up to the first page painted on screen, repainting a
// page, and writing the complete PDF; peak memory, and whether repaints make memory grow.
// Goals on the development machine: first page under 1 s, complete PDF under 15 s, peak memory under 300 MB.
// Also season earnings for every season and the progress chart, from the menu command to the window on screen.
#include "Connection.h"
#include "DataReport.h"
#include "DatabasePassword.h"
#include "GuiBenchMain.h"
#include "HorseNames.h"
#include "MdiWorkspace.h"
#include "ProcessMemory.h"
#include "ProgramTestEnvironment.h"
#include "ReportDocument.h"
#include "ReportPreview.h"
#include "ReportWindow.h"
#include "ReportWindows.h"
#include "ScoreSummaryLayout.h"
#include "TempAppFolder.h"
#include "_rodeo.h"
#include "frmMain.h"
#include "frmProgressChart.h"
#include "rptSeasonEarnings.h"

#include <QAction>
#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QMdiSubWindow>
#include <QStringListModel>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>

namespace {
constexpr int kContestants = 1000;
constexpr int kEventTypes = 5;
constexpr int kScoresPerGroup = 20;
constexpr int kScores = kContestants * kEventTypes * kScoresPerGroup;
constexpr int kHorses = 500;

std::unique_ptr<ProgramTestEnvironment>& environmentSlot()
{
    static std::unique_ptr<ProgramTestEnvironment> env;
    return env;
}

QString databasePath()
{
    return environmentSlot()->appFolder().filePath(QStringLiteral("events/rodeo.mdb"));
}

// Straight into the table in one transaction: what is measured is reading, not writing.
bool seed(const QString& database)
{
    Connection connection(database, DatabasePassword::read());
    if (!connection.open() || !connection.beginTrans())
        return false;
    const QString events[kEventTypes] = {QStringLiteral("Bull Riding"), QStringLiteral("Barrel Racing"),
                                         QStringLiteral("Tie-Down Roping"), QStringLiteral("Steer Wrestling"),
                                         QStringLiteral("Saddle Bronc Riding")};
    int number = 0;
    for (int contestant = 1; contestant <= kContestants; ++contestant) {
        const QString name = QStringLiteral("Rider%1 O'Connell").arg(contestant, 4, 10, QLatin1Char('0'));
        for (int event = 0; event < kEventTypes; ++event) {
            const bool timed = event == 1 || event == 2 || event == 3;
            for (int score = 0; score < kScoresPerGroup; ++score) {
                ++number;
                const QVariantList values = {
                    QStringLiteral("S-%1").arg(number),
                    QStringLiteral("C-%1").arg(contestant + 1),
                    name,
                    events[event],
                    QStringLiteral("Cheyenne, WY"),
                    score % 6 == 0 ? QStringLiteral("1st") : QString(),
                    score % 11 == 0 ? QStringLiteral("Buckle") : QString(),
                    timed ? QStringLiteral("Time") : QStringLiteral("Points"),
                    timed ? 0.0 : 70.0 + (number % 200) / 10.0,
                    timed ? 8.0 + (number % 900) / 100.0 : 0.0,
                    (number % 7) * 250.5,
                    QDateTime(QDate(2026, 3, 1).addDays(score * 9), QTime(0, 0)).toString(Qt::ISODate),
                    QStringLiteral("Horse %1").arg(number % kHorses),
                };
                if (!connection.execute(QStringLiteral("INSERT INTO tblScores (ScoreID, ContestantID, Contestant, "
                                                       "EventType, City, Place, OtherAward, ScoreType, PointScore, "
                                                       "TimeScore, AwardAmount, EventDate, Horse) "
                                                       "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?);"),
                                        values))
                    return false;
            }
        }
    }
    return connection.commitTrans();
}

// A temporary application folder with the owner and the 100,000 scores; the seeded file is kept for later runs.
ProgramTestEnvironment& environment()
{
    std::unique_ptr<ProgramTestEnvironment>& env = environmentSlot();
    if (env)
        return *env;
    env = std::make_unique<ProgramTestEnvironment>();
    const QString cacheFolder = QCoreApplication::applicationDirPath() + QStringLiteral("/bench-data");
    const QString cached = cacheFolder + QStringLiteral("/rodeo-reports-horses-%1.mdb").arg(kScores);
    const QFileInfo source(TempAppFolder::buildApplicationFolder() + QStringLiteral("/events/rodeo.mdb"));
    if (QFileInfo(cached).exists() && QFileInfo(cached).lastModified() > source.lastModified()) {
        QFile::remove(databasePath());
        QFile::copy(cached, databasePath());
        QFile::setPermissions(databasePath(), QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        std::printf("Reusing the seeded database %s\n", qPrintable(cached));
        return *env;
    }
    QElapsedTimer timer;
    timer.start();
    if (!env->addOwner() || !seed(databasePath())) {
        std::fprintf(stderr, "seeding failed\n");
        std::exit(1);
    }
    std::printf("Seeded %d scores in %.1f s\n", kScores, timer.elapsed() / 1000.0);
    QDir().mkpath(cacheFolder);
    QFile::remove(cached);
    QFile::copy(databasePath(), cached);
    return *env;
}

void BM_ReadGroupedScores(benchmark::State& state)
{
    environment();
    DataReport source(databasePath());
    int groups = 0;
    for (auto _ : state) {
        source.cmdScores_Grouping();
        groups = static_cast<int>(source.rscmdScores_Grouping().parents().size());
    }
    state.counters["groups"] = groups;
    if (groups != kContestants * kEventTypes)
        state.SkipWithError("not every group was read");
}

void BM_LayOutPages(benchmark::State& state)
{
    environment();
    DataReport source(databasePath());
    source.cmdScores_Grouping();
    int pages = 0;
    for (auto _ : state) {
        const ReportDocument document(ScoreSummaryLayout::definition(), source.rscmdScores_Grouping().children());
        pages = document.pageCount();
    }
    state.counters["pages"] = pages;
}

// The user's whole wait: the menu command's record checks, reading, layout, the window and its first paint.
void BM_MenuCommandToFirstPageOnScreen(benchmark::State& state)
{
    environment();
    frmMain window;
    window.showMaximized();
    QApplication::processEvents();
    QAction* command = window.findChild<QAction*>(QStringLiteral("mnuReportsScoresByContestant"));
    int painted = 0;
    for (auto _ : state) {
        command->trigger();
        auto* report = qobject_cast<ReportWindow*>(window.workspace()->activeSubWindow()->widget());
        report->preview()->viewport()->repaint();
        painted = static_cast<int>(report->preview()->lastPaintedPages().size());
    }
    state.counters["pages_painted"] = painted;
    state.counters["peak_MiB"] = ProcessMemory::peakResidentMiB();
}

// Scrolling: one page painted at the width of a maximized window, anywhere in the report.
void BM_PaintOnePage(benchmark::State& state)
{
    environment();
    DataReport source(databasePath());
    source.cmdScores_Grouping();
    const ReportDocument document(ScoreSummaryLayout::definition(), source.rscmdScores_Grouping().children());
    ReportPreview preview;
    preview.resize(1280, 900);
    preview.setDocument(&document);
    preview.show();
    QApplication::processEvents();
    int page = 0;
    const double before = ProcessMemory::residentMiB();
    for (auto _ : state) {
        page = (page + 997) % document.pageCount();
        preview.showPage(page);
        preview.viewport()->repaint();
    }
    state.counters["rss_growth_MiB"] = ProcessMemory::residentMiB() - before;
}

void BM_WriteCompletePdf(benchmark::State& state)
{
    environment();
    DataReport source(databasePath());
    source.cmdScores_Grouping();
    const ReportDocument document(ScoreSummaryLayout::definition(), source.rscmdScores_Grouping().children());
    QTemporaryDir folder;
    qint64 bytes = 0;
    for (auto _ : state) {
        const QString path = folder.filePath(QStringLiteral("scores.pdf"));
        if (!document.writePdf(path))
            state.SkipWithError("the PDF was not written");
        bytes = QFileInfo(path).size();
    }
    state.counters["pages"] = document.pageCount();
    state.counters["pdf_MiB"] = bytes / 1048576.0;
    state.counters["peak_MiB"] = ProcessMemory::peakResidentMiB();
}

// Season earnings for all seasons: reading every score, working out the figures, the window and its first paint.
void BM_SeasonEarningsToFirstPageOnScreen(benchmark::State& state)
{
    environment();
    frmMain window;
    window.showMaximized();
    QApplication::processEvents();
    QAction* command = window.findChild<QAction*>(QStringLiteral("mnuReportsSeasonEarnings"));
    int rows = 0;
    for (auto _ : state) {
        command->trigger();
        auto* report = qobject_cast<rptSeasonEarnings*>(window.workspace()->activeSubWindow()->widget());
        report->preview()->viewport()->repaint();
        rows = report->document().rowCount();
    }
    state.counters["rows"] = rows;
    if (rows != kContestants * kEventTypes)
        state.SkipWithError("not every contestant's event types were shown");
}

// The progress chart: reading every score, filling the pickers and drawing the first contestant's chart.
void BM_ProgressChartOnScreen(benchmark::State& state)
{
    environment();
    frmMain window;
    window.showMaximized();
    QApplication::processEvents();
    QAction* command = window.findChild<QAction*>(QStringLiteral("mnuReportsProgressChart"));
    qsizetype points = 0;
    for (auto _ : state) {
        command->trigger();
        auto* chart = qobject_cast<frmProgressChart*>(window.workspace()->activeSubWindow()->widget());
        chart->repaint();
        points = chart->series().points.size();
    }
    state.counters["points"] = static_cast<double>(points);
}

// Horse records or personal bests of all seasons: the menu command up to the first page painted on screen.
void reportToFirstPage(benchmark::State& state, const QString& menuItem, int expectedGroups)
{
    environment();
    frmMain window;
    window.showMaximized();
    QApplication::processEvents();
    QAction* command = window.findChild<QAction*>(menuItem);
    int rows = 0;
    for (auto _ : state) {
        command->trigger();
        auto* report = qobject_cast<ReportWindow*>(window.workspace()->activeSubWindow()->widget());
        report->preview()->viewport()->repaint();
        rows = report->document().rowCount();
    }
    state.counters["rows"] = rows;
    if (rows < expectedGroups)
        state.SkipWithError("not every horse or contestant was shown");
}

void BM_HorseRecordsToFirstPageOnScreen(benchmark::State& state)
{
    reportToFirstPage(state, QStringLiteral("mnuReportsHorseRecords"), kHorses);
}

void BM_PersonalBestsToFirstPageOnScreen(benchmark::State& state)
{
    reportToFirstPage(state, QStringLiteral("mnuReportsPersonalBests"), kContestants * kEventTypes);
}

// Whether a saved score is a new best, on the program's open report connection: two index look-ups.
void BM_NewBestCheck(benchmark::State& state)
{
    environment();
    ReportWindows::newBestAnnouncement(QStringLiteral("S-1"));
    int number = 0;
    for (auto _ : state) {
        const QString scoreID = QStringLiteral("S-%1").arg(1 + (number++ * 7919) % kScores);
        benchmark::DoNotOptimize(ReportWindows::newBestAnnouncement(scoreID));
    }
}

// What the horse box's completion list adds to opening a score form: the horses read through the data library
// (its own connection, as every form's list) and put together by name.
void BM_HorseCompletionList(benchmark::State& state)
{
    environment();
    {
        Connection connection(databasePath(), DatabasePassword::read());
        RecordSetPtr plan;
        if (connection.open() &&
            connection.execute(QStringLiteral("EXPLAIN QUERY PLAN SELECT Horse, count(*) AS Runs FROM tblScores "
                                              "WHERE Horse > '' GROUP BY Horse;"),
                               {}, &plan) &&
            plan)
            for (int row = 0; row < plan->rowCount(); ++row)
                std::printf("plan: %s\n", qPrintable(plan->value(row, plan->columnCount() - 1).toString()));
    }
    qsizetype horses = 0;
    for (auto _ : state) {
        const QList<HorseName> names = HorseName::of(environment().rodeo()->LoadHorses());
        QStringList texts;
        for (const HorseName& horse : names)
            texts.append(horse.name);
        QStringListModel model;
        model.setStringList(texts);
        horses = names.size();
    }
    state.counters["horses"] = static_cast<double>(horses);
    if (horses != kHorses)
        state.SkipWithError("not every horse was listed");
}

BENCHMARK(BM_ReadGroupedScores)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_LayOutPages)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_MenuCommandToFirstPageOnScreen)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_PaintOnePage)->Unit(benchmark::kMillisecond)->Iterations(200);
BENCHMARK(BM_WriteCompletePdf)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_SeasonEarningsToFirstPageOnScreen)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_ProgressChartOnScreen)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_HorseRecordsToFirstPageOnScreen)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_PersonalBestsToFirstPageOnScreen)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_NewBestCheck)->Unit(benchmark::kMillisecond)->Iterations(200);
// The same connection and an empty answer, for comparison: what any list of a form costs.
void BM_LoadEventsForComparison(benchmark::State& state)
{
    environment();
    for (auto _ : state)
        benchmark::DoNotOptimize(environment().rodeo()->LoadEvents());
}

BENCHMARK(BM_LoadEventsForComparison)->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(BM_HorseCompletionList)->Unit(benchmark::kMillisecond)->Iterations(20);
} // namespace

int main(int argc, char* argv[])
{
    return runGuiBenchmarks(
        argc, argv, [] { environment(); },
        [] {
            std::printf("Peak resident memory: %.1f MiB\n", ProcessMemory::peakResidentMiB());
            ReportWindows::releaseDataSource();
            environmentSlot().reset();
        });
}
