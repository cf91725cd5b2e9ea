#pragma once

#include "RecordSet.h"

#include <QList>
#include <QString>
#include <QStringList>

// The horses of the record book from its spellings (rows of Horse and Runs): spellings equal but for letter case
// and surrounding blanks are one horse, named by its most used spelling. Ordered by name in the locale's collation.
struct HorseName {
    QString name;
    QStringList spellings;
    // The scores of each spelling, in the order of spellings.
    QList<int> spellingRuns;
    int runs = 0;

    // The scores that a new name changes: those whose spelling is not exactly that name.
    int runsChangedBy(const QString& newName) const;

    static QList<HorseName> of(const RecordSetPtr& spellings);
    // The horse the text names, or -1.
    static qsizetype find(const QList<HorseName>& horses, const QString& text);
};
