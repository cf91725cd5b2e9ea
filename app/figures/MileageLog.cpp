/*
 * Turns a book's mileage entry rows into one log per contestant and calendar year, and answers the
 * lists a report picker needs: years, contestants and the undated count. Each call builds a
 * Columns lookup once and checks it before reading any row. namesOf settles every printed name
 * from all rows, before any filter applies. Rows are then gathered into a map keyed by contestant
 * ID and year, each row becoming a trip that adds to its log's distance and cents, and the logs
 * are sorted for printing. contestants() reuses of() and relies on that order.
 */
#include "MileageLog.h"

#include "ContestantNames.h"
#include "MoneySum.h"
#include "NameCollation.h"
#include "SeasonCalendar.h"

#include <QMap>

#include <algorithm>

const QString MileageLog::kMiles = QStringLiteral("mi");
const QString MileageLog::kKilometres = QStringLiteral("km");

namespace {
const QString kRodeoPrefix = QStringLiteral("Rodeo:");

// The columns of the mileage rows; Purpose and DistanceUnit are -1 in a book from before they were kept.
struct Columns {
    explicit Columns(const RecordSet& rows)
        : moneyID(rows.columnIndex(QStringLiteral("MoneyID"))),
          contestantID(rows.columnIndex(QStringLiteral("ContestantID"))),
          contestant(rows.columnIndex(QStringLiteral("Contestant"))),
          date(rows.columnIndex(QStringLiteral("EntryDate"))), cents(rows.columnIndex(QStringLiteral("AmountCents"))),
          distance(rows.columnIndex(QStringLiteral("Miles"))), rate(rows.columnIndex(QStringLiteral("RateTenthCents"))),
          city(rows.columnIndex(QStringLiteral("City"))), purpose(rows.columnIndex(QStringLiteral("Purpose"))),
          unit(rows.columnIndex(QStringLiteral("DistanceUnit")))
    {
    }
    // Only the columns every book has must be found; City, Purpose and DistanceUnit may be missing
    // and are read through value().
    bool complete() const { return std::min({moneyID, contestantID, contestant, date, cents, distance, rate}) >= 0; }
    QVariant value(const RecordSet& rows, int row, int column) const
    {
        // A missing column reads as a null QVariant, so an older book gives an empty city or
        // purpose and a unit that unitOf takes as miles.
        return column >= 0 ? rows.value(row, column) : QVariant();
    }

    int moneyID, contestantID, contestant, date, cents, distance, rate, city, purpose, unit;
};

// Every contestant's name as the log prints it: the book's current one, or the newest a gone contestant's rows hold.
ContestantNames namesOf(const RecordSet& rows, const Columns& columns)
{
    ContestantNames names;
    // Every row counts, dated or not and of any year or contestant, so a printed name does not
    // change with the filters given to of().
    for (int row = 0; row < rows.rowCount(); ++row)
        names.see(rows.value(row, columns.contestantID).toString(), rows.value(row, columns.contestant).toString(),
                  SeasonCalendar::storedDate(rows.value(row, columns.date)));
    return names;
}
} // namespace

QString MileageLog::destinationOf(const QString& purpose, const QString& city)
{
    const QString place = city.trimmed();
    const QString text = purpose.trimmed();
    const QString rodeo =
        text.startsWith(kRodeoPrefix, Qt::CaseInsensitive) ? text.mid(kRodeoPrefix.size()).trimmed() : QString();
    // Purpose "Rodeo: Cody Stampede" with city "Cody" gives "Cody Stampede, Cody"; "rodeo: cody"
    // with "Cody" gives "Cody"; a purpose naming no rodeo gives the city, possibly empty.
    if (rodeo.isEmpty() || rodeo.compare(place, Qt::CaseInsensitive) == 0)
        return place;
    return place.isEmpty() ? rodeo : rodeo + QStringLiteral(", ") + place;
}

QString MileageLog::purposeOf(const QString& purpose, const QString& city)
{
    const QString text = purpose.trimmed();
    // An empty purpose with city "Cody" gives "Rodeo: Cody"; with no city either, just "Rodeo".
    if (!text.isEmpty())
        return text;
    const QString place = city.trimmed();
    return place.isEmpty() ? QStringLiteral("Rodeo") : QStringLiteral("Rodeo: ") + place;
}

QString MileageLog::unitOf(const QVariant& stored)
{
    // " KM " gives "km"; empty, null or any other text gives "mi".
    return stored.toString().trimmed().compare(kKilometres, Qt::CaseInsensitive) == 0 ? kKilometres : kMiles;
}

QList<MileageLog> MileageLog::of(const RecordSet* mileage, std::optional<int> year, const QString& contestantID)
{
    if (!mileage)
        return {};
    const Columns columns(*mileage);
    if (!columns.complete())
        return {};
    const ContestantNames names = namesOf(*mileage, columns);
    // Keyed by (ID, year), so each contestant and year gets one log, created empty on first use;
    // the map's own order is replaced by the sort below.
    QMap<QPair<QString, int>, MileageLog> logs;
    for (int row = 0; row < mileage->rowCount(); ++row) {
        const QDate date = SeasonCalendar::storedDate(mileage->value(row, columns.date));
        const QString id = mileage->value(row, columns.contestantID).toString();
        // Undated rows join no log; undatedTrips counts them instead.
        if (!date.isValid() || (year && date.year() != *year) || (!contestantID.isEmpty() && id != contestantID))
            continue;
        MileageLog& log = logs[{id, date.year()}];
        log.contestantID = id;
        log.contestant = names.of(id);
        log.year = date.year();
        const QString city = columns.value(*mileage, row, columns.city).toString();
        const QString purpose = columns.value(*mileage, row, columns.purpose).toString();
        Trip trip;
        trip.date = date;
        trip.moneyID = mileage->value(row, columns.moneyID).toString();
        trip.destination = destinationOf(purpose, city);
        trip.purpose = purposeOf(purpose, city);
        trip.distance = mileage->value(row, columns.distance).toLongLong();
        trip.unit = unitOf(columns.value(*mileage, row, columns.unit));
        trip.rateTenthCents = mileage->value(row, columns.rate).toInt();
        trip.cents = mileage->value(row, columns.cents).toLongLong();
        (trip.unit == kKilometres ? log.kilometres : log.miles) += trip.distance;
        // Once the sum passes the exact range it becomes MoneySum::kBeyond and stays so for the
        // later trips.
        MoneySum::addTo(&log.cents, trip.cents);
        log.trips.append(trip);
    }
    QList<MileageLog> result = logs.values();
    const NameCollation collation;
    // Ties on the collated name fall back to the ID, so two contestants printed alike stay in
    // separate adjacent runs, each ordered by year.
    std::stable_sort(result.begin(), result.end(), [&collation](const MileageLog& a, const MileageLog& b) {
        if (const int byName = collation.compare(a.contestant, b.contestant); byName != 0)
            return byName < 0;
        if (a.contestantID != b.contestantID)
            return a.contestantID < b.contestantID;
        return a.year < b.year;
    });
    return result;
}

QList<int> MileageLog::years(const RecordSet* mileage)
{
    QList<int> found;
    const int date = mileage ? mileage->columnIndex(QStringLiteral("EntryDate")) : -1;
    // The date >= 0 test comes first, so a null set or one without EntryDate yields an empty list
    // without reading any row.
    for (int row = 0; date >= 0 && row < mileage->rowCount(); ++row) {
        const QDate day = SeasonCalendar::storedDate(mileage->value(row, date));
        if (day.isValid() && !found.contains(day.year()))
            found.append(day.year());
    }
    std::sort(found.begin(), found.end(), std::greater<int>());
    return found;
}

QList<MileageLog::Contestant> MileageLog::contestants(const RecordSet* mileage)
{
    QList<Contestant> found;
    for (const MileageLog& log : of(mileage)) {
        // of() keeps all logs of one ID together, so comparing with the last entry lists each
        // contestant once.
        if (found.isEmpty() || found.last().id != log.contestantID)
            found.append({log.contestantID, log.contestant});
    }
    return found;
}

int MileageLog::undatedTrips(const RecordSet* mileage, const QString& contestantID)
{
    if (!mileage)
        return 0;
    const Columns columns(*mileage);
    if (!columns.complete())
        return 0;
    int count = 0;
    for (int row = 0; row < mileage->rowCount(); ++row) {
        // Counts rows with no valid date, for every contestant when the ID is empty.
        if (!SeasonCalendar::storedDate(mileage->value(row, columns.date)).isValid() &&
            (contestantID.isEmpty() || mileage->value(row, columns.contestantID).toString() == contestantID))
            ++count;
    }
    return count;
}
