// The Entries report, read back from its PDF, against a plain recomputation of a generated record book: every
// entry's line in its season and its group (upcoming or past) in order, and each season's fees paid and still to
// pay. The recomputation uses nothing of the program's own rules: loops over the rows in memory, money in whole
// cents.
//
// The book holds the awkward rows: dates stored as NULL and as empty text, entries with a closing date and no
// performance, a contestant renamed since the entries were made, one no longer in the book, fees above $100,000 and
// the largest fee the table takes, entries on both sides of the seasons' first days, today, yesterday and tomorrow,
// slack runs, and cancelled entries. The report is read from rodeo-report (today's date) and from the report
// builder for each season on a fixed day, under seasons starting in January and in October.

#include "ReportTestData.h"

#include "Connection.h"
#include "DataReport.h"
#include "DatabasePassword.h"
#include "DatabaseSchema.h"
#include "MdiWorkspace.h"
#include "MessageBox.h"
#include "ProgramTest.h"
#include "ReportBuilders.h"
#include "ReportWindows.h"
#include "ShownDate.h"
#include "frmMain.h"
#include "rptEntries.h"

#include <QAction>
#include <QComboBox>
#include <QFileInfo>
#include <QLocale>
#include <QMap>
#include <QMdiSubWindow>
#include <QProcess>
#include <QRegularExpression>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <optional>

namespace {

// ----------------------------------------------------------------------------------------------------------------
// The generated book
// ----------------------------------------------------------------------------------------------------------------

// How a date not given is stored.
enum class DateForm { Dated, Null, EmptyText };

struct Person {
    QString id;
    // The name the book holds now; empty for a contestant no longer in the book.
    QString name;
    // The name the entries were saved under.
    QString storedName;
};

struct Entry {
    int number = 0;
    QString contestantID;
    QString storedName;
    QString rodeo;
    QString city;
    QString eventType;
    QDateTime performance;
    DateForm performanceForm = DateForm::Null;
    QDateTime close;
    DateForm closeForm = DateForm::Null;
    bool slack = false;
    qint64 feeCents = 0;
    QString status;
};

const QStringList kStatuses = {QStringLiteral("Planned"),    QStringLiteral("Entered"), QStringLiteral("Drawn out"),
                               QStringLiteral("Turned out"), QStringLiteral("Ran"),     QStringLiteral("Cancelled")};

const QList<Person> kPeople = {
    {QStringLiteral("C-2"), QStringLiteral("Amy Adams"), QStringLiteral("Amy Adams")},
    {QStringLiteral("C-3"), QStringLiteral("Wade Harlan"), QStringLiteral("Wade Harlan")},
    // Renamed after her entries were saved.
    {QStringLiteral("C-4"), QStringLiteral("Lacey Tolliver"), QStringLiteral("Lacey Brandt")},
    // Deleted since: the entries keep the name they were saved with.
    {QStringLiteral("C-9"), QString(), QStringLiteral("Boone Cole")},
};

class Dice {
public:
    explicit Dice(quint64 seed) : m_state(seed) {}
    int below(int bound)
    {
        m_state = m_state * 6364136223846793005ULL + 1442695040888963407ULL;
        return static_cast<int>((m_state >> 33) % static_cast<quint64>(bound));
    }
    bool chance(int percent) { return below(100) < percent; }
    const QString& pick(const QStringList& list) { return list.at(below(static_cast<int>(list.size()))); }

private:
    quint64 m_state;
};

// The days that test the rules: today and its neighbours, and the first and last days of seasons starting in
// January and in October around it.
QList<QDate> edgeDays(const QDate& today)
{
    QList<QDate> days = {today, today.addDays(-1), today.addDays(1)};
    for (int year = today.year() - 1; year <= today.year() + 1; ++year)
        days << QDate(year, 9, 30) << QDate(year, 10, 1) << QDate(year, 12, 31) << QDate(year + 1, 1, 1);
    return days;
}

QList<Entry> generateEntries(const QDate& today)
{
    const QStringList rodeos = {QStringLiteral("Cody Stampede"), QStringLiteral("Pecos Rodeo"),
                                QStringLiteral("Reno Rodeo"), QStringLiteral("Ogden Pioneer"),
                                QStringLiteral("Guthrie Roundup")};
    const QStringList cities = {QStringLiteral("Cody, WY"), QStringLiteral("Pecos, TX"), QStringLiteral("Reno, NV"),
                                QStringLiteral("Ogden, UT"), QStringLiteral("Guthrie, OK")};
    const QStringList events = {QStringLiteral("Barrel Racing"), QStringLiteral("Bull Riding"),
                                QStringLiteral("Team Roping")};
    const QList<QTime> times = {QTime(0, 0), QTime(19, 30), QTime(13, 0), QTime(10, 15)};
    const QList<QDate> edges = edgeDays(today);
    Dice dice(20261216);
    QList<Entry> entries;
    for (int i = 0; i < 140; ++i) {
        const Person& person = kPeople.at(i % kPeople.size());
        Entry entry;
        entry.number = i + 1;
        entry.contestantID = person.id;
        entry.storedName = person.storedName;
        entry.rodeo = dice.pick(rodeos);
        entry.city = dice.pick(cities);
        entry.eventType = dice.pick(events);
        entry.status = kStatuses.at(i < kStatuses.size() ? i : dice.below(static_cast<int>(kStatuses.size())));
        entry.feeCents = 2500 + dice.below(60000);
        // Each edge day as a performance and as a closing date, then any day of three years.
        const QDate day =
            i < edges.size() * 2 ? edges.at(i % edges.size()) : today.addDays(dice.below(3 * 365) - 18 * 30);
        const QDateTime moment(day, times.at(dice.below(static_cast<int>(times.size()))));
        const int shape = i < edges.size() ? 0 : i < edges.size() * 2 ? 1 : dice.below(6);
        // 0: a performance (with its closing date before it), 1: a closing date only, 2: neither, stored as NULL or
        // as empty text, 3: a slack run, 4 and 5: a performance without a closing date.
        switch (shape) {
        case 0:
            entry.performance = moment;
            entry.performanceForm = DateForm::Dated;
            entry.close = moment.addDays(-12);
            entry.closeForm = DateForm::Dated;
            break;
        case 1:
            entry.close = moment;
            entry.closeForm = DateForm::Dated;
            entry.performanceForm = dice.chance(50) ? DateForm::Null : DateForm::EmptyText;
            break;
        case 2:
            entry.performanceForm = dice.chance(50) ? DateForm::Null : DateForm::EmptyText;
            entry.closeForm = dice.chance(50) ? DateForm::Null : DateForm::EmptyText;
            break;
        case 3:
            entry.slack = true;
            entry.performance = moment;
            entry.performanceForm = DateForm::Dated;
            break;
        default:
            entry.performance = moment;
            entry.performanceForm = DateForm::Dated;
            entry.closeForm = dice.chance(50) ? DateForm::Null : DateForm::EmptyText;
            break;
        }
        entries.append(entry);
    }
    // Fees above $100,000, the largest the table takes, and none at all, on entries that count them.
    entries[7].feeCents = 12345678;
    entries[7].status = QStringLiteral("Entered");
    entries[8].feeCents = 10000001;
    entries[8].status = QStringLiteral("Planned");
    entries[9].feeCents = 99999999999LL;
    entries[9].status = QStringLiteral("Ran");
    entries[10].feeCents = 0;
    // An undated entry of every status, in both stored forms.
    for (int i = 0; i < kStatuses.size(); ++i) {
        Entry& undated = entries[30 + i];
        undated.performance = QDateTime();
        undated.close = QDateTime();
        undated.performanceForm = i % 2 == 0 ? DateForm::Null : DateForm::EmptyText;
        undated.closeForm = i % 2 == 0 ? DateForm::EmptyText : DateForm::Null;
        undated.status = kStatuses.at(i);
    }
    // Two entries of one moment keep the order they were added in.
    entries[50].performance = entries[51].performance = QDateTime(today.addDays(20), QTime(19, 30));
    entries[50].performanceForm = entries[51].performanceForm = DateForm::Dated;
    return entries;
}

// ----------------------------------------------------------------------------------------------------------------
// Writing the book: straight into the tables, every value bound
// ----------------------------------------------------------------------------------------------------------------

QVariant storedMoment(const QDateTime& moment, DateForm form)
{
    switch (form) {
    case DateForm::Null:
        return QVariant();
    case DateForm::EmptyText:
        return QVariant(QStringLiteral(""));
    case DateForm::Dated:
        break;
    }
    return moment;
}

QString writeBook(const QList<Entry>& entries, const QString& databasePath, int seasonStartMonth)
{
    Connection connection(databasePath, DatabasePassword::read());
    if (!connection.open() || !connection.beginTrans())
        return connection.lastError().description;
    bool ok = true;
    for (const Person& person : kPeople) {
        if (person.name.isEmpty())
            continue;
        const QString first = person.name.section(QLatin1Char(' '), 0, 0);
        const QString last = person.name.section(QLatin1Char(' '), 1);
        ok = ok && connection.execute(QStringLiteral("INSERT INTO tblContestants (ContestantID, FName, LName, "
                                                     "Contestant) VALUES (?, ?, ?, ?);"),
                                      {person.id, first, last, person.name});
    }
    for (const Entry& entry : entries)
        ok = ok && connection.execute(
                       QStringLiteral("INSERT INTO tblEntries (EntryID, ContestantID, Contestant, Rodeo, City, "
                                      "EventType, EntriesClose, Performance, Slack, FeeCents, Status) "
                                      "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?);"),
                       {QStringLiteral("E-%1").arg(entry.number), entry.contestantID, entry.storedName, entry.rodeo,
                        entry.city, entry.eventType, storedMoment(entry.close, entry.closeForm),
                        storedMoment(entry.performance, entry.performanceForm), entry.slack ? 1 : 0, entry.feeCents,
                        entry.status});
    ok = ok && connection.execute(QStringLiteral("INSERT OR REPLACE INTO tblSettings (Name, Value) VALUES (?, ?);"),
                                  {DatabaseSchema::kSeasonStartMonth, QString::number(seasonStartMonth)});
    if (!ok) {
        const QString error = connection.lastError().description;
        connection.rollbackTrans();
        return error;
    }
    return connection.commitTrans() ? QString() : connection.lastError().description;
}

// ----------------------------------------------------------------------------------------------------------------
// The reference report
// ----------------------------------------------------------------------------------------------------------------

constexpr int kUndated = INT_MAX;

int seasonOf(const QDate& date, int startMonth)
{
    if (!date.isValid())
        return kUndated;
    return date.month() >= startMonth ? date.year() : date.year() - 1;
}

QString seasonName(int season, int startMonth)
{
    if (season == kUndated)
        return QStringLiteral("Undated");
    if (startMonth == 1)
        return QString::number(season);
    return QStringLiteral("%1\u2013%2").arg(season).arg((season + 1) % 100, 2, 10, QLatin1Char('0'));
}

QString moneyText(qint64 cents)
{
    const QLocale english(QLocale::English, QLocale::UnitedStates);
    return QStringLiteral("$%1.%2").arg(english.toString(cents / 100)).arg(cents % 100, 2, 10, QLatin1Char('0'));
}

// The date an entry is listed by: its performance, else its closing date.
QDateTime listedDate(const Entry& entry)
{
    if (entry.performanceForm == DateForm::Dated)
        return entry.performance;
    if (entry.closeForm == DateForm::Dated)
        return entry.close;
    return {};
}

// The line as it reads in the PDF: the texts of its cells, one blank between them.
QString lineText(const Entry& entry)
{
    const QDateTime date = listedDate(entry);
    QStringList cells;
    if (date.isValid()) {
        cells << ShownDate::shortText(date.date());
        if (date.time() != QTime(0, 0))
            cells << ShownDate::locale().toString(date.time(), QLocale::ShortFormat);
        if (entry.performanceForm == DateForm::Dated)
            cells << (entry.slack ? QStringLiteral("Slack") : QStringLiteral("Performance"));
        else
            cells << QStringLiteral("Entries close");
    }
    QString name = entry.storedName;
    for (const Person& person : kPeople)
        if (person.id == entry.contestantID && !person.name.isEmpty())
            name = person.name;
    cells << entry.rodeo << entry.city << name << entry.eventType << entry.status << moneyText(entry.feeCents);
    return cells.join(QLatin1Char(' ')).simplified();
}

// The report's lines that carry its figures, in order: "Season X" (or "Undated"), "Upcoming"/"Past", each entry's line,
// the season's "paid" and "to pay" totals, and for all seasons the totals of all.
QStringList referenceLines(const QList<Entry>& entries, int startMonth, const QDate& today,
                           std::optional<int> onlySeason)
{
    struct Listed {
        const Entry* entry;
        QDateTime date;
    };
    // Season, then upcoming (0) or past (1).
    QMap<int, QMap<int, QList<Listed>>> bySeason;
    QMap<int, std::pair<qint64, qint64>> fees;
    for (const Entry& entry : entries) {
        const QDateTime date = listedDate(entry);
        const int season = seasonOf(date.date(), startMonth);
        if (onlySeason && *onlySeason != season)
            continue;
        bool past = false;
        if (date.isValid())
            past = date.date() < today;
        else
            past = entry.status != QLatin1String("Planned") && entry.status != QLatin1String("Entered");
        bySeason[season][past ? 1 : 0].append({&entry, date});
        if (entry.status == QLatin1String("Planned"))
            fees[season].second += entry.feeCents;
        else if (entry.status != QLatin1String("Cancelled"))
            fees[season].first += entry.feeCents;
    }
    QStringList lines;
    qint64 allPaid = 0;
    qint64 allToPay = 0;
    for (auto season = bySeason.cbegin(); season != bySeason.cend(); ++season) {
        lines << (season.key() == kUndated ? QStringLiteral("Undated")
                                           : QStringLiteral("Season ") + seasonName(season.key(), startMonth));
        for (auto group = season->cbegin(); group != season->cend(); ++group) {
            lines << (group.key() == 0 ? QStringLiteral("Upcoming") : QStringLiteral("Past"));
            QList<Listed> listed = group.value();
            std::sort(listed.begin(), listed.end(), [](const Listed& a, const Listed& b) {
                if (a.date.isValid() != b.date.isValid())
                    return a.date.isValid();
                if (a.date != b.date)
                    return a.date < b.date;
                return a.entry->number < b.entry->number;
            });
            for (const Listed& each : listed)
                lines << lineText(*each.entry);
        }
        const auto [paid, toPay] = fees.value(season.key());
        lines << QStringLiteral("paid ") + moneyText(paid) << QStringLiteral("to pay ") + moneyText(toPay);
        allPaid += paid;
        allToPay += toPay;
    }
    if (!onlySeason)
        lines << QStringLiteral("All Seasons") << QStringLiteral("paid ") + moneyText(allPaid)
              << QStringLiteral("to pay ") + moneyText(allToPay);
    return lines;
}

// ----------------------------------------------------------------------------------------------------------------
// Reading the report back
// ----------------------------------------------------------------------------------------------------------------

// The same lines from the PDF's text: the page header and footer, the column headings and the headings a page
// repeats where a group goes on are left out.
QStringList printedLines(const QStringList& pages)
{
    static const QRegularExpression pageFooter(QStringLiteral("(^| )Page \\d+ of \\d+$"));
    static const QRegularExpression paid(QStringLiteral("^Fees paid \\(Entered, Drawn out, Turned out, Ran\\) (.+)$"));
    static const QRegularExpression toPay(QStringLiteral("^Still to pay \\(Planned\\) (.+)$"));
    const QString headings = QStringLiteral("Date Time Date Of Rodeo City Contestant Event Type Status Fee");
    QStringList lines;
    QString season;
    QString group;
    for (const QString& page : pages) {
        for (const QString& raw : page.split(QLatin1Char('\n'))) {
            const QString text = raw.simplified();
            if (text.isEmpty() || text == QLatin1String("Spurvane") || text.startsWith(QStringLiteral("Entries - ")) ||
                pageFooter.match(text).hasMatch() || text == headings)
                continue;
            if (text.startsWith(QStringLiteral("Season ")) || text == QLatin1String("Undated")) {
                // A season going on on a new page prints its headings again.
                if (text != season) {
                    lines << text;
                    group.clear();
                }
                season = text;
                continue;
            }
            if (text == QLatin1String("Upcoming") || text == QLatin1String("Past")) {
                if (text != group)
                    lines << text;
                group = text;
                continue;
            }
            if (const QRegularExpressionMatch match = paid.match(text); match.hasMatch()) {
                lines << QStringLiteral("paid ") + match.captured(1);
                continue;
            }
            if (const QRegularExpressionMatch match = toPay.match(text); match.hasMatch()) {
                lines << QStringLiteral("to pay ") + match.captured(1);
                continue;
            }
            lines << text;
        }
    }
    return lines;
}

// Where the two lists part, with a few lines either side, for the failure message.
QString firstDifference(const QStringList& printed, const QStringList& reference)
{
    qsizetype at = 0;
    while (at < printed.size() && at < reference.size() && printed.at(at) == reference.at(at))
        ++at;
    if (at == printed.size() && at == reference.size())
        return {};
    const qsizetype from = std::max<qsizetype>(0, at - 3);
    return QStringLiteral("line %1 of %2 printed, %3 in the reference\nprinted:\n  %4\nreference:\n  %5")
        .arg(at + 1)
        .arg(printed.size())
        .arg(reference.size())
        .arg(printed.mid(from, 8).join(QStringLiteral("\n  ")), reference.mid(from, 8).join(QStringLiteral("\n  ")));
}

// ----------------------------------------------------------------------------------------------------------------
// The tests
// ----------------------------------------------------------------------------------------------------------------

class EntriesReportTest : public ProgramTest, public ::testing::WithParamInterface<int> {
protected:
    QString databasePath() const { return env->appFolder().filePath(QStringLiteral("events/rodeo.mdb")); }

    // The generated book around the day given, with the season starting in the month of the test's parameter.
    QList<Entry> writeGeneratedBook(const QDate& around)
    {
        const QList<Entry> entries = generateEntries(around);
        const QString error = writeBook(entries, databasePath(), GetParam());
        EXPECT_TRUE(error.isEmpty()) << error.toStdString();
        return entries;
    }

    QStringList rodeoReport(QString* error) const
    {
        QTemporaryDir scratch;
        const QString pdf = scratch.filePath(QStringLiteral("entries.pdf"));
        QProcess tool;
        tool.start(QStringLiteral(RODEO_REPORT), {QStringLiteral("entries"), pdf, env->appFolder().path()});
        if (!tool.waitForFinished(180000) || tool.exitStatus() != QProcess::NormalExit || tool.exitCode() != 0) {
            *error = QString::fromUtf8(tool.readAllStandardError());
            return {};
        }
        return pdfPages(pdf);
    }
};

TEST_P(EntriesReportTest, RodeoReportPrintsEveryEntryInItsSeasonAndGroupWithTheFeesOfEachSeason)
{
    const QList<Entry> entries = writeGeneratedBook(QDate::currentDate());
    // The tool takes today from the clock: a run across midnight is read again.
    QStringList pages;
    QDate today;
    for (int attempt = 0; attempt < 2; ++attempt) {
        today = QDate::currentDate();
        QString error;
        pages = rodeoReport(&error);
        ASSERT_FALSE(pages.isEmpty()) << error.toStdString();
        if (QDate::currentDate() == today)
            break;
    }
    const QStringList printed = printedLines(pages);
    const QStringList reference = referenceLines(entries, GetParam(), today, std::nullopt);
    EXPECT_EQ(printed, reference) << firstDifference(printed, reference).toStdString() << "\n\n"
                                  << pages.join(QStringLiteral("\n---- page\n")).toStdString();
    // The large fees whole, not shrunk into another form.
    const QString all = printed.join(QLatin1Char('\n'));
    for (const char* fee : {"$123,456.78", "$100,000.01", "$999,999,999.99"})
        EXPECT_TRUE(all.contains(QLatin1String(fee))) << fee;
}

TEST_P(EntriesReportTest, EachSeasonPickedOnAFixedDayListsItsOwnEntriesAndFees)
{
    // Today on the first day of an October season, the last of a January one close by.
    const QDate today(2026, 10, 1);
    const QList<Entry> entries = writeGeneratedBook(today);
    DataReport source(databasePath());
    const ReportBuilders::EntryRows rows = ReportBuilders::entryRows(source);
    ASSERT_TRUE(rows.entries) << rows.error.description.toStdString();
    const QList<int> seasons = ReportBuilders::entrySeasons(rows);
    ASSERT_GE(seasons.size(), 4);
    EXPECT_TRUE(seasons.contains(SeasonCalendar::kUndated)) << "no undated season offered";
    for (const int season : seasons) {
        SCOPED_TRACE(rows.calendar.name(season).toStdString());
        const ReportBuilders::Built built = ReportBuilders::entries(rows, season, today, QPageSize(QPageSize::A4));
        ASSERT_FALSE(built.empty);
        QTemporaryDir folder;
        const QString pdf = folder.filePath(QStringLiteral("season.pdf"));
        ASSERT_TRUE(built.document->writePdf(pdf));
        const QStringList pages = pdfPages(pdf);
        const QStringList printed = printedLines(pages);
        const int referenceSeason = season == SeasonCalendar::kUndated ? kUndated : season;
        const QStringList reference = referenceLines(entries, GetParam(), today, referenceSeason);
        EXPECT_EQ(printed, reference) << firstDifference(printed, reference).toStdString() << "\n\n"
                                      << pages.join(QStringLiteral("\n---- page\n")).toStdString();
        EXPECT_TRUE(pages.value(0).simplified().contains(QStringLiteral("Entries - ") + rows.calendar.caption(season)));
    }
}

INSTANTIATE_TEST_SUITE_P(SeasonStarts, EntriesReportTest, ::testing::Values(1, 10),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return info.param == 1 ? std::string("January") : std::string("October");
                         });

class EntriesReportWindowTest : public ProgramTest {
protected:
    void TearDown() override
    {
        ReportWindows::releaseDataSource();
        ProgramTest::TearDown();
    }

    void addEntry(const QString& id, const QVariant& performance, const QString& status, qint64 feeCents)
    {
        Connection connection(env->appFolder().filePath(QStringLiteral("events/rodeo.mdb")), DatabasePassword::read());
        ASSERT_TRUE(connection.open());
        ASSERT_TRUE(connection.execute(
            QStringLiteral("INSERT INTO tblEntries (EntryID, ContestantID, Contestant, Rodeo, City, EventType, "
                           "Performance, FeeCents, Status) VALUES (?, 'C-2', 'Wade Harlan', 'Reno Rodeo', 'Reno, NV', "
                           "'Bull Riding', ?, ?, ?);"),
            {id, performance, feeCents, status}))
            << connection.lastError().description.toStdString();
    }
};

// The menu opens the report on the season holding today when it has entries, else on the newest; the picker lists
// the seasons newest first, then Undated, then All Seasons, and each picks its own entries.
TEST_F(EntriesReportWindowTest, OpensOnTodaysSeasonElseTheNewestAndThePickerShowsEachSeason)
{
    ASSERT_TRUE(env->addContestant(QStringLiteral("C-2"), QStringLiteral("Wade"), QStringLiteral("Harlan")));
    const QDate today = QDate::currentDate();
    const int thisYear = today.year();
    addEntry(QStringLiteral("E-1"), QDateTime(QDate(thisYear, 1, 1), QTime(0, 0)), QStringLiteral("Ran"), 15000);
    addEntry(QStringLiteral("E-2"), QDateTime(QDate(thisYear + 1, 7, 4), QTime(19, 0)), QStringLiteral("Planned"),
             25000);
    addEntry(QStringLiteral("E-3"), QVariant(), QStringLiteral("Entered"), 5000);

    struct Case {
        const char* what;
        QDate today;
        QString opensOn;
    };
    const Case cases[] = {
        {"today's season holds entries", today, QString::number(thisYear)},
        {"today's season holds none", QDate(thisYear + 5, 1, 1), QString::number(thisYear + 1)},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.what);
        rptEntries report(ReportBuilders::entryRows(ReportWindows::dataSource()), each.today,
                          QPageSize(QPageSize::Letter));
        auto* picker = report.findChild<QComboBox*>(QStringLiteral("cboSeason"));
        ASSERT_TRUE(picker);
        QStringList offered;
        for (int index = 0; index < picker->count(); ++index)
            offered << picker->itemText(index);
        EXPECT_EQ(offered, QStringList({QString::number(thisYear + 1), QString::number(thisYear),
                                        QStringLiteral("Undated"), QStringLiteral("All Seasons")}));
        EXPECT_EQ(picker->currentText(), each.opensOn);
        EXPECT_TRUE(pdfText(report.document()).contains(QStringLiteral("Entries - Season ") + each.opensOn));
    }

    // Through the menu of the main window, and the picker driven from the keyboard.
    frmMain window;
    window.show();
    window.findChild<QAction*>(QStringLiteral("mnuReportsEntries"))->trigger();
    QMdiSubWindow* child = window.workspace()->activeSubWindow();
    ASSERT_TRUE(child);
    auto* report = qobject_cast<rptEntries*>(child->widget());
    ASSERT_TRUE(report);
    auto* picker = report->findChild<QComboBox*>(QStringLiteral("cboSeason"));
    ASSERT_TRUE(picker);
    EXPECT_EQ(picker->currentText(), QString::number(thisYear));
    picker->setFocus();
    QTest::keyClick(picker, Qt::Key_End);
    EXPECT_EQ(picker->currentText(), QStringLiteral("All Seasons"));
    const QString all = pdfText(report->document());
    for (const char* line : {"Fees paid (Entered, Drawn out, Turned out, Ran) $150.00",
                             "Still to pay (Planned) $250.00", "Fees paid (Entered, Drawn out, Turned out, Ran) $50.00",
                             "All Seasons", "Fees paid (Entered, Drawn out, Turned out, Ran) $200.00"})
        EXPECT_TRUE(all.contains(QLatin1String(line))) << line << "\n" << all.toStdString();
    EXPECT_TRUE(MessageBox::records().isEmpty());
}

TEST_F(EntriesReportWindowTest, RodeoReportRefusesABookWithoutEntries)
{
    QTemporaryDir scratch;
    QProcess tool;
    tool.start(QStringLiteral(RODEO_REPORT),
               {QStringLiteral("entries"), scratch.filePath(QStringLiteral("entries.pdf")), env->appFolder().path()});
    ASSERT_TRUE(tool.waitForFinished(60000));
    EXPECT_EQ(tool.exitCode(), 1);
    EXPECT_TRUE(
        QString::fromUtf8(tool.readAllStandardError()).contains(QStringLiteral("the database holds no entries")));
    EXPECT_FALSE(QFileInfo::exists(scratch.filePath(QStringLiteral("entries.pdf"))));
}

} // namespace
