/*
 * Corrects or deletes money entries. The list is described by moneyList, and the money controls
 * belong to a MoneyFields object that fills contestants and categories, loads a selected row,
 * validates and hands back the values. Update runs the checks under a busy cursor, asks for
 * confirmation, then sends a text list together with the amount, miles, rate and date to the data
 * object. Delete is the base class's deleteLoaded, and after a save the user either starts over or
 * closes the form.
 */
#include "frmUpdateMoney.h"

#include "BusyCursor.h"
#include "FormMessages.h"
#include "ModGlobal.h"
#include "MoneyFields.h"
#include "RecordFields.h"

#include <QPushButton>

namespace {
// Like the entry list, any character key loads a row and a clicked column header sorts.
RecordListForm::ListSpec moneyList()
{
    return {
        .objectName = QStringLiteral("lvMoney"),
        .toolTip = QStringLiteral(" Select a money entry from this list  to update or delete "),
        .accessibleName = QStringLiteral("Money entries"),
        .columns = RecordFields::moneyColumns(),
        .loadKeys = RecordListView::LoadKeys::AnyCharacterKey,
        .columnWidth = 90,
        .firstBoxColumn = 4,
        // Entries are added elsewhere: with the last one deleted there is nothing left to update.
        .validateKind = 5,
        .noRecordsMessage = QStringLiteral("No Money Records Were Found! "),
        .load = &_rodeo::LoadMoney,
        .remove = &_rodeo::DeleteMoney,
        .deletedText = QStringLiteral("Money Entry Deleted! "),
        .deleteAnotherText = QStringLiteral("Do you want to delete another money entry? "),
        .notDeletedText = QStringLiteral("Money Entry was NOT Deleted! "),
        .sorting = RecordListView::Sorting::ByClickedColumn,
        .chunkList = 4,
        .recordsName = QStringLiteral("money entries"),
    };
}
} // namespace

frmUpdateMoney::frmUpdateMoney(QWidget* parent)
    : RecordListForm(QStringLiteral("   Update Money Entries"), QStringLiteral("Update Money Entries"), moneyList(),
                     parent)
{
    setObjectName(QStringLiteral("frmUpdateMoney"));
    objRodeo = NewRodeo();
    list()->stretchColumnsWithWindow();

    // m_money wraps the boxes addFields returns and is parented to this form, so it is deleted
    // with it.
    m_money = new MoneyFields(frame().addFields(RecordFields::money()), this);
    QPushButton* update = frame().addButton(QStringLiteral("cmdSave"), QStringLiteral("&Update"));
    QPushButton* remove = frame().addButton(QStringLiteral("cmdDelete"), QStringLiteral("&Delete"));
    QPushButton* clear = frame().addButton(QStringLiteral("cmdClear"), QStringLiteral("&Clear"));
    QPushButton* exit = frame().addButton(QStringLiteral("cmdExit"), QStringLiteral("e&Xit"));
    // No default button, and Enter keeps the cursor where it is.
    frame().finish({list()}, {update, remove, clear, exit}, nullptr, EnterNavigator::Selection::KeepCursor);

    connect(update, &QPushButton::clicked, this, &frmUpdateMoney::update);
    connect(remove, &QPushButton::clicked, this, &frmUpdateMoney::deleteLoaded);
    connect(clear, &QPushButton::clicked, this, &frmUpdateMoney::clearForm);
    connect(exit, &QPushButton::clicked, this, &RecordForm::closeForm);

    // The list and both choice lists are filled before reset gives the controls their starting
    // state.
    fillList();
    m_money->fillContestants();
    m_money->fillCategories();
    m_money->reset();
    list()->setFocus();
}

void frmUpdateMoney::clearForm()
{
    RecordListForm::clearForm();
    // The base clears the loaded record; reset then restores the money controls.
    m_money->reset();
    list()->setFocus();
}

void frmUpdateMoney::loadRow(int row)
{
    // Overrides the base so MoneyFields takes the row's values from the list model.
    m_money->loadRow(*listModel(), row);
}

void frmUpdateMoney::update()
{
    // The checks first, so that the question is asked of an entry that can be saved.
    BusyCursor checking;
    TrimTextBoxes(this);
    // With no row loaded the message is shown and nothing is saved.
    if (!checkLoaded(QStringLiteral("Select a money entry from the list before saving! "), &checking))
        return;
    if (!m_money->validate(&checking))
        return;
    checking.restore();
    if (!FormMessages::everythingCorrect(this))
        return;
    // Covers only the save, and is restored before either message.
    BusyCursor busy;

    const MoneyFields::Values values = m_money->values();
    QStringList strText = values.strText;
    // The appended order (loaded identifier, contestant identifier, purpose, distance unit) is
    // what UpdateMoney receives after the text values.
    strText << loadedID() << values.contestantID << values.purpose << values.distanceUnit;
    // Amount, miles, rate and date go as separate arguments beside the text list; a missing data
    // object counts as a failed save.
    const bool updated = objRodeo && objRodeo->UpdateMoney(strText, values.amountCents, values.miles,
                                                           values.rateTenthCents, values.date);
    busy.restore();
    if (!updated) {
        FormMessages::error(this, QStringLiteral("Money Entry NOT Saved "));
        return;
    }
    // Yes starts over on this form; No closes it.
    if (FormMessages::successQuestion(this, QStringLiteral("Money Entry Updated! "),
                                      QStringLiteral("Do you want to update another money entry? "),
                                      QStringLiteral("Record Updated Successfully")))
        startOver();
    else
        closeForm();
}
