#pragma once

#include <QDateTime>

// The moments the data library stores: valid, and in local time within the years 100 to 9999. Its writing
// operations refuse any other (ValueCheck); the program holds what it is about to hand over to the same rule, so
// that a refusal is named where the value came from.
namespace StorableDate {
constexpr int kEarliestYear = 100;
constexpr int kLatestYear = 9999;

inline bool accepts(const QDateTime& value)
{
    const QDateTime local = value.isValid() ? value.toLocalTime() : QDateTime();
    const int year = local.isValid() ? local.date().year() : 0;
    return year >= kEarliestYear && year <= kLatestYear;
}
} // namespace StorableDate
