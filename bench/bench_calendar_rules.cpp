// The season-ahead rules on 10,000 entries. Goals: the start-up check (the entries taken in and the notice made)
// under 20 ms, a month's marks and the dates of a day under 50 ms; the list of what comes next and the iCalendar
// file of every entry are measured alongside.
#include "EntryDeadlines.h"
#include "ICalendarWriter.h"

#include <benchmark/benchmark.h>

namespace {
constexpr int kEntryCount = 10000;
const QDateTime kNow(QDate(2027, 6, 29), QTime(10, 0));

// A season and a half around now, every status, most entries with all three dates.
const QList<SeasonEntry>& entries()
{
    static const QList<SeasonEntry> made = [] {
        const QStringList statuses{"Planned", "Entered", "Drawn out", "Turned out", "Ran", "Cancelled"};
        QList<SeasonEntry> list;
        list.reserve(kEntryCount);
        for (int n = 0; n < kEntryCount; ++n) {
            SeasonEntry entry;
            entry.entryID = QStringLiteral("E-%1").arg(n + 1);
            entry.contestantID = QStringLiteral("C-%1").arg(n % 50 + 2);
            entry.contestant = QStringLiteral("Rider%1 O'Hara").arg(n % 50 + 2);
            entry.rodeo = QStringLiteral("Stampede %1").arg(n % 300);
            entry.city = QStringLiteral("Cody, WY");
            entry.associations = QStringLiteral("PRCA, WPRA");
            entry.eventType = QStringLiteral("Barrel Racing");
            const QDateTime performance(QDate(2027, 1, 1).addDays(n % 540), QTime(n % 3 == 0 ? 0 : 19, 30 * (n % 2)));
            entry.performance = performance;
            entry.slack = n % 7 == 0;
            entry.entriesClose = n % 5 == 4 ? QDateTime() : performance.addDays(-12);
            entry.deadline = n % 3 == 1 ? performance.addDays(-2) : QDateTime();
            entry.feeCents = 12500 + n % 40 * 100;
            entry.draw = QStringLiteral("%1th").arg(n % 20 + 1);
            entry.horse = QStringLiteral("Dusty");
            entry.status = entryStatusFromText(statuses.at(n % statuses.size())).value_or(EntryStatus::Planned);
            list.append(entry);
        }
        return list;
    }();
    return made;
}

void BM_StartUpNotice(benchmark::State& state)
{
    for (auto _ : state) {
        const EntryDeadlines deadlines(entries());
        benchmark::DoNotOptimize(deadlines.noticeText(kNow));
    }
}

void BM_WhatComesNext(benchmark::State& state)
{
    const EntryDeadlines deadlines(entries());
    for (auto _ : state)
        benchmark::DoNotOptimize(deadlines.upcoming(kNow));
}

void BM_MonthMarksAndADay(benchmark::State& state)
{
    const EntryDeadlines deadlines(entries());
    int month = 0;
    for (auto _ : state) {
        const QDate first = QDate(2027, 1, 1).addMonths(month++ % 18);
        benchmark::DoNotOptimize(deadlines.monthMarks(first.year(), first.month()));
        benchmark::DoNotOptimize(deadlines.datesOn(first.addDays(14)));
    }
}

void BM_ICalendarFile(benchmark::State& state)
{
    const ICalendarWriter writer(QStringLiteral("O-1 Jane Doe"), kNow.toUTC());
    for (auto _ : state)
        benchmark::DoNotOptimize(writer.calendar(entries()));
}
} // namespace

BENCHMARK(BM_StartUpNotice)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WhatComesNext)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MonthMarksAndADay)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ICalendarFile)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
