#pragma once

#include "RecordListForm.h"

class EntryFields;

// Lists every entry for the season ahead, and corrects or deletes the one loaded from the list.
class frmUpdateEntries : public RecordListForm {
    Q_OBJECT
public:
    explicit frmUpdateEntries(QWidget* parent = nullptr);

    EntryFields* entryFields() const { return m_entry; }

    // Record Result: the score form for the selected entry's run; nullptr when refused.
    QWidget* recordResult();

protected:
    void clearForm() override;
    void loadRow(int row) override;

private:
    void update();
    // The entry's result was saved elsewhere: the list shows it, and a stale copy of the entry is not kept.
    void resultRecorded(const QString& entryID);

    EntryFields* m_entry;
};
