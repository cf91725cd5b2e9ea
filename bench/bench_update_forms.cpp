// How long the update contestant and update address forms take to open on 20,000 records, up to a list that is
// filled and painted, and how much memory the process holds then. Goal: under 300 ms each.
#include "ModGlobal.h"
#include "ProgramTestEnvironment.h"
#include "TempAppFolder.h"
#include "_rodeo.h"
#include "forms/RecordListView.h"
#include "forms/frmUpdateAddress.h"
#include "forms/frmUpdateContestant.h"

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

// Resident memory of the process in MiB, from the kernel's own account.
double residentMiB()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0.0;
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').first().toDouble() / 1024.0;
    }
    return 0.0;
}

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

// The installed database this run starts from: a seeded copy is only reused while it was made from this file.
QString templateStamp()
{
    const QFileInfo source(TempAppFolder::buildApplicationFolder() + QStringLiteral("/events/rodeo.mdb"));
    return QStringLiteral("%1 %2 %3")
        .arg(source.size())
        .arg(source.lastModified().toMSecsSinceEpoch())
        .arg(kRecordCount);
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
    std::printf("Seeded %d contestants and %d address book entries through the data component in %.1f s\n",
                kRecordCount, kRecordCount, timer.elapsed() / 1000.0);
    QDir().mkpath(cacheFolder);
    QFile::remove(cached);
    if (QFile::copy(database, cached)) {
        QFile stampWriter(stampFile);
        if (stampWriter.open(QIODevice::WriteOnly | QIODevice::Truncate))
            stampWriter.write(stamp.toUtf8());
    }
    return *env;
}

// Opens the form (which fills its list), shows it and lets it paint; the form is closed outside the timing.
void openFilledForm(benchmark::State& state, const std::function<RecordListForm*()>& make)
{
    environment();
    int rows = 0;
    double rss = 0.0;
    for (auto _ : state) {
        RecordListForm* form = make();
        form->show();
        QApplication::processEvents();
        state.PauseTiming();
        rows = form->list()->model()->rowCount();
        rss = residentMiB();
        delete form;
        QApplication::processEvents();
        state.ResumeTiming();
    }
    state.counters["rows"] = rows;
    state.counters["rss_MiB"] = rss;
    if (rows != kRecordCount)
        state.SkipWithError("the list does not hold every record");
}

void BM_OpenUpdateContestantForm(benchmark::State& state)
{
    openFilledForm(state, [] { return new frmUpdateContestant; });
}

void BM_OpenUpdateAddressForm(benchmark::State& state)
{
    openFilledForm(state, [] { return new frmUpdateAddress; });
}

BENCHMARK(BM_OpenUpdateContestantForm)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_OpenUpdateAddressForm)->Unit(benchmark::kMillisecond)->Iterations(5);
} // namespace

int main(int argc, char* argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    // The first opening of the database derives its key; the running program has done that long before a form
    // opens (its main window asks for records first).
    environment().rodeo()->ValidateData(2);
    std::printf("Resident memory before opening the forms: %.1f MiB\n", residentMiB());
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // The environment closes its windows, so it goes before the application does.
    environmentSlot().reset();
    return 0;
}
