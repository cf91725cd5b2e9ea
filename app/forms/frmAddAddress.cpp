/*
 * Builds the add-address form from the address field specs and three buttons, and saves a new
 * entry. The save asks the correctness question and checks the required fields. It then gathers
 * the box texts, appends the full name and an A- identifier made from the data component's
 * counter, and passes them to AddAddress. On success the user chooses between clearing for another
 * entry and closing the form.
 */
#include "frmAddAddress.h"

#include "FormMessages.h"
#include "ModGlobal.h"
#include "RecordFields.h"
#include "RecordIdentifier.h"

#include <QLineEdit>
#include <QPushButton>

frmAddAddress::frmAddAddress(QWidget* parent)
    : RecordForm(QStringLiteral("   Add To Address Book"), QStringLiteral("Add  New  Address  Book  Entry"), parent)
{
    setObjectName(QStringLiteral("frmAddAddress"));
    objRodeo = NewRodeo();

    frame().addFields(RecordFields::address(45), RecordFields::kAddressRightColumnFrom);
    QPushButton* save = frame().addButton(QStringLiteral("cmdSave"), QStringLiteral("&Save"));
    QPushButton* clear = frame().addButton(QStringLiteral("cmdClear"), QStringLiteral("&Clear"));
    QPushButton* exit = frame().addButton(QStringLiteral("cmdExit"), QStringLiteral("e&Xit"));
    frame().finish({}, {save, clear, exit}, save, EnterNavigator::Selection::KeepCursor);

    connect(save, &QPushButton::clicked, this, &frmAddAddress::save);
    connect(clear, &QPushButton::clicked, this, &frmAddAddress::clearForm);
    connect(exit, &QPushButton::clicked, this, &RecordForm::closeForm);
    fields().box(0)->setFocus();
}

void frmAddAddress::clearForm()
{
    fields().clear();
    fields().box(0)->setFocus();
}

void frmAddAddress::save()
{
    // The question comes before trimming and checks, so declining leaves the boxes exactly as
    // typed.
    if (!FormMessages::everythingCorrect(this))
        return;
    TrimTextBoxes(this);
    if (!fields().checkRequired(this))
        return;

    // 0..15 the boxes, 16 the full name, 17 the new identifier.
    QStringList strText = fields().storedTexts();
    // The full name is derived from the texts just gathered, so it must follow storedTexts and
    // come before the identifier at index 17.
    strText << RecordFields::displayName(strText);
    // rsData holds the counter recordset only until the identifier is made; CloseRecordset
    // releases it before AddAddress runs.
    rsData = objRodeo ? objRodeo->FetchAddressID() : nullptr;
    strText << RecordIdentifier::fromCounter(QStringLiteral("A-"), rsData, QStringLiteral("NewAddressID"));
    CloseRecordset();

    // With no data component the short-circuit skips the call and the save counts as failed.
    const bool saved = objRodeo && objRodeo->AddAddress(strText);
    if (!saved) {
        FormMessages::error(this, QStringLiteral("Address record was NOT Saved "));
        return;
    }
    if (FormMessages::successQuestion(this, QStringLiteral("Address record saved! "),
                                      QStringLiteral("Do you want to add another address? "),
                                      QStringLiteral("Record Saved Successfully")))
        clearForm();
    else
        closeForm();
}
