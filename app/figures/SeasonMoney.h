#pragma once

#include "MoneySum.h"
#include "RecordSet.h"
#include "SeasonCalendar.h"

#include <QList>
#include <QString>

#include <optional>

// What one contestant's money entries and prize money come to in one season: every category with its count and
// sum, the miles driven, and the net (prize money plus income minus the costs counted). All in whole cents. Of the
// vehicle's costs the net counts either the mileage deduction or the fuel, as the book's settings say; the other
// is kept apart as a memo.
struct SeasonMoney {
    struct CategoryFigures {
        QString category;
        bool income = false;
        // False for the vehicle cost the net leaves out.
        bool counted = true;
        int count = 0;
        qint64 cents = 0;
    };

    static const QString kEntryFees;
    static const QString kMileage;
    static const QString kFuel;

    QString contestantID;
    QString contestant;
    // The season, or SeasonCalendar::kUndated.
    int season = 0;
    SeasonCalendar::VehicleCosts vehicleCosts = SeasonCalendar::VehicleCosts::StandardMileageRate;
    // Categories with entries, in the book's category order (costs, then income).
    QList<CategoryFigures> categories;
    qint64 prizeCents = 0;
    qint64 incomeCents = 0;
    // The costs the net counts.
    qint64 costCents = 0;
    qint64 entryFeeCents = 0;
    // The mileage deduction and the fuel entered, whichever the net counts.
    qint64 mileageCents = 0;
    qint64 fuelCents = 0;
    qint64 miles = 0;

    // The vehicle cost the net counts, and the one it leaves out (shown as a memo).
    qint64 vehicleCents() const { return countsMileage() ? mileageCents : fuelCents; }
    qint64 memoCents() const { return countsMileage() ? fuelCents : mileageCents; }
    bool countsMileage() const { return vehicleCosts == SeasonCalendar::VehicleCosts::StandardMileageRate; }
    qint64 otherCostCents() const
    {
        return MoneySum::subtract(MoneySum::subtract(costCents, entryFeeCents), vehicleCents());
    }
    qint64 netCents() const { return MoneySum::subtract(MoneySum::add(prizeCents, incomeCents), costCents); }

    // From money rows (ContestantID, Contestant, EntryDate, Category, AmountCents, Miles) and, when given, score
    // rows (ContestantID, Contestant, AwardAmount, EventDate): one entry per contestant and season that has either,
    // ordered by contestant name, then season, the undated season last. With a season, only that one.
    static QList<SeasonMoney> of(const RecordSet* money, const RecordSet* scores, const SeasonCalendar& calendar,
                                 std::optional<int> season = std::nullopt);
    // The seasons with money entries or scores, newest first, the undated season last.
    static QList<int> seasons(const RecordSet* money, const RecordSet* scores, const SeasonCalendar& calendar);
    // Whether a category counts as income.
    static bool isIncome(const QString& category);
    // Prize money as stored with a score (dollars) in whole cents: half a cent away from zero of the amount times
    // 100. Every figure and report takes a prize to cents by this one rule. An amount beyond what cents carry
    // exactly is MoneySum::kBeyond.
    static qint64 centsOf(double dollars);
    // The memo line of the vehicle cost the net leaves out.
    static QString memoText(SeasonCalendar::VehicleCosts counted);
};
