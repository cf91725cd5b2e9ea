// The Tools menu and the list filter on a record book of 100,000 scores. Goals: each keystroke in the filter box
// under 50 ms, a verified backup under 1 s, the export of every score to a spreadsheet file under 1 s, the import
// of 100,000 contestants from a spreadsheet file under 10 s.
#include "BenchAppFolder.h"
#include "Connection.h"
#include "CsvExport.h"
#include "CsvImport.h"
#include "DatabaseCopy.h"
#include "DatabasePassword.h"
#include "GuiBenchMain.h"
#include "RecordFields.h"
#include "RecordFilterModel.h"
#include "RecordListModel.h"
#include "RecordListView.h"
#include "rodeo.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QSaveFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>

namespace {
constexpr int kScoreCount = 100000;

// A temporary application folder whose record book holds 100,000 scores of 50 contestants.
struct Workspace : BenchAppFolder {
    Workspace()
    {
        Connection connection(database(), DatabasePassword::read());
        connection.open();
        connection.beginTrans();
        const QStringList events{QStringLiteral("Bull Riding"), QStringLiteral("Barrel Racing"),
                                 QStringLiteral("Tie-Down Roping"), QStringLiteral("Saddle Bronc Riding")};
        for (int n = 1; n <= kScoreCount; ++n) {
            const bool timed = n % 4 == 1;
            connection.execute(
                QStringLiteral("INSERT INTO tblScores (ContestantID, Contestant, EventType, City, Animal, Place, "
                               "OtherAward, Horse, Partner, Notes, ScoreType, PointScore, TimeScore, AwardAmount, "
                               "ScoreID, EventDate) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?);"),
                {QStringLiteral("C-%1").arg(n % 50 + 2), QStringLiteral("Rider%1 O'Hara").arg(n % 50 + 2),
                 events.at(n % 4), QStringLiteral("Cody, WY"), QStringLiteral("Bodacious %1").arg(n % 97),
                 QStringLiteral("%1th").arg(n % 9 + 1), QString(), QStringLiteral("Smoky"), QString(),
                 QStringLiteral("Good run, slipped a stirrup late. Round %1").arg(n % 13),
                 timed ? QStringLiteral("Time") : QStringLiteral("Points"), timed ? 0.0 : 70.0 + n % 20 * 0.5,
                 timed ? 14.0 + n % 30 * 0.125 : 0.0, n % 5 == 0 ? 1250.0 : 0.0, QStringLiteral("S-%1").arg(n),
                 QDateTime(QDate(2020, 1, 1).addDays(n % 2000), QTime()).toString(Qt::ISODate)});
        }
        connection.commitTrans();
        use();
    }
};

Workspace& workspace()
{
    static Workspace seeded;
    return seeded;
}

RecordSetPtr allScores()
{
    workspace();
    std::unique_ptr<rodeo> data = rodeo::create(nullptr);
    return data->LoadScores();
}

// The update scores form's list: its columns in their display forms, the filter and the sorting proxy above it,
// sorted by date as a user may have left it.
struct ScoreList {
    RecordListModel model{RecordFields::scoreColumns()};
    RecordListView view{&model, RecordListView::LoadKeys::AnyCharacterKey, 90, nullptr,
                        RecordListView::Sorting::ByClickedColumn};

    ScoreList()
    {
        model.setRecords(allScores());
        view.sortByColumn(3, Qt::DescendingOrder);
    }

    // One keystroke: the filter applied and the rows the list shows counted through every layer.
    int type(const QString& text)
    {
        view.filterModel()->setFilterText(text);
        return view.model()->rowCount();
    }
};

// Typing a search word key by key into the filled list: each iteration is one keystroke's filtering, the text
// growing by one character and starting again when the word is typed (so the word's first letter widens the
// list again).
void BM_FilterKeystroke(benchmark::State& state, const QString& word)
{
    ScoreList list;
    qsizetype length = 0;
    int shown = 0;
    for (auto _ : state) {
        length = length % word.size() + 1;
        shown = list.type(word.left(length));
    }
    state.counters["rows_shown_last"] = shown;
}

// Typing a word and erasing it again with Backspace down to the empty box, one keystroke per iteration, so the
// list narrows and widens back to every row. Besides the mean it reports the slowest keystroke.
void BM_FilterTypeAndErase(benchmark::State& state, const QString& word)
{
    ScoreList list;
    QStringList keystrokes;
    for (qsizetype length = 1; length <= word.size(); ++length)
        keystrokes.append(word.left(length));
    for (qsizetype length = word.size() - 1; length >= 0; --length)
        keystrokes.append(word.left(length));
    qsizetype next = 0;
    double slowestMs = 0;
    QString slowestText;
    QElapsedTimer keystroke;
    for (auto _ : state) {
        const QString& text = keystrokes.at(next);
        next = (next + 1) % keystrokes.size();
        keystroke.start();
        list.type(text);
        const double ms = keystroke.nsecsElapsed() / 1e6;
        if (ms > slowestMs) {
            slowestMs = ms;
            slowestText = text;
        }
    }
    state.counters["slowest_ms"] = slowestMs;
    state.SetLabel(QStringLiteral("slowest at \"%1\"").arg(slowestText).toStdString());
}

// Filling the list: the record model takes the rows and the filter makes its search text.
void BM_FillScoreList(benchmark::State& state)
{
    ScoreList list;
    const RecordSetPtr scores = allScores();
    for (auto _ : state) {
        state.PauseTiming();
        list.model.clear();
        state.ResumeTiming();
        list.model.setRecords(scores);
    }
}

void BM_FilterFirstKeystroke(benchmark::State& state)
{
    ScoreList list;
    const RecordSetPtr scores = allScores();
    for (auto _ : state) {
        state.PauseTiming();
        list.type(QString());
        list.model.setRecords(scores);
        state.ResumeTiming();
        list.type(QStringLiteral("b"));
    }
}

void BM_BackUp100000Scores(benchmark::State& state)
{
    workspace();
    const QString target = QDir(workspace().folder.path()).filePath(QStringLiteral("copy.mdb"));
    const QString password = DatabasePassword::read();
    EngineError error;
    for (auto _ : state) {
        if (!DatabaseCopy::copy(workspace().database(), password, target, password, &error))
            state.SkipWithError(qPrintable(error.description));
    }
    state.counters["file_MiB"] = QFileInfo(target).size() / 1048576.0;
}

void BM_ExportScoresToCsv(benchmark::State& state)
{
    workspace();
    const QString target = QDir(workspace().folder.path()).filePath(QStringLiteral("scores.csv"));
    std::unique_ptr<rodeo> data = rodeo::create(nullptr);
    qint64 bytes = 0;
    for (auto _ : state) {
        const RecordSetPtr scores = data->LoadScores();
        const QByteArray csv = CsvExport::toCsv(*scores);
        QSaveFile file(target);
        file.open(QIODevice::WriteOnly);
        file.write(csv);
        file.commit();
        bytes = csv.size();
    }
    state.counters["file_MiB"] = bytes / 1048576.0;
}

// A spreadsheet file of new contestants, each with a name of its own.
QByteArray contestantsFile(int count)
{
    QByteArray file = "FName,LName,City,State,Phone1\r\n";
    for (int n = 1; n <= count; ++n)
        file += "Rider" + QByteArray::number(n) + ",O'Hara" + QByteArray::number(n) + ",Cody,WY,555-0100\r\n";
    return file;
}

// The whole import after the preview's check: the valid rows added in one transaction. Each run on an empty book.
void BM_ImportContestants(benchmark::State& state)
{
    const QByteArray file = contestantsFile(static_cast<int>(state.range(0)));
    qint64 added = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto book = std::make_unique<BenchAppFolder>();
        book->use();
        std::unique_ptr<rodeo> data = rodeo::create(nullptr);
        state.ResumeTiming();
        CsvImport import;
        QString failure;
        import.read(CsvImport::Kind::Contestants, file, data->LoadContestants(), &failure);
        if (!import.addValidRows(*data))
            state.SkipWithError("the import failed");
        state.PauseTiming();
        added = data->LoadContestants()->rowCount();
        data.reset();
        book.reset();
        workspace().use();
        state.ResumeTiming();
    }
    state.counters["contestants"] = static_cast<double>(added);
}

// The same rows added as imports did before: the counter read and one commit for each row.
void BM_ImportContestantsOneCommitPerRow(benchmark::State& state)
{
    const QByteArray file = contestantsFile(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        state.PauseTiming();
        auto book = std::make_unique<BenchAppFolder>();
        book->use();
        std::unique_ptr<rodeo> data = rodeo::create(nullptr);
        CsvImport import;
        QString failure;
        import.read(CsvImport::Kind::Contestants, file, data->LoadContestants(), &failure);
        state.ResumeTiming();
        for (qsizetype row = 0; row < import.rowCount(); ++row) {
            const RecordSetPtr counter = data->FetchContestantID();
            const QVariant highest =
                counter && !counter->isEOF() ? counter->field(QStringLiteral("NewContestantID")) : QVariant();
            QStringList strText = import.rowValues(row);
            strText << QStringLiteral("C-%1").arg(highest.isNull() ? 1 : highest.toLongLong() + 1) << QString();
            data->AddContestant(strText);
        }
        state.PauseTiming();
        data.reset();
        book.reset();
        workspace().use();
        state.ResumeTiming();
    }
}

BENCHMARK_CAPTURE(BM_FilterKeystroke, bodacious, QStringLiteral("bodacious 4"))->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_FilterKeystroke, nothing_matches, QStringLiteral("xylophone"))->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_FilterTypeAndErase, bodacious, QStringLiteral("bodacious 4"))
    ->Unit(benchmark::kMillisecond)
    ->Iterations(44);
BENCHMARK(BM_FilterFirstKeystroke)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_FillScoreList)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_BackUp100000Scores)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_ExportScoresToCsv)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_ImportContestants)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_ImportContestantsOneCommitPerRow)->Arg(2000)->Unit(benchmark::kMillisecond)->Iterations(1);
} // namespace

int main(int argc, char* argv[])
{
    return runGuiBenchmarks(argc, argv, [] {
        QElapsedTimer seeding;
        seeding.start();
        workspace();
        std::printf("Seeded %d scores in %.1f s\n", kScoreCount, seeding.elapsed() / 1000.0);
    });
}
