#pragma once

#include "RecordSet.h"
#include "SeasonCalendar.h"
#include "TaxForms.h"

#include <QDate>
#include <QList>
#include <QString>

#include <utility>

// One contestant's figures of one calendar year as a tax return asks for them, whatever month the seasons start
// in: income by line (prize money, a negative prize counting negative, and the income categories), expenses by
// line (a line with a deductible share, such as meals, counts that share of its total, half a cent rounded up),
// the totals and the net profit, all in whole cents. Of the vehicle's costs the lines take the mileage deduction or
// the fuel, as the book's settings say; the other is a memo outside the totals. Every line keeps the entries it
// adds up. Rows without a date belong to no year: they are listed as not counted. Without a form the lines are
// the categories themselves.
struct TaxYear {
    struct Entry {
        QDate date;
        // "M-12", "S-40".
        QString id;
        // The category or the event type, with the distance driven and the city where there are.
        QString what;
        QString contestant;
        qint64 cents = 0;
    };

    struct LineFigures {
        // Without a form: no code, the category as caption.
        TaxForms::Line line;
        QList<Entry> entries;
        // The entries added up, and what of it goes on the return.
        qint64 enteredCents = 0;
        qint64 amountCents = 0;
    };

    static const QString kPrizeMoney;

    QString contestantID;
    QString contestant;
    int year = 0;
    TaxForms::Form form = TaxForms::Form::UsScheduleC;
    SeasonCalendar::VehicleCosts vehicleCosts = SeasonCalendar::VehicleCosts::StandardMileageRate;
    // Lines with entries, in the form's order (without a form: prize money, then the book's category order).
    QList<LineFigures> income;
    QList<LineFigures> expenses;
    // The vehicle cost left out; its caption is the memo's text.
    LineFigures memo;
    // The contestant's rows without a date.
    QList<Entry> undated;
    qint64 incomeCents = 0;
    qint64 expenseCents = 0;

    qint64 netCents() const;

    // From money rows (MoneyID, ContestantID, Contestant, EntryDate, Category, AmountCents, Miles, City and, when
    // there, DistanceUnit) and score rows (ScoreID, ContestantID, Contestant, EventType, City, AwardAmount,
    // EventDate): one entry per contestant with rows dated in the year (only the contestant given, when one is),
    // ordered by name.
    static QList<TaxYear> of(const RecordSet* money, const RecordSet* scores, const TaxForms::Choice& choice,
                             SeasonCalendar::VehicleCosts vehicleCosts, int year, const QString& contestantID = {});
    // The calendar years of the dated rows (or of their distinct dates), newest first.
    static QList<int> years(const RecordSet* money, const RecordSet* scores);
    // Every contestant of the rows (identifier, name, named by their newest row), in name order.
    static QList<std::pair<QString, QString>> contestants(const RecordSet* money, const RecordSet* scores);
    // The part of an amount a share allows, half a cent away from zero.
    static qint64 shareOf(qint64 cents, int percent);
};
