// The Entries Calendar on 10,000 entries. Goals: the window made, laid out and painted under 300 ms; moving a month
// (its marks read and the month painted again) under 50 ms. The entries are given to the window as the data library
// would answer them; reading them from the book is measured with the other operations in bench_events.
#include "GuiBenchMain.h"
#include "MonthMarksCalendar.h"
#include "frmEntriesCalendar.h"

#include <QPixmap>

#include <memory>

namespace {
constexpr int kEntryCount = 10000;
const QDateTime kNow(QDate(2027, 6, 29), QTime(10, 0));

// A season and a half around now, every status, most entries with all three dates.
QList<SeasonEntry> entries()
{
    const QList<EntryStatus> statuses{EntryStatus::Planned,   EntryStatus::Entered, EntryStatus::DrawnOut,
                                      EntryStatus::TurnedOut, EntryStatus::Ran,     EntryStatus::Cancelled};
    QList<SeasonEntry> list;
    list.reserve(kEntryCount);
    for (int n = 0; n < kEntryCount; ++n) {
        SeasonEntry entry;
        entry.entryID = QStringLiteral("E-%1").arg(n + 1);
        entry.contestantID = QStringLiteral("C-%1").arg(n % 50 + 2);
        entry.contestant = QStringLiteral("Rider%1 O'Hara").arg(n % 50 + 2);
        entry.rodeo = QStringLiteral("Stampede %1").arg(n % 300);
        entry.eventType = QStringLiteral("Barrel Racing");
        const QDateTime performance(QDate(2027, 1, 1).addDays(n % 540), QTime(n % 3 == 0 ? 0 : 19, 30 * (n % 2)));
        entry.performance = performance;
        entry.slack = n % 7 == 0;
        entry.entriesClose = n % 5 == 4 ? QDateTime() : performance.addDays(-12);
        entry.deadline = n % 3 == 1 ? performance.addDays(-2) : QDateTime();
        entry.status = statuses.at(n % statuses.size());
        list.append(entry);
    }
    return list;
}

void BM_OpenAndPaint(benchmark::State& state)
{
    const QList<SeasonEntry> season = entries();
    for (auto _ : state) {
        frmEntriesCalendar window(season, kNow);
        window.resize(window.sizeHint());
        window.show();
        benchmark::DoNotOptimize(window.grab());
    }
}

void BM_NextMonth(benchmark::State& state)
{
    frmEntriesCalendar window(entries(), kNow);
    window.resize(window.sizeHint());
    window.show();
    MonthMarksCalendar* month = window.calendar();
    for (auto _ : state) {
        month->showNextMonth();
        benchmark::DoNotOptimize(month->grab());
        if (month->yearShown() > 2028)
            month->setCurrentPage(2027, 1);
    }
}
} // namespace

BENCHMARK(BM_OpenAndPaint)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_NextMonth)->Unit(benchmark::kMillisecond);

int main(int argc, char* argv[])
{
    return runGuiBenchmarks(argc, argv);
}
