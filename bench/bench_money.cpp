// Season money on 100,000 scores and 100,000 money entries of 500 contestants. Goals: the upgrade of a book of the
// first version holding 100,000 scores under 5 s (the kept copy included); Stats & Reports > Season Money from the
// menu to its first page on screen under 1 s; Update Money Entries opening to a filled, painted list under 500 ms;
// saving an entry (Save to the form cleared again) under 50 ms; the check of every row of a copy of that book, the
// part a restore adds to the engine's own check, under 2 s; Stats & Reports > Tax Summary (the newest calendar year,
// every contestant) from the menu to its first page on screen under 1 s.
#include "Connection.h"
#include "DataReport.h"
#include "DatabaseCopy.h"
#include "DatabasePassword.h"
#include "DatabaseSchema.h"
#include "GuiBenchMain.h"
#include "MessageBox.h"
#include "ModGlobal.h"
#include "MoneyFields.h"
#include "ProgramTestEnvironment.h"
#include "RecordListView.h"
#include "RecordRows.h"
#include "ReportBuilders.h"
#include "ReportDocument.h"
#include "ReportPreview.h"
#include "SchemaUpgrade.h"
#include "TaxYear.h"
#include "_rodeo.h"
#include "frmAddMoney.h"
#include "frmMain.h"
#include "frmUpdateMoney.h"
#include "rptSeasonMoney.h"
#include "rptTaxSummary.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>

namespace {
constexpr int kScoreCount = 100000;
constexpr int kMoneyCount = 100000;
constexpr int kContestants = 500;

// Inserts kScoreCount rows into tblScores through the caller's connection and returns false at the
// first insert that fails. The caller opens and commits the transaction. Every value is worked out
// from n, so each run builds the same book.
bool seedScores(Connection& connection)
{
    const QStringList events = {QStringLiteral("Bull Riding"), QStringLiteral("Barrel Racing"),
                                QStringLiteral("Tie-Down Roping")};
    const QDate first(2016, 1, 1);
    bool ok = true;
    // Because ok is tested before each pass, the loop stops at the first failed insert instead of
    // running on through the rest.
    for (int n = 1; ok && n <= kScoreCount; ++n) {
        // 7919 and 500 share no factor, so n = 1 to 500 reaches each remainder once. Every
        // contestant C-2 to C-501 therefore gets exactly 200 of the 100,000 scores. For example, n
        // = 1 gives 7919 % 500 = 419, which is contestant C-421.
        const int contestant = 2 + (n * 7919) % kContestants;
        // The point score runs from 60.0 to 89.9 and the award from 0 to 4999.99. Dates step 17
        // days per row, wrapped over 3650 days from the start of 2016. For n = 1 that gives 65.3
        // points, 1.31 award, place "2th", an empty note and 2016-01-18.
        ok = connection.execute(
            QStringLiteral("INSERT INTO tblScores (ContestantID, Contestant, EventType, City, Place, Notes, "
                           "ScoreType, PointScore, TimeScore, AwardAmount, ScoreID, EventDate) "
                           "VALUES (?, ?, ?, 'Cheyenne, WY', ?, ?, 'Points', ?, 0, ?, ?, ?);"),
            {QStringLiteral("C-%1").arg(contestant), QStringLiteral("Rider%1 O'Connell-%1").arg(contestant),
             events.at(n % events.size()), QStringLiteral("%1th").arg(1 + n % 10),
             n % 5 == 0 ? QStringLiteral("Good run, clean start") : QString(), 60.0 + (n * 53) % 300 / 10.0,
             (n * 131) % 500000 / 100.0, QStringLiteral("S-%1").arg(n),
             first.addDays((n * 17) % 3650).toString(Qt::ISODate) + QStringLiteral("T00:00:00")});
    }
    return ok;
}

// Fills tblMoney the same way as seedScores, cycling through the money categories by n. Mileage
// rows carry miles and a rate. Every other row leaves Miles and RateTenthCents null.
bool seedMoney(Connection& connection)
{
    const QList<BookVocabulary::Category> categories = BookVocabulary::moneyCategories();
    const QDate first(2016, 1, 1);
    bool ok = true;
    for (int n = 1; ok && n <= kMoneyCount; ++n) {
        // Uses the same mapping as seedScores, so money entries fall on the same contestants as
        // the scores, 200 each.
        const int contestant = 2 + (n * 7919) % kContestants;
        const QString category = categories.at(n % categories.size()).name;
        const bool mileage = category == QLatin1String("Mileage");
        // On a mileage row, miles = n % 400 + 1 and the amount is miles × 70 cents, which matches
        // the rate of 700 tenth-cents. Any other row costs 500 + (n × 97) % 40000 cents, from 5.00
        // to 404.99. For n = 1 that is 597 cents.
        ok = connection.execute(
            QStringLiteral("INSERT INTO tblMoney (MoneyID, ContestantID, Contestant, EntryDate, Category, "
                           "AmountCents, Miles, RateTenthCents, City, Notes) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?);"),
            {QStringLiteral("M-%1").arg(n), QStringLiteral("C-%1").arg(contestant),
             QStringLiteral("Rider%1 O'Connell-%1").arg(contestant),
             first.addDays((n * 13) % 3650).toString(Qt::ISODate) + QStringLiteral("T00:00:00"), category,
             mileage ? qint64((n % 400 + 1) * 70) : qint64(500 + (n * 97) % 40000),
             mileage ? QVariant(n % 400 + 1) : QVariant(), mileage ? QVariant(700) : QVariant(),
             QStringLiteral("Pendleton, OR"), n % 7 == 0 ? QStringLiteral("paid at the office") : QString()});
    }
    return ok;
}

// Adds contestants 2 to 501 to the rodeo data, which are the IDs the seeders use. Only entries 0,
// 2 and 12 of the fourteen are set; the rest stay empty. Entries 0 and 2 put together give the
// contestant names the seeders write.
void addContestants(_rodeo& data)
{
    for (int n = 2; n <= 1 + kContestants; ++n) {
        QStringList contestant(14);
        contestant[0] = QStringLiteral("Rider%1").arg(n);
        contestant[2] = QStringLiteral("O'Connell-%1").arg(n);
        contestant[12] = QStringLiteral("C-%1").arg(n);
        data.AddContestant(contestant);
    }
}

// Prints the connection's last error and ends the whole process with status 1, so no benchmark
// runs on a half-seeded book.
void fail(const char* what, const Connection& connection)
{
    std::fprintf(stderr, "%s failed: %s\n", what, qPrintable(connection.lastError().description));
    std::exit(1);
}

// A book as the previous version made it, holding 100,000 scores: made once per run.
QString firstVersionBook(QTemporaryDir& folder)
{
    const QString path = folder.filePath(QStringLiteral("first-version.mdb"));
    EngineError error;
    // Installs a fresh book at schema version 0, which holds scores only, as the upgrade
    // benchmark's starting point.
    if (!DatabaseSchema::installVersion(path, DatabasePassword::read(), 0, &error)) {
        std::fprintf(stderr, "install failed: %s\n", qPrintable(error.description));
        std::exit(1);
    }
    Connection connection(path, DatabasePassword::read());
    // Open, begin, seed and commit run in that order and stop at the first step that fails, which
    // then ends the process through fail.
    if (!connection.open() || !connection.beginTrans() || !seedScores(connection) || !connection.commitTrans())
        fail("seeding the first-version book", connection);
    return path;
}

// The function-local static holds the one shared environment. environment() fills it on first use,
// and main's closing step resets it.
std::unique_ptr<ProgramTestEnvironment>& environmentSlot()
{
    static std::unique_ptr<ProgramTestEnvironment> env;
    return env;
}

ProgramTestEnvironment& environment()
{
    std::unique_ptr<ProgramTestEnvironment>& env = environmentSlot();
    // Every call after the first returns the same seeded environment, so the seeding cost is paid
    // once per process. It always happens before a benchmark's timed loop.
    if (env)
        return *env;
    env = std::make_unique<ProgramTestEnvironment>();
    QElapsedTimer timer;
    timer.start();
    // Adds the owner and the contestants through the rodeo object, then writes scores and money in
    // one transaction on a separate connection to the environment's events/rodeo.mdb.
    env->addOwner();
    addContestants(*env->rodeo());
    Connection connection(env->appFolder().filePath(QStringLiteral("events/rodeo.mdb")), DatabasePassword::read());
    if (!connection.open() || !connection.beginTrans() || !seedScores(connection) || !seedMoney(connection) ||
        !connection.commitTrans())
        fail("seeding", connection);
    // The reported time covers the owner, the contestants and both seeding steps.
    std::printf("Seeded %d contestants, %d scores and %d money entries in %.1f s\n", kContestants, kScoreCount,
                kMoneyCount, timer.elapsed() / 1000.0);
    return *env;
}

void BM_UpgradeFirstVersionBook(benchmark::State& state)
{
    QTemporaryDir source;
    // The first-version book is built once, outside the loop. Each pass copies it while the timer
    // is paused, so every upgrade starts from the unupgraded book, and only upgradeRecordBook is
    // timed.
    const QString book = firstVersionBook(source);
    for (auto _ : state) {
        state.PauseTiming();
        QTemporaryDir folder;
        QDir(folder.path()).mkpath(QStringLiteral("events"));
        const QString path = QDir(folder.path()).filePath(QStringLiteral("events/rodeo.mdb"));
        QFile::copy(book, path);
        state.ResumeTiming();
        const SchemaUpgrade::Result result = SchemaUpgrade::upgradeRecordBook(
            path, DatabasePassword::read(), QDir(folder.path()).filePath(QStringLiteral("backups")));
        // Any outcome other than Upgraded marks the benchmark as failed with the engine's
        // description.
        if (result.outcome != SchemaUpgrade::Outcome::Upgraded)
            state.SkipWithError(qPrintable(result.error.description));
    }
}

void BM_SeasonMoneyFromMenuToFirstPage(benchmark::State& state)
{
    // Called only so the seeded environment exists before the main window is built.
    environment();
    frmMain window;
    window.show();
    QAction* command = window.findChild<QAction*>(QStringLiteral("mnuReportsSeasonMoney"));
    int pages = 0;
    for (auto _ : state) {
        // The timed part is the menu trigger plus one round of event processing, up to the
        // report's first page.
        command->trigger();
        QApplication::processEvents();
        state.PauseTiming();
        auto* report = window.findChild<rptSeasonMoney*>(QStringLiteral("rptSeasonMoney"));
        // The page count is read while paused. It is 0 when no report window named rptSeasonMoney
        // is found.
        pages = report ? report->preview()->pageCount() : 0;
        state.ResumeTiming();
    }
    state.counters["pages"] = pages;
}

void BM_TaxSummaryFromMenuToFirstPage(benchmark::State& state)
{
    environment();
    frmMain window;
    window.show();
    QAction* command = window.findChild<QAction*>(QStringLiteral("mnuReportsTaxSummary"));
    int pages = 0;
    for (auto _ : state) {
        command->trigger();
        QApplication::processEvents();
        state.PauseTiming();
        auto* report = window.findChild<rptTaxSummary*>(QStringLiteral("rptTaxSummary"));
        pages = report ? report->preview()->pageCount() : 0;
        if (!report)
            state.SkipWithError("no Tax Summary window");
        // Each run opens a window of its own: the one measured goes, so the next is found.
        if (report)
            delete report->parentWidget();
        state.ResumeTiming();
    }
    state.counters["pages"] = pages;
}

// The parts of the Tax Summary's opening: reading the rows, the newest year's figures of every contestant, and
// laying those out.
void BM_TaxSummaryReadRows(benchmark::State& state)
{
    // Each pass opens a new DataReport, so opening the data source is timed along with reading the
    // tax rows.
    ProgramTestEnvironment& env = environment();
    for (auto _ : state) {
        DataReport source(env.appFolder().filePath(QStringLiteral("events/rodeo.mdb")));
        benchmark::DoNotOptimize(ReportBuilders::taxRows(source));
    }
}

void BM_TaxSummaryFigures(benchmark::State& state)
{
    ProgramTestEnvironment& env = environment();
    DataReport source(env.appFolder().filePath(QStringLiteral("events/rodeo.mdb")));
    // The rows are read once, outside the loop, so only TaxYear::of is timed. The counter is the
    // size of the last result.
    const ReportBuilders::TaxRows rows = ReportBuilders::taxRows(source);
    int contestants = 0;
    for (auto _ : state) {
        contestants = static_cast<int>(
            TaxYear::of(rows.money.get(), rows.scores.get(), rows.choice, rows.vehicleCosts, rows.year).size());
    }
    state.counters["contestants"] = contestants;
}

void BM_TaxSummaryLayOut(benchmark::State& state)
{
    ProgramTestEnvironment& env = environment();
    DataReport source(env.appFolder().filePath(QStringLiteral("events/rodeo.mdb")));
    const ReportBuilders::TaxRows rows = ReportBuilders::taxRows(source);
    int pages = 0;
    for (auto _ : state)
        pages = ReportBuilders::taxSummary(rows, {}, QPageSize(QPageSize::Letter)).document->pageCount();
    state.counters["pages"] = pages;
}

void BM_OpenUpdateMoneyEntries(benchmark::State& state)
{
    environment();
    int rows = 0;
    for (auto _ : state) {
        // A new form is built and shown each pass, so filling and painting its list are timed.
        auto* form = new frmUpdateMoney;
        form->show();
        QApplication::processEvents();
        state.PauseTiming();
        rows = form->list()->model()->rowCount();
        delete form;
        // Events left over from deleting the form are flushed while paused, so they do not land in
        // the next pass's timing.
        QApplication::processEvents();
        state.ResumeTiming();
    }
    state.counters["rows"] = rows;
}

void BM_SaveMoneyEntry(benchmark::State& state)
{
    environment();
    frmAddMoney form;
    form.show();
    QApplication::processEvents();
    auto* save = form.findChild<QAbstractButton*>(QStringLiteral("cmdSave"));
    QComboBox* categories = form.moneyFields()->categories();
    auto* amount = form.findChild<QLineEdit*>(QStringLiteral("txtBox(0)"));
    for (auto _ : state) {
        state.PauseTiming();
        // The category and amount are set again before each click because a save clears the form.
        categories->setCurrentIndex(categories->findText(QStringLiteral("Entry Fees")));
        amount->setText(QStringLiteral("125.50"));
        // The recorded messages are cleared before each save, so the check after the click sees
        // only this save's message.
        MessageBox::clearRecords();
        state.ResumeTiming();
        save->click();
        state.PauseTiming();
        // The pass counts as saved only when the last recorded message matches this exact text,
        // trailing space included.
        if (MessageBox::records().isEmpty() ||
            MessageBox::records().last().text != QStringLiteral("Money Entry Saved "))
            state.SkipWithError("the entry was not saved");
        state.ResumeTiming();
    }
}

// A copy of the book with its 100,000 scores and 100,000 money entries, made once per run.
QString bookCopy(QTemporaryDir& folder)
{
    const QString copy = folder.filePath(QStringLiteral("copy.mdb"));
    EngineError error;
    // environment() builds the seeded book if no earlier benchmark has, so the copy always holds
    // the full data.
    if (!DatabaseCopy::copy(environment().appFolder().filePath(QStringLiteral("events/rodeo.mdb")),
                            DatabasePassword::read(), copy, DatabasePassword::read(), &error)) {
        std::fprintf(stderr, "copying the book failed: %s\n", qPrintable(error.description));
        std::exit(1);
    }
    return copy;
}

// The whole restore: the copy written in the book's place, checked (schema, identifiers, every row), and the
// replaced book kept.
void BM_RestoreCopy(benchmark::State& state)
{
    QTemporaryDir source;
    const QString copy = bookCopy(source);
    for (auto _ : state) {
        state.PauseTiming();
        QTemporaryDir folder;
        QDir(folder.path()).mkpath(QStringLiteral("events"));
        const QString book = QDir(folder.path()).filePath(QStringLiteral("events/rodeo.mdb"));
        // Puts a copy in the book's place before each timed restore, so the restore always has a
        // book to replace.
        QFile::copy(copy, book);
        state.ResumeTiming();
        QString kept;
        EngineError error;
        // kept receives the path of the replaced book saved under backups, and error receives the
        // reason when the restore fails.
        if (!DatabaseCopy::restore(copy, DatabasePassword::read(), book, DatabasePassword::read(),
                                   QDir(folder.path()).filePath(QStringLiteral("backups")), &kept, &error))
            state.SkipWithError(qPrintable(error.description));
    }
}

// The row check alone, the part of the restore that reads every row.
void BM_CheckEveryRowOfACopy(benchmark::State& state)
{
    QTemporaryDir source;
    const QString copy = bookCopy(source);
    // One connection is opened for all passes, so only RecordRows::problems is timed.
    Connection connection(copy, DatabasePassword::read());
    if (!connection.open())
        fail("opening the copy", connection);
    qsizetype problems = 0;
    for (auto _ : state)
        problems = RecordRows::problems(connection).size();
    // The copy holds only the program's own seeded rows, so any problem reported by the last pass
    // marks the benchmark as failed.
    if (problems != 0)
        state.SkipWithError("the book's own rows were refused");
}

// Fixed iteration counts keep the slow passes to a set number of runs, and results are reported in
// milliseconds.
BENCHMARK(BM_UpgradeFirstVersionBook)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_SeasonMoneyFromMenuToFirstPage)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_TaxSummaryFromMenuToFirstPage)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_TaxSummaryReadRows)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_TaxSummaryFigures)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_TaxSummaryLayOut)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_OpenUpdateMoneyEntries)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_SaveMoneyEntry)->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(BM_RestoreCopy)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_CheckEveryRowOfACopy)->Unit(benchmark::kMillisecond)->Iterations(5);
} // namespace

int main(int argc, char* argv[])
{
    // No setup step is given, so the first benchmark that calls environment() seeds the book. The
    // closing step resets the shared environment before the program ends.
    return runGuiBenchmarks(argc, argv, {}, [] { environmentSlot().reset(); });
}
