#pragma once

#include "RecordListForm.h"

class EntryFields;

// Lists every entry for the season ahead, and corrects or deletes the one loaded from the list.
class frmUpdateEntries : public RecordListForm {
    Q_OBJECT
public:
    explicit frmUpdateEntries(QWidget* parent = nullptr);

    EntryFields* entryFields() const { return m_entry; }

protected:
    void clearForm() override;
    void loadRow(int row) override;

private:
    void update();

    EntryFields* m_entry;
};
