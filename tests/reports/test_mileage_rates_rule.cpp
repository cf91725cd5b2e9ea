// The rule of the book's dated mileage rates: which rate holds on a day, read from the rows the library answers.
#include "MileageRates.h"

#include <gtest/gtest.h>

namespace {
RecordSetPtr rateRows(const QList<QPair<QVariant, QVariant>>& rows)
{
    std::vector<QVariant> cells;
    for (const auto& [from, rate] : rows) {
        cells.push_back(from);
        cells.push_back(rate);
    }
    return std::make_shared<RecordSet>(QStringList{QStringLiteral("FromDate"), QStringLiteral("RateTenthCents")},
                                       std::move(cells));
}

// The rate rows are given out of date order, so rateOn must search by date rather than by
// position. For 30 June 2022 the rows on or before it are 0100-01-01 (560) and 2022-01-01 (585),
// and the later one, 585, wins. The case for 31 December 99 expects 560, so days before the
// earliest row still get the earliest rate.
TEST(MileageRates, TheRateOfADayIsTheLastOneFromThatDayOrBefore)
{
    // As 2022 had it: 0.585 from January, 0.625 from 1 July; the rows in any order.
    const MileageRates rates = MileageRates::fromRecordSet(
        rateRows({{"2022-07-01", 625}, {"0100-01-01", 560}, {"2022-01-01", 585}, {"2023-01-01", 655}}));
    // Each case carries a name that is streamed into the failure message, so a failing day can be
    // told apart inside the loop.
    struct Case {
        const char* name;
        QDate day;
        int rate;
    };
    const QList<Case> cases{
        {"the earliest day", QDate(100, 1, 1), 560},
        {"the day before the first change", QDate(2021, 12, 31), 560},
        {"the first day of a rate", QDate(2022, 1, 1), 585},
        {"30 June", QDate(2022, 6, 30), 585},
        {"1 July", QDate(2022, 7, 1), 625},
        {"2 July", QDate(2022, 7, 2), 625},
        {"the last day of the year", QDate(2022, 12, 31), 625},
        {"long after the last change", QDate(9999, 12, 31), 655},
        {"before the earliest day", QDate(99, 12, 31), 560},
    };
    for (const Case& c : cases)
        EXPECT_EQ(rates.rateOn(c.day), c.rate) << c.name;

    // An invalid date is today.
    const MileageRates changedToday = MileageRates::fromList(
        {{QDate(100, 1, 1), 500}, {QDate::currentDate(), 600}, {QDate::currentDate().addDays(1), 700}});
    // An invalid QDate is read as today. Today's row gives 600, and tomorrow's 700 is not yet in
    // force.
    EXPECT_EQ(changedToday.rateOn(QDate()), 600);
    EXPECT_EQ(changedToday.rateOn(QDate::currentDate().addDays(-1)), 500);
}

// Each row after the first is dropped for its own reason. 2022-02-30 is not a real date, "soon" is
// not a date, a rate of 0 and a rate of 1,000,001 are both refused, "much" is not a number, and
// one date is null. No row starts on 0100-01-01, so the default rate is put there.
TEST(MileageRates, RowsTheBookCouldNotHoldAreLeftOutAndTheEarliestDayAlwaysHasARate)
{
    const MileageRates rates = MileageRates::fromRecordSet(rateRows({{"2022-07-01", 625},
                                                                     {"2022-02-30", 111},
                                                                     {"soon", 222},
                                                                     {"2023-01-01", 0},
                                                                     {"2024-01-01", 1000001},
                                                                     {"2025-01-01", "much"},
                                                                     {QVariant(), 333}}));
    const QList<MileageRate> expected{{QDate(100, 1, 1), MileageRates::kDefaultTenthCents}, {QDate(2022, 7, 1), 625}};
    EXPECT_EQ(rates.rates(), expected);
    // fromDates and tenthCents are the same two rows split into their columns, in date order.
    EXPECT_EQ(rates.fromDates(), (QList<QDate>{QDate(100, 1, 1), QDate(2022, 7, 1)}));
    // The first value here shows that kDefaultTenthCents is 700.
    EXPECT_EQ(rates.tenthCents(), (QList<qint32>{700, 625}));

    // A null record set yields the same single default row as a default-built MileageRates.
    EXPECT_EQ(MileageRates::fromRecordSet(nullptr).rates(), MileageRates().rates());
    // With only the default row, every later day gets 700.
    EXPECT_EQ(MileageRates().rateOn(QDate(2026, 1, 1)), 700);
}

// Unit names are trimmed and matched without regard to case. Singular, plural and both spellings
// of kilometre are accepted. "kms" and other names are refused and give an empty string.
TEST(MileageRates, AUnitIsReadFromItsNamesAndARateConvertsBetweenUnitsInWholeTenths)
{
    for (const char* miles : {"mi", "Miles", " MILE "})
        EXPECT_EQ(MileageRates::unitNamed(QString::fromLatin1(miles)), QStringLiteral("mi")) << miles;
    for (const char* km : {"km", "Kilometres", "kilometers"})
        EXPECT_EQ(MileageRates::unitNamed(QString::fromLatin1(km)), QStringLiteral("km")) << km;
    for (const char* neither : {"", "yd", "m", "kms"})
        EXPECT_EQ(MileageRates::unitNamed(QString::fromLatin1(neither)), QString()) << neither;

    // A mile is 1.609344 km.
    EXPECT_EQ(MileageRates::rateInUnit(700, QStringLiteral("mi"), QStringLiteral("km")), 435);
    // Converting 700 per mile gives 700 / 1.609344 = 434.96, which rounds to 435 per km. Going
    // back, 435 × 1.609344 = 700.07, which rounds to 700.
    EXPECT_EQ(MileageRates::rateInUnit(435, QStringLiteral("km"), QStringLiteral("mi")), 700);
    // When both units are the same, the rate comes back unchanged.
    EXPECT_EQ(MileageRates::rateInUnit(700, QStringLiteral("km"), QStringLiteral("km")), 700);
    // 1 / 1.609344 = 0.62, so a rate of one tenth still rounds to one tenth rather than to zero.
    EXPECT_EQ(MileageRates::rateInUnit(1, QStringLiteral("mi"), QStringLiteral("km")), 1);
    // 1,000,000 per km would be 1,609,344 per mile. The expected 1,000,000 shows the result is
    // held to that figure.
    EXPECT_EQ(MileageRates::rateInUnit(1000000, QStringLiteral("km"), QStringLiteral("mi")), 1000000);

    // An unrelated SeasonStartMonth row comes first, so bookUnit has to find DistanceUnit by its
    // Name and not by row position.
    const auto settings = [](const QString& unit) {
        return std::make_shared<RecordSet>(QStringList{QStringLiteral("Name"), QStringLiteral("Value")},
                                           std::vector<QVariant>{QStringLiteral("SeasonStartMonth"),
                                                                 QStringLiteral("10"), QStringLiteral("DistanceUnit"),
                                                                 unit});
    };
    EXPECT_EQ(MileageRates::bookUnit(settings(QStringLiteral("Kilometres"))), QStringLiteral("km"));
    EXPECT_EQ(MileageRates::bookUnit(settings(QStringLiteral("Miles"))), QStringLiteral("mi"));
    // With no settings at all, the book's unit falls back to miles.
    EXPECT_EQ(MileageRates::bookUnit(nullptr), QStringLiteral("mi"));
}
} // namespace
