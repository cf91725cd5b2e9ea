#pragma once

#include "RecordForm.h"

// Enters a new address book entry and makes its identifier A-n.
class frmAddAddress : public RecordForm {
    Q_OBJECT
public:
    explicit frmAddAddress(QWidget* parent = nullptr);

private:
    void save();
    void clearForm();
};
