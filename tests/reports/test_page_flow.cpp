// Where the bands of a report fall on its pages: every report's pages on a made-up book against the pages checked
// in, and each decision of the page flow (a group heading kept with its first row, a row that breaks the page, a
// footer kept with its rows, the headings a page break repeats) on bands of known heights.
#include "ReportTestData.h"

#include "AddressBookLayout.h"
#include "HorseRecords.h"
#include "HorseRecordsLayout.h"
#include "PersonalBests.h"
#include "PersonalBestsLayout.h"
#include "ReportDocument.h"
#include "ScoreSummaryLayout.h"
#include "SeasonCalendar.h"
#include "SeasonEarnings.h"
#include "SeasonEarningsLayout.h"
#include "SeasonMoney.h"
#include "SeasonMoneyLayout.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {
using Role = ReportDocument::Role;

const QString kLongName = QStringLiteral("Bartholomew Maximilian Fitzgerald Vanderbilt-Montgomery Worthington");
const QString kLongCity = QStringLiteral("Rancho Santa Margarita Heights, CA");

// A made-up book of a few hundred scores over two seasons and some undated, five event types of points and times,
// names and cities long enough to wrap, horses, placings and cheques; money entries in several categories; an
// address book. Everything follows from the row numbers, so the book is the same on every run.
struct PageFlowBook {
    RecordSetPtr scores;
    RecordSetPtr money;
    RecordSetPtr addresses;

    PageFlowBook()
    {
        const QStringList events = {QStringLiteral("Bareback Riding"), QStringLiteral("Barrel Racing"),
                                    QStringLiteral("Bull Riding"), QStringLiteral("Steer Wrestling"),
                                    QStringLiteral("Tie-Down Roping")};
        const QStringList scoreColumns = {
            QStringLiteral("ID"),        QStringLiteral("ContestantID"), QStringLiteral("Contestant"),
            QStringLiteral("EventType"), QStringLiteral("ScoreType"),    QStringLiteral("PointScore"),
            QStringLiteral("TimeScore"), QStringLiteral("AwardAmount"),  QStringLiteral("OtherAward"),
            QStringLiteral("Place"),     QStringLiteral("City"),         QStringLiteral("EventDate"),
            QStringLiteral("Horse")};
        std::vector<QVariant> cells;
        std::vector<QVariant> moneyCells;
        int number = 0;
        for (int contestant = 0; contestant < 18; ++contestant) {
            const QString id = QStringLiteral("C-%1").arg(contestant + 2);
            const QString name = contestant % 5 == 3
                                     ? QStringLiteral("%1 %2").arg(kLongName).arg(contestant)
                                     : QStringLiteral("Rider %1 Adams").arg(contestant, 2, 10, QLatin1Char('0'));
            for (int event = 0; event < 1 + contestant % 4; ++event) {
                const QString eventType = events.at((contestant + event) % events.size());
                const bool timed = eventType.contains(QLatin1String("Racing")) ||
                                   eventType.contains(QLatin1String("Wrestling")) ||
                                   eventType.contains(QLatin1String("Roping"));
                for (int score = 0; score < 1 + (contestant * 7 + event * 3) % 9; ++score) {
                    ++number;
                    const QDate date = number % 13 == 0 ? QDate()
                                                        : QDate(2025 + (number % 3 == 0 ? 0 : 1), 1 + number % 12,
                                                                1 + (number * 7) % 28);
                    const QString place = score % 3 == 0   ? QStringLiteral("1st")
                                          : score % 3 == 1 ? QStringLiteral("3rd")
                                                           : QString();
                    cells.insert(cells.end(),
                                 {QStringLiteral("S-%1").arg(number), id, name, eventType,
                                  timed ? QStringLiteral("Time") : QStringLiteral("Points"),
                                  timed ? 0.0 : 60.0 + number % 30, timed ? 8.0 + (number % 90) / 10.0 : 0.0,
                                  (number * 37 % 500) + 0.25 * (number % 4),
                                  number % 11 == 0 ? QStringLiteral("Buckle") : QString(), place,
                                  number % 6 == 0 ? kLongCity : QStringLiteral("Cody, WY"),
                                  date.isValid() ? QVariant(QDateTime(date, QTime(0, 0))) : QVariant(),
                                  number % 5 == 4 ? QString() : QStringLiteral("Horse %1").arg(number % 7)});
                }
            }
            const QStringList categories = {SeasonMoney::kEntryFees, SeasonMoney::kMileage, SeasonMoney::kFuel,
                                            QStringLiteral("Lodging"), QStringLiteral("Sponsorship")};
            for (int entry = 0; entry < contestant % 6; ++entry) {
                const QString category = categories.at((contestant + entry) % categories.size());
                moneyCells.insert(moneyCells.end(),
                                  {id, name, QDateTime(QDate(2025 + entry % 2, 2 + entry, 10), QTime(0, 0)), category,
                                   qint64(1000 + contestant * 2500 + entry * 99),
                                   category == SeasonMoney::kMileage ? qint64(120 + entry * 40) : qint64(0)});
            }
        }
        scores = std::make_shared<RecordSet>(scoreColumns, std::move(cells));
        money = std::make_shared<RecordSet>(QStringList{QStringLiteral("ContestantID"), QStringLiteral("Contestant"),
                                                        QStringLiteral("EntryDate"), QStringLiteral("Category"),
                                                        QStringLiteral("AmountCents"), QStringLiteral("Miles")},
                                            std::move(moneyCells));

        const QStringList addressColumns = {
            QStringLiteral("FName"),   QStringLiteral("MName"),   QStringLiteral("LName"),
            QStringLiteral("Add1"),    QStringLiteral("Add2"),    QStringLiteral("City"),
            QStringLiteral("State"),   QStringLiteral("Zip"),     QStringLiteral("Country"),
            QStringLiteral("Phone1"),  QStringLiteral("Phone2"),  QStringLiteral("Phone3"),
            QStringLiteral("Email"),   QStringLiteral("Twitter"), QStringLiteral("MySpace"),
            QStringLiteral("FaceBook")};
        std::vector<QVariant> addressCells;
        for (int entry = 0; entry < 23; ++entry) {
            const bool longOne = entry % 4 == 1;
            addressCells.insert(
                addressCells.end(),
                {QStringLiteral("Jo %1").arg(entry), entry % 3 == 0 ? QStringLiteral("Lee") : QString(),
                 longOne ? kLongName : QStringLiteral("Baker %1").arg(entry, 2, 10, QLatin1Char('0')),
                 longOne ? QStringLiteral("%1 %2").arg(kLongCity, kLongCity) : QStringLiteral("12 Main Street"),
                 entry % 2 == 0 ? QStringLiteral("Suite 4") : QString(), longOne ? kLongCity : QStringLiteral("Cody"),
                 QStringLiteral("WY"), QStringLiteral("82414"), QStringLiteral("USA"), QStringLiteral("307-555-0100"),
                 QString(), QString(), QStringLiteral("jo%1@example.com").arg(entry), QString(), QString(), QString()});
        }
        addresses = std::make_shared<RecordSet>(addressColumns, std::move(addressCells));
    }
};

// Every band of every page: its role, level, row, occurrence, top and height in twips, and whether it leads.
QString pagesDump(const ReportDocument& document)
{
    static const char* const roles[] = {"RH", "PH", "GH", "D", "GF", "PF", "RF"};
    QString dump;
    for (int page = 0; page < document.pageCount(); ++page) {
        dump += QStringLiteral("page %1\n").arg(page + 1);
        for (const ReportDocument::PlacedBand& band : document.bandsOnPage(page)) {
            dump += QStringLiteral("%1 L%2 R%3 O%4 %5+%6%7\n")
                        .arg(QLatin1String(roles[static_cast<int>(band.role)]))
                        .arg(band.level)
                        .arg(band.row)
                        .arg(band.occurrence)
                        .arg(static_cast<double>(band.top), 0, 'f', 2)
                        .arg(static_cast<double>(band.height), 0, 'f', 2)
                        .arg(band.leads ? QStringLiteral(" leads") : QString());
        }
    }
    return dump;
}

struct PageFlowReport {
    const char* name;
    std::function<std::unique_ptr<ReportDocument>(const PageFlowBook&)> make;
};

QList<PageFlowReport> pageFlowReports()
{
    const QPageSize letter(QPageSize::Letter);
    const QString allSeasons = QStringLiteral("All Seasons");
    return {
        {"score-summary",
         [=](const PageFlowBook& book) {
             return std::make_unique<ReportDocument>(ScoreSummaryLayout::definition(letter), book.scores);
         }},
        {"address-book",
         [=](const PageFlowBook& book) {
             return std::make_unique<ReportDocument>(AddressBookLayout::definition(letter), book.addresses);
         }},
        {"season-earnings",
         [=](const PageFlowBook& book) {
             return std::make_unique<ReportDocument>(
                 SeasonEarningsLayout::definition(allSeasons, letter),
                 SeasonEarningsLayout::rows(
                     SeasonEarnings::of(*book.scores, std::nullopt, SeasonCalendar(), book.money.get())));
         }},
        {"season-money",
         [=](const PageFlowBook& book) {
             const SeasonCalendar calendar;
             const QList<SeasonMoney> figures = SeasonMoney::of(book.money.get(), book.scores.get(), calendar);
             return std::make_unique<ReportDocument>(
                 SeasonMoneyLayout::definition(allSeasons, figures, calendar, letter),
                 SeasonMoneyLayout::rows(figures, calendar));
         }},
        {"horse-records",
         [=](const PageFlowBook& book) {
             return std::make_unique<ReportDocument>(
                 HorseRecordsLayout::definition(allSeasons, letter),
                 HorseRecordsLayout::rows(HorseRecord::of(*book.scores, std::nullopt, SeasonCalendar())));
         }},
        {"personal-bests",
         [=](const PageFlowBook& book) {
             return std::make_unique<ReportDocument>(
                 PersonalBestsLayout::definition(allSeasons, letter),
                 PersonalBestsLayout::rows(PersonalBests::of(*book.scores, std::nullopt, SeasonCalendar())));
         }},
    };
}

QString goldenPath(const char* report)
{
    return QStringLiteral(PAGE_FLOW_PAGES) + QLatin1Char('/') + QLatin1String(report) + QStringLiteral(".txt");
}
} // namespace

// The pages as they were laid out when the page flow became a piece of its own. SPURVANE_WRITE_PAGE_FLOW_PAGES=1
// writes them anew (after a change of layout that is meant).
TEST(PageFlowPages, EveryReportBreaksItsPagesAsBefore)
{
    const PageFlowBook book;
    const bool write = qEnvironmentVariableIntValue("SPURVANE_WRITE_PAGE_FLOW_PAGES") == 1;
    for (const PageFlowReport& report : pageFlowReports()) {
        SCOPED_TRACE(report.name);
        const std::unique_ptr<ReportDocument> document = report.make(book);
        EXPECT_GT(document->pageCount(), 2) << "a book long enough to break pages";
        const QString dump = pagesDump(*document);
        if (write) {
            QDir().mkpath(QStringLiteral(PAGE_FLOW_PAGES));
            QSaveFile out(goldenPath(report.name));
            ASSERT_TRUE(out.open(QIODevice::WriteOnly));
            out.write(dump.toUtf8());
            ASSERT_TRUE(out.commit());
            continue;
        }
        QFile golden(goldenPath(report.name));
        ASSERT_TRUE(golden.open(QIODevice::ReadOnly)) << goldenPath(report.name).toStdString();
        const QStringList expected = QString::fromUtf8(golden.readAll()).split(QLatin1Char('\n'));
        const QStringList actual = dump.split(QLatin1Char('\n'));
        // The first line that differs, with the page it is on.
        QString page;
        for (qsizetype line = 0; line < std::max(expected.size(), actual.size()); ++line) {
            const QString want = expected.value(line, QStringLiteral("(end)"));
            if (want.startsWith(QLatin1String("page ")))
                page = want;
            if (want != actual.value(line, QStringLiteral("(end)"))) {
                ADD_FAILURE() << "line " << line + 1 << " (" << page.toStdString() << "): expected "
                              << want.toStdString() << ", laid out " << actual.value(line).toStdString();
                break;
            }
        }
    }
}
