/*
 * Builds one SeasonMoney per contestant ID and season from money rows and score rows. Each row
 * goes to a shared entry keyed by ID and season. There, money amounts are summed per category and
 * into the income, cost and vehicle totals, and award amounts are added to prize money. After both
 * passes, one name per contestant ID is settled through ContestantNames, and the results are
 * sorted by name, ID and season. seasons lists the seasons the same rows fall into without
 * building any figures.
 */
#include "SeasonMoney.h"

#include "ContestantNames.h"
#include "BookVocabulary.h"
#include "MoneySum.h"
#include "NameCollation.h"

#include <QDateTime>
#include <QHash>
#include <QMap>

#include <algorithm>
#include <cmath>

const QString SeasonMoney::kEntryFees = QStringLiteral("Entry Fees");
const QString SeasonMoney::kMileage = QStringLiteral("Mileage");
const QString SeasonMoney::kFuel = QStringLiteral("Fuel");

namespace {
// Each category's place in the book's order, and whether it is income; looked up for every entry.
struct CategoryInfo {
    int rank;
    bool income;
};

const QHash<QString, CategoryInfo>& categoryInfo()
{
    // Built once on first use from the book's category list; a category's rank is its index there,
    // so rank order is the book's order.
    static const QHash<QString, CategoryInfo> info = [] {
        QHash<QString, CategoryInfo> made;
        const QList<BookVocabulary::Category> categories = BookVocabulary::moneyCategories();
        for (int i = 0; i < categories.size(); ++i)
            made.insert(categories.at(i).name, {i, categories.at(i).kind == QLatin1String("Income")});
        return made;
    }();
    return info;
}

int categoryRank(const QString& category)
{
    // A category the book's list lacks ranks one past the last known one, after all of them; every
    // such category shares that rank.
    return categoryInfo().value(category, {static_cast<int>(categoryInfo().size()), false}).rank;
}

QDate dateOf(const RecordSet& rows, int row, int column)
{
    return SeasonCalendar::storedDate(rows.value(row, column));
}
} // namespace

QString SeasonMoney::memoText(SeasonCalendar::VehicleCosts counted)
{
    return counted == SeasonCalendar::VehicleCosts::StandardMileageRate
               ? QStringLiteral("Memo: fuel, not in the net (standard mileage rate)")
               : QStringLiteral("Memo: mileage deduction, not in the net (actual costs)");
}

bool SeasonMoney::isIncome(const QString& category)
{
    // A category the book does not list is never income.
    return categoryInfo().value(category, {0, false}).income;
}

qint64 SeasonMoney::centsOf(double dollars)
{
    // Beyond the cents a double holds exactly (or no number at all), llround has no true answer to give.
    const double cents = dollars * 100.0;
    if (!std::isfinite(cents) || std::fabs(cents) > static_cast<double>(MoneySum::kMostExact))
        return MoneySum::kBeyond;
    // llround takes a half away from zero: 0.125 dollars is 12.5 cents and gives 13, and −0.125
    // gives −13.
    return std::llround(cents);
}

QList<SeasonMoney> SeasonMoney::of(const RecordSet* money, const RecordSet* scores, const SeasonCalendar& calendar,
                                   std::optional<int> onlySeason)
{
    // Working state per contestant and season: the figures being summed, the date of the row whose
    // name is kept, and the categories keyed by rank so they come out in book order.
    struct Entry {
        SeasonMoney figures;
        QDate newest;
        QMap<int, CategoryFigures> byRank;
    };
    // Keyed by contestant ID and season, so within one ID the map holds kUndated (0) before the
    // dated seasons; the final sort moves it last.
    QMap<QPair<QString, int>, Entry> entries;
    const auto entryFor = [&](const QString& id, const QString& name, const QDate& date) -> Entry* {
        const int season = calendar.seasonOf(date);
        // A row outside the season asked for gets no entry, so it is neither summed nor named.
        if (onlySeason && *onlySeason != season)
            return nullptr;
        Entry& entry = entries[{id, season}];
        entry.figures.contestantID = id;
        entry.figures.season = season;
        entry.figures.vehicleCosts = calendar.vehicleCosts();
        // The first row's name is always taken. After that, a row dated the same as the kept one
        // or later replaces it, so on equal dates the later row wins.
        if (entry.figures.contestant.isEmpty() || date >= entry.newest) {
            entry.figures.contestant = name;
            entry.newest = date;
        }
        return &entry;
    };

    if (money) {
        const int id = money->columnIndex(QStringLiteral("ContestantID"));
        const int name = money->columnIndex(QStringLiteral("Contestant"));
        const int date = money->columnIndex(QStringLiteral("EntryDate"));
        const int category = money->columnIndex(QStringLiteral("Category"));
        const int amount = money->columnIndex(QStringLiteral("AmountCents"));
        const int miles = money->columnIndex(QStringLiteral("Miles"));
        // If any of the six columns is missing, no money row is read at all.
        for (int row = 0; std::min({id, name, date, category, amount, miles}) >= 0 && row < money->rowCount(); ++row) {
            const QDate day = dateOf(*money, row, date);
            Entry* entry = entryFor(money->value(row, id).toString(), money->value(row, name).toString(), day);
            if (!entry)
                continue;
            const QString categoryName = money->value(row, category).toString();
            const qint64 cents = money->value(row, amount).toLongLong();
            // operator[] creates the category's figures on its first entry; the name and kind are
            // set again on every entry.
            CategoryFigures& figures = entry->byRank[categoryRank(categoryName)];
            figures.category = categoryName;
            figures.income = isIncome(categoryName);
            ++figures.count;
            MoneySum::addTo(&figures.cents, cents);
            SeasonMoney& season = entry->figures;
            // Income goes only into the income total and never counts as a cost.
            if (figures.income) {
                MoneySum::addTo(&season.incomeCents, cents);
                continue;
            }
            if (categoryName == kEntryFees)
                MoneySum::addTo(&season.entryFeeCents, cents);
            // Mileage and fuel always keep their own totals, but only the one chosen by the
            // vehicle-cost setting is marked counted and added to costCents; the other is the
            // memo. Miles are summed from Mileage rows only.
            if (categoryName == kMileage) {
                MoneySum::addTo(&season.mileageCents, cents);
                season.miles += money->value(row, miles).toLongLong();
                figures.counted = season.countsMileage();
            }
            if (categoryName == kFuel) {
                MoneySum::addTo(&season.fuelCents, cents);
                figures.counted = !season.countsMileage();
            }
            // Every other cost category keeps counted's default of true, so entry fees and the
            // rest always reach costCents.
            if (figures.counted)
                MoneySum::addTo(&season.costCents, cents);
        }
    }
    if (scores) {
        const int id = scores->columnIndex(QStringLiteral("ContestantID"));
        const int name = scores->columnIndex(QStringLiteral("Contestant"));
        const int date = scores->columnIndex(QStringLiteral("EventDate"));
        const int award = scores->columnIndex(QStringLiteral("AwardAmount"));
        // A score row needs all four columns. It creates an entry even for a contestant with no
        // money rows, and an award that is no number reads as 0 cents.
        for (int row = 0; std::min({id, name, date, award}) >= 0 && row < scores->rowCount(); ++row) {
            const QDate day = dateOf(*scores, row, date);
            if (Entry* entry = entryFor(scores->value(row, id).toString(), scores->value(row, name).toString(), day))
                MoneySum::addTo(&entry->figures.prizeCents, centsOf(scores->value(row, award).toDouble()));
        }
    }

    ContestantNames names;
    // All entries are seen before any name is asked for, so each ID's name is settled over all its
    // seasons at once.
    for (const Entry& entry : std::as_const(entries))
        names.see(entry.figures.contestantID, entry.figures.contestant, entry.newest);
    QList<SeasonMoney> result;
    result.reserve(entries.size());
    for (Entry& entry : entries) {
        // The byRank values come out in ascending rank, which is the book's category order.
        entry.figures.categories = entry.byRank.values();
        entry.figures.contestant = names.of(entry.figures.contestantID);
        result.append(std::move(entry.figures));
    }
    const NameCollation collation;
    // stable_sort keeps the map's order among entries that compare equal.
    std::stable_sort(result.begin(), result.end(), [&collation](const SeasonMoney& a, const SeasonMoney& b) {
        if (const int byName = collation.compare(a.contestant, b.contestant); byName != 0)
            return byName < 0;
        if (a.contestantID != b.contestantID)
            return a.contestantID < b.contestantID;
        return SeasonCalendar::isEarlier(a.season, b.season);
    });
    return result;
}

QList<int> SeasonMoney::seasons(const RecordSet* money, const RecordSet* scores, const SeasonCalendar& calendar)
{
    QList<int> found;
    const auto collect = [&](const RecordSet* rows, const QString& dateColumn) {
        const int date = rows ? rows->columnIndex(dateColumn) : -1;
        // A missing set or a missing date column adds nothing.
        for (int row = 0; date >= 0 && row < rows->rowCount(); ++row) {
            const int season = calendar.seasonOf(dateOf(*rows, row, date));
            // Each season is listed once, however many rows fall in it.
            if (!found.contains(season))
                found.append(season);
        }
    };
    collect(money, QStringLiteral("EntryDate"));
    collect(scores, QStringLiteral("EventDate"));
    SeasonCalendar::sortNewestFirst(found);
    return found;
}
