#pragma once

#include "RecordSet.h"

#include <QString>

// The unit a book's distances are typed in: miles (the default) or kilometres. The book stores its choice as the
// setting DistanceUnit ("Miles", "Kilometres") and every mileage entry its own unit ("mi", "km"), which it keeps
// when the book's unit changes later.
namespace DistanceUnit {
enum class Unit { Miles, Kilometres };

// The book's unit as its settings rows (Name, Value) say; miles when missing or unknown.
Unit fromSettings(const RecordSetPtr& settings);
// "Miles" or "Kilometres": the setting's value and the unit's caption alike.
QString name(Unit unit);
// The unit of a name as name() writes it; miles for any other.
Unit named(const QString& name);
// "mi" or "km", as a money entry stores it.
QString code(Unit unit);
// The unit of a stored code: kilometres for "km", miles for any other (old entries have none).
Unit fromCode(const QString& code);
// "Rate per mile" or "Rate per km".
QString ratePer(Unit unit);
} // namespace DistanceUnit
