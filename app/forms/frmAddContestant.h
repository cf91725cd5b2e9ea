#pragma once

#include "RecordForm.h"

// Enters a new contestant and makes its identifier C-n.
class frmAddContestant : public RecordForm {
    Q_OBJECT
public:
    explicit frmAddContestant(QWidget* parent = nullptr);

private:
    void save();
    void clearForm();
};
