// rodeo-demo-data [application folder]: fills the application folder's database with a season of made-up rodeo
// records through the data library in that folder: the owner, a dozen contestants, their scores and times at
// sixteen rodeos with prizes, horses, partners and notes, their entry fees, travel costs and sponsors, two dozen
// address book entries, and entries for rodeos in every status: run (linked to their scores and fees), drawn out,
// turned out, rained out, entered and planned. The same records come out on every run. A database that already
// holds records is left alone.
#include "DatabasePassword.h"
#include "DatabaseSchema.h"
#include "RodeoFactory.h"
#include "ToolArguments.h"
#include "_rodeo.h"

#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QLibrary>
#include <QSet>

#include <cstdio>
#include <memory>
#include <random>

namespace {
// Reports on stderr with the tool's prefix and gives main its exit code 1.
int fail(const QString& message)
{
    std::fprintf(stderr, "rodeo-demo-data: %s\n", qPrintable(message));
    return 1;
}

// The next identifier from a Fetch operation's highest counter, as the add forms make it.
QString nextIdentifier(const RecordSetPtr& highest, const QString& prefix)
{
    // A missing or empty result counts as 0, so the first identifier is the prefix plus 1, e.g.
    // "C-1"; a highest value of 12 gives "C-13". Each add reads the counter afresh just before it.
    const qlonglong value = highest && !highest->isEmpty() ? highest->value(0, 0).toLongLong() : 0;
    return prefix + QString::number(value + 1);
}

// One event: whether it is judged in points or timed, and the range from which a counted score or
// time is drawn.
struct EventKind {
    const char* name;
    bool points;
    double low;
    double high;
};

// Contestants refer to these by index, so entries must keep their positions; the first three are
// points events, the rest timed.
const EventKind kEvents[] = {
    {"Bareback Riding", true, 71, 89},
    {"Saddle Bronc Riding", true, 70, 90},
    {"Bull Riding", true, 72, 92},
    {"Tie-Down Roping", false, 7.4, 12.5},
    {"Steer Wrestling", false, 3.4, 7.2},
    {"Team Roping - Heading", false, 4.1, 9.0},
    {"Team Roping - Heeling", false, 4.1, 9.0},
    {"Barrel Racing", false, 14.7, 17.6},
    {"Breakaway Roping", false, 2.0, 4.1},
    {"Goat Tying", false, 6.7, 9.6},
    {"Pole Bending", false, 19.4, 23.0},
};

// Horse and partner may be empty: addScore uses the horse only for timed events and the partner
// only for team roping and steer wrestling.
struct Contestant {
    const char* first;
    const char* middle;
    const char* last;
    const char* city;
    const char* state;
    QList<int> events; // indexes into kEvents
    const char* horse;
    const char* partner;
};

// Positions matter: m_contestantIDs follows this order, addRunEntries takes the first four,
// addEntries the other eight, and addTravel gives every third one from the first a sponsorship.
const QList<Contestant> kContestants = {
    {"Wade", "J", "Harlan", "Stephenville", "TX", {2}, "", ""},
    {"Jessa", "", "Corbin", "Weatherford", "TX", {7, 8}, "Dash For Cash", ""},
    {"Tully", "R", "Ashford", "Hermiston", "OR", {1}, "", ""},
    {"Cody", "", "Ramsey", "Lipan", "TX", {3, 5}, "Hondo", "Luke Brannigan"},
    {"Luke", "A", "Brannigan", "Stephenville", "TX", {6}, "Blue Duck", "Cody Ramsey"},
    {"Kasey", "", "Dunmore", "Gillette", "WY", {7, 9}, "Frenchy", ""},
    {"Rhett", "M", "Calloway", "Sheridan", "WY", {4}, "Boomer", "Hank Pruett"},
    {"Sadie", "", "Whitlock", "Ellensburg", "WA", {8, 10}, "Pepper", ""},
    {"Boone", "T", "McCready", "Miles City", "MT", {0}, "", ""},
    {"Mateo", "", "Salas", "Visalia", "CA", {2, 0}, "", ""},
    {"Hank", "L", "Pruett", "Dillon", "MT", {4, 3}, "Scooter", "Rhett Calloway"},
    {"Lacey", "", "Tolliver", "Guthrie", "OK", {7}, "Sugar Pine", ""},
};

struct Rodeo {
    QDate date;
    const char* city;
};

// The rodeo held in a city, as the entries name it.
QString rodeoName(const QString& city)
{
    // Takes the text before the first comma: "Reno, NV" gives "Reno Pro Rodeo", and a city without
    // a comma is used whole.
    return city.section(QLatin1Char(','), 0, 0) + QStringLiteral(" Pro Rodeo");
}

// addMileageRates stores these two rates and addMoney picks between them against the same date, so
// both agree on every mileage entry.
const QDate kRateChange(2026, 7, 1);
constexpr qint32 kRateBefore = 655;
constexpr qint32 kRateFrom = 700;

const QList<Rodeo> kRodeos = {
    {QDate(2026, 3, 7), "Tucson, AZ"},      {QDate(2026, 3, 21), "San Angelo, TX"},
    {QDate(2026, 4, 4), "Red Bluff, CA"},   {QDate(2026, 4, 18), "Clovis, CA"},
    {QDate(2026, 5, 2), "Guymon, OK"},      {QDate(2026, 5, 30), "Reno, NV"},
    {QDate(2026, 6, 13), "Greeley, CO"},    {QDate(2026, 6, 27), "Prescott, AZ"},
    {QDate(2026, 7, 3), "Cody, WY"},        {QDate(2026, 7, 11), "Salinas, CA"},
    {QDate(2026, 7, 25), "Cheyenne, WY"},   {QDate(2026, 8, 8), "Caldwell, ID"},
    {QDate(2026, 8, 22), "Ellensburg, WA"}, {QDate(2026, 9, 5), "Walla Walla, WA"},
    {QDate(2026, 9, 12), "Pendleton, OR"},  {QDate(2026, 9, 26), "Omak, WA"},
};

const QStringList kStock = {QStringLiteral("Smoke Signal"), QStringLiteral("Red Rocket"),
                            QStringLiteral("Cat Scratch"),  QStringLiteral("Widow's Peak"),
                            QStringLiteral("Dirty Jacket"), QStringLiteral("Copper Kettle"),
                            QStringLiteral("Night Train"),  QStringLiteral("Lonesome Dove")};
const QStringList kPlaces = {QStringLiteral("1st"), QStringLiteral("2nd"), QStringLiteral("3rd"),
                             QStringLiteral("4th"), QStringLiteral("5th"), QStringLiteral("6th")};
// Parallel to kPlaces: first place takes the whole purse, sixth place 15 per cent of it.
const double kPrizeShare[] = {1.0, 0.78, 0.58, 0.42, 0.27, 0.15};
// Three of the seven entries are empty, so a counted run carries no note about three times in
// seven.
const QStringList kGoodNotes = {QStringLiteral("Drew well, clean run."),
                                QStringLiteral("Fast start out of the box."),
                                QStringLiteral("Wet arena, held on."),
                                QStringLiteral("Short round on Sunday."),
                                QString(),
                                QString(),
                                QString()};

class DemoSeason {
public:
    explicit DemoSeason(_rodeo& data) : m_data(data) {}

    bool addOwner();
    bool addContestants();
    bool addScores();
    bool addAddresses();
    bool addTravel();
    bool addEntries();
    int scores() const { return m_scores; }
    int entries() const { return m_entries; }
    int moneyEntries() const { return m_moneyEntries; }

private:
    bool addScore(const Contestant& who, const QString& contestantID, const EventKind& event, const Rodeo& rodeo);
    bool addMileageRates();
    bool addMoney(const QString& contestant, const QString& contestantID, const QString& category, qint64 cents,
                  qint32 miles, const QDate& date, const char* city, const QString& scoreID, const QString& notes,
                  const QString& purpose = QString());
    bool addRunEntries();
    bool addEntry(_rodeo::EntryRow* entry);
    bool addEntryMoney(const _rodeo::EntryRow& entry, _rodeo::EntryMoney kind, const QString& category, qint64 cents,
                       const QDate& date, const QString& notes);
    double between(double low, double high) { return std::uniform_real_distribution<double>(low, high)(m_random); }
    // upTo(count) draws from 0 to count minus 1; count must be positive.
    int upTo(int count) { return std::uniform_int_distribution<int>(0, count - 1)(m_random); }

    _rodeo& m_data;
    // A fixed seed makes every run draw the same numbers, but only while the steps draw in the
    // same order; adding, removing or reordering a draw changes every record after it.
    std::mt19937 m_random{2026};
    // Identifiers of kContestants by position, filled by addContestants and needed by every later
    // step.
    QStringList m_contestantIDs;
    int m_scores = 0;
    int m_moneyEntries = 0;
    int m_entries = 0;
};

bool DemoSeason::addOwner()
{
    // An owner already saved is kept, so the demo owner never replaces it.
    const RecordSetPtr owner = m_data.LoadConfig();
    if (owner && !owner->isEmpty())
        return true;
    return m_data.AddConfig({QStringLiteral("Casey"), QString(), QStringLiteral("Morrow"),
                             QStringLiteral("410 Canyon Trail"), QString(), QStringLiteral("Amarillo"),
                             QStringLiteral("TX"), QStringLiteral("USA"), QStringLiteral("806-555-0147"),
                             QStringLiteral("casey.morrow@example.com"), QStringLiteral("@caseyropes"), QString(),
                             QStringLiteral("caseymorrowrodeo"), QStringLiteral("www.example.com/morrow"),
                             QStringLiteral("Casey Morrow"), QString(), QString()});
}

bool DemoSeason::addContestants()
{
    for (const Contestant& who : kContestants) {
        const QString id = nextIdentifier(m_data.FetchContestantID(), QStringLiteral("C-"));
        const QString first = QLatin1String(who.first);
        const QString last = QLatin1String(who.last);
        // The phone number counts from 10 by position, padded to two digits, so the first
        // contestant's ends in 10 and the twelfth's in 21. Position 12 is the identifier and 13
        // the full name.
        const QStringList text = {first,
                                  QLatin1String(who.middle),
                                  last,
                                  QStringLiteral("%1 Ranch Road %2").arg(100 + upTo(800)).arg(upTo(9) + 1),
                                  QString(),
                                  QLatin1String(who.city),
                                  QLatin1String(who.state),
                                  QStringLiteral("USA"),
                                  QStringLiteral("555-01%1").arg(10 + m_contestantIDs.size(), 2, 10, QLatin1Char('0')),
                                  QStringLiteral("@%1%2").arg(first.toLower(), last.toLower()),
                                  QString(),
                                  QString(),
                                  id,
                                  first + QLatin1Char(' ') + last};
        if (!m_data.AddContestant(text).toBool())
            return false;
        // Appended only after a successful add, so positions stay aligned with kContestants.
        m_contestantIDs.append(id);
    }
    return true;
}

bool DemoSeason::addScore(const Contestant& who, const QString& contestantID, const EventKind& event,
                          const Rodeo& rodeo)
{
    // Now and then a ride or run that did not count: no score, no time.
    const bool counted = upTo(12) != 0;
    // An uncounted run keeps result 0 and is given place 99 below, so it never places.
    const double result = counted ? between(event.low, event.high) : 0;
    // The better the result, the likelier a placing: high points, low times.
    const double quality = event.points ? (result - event.low) / (event.high - event.low)
                                        : (event.high - result) / (event.high - event.low);
    // Worked example: a bull ride of 90 has quality (90-72)/20 = 0.9. Then 0.1 × 9 = 0.9, plus
    // jitter in [-1.5, 1.5), gives -0.6 to 2.4, which truncates toward zero to place 0, 1 or 2. A
    // quality of 0 gives 7 to 10, which never places.
    const int place = counted ? static_cast<int>((1.0 - quality) * 9 + between(-1.5, 1.5)) : 99;
    // Only places 0 to 5 index kPlaces and kPrizeShare; anything outside pays nothing.
    const bool placed = place >= 0 && place < kPlaces.size();
    // 1500 to 4250 in steps of 250.
    const double purse = 1500 + 250 * upTo(12);
    // Purse times share in cents, rounded: a purse of 2000 at second place gives 2000 × 0.78 × 100
    // = 156000.
    const qint64 prizeCents = placed ? std::llround(purse * kPrizeShare[place] * 100) : 0;

    QStringList text(12);
    text[0] = QLatin1String(who.first) + QLatin1Char(' ') + QLatin1String(who.last);
    text[1] = QLatin1String(event.name);
    text[2] = QLatin1String(rodeo.city);
    text[3] = event.points ? kStock.at(upTo(kStock.size())) : QString();
    text[4] = placed ? kPlaces.at(place) : QString();
    // A buckle goes to about one win in three.
    text[5] = placed && place == 0 && upTo(3) == 0 ? QStringLiteral("Champion buckle") : QString();
    text[6] = event.points ? QString() : QLatin1String(who.horse);
    text[7] = QString(event.name).startsWith(QLatin1String("Team Roping")) ||
                      QString(event.name) == QLatin1String("Steer Wrestling")
                  ? QLatin1String(who.partner)
                  : QString();
    text[8] = counted ? kGoodNotes.at(upTo(kGoodNotes.size()))
                      : (event.points ? QStringLiteral("Bucked off before the whistle.")
                                      : QStringLiteral("No time: missed the catch."));
    text[9] = event.points ? QStringLiteral("Points") : QStringLiteral("Time");
    text[10] = nextIdentifier(m_data.FetchScoreID(), QStringLiteral("S-"));
    text[11] = contestantID;
    // Points are rounded to halves (84.37 becomes 84.5) and times to hundredths; the other value
    // stays 0, matching the kind written at position 9.
    const float points = event.points ? static_cast<float>(std::round(result * 2) / 2) : 0.0f;
    const float time = event.points ? 0.0f : static_cast<float>(std::round(result * 100) / 100);
    if (!m_data.AddScoreExact(text, points, time, prizeCents, QDateTime(rodeo.date, QTime(0, 0))))
        return false;
    ++m_scores;
    // Every run pays its entry fee a week or two ahead, whether it counted or not.
    const qint64 fee = 15000 + 2500 * upTo(5);
    // The fee is 15000 to 25000 cents in steps of 2500, dated 7 to 14 days before the rodeo. It is
    // tied to the new score through text[10], which is how addRunEntries later finds it through
    // LoadScoreMoney.
    return addMoney(text[0], contestantID, QStringLiteral("Entry Fees"), fee, 0, rodeo.date.addDays(-7 - upTo(8)),
                    rodeo.city, text[10], {});
}

bool DemoSeason::addMoney(const QString& contestant, const QString& contestantID, const QString& category, qint64 cents,
                          qint32 miles, const QDate& date, const char* city, const QString& scoreID,
                          const QString& notes, const QString& purpose)
{
    // Position 3 links a score, 5 is the new identifier, 6 the contestant's identifier and 7 the
    // purpose.
    QStringList text(9);
    text[0] = contestant;
    text[1] = category;
    text[2] = QLatin1String(city);
    text[3] = scoreID;
    text[4] = notes;
    text[5] = nextIdentifier(m_data.FetchMoneyID(), QStringLiteral("M-"));
    text[6] = contestantID;
    text[7] = purpose;
    // The unit is written only for mileage entries.
    text[8] = miles > 0 ? QStringLiteral("mi") : QString();
    // Mileage at the rate in force on the day (see addMileageRates), in tenths of a cent a mile.
    const qint32 rate = date < kRateChange ? kRateBefore : kRateFrom;
    // Mileage ignores cents: the rate is in tenths of a cent, so adding 5 and dividing by 10
    // rounds to the nearest cent. For example, 300 miles at 655 give (196500 + 5) / 10 = 19650.
    // Other entries keep the given amount and pass 0 miles and rate 0.
    const qint64 amount = miles > 0 ? (miles * qint64(rate) + 5) / 10 : cents;
    if (!m_data.AddMoney(text, amount, miles, miles > 0 ? rate : 0, QDateTime(date, QTime(0, 0))))
        return false;
    ++m_moneyEntries;
    return true;
}

// The standard mileage rate changed on 1 July, in the middle of the season, as it did in 2022.
bool DemoSeason::addMileageRates()
{
    // Start dates and rates pair by position: kRateBefore from an early first date, kRateFrom from
    // kRateChange.
    return m_data.SaveMileageRates({QDate(100, 1, 1), kRateChange}, {kRateBefore, kRateFrom});
}

// The road between rodeos: mileage (its purpose the rodeo) and a motel for each rodeo a contestant went to, fuel for
// the rig, the vet and the farrier now and then, the association card, and a sponsor for some.
bool DemoSeason::addTravel()
{
    // The rates are saved before any mileage entry is written.
    if (!addMileageRates())
        return false;
    const RecordSetPtr scores = m_data.LoadScores();
    if (!scores)
        return false;
    // One trip per contestant and day: a contestant with two events at the same rodeo pays mileage
    // and lodging once.
    QSet<QString> trips;
    for (scores->moveFirst(); !scores->isEOF(); scores->moveNext()) {
        const QString id = scores->field(QStringLiteral("ContestantID")).toString();
        const QDate date = scores->field(QStringLiteral("EventDate")).toDateTime().date();
        const QString city = scores->field(QStringLiteral("City")).toString();
        const QString key = id + QLatin1Char('|') + date.toString(Qt::ISODate);
        if (trips.contains(key))
            continue;
        trips.insert(key);
        const QString name = scores->field(QStringLiteral("Contestant")).toString();
        // The bytes must stay alive through the addMoney calls below, which take the city as a
        // char pointer.
        const QByteArray cityText = city.toUtf8();
        // 180 to 740 miles, and lodging of 8900 to 13900 cents; the purpose names the rodeo
        // through rodeoName.
        if (!addMoney(name, id, QStringLiteral("Mileage"), 0, 180 + 40 * upTo(15), date, cityText.constData(), {}, {},
                      QStringLiteral("Rodeo: ") + rodeoName(city)) ||
            !addMoney(name, id, QStringLiteral("Lodging"), 8900 + 1000 * upTo(6), 0, date, cityText.constData(), {},
                      {}))
            return false;
        // Fuel on about one trip in three, 6000 to 10500 cents.
        if (upTo(3) == 0 && !addMoney(name, id, QStringLiteral("Fuel"), 6000 + 500 * upTo(10), 0, date,
                                      cityText.constData(), {}, QStringLiteral("Diesel for the rig")))
            return false;
    }
    // Contestant-wide money with an empty city: the same association card for all, a random vet
    // and farrier bill, and a sponsorship for positions 0, 3, 6 and 9.
    for (int c = 0; c < m_contestantIDs.size(); ++c) {
        const Contestant& who = kContestants.at(c);
        const QString name = QLatin1String(who.first) + QLatin1Char(' ') + QLatin1String(who.last);
        const QString id = m_contestantIDs.at(c);
        if (!addMoney(name, id, QStringLiteral("Memberships & Permits"), 37500, 0, QDate(2026, 1, 15), "", {},
                      QStringLiteral("Association card")) ||
            !addMoney(name, id, QStringLiteral("Vet & Farrier"), 8500 + 1500 * upTo(6), 0, QDate(2026, 5, 12), "", {},
                      {}))
            return false;
        if (c % 3 == 0 && !addMoney(name, id, QStringLiteral("Sponsorship"), 250000, 0, QDate(2026, 2, 1), "", {},
                                    QStringLiteral("Feed store sponsor")))
            return false;
    }
    return true;
}

// An entry for a contestant, given the next identifier of the table's counter as the add form gives it.
bool DemoSeason::addEntry(_rodeo::EntryRow* entry)
{
    // The identifier is set on the caller's row, so after the call the row carries it for
    // addEntryMoney.
    entry->entryID = nextIdentifier(m_data.FetchEntryID(), QStringLiteral("E-"));
    if (!m_data.AddEntry(*entry))
        return false;
    ++m_entries;
    return true;
}

bool DemoSeason::addEntryMoney(const _rodeo::EntryRow& entry, _rodeo::EntryMoney kind, const QString& category,
                               qint64 cents, const QDate& date, const QString& notes)
{
    // 0 contestant, 1 category, 2 city, 3 score, 4 notes, 5 identifier, 6 contestant identifier.
    const QStringList text{entry.contestant,  category, entry.city,
                           entry.scoreID,     notes,    nextIdentifier(m_data.FetchMoneyID(), QStringLiteral("M-")),
                           entry.contestantID};
    // Counted with the money entries, so the printed total includes the fees, fines and refunds of
    // entries.
    if (!m_data.AddEntryMoney(entry.entryID, kind, text, cents, QDateTime(date, QTime(0, 0))))
        return false;
    ++m_moneyEntries;
    return true;
}

// The first runs of a few contestants, entered beforehand: each entry ran, and names its score and the entry fee
// already paid for it.
bool DemoSeason::addRunEntries()
{
    const RecordSetPtr scores = m_data.LoadScores();
    if (!scores)
        return false;
    QHash<QString, int> perContestant;
    for (scores->moveFirst(); !scores->isEOF(); scores->moveNext()) {
        const QString contestantID = scores->field(QStringLiteral("ContestantID")).toString();
        // Only the first four contestants, at most three entries each, in the order LoadScores
        // returns.
        if (m_contestantIDs.indexOf(contestantID) >= 4 || perContestant.value(contestantID) >= 3)
            continue;
        ++perContestant[contestantID];
        const QString scoreID = scores->field(QStringLiteral("ScoreID")).toString();
        const QDateTime day = scores->field(QStringLiteral("EventDate")).toDateTime();
        // The score's first money row is taken as its fee: column 0 as the identifier, column 3 as
        // the amount.
        const RecordSetPtr fees = m_data.LoadScoreMoney(scoreID);
        _rodeo::EntryRow entry;
        entry.contestantID = contestantID;
        entry.contestant = scores->field(QStringLiteral("Contestant")).toString();
        entry.city = scores->field(QStringLiteral("City")).toString();
        entry.rodeo = rodeoName(entry.city);
        entry.associations = QStringLiteral("PRCA");
        entry.eventType = scores->field(QStringLiteral("EventType")).toString();
        entry.entriesOpen = day.addDays(-28);
        // Score dates are midnight, so these seconds give 17:00 two weeks ahead and a 19:00
        // performance on the day.
        entry.entriesClose = day.addDays(-14).addSecs(17 * 3600);
        entry.performance = day.addSecs(19 * 3600);
        // The count is raised before it is read, so a contestant's first entry is "Perf 2" and the
        // third "Perf 4".
        entry.draw = QStringLiteral("Perf %1").arg(1 + perContestant.value(contestantID));
        entry.horse = scores->field(QStringLiteral("Horse")).toString();
        entry.partner = scores->field(QStringLiteral("Partner")).toString();
        entry.status = QStringLiteral("Ran");
        entry.scoreID = scoreID;
        if (fees && !fees->isEmpty()) {
            entry.feeMoneyID = fees->value(0, 0).toString();
            entry.feeCents = fees->value(0, 3).toLongLong();
        }
        if (!addEntry(&entry))
            return false;
    }
    return true;
}

// Entries in every status: those that ran, one drawn out with a fine for the missed call-back, one turned out, one
// rained out with its fee refunded, and the winter's rodeos ahead, entered (fee paid) or only planned.
bool DemoSeason::addEntries()
{
    // Run entries come first; they need the scores and fees that addScores wrote.
    if (!addRunEntries())
        return false;
    struct Planned {
        const char* rodeo;
        const char* city;
        QDate performance;
        const char* status;
        qint64 feeCents;
        bool slack;
        qint64 fineCents;
    };
    // Each row's status decides its money below: Planned pays nothing, the rest pay the fee, Drawn
    // out also pays a fine, and Cancelled also gets a refund.
    const QList<Planned> planned = {
        {"Guymon Pioneer Days", "Guymon, OK", QDate(2026, 5, 3), "Drawn out", 17500, false, 5000},
        {"Greeley Stampede", "Greeley, CO", QDate(2026, 6, 28), "Turned out", 22500, true, 0},
        {"Walla Walla Frontier Days", "Walla Walla, WA", QDate(2026, 9, 6), "Cancelled", 20000, false, 0},
        {"National Western", "Denver, CO", QDate(2027, 1, 16), "Entered", 27500, false, 0},
        {"Fort Worth Stock Show", "Fort Worth, TX", QDate(2027, 1, 30), "Entered", 30000, true, 0},
        {"San Antonio Stock Show", "San Antonio, TX", QDate(2027, 2, 13), "Planned", 32500, false, 0},
        {"Houston Livestock Show", "Houston, TX", QDate(2027, 3, 6), "Planned", 35000, false, 0},
        {"Tucson Rodeo", "Tucson, AZ", QDate(2027, 2, 20), "Planned", 20000, true, 0},
    };
    for (int p = 0; p < planned.size(); ++p) {
        const Planned& rodeo = planned.at(p);
        // 4 + p % 8 walks contestants 4 to 11, so each of the eight rows goes to a different one,
        // entered in that contestant's first event.
        const int c = 4 + p % (kContestants.size() - 4);
        const Contestant& who = kContestants.at(c);
        const EventKind& event = kEvents[who.events.first()];
        _rodeo::EntryRow entry;
        entry.contestantID = m_contestantIDs.at(c);
        entry.contestant = QLatin1String(who.first) + QLatin1Char(' ') + QLatin1String(who.last);
        entry.rodeo = QLatin1String(rodeo.rodeo);
        entry.city = QLatin1String(rodeo.city);
        // Only barrel racing lists a second association.
        entry.associations = QString(event.name) == QLatin1String("Barrel Racing") ? QStringLiteral("PRCA, WPRA")
                                                                                   : QStringLiteral("PRCA");
        entry.eventType = QLatin1String(event.name);
        // Counted back from the performance: entries open 35 days ahead at 8:00, close 21 days
        // ahead at 17:00, and the deadline is 3 days ahead at noon. Slack runs at 8:00, other
        // performances at 19:30.
        entry.entriesOpen = QDateTime(rodeo.performance.addDays(-35), QTime(8, 0));
        entry.entriesClose = QDateTime(rodeo.performance.addDays(-21), QTime(17, 0));
        entry.deadline = QDateTime(rodeo.performance.addDays(-3), QTime(12, 0));
        entry.performance = QDateTime(rodeo.performance, rodeo.slack ? QTime(8, 0) : QTime(19, 30));
        entry.slack = rodeo.slack;
        // Slack positions count from 3 by row, so row 1 gives position 4.
        entry.draw = rodeo.slack ? QStringLiteral("Slack, position %1").arg(3 + p) : QString();
        entry.feeCents = rodeo.feeCents;
        entry.horse = QLatin1String(who.horse);
        entry.partner = QLatin1String(who.partner);
        entry.status = QLatin1String(rodeo.status);
        entry.notes = rodeo.fineCents > 0 ? QStringLiteral("Missed the call-back; fined.") : QString();
        if (!addEntry(&entry))
            return false;
        // Planned entries have paid nothing yet; the others paid when they entered.
        if (entry.status == QLatin1String("Planned"))
            continue;
        // Paid two days before entries close.
        const QDate paid = entry.entriesClose.date().addDays(-2);
        if (!addEntryMoney(entry, _rodeo::EntryMoney::Fee, QStringLiteral("Entry Fees"), rodeo.feeCents, paid, {}))
            return false;
        // Only the drawn-out row has a fine, dated on its deadline.
        if (rodeo.fineCents > 0 &&
            !addEntryMoney(entry, _rodeo::EntryMoney::Fine, QStringLiteral("Other Cost"), rodeo.fineCents,
                           entry.deadline.date(), QStringLiteral("Fine: missed call-back")))
            return false;
        // The cancelled row gets its whole fee back ten days after the performance.
        if (entry.status == QLatin1String("Cancelled") &&
            !addEntryMoney(entry, _rodeo::EntryMoney::Refund, QStringLiteral("Other Income"), rodeo.feeCents,
                           rodeo.performance.addDays(10), QStringLiteral("Rained out: fee refunded")))
            return false;
    }
    return true;
}

bool DemoSeason::addScores()
{
    // The loop order (contestant, event, rodeo) fixes both the draw sequence and the order of
    // score identifiers.
    for (int c = 0; c < kContestants.size(); ++c) {
        const Contestant& who = kContestants.at(c);
        for (int eventIndex : who.events) {
            // For each rodeo, a draw of upTo(10) below 3 skips it, about three rodeos in ten.
            for (const Rodeo& rodeo : kRodeos) {
                // Nobody makes every rodeo of the season.
                if (upTo(10) < 3)
                    continue;
                if (!addScore(who, m_contestantIDs.at(c), kEvents[eventIndex], rodeo))
                    return false;
            }
        }
    }
    return true;
}

bool DemoSeason::addAddresses()
{
    struct Entry {
        const char* first;
        const char* middle;
        const char* last;
        const char* street;
        const char* city;
        const char* state;
        const char* zip;
        const char* role; // shown in the second address line
    };
    const Entry entries[] = {
        {"Annie", "", "Bishop", "22 Grange Street", "Cheyenne", "WY", "82001", "Rodeo secretary"},
        {"Bud", "W", "Castleman", "9 Sale Barn Road", "Fort Worth", "TX", "76164", "Stock contractor"},
        {"Clara", "", "Delgado", "1410 Mission Avenue", "Salinas", "CA", "93901", ""},
        {"Dutch", "", "Everly", "77 Hay Meadow Lane", "Greeley", "CO", "80631", "Farrier"},
        {"Ella", "M", "Fairbanks", "305 Aspen Court", "Prescott", "AZ", "86301", "Physical therapist"},
        {"Floyd", "", "Garrison", "18 Depot Street", "Pendleton", "OR", "97801", "Saddle maker"},
        {"Gwen", "", "Hollister", "640 Cottonwood Drive", "Caldwell", "ID", "83605", ""},
        {"Harlan", "J", "Ingram", "5 Feedlot Road", "Guymon", "OK", "73942", "Hay and feed"},
        {"Iris", "", "Jessup", "212 Willow Bend", "Ellensburg", "WA", "98926", "Veterinarian"},
        {"Jody", "", "Kincaid", "48 Trailhead Way", "Cody", "WY", "82414", "Travel partner"},
        {"Kirby", "", "Lomax", "1 Arena Drive", "Red Bluff", "CA", "96080", "Rodeo committee"},
        {"Lorna", "B", "Mercer", "3300 Ranch House Road", "Amarillo", "TX", "79101", "Sponsor"},
        {"Monty", "", "Nash", "710 Rimrock Avenue", "Billings", "MT", "59101", "Trailer repair"},
        {"Nora", "", "Oakes", "66 Sage Street", "Reno", "NV", "89501", ""},
        {"Otis", "R", "Pickett", "15 Chute Gate Lane", "San Angelo", "TX", "76901", "Horse hauler"},
        {"Pearl", "", "Quinlan", "402 Meadowlark Road", "Clovis", "CA", "93612", "Photographer"},
        {"Quentin", "", "Rawlins", "12 Spur Court", "Walla Walla", "WA", "99362", ""},
        {"Rosa", "", "Sandoval", "909 Mesa Verde Drive", "Tucson", "AZ", "85701", "Sports medicine"},
        {"Silas", "T", "Thorne", "27 Bunkhouse Row", "Omak", "WA", "98841", "Pickup man"},
        {"Tess", "", "Underwood", "54 Corral Street", "Sheridan", "WY", "82801", "Boot repair"},
        {"Uriah", "", "Vance", "8 Old Mill Road", "Miles City", "MT", "59301", ""},
        {"Vera", "L", "Whitaker", "130 Prairie Lane", "Weatherford", "TX", "76086", "Barrel horse trainer"},
        {"Walt", "", "Yancey", "44 Stockyards Boulevard", "Oklahoma City", "OK", "73108", "Western wear"},
        {"Zelda", "", "Abbott", "200 Bluebonnet Trail", "Stephenville", "TX", "76401", "Accountant"},
    };
    // number counts from 1: every third entry has no social handles, odd numbers fill position 10,
    // multiples of four position 11, and only odd social entries position 15.
    int number = 0;
    for (const Entry& entry : entries) {
        const QString first = QLatin1String(entry.first);
        const QString last = QLatin1String(entry.last);
        const QString handle = first.toLower() + QLatin1Char('.') + last.toLower();
        ++number;
        const bool social = number % 3 != 0;
        const QStringList text = {
            first,
            QLatin1String(entry.middle),
            last,
            QLatin1String(entry.street),
            QLatin1String(entry.role),
            QLatin1String(entry.city),
            QLatin1String(entry.state),
            QLatin1String(entry.zip),
            QStringLiteral("USA"),
            QStringLiteral("555-02%1").arg(number, 2, 10, QLatin1Char('0')),
            number % 2 ? QStringLiteral("555-03%1").arg(number, 2, 10, QLatin1Char('0')) : QString(),
            number % 4 == 0 ? QStringLiteral("555-04%1").arg(number, 2, 10, QLatin1Char('0')) : QString(),
            handle + QStringLiteral("@example.com"),
            social ? QLatin1Char('@') + first.toLower() + last.toLower() : QString(),
            QString(),
            social && number % 2 ? handle : QString(),
            first + QLatin1Char(' ') + last,
            nextIdentifier(m_data.FetchAddressID(), QStringLiteral("A-"))};
        if (!m_data.AddAddress(text))
            return false;
    }
    return true;
}

bool holdsRecords(_rodeo& data)
{
    const RecordSetPtr scores = data.LoadScores();
    const RecordSetPtr addresses = data.LoadAddressBook();
    const RecordSetPtr contestants = data.LoadContestants();
    // A list that cannot be loaded counts as holding records, so main leaves an unreadable book
    // alone.
    if (!scores || !addresses || !contestants)
        return true;
    // The owner's own contestant entry does not count.
    return !scores->isEmpty() || !addresses->isEmpty() || contestants->rowCount() > 1;
}
} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication application(argc, argv);
    const QStringList arguments = application.arguments();
    // More than one argument is a usage error with exit code 2; with none, ToolArguments finds the
    // folder.
    if (arguments.size() > 2) {
        std::fprintf(stderr, "usage: rodeo-demo-data [application folder]\n");
        return 2;
    }
    const QString folder = ToolArguments::applicationFolder(arguments, 1);
    const QString databasePath = ToolArguments::databasePath(folder);
    // A missing database is created first, with its events folder and the schema under the stored
    // password, so the library has a file to open.
    if (!QFileInfo::exists(databasePath)) {
        EngineError error;
        if (!QDir(folder).mkpath(QStringLiteral("events")) ||
            !DatabaseSchema::install(databasePath, DatabasePassword::read(), &error))
            return fail(QStringLiteral("cannot create %1: %2").arg(databasePath, error.description));
    }

    // The data library of the application folder works on that folder's database.
    QLibrary library(QDir(folder).filePath(QStringLiteral("libevents.so")));
    // The creation function is looked up by symbol in that folder's own library; a failed load or
    // lookup yields null.
    auto create = reinterpret_cast<CreateRodeoFunction>(library.resolve(kCreateRodeoSymbol));
    if (!create)
        return fail(QStringLiteral("cannot load the data library: %1").arg(library.errorString()));
    RodeoCreationError creationError;
    // The unique_ptr deletes the component when main returns.
    const std::unique_ptr<_rodeo> data(create(nullptr, &creationError));
    if (!data)
        return fail(
            QStringLiteral("the data library failed: %1 %2").arg(creationError.number).arg(creationError.description));
    // A book of an earlier version is brought up to date first, as the program does.
    if (!data->UpgradeDatabase())
        return fail(QStringLiteral("%1 could not be brought up to date: %2").arg(databasePath, data->strDescription()));
    // Checked after the upgrade, so the lists are read with the current schema.
    if (holdsRecords(*data))
        return fail(
            QStringLiteral("%1 already holds records (or cannot be read); nothing was added").arg(databasePath));

    DemoSeason season(*data);
    // Order matters: addTravel and addEntries read the scores that addScores wrote, addRunEntries
    // reads the fees that addScore wrote, and every step after addContestants needs
    // m_contestantIDs. A failure stops at once and keeps what was already saved.
    if (!season.addOwner() || !season.addContestants() || !season.addScores() || !season.addTravel() ||
        !season.addAddresses() || !season.addEntries())
        return fail(QStringLiteral("a record was not saved; the database holds what was saved before it"));
    // The 24 is literal text and matches the row count of the table in addAddresses.
    std::printf("Added the owner, %d contestants, %d scores, %d money entries, 24 address book entries and %d "
                "entries for rodeos to %s\n",
                static_cast<int>(kContestants.size()), season.scores(), season.moneyEntries(), season.entries(),
                qPrintable(databasePath));
    return 0;
}
