#pragma once

#include "RecordForm.h"

class ScoreFields;

// Records one contestant's score or time at one event; after a save it clears itself for the next score.
class frmAddScores : public RecordForm {
    Q_OBJECT
public:
    explicit frmAddScores(QWidget* parent = nullptr);

    ScoreFields* scoreFields() const { return m_score; }

private:
    void clearForm();
    void save();

    ScoreFields* m_score;
};
