#pragma once

#include "RecordListForm.h"

// Lists every contestant, the owner's own entry included, and updates or deletes the one loaded from the list.
class frmUpdateContestant : public RecordListForm {
    Q_OBJECT
public:
    explicit frmUpdateContestant(QWidget* parent = nullptr);

private:
    void update();
};
