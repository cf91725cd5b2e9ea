#pragma once

#include "RecordForm.h"
#include "_rodeo.h"

class ScoreFields;

// Records one contestant's score or time at one event; after a save it clears itself for the next score.
// Opened for an entry (recordResultOf), it records the run that entry became instead: the score is saved with the
// entry marked Ran and linked to it, in one transaction, and the form closes once that is done.
class frmAddScores : public RecordForm {
    Q_OBJECT
public:
    explicit frmAddScores(QWidget* parent = nullptr);

    ScoreFields* scoreFields() const { return m_score; }

    // Fills the fields from the entry (its performance date, or today without one) and saves as its result.
    void recordResultOf(const _rodeo::EntryRow& entry);
    // The entry whose result the form records; empty for an ordinary score.
    const QString& resultEntryID() const { return m_resultEntryID; }

signals:
    // The entry's result is saved: it is Ran and linked to the score.
    void entryResultRecorded(const QString& entryID, const QString& scoreID);

private:
    void clearForm();
    void save();

    ScoreFields* m_score;
    QString m_resultEntryID;
};
