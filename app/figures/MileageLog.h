#pragma once

#include "RecordSet.h"

#include <QDate>
#include <QList>
#include <QString>

#include <optional>

// A contestant's mileage log for one calendar year, as a tax return wants it kept: every trip with its date,
// destination, business purpose, distance and the deduction it gave, and the year's totals. The tax year is the
// calendar year whatever month the book's seasons start in; an entry without a date belongs to no year.
struct MileageLog {
    struct Trip {
        QDate date;
        QString moneyID;
        // The rodeo (from a purpose written "Rodeo: X") and the entry's city.
        QString destination;
        QString purpose;
        qint64 distance = 0;
        // "mi" or "km": an entry keeps the unit it was entered in.
        QString unit;
        // Per unit of the entry, in tenths of a cent.
        int rateTenthCents = 0;
        // As stored with the entry.
        qint64 cents = 0;
    };
    struct Contestant {
        QString id;
        QString name;
    };

    static const QString kMiles;
    static const QString kKilometres;

    QString contestantID;
    QString contestant;
    int year = 0;
    QList<Trip> trips;
    qint64 miles = 0;
    qint64 kilometres = 0;
    qint64 cents = 0;

    // From the mileage entries' rows (MoneyID, ContestantID, Contestant, EntryDate, AmountCents, Miles,
    // RateTenthCents, City, and when the book has them Purpose and DistanceUnit), in date order: one log per
    // contestant and year, ordered by contestant name, then year; the trips in the rows' order. With a year or a
    // contestant, only theirs.
    static QList<MileageLog> of(const RecordSet* mileage, std::optional<int> year = std::nullopt,
                                const QString& contestantID = {});
    // The years with dated mileage entries, newest first.
    static QList<int> years(const RecordSet* mileage);
    // The contestants with dated mileage entries, in name order, under the name they print with.
    static QList<Contestant> contestants(const RecordSet* mileage);
    // The entries without a date (of one contestant, or of all when none is given): in no year's log.
    static int undatedTrips(const RecordSet* mileage, const QString& contestantID = {});

    // Where a trip went: the rodeo a purpose names ("Rodeo: Cody Stampede") and the city, the city alone when the
    // purpose names no rodeo or the city itself.
    static QString destinationOf(const QString& purpose, const QString& city);
    // The purpose written with the entry; an entry from before purposes were kept went to a rodeo in its city.
    static QString purposeOf(const QString& purpose, const QString& city);
    // The stored unit as the log prints it: kilometres as "km", anything else (older entries) in miles.
    static QString unitOf(const QVariant& stored);
};
