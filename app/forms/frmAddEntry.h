#pragma once

#include "RecordForm.h"

class EntryFields;

// Plans one entry of a contestant for the season ahead; after a save it keeps the contestant for the next one.
class frmAddEntry : public RecordForm {
    Q_OBJECT
public:
    explicit frmAddEntry(QWidget* parent = nullptr);

    EntryFields* entryFields() const { return m_entry; }

private:
    void clearForm();
    void save();

    EntryFields* m_entry;
};
