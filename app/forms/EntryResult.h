#pragma once

#include <QString>

class QWidget;
class frmAddScores;
class _rodeo;

// "Record Result..." on an entry: Add New Scores / Times opens, in the workspace of the form it is asked from,
// filled from the entry and saving as the entry's result. An entry that already has its score is refused with a
// message; one whose result form is open already brings that form forward.
class EntryResult {
public:
    // The text of the refusal.
    static QString alreadyRecorded(const QString& entryID, const QString& scoreID);

    // The score form recording the entry's result; nullptr when refused or there is no such entry.
    static frmAddScores* open(QWidget* from, _rodeo* rodeo, const QString& entryID);
};
