// How long the update contestant and update address forms take to open on 20,000 records, up to a list that is
// whole and painted, and how much memory the process holds then.
// The update scores form on 100,000 scores: opening to the first screen of rows painted (goal 150 ms), to the
// whole list, sortable and filterable (400 ms), the memory it takes (under 50 MiB) and gives back over ten
// openings and closings; loading a row (under 20 ms) and sorting by a clicked column (under 300 ms).
#include "Connection.h"
#include "DatabasePassword.h"
#include "GuiBenchMain.h"
#include "ModGlobal.h"
#include "ProcessMemory.h"
#include "ProgramTestEnvironment.h"
#include "RecordListModel.h"
#include "RecordListView.h"
#include "TempAppFolder.h"
#include "_rodeo.h"
#include "frmUpdateAddress.h"
#include "frmUpdateContestant.h"
#include "frmUpdateScores.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <functional>
#include <memory>

namespace {
constexpr int kRecordCount = 20000;
constexpr int kScoreCount = 100000;

using ProcessMemory::residentMiB;

void seedThroughDataComponent(ProgramTestEnvironment& env)
{
    const std::shared_ptr<_rodeo> data = env.rodeo();
    if (!data || !env.addOwner()) {
        std::fprintf(stderr, "no data component\n");
        std::exit(1);
    }
    for (int n = 2; n <= kRecordCount; ++n) {
        QStringList contestant(14);
        contestant[0] = QStringLiteral("Rider%1").arg(n);
        contestant[1] = QStringLiteral("Q.");
        contestant[2] = QStringLiteral("O'Connell-%1").arg(n);
        contestant[3] = QStringLiteral("%1 Arena Road").arg(n);
        contestant[5] = QStringLiteral("Cheyenne");
        contestant[6] = QStringLiteral("WY");
        contestant[7] = QStringLiteral("USA");
        contestant[8] = QStringLiteral("555-%1").arg(n, 4, 10, QLatin1Char('0'));
        contestant[9] = QStringLiteral("@rider%1").arg(n);
        contestant[12] = QStringLiteral("C-%1").arg(n);
        data->AddContestant(contestant);
    }
    for (int n = 1; n <= kRecordCount; ++n) {
        QStringList entry(18);
        entry[0] = QStringLiteral("Friend%1").arg(n);
        entry[2] = QStringLiteral("D'Angelo-%1").arg(n);
        entry[3] = QStringLiteral("%1 Corral Street").arg(n);
        entry[5] = QStringLiteral("Pendleton");
        entry[6] = QStringLiteral("OR");
        entry[7] = QStringLiteral("97801");
        entry[8] = QStringLiteral("USA");
        entry[9] = QStringLiteral("555-%1").arg(n, 4, 10, QLatin1Char('0'));
        entry[12] = QStringLiteral("friend%1@example.com").arg(n);
        entry[16] = entry[0] + QLatin1Char(' ') + entry[2];
        entry[17] = QStringLiteral("A-%1").arg(n);
        data->AddAddress(entry);
    }
}

// 100,000 scores of 500 contestants over ten years, with the texts, numbers and dates a record book holds. They
// go in through the engine in one transaction: a hundred thousand separate operations would take many minutes.
void seedScores(ProgramTestEnvironment& env)
{
    Connection connection(env.appFolder().filePath(QStringLiteral("events/rodeo.mdb")), DatabasePassword::read());
    bool ok = connection.open() && connection.beginTrans();
    const QStringList events = {QStringLiteral("Bull Riding"), QStringLiteral("Barrel Racing"),
                                QStringLiteral("Tie-Down Roping"), QStringLiteral("Saddle Bronc Riding"),
                                QStringLiteral("Steer Wrestling")};
    const QStringList cities = {QStringLiteral("Cheyenne, WY"), QStringLiteral("Pendleton, OR"),
                                QStringLiteral("Calgary, AB"), QStringLiteral("Fort Worth, TX")};
    const QDate first(2016, 1, 1);
    for (int n = 1; ok && n <= kScoreCount; ++n) {
        const int contestant = 2 + (n * 7919) % 500;
        const bool timed = n % 3 == 0;
        const float score = timed ? 5.0f + static_cast<float>((n * 37) % 2000) / 100.0f
                                  : 60.0f + static_cast<float>((n * 53) % 300) / 10.0f;
        const QVariantList values = {
            QStringLiteral("C-%1").arg(contestant),
            QStringLiteral("Rider%1 O'Connell-%1").arg(contestant),
            events.at(n % events.size()),
            cities.at(n % cities.size()),
            n % 4 == 0 ? QStringLiteral("Bucker #%1").arg(n % 90) : QString(),
            QStringLiteral("%1th").arg(1 + n % 10),
            n % 10 == 0 ? QStringLiteral("Buckle") : QString(),
            QStringLiteral("Horse %1").arg(n % 40),
            QString(),
            n % 5 == 0 ? QStringLiteral("Good run, clean start") : QString(),
            timed ? QStringLiteral("Time") : QStringLiteral("Points"),
            timed ? 0.0 : static_cast<double>(score),
            timed ? static_cast<double>(score) : 0.0,
            static_cast<double>((n * 131) % 500000) / 100.0,
            QStringLiteral("S-%1").arg(n),
            first.addDays((n * 17) % 3650).toString(Qt::ISODate) + QStringLiteral("T00:00:00"),
        };
        ok = connection.execute(
            QStringLiteral(
                "INSERT INTO tblScores (ContestantID, Contestant, EventType, City, Animal, Place, OtherAward, "
                "Horse, Partner, Notes, ScoreType, PointScore, TimeScore, AwardAmount, ScoreID, EventDate) "
                "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?);"),
            values);
    }
    ok = ok && connection.commitTrans();
    connection.close();
    if (!ok) {
        std::fprintf(stderr, "seeding the scores failed: %s\n", qPrintable(connection.lastError().description));
        std::exit(1);
    }
}

// The installed database this run starts from: a seeded copy is only reused while it was made from this file.
QString templateStamp()
{
    const QFileInfo source(TempAppFolder::buildApplicationFolder() + QStringLiteral("/events/rodeo.mdb"));
    return QStringLiteral("%1 %2 %3 %4")
        .arg(source.size())
        .arg(source.lastModified().toMSecsSinceEpoch())
        .arg(kRecordCount)
        .arg(kScoreCount);
}

std::unique_ptr<ProgramTestEnvironment>& environmentSlot()
{
    static std::unique_ptr<ProgramTestEnvironment> env;
    return env;
}

// One temporary application folder with the owner, 20,000 contestants and 20,000 address book entries. They are
// written through the data component, one call per record as the forms write them; that takes a minute or more,
// so the seeded database is kept beside the benchmark and reused by later runs.
ProgramTestEnvironment& environment()
{
    std::unique_ptr<ProgramTestEnvironment>& env = environmentSlot();
    if (env)
        return *env;
    env = std::make_unique<ProgramTestEnvironment>();
    const QString database = env->appFolder().filePath(QStringLiteral("events/rodeo.mdb"));
    const QString cacheFolder = QCoreApplication::applicationDirPath() + QStringLiteral("/bench-data");
    const QString cached = cacheFolder + QStringLiteral("/rodeo-update-forms.mdb");
    const QString stampFile = cached + QStringLiteral(".stamp");
    const QString stamp = templateStamp();

    QFile stampReader(stampFile);
    if (stampReader.open(QIODevice::ReadOnly) && QString::fromUtf8(stampReader.readAll()) == stamp &&
        QFile::exists(cached)) {
        QFile::remove(database);
        QFile::copy(cached, database);
        QFile::setPermissions(database, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        std::printf("Reusing the seeded database %s\n", qPrintable(cached));
        return *env;
    }

    QElapsedTimer timer;
    timer.start();
    seedThroughDataComponent(*env);
    seedScores(*env);
    std::printf("Seeded %d contestants and %d address book entries through the data component and %d scores in "
                "%.1f s\n",
                kRecordCount, kRecordCount, kScoreCount, timer.elapsed() / 1000.0);
    QDir().mkpath(cacheFolder);
    QFile::remove(cached);
    if (QFile::copy(database, cached)) {
        QFile stampWriter(stampFile);
        if (stampWriter.open(QIODevice::WriteOnly | QIODevice::Truncate))
            stampWriter.write(stamp.toUtf8());
    }
    return *env;
}

// Until the list holds every record and can be sorted and filtered.
void waitForWholeList(RecordListForm& form)
{
    QApplication::processEvents();
    while (form.isLoading())
        QApplication::processEvents(QEventLoop::WaitForMoreEvents);
}

// Opens the form, shows it and lets it paint its first rows, then (when whole is set) waits for the whole list;
// the form is closed outside the timing.
void openFilledForm(benchmark::State& state, const std::function<RecordListForm*()>& make, int expectedRows,
                    bool whole = true)
{
    environment();
    int rows = 0;
    double rss = 0.0;
    for (auto _ : state) {
        RecordListForm* form = make();
        form->show();
        QApplication::processEvents();
        if (whole)
            waitForWholeList(*form);
        state.PauseTiming();
        waitForWholeList(*form);
        rows = form->list()->model()->rowCount();
        rss = residentMiB();
        delete form;
        QApplication::processEvents();
        state.ResumeTiming();
    }
    state.counters["rows"] = rows;
    state.counters["rss_MiB"] = rss;
    if (rows != expectedRows)
        state.SkipWithError("the list does not hold every record");
}

void BM_OpenUpdateContestantForm(benchmark::State& state)
{
    openFilledForm(
        state, [] { return new frmUpdateContestant; }, kRecordCount);
}

void BM_OpenUpdateAddressForm(benchmark::State& state)
{
    openFilledForm(
        state, [] { return new frmUpdateAddress; }, kRecordCount);
}

// The update scores form to its first screen of rows painted.
void BM_FirstRowsUpdateScoresForm(benchmark::State& state)
{
    openFilledForm(
        state, [] { return new frmUpdateScores; }, kScoreCount, false);
}

// The update scores form to its whole list, sortable and filterable.
void BM_OpenUpdateScoresForm(benchmark::State& state)
{
    const double before = residentMiB();
    openFilledForm(
        state, [] { return new frmUpdateScores; }, kScoreCount);
    state.counters["rss_growth_MiB"] = state.counters["rss_MiB"] - before;
}

// Ten openings and closings of the update scores form, each to its whole list: the memory held after each closing
// should not grow after the first.
void BM_OpenCloseScoresTenTimes(benchmark::State& state)
{
    environment();
    double afterFirst = 0.0;
    double afterLast = 0.0;
    for (auto _ : state) {
        for (int cycle = 0; cycle < 10; ++cycle) {
            auto* form = new frmUpdateScores;
            form->show();
            waitForWholeList(*form);
            delete form;
            QApplication::processEvents();
            if (cycle == 0)
                afterFirst = residentMiB();
        }
        afterLast = residentMiB();
    }
    state.counters["rss_after_first_MiB"] = afterFirst;
    state.counters["rss_after_tenth_MiB"] = afterLast;
    state.counters["growth_after_first_MiB"] = afterLast - afterFirst;
}

// The update scores form open on every score, shown and painted, for the row and sorting benchmarks.
frmUpdateScores& openScoresForm()
{
    static frmUpdateScores* form = nullptr;
    if (!form) {
        environment();
        form = new frmUpdateScores;
        form->show();
        waitForWholeList(*form);
    }
    return *form;
}

// A click on a row: the selection moves there and the row is loaded into the fields.
void BM_LoadScoreRow(benchmark::State& state)
{
    frmUpdateScores& form = openScoresForm();
    RecordListView* list = form.list();
    int row = 0;
    for (auto _ : state) {
        row = (row + 7919) % kScoreCount;
        list->setCurrentIndex(list->viewIndex(row));
        emit list->loadRequested();
        QApplication::processEvents();
    }
    if (form.loadedID() != form.listModel()->key(row))
        state.SkipWithError("the row was not loaded");
}

// A header click: the list sorts by the column and paints; each pass turns the order round.
void BM_SortScoreList(benchmark::State& state)
{
    frmUpdateScores& form = openScoresForm();
    RecordListView* list = form.list();
    const int column = static_cast<int>(state.range(0));
    bool ascending = true;
    for (auto _ : state) {
        list->sortByColumn(column, ascending ? Qt::AscendingOrder : Qt::DescendingOrder);
        QApplication::processEvents();
        ascending = !ascending;
    }
    state.SetLabel(form.listModel()->headerData(column, Qt::Horizontal).toString().toStdString());
}

BENCHMARK(BM_OpenUpdateContestantForm)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_OpenUpdateAddressForm)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_FirstRowsUpdateScoresForm)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_OpenUpdateScoresForm)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_OpenCloseScoresTenTimes)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_LoadScoreRow)->Unit(benchmark::kMillisecond)->Iterations(50);
// Contestant (text), Date, Points, Amount.
BENCHMARK(BM_SortScoreList)->Unit(benchmark::kMillisecond)->Iterations(4)->Arg(1)->Arg(3)->Arg(5)->Arg(10);
} // namespace

int main(int argc, char* argv[])
{
    return runGuiBenchmarks(
        argc, argv,
        [] {
            // The first opening of the database derives its key; the running program has done that long before a
            // form opens (its main window asks for records first).
            environment().rodeo()->ValidateData(2);
            std::printf("Resident memory before opening the forms: %.1f MiB\n", residentMiB());
        },
        // The environment closes its windows, so it goes before the application does.
        [] { environmentSlot().reset(); });
}
