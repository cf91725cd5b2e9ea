#pragma once

#include "EngineError.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <optional>

// What a writing operation refuses to store, checked before its connection opens: a value array shorter than
// the operation reads, a number that is not finite, cents beyond their limit, a date that is invalid or outside the
// years 100 to 9999. The first refusal found is kept; the operation reports it in its own failure form.
class ValueCheck {
public:
    // strText must hold at least the indexes 0 .. indexesRead - 1.
    ValueCheck& array(const QStringList& strText, int indexesRead);
    ValueCheck& number(const QString& argument, float value);
    // Whole cents of at most `most` either way.
    ValueCheck& cents(const QString& argument, qint64 value, qint64 most);
    ValueCheck& date(const QString& argument, const QDateTime& value);
    // A date that may be left out: an invalid value stands for none and passes.
    ValueCheck& optionalDate(const QString& argument, const QDateTime& value);
    // Whole cents from 0 to `most`.
    ValueCheck& amount(const QString& argument, qint64 value, qint64 most);
    // Text that must be given: not empty, not blanks alone.
    ValueCheck& given(const QString& argument, const QString& value);
    // Text of at most `most` characters, as it is stored (blanks at both ends left out).
    ValueCheck& length(const QString& argument, const QString& value, int most);
    // Text that must be exactly one of the allowed texts.
    ValueCheck& oneOf(const QString& argument, const QString& value, const QStringList& allowed);

    const std::optional<EngineError>& refusal() const { return m_refusal; }

    // The one stored form of every moment: local time as "yyyy-MM-ddTHH:mm:ss", so that stored moments compare
    // correctly as text whatever offset or time zone the given value carried.
    static QString storedMoment(const QDateTime& value);

private:
    void refuse(qint32 number, const QString& description);

    std::optional<EngineError> m_refusal;
};
