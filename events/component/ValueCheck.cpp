/*
 * The checks each test one value and, when it fails, record a numbered refusal with a readable
 * description; each returns the check itself, so an operation chains them and then reads refusal.
 * Only the first refusal is kept, so the order of the chained calls decides which fault is
 * reported. storedMoment is the one formatter that turns a moment into its stored text.
 */
#include "ValueCheck.h"

#include "StorableDate.h"

#include <cmath>

namespace {
// The numbers the component's own refusals carry, as the automation runtime numbers the same faults.
constexpr qint32 kInvalidArgument = 5;
constexpr qint32 kOverflow = 6;
constexpr qint32 kSubscriptOutOfRange = 9;
} // namespace

ValueCheck& ValueCheck::array(const QStringList& strText, int indexesRead)
{
    // A longer array passes and its extra values go unread. Example: 12 values with indexesRead 13
    // gives "the value array holds 12 values, 13 are needed."
    if (strText.size() < indexesRead)
        refuse(kSubscriptOutOfRange,
               QStringLiteral("Subscript out of range: the value array holds %1 values, %2 are needed.")
                   .arg(strText.size())
                   .arg(indexesRead));
    return *this;
}

ValueCheck& ValueCheck::number(const QString& argument, float value)
{
    // Refuses NaN and both infinities; any finite float passes, however large.
    if (!std::isfinite(value))
        refuse(kOverflow, QStringLiteral("Overflow: %1 is not a finite number.").arg(argument));
    return *this;
}

ValueCheck& ValueCheck::cents(const QString& argument, qint64 value, qint64 most)
{
    // Both bounds are inclusive: with most 100, the values -100 and 100 pass, while 101 and -101
    // are refused.
    if (value > most || value < -most)
        refuse(kOverflow, QStringLiteral("Overflow: %1 is beyond %2 cents either way.").arg(argument).arg(most));
    return *this;
}

ValueCheck& ValueCheck::date(const QString& argument, const QDateTime& value)
{
    if (!StorableDate::accepts(value))
        refuse(kInvalidArgument,
               QStringLiteral("Invalid procedure call or argument: %1 is not a date between the years %2 and %3.")
                   .arg(argument)
                   .arg(StorableDate::kEarliestYear)
                   .arg(StorableDate::kLatestYear));
    return *this;
}

ValueCheck& ValueCheck::optionalDate(const QString& argument, const QDateTime& value)
{
    // An invalid QDateTime stands for none and passes untouched; a valid one meets the same year
    // bounds as date.
    return value.isValid() ? date(argument, value) : *this;
}

ValueCheck& ValueCheck::amount(const QString& argument, qint64 value, qint64 most)
{
    // Unlike cents, a negative value is refused; 0 and most itself pass.
    if (value < 0 || value > most)
        refuse(kOverflow, QStringLiteral("Overflow: %1 is not from 0 to %2 cents.").arg(argument).arg(most));
    return *this;
}

ValueCheck& ValueCheck::given(const QString& argument, const QString& value)
{
    // trimmed drops whitespace at both ends, so "   " is refused just like "".
    if (value.trimmed().isEmpty())
        refuse(kInvalidArgument, QStringLiteral("Invalid procedure call or argument: %1 is empty.").arg(argument));
    return *this;
}

ValueCheck& ValueCheck::length(const QString& argument, const QString& value, int most)
{
    // Measured after trimming, so blanks around the text don't count: "  abc  " with most 3
    // passes.
    const qsizetype length = value.trimmed().size();
    if (length > most)
        refuse(kInvalidArgument,
               QStringLiteral("Invalid procedure call or argument: %1 is %2 characters long; it holds at most %3.")
                   .arg(argument)
                   .arg(length)
                   .arg(most));
    return *this;
}

ValueCheck& ValueCheck::oneOf(const QString& argument, const QString& value, const QStringList& allowed)
{
    // The comparison is exact and case-sensitive, so "MI" is not "mi".
    if (!allowed.contains(value))
        refuse(kInvalidArgument, QStringLiteral("Invalid procedure call or argument: %1 is '%2', not one of %3.")
                                     .arg(argument, value, allowed.join(QStringLiteral(", "))));
    return *this;
}

void ValueCheck::refuse(qint32 number, const QString& description)
{
    // A later refusal never replaces the first one.
    if (!m_refusal)
        m_refusal = EngineError{number, description};
}

QString ValueCheck::storedMoment(const QDateTime& value)
{
    // toLocalTime first shifts a value of any offset into local time; the format drops
    // milliseconds and carries no offset.
    return value.toLocalTime().toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss"));
}
