#pragma once

#include "EngineError.h"
#include "RecordSet.h"
#include "ValueCheck.h"

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>

class Connection;

// What the component's operations, one file per table, share: how a value is stored, and the texts they build.
namespace RodeoValues {
inline const QString kCrLf = QStringLiteral("\r\n");

// How many values of strText each writing operation reads (indexes 0 .. n - 1).
inline constexpr int kConfigValues = 15;
inline constexpr int kAddContestantValues = 13;
inline constexpr int kUpdateContestantValues = 14;
inline constexpr int kScoreValues = 12;
inline constexpr int kAddressValues = 18;
inline constexpr int kMoneyValues = 7;
// The money entries' optional values after those: the purpose and, for mileage, the distance unit.
inline constexpr int kMoneyPurpose = 7;
inline constexpr int kMoneyDistanceUnit = 8;
inline constexpr int kMostPurposeCharacters = 100;

// What the escaping rule means for a stored value: the apostrophes it doubles are read back once by the engine,
// so the value is stored without NULs and without blanks at both ends. Values are bound, never spliced.
QVariant textValue(const QString& value);
// strText holds every index the operation reads: the operations refuse shorter arrays first.
QVariant field(const QStringList& strText, int index);
// First name, one blank, last name; each part escaped on its own.
QVariant composedName(const QStringList& strText, int first, int last);
QVariant now();
QVariant moment(const QDateTime& value);
// Miles and rate belong to mileage only: 0 is stored as no value.
QVariant positiveOrNull(qint64 value);
// Text as textValue stores it, and no value for empty text.
QVariant textOrNull(const QString& value);
// What a money entry's operations refuse: the array, the amount, the date, a purpose too long, a unit that is
// neither "mi" nor "km".
ValueCheck moneyCheck(const QStringList& strText, qint64 amountCents, const QDateTime& datDate);
bool isMileage(const QStringList& strText);
// The unit a money entry's values give: the one given for mileage ("mi" when none), no value for other categories.
QVariant distanceUnit(const QStringList& strText);
QString deleteQuestion(const QString& what);
// One value read inside the transaction; an invalid QVariant when there is no row or the read failed (then the
// connection holds the failure).
QVariant single(Connection& connection, const QString& sql, const QVariantList& values, bool* read);
// The failure an operation meets when the instance has no connection object at all.
EngineError noConnectionObject();
} // namespace RodeoValues
