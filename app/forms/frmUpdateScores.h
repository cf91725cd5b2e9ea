#pragma once

#include "RecordListForm.h"

class ScoreFields;

// Lists every score and time, and corrects or deletes the one loaded from the list.
class frmUpdateScores : public RecordListForm {
    Q_OBJECT
public:
    explicit frmUpdateScores(QWidget* parent = nullptr);

    ScoreFields* scoreFields() const { return m_score; }

protected:
    void clearForm() override;
    void loadRow(int row) override;

private:
    void update();

    ScoreFields* m_score;
};
