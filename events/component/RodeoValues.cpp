/*
 * Small helpers that turn the interface's string arrays and values into what the library stores:
 * trimmed text, typed NULLs, stored moments, checks for a money record and single-value queries.
 * Most of them build on textValue, so its trimming rule holds throughout.
 */
#include "RodeoValues.h"

#include "BookVocabulary.h"
#include "Connection.h"
#include "_rodeo.h"

QVariant RodeoValues::textValue(const QString& value)
{
    QString stored = value;
    // NUL characters are dropped and only plain spaces are trimmed, so " a\tb  " becomes "a\tb".
    stored.remove(QChar(u'\0'));
    qsizetype begin = 0;
    qsizetype end = stored.size();
    while (begin < end && stored.at(begin) == QLatin1Char(' '))
        ++begin;
    while (end > begin && stored.at(end - 1) == QLatin1Char(' '))
        --end;
    return stored.mid(begin, end - begin);
}

QVariant RodeoValues::field(const QStringList& strText, int index)
{
    // An index past the list's end reads as an empty string.
    return textValue(strText.value(index));
}

QVariant RodeoValues::composedName(const QStringList& strText, int first, int last)
{
    // When both parts are empty, the result is still a single space.
    return field(strText, first).toString() + QLatin1Char(' ') + field(strText, last).toString();
}

QVariant RodeoValues::now()
{
    return ValueCheck::storedMoment(QDateTime::currentDateTime());
}

QVariant RodeoValues::moment(const QDateTime& value)
{
    return ValueCheck::storedMoment(value);
}

QVariant RodeoValues::positiveOrNull(qint64 value)
{
    // Zero and negative values become a NULL typed as a 64-bit integer.
    return value > 0 ? QVariant(value) : QVariant(QMetaType(QMetaType::LongLong));
}

QVariant RodeoValues::textOrNull(const QString& value)
{
    const QVariant stored = textValue(value);
    return stored.toString().isEmpty() ? QVariant(QMetaType(QMetaType::QString)) : stored;
}

ValueCheck RodeoValues::moneyCheck(const QStringList& strText, qint64 amountCents, const QDateTime& datDate)
{
    ValueCheck check;
    check.array(strText, kMoneyValues)
        .cents(QStringLiteral("amountCents"), amountCents, _rodeo::kMostCents)
        .date(QStringLiteral("datDate"), datDate)
        .length(QStringLiteral("strText(%1)").arg(kMoneyPurpose), strText.value(kMoneyPurpose), kMostPurposeCharacters)
        .oneOf(QStringLiteral("strText(%1)").arg(kMoneyDistanceUnit),
               textValue(strText.value(kMoneyDistanceUnit)).toString(),
               {QString(), BookVocabulary::kMilesUnit, BookVocabulary::kKilometresUnit});
    return check;
}

bool RodeoValues::isMileage(const QStringList& strText)
{
    return field(strText, 1).toString() == BookVocabulary::kMileageCategory;
}

QVariant RodeoValues::distanceUnit(const QStringList& strText)
{
    if (!isMileage(strText))
        return QVariant(QMetaType(QMetaType::QString));
    const QString given = textValue(strText.value(kMoneyDistanceUnit)).toString();
    // A mileage record with no unit given is stored in miles, and every other category stores
    // NULL.
    return given.isEmpty() ? BookVocabulary::kMilesUnit : given;
}

QString RodeoValues::deleteQuestion(const QString& what)
{
    return QStringLiteral("Delete this %1 Record?").arg(what) + kCrLf + kCrLf +
           QStringLiteral("Once deleted it can't be recovered!");
}

QVariant RodeoValues::single(Connection& connection, const QString& sql, const QVariantList& values, bool* read)
{
    RecordSetPtr rows;
    *read = connection.execute(sql, values, &rows) && rows;
    return *read && !rows->isEmpty() ? rows->value(0, 0) : QVariant();
}

EngineError RodeoValues::noConnectionObject()
{
    return {91, QStringLiteral("Object variable or With block variable not set")};
}
