/*
 * Turns a score row's stored values into results. A points, time or award value counts only when
 * it reads as a number above zero, and a placing counts by the whole number it starts with.
 * takeBests folds one row at a time into running bests that the caller holds.
 */
#include "ScoreResults.h"

namespace {
std::optional<double> aboveZero(const QVariant& value)
{
    bool isNumber = false;
    const double number = value.toDouble(&isNumber);
    // Text that is no number, a negative, zero and NaN all give none.
    return isNumber && number > 0.0 ? std::optional<double>(number) : std::nullopt;
}
} // namespace

namespace ScoreResults {
std::optional<double> points(const QVariant& pointScore)
{
    return aboveZero(pointScore);
}

std::optional<double> time(const QVariant& timeScore)
{
    return aboveZero(timeScore);
}

void takeBests(const QVariant& pointScore, const QVariant& timeScore, std::optional<double>* bestPoints,
               std::optional<double>* bestTime)
{
    // Ties keep the best already held, and a row without a result leaves its best untouched.
    if (const std::optional<double> value = points(pointScore); value && (!*bestPoints || *value > **bestPoints))
        *bestPoints = value;
    if (const std::optional<double> value = time(timeScore); value && (!*bestTime || *value < **bestTime))
        *bestTime = value;
}

std::optional<double> amount(const QVariant& awardAmount)
{
    return aboveZero(awardAmount);
}

std::optional<int> placeNumber(const QString& place)
{
    const QString trimmed = place.trimmed();
    qsizetype digits = 0;
    while (digits < trimmed.size() && trimmed.at(digits).isDigit())
        ++digits;
    bool ok = false;
    // With no leading digit the string is empty, which toInt rejects; a digit run too long for an
    // int is rejected the same way.
    const int number = trimmed.left(digits).toInt(&ok);
    if (!ok || number <= 0)
        return std::nullopt;
    return number;
}
} // namespace ScoreResults
