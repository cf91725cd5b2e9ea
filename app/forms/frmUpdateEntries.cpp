/*
 * Corrects or deletes the season's entries. The list is described by entryList; the entry's
 * controls belong to an EntryFields object, which fills its choices, loads a selected row and
 * validates. Update checks, asks for confirmation, keeps the result and money links stored now,
 * saves, then lets EntryOutcomes offer what a changed status brings. A Record Result button and a
 * context menu action open the score form for the selected row, and resultRecorded refreshes the
 * list when that form reports a saved result.
 */
#include "frmUpdateEntries.h"

#include "BusyCursor.h"
#include "EntryFields.h"
#include "EntryOutcomes.h"
#include "EntryResult.h"
#include "FormMessages.h"
#include "ModGlobal.h"
#include "frmAddScores.h"

#include <QAction>
#include <QPushButton>

namespace {
// Any character key loads a row, and a clicked column header sorts the list.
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

    // m_entry wraps the boxes addFields returns and is parented to this form, so it is deleted
    // with it.
    m_entry = new EntryFields(frame().addFields(EntryFields::specs()), this);
    QPushButton* update = frame().addButton(QStringLiteral("cmdSave"), QStringLiteral("&Update"));
    QPushButton* remove = frame().addButton(QStringLiteral("cmdDelete"), QStringLiteral("&Delete"));
    QPushButton* clear = frame().addButton(QStringLiteral("cmdClear"), QStringLiteral("&Clear"));
    QPushButton* exit = frame().addButton(QStringLiteral("cmdExit"), QStringLiteral("e&Xit"));
    QPushButton* result = frame().addButton(QStringLiteral("cmdRecordResult"), QStringLiteral("Record &Result..."));
    // No default button, and Enter leaves the cursor where it is inside a box.
    frame().finish({list()}, {update, remove, clear, exit, result}, nullptr, EnterNavigator::Selection::KeepCursor);
    // After finish has set the frame's navigation, the entry's own controls are joined to the tab
    // order.
    m_entry->joinTabOrder();

    connect(update, &QPushButton::clicked, this, &frmUpdateEntries::update);
    connect(remove, &QPushButton::clicked, this, &frmUpdateEntries::deleteLoaded);
    connect(clear, &QPushButton::clicked, this, &frmUpdateEntries::clearForm);
    connect(exit, &QPushButton::clicked, this, &RecordForm::closeForm);
    connect(result, &QPushButton::clicked, this, &frmUpdateEntries::recordResult);

    // The same on the list's context menu, for the entry clicked.
    auto* recordResult = new QAction(QStringLiteral("Record Result..."), list());
    recordResult->setObjectName(QStringLiteral("actRecordResult"));
    list()->addAction(recordResult);
    list()->setContextMenuPolicy(Qt::ActionsContextMenu);
    connect(recordResult, &QAction::triggered, this, &frmUpdateEntries::recordResult);

    // The list and the contestant and event type choices are filled before reset sets the boxes to
    // their starting state.
    fillList();
    m_entry->fillContestants();
    m_entry->fillEventTypes();
    m_entry->reset();
    list()->setFocus();
}

void frmUpdateEntries::clearForm()
{
    RecordListForm::clearForm();
    // The base clears the loaded record; reset then restores the entry's own controls.
    m_entry->reset();
    list()->setFocus();
}

void frmUpdateEntries::loadRow(int row)
{
    // Overrides the base so EntryFields, not the plain boxes, takes the row's values from the list
    // model.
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
    // A second busy cursor covers only the read and the save, and is restored before any message.
    BusyCursor busy;

    _rodeo::EntryRow entry = m_entry->values();
    // The loaded identifier, not a box value, names the record to update.
    entry.entryID = loadedID();
    // The links as stored now: a result or money recorded since the entry was loaded keeps its link.
    const std::optional<SeasonEntry> stored = EntryOutcomes::stored(objRodeo.get(), entry.entryID);
    // With no stored entry found, the links stay as values() gave them.
    if (stored) {
        entry.scoreID = stored->scoreID;
        entry.feeMoneyID = stored->feeMoneyID;
        entry.fineMoneyID = stored->fineMoneyID;
        entry.refundMoneyID = stored->refundMoneyID;
    }
    // A missing data object counts as a failed save.
    const bool updated = objRodeo && objRodeo->UpdateEntry(entry);
    busy.restore();
    if (!updated) {
        FormMessages::error(this, QStringLiteral("Entry NOT Saved "));
        return;
    }
    // A new status offers the fee, fine or refund it brings.
    EntryOutcomes::afterStatusSaved(this, objRodeo.get(), entry.entryID,
                                    stored ? entryStatusText(stored->status) : QString());
    if (FormMessages::successQuestion(this, QStringLiteral("Entry Updated! "),
                                      QStringLiteral("Do you want to update another entry? "),
                                      QStringLiteral("Record Updated Successfully")))
        startOver();
    else
        closeForm();
}

QWidget* frmUpdateEntries::recordResult()
{
    // Works on the list's selection, not on the loaded entry, so the context menu acts on the
    // selected row even when a different entry is loaded.
    const int row = list()->selectedRow();
    if (row < 0) {
        FormMessages::error(this, QStringLiteral("Select an entry from the list first! "));
        return nullptr;
    }
    // The row's key is passed as the entry identifier; a null form means it was refused and
    // nothing is connected.
    frmAddScores* form = EntryResult::open(this, objRodeo.get(), listModel()->key(row));
    if (form)
        connect(form, &frmAddScores::entryResultRecorded, this, &frmUpdateEntries::resultRecorded,
                Qt::UniqueConnection);
    return form;
}

void frmUpdateEntries::resultRecorded(const QString& entryID)
{
    // Only a loaded copy of that same entry is cleared; another loaded entry keeps the user's
    // edits.
    if (loadedID() == entryID)
        clearForm();
    // Refilled in either case so the list shows the recorded result.
    fillList();
}
