#pragma once

#include "RecordSet.h"
#include "SeasonCalendar.h"

#include <QList>
#include <QString>

#include <optional>

// What one contestant's money entries and prize money come to in one season: every category with its count and
// sum, the miles driven, and the net (prize money plus income minus costs). All in whole cents.
struct SeasonMoney {
    struct CategoryFigures {
        QString category;
        bool income = false;
        int count = 0;
        qint64 cents = 0;
    };

    static const QString kEntryFees;
    static const QString kMileage;

    QString contestantID;
    QString contestant;
    int season = 0;
    // Categories with entries, in the book's category order (costs, then income).
    QList<CategoryFigures> categories;
    qint64 prizeCents = 0;
    qint64 incomeCents = 0;
    qint64 costCents = 0;
    qint64 entryFeeCents = 0;
    qint64 mileageCents = 0;
    qint64 miles = 0;

    qint64 otherCostCents() const { return costCents - entryFeeCents - mileageCents; }
    qint64 netCents() const { return prizeCents + incomeCents - costCents; }

    // From money rows (ContestantID, Contestant, EntryDate, Category, AmountCents, Miles) and, when given, score
    // rows (ContestantID, Contestant, AwardAmount, EventDate): one entry per contestant and season that has either,
    // ordered by contestant name, then season. With a season, only that one.
    static QList<SeasonMoney> of(const RecordSet* money, const RecordSet* scores, const SeasonCalendar& calendar,
                                 std::optional<int> season = std::nullopt);
    // The seasons with money entries or scores, newest first.
    static QList<int> seasons(const RecordSet* money, const RecordSet* scores, const SeasonCalendar& calendar);
    // Whether a category counts as income.
    static bool isIncome(const QString& category);
    // Prize money as stored with a score (dollars) in whole cents.
    static qint64 centsOf(double dollars);
};
