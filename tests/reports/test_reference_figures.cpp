// Every figure of Season Money, Season Earnings, Horse Records and Personal Bests, as rodeo-report prints it for a
// generated record book, against a plain recomputation from the generated rows. The recomputation uses nothing of
// the program's own figures: loops over the rows in memory, money in whole cents.
//
// The file reads top to bottom: the generated book, writing it into a fresh application folder, the reference
// figures, reading a report's PDF back, the comparisons, and the tests: each report of all seasons from
// rodeo-report, then every season picked in the program's report windows, under seasons starting in January and in
// October and with either vehicle cost counted. A failure lists every figure that disagrees (report, block, figure,
// printed and reference value) and then the report's text.

#include "ReportTestData.h"

#include "Connection.h"
#include "DatabasePassword.h"
#include "DatabaseSchema.h"
#include "ProgramTest.h"
#include "ReportWindow.h"
#include "ReportWindows.h"
#include "ShownDate.h"
#include "TempAppFolder.h"
#include "frmMain.h"

#include <QAction>
#include <QComboBox>
#include <QDate>
#include <QDateTime>
#include <QLocale>
#include <QMap>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <functional>
#include <limits>
#include <numeric>
#include <optional>
#include <ostream>

namespace {

// ----------------------------------------------------------------------------------------------------------------
// The generated book
// ----------------------------------------------------------------------------------------------------------------

// How a row without a date stores it.
enum class DateForm { Dated, Null, EmptyText };

// A contestant as the book stores it. The generator draws this person's scores only from
// eventTypes. Two people may share a first and last name while their ids differ.
struct Person {
    QString id;
    QString firstName;
    QString lastName;
    // The name a rename left behind in some of the rows (empty: never renamed).
    QString oldName;
    QStringList eventTypes;

    // The full name that the reference prints and keys its blocks by. writeBook also stores it in
    // the Contestant column of tblContestants.
    QString name() const { return firstName + QLatin1Char(' ') + lastName; }
};

// One row of tblScores. The generator sets only one of time and points, chosen by the event type,
// and leaves both at 0 for a run without a mark. Every figure below treats 0 as no mark.
struct Score {
    int number = 0;
    QString contestantID;
    // The copy of the contestant's name the row carries.
    QString storedName;
    QString eventType;
    bool timed = false;
    double points = 0;
    double time = 0;
    // As stored: REAL dollars.
    double award = 0;
    // The placing text as entered. A paid run has "1st" to "6th"; an unpaid run has empty text,
    // "Avg", "10th" or "12th". Only its leading digits ever count as a placing number.
    QString place;
    QString city;
    // As stored, blanks and letter case included; empty: no horse (stored as NULL).
    QString horse;
    QDate date;
    DateForm dateForm = DateForm::Dated;
};

// One row of tblMoney, its amount already in whole cents. Only Mileage rows carry miles and a rate
// in tenths of a cent per mile; every other category leaves both at 0, and writeBook stores them
// as NULL.
struct MoneyEntry {
    int number = 0;
    QString contestantID;
    QString storedName;
    QString category;
    qint64 cents = 0;
    int miles = 0;
    int rateTenthCents = 0;
    QString city;
    QDate date;
    DateForm dateForm = DateForm::Dated;
};

// The whole generated record book, kept in memory so that every reference figure can be recomputed
// from these three lists alone.
struct Book {
    QList<Person> people;
    QList<Score> scores;
    QList<MoneyEntry> money;

    // Finds a contestant by id with a linear scan. An id that is not in the list falls back to the
    // first person instead of failing, so callers pass only ids taken from the book's own rows.
    const Person& person(const QString& id) const
    {
        for (const Person& each : people)
            if (each.id == id)
                return each;
        return people.first();
    }
};

// Event type names exactly as they are stored in EventType. The three timed ones get a horse and a
// time; the other two get points.
const QString kBarrels = QStringLiteral("Barrel Racing");
const QString kBreakaway = QStringLiteral("Breakaway Roping");
const QString kTieDown = QStringLiteral("Tie-Down Roping");
const QString kBulls = QStringLiteral("Bull Riding");
const QString kBronc = QStringLiteral("Saddle Bronc Riding");
const QStringList kTimedEvents = {kBarrels, kBreakaway, kTieDown};
// All five event types in name order. The comparisons look each one up by its line prefix rather
// than by position.
const QStringList kEventTypes = {kBarrels, kBreakaway, kBronc, kBulls, kTieDown};

// Category names as stored. Fuel and Mileage are the two vehicle costs: the setting sends one of
// them to a memo line outside the net. The income categories add to income instead of costs.
const QString kFuel = QStringLiteral("Fuel");
const QString kMileage = QStringLiteral("Mileage");
const QString kEntryFees = QStringLiteral("Entry Fees");
const QStringList kIncomeCategories = {QStringLiteral("Sponsorship"), QStringLiteral("Other Income")};
// The twelve categories in the order Season Money's category lines are checked. The first 36 money
// rows cycle through them, so each one appears at least three times.
const QStringList kCategories = {kEntryFees,
                                 kFuel,
                                 kMileage,
                                 QStringLiteral("Lodging"),
                                 QStringLiteral("Meals"),
                                 QStringLiteral("Vet & Farrier"),
                                 QStringLiteral("Feed & Bedding"),
                                 QStringLiteral("Tack & Equipment"),
                                 QStringLiteral("Memberships & Permits"),
                                 QStringLiteral("Other Cost"),
                                 QStringLiteral("Sponsorship"),
                                 QStringLiteral("Other Income")};

// A small generator of its own, so that the book is the same on every machine and library.
class Dice {
public:
    explicit Dice(quint64 seed) : m_state(seed) {}
    // Advances a 64-bit linear congruential state, relying on unsigned overflow wrapping, and
    // reduces the upper 31 bits modulo bound. The result runs from 0 to bound - 1.
    int below(int bound)
    {
        m_state = m_state * 6364136223846793005ULL + 1442695040888963407ULL;
        return static_cast<int>((m_state >> 33) % static_cast<quint64>(bound));
    }
    // True about the given share of the time: chance(40) holds when a draw from 0 to 99 falls
    // below 40.
    bool chance(int percent) { return below(100) < percent; }
    // Picks an element at a uniform index. Every pick draws once from the state, like below and
    // chance.
    template <class T> const T& pick(const QList<T>& list) { return list.at(below(static_cast<int>(list.size()))); }

private:
    quint64 m_state;
};

// The days the seasons turn on (September/October and December/January), and the leap day.
const QList<QDate> kBoundaryDays = {QDate(2024, 2, 29), QDate(2024, 9, 30), QDate(2024, 10, 1), QDate(2024, 12, 31),
                                    QDate(2025, 1, 1),  QDate(2025, 9, 30), QDate(2025, 10, 1), QDate(2025, 12, 31),
                                    QDate(2026, 1, 1),  QDate(2026, 9, 30), QDate(2026, 10, 1), QDate(2026, 12, 31),
                                    QDate(2024, 1, 1)};

Book generateBook()
{
    Book book;
    book.people = {
        {QStringLiteral("C-2"), QStringLiteral("Amy"), QStringLiteral("Adams"), {}, {kBarrels, kBreakaway}},
        {QStringLiteral("C-3"), QStringLiteral("Wade"), QStringLiteral("Harlan"), {}, {kBulls, kTieDown}},
        {QStringLiteral("C-4"),
         QStringLiteral("Lacey"),
         QStringLiteral("Tolliver"),
         QStringLiteral("Lacey Brandt"),
         {kBarrels, kBreakaway}},
        // Two people of the same name: one ropes and runs barrels, the other rides rough stock.
        {QStringLiteral("C-5"), QStringLiteral("Jesse"), QStringLiteral("Cole"), {}, {kBarrels, kBreakaway}},
        {QStringLiteral("C-6"), QStringLiteral("Jesse"), QStringLiteral("Cole"), {}, {kBronc, kBulls}},
        {QStringLiteral("C-7"),
         QStringLiteral("Boone"),
         QStringLiteral("McCready"),
         {},
         {kTieDown, kBronc, kBreakaway}},
    };
    // Cities are picked at random for scores and money rows alike. Personal Bests prints a best's
    // city, and the reference compares it there.
    const QStringList cities = {QStringLiteral("Cody"),     QStringLiteral("Sheridan"),  QStringLiteral("Pecos"),
                                QStringLiteral("Reno"),     QStringLiteral("Ogden"),     QStringLiteral("Guthrie"),
                                QStringLiteral("Prescott"), QStringLiteral("Ellensburg")};
    // "Blue" is the most used spelling of its horse; it runs in barrels, breakaway and tie-down.
    const QStringList horses = {QStringLiteral("Blue"),
                                QStringLiteral("Blue"),
                                QStringLiteral("Blue"),
                                QStringLiteral("Blue"),
                                QStringLiteral(" Blue "),
                                QStringLiteral("blue"),
                                QStringLiteral("BLUE"),
                                QStringLiteral("Rocket"),
                                QStringLiteral("Rocket"),
                                QStringLiteral("rocket "),
                                QStringLiteral("Dash"),
                                QStringLiteral("Smoke"),
                                QString()};
    // A paid run draws its placing from placesWithCheque and an unpaid run from placesWithout.
    // Half of the unpaid entries are empty, so an unpaid run is unplaced half the time.
    const QStringList placesWithCheque = {QStringLiteral("1st"), QStringLiteral("2nd"), QStringLiteral("3rd"),
                                          QStringLiteral("4th"), QStringLiteral("5th"), QStringLiteral("6th")};
    const QStringList placesWithout = {
        QString(), QString(), QString(), QStringLiteral("Avg"), QStringLiteral("10th"), QStringLiteral("12th")};
    // Every draw changes the state, so the order of draws in this function fixes the whole book.
    // Adding, removing or reordering one draw changes every row after it, and with it every
    // expected figure.
    Dice dice(20261215);
    // days counts each day from 2024-01-01 through 2026-12-31 inclusive (366 + 365 + 365 = 1096),
    // so random dates never leave those three years.
    const QDate firstDay(2024, 1, 1);
    const int days = static_cast<int>(firstDay.daysTo(QDate(2026, 12, 31))) + 1;
    // Dates a row by its index. Indices 0 to 25 take the 13 boundary days in turn, so each appears
    // twice, and they draw nothing from the dice. Later rows are undated about 8 times in 100,
    // split evenly between NULL and empty text; the rest get a random day.
    auto someDay = [&](int index, DateForm* form) {
        *form = DateForm::Dated;
        if (index < kBoundaryDays.size() * 2)
            return kBoundaryDays.at(index % kBoundaryDays.size());
        if (dice.chance(8)) {
            *form = dice.chance(50) ? DateForm::Null : DateForm::EmptyText;
            return QDate();
        }
        return firstDay.addDays(dice.below(days));
    };

    // Times and points unique within a contestant's event type, so that every best is one run.
    QSet<QString> marksUsed;
    // Scores go to the six people in turn (i % 6). With 380 rows, two people get 64 runs and the
    // other four get 63.
    for (int i = 0; i < 380; ++i) {
        const Person& person = book.people.at(i % book.people.size());
        Score score;
        score.number = i + 1;
        score.contestantID = person.id;
        // Half of a renamed person's scores carry the old name in the Contestant column; chance is
        // drawn only for a person who has one. The reference still names every row by its
        // contestant id's current name.
        score.storedName = person.oldName.isEmpty() || dice.chance(50) ? person.name() : person.oldName;
        score.eventType = dice.pick(person.eventTypes);
        score.timed = kTimedEvents.contains(score.eventType);
        score.city = dice.pick(cities);
        score.date = someDay(i, &score.dateForm);
        // About one run in ten gets no mark at all. The others draw values until the id, the event
        // type and the value formatted to three decimals make a key not used before.
        if (!dice.chance(10)) {
            for (;;) {
                // Timed values run from the base to base + 2.999 seconds: a draw of 1442 for
                // barrels gives 15.442. Points run from 60.00 to 89.99.
                const double base = score.eventType == kBarrels ? 14.0 : score.eventType == kBreakaway ? 2.0 : 7.0;
                const double value = score.timed ? base + dice.below(3000) / 1000.0 : 60 + dice.below(3000) / 100.0;
                const QString key = QStringLiteral("%1|%2|%3").arg(person.id, score.eventType).arg(value, 0, 'f', 3);
                if (marksUsed.contains(key))
                    continue;
                marksUsed.insert(key);
                (score.timed ? score.time : score.points) = value;
                break;
            }
        }
        // Only timed runs get a horse. The empty entry in the horses list leaves some timed runs
        // without a horse, stored as NULL.
        if (score.timed)
            score.horse = dice.pick(horses);
        // Four runs in ten are paid between $50.00 and $2,999.99. The amount is drawn in whole
        // cents and divided into REAL dollars, the form the program stores it in.
        if (dice.chance(40)) {
            score.award = (5000 + dice.below(295000)) / 100.0;
            score.place = dice.pick(placesWithCheque);
        } else {
            score.place = dice.pick(placesWithout);
        }
        book.scores.append(score);
    }
    // Cheques above $100,000 with cents, above a million, half a cent, and an eighth of a dollar.
    const QList<std::pair<int, double>> specialAwards = {{5, 123456.78}, {40, 150000.37}, {77, 1234567.89},
                                                         {120, 1.005},   {121, 0.125},    {200, 100000.01}};
    // These overwrite whatever the dice gave those six scores and make each one a win. Biggest
    // Cheque, the win counts and the rounding in prizeCents all meet them.
    for (const auto& [index, award] : specialAwards) {
        book.scores[index].award = award;
        book.scores[index].place = QStringLiteral("1st");
    }

    for (int i = 0; i < 150; ++i) {
        // Money rows pick their person at random, unlike scores, so some contestant seasons may
        // have scores but no money.
        const Person& person = book.people.at(dice.below(static_cast<int>(book.people.size())));
        MoneyEntry entry;
        entry.number = i + 1;
        entry.contestantID = person.id;
        // A renamed person's money rows carry the old name 60 times in 100.
        entry.storedName = !person.oldName.isEmpty() && dice.chance(60) ? person.oldName : person.name();
        // Every category several times over, then at random.
        entry.category = i < kCategories.size() * 3 ? kCategories.at(i % kCategories.size()) : dice.pick(kCategories);
        entry.city = dice.pick(cities);
        // Indices 0 to 25 get the boundary days. Later rows pass 26 + i, which lies past the
        // boundary range, so they always take a random or undated day.
        entry.date = someDay(i < 26 ? i : 26 + i, &entry.dateForm);
        // The deduction is miles times tenths of a cent, rounded to cents half up: 100 miles at
        // 655 gives (65500 + 5) / 10 = 6550 cents, which is $65.50.
        if (entry.category == kMileage) {
            entry.miles = 10 + dice.below(900);
            entry.rateTenthCents = dice.chance(50) ? 700 : 655;
            entry.cents = (entry.miles * entry.rateTenthCents + 5) / 10;
        } else if (entry.category == QLatin1String("Sponsorship")) {
            // Sponsorship runs from $1,000.00 to $20,999.99. Every other category runs from $5.00
            // to $604.99.
            entry.cents = 100000 + dice.below(2000000);
        } else {
            entry.cents = 500 + dice.below(60000);
        }
        book.money.append(entry);
    }
    // Undated money of both forms whatever the dice said.
    book.money[30].dateForm = DateForm::Null;
    book.money[30].date = QDate();
    book.money[31].dateForm = DateForm::EmptyText;
    book.money[31].date = QDate();
    // The renamed contestant's money under the old name, undated too.
    book.money[32].contestantID = QStringLiteral("C-4");
    book.money[32].storedName = QStringLiteral("Lacey Brandt");
    book.money[32].dateForm = DateForm::EmptyText;
    book.money[32].date = QDate();
    return book;
}

// ----------------------------------------------------------------------------------------------------------------
// Writing the book: straight into the tables, every value bound
// ----------------------------------------------------------------------------------------------------------------

enum class VehicleCosts { StandardMileageRate, ActualCosts };

// The two settings each case runs under: the month seasons start in, and which vehicle cost the
// net counts.
struct BookSettings {
    int seasonStartMonth = 1;
    VehicleCosts vehicleCosts = VehicleCosts::StandardMileageRate;
};

// January seasons with the standard mileage rate, then October seasons under each vehicle cost
// setting.
const BookSettings kBookSettings[] = {
    {1, VehicleCosts::StandardMileageRate}, {10, VehicleCosts::StandardMileageRate}, {10, VehicleCosts::ActualCosts}};

// Names each instantiated case, e.g. OctoberActualCosts, from the start month and the vehicle cost
// setting. Any month other than 1 is named October.
std::string settingsName(const ::testing::TestParamInfo<BookSettings>& info)
{
    return std::string(info.param.seasonStartMonth == 1 ? "January" : "October") +
           (info.param.vehicleCosts == VehicleCosts::StandardMileageRate ? "StandardMileageRate" : "ActualCosts");
}

// Lets googletest print a parameter readably in failure messages instead of as raw bytes.
void PrintTo(const BookSettings& settings, std::ostream* out)
{
    *out << "seasons from month " << settings.seasonStartMonth << ", "
         << (settings.vehicleCosts == VehicleCosts::StandardMileageRate ? "standard mileage rate" : "actual costs");
}

// The value bound for EventDate or EntryDate: a null QVariant for SQL NULL, an empty string, or
// the date at midnight as a QDateTime.
QVariant storedDate(const QDate& date, DateForm form)
{
    switch (form) {
    case DateForm::Null:
        return QVariant();
    case DateForm::EmptyText:
        return QVariant(QStringLiteral(""));
    case DateForm::Dated:
        break;
    }
    return QDateTime(date, QTime(0, 0));
}

// The vehicle costs setting as the book stores it (Tools > Options).
const QString kVehicleCostsSetting = QStringLiteral("VehicleCosts");
const QString kActualCosts = QStringLiteral("ActualCosts");

// Writes the book in one transaction and returns an empty string on success, otherwise the
// connection's error text. The ok chain runs no statement after the first failure, and any failure
// rolls the whole book back.
QString writeBook(const Book& book, const QString& databasePath, const BookSettings& settings)
{
    Connection connection(databasePath, DatabasePassword::read());
    if (!connection.open() || !connection.beginTrans())
        return connection.lastError().description;
    auto run = [&](const QString& sql, const QVariantList& values) { return connection.execute(sql, values); };
    bool ok = true;
    for (const Person& person : book.people)
        ok = ok && run(QStringLiteral("INSERT INTO tblContestants (ContestantID, FName, LName, Contestant) "
                                      "VALUES (?, ?, ?, ?);"),
                       {person.id, person.firstName, person.lastName, person.name()});
    for (const Score& score : book.scores)
        ok = ok && run(QStringLiteral("INSERT INTO tblScores (ScoreID, ContestantID, Contestant, EventType, City, "
                                      "Place, Horse, ScoreType, PointScore, TimeScore, AwardAmount, EventDate) "
                                      "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?);"),
                       {QStringLiteral("S-%1").arg(score.number), score.contestantID, score.storedName, score.eventType,
                        score.city, score.place, score.horse.isEmpty() ? QVariant() : QVariant(score.horse),
                        score.timed ? QStringLiteral("Time") : QStringLiteral("Points"), score.points, score.time,
                        score.award, storedDate(score.date, score.dateForm)});
    for (const MoneyEntry& entry : book.money)
        ok = ok && run(QStringLiteral("INSERT INTO tblMoney (MoneyID, ContestantID, Contestant, EntryDate, Category, "
                                      "AmountCents, Miles, RateTenthCents, City) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?);"),
                       {QStringLiteral("M-%1").arg(entry.number), entry.contestantID, entry.storedName,
                        storedDate(entry.date, entry.dateForm), entry.category, entry.cents,
                        entry.miles > 0 ? QVariant(entry.miles) : QVariant(),
                        entry.miles > 0 ? QVariant(entry.rateTenthCents) : QVariant(), entry.city});
    // The season start month is stored as text under the schema's setting name.
    ok = ok && run(QStringLiteral("INSERT OR REPLACE INTO tblSettings (Name, Value) VALUES (?, ?);"),
                   {DatabaseSchema::kSeasonStartMonth, QString::number(settings.seasonStartMonth)});
    // Only the actual-costs choice is written. Under the standard mileage rate this function adds
    // no VehicleCosts row.
    if (settings.vehicleCosts == VehicleCosts::ActualCosts)
        ok = ok && run(QStringLiteral("INSERT OR REPLACE INTO tblSettings (Name, Value) VALUES (?, ?);"),
                       {kVehicleCostsSetting, kActualCosts});
    // The error is read before the rollback, so the message describes the failed statement and not
    // the rollback.
    if (!ok) {
        const QString error = connection.lastError().description;
        connection.rollbackTrans();
        return error;
    }
    return connection.commitTrans() ? QString() : connection.lastError().description;
}

// ----------------------------------------------------------------------------------------------------------------
// The reference figures
// ----------------------------------------------------------------------------------------------------------------

// The undated season sorts after every dated one.
constexpr int kUndated = INT_MAX;

// A season is named by the year it starts in. With seasons from October, 2025-09-30 falls in 2024
// and 2025-10-01 in 2025; with January starts the season is the calendar year. An invalid date,
// which every undated row has, goes to kUndated.
int seasonOf(const QDate& date, int startMonth)
{
    if (!date.isValid())
        return kUndated;
    return date.month() >= startMonth ? date.year() : date.year() - 1;
}

// January seasons print as the bare year. Other seasons print the start year, an en dash and the
// next year's last two digits, zero-padded: 2025 gives 2025–26 and 2099 gives 2099–00.
QString seasonName(int season, int startMonth)
{
    if (season == kUndated)
        return QStringLiteral("Undated");
    if (startMonth == 1)
        return QString::number(season);
    return QStringLiteral("%1\u2013%2").arg(season).arg((season + 1) % 100, 2, 10, QLatin1Char('0'));
}

// The stored dollars times 100, rounded to whole cents half away from zero. The product is worked out exactly (a
// double's 53 bits times 100 fit the 64 of long double), so the stored value itself is rounded: 1.005 is stored as
// 1.00499999999999989... and makes 100 cents, 0.125 is stored exactly and makes 13.
qint64 prizeCents(double dollars)
{
    static_assert(std::numeric_limits<long double>::digits >= 64, "the product in cents must be exact");
    return std::llroundl(static_cast<long double>(dollars) * 100.0L);
}

// Formats cents the way the reports print money: US thousands separators, two decimals, and
// parentheses around a negative. For example, 123456789 gives $1,234,567.89 and -4550 gives
// ($45.50).
QString moneyText(qint64 cents)
{
    const QLocale english(QLocale::English, QLocale::UnitedStates);
    const QString amount = QStringLiteral("%1.%2")
                               .arg(english.toString(std::llabs(cents) / 100))
                               .arg(std::llabs(cents) % 100, 2, 10, QLatin1Char('0'));
    return cents < 0 ? QStringLiteral("($%1)").arg(amount) : QStringLiteral("$%1").arg(amount);
}

// A whole number of thousandths or hundredths as the decimal it is ("15442", 3: "15.442").
QString fixed(qint64 units, int decimals)
{
    // Any decimals other than 3 is treated as 2, i.e. hundredths: fixed(6005, 2) gives 60.05.
    const qint64 scale = decimals == 3 ? 1000 : 100;
    return QStringLiteral("%1.%2").arg(units / scale).arg(units % scale, decimals, 10, QLatin1Char('0'));
}

// Empty for an undated row, so a joined line passed through simplified loses that word instead of
// keeping a gap.
QString dayText(const QDate& date)
{
    return date.isValid() ? ShownDate::shortText(date) : QString();
}

// The number a placing starts with ("2nd" is 2), or none.
std::optional<int> placeNumber(const QString& place)
{
    // Leading and trailing blanks are ignored. "10th" gives 10, while "Avg" and an empty placing
    // give none.
    const QString text = place.trimmed();
    qsizetype digits = 0;
    while (digits < text.size() && text.at(digits).isDigit())
        ++digits;
    if (digits == 0)
        return std::nullopt;
    return text.left(digits).toInt();
}

// Spellings that differ only in surrounding blanks or letter case are one horse: " Blue ", "blue"
// and "BLUE" all key as "blue". A NULL horse keys as empty and is skipped everywhere.
QString horseKey(const QString& horse)
{
    return horse.trimmed().toLower();
}

bool isIncome(const QString& category)
{
    return kIncomeCategories.contains(category);
}

// The vehicle cost the net leaves out and shows on a memo line.
QString memoCategory(VehicleCosts costs)
{
    return costs == VehicleCosts::StandardMileageRate ? kFuel : kMileage;
}

// One contestant's season: what Season Money and Season Earnings both print.
struct SeasonFigures {
    QString contestantID;
    QString contestant;
    int season = 0;
    QString seasonName;
    // Set by any money row of the season. Together with a zero prize total, it decides whether
    // Season Money must print the block.
    bool hasMoneyEntries = false;
    // Season Money.
    struct Category {
        int entries = 0;
        qint64 cents = 0;
    };
    QMap<QString, Category> categories;
    qint64 miles = 0;
    qint64 mileageCents = 0;
    qint64 fuelCents = 0;
    // The sum of each award rounded to cents on its own, so it is always a sum of whole cents.
    qint64 prizeCents = 0;
    qint64 incomeCents = 0;
    // The costs the net counts: every cost but the vehicle cost on the memo line.
    qint64 countedCostCents = 0;
    qint64 entryFeeCents = 0;
    // Prize money plus income, less counted costs; the memo vehicle cost is in neither. $500.00 in
    // prizes, $1,000.00 of sponsorship and $200.00 of counted costs give $1,300.00.
    qint64 netCents() const { return prizeCents + incomeCents - countedCostCents; }
    qint64 memoCents(VehicleCosts costs) const
    {
        return costs == VehicleCosts::StandardMileageRate ? fuelCents : mileageCents;
    }
    // The vehicle cost that is inside countedCostCents: the opposite choice to memoCents.
    qint64 countedVehicleCents(VehicleCosts costs) const
    {
        return costs == VehicleCosts::StandardMileageRate ? mileageCents : fuelCents;
    }
    // Season Earnings.
    int events = 0;
    QString bestPlace;
    std::optional<int> bestPlaceNumber;
    // Per event type: bestPoints is the highest positive points and bestTime the lowest positive
    // time. Each stays unset when no run of that type has such a mark.
    struct EventType {
        int events = 0;
        qint64 prizeCents = 0;
        QString bestPlace;
        std::optional<int> bestPlaceNumber;
        std::optional<double> bestPoints;
        std::optional<double> bestTime;
    };
    QMap<QString, EventType> eventTypes;
};

// Keeps the lowest placing number seen. A later placing with an equal number leaves the first
// one's text, and a placing without a number ("Avg", empty) never replaces anything. The kept text
// is trimmed.
void takePlace(const QString& place, QString* best, std::optional<int>* bestNumber)
{
    const std::optional<int> number = placeNumber(place);
    if (number && (!*bestNumber || *number < **bestNumber)) {
        *bestNumber = number;
        *best = place.trimmed();
    }
}

// Keyed by contestant identifier and season.
QList<SeasonFigures> seasonFigures(const Book& book, const BookSettings& settings)
{
    // A QMap on (id, season) returns the seasons grouped by id and oldest first within each id.
    // kUndated, the largest int, comes last.
    QMap<std::pair<QString, int>, SeasonFigures> figures;
    // Finds or creates the entry and fills in its identity fields on every call. The values are
    // the same each time for the same key.
    auto of = [&](const QString& id, int season) -> SeasonFigures& {
        SeasonFigures& entry = figures[{id, season}];
        entry.contestantID = id;
        entry.contestant = book.person(id).name();
        entry.season = season;
        entry.seasonName = seasonName(season, settings.seasonStartMonth);
        return entry;
    };
    for (const Score& score : book.scores) {
        SeasonFigures& season = of(score.contestantID, seasonOf(score.date, settings.seasonStartMonth));
        // One rounded amount feeds both the season total and the event type total, so the two
        // always agree to the cent.
        const qint64 cents = prizeCents(score.award);
        season.prizeCents += cents;
        ++season.events;
        takePlace(score.place, &season.bestPlace, &season.bestPlaceNumber);
        SeasonFigures::EventType& event = season.eventTypes[score.eventType];
        ++event.events;
        event.prizeCents += cents;
        takePlace(score.place, &event.bestPlace, &event.bestPlaceNumber);
        // Zero means no mark, so only positive points and times compete for the bests.
        if (score.points > 0 && (!event.bestPoints || score.points > *event.bestPoints))
            event.bestPoints = score.points;
        if (score.time > 0 && (!event.bestTime || score.time < *event.bestTime))
            event.bestTime = score.time;
    }
    // The memo category is fixed by the setting for the whole book.
    const QString memo = memoCategory(settings.vehicleCosts);
    for (const MoneyEntry& entry : book.money) {
        SeasonFigures& season = of(entry.contestantID, seasonOf(entry.date, settings.seasonStartMonth));
        season.hasMoneyEntries = true;
        SeasonFigures::Category& category = season.categories[entry.category];
        ++category.entries;
        category.cents += entry.cents;
        if (entry.category == kMileage) {
            season.miles += entry.miles;
            season.mileageCents += entry.cents;
        }
        if (entry.category == kFuel)
            season.fuelCents += entry.cents;
        if (entry.category == kEntryFees)
            season.entryFeeCents += entry.cents;
        // Each row is exactly one of income, the memo vehicle cost, or a counted cost. A memo row
        // adds only to its category and to its own mileage or fuel total, never to the net.
        if (isIncome(entry.category))
            season.incomeCents += entry.cents;
        else if (entry.category != memo)
            season.countedCostCents += entry.cents;
    }
    return figures.values();
}

// A horse's figures: its whole record, an event type's or a season's.
struct HorseLine {
    int runs = 0;
    int placings[4] = {0, 0, 0, 0};
    qint64 prizeCents = 0;
    // Times in thousandths and points in hundredths of their unit, as entered: averages are worked out exactly.
    QList<qint64> times;
    QList<qint64> points;
};

// One horse, gathered under its key. riderIDs holds ids rather than names, so two people of one
// name count as two riders. firstRun and lastRun come only from dated runs and stay invalid when
// there are none.
struct HorseFigures {
    QString key;
    QString name;
    // The most used spellings: more than one when they are used equally often.
    QStringList names;
    QSet<QString> riderIDs;
    QSet<QString> eventTypes;
    QDate firstRun;
    QDate lastRun;
    HorseLine all;
    QMap<QString, HorseLine> byEventType;
    QMap<int, HorseLine> bySeason;
};

// A run with an empty placing adds to runs and prize money but to no placing column. Marks become
// integers by rounding: 15.442 seconds gives 15442 thousandths, and 72.5 points gives 7250
// hundredths.
void addRun(HorseLine* line, const Score& score)
{
    ++line->runs;
    line->prizeCents += prizeCents(score.award);
    if (!score.place.trimmed().isEmpty()) {
        const std::optional<int> number = placeNumber(score.place);
        ++line->placings[number && *number >= 1 && *number <= 3 ? *number - 1 : 3];
    }
    if (score.time > 0)
        line->times.append(std::llround(score.time * 1000));
    if (score.points > 0)
        line->points.append(std::llround(score.points * 100));
}

// Gathers each horse's runs under its key and counts how often each trimmed spelling appears; the
// second loop then picks the name to display.
QList<HorseFigures> horseFigures(const Book& book, const BookSettings& settings)
{
    QMap<QString, HorseFigures> horses;
    QMap<QString, QMap<QString, int>> spellings;
    for (const Score& score : book.scores) {
        const QString key = horseKey(score.horse);
        if (key.isEmpty())
            continue;
        HorseFigures& horse = horses[key];
        horse.key = key;
        ++spellings[key][score.horse.trimmed()];
        horse.riderIDs.insert(score.contestantID);
        horse.eventTypes.insert(score.eventType);
        // Undated runs count in every line and in the undated season, but leave the first and last
        // run days alone.
        if (score.date.isValid()) {
            if (!horse.firstRun.isValid() || score.date < horse.firstRun)
                horse.firstRun = score.date;
            if (!horse.lastRun.isValid() || score.date > horse.lastRun)
                horse.lastRun = score.date;
        }
        addRun(&horse.all, score);
        addRun(&horse.byEventType[score.eventType], score);
        // The season key is seasonOf's value, so the undated line sorts after every year.
        addRun(&horse.bySeason[seasonOf(score.date, settings.seasonStartMonth)], score);
    }
    // Walks the spellings in QMap string order. A higher count resets the list and an equal count
    // joins it, so name is the first of the most used spellings in that order, and names holds
    // every tie.
    for (auto horse = horses.begin(); horse != horses.end(); ++horse) {
        int most = 0;
        for (auto spelling = spellings[horse.key()].cbegin(); spelling != spellings[horse.key()].cend(); ++spelling) {
            if (spelling.value() > most) {
                most = spelling.value();
                horse->name = spelling.key();
                horse->names.clear();
            }
            if (spelling.value() == most)
                horse->names.append(spelling.key());
        }
    }
    return horses.values();
}

// A contestant's bests in one event type.
struct BestMark {
    QString mark;
    // The run it came from; none when runs of equal mark, dated and undated, leave it open which holds it.
    const Score* run = nullptr;
};

// One contestant's bests in one event type. wins counts the runs whose placing number is 1.
struct PersonalBestFigures {
    QString contestantID;
    QString contestant;
    QString eventType;
    int wins = 0;
    // "Fastest Time", "Highest Points", "Biggest Cheque", "Best Placing", those there are, in that order.
    QList<std::pair<QString, BestMark>> lines;
};

// Of the runs with the best mark, the earliest; none when an undated run ties with a dated one.
BestMark bestOf(const QList<const Score*>& runs, const std::function<double(const Score&)>& value, bool lowest,
                const std::function<QString(const Score&)>& text)
{
    BestMark best;
    QList<const Score*> holders;
    double bestValue = 0;
    // One pass keeps the runs that share the best value so far: a better value starts the list
    // over, and an equal value joins it. With lowest set, smaller values win (times, placings);
    // otherwise larger ones win (points, cheques).
    for (const Score* run : runs) {
        const double v = value(*run);
        if (holders.isEmpty() || (lowest ? v < bestValue : v > bestValue)) {
            holders = {run};
            bestValue = v;
        } else if (v == bestValue) {
            holders.append(run);
        }
    }
    // With no runs the mark stays empty. Every caller passes a non-empty list.
    if (holders.isEmpty())
        return best;
    // Equal values print alike, so the first holder's text stands for all of them.
    best.mark = text(*holders.first());
    const bool undated =
        std::any_of(holders.cbegin(), holders.cend(), [](const Score* s) { return !s->date.isValid(); });
    const bool dated = std::any_of(holders.cbegin(), holders.cend(), [](const Score* s) { return s->date.isValid(); });
    if (undated && dated)
        return best;
    // With all holders dated or all undated, the earliest date wins and the lower score number
    // breaks a tie of dates. Undated runs all compare equal on date, so among them the lowest
    // number wins.
    best.run = *std::min_element(holders.cbegin(), holders.cend(), [](const Score* a, const Score* b) {
        return a->date != b->date ? a->date < b->date : a->number < b->number;
    });
    return best;
}

// Groups the runs by contestant id and event type (QMap order: id, then event type name). Each
// group gets up to four best lines, each drawn only from the runs that have that kind of mark.
QList<PersonalBestFigures> personalBestFigures(const Book& book)
{
    QMap<std::pair<QString, QString>, QList<const Score*>> runs;
    for (const Score& score : book.scores)
        runs[{score.contestantID, score.eventType}].append(&score);
    QList<PersonalBestFigures> bests;
    for (auto group = runs.cbegin(); group != runs.cend(); ++group) {
        PersonalBestFigures figures;
        figures.contestantID = group.key().first;
        figures.contestant = book.person(figures.contestantID).name();
        figures.eventType = group.key().second;
        QList<const Score*> timed;
        QList<const Score*> scored;
        QList<const Score*> paid;
        QList<const Score*> placed;
        for (const Score* run : group.value()) {
            if (run->time > 0)
                timed.append(run);
            if (run->points > 0)
                scored.append(run);
            // A cheque counts only when it rounds to at least one cent.
            if (prizeCents(run->award) > 0)
                paid.append(run);
            if (placeNumber(run->place))
                placed.append(run);
            // The optional compares equal only to a placing number of exactly 1, such as "1st";
            // "10th" gives 10 and is no win.
            if (placeNumber(run->place) == 1)
                ++figures.wins;
        }
        if (!timed.isEmpty())
            figures.lines.append(
                {QStringLiteral("Fastest Time"), bestOf(
                                                     timed, [](const Score& s) { return s.time; }, true,
                                                     [](const Score& s) { return QString::number(s.time, 'f', 3); })});
        if (!scored.isEmpty())
            figures.lines.append({QStringLiteral("Highest Points"),
                                  bestOf(
                                      scored, [](const Score& s) { return s.points; }, false,
                                      [](const Score& s) { return QString::number(s.points, 'f', 2); })});
        // Cheques compare by their cents as a double, so equal amounts in cents tie even when the
        // stored dollars differ in a third decimal. The mark prints as money text.
        if (!paid.isEmpty())
            figures.lines.append({QStringLiteral("Biggest Cheque"),
                                  bestOf(
                                      paid, [](const Score& s) { return double(prizeCents(s.award)); }, false,
                                      [](const Score& s) { return moneyText(prizeCents(s.award)); })});
        // The lowest placing number wins, and the mark prints as the trimmed placing text.
        if (!placed.isEmpty())
            figures.lines.append({QStringLiteral("Best Placing"),
                                  bestOf(
                                      placed, [](const Score& s) { return double(*placeNumber(s.place)); }, true,
                                      [](const Score& s) { return s.place.trimmed(); })});
        bests.append(figures);
    }
    return bests;
}

// ----------------------------------------------------------------------------------------------------------------
// Reading a report back from its PDF
// ----------------------------------------------------------------------------------------------------------------

struct PdfLine {
    int page = 0;
    QString text;
};

// The PDF's lines as pdftotext -layout gives them, blanks made single, with their page; without the page header
// (the program's name and the report's title) and footer ("Page 2 of 5").
QList<PdfLine> pdfLines(const QString& pdf)
{
    // Patterns for the page title line and the footer. The footer may stand alone or end a longer
    // line.
    static const QRegularExpression title(
        QStringLiteral("^(Season Money|Season Earnings|Horse Records|Personal Bests) - "));
    static const QRegularExpression footer(QStringLiteral("(^| )Page \\d+ of \\d+$"));
    QList<PdfLine> lines;
    // pdfPages gives one text per page. The page number kept with each line is 1-based.
    const QStringList pages = pdfPages(pdf);
    for (int page = 0; page < pages.size(); ++page) {
        for (const QString& line : pages.at(page).split(QLatin1Char('\n'))) {
            const QString text = line.simplified();
            // Empty lines, the program's name line, the report title and the page footer are
            // dropped, so only the report's own rows remain.
            if (text.isEmpty() || text == QLatin1String("Spurvane") || title.match(text).hasMatch() ||
                footer.match(text).hasMatch())
                continue;
            lines.append({page + 1, text});
        }
    }
    return lines;
}

// rodeo-report's PDF of the application folder, as the lines pdftotext -layout gives, blanks made single.
QList<PdfLine> reportLines(const QString& kind, const QString& applicationFolder, QString* error)
{
    // The scratch folder and the PDF in it are removed when the function returns, after pdfLines
    // has read them.
    QTemporaryDir scratch;
    const QString pdf = scratch.filePath(kind + QStringLiteral(".pdf"));
    QProcess tool;
    // The RODEO_REPORT macro names the tool, which is called with the report kind, the PDF to
    // write and the application folder.
    tool.start(QStringLiteral(RODEO_REPORT), {kind, pdf, applicationFolder});
    // Waits up to 180 seconds. A timeout, a crash or a non-zero exit code puts the tool's standard
    // error into the error and returns no lines.
    if (!tool.waitForFinished(180000) || tool.exitStatus() != QProcess::NormalExit || tool.exitCode() != 0) {
        *error = QStringLiteral("rodeo-report %1 failed: %2").arg(kind, QString::fromUtf8(tool.readAllStandardError()));
        return {};
    }
    const QList<PdfLine> lines = pdfLines(pdf);
    // A PDF with no text after filtering is an error too, even though the tool succeeded.
    if (lines.isEmpty())
        *error = QStringLiteral("rodeo-report %1 gave a PDF without text").arg(kind);
    return lines;
}

// Joins the lines for a failure message, adding a "---- page N" line wherever the page changes.
QString allText(const QList<PdfLine>& lines)
{
    QStringList texts;
    int page = 0;
    for (const PdfLine& line : lines) {
        if (line.page != page) {
            page = line.page;
            texts.append(QStringLiteral("---- page %1").arg(page));
        }
        texts.append(line.text);
    }
    return texts.join(QLatin1Char('\n'));
}

// A group of a report as printed: its heading (contestant and season, or horse, or contestant) and its lines.
struct PrintedBlock {
    QString key;
    int page = 0;
    QStringList lines;
    // The heading, the same as the block's before, opens a new page: the group's heading repeated, or the next of
    // two people of the same name (compareBlocks tries both).
    bool mayContinue = false;
};

// Splits the lines into blocks at every line the heading test recognises (it gives the block's key).
QList<PrintedBlock> blocks(const QList<PdfLine>& lines, const std::function<QString(int)>& headingAt,
                           const std::function<bool(const QString&)>& endsBlocks = {})
{
    // Lines before the first heading belong to no block, and neither do lines after endsBlocks
    // closes the open block. A heading equal to the previous block's key, seen on another page
    // while a block is open, is marked mayContinue: a horse heading on page 2 and again at the top
    // of page 3 gives a second block that may continue the first.
    QList<PrintedBlock> found;
    bool open = false;
    for (int i = 0; i < lines.size(); ++i) {
        if (endsBlocks && endsBlocks(lines.at(i).text))
            open = false;
        const QString key = headingAt(i);
        if (!key.isEmpty()) {
            const bool mayContinue =
                open && !found.isEmpty() && found.last().key == key && found.last().page != lines.at(i).page;
            found.append({key, lines.at(i).page, {}, mayContinue});
            open = true;
            continue;
        }
        if (open)
            found.last().lines.append(lines.at(i).text);
    }
    return found;
}

// The blocks of one key with the given ones among those that may continue the block before joined to it.
QList<PrintedBlock> joined(const QList<const PrintedBlock*>& blocks, const QList<int>& joins)
{
    // Index 0 never joins anything, and each index listed in joins appends its lines to the block
    // added last. Blocks 0, 1 and 2 with joins {2} give two blocks: 0, and 1 followed by 2's
    // lines.
    QList<PrintedBlock> result;
    for (int i = 0; i < blocks.size(); ++i) {
        if (!result.isEmpty() && joins.contains(i))
            result.last().lines += blocks.at(i)->lines;
        else
            result.append(*blocks.at(i));
    }
    return result;
}

// The amount of the memo line of the vehicle cost the net leaves out: a line that says "memo" and names that cost
// ("fuel" or "mileage") before the other one. Empty when there is no such line.
QString memoAmount(const QStringList& lines, VehicleCosts costs)
{
    // Takes the last word of the last line that says memo, holds a dollar sign and names the memo
    // cost before the other vehicle cost. Under the standard mileage rate, a line "Fuel memo, not
    // in net $120.00" gives "$120.00".
    const QString memo = memoCategory(costs);
    const QString other = costs == VehicleCosts::StandardMileageRate ? kMileage : kFuel;
    QString amount;
    for (const QString& line : lines) {
        const qsizetype named = line.indexOf(memo, 0, Qt::CaseInsensitive);
        const qsizetype otherNamed = line.indexOf(other, 0, Qt::CaseInsensitive);
        if (line.contains(QLatin1String("memo"), Qt::CaseInsensitive) && line.contains(QLatin1Char('$')) &&
            named >= 0 && (otherNamed < 0 || named < otherNamed))
            amount = line.section(QLatin1Char(' '), -1);
    }
    return amount;
}

// ----------------------------------------------------------------------------------------------------------------
// Comparing
// ----------------------------------------------------------------------------------------------------------------

// The figures compared and the ones that disagree, each named by report, block and figure.
class Comparison {
public:
    explicit Comparison(QString report) : m_report(std::move(report)) {}

    // Counts one figure and records it when the texts differ. A null printed text, meaning a
    // figure not found at all, shows as "(none)" so it can be told apart from an empty one.
    void figure(const QString& where, const QString& what, const QString& printed, const QString& reference)
    {
        ++m_compared;
        if (printed != reference)
            m_mismatches.append(
                QStringLiteral("%1, %2, %3: printed \"%4\", reference \"%5\"")
                    .arg(m_report, where, what, printed.isNull() ? QStringLiteral("(none)") : printed, reference));
    }
    // Records a structural problem, such as a missing or extra block, and counts it as a compared
    // figure so that it also raises the compared count.
    void problem(const QString& where, const QString& what)
    {
        ++m_compared;
        m_mismatches.append(QStringLiteral("%1, %2: %3").arg(m_report, where, what));
    }
    // Adds another comparison's count and mismatches to this one. compareBlocks uses it to keep
    // only the best trial's figures.
    void take(const Comparison& other)
    {
        m_compared += other.m_compared;
        m_mismatches += other.m_mismatches;
    }

    // A report whose figures were not found compares too few: that fails as well.
    void expectAtLeast(int figures) { m_least = figures; }
    int least() const { return m_least; }
    int compared() const { return m_compared; }
    const QStringList& mismatches() const { return m_mismatches; }
    QString report() const { return m_report; }

private:
    QString m_report;
    int m_compared = 0;
    // Until expectAtLeast is called, one compared figure is enough.
    int m_least = 1;
    QStringList m_mismatches;
};

// Pairs the reference blocks with the printed ones of the same key: two people of one name give two blocks of the
// same heading, so of the possible pairings the one that agrees best is compared.
template <class Reference>
void compareBlocks(Comparison& comparison, const QList<Reference>& references,
                   const std::function<QString(const Reference&)>& keyOf, const QList<PrintedBlock>& printed,
                   const std::function<void(Comparison&, const Reference&, const PrintedBlock&)>& compare,
                   const std::function<bool(const Reference&)>& mayBeLeftOut = {})
{
    // Groups both sides by key, keeping each side's order within a key.
    QMap<QString, QList<const Reference*>> referenceByKey;
    for (const Reference& reference : references)
        referenceByKey[keyOf(reference)].append(&reference);
    QMap<QString, QList<const PrintedBlock*>> printedByKey;
    for (const PrintedBlock& block : printed)
        printedByKey[block.key].append(&block);
    // A printed key without any reference block is one problem, whatever its number of blocks.
    for (auto entry = printedByKey.cbegin(); entry != printedByKey.cend(); ++entry)
        if (!referenceByKey.contains(entry.key()))
            comparison.problem(entry.key(), QStringLiteral("printed, but the reference has no such block"));
    for (auto entry = referenceByKey.cbegin(); entry != referenceByKey.cend(); ++entry) {
        QList<const Reference*> wanted = entry.value();
        // References may be left out only when their key prints no block at all. As soon as the
        // key prints any block, every reference of that key is wanted.
        if (mayBeLeftOut && !printedByKey.contains(entry.key()))
            wanted.removeIf([&](const Reference* reference) { return mayBeLeftOut(*reference); });
        const QList<const PrintedBlock*> printedBlocks = printedByKey.value(entry.key());
        if (wanted.isEmpty())
            continue;
        // Join the blocks whose heading may only repeat on a new page, as many as make the count right (every way).
        QList<int> mayJoin;
        // Index 0 opens the key's first block and can never continue one.
        for (int i = 1; i < printedBlocks.size(); ++i)
            if (printedBlocks.at(i)->mayContinue)
                mayJoin.append(i);
        QList<QList<PrintedBlock>> readings;
        // Tries every subset of the joinable blocks, 2 to the power of their number, and keeps the
        // readings whose block count equals the references' count. Two printed blocks of one key,
        // the second joinable, against one reference give the single reading with them joined.
        for (int subset = 0; subset < (1 << mayJoin.size()); ++subset) {
            QList<int> joins;
            for (int bit = 0; bit < mayJoin.size(); ++bit)
                if (subset & (1 << bit))
                    joins.append(mayJoin.at(bit));
            const QList<PrintedBlock> reading = joined(printedBlocks, joins);
            if (reading.size() == wanted.size())
                readings.append(reading);
        }
        // When no reading fits, the count mismatch is recorded; then everything joinable is joined
        // and compared as far as the shorter side goes. A key with no printed block at all records
        // "0 block(s) printed, the reference has 1" and compares nothing more.
        if (readings.isEmpty()) {
            const QList<PrintedBlock> all = joined(printedBlocks, mayJoin);
            comparison.problem(
                entry.key(),
                QStringLiteral("%1 block(s) printed, the reference has %2").arg(all.size()).arg(wanted.size()));
            if (all.isEmpty())
                continue;
            readings.append(all);
        }
        // Each reading is tried against every ordering of its printed blocks, comparing reference
        // i with the i-th block of that ordering. The trial with the fewest mismatches is kept,
        // the first one on a tie, and only its figures are counted.
        std::optional<Comparison> best;
        for (const QList<PrintedBlock>& got : readings) {
            // order starts sorted (0, 1, …), which next_permutation needs in order to visit every
            // ordering before it returns false.
            std::vector<int> order(static_cast<size_t>(got.size()));
            std::iota(order.begin(), order.end(), 0);
            do {
                Comparison trial(comparison.report());
                for (qsizetype i = 0; i < wanted.size() && i < got.size(); ++i)
                    compare(trial, *wanted.at(i), got.at(order[static_cast<size_t>(i)]));
                if (!best || trial.mismatches().size() < best->mismatches().size())
                    best = trial;
            } while (std::next_permutation(order.begin(), order.end()));
        }
        comparison.take(*best);
    }
}

// Whether two texts hold the same words, in whatever order a wrapped cell printed them.
bool sameWords(const QString& printed, const QString& expected)
{
    QStringList a = printed.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    QStringList b = expected.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    a.sort();
    b.sort();
    return a == b;
}

// The first line of the block that matches, with its captures; none when no line does.
std::optional<QRegularExpressionMatch> lineMatching(const PrintedBlock& block, const QRegularExpression& pattern)
{
    // Lines are tried in block order, so a repeated label further down is never seen.
    for (const QString& line : block.lines) {
        const QRegularExpressionMatch match = pattern.match(line);
        if (match.hasMatch())
            return match;
    }
    return std::nullopt;
}

QString captured(const std::optional<QRegularExpressionMatch>& match, int group)
{
    // Null when the line was not found. Comparison::figure then prints it as "(none)".
    return match ? match->captured(group) : QString();
}

// Money as printed: a dollar sign, digits with commas and two decimals, with parentheses around a
// negative. It forms one capture group.
const QString kMoneyPattern = QStringLiteral("(\\(?\\$[\\d,]+\\.\\d\\d\\)?)");
// A season name: a year, optionally followed by an en dash and two digits, or Undated. It forms
// one capture group.
const QString kSeasonPattern = QStringLiteral("(\\d{4}(?:\u2013\\d{2})?|Undated)");

// A contestant's seasons come oldest first and the undated last. Where two people share a name, the next one's
// blocks may start over after the first one's.
void checkSeasonOrder(Comparison& comparison, const QList<PrintedBlock>& printed, const QList<SeasonFigures>& reference,
                      int startMonth)
{
    // rankOfName turns a printed season name back into its season number; a name with no entry
    // gives 0. peopleOfName finds the names held by more than one contestant id.
    QMap<QString, int> rankOfName;
    QMap<QString, QSet<QString>> peopleOfName;
    for (const SeasonFigures& season : reference) {
        rankOfName.insert(season.seasonName, season.season);
        peopleOfName[season.contestant].insert(season.contestantID);
    }
    rankOfName.insert(seasonName(kUndated, startMonth), kUndated);
    // Only neighbouring blocks of the same name are checked. A repeated heading on a new page, and
    // any name held by more than one person, are skipped, because there the order cannot be tied
    // to one person.
    for (qsizetype i = 1; i < printed.size(); ++i) {
        const QString name = printed.at(i).key.section(QStringLiteral(" | "), 0, 0);
        if (printed.at(i).mayContinue || printed.at(i - 1).key.section(QStringLiteral(" | "), 0, 0) != name ||
            peopleOfName.value(name).size() > 1)
            continue;
        const int before = rankOfName.value(printed.at(i - 1).key.section(QStringLiteral(" | "), 1));
        const int after = rankOfName.value(printed.at(i).key.section(QStringLiteral(" | "), 1));
        // The rank must rise strictly: 2025 after 2024 passes, Undated (INT_MAX) after any year
        // passes, and a year after Undated fails.
        if (after <= before)
            comparison.problem(
                printed.at(i).key,
                QStringLiteral("printed after %1: seasons go oldest first, Undated last").arg(printed.at(i - 1).key));
    }
}

// A heading "Amy Adams Season 2025": the key "Amy Adams | 2025".
QString contestantSeasonHeading(const QList<PdfLine>& lines, int index)
{
    // The greedy name capture works because the season must end the line: "X Season 2025–26" gives
    // the name X and the season 2025–26.
    static const QRegularExpression heading(QStringLiteral("^(.+) Season ") + kSeasonPattern + QStringLiteral("$"));
    const QRegularExpressionMatch match = heading.match(lines.at(index).text);
    return match.hasMatch() ? match.captured(1) + QStringLiteral(" | ") + match.captured(2) : QString();
}

QString contestantSeasonKey(const SeasonFigures& figures)
{
    return figures.contestant + QStringLiteral(" | ") + figures.seasonName;
}

// Season Money has one block for each contestant season that must print, holding category lines
// and six total lines. An All Contestants summary page with each contestant's totals follows.
Comparison seasonMoneyComparison(const QList<PdfLine>& lines, const Book& book, const BookSettings& settings)
{
    const QList<SeasonFigures> reference = seasonFigures(book, settings);
    // The summary line closes the open block, so the summary rows never join the last season
    // block.
    const auto isSummary = [](const QString& text) { return text == QLatin1String("All Contestants"); };
    const QList<PrintedBlock> printed = blocks(
        lines, [&](int i) { return contestantSeasonHeading(lines, i); }, isSummary);

    Comparison comparison(QStringLiteral("Season Money"));
    // A category, its kind, its number of entries and its amount, e.g. "Lodging Cost 3 $412.50".
    // It is kept by category name as "Cost 3 $412.50".
    static const QRegularExpression categoryLine(QStringLiteral("^(.+) (Cost|Income|Memo) (\\d+) ") + kMoneyPattern +
                                                 QStringLiteral("$"));
    // The single word after a total label on a line of its own: "Net ($45.50)" gives "($45.50)".
    // The anchors keep "Income" from matching the Other Income category line.
    const auto footer = [](const PrintedBlock& block, const QString& label) {
        return captured(lineMatching(block, QRegularExpression(QStringLiteral("^") + QRegularExpression::escape(label) +
                                                               QStringLiteral(" (\\S+)$"))),
                        1);
    };
    compareBlocks<SeasonFigures>(
        comparison, reference, contestantSeasonKey, printed,
        [&](Comparison& check, const SeasonFigures& want, const PrintedBlock& got) {
            const QString where = contestantSeasonKey(want);
            QMap<QString, QString> categories;
            for (const QString& line : got.lines) {
                const QRegularExpressionMatch match = categoryLine.match(line);
                if (match.hasMatch())
                    categories.insert(match.captured(1), match.captured(2) + QLatin1Char(' ') + match.captured(3) +
                                                             QLatin1Char(' ') + match.captured(4));
            }
            const QString memo = memoCategory(settings.vehicleCosts);
            // Every category is checked, present or not. A category with no entries expects a null
            // text, so it must print no line at all.
            for (const QString& category : kCategories) {
                const auto entry = want.categories.constFind(category);
                QString kind = isIncome(category) ? QStringLiteral("Income") : QStringLiteral("Cost");
                // The cost left out of the net may say so in its kind.
                if (category == memo && categories.value(category).startsWith(QLatin1String("Memo ")))
                    kind = QStringLiteral("Memo");
                const QString expected =
                    entry == want.categories.cend()
                        ? QString()
                        : QStringLiteral("%1 %2 %3").arg(kind).arg(entry->entries).arg(moneyText(entry->cents));
                check.figure(where, category + QStringLiteral(" (kind, entries, amount)"), categories.value(category),
                             expected);
            }
            // Miles print as a whole number with US thousands separators, e.g. 1,234.
            check.figure(where, QStringLiteral("Miles"), footer(got, QStringLiteral("Miles")),
                         QLocale(QLocale::English, QLocale::UnitedStates).toString(want.miles));
            check.figure(where, QStringLiteral("Mileage Deduction"), footer(got, QStringLiteral("Mileage Deduction")),
                         moneyText(want.mileageCents));
            check.figure(where, QStringLiteral("Prize Money"), footer(got, QStringLiteral("Prize Money")),
                         moneyText(want.prizeCents));
            check.figure(where, QStringLiteral("Income"), footer(got, QStringLiteral("Income")),
                         moneyText(want.incomeCents));
            check.figure(where, QStringLiteral("Costs"), footer(got, QStringLiteral("Costs")),
                         moneyText(want.countedCostCents));
            check.figure(where, QStringLiteral("Net"), footer(got, QStringLiteral("Net")), moneyText(want.netCents()));
            // The vehicle cost left out of the net: on a memo line of its own, outside the figures.
            if (want.memoCents(settings.vehicleCosts) != 0)
                check.figure(where, memo + QStringLiteral(" memo line (outside the net)"),
                             memoAmount(got.lines, settings.vehicleCosts),
                             moneyText(want.memoCents(settings.vehicleCosts)));
        },
        // A season of scores without prize money or money entries may have no block.
        [](const SeasonFigures& figures) { return !figures.hasMoneyEntries && figures.prizeCents == 0; });

    // The summary page: each contestant's prize money, income, costs and net, and the total.
    struct Totals {
        QString contestant;
        qint64 prize = 0, income = 0, costs = 0, net = 0;
    };
    QMap<QString, Totals> byContestant;
    Totals total{QStringLiteral("Total")};
    // Sums every season into its contestant id and into the grand total. Net is summed season by
    // season, which equals the summed prize plus income less costs.
    for (const SeasonFigures& season : reference) {
        Totals& person = byContestant[season.contestantID];
        person.contestant = season.contestant;
        for (Totals* sum : {&person, &total}) {
            sum->prize += season.prizeCents;
            sum->income += season.incomeCents;
            sum->costs += season.countedCostCents;
            sum->net += season.netCents();
        }
    }
    QList<Totals> summaryReference = byContestant.values();
    summaryReference.append(total);
    // The index of the first All Contestants line, or lines.size() when there is none, which
    // leaves both summary loops empty.
    const qsizetype summaryStart =
        std::find_if(lines.cbegin(), lines.cend(), [&](const PdfLine& line) { return isSummary(line.text); }) -
        lines.cbegin();
    // A name followed by four money amounts: prize money, income, costs and net.
    static const QRegularExpression summaryLine(QStringLiteral("^(.+) ") + kMoneyPattern + QLatin1Char(' ') +
                                                kMoneyPattern + QLatin1Char(' ') + kMoneyPattern + QLatin1Char(' ') +
                                                kMoneyPattern + QStringLiteral("$"));
    QList<PrintedBlock> summaryRows;
    for (qsizetype i = summaryStart; i < lines.size(); ++i) {
        const QRegularExpressionMatch match = summaryLine.match(lines.at(i).text);
        if (match.hasMatch())
            summaryRows.append({match.captured(1),
                                lines.at(i).page,
                                {match.captured(2), match.captured(3), match.captured(4), match.captured(5)}});
    }
    Comparison summary(QStringLiteral("Season Money summary"));
    if (summaryStart >= lines.size())
        summary.problem(QStringLiteral("All Contestants"), QStringLiteral("no summary page"));
    compareBlocks<Totals>(
        summary, summaryReference, [](const Totals& totals) { return totals.contestant; }, summaryRows,
        [](Comparison& check, const Totals& want, const PrintedBlock& got) {
            const QStringList names = {QStringLiteral("Prize Money"), QStringLiteral("Income"), QStringLiteral("Costs"),
                                       QStringLiteral("Net")};
            const qint64 cents[] = {want.prize, want.income, want.costs, want.net};
            for (int i = 0; i < 4; ++i)
                check.figure(want.contestant, names.at(i), got.lines.value(i), moneyText(cents[i]));
        });
    // The memo of the vehicle cost left out, added up over every contestant.
    qint64 memoTotal = 0;
    for (const SeasonFigures& season : reference)
        memoTotal += season.memoCents(settings.vehicleCosts);
    // The memo total is searched for anywhere from the summary line to the end.
    QStringList summaryLines;
    for (qsizetype i = summaryStart; i < lines.size(); ++i)
        summaryLines.append(lines.at(i).text);
    if (memoTotal != 0)
        summary.figure(QStringLiteral("All Contestants"),
                       memoCategory(settings.vehicleCosts) + QStringLiteral(" memo line (outside the totals)"),
                       memoAmount(summaryLines, settings.vehicleCosts), moneyText(memoTotal));
    comparison.take(summary);
    checkSeasonOrder(comparison, printed, reference, settings.seasonStartMonth);
    // Every category and the six lines under them, for each block that must be there.
    comparison.expectAtLeast(static_cast<int>(std::count_if(reference.cbegin(), reference.cend(),
                                                            [](const SeasonFigures& figures) {
                                                                return figures.hasMoneyEntries ||
                                                                       figures.prizeCents != 0;
                                                            })) *
                             static_cast<int>(kCategories.size() + 6));
    return comparison;
}

// Season Earnings has one block per contestant and season, with three figure lines and one line
// per event type, then grand totals under All Contestants. Every season block must print: no
// reference is allowed to be left out.
Comparison seasonEarningsComparison(const QList<PdfLine>& lines, const Book& book, const BookSettings& settings)
{
    const QList<SeasonFigures> reference = seasonFigures(book, settings);
    // startsWith, because the grand total's first line carries figures after the label.
    const auto isGrandTotal = [](const QString& text) { return text.startsWith(QLatin1String("All Contestants")); };
    const QList<PrintedBlock> printed = blocks(
        lines, [&](int i) { return contestantSeasonHeading(lines, i); }, isGrandTotal);

    Comparison comparison(QStringLiteral("Season Earnings"));
    // Events, prize money and best placing; the placing may be empty when the season has no
    // numbered placing.
    static const QRegularExpression figuresLine(QStringLiteral("^Events (\\d+) Prize Money ") + kMoneyPattern +
                                                QStringLiteral(" Best Placing ?(.*)$"));
    // The counted vehicle cost is named on the line, so the name is captured and checked along
    // with its amount.
    static const QRegularExpression moneyLine(QStringLiteral("^Other Income ") + kMoneyPattern +
                                              QStringLiteral(" Entry Fees ") + kMoneyPattern +
                                              QStringLiteral(" (Mileage|Fuel) ") + kMoneyPattern + QStringLiteral("$"));
    static const QRegularExpression netLine(QStringLiteral("^Other Costs ") + kMoneyPattern + QStringLiteral(" Net ") +
                                            kMoneyPattern + QStringLiteral("$"));
    compareBlocks<SeasonFigures>(
        comparison, reference, contestantSeasonKey, printed,
        [&](Comparison& check, const SeasonFigures& want, const PrintedBlock& got) {
            const QString where = contestantSeasonKey(want);
            const auto figures = lineMatching(got, figuresLine);
            check.figure(where, QStringLiteral("Events"), captured(figures, 1), QString::number(want.events));
            check.figure(where, QStringLiteral("Prize Money"), captured(figures, 2), moneyText(want.prizeCents));
            check.figure(where, QStringLiteral("Best Placing"), captured(figures, 3).trimmed(), want.bestPlace);
            const auto money = lineMatching(got, moneyLine);
            check.figure(where, QStringLiteral("Other Income"), captured(money, 1), moneyText(want.incomeCents));
            check.figure(where, QStringLiteral("Entry Fees"), captured(money, 2), moneyText(want.entryFeeCents));
            // The vehicle cost the net counts, by its name: the mileage deduction or the fuel.
            const QString counted = settings.vehicleCosts == VehicleCosts::StandardMileageRate ? kMileage : kFuel;
            const qint64 vehicleCounted = want.countedVehicleCents(settings.vehicleCosts);
            check.figure(where, QStringLiteral("vehicle cost counted"),
                         money ? captured(money, 3) + QLatin1Char(' ') + captured(money, 4) : QString(),
                         counted + QLatin1Char(' ') + moneyText(vehicleCounted));
            // Other Costs is what the net counts beyond entry fees and the counted vehicle cost.
            // Counted costs of $900.00, with $300.00 of entry fees and $250.00 of mileage, leave
            // $350.00.
            check.figure(where, QStringLiteral("Other Costs"), captured(lineMatching(got, netLine), 1),
                         moneyText(want.countedCostCents - want.entryFeeCents - vehicleCounted));
            if (want.memoCents(settings.vehicleCosts) != 0)
                check.figure(
                    where, memoCategory(settings.vehicleCosts) + QStringLiteral(" memo line (outside the net)"),
                    memoAmount(got.lines, settings.vehicleCosts), moneyText(want.memoCents(settings.vehicleCosts)));
            check.figure(where, QStringLiteral("Net"), captured(lineMatching(got, netLine), 2),
                         moneyText(want.netCents()));
            // One line per event type: events, prize money, best placing, best points, best time.
            for (const QString& eventType : kEventTypes) {
                // The last line starting with the event type name and a space is taken. An event
                // type that the season lacks must print no such line.
                QString printedLine;
                for (const QString& line : got.lines)
                    if (line.startsWith(eventType + QLatin1Char(' ')))
                        printedLine = line.mid(eventType.size() + 1);
                const auto entry = want.eventTypes.constFind(eventType);
                QString expected;
                if (entry != want.eventTypes.cend()) {
                    // Events and prize money always; then the best placing, best points and best
                    // time, each only when there is one.
                    QStringList parts = {QString::number(entry->events), moneyText(entry->prizeCents)};
                    if (!entry->bestPlace.isEmpty())
                        parts.append(entry->bestPlace);
                    if (entry->bestPoints)
                        parts.append(QString::number(*entry->bestPoints, 'f', 2));
                    if (entry->bestTime)
                        parts.append(QString::number(*entry->bestTime, 'f', 3));
                    expected = parts.join(QLatin1Char(' '));
                }
                check.figure(where, eventType + QStringLiteral(" (events, prize money, best placing, best mark)"),
                             printedLine, expected);
            }
        });

    // The grand totals under the last group.
    int events = 0;
    qint64 prize = 0, income = 0, costs = 0, net = 0, memo = 0;
    for (const SeasonFigures& season : reference) {
        memo += season.memoCents(settings.vehicleCosts);
        events += season.events;
        prize += season.prizeCents;
        income += season.incomeCents;
        costs += season.countedCostCents;
        net += season.netCents();
    }
    QStringList grand;
    bool inGrand = false;
    // Every line from the first All Contestants line to the end makes up the grand total block.
    for (const PdfLine& line : lines) {
        inGrand = inGrand || isGrandTotal(line.text);
        if (inGrand)
            grand.append(line.text);
    }
    const PrintedBlock grandBlock{QStringLiteral("All Contestants"), 0, grand};
    const auto firstLine = lineMatching(grandBlock, QRegularExpression(QStringLiteral("^All Contestants Events (\\d+) "
                                                                                      "Prize Money ") +
                                                                       kMoneyPattern + QStringLiteral("$")));
    const auto secondLine =
        lineMatching(grandBlock, QRegularExpression(QStringLiteral("^Other Income ") + kMoneyPattern +
                                                    QStringLiteral(" Costs ") + kMoneyPattern + QStringLiteral("$")));
    const auto netTotal =
        lineMatching(grandBlock, QRegularExpression(QStringLiteral("^Net ") + kMoneyPattern + QStringLiteral("$")));
    const QString where = QStringLiteral("All Contestants");
    comparison.figure(where, QStringLiteral("Events"), captured(firstLine, 1), QString::number(events));
    comparison.figure(where, QStringLiteral("Prize Money"), captured(firstLine, 2), moneyText(prize));
    comparison.figure(where, QStringLiteral("Other Income"), captured(secondLine, 1), moneyText(income));
    comparison.figure(where, QStringLiteral("Costs"), captured(secondLine, 2), moneyText(costs));
    comparison.figure(where, QStringLiteral("Net"), captured(netTotal, 1), moneyText(net));
    if (memo != 0)
        comparison.figure(where,
                          memoCategory(settings.vehicleCosts) + QStringLiteral(" memo line (outside the totals)"),
                          memoAmount(grand, settings.vehicleCosts), moneyText(memo));
    checkSeasonOrder(comparison, printed, reference, settings.seasonStartMonth);
    // Each season of the reference must yield at least ten figures.
    comparison.expectAtLeast(static_cast<int>(reference.size()) * 10);
    return comparison;
}

// Horse Records has one block per horse, headed by its name over a First Run line, with lines for
// all runs, each event type and each season.
Comparison horseRecordsComparison(const QList<PdfLine>& lines, const Book& book, const BookSettings& settings)
{
    const QList<HorseFigures> reference = horseFigures(book, settings);
    // The horse's name is the line above "First Run ...".
    const QList<PrintedBlock> printed = blocks(lines, [&](int i) {
        return i + 1 < lines.size() && lines.at(i + 1).text.startsWith(QLatin1String("First Run"))
                   ? horseKey(lines.at(i).text)
                   : QString();
    });
    // The heading text exactly as printed, by key, for checking the spelling. A later heading of
    // the same key overwrites it.
    QMap<QString, QString> printedNames;
    for (int i = 0; i + 1 < lines.size(); ++i)
        if (lines.at(i + 1).text.startsWith(QLatin1String("First Run")))
            printedNames.insert(horseKey(lines.at(i).text), lines.at(i).text);

    Comparison comparison(QStringLiteral("Horse Records"));
    compareBlocks<HorseFigures>(
        comparison, reference, [](const HorseFigures& horse) { return horse.key; }, printed,
        [&](Comparison& check, const HorseFigures& want, const PrintedBlock& got) {
            const QString where = want.name;
            const QString printedName = printedNames.value(want.key);
            // Any of the equally most used spellings passes. Otherwise the expected text lists all
            // of them joined with " or ".
            check.figure(where, QStringLiteral("name (its most used spelling)"), printedName,
                         want.names.contains(printedName) ? printedName : want.names.join(QStringLiteral(" or ")));
            // For a horse with no dated run both days are empty, and simplified leaves "First Run
            // Last Run".
            check.figure(where, QStringLiteral("First Run, Last Run"),
                         captured(lineMatching(got, QRegularExpression(QStringLiteral("^(First Run.*)$"))), 1),
                         QStringLiteral("First Run %1 Last Run %2")
                             .arg(dayText(want.firstRun), dayText(want.lastRun))
                             .simplified());
            QStringList eventTypes = want.eventTypes.values();
            eventTypes.sort();
            check.figure(where, QStringLiteral("Event Types"),
                         captured(lineMatching(got, QRegularExpression(QStringLiteral("^Event Types (.*)$"))), 1),
                         eventTypes.join(QStringLiteral(", ")));
            // Rider names come from the ids' current names, sorted. Two people of one name put
            // that name in twice.
            QStringList riders;
            for (const QString& id : want.riderIDs)
                riders.append(book.person(id).name());
            riders.sort();
            check.figure(where, QStringLiteral("Riders"),
                         captured(lineMatching(got, QRegularExpression(QStringLiteral("^Riders (.*)$"))), 1),
                         riders.join(QStringLiteral(", ")));

            // The expected line after its label: runs; with marks, the best and the average of
            // times and then of points, each only when there are any; the four placing counts; and
            // prize money. Times of 15.442 and 15.443 sum to 30885 thousandths, giving an average
            // of (61770 + 2) / 4 = 15443, printed as 15.443.
            const auto lineText = [](const HorseLine& line, bool withMarks) {
                QStringList parts = {QString::number(line.runs)};
                for (const QList<qint64>* values : {&line.times, &line.points}) {
                    if (!withMarks || values->isEmpty())
                        continue;
                    const bool times = values == &line.times;
                    qint64 best = values->first();
                    qint64 sum = 0;
                    for (const qint64 value : *values) {
                        best = times ? std::min(best, value) : std::max(best, value);
                        sum += value;
                    }
                    // The average rounded half away from zero (every value is above 0).
                    const qint64 count = values->size();
                    const qint64 average = (2 * sum + count) / (2 * count);
                    parts << fixed(best, times ? 3 : 2) << fixed(average, times ? 3 : 2);
                }
                for (const int count : line.placings)
                    parts << QString::number(count);
                parts << moneyText(line.prizeCents);
                return parts.join(QLatin1Char(' '));
            };
            // The text after the label on the last line that starts with the label and a space, or
            // null when there is none.
            const auto printedLine = [&](const QString& name) {
                QString found;
                for (const QString& line : got.lines)
                    if (line.startsWith(name + QLatin1Char(' ')))
                        found = line.mid(name.size() + 1);
                return found;
            };
            check.figure(where, QStringLiteral("All Runs"), printedLine(QStringLiteral("All Runs")),
                         lineText(want.all, false));
            for (const QString& eventType : kEventTypes)
                check.figure(where, eventType, printedLine(eventType),
                             want.byEventType.contains(eventType) ? lineText(want.byEventType.value(eventType), true)
                                                                  : QString());
            // Each reference season is looked up as "Season " plus its name.
            for (auto season = want.bySeason.cbegin(); season != want.bySeason.cend(); ++season) {
                const QString name = QStringLiteral("Season ") + seasonName(season.key(), settings.seasonStartMonth);
                // The undated line may go by "Undated" alone.
                QString printed = printedLine(name);
                if (printed.isNull() && season.key() == kUndated)
                    printed = printedLine(seasonName(kUndated, settings.seasonStartMonth));
                check.figure(where, name, printed, lineText(season.value(), false));
            }
            // Oldest first, the undated last (QMap orders kUndated after every year).
            QStringList printedSeasons;
            // Only the first two words, "Season" and the season name, are kept from each printed
            // season line.
            for (const QString& line : got.lines)
                if (line.startsWith(QLatin1String("Season ")))
                    printedSeasons.append(line.section(QLatin1Char(' '), 0, 1));
                else if (line.startsWith(QLatin1String("Undated ")))
                    printedSeasons.append(QStringLiteral("Season Undated"));
            QStringList wantedSeasons;
            for (auto season = want.bySeason.cbegin(); season != want.bySeason.cend(); ++season)
                wantedSeasons.append(QStringLiteral("Season ") + seasonName(season.key(), settings.seasonStartMonth));
            check.figure(where, QStringLiteral("season lines in order"), printedSeasons.join(QStringLiteral(", ")),
                         wantedSeasons.join(QStringLiteral(", ")));
        });
    comparison.expectAtLeast(static_cast<int>(reference.size()) * 10);
    return comparison;
}

// Personal Bests has one block per contestant, headed by the name over the column headings. For
// each event type it holds a wins count and up to four best lines.
Comparison personalBestsComparison(const QList<PdfLine>& lines, const Book& book, const BookSettings&)
{
    const QList<PersonalBestFigures> reference = personalBestFigures(book);
    // The column heading line as printed after blanks are made single. The line above it names the
    // block.
    const QString headings = QStringLiteral("Event Type Wins Best Mark Date City Horse");
    // The contestant's name is the line above the column headings.
    const QList<PrintedBlock> printed = blocks(lines, [&](int i) {
        return i + 1 < lines.size() && lines.at(i + 1).text == headings ? lines.at(i).text : QString();
    });
    // The reference by contestant: one block per person, event types in name order.
    struct PersonBests {
        QString contestant;
        QList<const PersonalBestFigures*> eventTypes;
    };
    // Keyed by id, so values() returns the people in id order, each with the event types in name
    // order.
    QMap<QString, PersonBests> byPerson;
    for (const PersonalBestFigures& figures : reference) {
        byPerson[figures.contestantID].contestant = figures.contestant;
        byPerson[figures.contestantID].eventTypes.append(&figures);
    }
    // An optional event type and wins prefix, e.g. "Barrel Racing 12 Fastest Time 14.123 …", then
    // the kind of best and the rest of the row. The lazy name capture stops at the first number
    // that is followed by a kind.
    static const QRegularExpression markLine(
        QStringLiteral("^(?:(.+?) (\\d+) )?(Fastest Time|Highest Points|Biggest Cheque|Best Placing) (.*)$"));
    Comparison comparison(QStringLiteral("Personal Bests"));
    compareBlocks<PersonBests>(
        comparison, byPerson.values(), [](const PersonBests& person) { return person.contestant; }, printed,
        [&](Comparison& check, const PersonBests& want, const PrintedBlock& got) {
            // The printed lines by event type and kind of best; the event type and wins open each event type.
            // A cell too narrow for its text goes on over the next line ("28 Aug" over "2024", "Saddle Bronc" over
            // "Riding"): such a line's words belong to the row above.
            QMap<QString, QString> printedMarks;
            QMap<QString, QString> printedWins;
            QString eventType;
            QString markKey;
            QString eventTypeRest;
            for (const QString& line : got.lines) {
                // A repeated column heading, as at the top of a new page, ends the row being
                // continued, so its words cannot run into the next page's rows.
                if (line == headings) {
                    markKey.clear();
                    continue;
                }
                const QRegularExpressionMatch match = markLine.match(line);
                if (!match.hasMatch()) {
                    // A line that names an event type without a best kind still opens that type
                    // and gives its wins.
                    bool opensEventType = false;
                    for (const QString& name : kEventTypes) {
                        if (line.startsWith(name + QLatin1Char(' '))) {
                            printedWins.insert(name, line.mid(name.size() + 1));
                            opensEventType = true;
                        }
                    }
                    // An unmatched line that comes before any best row is ignored.
                    if (opensEventType || markKey.isEmpty())
                        continue;
                    QString words = line;
                    // The remainder of a wrapped event type name heads the first continuation
                    // line. It is cut off, so only the row's own words are appended.
                    if (!eventTypeRest.isEmpty() && words.startsWith(eventTypeRest)) {
                        words = words.mid(eventTypeRest.size()).trimmed();
                        eventTypeRest.clear();
                    }
                    if (!words.isEmpty())
                        printedMarks[markKey] += QLatin1Char(' ') + words;
                    continue;
                }
                // A row with the prefix opens its event type. A shortened name that begins a
                // longer type name, such as "Saddle Bronc", is taken as that type, and its
                // remainder, "Riding", is stripped from the next continued line.
                if (!match.captured(1).isEmpty()) {
                    eventType = match.captured(1);
                    eventTypeRest.clear();
                    for (const QString& name : kEventTypes) {
                        if (eventType != name && name.startsWith(eventType + QLatin1Char(' '))) {
                            eventTypeRest = name.mid(eventType.size() + 1);
                            eventType = name;
                        }
                    }
                    printedWins.insert(eventType, match.captured(2));
                }
                // Later rows without the prefix belong to the event type opened last.
                markKey = eventType + QStringLiteral(" / ") + match.captured(3);
                printedMarks.insert(markKey, match.captured(4));
            }
            for (const PersonalBestFigures* figures : want.eventTypes) {
                const QString where = QStringLiteral("%1 (%2)").arg(want.contestant, figures->contestantID);
                check.figure(where, figures->eventType + QStringLiteral(" wins"), printedWins.value(figures->eventType),
                             QString::number(figures->wins));
                for (const auto& [kind, best] : figures->lines) {
                    const QString what = figures->eventType + QStringLiteral(" / ") + kind;
                    const QString got = printedMarks.value(what);
                    if (!best.run) {
                        // Equal marks dated and undated: the mark only.
                        check.figure(where, what + QStringLiteral(" (mark)"), got.section(QLatin1Char(' '), 0, 0),
                                     best.mark.section(QLatin1Char(' '), 0, 0));
                        continue;
                    }
                    // Mark, day, city and trimmed horse. simplified drops the gaps that an undated
                    // day or a missing horse leaves.
                    const QString expected =
                        QStringList({best.mark, dayText(best.run->date), best.run->city, best.run->horse.trimmed()})
                            .join(QLatin1Char(' '))
                            .simplified();
                    // The printed words are accepted in any order, because wrapped cells come back
                    // in reading order rather than in column order.
                    check.figure(where, what + QStringLiteral(" (mark, day, city, horse)"),
                                 sameWords(got, expected) ? expected : got, expected);
                }
                // A kind of best that the reference lacks for this event type must not be printed
                // at all.
                for (const QString& kind : {QStringLiteral("Fastest Time"), QStringLiteral("Highest Points"),
                                            QStringLiteral("Biggest Cheque"), QStringLiteral("Best Placing")}) {
                    const bool expected = std::any_of(figures->lines.cbegin(), figures->lines.cend(),
                                                      [&](const auto& line) { return line.first == kind; });
                    const QString what = figures->eventType + QStringLiteral(" / ") + kind;
                    if (!expected && printedMarks.contains(what))
                        check.figure(where, what, printedMarks.value(what), QString());
                }
            }
        });
    // The wins and every best of each event type.
    int figures = 0;
    // One win figure per event type plus one figure per best line.
    for (const PersonalBestFigures& bests : reference)
        figures += 1 + static_cast<int>(bests.lines.size());
    comparison.expectAtLeast(figures);
    return comparison;
}

// The book's rows of one season only: what a report window shows when that season is picked.
Book onlySeason(const Book& book, int season, int startMonth)
{
    // Every person is kept even without rows in the season, so book.person resolves each id.
    Book part;
    part.people = book.people;
    for (const Score& score : book.scores)
        if (seasonOf(score.date, startMonth) == season)
            part.scores.append(score);
    for (const MoneyEntry& entry : book.money)
        if (seasonOf(entry.date, startMonth) == season)
            part.money.append(entry);
    return part;
}

// Which rows give a report its seasons.
enum class SeasonsOf { ScoresAndMoney, Scores, ScoresWithAHorse };

// The seasons the rows fall in: newest first, undated last.
QList<int> seasonsOf(const Book& book, int startMonth, SeasonsOf rows)
{
    // ScoresWithAHorse uses only scores whose horse keys non-empty, Scores uses every score, and
    // ScoresAndMoney uses both tables.
    QSet<int> seasons;
    for (const Score& score : book.scores)
        if (rows != SeasonsOf::ScoresWithAHorse || !horseKey(score.horse).isEmpty())
            seasons.insert(seasonOf(score.date, startMonth));
    if (rows == SeasonsOf::ScoresAndMoney)
        for (const MoneyEntry& entry : book.money)
            seasons.insert(seasonOf(entry.date, startMonth));
    QList<int> newestFirst = seasons.values();
    // Undated goes after every year, and years go newest first: {2024, Undated, 2026} sorts to
    // 2026, 2024, Undated.
    std::sort(newestFirst.begin(), newestFirst.end(), [](int a, int b) {
        if (a == kUndated || b == kUndated)
            return b == kUndated && a != kUndated;
        return a > b;
    });
    return newestFirst;
}

// Every mismatch on a line of its own; the PDF's text too when something is wrong.
void expectAgreement(const Comparison& comparison, const QList<PdfLine>& lines)
{
    // Two separate expectations, so a report that printed too little fails even when everything it
    // did print agrees.
    EXPECT_GE(comparison.compared(), comparison.least()) << "too few figures found to compare";
    EXPECT_TRUE(comparison.mismatches().isEmpty())
        << comparison.mismatches().size() << " of " << comparison.compared() << " figures disagree:\n"
        << comparison.mismatches().join(QLatin1Char('\n')).toStdString() << "\n\nThe report's text:\n"
        << allText(lines).toStdString();
}

// One report as both rodeo-report and the report windows know it. seasons says which rows decide
// the window's season picker, and compare builds the reference and checks the printed lines.
struct ReportKind {
    // rodeo-report's name of the report, the menu command and the window's object name.
    const char* tool;
    const char* menu;
    const char* window;
    SeasonsOf seasons;
    Comparison (*compare)(const QList<PdfLine>&, const Book&, const BookSettings&);
};

// The four reports, looked up by tool name in compareReport and all walked through in the window
// test.
const ReportKind kReports[] = {
    {"money", "mnuReportsSeasonMoney", "rptSeasonMoney", SeasonsOf::ScoresAndMoney, &seasonMoneyComparison},
    {"earnings", "mnuReportsSeasonEarnings", "rptSeasonEarnings", SeasonsOf::ScoresAndMoney, &seasonEarningsComparison},
    {"horses", "mnuReportsHorseRecords", "rptHorseRecords", SeasonsOf::ScoresWithAHorse, &horseRecordsComparison},
    {"bests", "mnuReportsPersonalBests", "rptPersonalBests", SeasonsOf::Scores, &personalBestsComparison},
};

// The book in a fresh application folder of its own, and rodeo-report's PDF of it.
class ReferenceFiguresTest : public ::testing::TestWithParam<BookSettings> {
protected:
    // Each case writes a fresh generated book, with the case's settings, to events/rodeo.mdb
    // inside its own folder.
    void SetUp() override
    {
        ASSERT_TRUE(m_folder.isValid());
        m_book = generateBook();
        const QString error = writeBook(m_book, m_folder.filePath(QStringLiteral("events/rodeo.mdb")), GetParam());
        ASSERT_TRUE(error.isEmpty()) << error.toStdString();
    }

    // Runs the named report through rodeo-report and compares it. A tool name that is not in
    // kReports compares nothing.
    void compareReport(const char* tool)
    {
        for (const ReportKind& kind : kReports) {
            if (qstrcmp(kind.tool, tool) != 0)
                continue;
            QString error;
            const QList<PdfLine> lines = reportLines(QLatin1String(tool), m_folder.path(), &error);
            ASSERT_TRUE(error.isEmpty()) << error.toStdString();
            expectAgreement(kind.compare(lines, m_book, GetParam()), lines);
        }
    }

    TempAppFolder m_folder;
    Book m_book;
};

// The same book behind the program's own report windows, one season picked after the other.
class ReferenceSeasonPagesTest : public ProgramTest, public ::testing::WithParamInterface<BookSettings> {
protected:
    void TearDown() override
    {
        ReportWindows::releaseDataSource();
        ProgramTest::TearDown();
    }
};

} // namespace

// Checks that the generator really produces the rows the other tests rely on, and pins the
// helpers' rounding, money text and season arithmetic by example.
TEST(ReferenceBookTest, TheGeneratedBookHoldsEveryAwkwardRow)
{
    const Book book = generateBook();
    EXPECT_GE(book.scores.size(), 350);
    EXPECT_GE(book.money.size(), 150);
    auto countScores = [&](const std::function<bool(const Score&)>& test) {
        return std::count_if(book.scores.cbegin(), book.scores.cend(), test);
    };
    auto countMoney = [&](const std::function<bool(const MoneyEntry&)>& test) {
        return std::count_if(book.money.cbegin(), book.money.cend(), test);
    };
    // Each boundary day must appear in both tables.
    for (const QDate& day : kBoundaryDays) {
        EXPECT_GT(countScores([&](const Score& s) { return s.date == day; }), 0) << day.toString().toStdString();
        EXPECT_GT(countMoney([&](const MoneyEntry& m) { return m.date == day; }), 0) << day.toString().toStdString();
    }
    EXPECT_GT(countScores([](const Score& s) { return s.dateForm == DateForm::Null; }), 3);
    EXPECT_GT(countScores([](const Score& s) { return s.dateForm == DateForm::EmptyText; }), 3);
    EXPECT_GT(countMoney([](const MoneyEntry& m) { return m.dateForm == DateForm::Null; }), 0);
    EXPECT_GT(countMoney([](const MoneyEntry& m) { return m.dateForm == DateForm::EmptyText; }), 0);
    for (const QString& category : kCategories)
        EXPECT_GT(countMoney([&](const MoneyEntry& m) { return m.category == category; }), 2) << category.toStdString();
    // The old name survives in more than five scores and more than three money rows.
    EXPECT_GT(countScores([](const Score& s) { return s.storedName == QLatin1String("Lacey Brandt"); }), 5);
    EXPECT_GT(countMoney([](const MoneyEntry& m) { return m.storedName == QLatin1String("Lacey Brandt"); }), 3);
    for (const char* spelling : {" Blue ", "blue", "BLUE", "Blue"})
        EXPECT_GT(countScores([&](const Score& s) { return s.horse == QLatin1String(spelling); }), 0) << spelling;
    QSet<QString> blueEvents;
    for (const Score& score : book.scores)
        if (horseKey(score.horse) == QLatin1String("blue"))
            blueEvents.insert(score.eventType);
    EXPECT_TRUE(blueEvents.contains(kBarrels) && blueEvents.contains(kBreakaway));
    // More than two cheques above $100,000 have cents that are not zero.
    EXPECT_GT(countScores([](const Score& s) { return s.award > 100000 && prizeCents(s.award) % 100 != 0; }), 2);
    // The reference rounds the stored value: half a cent goes away from zero, a value stored just below half a cent
    // (1.005) goes down.
    EXPECT_EQ(prizeCents(1.005), 100);
    EXPECT_EQ(prizeCents(-0.125), -13);
    EXPECT_EQ(prizeCents(0.125), 13);
    EXPECT_EQ(prizeCents(123456.78), 12345678);
    EXPECT_EQ(prizeCents(1234567.89), 123456789);
    EXPECT_EQ(moneyText(-4550), QStringLiteral("($45.50)"));
    // More than a billion dollars, with each group of three digits separated.
    EXPECT_EQ(moneyText(100000047642), QStringLiteral("$1,000,000,476.42"));
    EXPECT_EQ(seasonName(2025, 10), QStringLiteral("2025\u201326"));
    EXPECT_EQ(seasonName(2099, 10), QStringLiteral("2099\u201300"));
    EXPECT_EQ(seasonOf(QDate(2025, 9, 30), 10), 2024);
    EXPECT_EQ(seasonOf(QDate(2025, 10, 1), 10), 2025);
}

// Checks that the rows were stored as generated: the undated rows of each form, an exact award, an
// untrimmed horse name, the schema version and the row counts.
TEST_P(ReferenceFiguresTest, TheBookIsStoredAsGenerated)
{
    Connection connection(m_folder.filePath(QStringLiteral("events/rodeo.mdb")), DatabasePassword::read());
    ASSERT_TRUE(connection.open());
    // -1 when the query gives no row, so a failed query never equals a real count.
    const auto count = [&](const QString& sql) {
        RecordSetPtr rows;
        EXPECT_TRUE(connection.execute(sql, {}, &rows)) << sql.toStdString();
        return rows && !rows->isEmpty() ? rows->value(0, 0).toLongLong() : -1;
    };
    // Counts rows of either list by date form. The list is taken as auto, so scores and money
    // share this one counter.
    const auto generated = [&](auto list, DateForm form) {
        return static_cast<qint64>(
            std::count_if(list.cbegin(), list.cend(), [&](const auto& row) { return row.dateForm == form; }));
    };
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM tblScores WHERE EventDate IS NULL")),
              generated(m_book.scores, DateForm::Null));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM tblScores WHERE EventDate = ''")),
              generated(m_book.scores, DateForm::EmptyText));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM tblMoney WHERE EntryDate IS NULL")),
              generated(m_book.money, DateForm::Null));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM tblMoney WHERE EntryDate = ''")),
              generated(m_book.money, DateForm::EmptyText));
    // An exact REAL comparison: the stored double equals the literal's double.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM tblScores WHERE AwardAmount = 123456.78")), 1);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM tblScores WHERE Horse = ' Blue '")),
              std::count_if(m_book.scores.cbegin(), m_book.scores.cend(),
                            [](const Score& score) { return score.horse == QLatin1String(" Blue "); }));
    // A book of the version the program makes: no upgrade step runs over the rows written here.
    EXPECT_EQ(count(QStringLiteral("PRAGMA user_version")), DatabaseSchema::kCurrentVersion);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM tblScores")), m_book.scores.size());
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM tblMoney")), m_book.money.size());
}

TEST_P(ReferenceFiguresTest, SeasonMoney)
{
    compareReport("money");
}

TEST_P(ReferenceFiguresTest, SeasonEarnings)
{
    compareReport("earnings");
}

TEST_P(ReferenceFiguresTest, HorseRecords)
{
    compareReport("horses");
}

TEST_P(ReferenceFiguresTest, PersonalBests)
{
    compareReport("bests");
}

// Picks every season in each report window and compares that season's PDF with the reference built
// from only that season's rows. The picker must offer exactly the seasons of the rows that the
// report uses.
TEST_P(ReferenceSeasonPagesTest, EachSeasonPickedInTheReportWindowsHoldsThatSeasonsFigures)
{
    const BookSettings settings = GetParam();
    const Book book = generateBook();
    const QString error = writeBook(book, env->appFolder().filePath(QStringLiteral("events/rodeo.mdb")), settings);
    ASSERT_TRUE(error.isEmpty()) << error.toStdString();
    frmMain window;
    QTemporaryDir scratch;
    for (const ReportKind& kind : kReports) {
        SCOPED_TRACE(kind.window);
        // Triggering the menu action opens the report window, which is then found by its object
        // name.
        window.findChild<QAction*>(QLatin1String(kind.menu))->trigger();
        auto* report = window.findChild<ReportWindow*>(QLatin1String(kind.window));
        ASSERT_TRUE(report);
        QComboBox* picker = nullptr;
        // The season picker is the combo box whose accessible name is Season; if there are
        // several, the last one wins.
        for (QComboBox* box : report->findChildren<QComboBox*>())
            if (box->accessibleName() == QLatin1String("Season"))
                picker = box;
        ASSERT_TRUE(picker);
        // The picker offers every season of the book, newest first and the undated last, and all of them.
        QStringList offered;
        for (int index = 0; index < picker->count(); ++index)
            if (picker->itemText(index) != QLatin1String("All Seasons"))
                offered.append(picker->itemText(index));
        QStringList expected;
        const QList<int> seasons = seasonsOf(book, settings.seasonStartMonth, kind.seasons);
        for (const int season : seasons)
            expected.append(seasonName(season, settings.seasonStartMonth));
        EXPECT_EQ(offered.join(QStringLiteral(", ")).toStdString(), expected.join(QStringLiteral(", ")).toStdString())
            << "the seasons offered by the picker";
        EXPECT_NE(picker->findText(QStringLiteral("All Seasons")), -1);
        for (const int season : seasons) {
            const QString name = seasonName(season, settings.seasonStartMonth);
            SCOPED_TRACE(name.toStdString());
            const int index = picker->findText(name);
            // A season the picker lacks is skipped here; the comparison of offered seasons above
            // has already failed for it.
            if (index < 0)
                continue;
            picker->setCurrentIndex(index);
            // The file name carries the tool and the picker index, so each season's PDF is a file
            // of its own.
            const QString pdf = scratch.filePath(QStringLiteral("%1-%2.pdf").arg(QLatin1String(kind.tool)).arg(index));
            QString writeError;
            ASSERT_TRUE(report->document().writePdf(pdf, &writeError)) << writeError.toStdString();
            const QList<PdfLine> lines = pdfLines(pdf);
            // The expected figures come from onlySeason's rows, so Season Money's summary totals
            // and every per-block figure cover that season alone.
            expectAgreement(kind.compare(lines, onlySeason(book, season, settings.seasonStartMonth), settings), lines);
        }
    }
}

// Both suites run under the same three settings and name their cases with settingsName.
INSTANTIATE_TEST_SUITE_P(SeasonStartsAndVehicleCosts, ReferenceFiguresTest, ::testing::ValuesIn(kBookSettings),
                         settingsName);
INSTANTIATE_TEST_SUITE_P(SeasonStartsAndVehicleCosts, ReferenceSeasonPagesTest, ::testing::ValuesIn(kBookSettings),
                         settingsName);
