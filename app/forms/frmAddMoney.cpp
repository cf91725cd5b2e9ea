#include "frmAddMoney.h"

#include "BusyCursor.h"
#include "FormMessages.h"
#include "ModGlobal.h"
#include "MoneyFields.h"
#include "RecordFields.h"
#include "RecordIdentifier.h"

#include <QComboBox>
#include <QDateEdit>
#include <QPushButton>

frmAddMoney::frmAddMoney(QWidget* parent)
    : RecordForm(QStringLiteral("   Add Money Entry"), QStringLiteral("Add Money Entry"), parent)
{
    setObjectName(QStringLiteral("frmAddMoney"));
    objRodeo = NewRodeo();

    m_money = new MoneyFields(frame().addFields(RecordFields::money()), this);
    QPushButton* save = frame().addButton(QStringLiteral("cmdSave"), QStringLiteral("&Save"));
    QPushButton* clear = frame().addButton(QStringLiteral("cmdClear"), QStringLiteral("&Clear"));
    QPushButton* exit = frame().addButton(QStringLiteral("cmdExit"), QStringLiteral("e&Xit"));
    frame().finish({}, {save, clear, exit}, nullptr, EnterNavigator::Selection::KeepCursor);

    connect(save, &QPushButton::clicked, this, &frmAddMoney::save);
    connect(clear, &QPushButton::clicked, this, &frmAddMoney::clearForm);
    connect(exit, &QPushButton::clicked, this, &RecordForm::closeForm);

    m_money->fillContestants();
    m_money->fillCategories();
    m_money->reset();
    m_money->contestants()->setFocus();
}

void frmAddMoney::clearForm()
{
    m_money->reset();
    m_money->contestants()->setFocus();
}

void frmAddMoney::save()
{
    // The checks first, so that the question is asked of an entry that can be saved.
    BusyCursor checking;
    TrimTextBoxes(this);
    if (!m_money->validate(&checking))
        return;
    checking.restore();
    if (!FormMessages::everythingCorrect(this))
        return;
    BusyCursor busy;

    const MoneyFields::Values values = m_money->values();
    // 0..4 the fields, 5 the new entry's identifier, 6 the contestant's identifier, 7 the purpose, 8 the unit.
    QStringList strText = values.strText;
    rsData = objRodeo ? objRodeo->FetchMoneyID() : nullptr;
    strText << RecordIdentifier::fromCounter(QStringLiteral("M-"), rsData, QStringLiteral("NewMoneyID"));
    CloseRecordset();
    strText << values.contestantID << values.purpose << values.distanceUnit;

    const bool saved =
        objRodeo && objRodeo->AddMoney(strText, values.amountCents, values.miles, values.rateTenthCents, values.date);
    busy.restore();
    if (!saved) {
        FormMessages::error(this, QStringLiteral("Money Entry NOT Saved "));
        return;
    }
    FormMessages::information(this, QStringLiteral("Money Entry Saved "));
    // A season's receipts are entered in a row: the next entry is most likely the same contestant's, same day, same
    // rodeo.
    m_money->startNext();
    m_money->categories()->setFocus();
}
