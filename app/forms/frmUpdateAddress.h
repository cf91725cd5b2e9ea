#pragma once

#include "RecordListForm.h"

// Lists every address book entry and updates or deletes the one loaded from the list.
class frmUpdateAddress : public RecordListForm {
    Q_OBJECT
public:
    explicit frmUpdateAddress(QWidget* parent = nullptr);

private:
    void update();
};
