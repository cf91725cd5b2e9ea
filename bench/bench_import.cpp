// A spreadsheet file of 1,000,000 new contestants imported as the Tools menu does, without its windows shown: the
// file read and checked, the preview's list over the rows (one screen of it asked for), and the valid rows added
// in one transaction. Goal: the process's peak memory under 300 MB; the time is reported beside it.
// Also the data library's part of a score import: 100,000 scores and the 50 new contestants they name, added in
// one transaction; and a file of 100,000 scores read, matched and checked against the book (what the preview needs
// before it opens, goal 2 s), and the whole import, the scores and the new contestants they name added (goal 10 s).
#include "BenchAppFolder.h"
#include "Connection.h"
#include "CsvImport.h"
#include "DatabasePassword.h"
#include "GuiBenchMain.h"
#include "ImportRowsModel.h"
#include "ProcessMemory.h"
#include "ScoreFile.h"
#include "ScoreImport.h"
#include "ScoreImportBook.h"
#include "ScoreMatching.h"
#include "rodeo.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QHeaderView>
#include <QTableView>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <ctime>
#include <memory>

namespace {
// The number of rows written to the file, and also the exact count every check after the batch
// expects.
constexpr int kContestants = 1000000;
// 300 decimal megabytes expressed in MiB, about 286.1, because peakResidentMiB reports in MiB.
constexpr double kGoalMiB = 300.0 * 1000 * 1000 / (1024 * 1024);

// Written a stretch at a time, as an export of a big book would be: each contestant with a name of its own.
qint64 writeContestantsFile(const QString& path, int count)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return -1;
    // The header row comes first. The buffer is written out each time it passes 1 MiB (1 << 20),
    // so the whole file never sits in memory, which would inflate the peak being measured. The
    // function returns the file's size, or -1 if it could not be opened.
    QByteArray stretch = "FName,MName,LName,City,State,Country,Phone1\r\n";
    for (int n = 1; n <= count; ++n) {
        stretch +=
            "Rider" + QByteArray::number(n) + ",J,O'Hara" + QByteArray::number(n) + ",Cody,WY,USA,'+1 555-0100\r\n";
        if (stretch.size() > (1 << 20)) {
            file.write(stretch);
            stretch.clear();
        }
    }
    file.write(stretch);
    return file.size();
}

// Opens its own connection by path and returns -1 if the open, the query or reading the single
// result row fails.
qlonglong rowCount(const BenchAppFolder& book, const QString& table)
{
    Connection connection(book.database(), DatabasePassword::read());
    RecordSetPtr count;
    if (!connection.open() ||
        !connection.execute(QStringLiteral("SELECT COUNT(*) AS N FROM %1;").arg(table), {}, &count) || !count ||
        count->isEOF())
        return -1;
    return count->field(QStringLiteral("N")).toLongLong();
}

qlonglong contestantCount(const BenchAppFolder& book)
{
    return rowCount(book, QStringLiteral("tblContestants"));
}

void BM_ImportMillionContestants(benchmark::State& state)
{
    for (auto _ : state) {
        // Setup is left out of the timing: a fresh book for each iteration, so "before" is the
        // empty book's count, and the one-million-row file written into that book's folder.
        state.PauseTiming();
        BenchAppFolder book;
        book.use();
        const QString path = book.folder.filePath(QStringLiteral("contestants.csv"));
        const qint64 fileBytes = writeContestantsFile(path, kContestants);
        std::unique_ptr<rodeo> data = rodeo::create(nullptr);
        const qlonglong before = contestantCount(book);
        const double residentBeforeMiB = ProcessMemory::residentMiB();
        state.ResumeTiming();

        // The preview: the file read and checked, and the list the window shows over its rows.
        QElapsedTimer preview;
        preview.start();
        QFile file(path);
        CsvImport import;
        QString failure;
        if (!file.open(QIODevice::ReadOnly) ||
            !import.read(CsvImport::Kind::Contestants, &file, data->LoadContestants(), &failure)) {
            state.SkipWithError(qPrintable(QStringLiteral("the file was not read: ") + failure));
            return;
        }
        file.close();
        // The view is given the model and sized as the window would size it, but it is never
        // shown.
        ImportRowsModel rows(&import);
        QTableView list;
        list.verticalHeader()->setVisible(false);
        list.setModel(&rows);
        list.resizeColumnToContents(1);
        QString screen;
        // The first 40 rows stand for one screen. The concatenated text only keeps the reads from
        // being skipped, and its size is printed.
        for (int row = 0; row < 40; ++row) {
            for (int column = 0; column < rows.columnCount(); ++column)
                screen += rows.index(row, column).data().toString();
        }
        const double previewSeconds = preview.nsecsElapsed() / 1e9;
        const double afterPreviewMiB = ProcessMemory::residentMiB();

        // The batch: every valid row in one transaction, progress told as the window's bar is.
        QElapsedTimer batch;
        batch.start();
        qsizetype told = 0;
        // The callback returns true on every call and records the last done count; the check below
        // requires that the final report equals every row.
        const bool added = import.addValidRows(*data, [&told](qsizetype done, qsizetype) {
            told = done;
            return true;
        });
        const double batchSeconds = batch.nsecsElapsed() / 1e9;
        state.PauseTiming();

        // VmHWM is the peak since the process started, so it also covers setup, such as writing
        // the file, and any benchmark that ran earlier in the same process.
        const double peakMiB = ProcessMemory::peakResidentMiB();
        const qlonglong addedRows = contestantCount(book) - before;
        // Four things must agree: the batch succeeded, the book grew by exactly one million rows,
        // the reader judged all of them valid, and progress reached the end.
        if (!added || addedRows != kContestants || import.validCount() != kContestants || told != kContestants)
            state.SkipWithError("not every contestant was added");
        state.counters["file_MB"] = fileBytes / 1e6;
        state.counters["preview_s"] = previewSeconds;
        state.counters["batch_s"] = batchSeconds;
        state.counters["peak_MiB"] = peakMiB;
        std::printf("\n%d contestants, file %.1f MB (%d bytes on screen)\n", kContestants, fileBytes / 1e6,
                    static_cast<int>(screen.size()));
        std::printf("preview (read, check, list): %.2f s, resident %.0f MiB (%.0f MiB before)\n", previewSeconds,
                    afterPreviewMiB, residentBeforeMiB);
        std::printf("batch (%lld rows added in one transaction): %.2f s\n", addedRows, batchSeconds);
        std::printf("peak memory of the process: %.0f MiB (goal under %.0f MiB: %s)\n\n", peakMiB, kGoalMiB,
                    peakMiB < kGoalMiB ? "met" : "MISSED");
        // The library object is released while timing is paused, before the book's temporary
        // folder goes at the end of the scope.
        data.reset();
        state.ResumeTiming();
    }
}

// A single timed run on wall-clock time, since one pass takes seconds and rebuilds the book each
// time.
BENCHMARK(BM_ImportMillionContestants)->Unit(benchmark::kSecond)->Iterations(1)->UseRealTime();

constexpr int kScores = 100000;
constexpr int kNewContestants = 50;

// Each score names one of the new contestants, in another spelling of letter case, as a results file would.
void BM_AddScoreBatch(benchmark::State& state)
{
    // The 50 new contestants that the scores name, with only fields 0, 2 and 5 filled.
    QList<QStringList> contestants;
    for (int n = 0; n < kNewContestants; ++n) {
        QStringList text(13);
        text[0] = QStringLiteral("Rider%1").arg(n);
        text[2] = QStringLiteral("O'Hara");
        text[5] = QStringLiteral("Cody");
        contestants << text;
    }
    const QDateTime firstDay(QDate(2015, 1, 1), QTime(0, 0));
    for (auto _ : state) {
        state.PauseTiming();
        BenchAppFolder book;
        book.use();
        std::unique_ptr<rodeo> data = rodeo::create(nullptr);
        const qlonglong before = rowCount(book, QStringLiteral("tblScores"));
        state.ResumeTiming();

        QElapsedTimer batch;
        batch.start();
        int next = 0;
        const bool added =
            data->AddScoreBatch(contestants, kScores,
                                [&](_rodeo::BatchRow* row) {
                                    // Called once per score, with n running from 0 to kScores - 1.
                                    // For example, n = 3 gives "RIDER3 o'hara", Bull Riding, place
                                    // 4, Points, pointScore 73.5, timeScore 0, amountCents 37035
                                    // and 2015-01-04. Even n gives timed Barrel Racing rows
                                    // instead.
                                    const int n = next++;
                                    row->strText = QStringList(12);
                                    row->strText[0] = QStringLiteral("RIDER%1 o'hara").arg(n % kNewContestants);
                                    row->strText[1] =
                                        n % 2 ? QStringLiteral("Bull Riding") : QStringLiteral("Barrel Racing");
                                    row->strText[2] = QStringLiteral("Cody, WY");
                                    row->strText[4] = QString::number(n % 10 + 1);
                                    row->strText[9] = n % 2 ? QStringLiteral("Points") : QStringLiteral("Time");
                                    row->pointScore = n % 2 ? 70.5f + n % 20 : 0;
                                    row->timeScore = n % 2 ? 0 : 14.872f + (n % 100) / 100.0f;
                                    row->amountCents = (n % 50) * 12345;
                                    row->datDate = firstDay.addDays(n % 3650);
                                    return true;
                                },
                                {});
        const double batchSeconds = batch.nsecsElapsed() / 1e9;
        state.PauseTiming();

        // Rows are counted through a separate connection after the batch, so the check does not
        // rely on the batch's own report.
        const qlonglong addedScores = rowCount(book, QStringLiteral("tblScores")) - before;
        if (!added || addedScores != kScores)
            state.SkipWithError("not every score was added");
        state.counters["batch_s"] = batchSeconds;
        std::printf("\n%d scores and %d new contestants added in one transaction: %.2f s\n\n", kScores, kNewContestants,
                    batchSeconds);
        data.reset();
        state.ResumeTiming();
    }
}

BENCHMARK(BM_AddScoreBatch)->Unit(benchmark::kSecond)->Iterations(1)->UseRealTime();

// Contestants Rider0 Lee to Rider199 Lee are put in the book before the score file is read, so
// most names in the file match.
constexpr int kBookContestants = 200;
const QDate kFirstRodeo(2010, 1, 1);

// An association's results as a spreadsheet saves them: month-day dates, times as 0:14.872 or points, prizes
// with currency symbols and thousands separators, a quoted city; a name in every twentieth row the book lacks.
// The rows follow the rodeos' dates, as results do.
qint64 writeScoresFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return -1;
    QByteArray stretch = "Pl,Name,Event,Rodeo,Date,Time,Points,Money,Horse,Notes\r\n";
    for (int n = 0; n < kScores; ++n) {
        const bool timed = n % 3 != 0;
        // Every twentieth row names one of New Rider0 to New Rider49; for example, n = 20 gives 20
        // / 20 % 50 = 1, so New Rider1. Every other row names Rider{n % 200} Lee, who is in the
        // book.
        const QByteArray name = n % 20 == 0 ? "New Rider" + QByteArray::number(n / 20 % kNewContestants)
                                            : "Rider" + QByteArray::number(n % kBookContestants) + " Lee";
        // Rodeo after rodeo, forty results each, as a season's results list them.
        const QDate day = kFirstRodeo.addDays(n / 40);
        const QByteArray date = QByteArray::number(day.month()) + "/" + QByteArray::number(day.day()) + "/" +
                                QByteArray::number(day.year());
        // Two traced rows. n = 0 is untimed: 1, New Rider0, Bull Riding, "Cody, WY", 1/1/2010, an
        // empty time, 60.5, "$1,100.50", Dash, run 0. n = 1 is timed: 2, Rider1 Lee, Barrel
        // Racing, the same city and date, 0:15.101, empty points, "$1,101.50", Dash, run 1.
        stretch += QByteArray::number(n % 10 + 1) + "," + name + "," + (timed ? "Barrel Racing" : "Bull Riding") +
                   ",\"Cody, WY\"," + date + "," +
                   (timed ? "0:" + QByteArray::number(14 + n % 40) + "." + QByteArray::number(100 + n % 900) : "") +
                   "," + (timed ? "" : QByteArray::number(60 + n % 40) + ".5") + ",\"$1," +
                   QByteArray::number(100 + n % 900) + ".50\",Dash,run " + QByteArray::number(n) + "\r\n";
        if (stretch.size() > (1 << 20)) {
            file.write(stretch);
            stretch.clear();
        }
    }
    file.write(stretch);
    return file.size();
}

// The counter n gives each generated row the next first name. The function returns whether the
// batch succeeded.
bool addBookContestants(rodeo& data)
{
    int n = 0;
    return data.AddBatchRows(_rodeo::BatchTable::Contestants, kBookContestants,
                             [&n](_rodeo::BatchRow* row) {
                                 row->strText = QStringList(14);
                                 row->strText[0] = QStringLiteral("Rider%1").arg(n++);
                                 row->strText[2] = QStringLiteral("Lee");
                                 return true;
                             },
                             {});
}

// What the preview needs before it opens: the file read, the matching guessed, every row checked against the book.
bool readAndCheck(rodeo& data, const QString& path, ScoreFile* file, ScoreImport* import, QString* failure)
{
    QFile device(path);
    if (!device.open(QIODevice::ReadOnly) || !file->read(&device, failure))
        return false;
    // The column matching is guessed from the file itself, as the preview would offer it.
    const ScoreMatching matching = ScoreMatching::guess(*file);
    import->check(*file, matching, ScoreImportBook::load(data));
    return true;
}

void BM_ScoreFilePreview(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        BenchAppFolder book;
        book.use();
        const QString path = book.folder.filePath(QStringLiteral("scores.csv"));
        const qint64 fileBytes = writeScoresFile(path);
        std::unique_ptr<rodeo> data = rodeo::create(nullptr);
        if (!addBookContestants(*data)) {
            state.SkipWithError("the book's contestants were not added");
            return;
        }
        state.ResumeTiming();

        QElapsedTimer preview;
        preview.start();
        // std::clock measures the process's processor time, which is printed beside the wall-clock
        // time.
        const std::clock_t cpuStart = std::clock();
        ScoreFile file;
        ScoreImport import;
        QString failure;
        if (!readAndCheck(*data, path, &file, &import, &failure)) {
            state.SkipWithError(qPrintable(QStringLiteral("the file was not read: ") + failure));
            return;
        }
        const double seconds = preview.nsecsElapsed() / 1e9;
        const double cpuSeconds = double(std::clock() - cpuStart) / CLOCKS_PER_SEC;
        state.PauseTiming();
        const ScoreImport::Counts counts = import.counts();
        // Only the first row's problems are reported, as a hint to why the valid count fell short.
        if (counts.valid != kScores)
            state.SkipWithError(qPrintable(QStringLiteral("row 1: ") + import.rowProblems(0).join(QLatin1Char(' '))));
        state.counters["preview_s"] = seconds;
        // The processor time beside the clock's: on a machine others share, the clock counts their work too.
        std::printf("\n%d scores, file %.1f MB: read and checked in %.2f s, %.2f s of processor time (goal 2 s: %s); "
                    "%lld valid, %lld unknown names, peak memory %.0f MiB\n\n",
                    kScores, fileBytes / 1e6, seconds, cpuSeconds, seconds <= 2.0 ? "met" : "MISSED",
                    static_cast<long long>(counts.valid), static_cast<long long>(counts.unknownNames),
                    ProcessMemory::peakResidentMiB());
        data.reset();
        state.ResumeTiming();
    }
}

void BM_ImportHundredThousandScores(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        BenchAppFolder book;
        book.use();
        const QString path = book.folder.filePath(QStringLiteral("scores.csv"));
        writeScoresFile(path);
        std::unique_ptr<rodeo> data = rodeo::create(nullptr);
        if (!addBookContestants(*data)) {
            state.SkipWithError("the book's contestants were not added");
            return;
        }
        state.ResumeTiming();

        QElapsedTimer whole;
        whole.start();
        const std::clock_t cpuStart = std::clock();
        ScoreFile file;
        ScoreImport import;
        QString failure;
        if (!readAndCheck(*data, path, &file, &import, &failure)) {
            state.SkipWithError(qPrintable(QStringLiteral("the file was not read: ") + failure));
            return;
        }
        const double checkSeconds = whole.nsecsElapsed() / 1e9;
        qsizetype told = 0;
        // The add phase is timed from the same start, so the add time is the total minus
        // checkSeconds.
        const bool added = import.addRows(*data, [&told](qsizetype done, qsizetype) {
            told = done;
            return true;
        });
        const double seconds = whole.nsecsElapsed() / 1e9;
        const double cpuSeconds = double(std::clock() - cpuStart) / CLOCKS_PER_SEC;
        state.PauseTiming();
        // Counted in a fresh book, so the stored row count equals the number of scores the import
        // added.
        const qsizetype stored = data->LoadScores()->rowCount();
        if (!added || stored != kScores || told != kScores)
            state.SkipWithError("not every score was added");
        state.counters["import_s"] = seconds;
        std::printf("\n%d scores and %d new contestants imported in %.2f s, %.2f s of processor time (read and check "
                    "%.2f s, add %.2f s; goal 10 s: %s)\n\n",
                    kScores, kNewContestants, seconds, cpuSeconds, checkSeconds, seconds - checkSeconds,
                    seconds <= 10.0 ? "met" : "MISSED");
        data.reset();
        state.ResumeTiming();
    }
}

BENCHMARK(BM_ScoreFilePreview)->Unit(benchmark::kSecond)->Iterations(1)->UseRealTime();
BENCHMARK(BM_ImportHundredThousandScores)->Unit(benchmark::kSecond)->Iterations(1)->UseRealTime();
} // namespace

// QApplication is needed because the contestant import builds a QTableView; no before or after
// step is needed here.
int main(int argc, char* argv[])
{
    return runGuiBenchmarks(argc, argv);
}
