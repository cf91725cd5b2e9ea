/*
 * Checks and stores the book's mileage rates, each paired with the date it starts from.
 * SaveMileageRates has the whole list vetted by ratesRefusal before any statement is built. It
 * then replaces the table with one delete of every row and one insert per date, handed to write
 * together. LoadMileageRates reads the rows back in date order.
 */
#include "rodeo.h"

#include "MileageRateFill.h"
#include "RodeoValues.h"
#include "ShownDate.h"
#include "StorableDate.h"

#include <QSet>

#include <optional>

using namespace RodeoValues;

// Mileage rates by date.

namespace {
constexpr qint32 kInvalidArgument = 5;

// Returns the first problem found, in this order: an empty list, then lists of unequal length,
// then for each index in turn a bad date, a repeated date or a rate out of range, and last a
// missing rate from the earliest date. No problem gives nullopt. For dates {earliest, earliest},
// index 1 passes the date check and fails as a repeat.
std::optional<EngineError> ratesRefusal(const QList<QDate>& fromDates, const QList<qint32>& rateTenthCents)
{
    const auto refusal = [](const QString& why) {
        return EngineError{kInvalidArgument, QStringLiteral("Invalid procedure call or argument: ") + why};
    };
    const QDate earliest = MileageRateFill::earliestDate();
    if (fromDates.isEmpty())
        return refusal(QStringLiteral("no mileage rate is given; the book always holds one from %1.")
                           .arg(ShownDate::shortText(earliest)));
    if (fromDates.size() != rateTenthCents.size())
        return refusal(
            QStringLiteral("%1 dates are given with %2 rates.").arg(fromDates.size()).arg(rateTenthCents.size()));
    QSet<QDate> seen;
    for (qsizetype i = 0; i < fromDates.size(); ++i) {
        const QDate& date = fromDates.at(i);
        if (!date.isValid() || date < earliest || date.year() > StorableDate::kLatestYear)
            return refusal(QStringLiteral("rate %1 is not from a date between the years %2 and %3.")
                               .arg(i + 1)
                               .arg(StorableDate::kEarliestYear)
                               .arg(StorableDate::kLatestYear));
        if (seen.contains(date))
            return refusal(QStringLiteral("two rates are from %1.").arg(ShownDate::shortText(date)));
        seen.insert(date);
        const qint32 rate = rateTenthCents.at(i);
        // Zero and negative rates are refused. A rate is checked only after its date, so a
        // repeated date is reported before a bad rate at the same index.
        if (rate < 1 || rate > MileageRateFill::kMostRateTenthCents)
            return refusal(QStringLiteral("the rate from %1 is %2, not from 1 to %3 tenths of a cent.")
                               .arg(ShownDate::shortText(date))
                               .arg(rate)
                               .arg(MileageRateFill::kMostRateTenthCents));
    }
    if (!seen.contains(earliest))
        return refusal(QStringLiteral("the first mileage rate must be from %1, so that every date has a rate.")
                           .arg(ShownDate::shortText(earliest)));
    return std::nullopt;
}
} // namespace

RecordSetPtr rodeo::LoadMileageRates()
{
    return query(QStringLiteral("LoadMileageRates"), FailureForm::Silent,
                 {QStringLiteral("SELECT FromDate, RateTenthCents FROM tblMileageRates ORDER BY FromDate;"), {}});
}

bool rodeo::SaveMileageRates(const QList<QDate>& fromDates, const QList<qint32>& rateTenthCents)
{
    const QString operation = QStringLiteral("SaveMileageRates");
    if (const std::optional<EngineError> refusal = ratesRefusal(fromDates, rateTenthCents)) {
        reportFailure(operation, FailureForm::Unlogged, *refusal);
        return false;
    }
    // Deleting first means that rates left out of the list are gone after the save.
    QList<Statement> statements{{QStringLiteral("DELETE FROM tblMileageRates;"), {}}};
    for (qsizetype i = 0; i < fromDates.size(); ++i)
        statements.append({QStringLiteral("INSERT INTO tblMileageRates (FromDate, RateTenthCents) VALUES (?, ?);"),
                           {MileageRateFill::storedDate(fromDates.at(i)), rateTenthCents.at(i)}});
    return write(operation, FailureForm::Unlogged, statements);
}
