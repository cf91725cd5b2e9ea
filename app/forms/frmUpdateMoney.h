#pragma once

#include "RecordListForm.h"

class MoneyFields;

// Lists every money entry, and corrects or deletes the one loaded from the list.
class frmUpdateMoney : public RecordListForm {
    Q_OBJECT
public:
    explicit frmUpdateMoney(QWidget* parent = nullptr);

    MoneyFields* moneyFields() const { return m_money; }

protected:
    void clearForm() override;
    void loadRow(int row) override;

private:
    void update();

    MoneyFields* m_money;
};
