/*
 * Builds the add-entry form around EntryFields, which fills the contestant and event type lists
 * and does the checks. A save validates under a busy cursor, asks the correctness question, takes
 * the values as an EntryRow, gives it an E- identifier from the counter and passes it to AddEntry.
 * After a successful save it offers status money through EntryOutcomes, then starts the next
 * entry.
 */
#include "frmAddEntry.h"

#include "BusyCursor.h"
#include "EntryFields.h"
#include "EntryOutcomes.h"
#include "FieldTable.h"
#include "FormMessages.h"
#include "ModGlobal.h"
#include "RecordIdentifier.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

frmAddEntry::frmAddEntry(QWidget* parent)
    : RecordForm(QStringLiteral("   Add Entry"), QStringLiteral("Add Entry"), parent)
{
    setObjectName(QStringLiteral("frmAddEntry"));
    objRodeo = NewRodeo();

    m_entry = new EntryFields(frame().addFields(EntryFields::specs()), this);
    QPushButton* save = frame().addButton(QStringLiteral("cmdSave"), QStringLiteral("&Save"));
    QPushButton* clear = frame().addButton(QStringLiteral("cmdClear"), QStringLiteral("&Clear"));
    QPushButton* exit = frame().addButton(QStringLiteral("cmdExit"), QStringLiteral("e&Xit"));
    // No default button is passed here, unlike the record forms; the entry fields then add their
    // own controls to the tab order.
    frame().finish({}, {save, clear, exit}, nullptr, EnterNavigator::Selection::KeepCursor);
    m_entry->joinTabOrder();

    connect(save, &QPushButton::clicked, this, &frmAddEntry::save);
    connect(clear, &QPushButton::clicked, this, &frmAddEntry::clearForm);
    connect(exit, &QPushButton::clicked, this, &RecordForm::closeForm);

    // The lists are filled before reset puts the fields in their starting state.
    m_entry->fillContestants();
    m_entry->fillEventTypes();
    m_entry->reset();
    m_entry->contestants()->setFocus();
}

void frmAddEntry::clearForm()
{
    m_entry->reset();
    m_entry->contestants()->setFocus();
}

void frmAddEntry::save()
{
    // The checks first, so that the question is asked of an entry that can be saved.
    BusyCursor checking;
    TrimTextBoxes(this);
    if (!m_entry->validate(&checking))
        return;
    // The pointer is restored before the question box, so the user is never asked under a busy
    // cursor; a fresh one covers the save itself.
    checking.restore();
    if (!FormMessages::everythingCorrect(this))
        return;
    BusyCursor busy;

    _rodeo::EntryRow entry = m_entry->values();
    rsData = objRodeo ? objRodeo->FetchEntryID() : nullptr;
    // The identifier is set on the row itself, so EntryOutcomes below can refer to the same entry.
    entry.entryID = RecordIdentifier::fromCounter(QStringLiteral("E-"), rsData, QStringLiteral("NewEntryID"));
    CloseRecordset();

    const bool saved = objRodeo && objRodeo->AddEntry(entry);
    // Restored before either message box, so both show the normal pointer.
    busy.restore();
    if (!saved) {
        FormMessages::error(this, QStringLiteral("Entry NOT Saved "));
        return;
    }
    FormMessages::information(this, QStringLiteral("Entry Saved "));
    // Saved as Entered (or further on), it offers the money that status brings.
    EntryOutcomes::afterStatusSaved(this, objRodeo.get(), entry.entryID, QString());
    // A season is planned rodeo by rodeo for one contestant at a time.
    m_entry->startNext();
    // startNext keeps the contestant, and typing for the next entry starts in the rodeo box.
    fields().box(EntryFields::Rodeo)->setFocus();
}
