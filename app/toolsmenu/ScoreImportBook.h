#pragma once

#include "RecordSet.h"

#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>

class _rodeo;

// What the book holds that a score file's rows are checked against: its contestants by name, its event types, and
// each score's duplicate key (contestant, event type, date, points or time), all read once before the rows.
class ScoreImportBook {
public:
    // A score as duplicates are told apart: contestants and event types by their number in this book's lists
    // (names the book lacks numbered after them by the import), the day, and the points or time as stored.
    struct ScoreKey {
        quint32 contestant = 0;
        quint32 eventType = 0;
        qint64 day = 0;
        quint32 valueBits = 0;
        bool time = false;
        bool operator==(const ScoreKey& other) const = default;
    };

    static ScoreImportBook load(_rodeo& data);
    // From LoadContestantNames (ContestantID, Contestant), LoadEvents (EventName) and LoadScores.
    static ScoreImportBook fromRecords(const RecordSetPtr& contestants, const RecordSetPtr& events,
                                       const RecordSetPtr& scores);

    // The form a name is looked up by: letter case, blanks around and doubled blanks inside aside.
    static QString nameKey(QStringView name);
    // The form an event type is looked up by: letter case, blanks and punctuation aside ("Tie Down Roping" is
    // "Tie-Down Roping").
    static QString eventTypeKey(QStringView eventType);

    qsizetype contestantCount() const { return m_contestantIDs.size(); }
    const QString& contestantID(qsizetype contestant) const { return m_contestantIDs.at(contestant); }
    const QString& contestantName(qsizetype contestant) const { return m_contestantNames.at(contestant); }
    // The contestant of the name (the first of two of the same name), or -1.
    qsizetype contestantNamed(QStringView name) const;

    qsizetype eventTypeCount() const { return m_eventTypes.size(); }
    const QString& eventType(qsizetype eventType) const { return m_eventTypes.at(eventType); }
    // The book's event type of that spelling, or -1.
    qsizetype eventTypeNamed(QStringView eventType) const;

    bool holds(const ScoreKey& key) const { return m_scores.contains(key); }

private:
    QStringList m_contestantIDs;
    QStringList m_contestantNames;
    QHash<QString, qsizetype> m_contestantOfKey;
    QStringList m_eventTypes;
    QHash<QString, qsizetype> m_eventTypeOfKey;
    QSet<ScoreKey> m_scores;
};

size_t qHash(const ScoreImportBook::ScoreKey& key, size_t seed = 0);
