/*
 * Builds the tables a score import checks rows against, from three record sets loaded through the
 * data library: contestants by folded name, event types by their letters and digits, and a key for
 * each score the book already holds. Event types are numbered as they are met, first from the
 * events list and then from scores whose type that list lacks. A score key's eventType is
 * therefore a number in the same list eventTypeNamed answers from.
 */
#include "ScoreImportBook.h"

#include "_rodeo.h"

#include <QDateTime>
#include <QHashFunctions>

#include <bit>

namespace {
// A missing record set answers -1 like a missing column, so each loop below that tests its column
// for >= 0 runs no rows.
int columnOf(const RecordSetPtr& records, const char* name)
{
    return records ? records->columnIndex(QString::fromLatin1(name)) : -1;
}

// A date-time or date is taken as it is. Anything else is cut to its first ten characters and read
// as an ISO date, so a timestamp text keeps only its day. A text that does not read gives an
// invalid date, which drops the score.
QDate dayOf(const QVariant& value)
{
    if (value.typeId() == QMetaType::QDateTime)
        return value.toDateTime().date();
    if (value.typeId() == QMetaType::QDate)
        return value.toDate();
    return QDate::fromString(value.toString().left(10), Qt::ISODate);
}
} // namespace

size_t qHash(const ScoreImportBook::ScoreKey& key, size_t seed)
{
    // Hashes every field the defaulted operator== compares, so keys equal by == always hash alike.
    return qHashMulti(seed, key.contestant, key.eventType, key.day, key.valueBits, key.time);
}

QString ScoreImportBook::nameKey(QStringView name)
{
    return name.toString().simplified().toCaseFolded();
}

QString ScoreImportBook::eventTypeKey(QStringView eventType)
{
    QString key;
    key.reserve(eventType.size());
    // Only letters and digits survive, each case-folded; a text of nothing else gives an empty
    // key.
    for (const QChar character : eventType) {
        if (character.isLetterOrNumber())
            key.append(character.toCaseFolded());
    }
    return key;
}

ScoreImportBook ScoreImportBook::load(_rodeo& data)
{
    return fromRecords(data.LoadContestantNames(), data.LoadEvents(), data.LoadScores());
}

ScoreImportBook ScoreImportBook::fromRecords(const RecordSetPtr& contestants, const RecordSetPtr& events,
                                             const RecordSetPtr& scores)
{
    ScoreImportBook book;
    const int idColumn = columnOf(contestants, "ContestantID");
    const int nameColumn = columnOf(contestants, "Contestant");
    QHash<QString, qsizetype> contestantOfID;
    for (int row = 0; idColumn >= 0 && nameColumn >= 0 && row < contestants->rowCount(); ++row) {
        const QString id = contestants->value(row, idColumn).toString();
        const QString name = contestants->value(row, nameColumn).toString();
        // A repeated ID is overwritten here, so scores of that ID go to its last row, while the
        // name lookup below keeps the first.
        contestantOfID.insert(id, book.m_contestantIDs.size());
        // Two contestants of one name: the first of them is the one a file's name finds.
        const QString key = nameKey(name);
        if (!book.m_contestantOfKey.contains(key))
            book.m_contestantOfKey.insert(key, book.m_contestantIDs.size());
        book.m_contestantIDs.append(id);
        book.m_contestantNames.append(name);
    }

    // Returns the number of the type with that key, adding it with this spelling only when the key
    // is new; "barrel-racing" met after "Barrel Racing" reuses the earlier number and spelling.
    const auto addEventType = [&book](const QString& eventType) {
        const QString key = eventTypeKey(eventType);
        const auto found = book.m_eventTypeOfKey.constFind(key);
        if (found != book.m_eventTypeOfKey.cend())
            return *found;
        book.m_eventTypeOfKey.insert(key, book.m_eventTypes.size());
        book.m_eventTypes.append(eventType);
        return book.m_eventTypes.size() - 1;
    };
    const int eventColumn = columnOf(events, "EventName");
    for (int row = 0; eventColumn >= 0 && row < events->rowCount(); ++row) {
        const QString eventType = events->value(row, eventColumn).toString().trimmed();
        if (!eventType.isEmpty())
            addEventType(eventType);
    }

    const int scoreContestant = columnOf(scores, "ContestantID");
    const int scoreEvent = columnOf(scores, "EventType");
    const int scoreDate = columnOf(scores, "EventDate");
    const int scoreType = columnOf(scores, "ScoreType");
    const int points = columnOf(scores, "PointScore");
    const int time = columnOf(scores, "TimeScore");
    // Without any one of these columns the book keeps its contestants and event types but no
    // scores, so no row is found to duplicate the book.
    if (scoreContestant < 0 || scoreEvent < 0 || scoreDate < 0 || scoreType < 0 || points < 0 || time < 0)
        return book;
    book.m_scores.reserve(scores->rowCount());
    for (int row = 0; row < scores->rowCount(); ++row) {
        const auto contestant = contestantOfID.constFind(scores->value(row, scoreContestant).toString());
        const QDate day = dayOf(scores->value(row, scoreDate));
        const QString eventType = scores->value(row, scoreEvent).toString().trimmed();
        // A score of a contestant no longer in the book matches no row of a file.
        if (contestant == contestantOfID.cend() || !day.isValid() || eventType.isEmpty())
            continue;
        ScoreKey key;
        key.contestant = static_cast<quint32>(*contestant);
        key.eventType = static_cast<quint32>(addEventType(eventType));
        key.day = day.toJulianDay();
        // Only the exact text "Time" marks a time; any other type takes its value from the points
        // column.
        key.time = scores->value(row, scoreType).toString() == QStringLiteral("Time");
        // Stored as the single-precision number the form read; +0 and -0 are one score.
        const float value = static_cast<float>(scores->value(row, key.time ? time : points).toDouble()) + 0.0F;
        // The key keeps the float's bits, so a file's value matches only when it rounds to the
        // same single-precision number.
        key.valueBits = std::bit_cast<quint32>(value);
        book.m_scores.insert(key);
    }
    return book;
}

qsizetype ScoreImportBook::contestantNamed(QStringView name) const
{
    return m_contestantOfKey.value(nameKey(name), -1);
}

qsizetype ScoreImportBook::eventTypeNamed(QStringView eventType) const
{
    return m_eventTypeOfKey.value(eventTypeKey(eventType), -1);
}
