#pragma once

#include <QList>
#include <QString>

// The names a record book stores that the program reads too: the settings it keeps and its money categories.
namespace BookVocabulary {
// The month (1-12) a season starts in, and the mileage rate in tenths of a cent per mile; a rate for one season is
// stored under the rate's name, a colon and the season's first year.
inline const QString kSeasonStartMonth = QStringLiteral("SeasonStartMonth");
inline const QString kMileageRate = QStringLiteral("MileageRate");

// The distance unit the forms and reports use: "Miles" (the default) or "Kilometres".
inline const QString kDistanceUnit = QStringLiteral("DistanceUnit");
inline const QString kMiles = QStringLiteral("Miles");
inline const QString kKilometres = QStringLiteral("Kilometres");
// The tax form the figures are laid out for: "US Schedule C" (the default), "Canada T2125" or "None".
inline const QString kTaxForm = QStringLiteral("TaxForm");
inline const QString kUsScheduleC = QStringLiteral("US Schedule C");
inline const QString kCanadaT2125 = QStringLiteral("Canada T2125");
inline const QString kNoTaxForm = QStringLiteral("None");
// A setting's name and value each hold at most this many characters.
inline constexpr int kMostSettingCharacters = 35;

// The money category whose entries are a distance at a rate, and the units a mileage entry's distance is stored
// in (tblMoney.DistanceUnit); an entry keeps its unit and its rate per that unit.
inline const QString kMileageCategory = QStringLiteral("Mileage");
inline const QString kMilesUnit = QStringLiteral("mi");
inline const QString kKilometresUnit = QStringLiteral("km");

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
