#pragma once

#include "RecordForm.h"

// Shows the stored owner information and stores corrections of it.
class frmUpdateConfig : public RecordForm {
    Q_OBJECT
public:
    explicit frmUpdateConfig(QWidget* parent = nullptr);

private:
    void loadOwner();
    void update();
    void clearForm();
};
