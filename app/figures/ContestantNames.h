#pragma once

#include <QDate>
#include <QHash>
#include <QString>

// The name each contestant is printed under: the statistics group by the contestant's identifier, and the rows
// they read carry the name the book holds now (see DataReport). Where the contestant is gone, the rows keep the
// names they were saved with: the newest of them names the contestant in every season alike.
class ContestantNames {
public:
    // A row of the contestant, with its date (none for an undated row, which counts as the oldest).
    void see(const QString& contestantID, const QString& name, const QDate& date);
    QString of(const QString& contestantID) const { return m_names.value(contestantID).name; }

private:
    struct Newest {
        QString name;
        QDate date;
    };
    QHash<QString, Newest> m_names;
};
