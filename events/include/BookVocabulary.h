#pragma once

#include <QList>
#include <QString>

// The names a record book stores that the program reads too: the settings it keeps and its money categories.
namespace BookVocabulary {
// The month (1-12) a season starts in, and the mileage rate in tenths of a cent per mile; a rate for one season is
// stored under the rate's name, a colon and the season's first year.
inline const QString kSeasonStartMonth = QStringLiteral("SeasonStartMonth");
inline const QString kMileageRate = QStringLiteral("MileageRate");

struct Category {
    QString name;
    // "Cost" or "Income".
    QString kind;
};

// The money categories a book is made with, in their order.
inline QList<Category> moneyCategories()
{
    const QString cost = QStringLiteral("Cost");
    const QString income = QStringLiteral("Income");
    return {
        {QStringLiteral("Entry Fees"), cost},
        {QStringLiteral("Fuel"), cost},
        {QStringLiteral("Mileage"), cost},
        {QStringLiteral("Lodging"), cost},
        {QStringLiteral("Meals"), cost},
        {QStringLiteral("Vet & Farrier"), cost},
        {QStringLiteral("Feed & Bedding"), cost},
        {QStringLiteral("Tack & Equipment"), cost},
        {QStringLiteral("Memberships & Permits"), cost},
        {QStringLiteral("Other Cost"), cost},
        {QStringLiteral("Sponsorship"), income},
        {QStringLiteral("Other Income"), income},
    };
}
} // namespace BookVocabulary
