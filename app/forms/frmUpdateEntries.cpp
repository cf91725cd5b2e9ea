#include "frmUpdateEntries.h"

#include "BusyCursor.h"
#include "EntryFields.h"
#include "FormMessages.h"
#include "ModGlobal.h"

#include <QPushButton>

namespace {
RecordListForm::ListSpec entryList()
{
    return {
        .objectName = QStringLiteral("lvEntries"),
        .toolTip = QStringLiteral(" Select an entry from this list to update or delete "),
        .accessibleName = QStringLiteral("Entries"),
        .columns = EntryFields::columns(),
        .loadKeys = RecordListView::LoadKeys::AnyCharacterKey,
        .columnWidth = 90,
        .firstBoxColumn = 2,
        // Entries are added elsewhere: with the last one deleted there is nothing left to update.
        .validateKind = 6,
        .noRecordsMessage = QStringLiteral("No Entry Records Were Found! "),
        .load = &_rodeo::LoadEntries,
        .remove = &_rodeo::DeleteEntry,
        .deletedText = QStringLiteral("Entry Deleted! "),
        .deleteAnotherText = QStringLiteral("Do you want to delete another entry? "),
        .notDeletedText = QStringLiteral("Entry was NOT Deleted! "),
        .sorting = RecordListView::Sorting::ByClickedColumn,
        .chunkList = 5,
        .recordsName = QStringLiteral("entries"),
    };
}
} // namespace

frmUpdateEntries::frmUpdateEntries(QWidget* parent)
    : RecordListForm(QStringLiteral("   Update Entries"), QStringLiteral("Update Entries"), entryList(), parent)
{
    setObjectName(QStringLiteral("frmUpdateEntries"));
    objRodeo = NewRodeo();
    list()->stretchColumnsWithWindow();

    m_entry = new EntryFields(frame().addFields(EntryFields::specs()), this);
    QPushButton* update = frame().addButton(QStringLiteral("cmdSave"), QStringLiteral("&Update"));
    QPushButton* remove = frame().addButton(QStringLiteral("cmdDelete"), QStringLiteral("&Delete"));
    QPushButton* clear = frame().addButton(QStringLiteral("cmdClear"), QStringLiteral("&Clear"));
    QPushButton* exit = frame().addButton(QStringLiteral("cmdExit"), QStringLiteral("e&Xit"));
    frame().finish({list()}, {update, remove, clear, exit}, nullptr, EnterNavigator::Selection::KeepCursor);
    m_entry->joinTabOrder();

    connect(update, &QPushButton::clicked, this, &frmUpdateEntries::update);
    connect(remove, &QPushButton::clicked, this, &frmUpdateEntries::deleteLoaded);
    connect(clear, &QPushButton::clicked, this, &frmUpdateEntries::clearForm);
    connect(exit, &QPushButton::clicked, this, &RecordForm::closeForm);

    fillList();
    m_entry->fillContestants();
    m_entry->fillEventTypes();
    m_entry->reset();
    list()->setFocus();
}

void frmUpdateEntries::clearForm()
{
    RecordListForm::clearForm();
    m_entry->reset();
    list()->setFocus();
}

void frmUpdateEntries::loadRow(int row)
{
    m_entry->loadRow(*listModel(), row);
}

void frmUpdateEntries::update()
{
    // The checks first, so that the question is asked of an entry that can be saved.
    BusyCursor checking;
    TrimTextBoxes(this);
    if (!checkLoaded(QStringLiteral("Select an entry from the list before saving! "), &checking))
        return;
    if (!m_entry->validate(&checking))
        return;
    checking.restore();
    if (!FormMessages::everythingCorrect(this))
        return;
    BusyCursor busy;

    _rodeo::EntryRow entry = m_entry->values();
    entry.entryID = loadedID();
    const bool updated = objRodeo && objRodeo->UpdateEntry(entry);
    busy.restore();
    if (!updated) {
        FormMessages::error(this, QStringLiteral("Entry NOT Saved "));
        return;
    }
    if (FormMessages::successQuestion(this, QStringLiteral("Entry Updated! "),
                                      QStringLiteral("Do you want to update another entry? "),
                                      QStringLiteral("Record Updated Successfully")))
        startOver();
    else
        closeForm();
}
