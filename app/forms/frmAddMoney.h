#pragma once

#include "RecordForm.h"

class MoneyFields;

// Records one entry fee, cost or income of a contestant; after a save it keeps the contestant, date and city for
// the next one and clears the rest.
class frmAddMoney : public RecordForm {
    Q_OBJECT
public:
    explicit frmAddMoney(QWidget* parent = nullptr);

    MoneyFields* moneyFields() const { return m_money; }

private:
    void clearForm();
    void save();

    MoneyFields* m_money;
};
