#pragma once

#include "RecordListForm.h"

class QAction;
class ScoreFields;

// Lists every score and time, and corrects or deletes the one loaded from the list.
class frmUpdateScores : public RecordListForm {
    Q_OBJECT
public:
    explicit frmUpdateScores(QWidget* parent = nullptr);

    ScoreFields* scoreFields() const { return m_score; }
    // "Pay Entry Fee..." of the list's context menu: the money form, filled from the selected score. A score whose
    // entry fee is already paid asks first; nullptr when the answer is No.
    QAction* payEntryFeeAction() const { return m_payEntryFee; }
    QWidget* payEntryFee();

protected:
    void clearForm() override;
    void loadRow(int row) override;

private:
    void update();
    // True when the score has no entry fee yet, or the user wants another after being told which are paid.
    bool confirmAnotherEntryFee(const QString& scoreID);

    ScoreFields* m_score;
    QAction* m_payEntryFee;
};
