/*
 * These tests check EntryDeadlines against a fixed clock. They cover the ordered list of upcoming
 * dates with calendar-day counts, the start-up notice as text and as items, and the per-month and
 * per-day calendar views. upcomingOf turns each result into an Expected row so that expectSame can
 * compare results field by field. noticeCases is shared by two tests: one builds a deadline set
 * per case, the other puts every case's entry in one set and expects the named lines merged by
 * date.
 */
#include "EntryDeadlines.h"
#include "SeasonEntryMaker.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {
// The clock every case reads: Tuesday 29 June 2027, 10:00.
const QDateTime kNow = at(2027, 6, 29, 10);

// One upcoming date flattened to plain values, including the label that EntryDeadlines::kindText
// gives it, so whole lists compare with EXPECT_EQ.
struct Expected {
    QString entryID;
    EntryDateKind kind;
    QDateTime when;
    qint64 daysLeft;
    QString kindText;
};

// Keeps the order that upcoming returns, since the tests check that order.
std::vector<Expected> upcomingOf(const EntryDeadlines& deadlines, const QDateTime& now)
{
    std::vector<Expected> found;
    for (const EntryDate& date : deadlines.upcoming(now))
        found.push_back({date.entry.entryID, date.kind, date.when, date.daysLeft, EntryDeadlines::kindText(date)});
    return found;
}

void expectSame(const std::vector<Expected>& found, const std::vector<Expected>& expected)
{
    // ASSERT stops here on a size mismatch so that the loop below never indexes past the end of
    // found.
    ASSERT_EQ(found.size(), expected.size());
    for (size_t at = 0; at < expected.size(); ++at) {
        // The index goes into every failure message, so a mismatch points to the row that differs.
        SCOPED_TRACE(at);
        EXPECT_EQ(found[at].entryID, expected[at].entryID);
        EXPECT_EQ(found[at].kind, expected[at].kind);
        EXPECT_EQ(found[at].when, expected[at].when);
        EXPECT_EQ(found[at].daysLeft, expected[at].daysLeft);
        EXPECT_EQ(found[at].kindText, expected[at].kindText);
    }
}

constexpr auto kClose = EntryDateKind::EntriesClose;
constexpr auto kDeadline = EntryDateKind::Deadline;
constexpr auto kPerformance = EntryDateKind::Performance;
} // namespace

// The clock is 29 June 10:00. Days left counts calendar days, not 24-hour spans. E-10 on 2 January
// 2028 is 1 + 31 + 31 + 30 + 31 + 30 + 31 = 185 days to 31 December, plus 2, giving 187. E-3 (Ran)
// and E-4 (Cancelled) give no dates at all. E-9 (TurnedOut) still gives its closing, but its 2026
// performance is past. Slack performances are labelled "Slack".
TEST(EntryDeadlinesTest, WhatComesNextRunsByDayWithDeadlinesBeforePerformancesAndCountsCalendarDays)
{
    const EntryDeadlines deadlines({
        makeEntry("E-1", EntryStatus::Entered, {at(2027, 7, 2, 17), at(2027, 7, 5, 12), at(2027, 7, 4, 19, 30)}),
        // A performance earlier on the day entries close elsewhere still comes after that closing.
        makeEntry("E-2", EntryStatus::Planned, {{}, {}, at(2027, 7, 2, 10)}),
        makeEntry("E-3", EntryStatus::Ran, {at(2027, 7, 1, 12), {}, at(2027, 7, 6, 12)}),
        makeEntry("E-4", EntryStatus::Cancelled, {{}, at(2027, 6, 30, 12), at(2027, 7, 3, 12)}),
        // A slack run known by its day only.
        makeEntry("E-5", EntryStatus::DrawnOut, {{}, {}, at(2027, 7, 3), true}),
        // Closed this morning: gone. Performing today, time not known: still ahead, no day left.
        makeEntry("E-6", EntryStatus::Entered, {at(2027, 6, 29, 8), {}, at(2027, 6, 29)}),
        makeEntry("E-7", EntryStatus::Planned, {{}, at(2027, 6, 29, 12), {}}),
        // Slack without a date is no date at all.
        makeEntry("E-8", EntryStatus::Entered, {{}, {}, {}, true}),
        // At the same moment as E-1's deadline: closing dates come first.
        makeEntry("E-9", EntryStatus::TurnedOut, {at(2027, 7, 5, 12), {}, at(2026, 7, 5, 12)}),
        // A year ahead across the turn of the year.
        makeEntry("E-10", EntryStatus::Planned, {{}, {}, at(2028, 1, 2, 13)}),
    });

    // Within one day, closings and deadlines come before performances whatever their times. E-1
    // closing at 17:00 precedes E-2 performing at 10:00. E-7's 12:00 deadline precedes E-6's
    // day-only performance.
    expectSame(upcomingOf(deadlines, kNow), {
                                                {"E-7", kDeadline, at(2027, 6, 29, 12), 0, "Deadline"},
                                                {"E-6", kPerformance, at(2027, 6, 29), 0, "Performance"},
                                                {"E-1", kClose, at(2027, 7, 2, 17), 3, "Entries close"},
                                                {"E-2", kPerformance, at(2027, 7, 2, 10), 3, "Performance"},
                                                {"E-5", kPerformance, at(2027, 7, 3), 4, "Slack"},
                                                {"E-1", kPerformance, at(2027, 7, 4, 19, 30), 5, "Performance"},
                                                {"E-9", kClose, at(2027, 7, 5, 12), 6, "Entries close"},
                                                {"E-1", kDeadline, at(2027, 7, 5, 12), 6, "Deadline"},
                                                {"E-10", kPerformance, at(2028, 1, 2, 13), 187, "Performance"},
                                            });

    // Late in the evening the day's timed dates are gone, the day-only one still stands.
    const std::vector<Expected> evening = upcomingOf(deadlines, at(2027, 6, 29, 23, 59));
    // At 23:59 the 12:00 deadline of E-7 has passed, but E-6's performance has no time, so it
    // counts as ahead for the whole day.
    ASSERT_FALSE(evening.empty());
    EXPECT_EQ(evening.front().entryID, "E-6");
    EXPECT_EQ(evening.front().kind, kPerformance);
    // A moment given in another zone is the same moment.
    expectSame(upcomingOf(deadlines, kNow.toUTC()), upcomingOf(deadlines, kNow));
}

namespace {
// One entry on its own and what the notice should say about it at the fixed clock.
struct NoticeCase {
    const char* what;
    SeasonEntry entry;
    // The line the notice gives the entry; empty when the entry is not named.
    QString line;
};

// The rules these cases show: a closing or deadline within three calendar days is named, but 3
// July at 00:01 is day four and is not. A past date is named only while the entry is Planned. Ran
// and Cancelled entries are never named. Performances alone are never named. Dates print as
// M/d/yyyy because the test main sets US English. "1 day" is singular and day zero reads "today".
std::vector<NoticeCase> noticeCases()
{
    SeasonEntry unnamed = makeEntry("E-11", EntryStatus::Planned, {at(2027, 7, 1, 17), {}, {}});
    // With contestant and event type empty, the line drops the whole parenthesis rather than
    // leaving empty fields.
    unnamed.contestant.clear();
    unnamed.eventType.clear();
    return {
        {"closing in three days", makeEntry("E-1", EntryStatus::Entered, {at(2027, 7, 2, 23, 59), {}, {}}),
         "Entries close for Cody Stampede (Jane Doe, Barrel Racing) on 7/2/2027 - 3 days left."},
        {"closing on the fourth day", makeEntry("E-2", EntryStatus::Planned, {at(2027, 7, 3, 0, 1), {}, {}}), ""},
        {"closed while planned", makeEntry("E-3", EntryStatus::Planned, {at(2027, 6, 20, 17), {}, {}}),
         "Entries closed for Cody Stampede (Jane Doe, Barrel Racing) on 6/20/2027 while the entry is still Planned."},
        {"closed while entered", makeEntry("E-4", EntryStatus::Entered, {at(2027, 6, 20, 17), {}, {}}), ""},
        {"ran, closing tomorrow", makeEntry("E-5", EntryStatus::Ran, {at(2027, 6, 30, 17), {}, {}}), ""},
        {"cancelled, deadline tomorrow", makeEntry("E-6", EntryStatus::Cancelled, {{}, at(2027, 6, 30, 9), {}}), ""},
        {"cancelled, closed while planned never", makeEntry("E-7", EntryStatus::Cancelled, {at(2027, 6, 1), {}, {}}),
         ""},
        {"deadline gone this morning while planned",
         makeEntry("E-8", EntryStatus::Planned, {{}, at(2027, 6, 29, 8), {}}),
         "The call-back or draw-out deadline for Cody Stampede (Jane Doe, Barrel Racing) passed on 6/29/2027 while "
         "the entry is still Planned."},
        {"deadline today, day only", makeEntry("E-9", EntryStatus::DrawnOut, {{}, at(2027, 6, 29), {}}),
         "The call-back or draw-out deadline for Cody Stampede (Jane Doe, Barrel Racing) is on 6/29/2027 - today."},
        {"deadline tomorrow", makeEntry("E-10", EntryStatus::Entered, {{}, at(2027, 6, 30, 12), at(2027, 7, 1, 19)}),
         "The call-back or draw-out deadline for Cody Stampede (Jane Doe, Barrel Racing) is on 6/30/2027 - 1 day "
         "left."},
        {"no contestant or event", unnamed, "Entries close for Cody Stampede on 7/1/2027 - 2 days left."},
        {"missed closing and a deadline ahead: named once, by the closing",
         makeEntry("E-12", EntryStatus::Planned, {at(2027, 6, 25, 17), at(2027, 7, 1, 12), {}}),
         "Entries closed for Cody Stampede (Jane Doe, Barrel Racing) on 6/25/2027 while the entry is still Planned."},
        {"closing and deadline both near: named once, by the first",
         makeEntry("E-13", EntryStatus::Entered, {at(2027, 7, 1, 18), at(2027, 6, 30, 18), {}}),
         "The call-back or draw-out deadline for Cody Stampede (Jane Doe, Barrel Racing) is on 6/30/2027 - 1 day "
         "left."},
        {"only a performance near", makeEntry("E-14", EntryStatus::Entered, {{}, {}, at(2027, 6, 30, 19)}), ""},
    };
}

// The day an item is named by, to put the lines of all cases together in the notice's order.
QDateTime namedOn(const SeasonEntry& entry)
{
    // An entry is named once, by the earlier of its closing and deadline. For E-13 that is the 30
    // June deadline ahead of the 1 July closing. For E-12 it is the missed 25 June closing.
    if (!entry.entriesClose.isValid())
        return entry.deadline;
    if (!entry.deadline.isValid())
        return entry.entriesClose;
    return std::min(entry.entriesClose, entry.deadline);
}
} // namespace

// Each case in a set of its own: the text must match exactly, and a named entry yields exactly one
// notice item.
TEST(EntryDeadlinesTest, TheStartUpNoticeNamesWhatIsNearOrMissedWhilePlanned)
{
    for (const NoticeCase& notice : noticeCases()) {
        SCOPED_TRACE(notice.what);
        const EntryDeadlines deadlines({notice.entry});
        EXPECT_EQ(deadlines.noticeText(kNow), notice.line);
        EXPECT_EQ(deadlines.noticeItems(kNow).size(), notice.line.isEmpty() ? 0 : 1);
    }
}

// All cases in one set: the notice lists each named entry once, in the order of the date it is
// named by, one per line.
TEST(EntryDeadlinesTest, TheStartUpNoticeNamesEveryEntryOnceInDateOrder)
{
    std::vector<NoticeCase> cases = noticeCases();
    QList<SeasonEntry> entries;
    for (const NoticeCase& notice : cases)
        entries.append(notice.entry);
    // A stable sort keeps list order for equal dates, so the expected order does not depend on the
    // sort.
    std::stable_sort(cases.begin(), cases.end(), [](const NoticeCase& left, const NoticeCase& right) {
        return namedOn(left.entry) < namedOn(right.entry);
    });
    QStringList lines;
    for (const NoticeCase& notice : cases) {
        if (!notice.line.isEmpty())
            lines << notice.line;
    }
    // Guards against the case list shrinking so far that the merged order is barely tested. The
    // current cases name eight entries.
    ASSERT_GE(lines.size(), 6);

    const EntryDeadlines deadlines(entries);

    // Lines are joined with single newlines and have no trailing newline.
    EXPECT_EQ(deadlines.noticeText(kNow), lines.join('\n'));
    const QList<EntryDate> items = deadlines.noticeItems(kNow);
    ASSERT_EQ(items.size(), lines.size());
    // entryIndex must point back into the list the set was built from. No notice item is ever a
    // performance.
    for (const EntryDate& item : items) {
        EXPECT_EQ(item.entry.entryID, entries.at(item.entryIndex).entryID);
        EXPECT_NE(item.kind, EntryDateKind::Performance);
    }
    // Nothing at all to say is no text at all.
    EXPECT_TRUE(EntryDeadlines({}).noticeText(kNow).isEmpty());
}

// Months and days include entries that already ran or turned out, and leave only Cancelled ones
// out. E-3's dates on 8, 9 and 10 July therefore never show.
TEST(EntryDeadlinesTest, AMonthMarksItsDaysByKindLeavingCancelledEntriesOut)
{
    const EntryDeadlines deadlines({
        makeEntry("E-1", EntryStatus::Entered, {at(2027, 7, 1, 17), at(2027, 7, 1, 9), at(2027, 7, 1, 19)}),
        makeEntry("E-2", EntryStatus::Planned, {at(2027, 6, 30, 23, 59), {}, at(2027, 7, 1), true}),
        makeEntry("E-3", EntryStatus::Cancelled, {at(2027, 7, 8), at(2027, 7, 9), at(2027, 7, 10)}),
        // What already ran is still on the calendar.
        makeEntry("E-4", EntryStatus::Ran, {{}, {}, at(2027, 7, 15, 14)}),
        makeEntry("E-5", EntryStatus::TurnedOut, {{}, {}, at(2027, 7, 31, 23, 30)}),
        makeEntry("E-6", EntryStatus::Entered, {{}, {}, at(2027, 8, 1)}),
        makeEntry("E-7", EntryStatus::Entered, {{}, {}, at(2026, 7, 15)}),
    });

    // Keys are days of the month that have at least one date. Counts are per kind. 1 July has
    // E-1's closing, deadline and performance plus E-2's slack performance, so it counts two
    // performances.
    const QMap<int, DayMarks> july = deadlines.monthMarks(2027, 7);

    EXPECT_EQ(july.keys(), (QList<int>{1, 15, 31}));
    EXPECT_EQ(july.value(1).closes, 1);
    EXPECT_EQ(july.value(1).deadlines, 1);
    EXPECT_EQ(july.value(1).performances, 2);
    EXPECT_EQ(july.value(15).performances, 1);
    EXPECT_EQ(july.value(15).closes + july.value(15).deadlines, 0);
    EXPECT_EQ(july.value(31).performances, 1);
    // E-2 closes at 23:59 on 30 June, which falls in June, not July.
    EXPECT_EQ(deadlines.monthMarks(2027, 6).keys(), QList<int>{30});
    EXPECT_EQ(deadlines.monthMarks(2027, 8).keys(), QList<int>{1});
    EXPECT_TRUE(deadlines.monthMarks(2027, 9).isEmpty());
    // A month number out of range gives an empty map.
    EXPECT_TRUE(deadlines.monthMarks(2027, 13).isEmpty());

    // The day itself, in the order of what comes next: the deadline and closing first, by time.
    std::vector<std::pair<QString, EntryDateKind>> firstOfJuly;
    // 1 July lists E-1's 09:00 deadline before its 17:00 closing, then performances. E-2's
    // day-only slack sorts before E-1's 19:30 performance.
    for (const EntryDate& date : deadlines.datesOn(QDate(2027, 7, 1)))
        firstOfJuly.emplace_back(date.entry.entryID, date.kind);
    EXPECT_EQ(firstOfJuly, (std::vector<std::pair<QString, EntryDateKind>>{
                               {"E-1", kDeadline}, {"E-1", kClose}, {"E-2", kPerformance}, {"E-1", kPerformance}}));
    EXPECT_TRUE(deadlines.datesOn(QDate(2027, 7, 10)).isEmpty());
}
