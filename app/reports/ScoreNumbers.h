#pragma once

#include <QVariant>

#include <optional>

// What a score row's numbers count for, whatever the text of its score type: a time above 0 is a run's time and
// points above 0 a ride's score; a 0 is a run without a time or a ride without a score, no result at all.
namespace ScoreNumbers {
inline std::optional<double> aboveZero(const QVariant& value)
{
    bool isNumber = false;
    const double number = value.toDouble(&isNumber);
    return isNumber && number > 0.0 ? std::optional<double>(number) : std::nullopt;
}

inline std::optional<double> time(const QVariant& timeScore)
{
    return aboveZero(timeScore);
}

inline std::optional<double> points(const QVariant& pointScore)
{
    return aboveZero(pointScore);
}
} // namespace ScoreNumbers
