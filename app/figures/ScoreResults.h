#pragma once

#include <QString>
#include <QVariant>

#include <optional>

// What a score row's numbers say, whatever the text of its score type: points above 0 are a ride's score, a time
// above 0 a run's time, and a row may carry both. A 0 is a ride without a score or a run without a time and no
// result. The score summary picks its rows by the same rule; every statistic reads scores through here.
namespace ScoreResults {
std::optional<double> points(const QVariant& pointScore);
std::optional<double> time(const QVariant& timeScore);

// A prize of more than 0; a cheque of 0 is no cheque.
std::optional<double> amount(const QVariant& awardAmount);

// The number a placing starts with ("2nd" is 2, " 10th" is 10), or none ("Avg").
std::optional<int> placeNumber(const QString& place);

// Keeps, over the rows given one after another, the highest points and the fastest time.
void takeBests(const QVariant& pointScore, const QVariant& timeScore, std::optional<double>* bestPoints,
               std::optional<double>* bestTime);
} // namespace ScoreResults
