#pragma once

#include "RecordSet.h"

#include <QDate>
#include <QList>
#include <QString>

// The dated mileage rates a book of version 4 meant by its settings: the rate "MileageRate" (else 700) from the
// earliest date the book takes, and for every season with a rate "MileageRate:Y" that rate from the season's first
// day and, unless the next season has one of its own, the default rate again from the next season's first day.
// Settings are read as the seasons' rules read them: a value that is no whole number keeps its default.
namespace MileageRateFill {
inline constexpr int kDefaultRateTenthCents = 700;
inline constexpr int kMostRateTenthCents = 1000000;

struct Row {
    QDate from;
    int rateTenthCents = 0;
    bool operator==(const Row&) const = default;
};

// 1 January of the earliest year the book stores.
QDate earliestDate();
// The stored form of a rate's first day: "yyyy-MM-dd".
QString storedDate(const QDate& date);
// The rows in date order, the first from earliestDate(); settings rows are Name, Value.
QList<Row> fromSettings(const RecordSetPtr& settings);
} // namespace MileageRateFill
