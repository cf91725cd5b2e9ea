// Data library benchmarks. Besides Google Benchmark's table it prints the ratios the design is held to:
// per-operation open/close against an already-open connection, and LoadScores against a bare step loop.
#include "BenchAppFolder.h"
#include "Connection.h"
#include "DatabasePassword.h"
#include "DerivedKeyCache.h"
#include "rodeo.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

// Defined before sqlite3.h is included so that its declarations include the codec functions, such
// as sqlite3_key, used by the plain step loop.
#define SQLITE_HAS_CODEC 1
#include <sqlite3.h>

#include <benchmark/benchmark.h>
#include <malloc.h>

#include <cstdio>
#include <map>
#include <memory>

namespace {
// The large workspace is seeded with this many scores; both 100k benchmarks read all of them.
constexpr int kLargeScoreCount = 100000;

using Workspace = BenchAppFolder;

// Thirteen text fields laid out so that scoreValues can map them onto columns: 0 contestant, 1
// event type, 2 city, 3 animal (one of 50 names), 4 place, 8 notes, 9 score type, 10 score ID
// (unique per n), 11 contestant ID; fields 5 to 7 stay empty.
QStringList scoreText(int n)
{
    QStringList text(13);
    text[0] = QStringLiteral("Sean O'Hara");
    text[1] = QStringLiteral("Bull Riding");
    text[2] = QStringLiteral("Cody, WY");
    text[3] = QStringLiteral("Bodacious %1").arg(n % 50);
    text[4] = QStringLiteral("2nd");
    text[8] = QStringLiteral("Good ride, slipped a stirrup late.");
    text[9] = QStringLiteral("Points");
    text[10] = QStringLiteral("S-%1").arg(n);
    text[11] = QStringLiteral("C-2");
    return text;
}

const QString kInsertScore = QStringLiteral(
    "INSERT INTO tblScores (ContestantID, Contestant, EventType, City, Animal, Place, OtherAward, Horse, Partner, "
    "Notes, ScoreType, PointScore, TimeScore, AwardAmount, ScoreID, EventDate) "
    "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?);");

// Values in the order of kInsertScore's sixteen placeholders. The date cycles through 300 days
// from 2026-05-01; for example, n = 301 gives 2026-05-02.
QVariantList scoreValues(int n)
{
    const QStringList t = scoreText(n);
    return {t[11], t[0],   t[1],  t[2],
            t[3],  t[4],   t[5],  t[6],
            t[7],  t[8],   t[9],  84.5,
            0.0,   1250.0, t[10], QDateTime(QDate(2026, 5, 1).addDays(n % 300), QTime(0, 0)).toString(Qt::ISODate)};
}

// Seeding runs once per process: it points the library at the folder, then adds an owner record
// and 20 contestants, C-2 to C-21. use() is called again on every call because largeWorkspace may
// have pointed the library at its own folder since.
Workspace& smallWorkspace()
{
    static Workspace workspace;
    static bool seeded = [] {
        workspace.use();
        std::unique_ptr<rodeo> data = rodeo::create(nullptr);
        QStringList owner(15);
        owner[0] = QStringLiteral("Mary");
        owner[2] = QStringLiteral("O'Neil");
        data->AddConfig(owner);
        for (int i = 0; i < 20; ++i) {
            QStringList contestant(14);
            contestant[0] = QStringLiteral("Rider");
            contestant[2] = QString::number(i);
            contestant[12] = QStringLiteral("C-%1").arg(i + 2);
            data->AddContestant(contestant);
        }
        return true;
    }();
    Q_UNUSED(seeded);
    workspace.use();
    return workspace;
}

// Seeding goes straight through Connection by file path in a single transaction, bypassing the
// data library, so it does not need use() first. It runs only on the first call.
Workspace& largeWorkspace()
{
    static Workspace workspace;
    static bool seeded = [] {
        Connection connection(workspace.database(), DatabasePassword::read());
        connection.open();
        connection.beginTrans();
        for (int i = 1; i <= kLargeScoreCount; ++i)
            connection.execute(kInsertScore, scoreValues(i));
        connection.commitTrans();
        return true;
    }();
    Q_UNUSED(seeded);
    workspace.use();
    return workspace;
}

// Each AddScore goes through the data library; ++n gives every call a different score text and ID.
void BM_AddScore_PerOperationConnection(benchmark::State& state)
{
    smallWorkspace();
    std::unique_ptr<rodeo> data = rodeo::create(nullptr);
    const QDateTime day(QDate(2026, 6, 1), QTime(0, 0));
    int n = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(data->AddScore(scoreText(++n), 84.5f, 0, 1250, day));
}
BENCHMARK(BM_AddScore_PerOperationConnection)->Unit(benchmark::kMicrosecond);

// The baseline for the ratio: the same insert, each in its own transaction, on one connection held
// open. Starting at 1000000 gives ScoreIDs from S-1000001 upward.
void BM_AddScore_OpenConnection(benchmark::State& state)
{
    Connection connection(smallWorkspace().database(), DatabasePassword::read());
    connection.open();
    int n = 1000000;
    for (auto _ : state) {
        connection.beginTrans();
        connection.execute(kInsertScore, scoreValues(++n));
        benchmark::DoNotOptimize(connection.commitTrans());
    }
}
BENCHMARK(BM_AddScore_OpenConnection)->Unit(benchmark::kMicrosecond);

void BM_LoadContestants_PerOperationConnection(benchmark::State& state)
{
    smallWorkspace();
    std::unique_ptr<rodeo> data = rodeo::create(nullptr);
    for (auto _ : state)
        benchmark::DoNotOptimize(data->LoadContestants());
}
BENCHMARK(BM_LoadContestants_PerOperationConnection)->Unit(benchmark::kMicrosecond);

// The select is wrapped in its own transaction on each pass, so the only difference left from the
// per-operation version is opening and closing the connection.
void BM_LoadContestants_OpenConnection(benchmark::State& state)
{
    Connection connection(smallWorkspace().database(), DatabasePassword::read());
    connection.open();
    for (auto _ : state) {
        RecordSetPtr rows;
        connection.beginTrans();
        connection.execute(QStringLiteral("SELECT * FROM tblContestants;"), {}, &rows);
        connection.commitTrans();
        benchmark::DoNotOptimize(rows);
    }
}
BENCHMARK(BM_LoadContestants_OpenConnection)->Unit(benchmark::kMicrosecond);

void BM_LoadScores_100k(benchmark::State& state)
{
    largeWorkspace();
    std::unique_ptr<rodeo> data = rodeo::create(nullptr);
    double bytesPerRow = 0;
    for (auto _ : state) {
        // Heap in use plus large blocks the allocator maps on their own (a big cell array is one).
        const auto inUse = [] {
            // glibc's mallinfo2: uordblks counts bytes handed out from the heap, and hblkhd counts
            // bytes in separately mapped blocks.
            const struct mallinfo2 info = mallinfo2();
            return info.uordblks + info.hblkhd;
        };
        const size_t before = inUse();
        RecordSetPtr rows = data->LoadScores();
        const size_t after = inUse();
        // rows is still alive at the second reading, so its memory is counted; for example,
        // 50,000,000 bytes gained over 100,000 rows gives 500 bytes per row. Only the last
        // iteration's figure reaches the counter.
        bytesPerRow = rows && rows->rowCount() > 0 ? double(after - before) / rows->rowCount() : 0;
        benchmark::DoNotOptimize(rows);
    }
    state.counters["bytes_per_row"] = bytesPerRow;
}
BENCHMARK(BM_LoadScores_100k)->Unit(benchmark::kMillisecond);

void BM_PlainStepLoop_100k(benchmark::State& state)
{
    Workspace& workspace = largeWorkspace();
    const QByteArray path = QFile::encodeName(workspace.database());
    QFile file(workspace.database());
    file.open(QIODevice::ReadOnly);
    // The raw key comes from the password and the database file's first 16 bytes, read as plain
    // bytes before any connection is opened.
    const QByteArray key = DerivedKeyCache::rawKeyText(DatabasePassword::read(), file.read(16));
    for (auto _ : state) {
        sqlite3* db = nullptr;
        sqlite3_open_v2(path.constData(), &db, SQLITE_OPEN_READWRITE, nullptr);
        sqlite3_key(db, key.constData(), static_cast<int>(key.size()));
        sqlite3_stmt* statement = nullptr;
        sqlite3_prepare_v2(db, "SELECT * FROM tblScores;", -1, &statement, nullptr);
        size_t bytes = 0;
        const int columns = sqlite3_column_count(statement);
        // Every cell is read as UTF-16 text, so the loop pays for fetching and converting each
        // value; the byte sum only keeps that work from being optimized away.
        while (sqlite3_step(statement) == SQLITE_ROW)
            for (int c = 0; c < columns; ++c)
                bytes += static_cast<size_t>(sqlite3_column_bytes16(statement, c));
        sqlite3_finalize(statement);
        sqlite3_close(db);
        benchmark::DoNotOptimize(bytes);
    }
}
BENCHMARK(BM_PlainStepLoop_100k)->Unit(benchmark::kMillisecond);

// Keeps each benchmark's CPU time (steadier than wall time on a busy machine) so the ratios can be printed at the end.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    // The adjusted CPU time is in each benchmark's own unit. Each ratio pair shares a unit
    // (microseconds for AddScore and LoadContestants, milliseconds for the 100k pair), so the
    // division stays meaningful.
    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& run : runs)
            times[run.benchmark_name()] = run.GetAdjustedCPUTime();
        ConsoleReporter::ReportRuns(runs);
    }
    std::map<std::string, double> times;
};

// Nothing is printed when either benchmark was filtered out or the base time is zero; for example,
// a ratio of 2.40 against a goal of 3 prints "met".
void printRatio(const RatioReporter& reporter, const char* label, const char* measured, const char* base, double goal)
{
    const auto m = reporter.times.find(measured);
    const auto b = reporter.times.find(base);
    if (m == reporter.times.end() || b == reporter.times.end() || b->second <= 0)
        return;
    const double ratio = m->second / b->second;
    std::printf("%-44s %6.2fx  (goal within %.0fx: %s)\n", label, ratio, goal, ratio <= goal ? "met" : "NOT met");
}
} // namespace

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    std::printf("\n");
    printRatio(reporter, "AddScore per-operation vs open connection", "BM_AddScore_PerOperationConnection",
               "BM_AddScore_OpenConnection", 3);
    printRatio(reporter, "LoadContestants per-operation vs open", "BM_LoadContestants_PerOperationConnection",
               "BM_LoadContestants_OpenConnection", 3);
    printRatio(reporter, "LoadScores 100k vs plain step loop", "BM_LoadScores_100k", "BM_PlainStepLoop_100k", 2);
    // Clears the folder override before the workspaces' temporary folders go away with the
    // process.
    overrideApplicationFolderForTesting(nullptr);
    benchmark::Shutdown();
    return 0;
}
