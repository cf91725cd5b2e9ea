#pragma once

#include <QString>
#include <QtGlobal>

#include <limits>

// Sums of whole cents that never wrap. Every amount is held to 999,999,999.99 on its way in, so a book's sums stay
// far inside a 64-bit integer; but rows stored before that limit, or a copy made elsewhere, may hold anything. A sum
// that would pass what the figures carry exactly becomes kBeyond and stays so through every later sum, and is
// printed as kBeyondText, never as a wrapped or rounded figure. Figures travel to the printed page as doubles, so
// "exactly" means within 2^53 cents (about $90 trillion).
namespace MoneySum {
constexpr qint64 kBeyond = std::numeric_limits<qint64>::min();
constexpr qint64 kMostExact = qint64(1) << 53;

inline QString beyondText()
{
    return QStringLiteral("too large");
}

inline bool exact(qint64 cents)
{
    return cents >= -kMostExact && cents <= kMostExact;
}

inline qint64 add(qint64 left, qint64 right)
{
    qint64 sum = 0;
    if (!exact(left) || !exact(right) || __builtin_add_overflow(left, right, &sum) || !exact(sum))
        return kBeyond;
    return sum;
}

inline qint64 subtract(qint64 left, qint64 right)
{
    return exact(right) ? add(left, -right) : kBeyond;
}

inline void addTo(qint64* sum, qint64 cents)
{
    *sum = add(*sum, cents);
}
} // namespace MoneySum
