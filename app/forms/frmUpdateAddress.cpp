/*
 * Builds the address-book update form on RecordListForm: a list of entries described by
 * addressList, the address fields, and Update, Delete, Clear and Exit buttons. update requires a
 * loaded record and filled required fields. It appends the full name and the loaded identifier to
 * the box texts and passes them to UpdateAddressBook. On success the user chooses between starting
 * over for another record and closing.
 */
#include "frmUpdateAddress.h"

#include "BusyCursor.h"
#include "FormMessages.h"
#include "ModGlobal.h"
#include "RecordFields.h"

#include <QPushButton>

namespace {
// Tells RecordListForm how to show the list, load it with LoadAddressBook and delete with
// DeleteAddress, and what to say when there are no records and after each delete outcome.
RecordListForm::ListSpec addressList()
{
    return {
        .objectName = QStringLiteral("lvAddress"),
        .toolTip = QStringLiteral(" Select address record from this list  to update or delete "),
        .accessibleName = QStringLiteral("Address book entries"),
        .columns = RecordFields::addressColumns(),
        .loadKeys = RecordListView::LoadKeys::CharacterKeys,
        .columnWidth = 90,
        .firstBoxColumn = 1,
        .validateKind = 3,
        .noRecordsMessage = QStringLiteral("No Address Records Were Found! "),
        .load = &_rodeo::LoadAddressBook,
        .remove = &_rodeo::DeleteAddress,
        .deletedText = QStringLiteral("Address Record Deleted! "),
        .deleteAnotherText = QStringLiteral("Do you want to delete another address record? "),
        .notDeletedText = QStringLiteral("Address Record was NOT Deleted! "),
        .chunkList = 3,
        .recordsName = QStringLiteral("address book entries"),
    };
}
} // namespace

frmUpdateAddress::frmUpdateAddress(QWidget* parent)
    : RecordListForm(QStringLiteral("   Update Address Book"), QStringLiteral(" Update  Address  Book  Entry"),
                     addressList(), parent)
{
    setObjectName(QStringLiteral("frmUpdateAddress"));
    objRodeo = NewRodeo();

    frame().addFields(RecordFields::address(35), RecordFields::kAddressRightColumnFrom);
    QPushButton* update = frame().addButton(QStringLiteral("cmdSave"), QStringLiteral("&Update"));
    QPushButton* remove = frame().addButton(QStringLiteral("cdmDelete"), QStringLiteral("&Delete"));
    QPushButton* clear = frame().addButton(QStringLiteral("cmdClear"), QStringLiteral("&Clear"));
    QPushButton* exit = frame().addButton(QStringLiteral("cmdExit"), QStringLiteral("e&Xit"));
    // The list joins Enter navigation. Delete comes last in button order though created second.
    // Whole-text selection means typing into a loaded box replaces its value.
    frame().finish({list()}, {update, clear, exit, remove}, update, EnterNavigator::Selection::SelectWholeText);

    connect(update, &QPushButton::clicked, this, &frmUpdateAddress::update);
    connect(remove, &QPushButton::clicked, this, &frmUpdateAddress::deleteLoaded);
    connect(clear, &QPushButton::clicked, this, &frmUpdateAddress::clearForm);
    connect(exit, &QPushButton::clicked, this, &RecordForm::closeForm);

    // The list is filled before it takes focus, so the user starts among the shown records.
    fillList();
    list()->setFocus();
}

void frmUpdateAddress::update()
{
    if (!FormMessages::everythingCorrect(this))
        return;
    // The busy cursor is handed to both checks below, which come after trimming so they see the
    // stored texts.
    BusyCursor busy;
    TrimTextBoxes(this);
    if (!checkLoaded(QStringLiteral("You must select a record from the list before updating! "), &busy))
        return;
    if (!fields().checkRequired(this, &busy))
        return;

    // 0..15 the boxes, 16 the full name, 17 the loaded identifier.
    QStringList strText = fields().storedTexts();
    // Index 17 is the loaded record's identifier, so UpdateAddressBook changes that record rather
    // than adding a new one.
    strText << RecordFields::displayName(strText) << loadedID();
    const bool updated = objRodeo && objRodeo->UpdateAddressBook(strText);
    // The pointer is restored before the outcome message.
    busy.restore();
    if (!updated) {
        FormMessages::error(this, QStringLiteral("Address record was NOT Updated "));
        return;
    }
    // Yes calls startOver for another record; no closes the form.
    if (FormMessages::successQuestion(this, QStringLiteral("Address record updated! "),
                                      QStringLiteral("Do you want to update another address record? "),
                                      QStringLiteral("Record Updated Successfully")))
        startOver();
    else
        closeForm();
}
