/*
 * Builds the add-contestant form and saves a new contestant. The save trims the boxes and checks
 * the required fields. It appends a C- identifier from the data component's counter and an empty
 * text, and passes the list to AddContestant. Unlike the address form, it asks no correctness
 * question before saving.
 */
#include "frmAddContestant.h"

#include "FormMessages.h"
#include "ModGlobal.h"
#include "RecordFields.h"
#include "RecordIdentifier.h"

#include <QLineEdit>
#include <QPushButton>

frmAddContestant::frmAddContestant(QWidget* parent)
    : RecordForm(QStringLiteral("   Add Contestant"), QStringLiteral("Add New Contestant"), parent)
{
    setObjectName(QStringLiteral("frmAddContestant"));
    objRodeo = NewRodeo();

    frame().addFields(RecordFields::contestant());
    QPushButton* save = frame().addButton(QStringLiteral("cmdSave"), QStringLiteral("&Save"));
    QPushButton* clear = frame().addButton(QStringLiteral("cmdClear"), QStringLiteral("&Clear"));
    QPushButton* exit = frame().addButton(QStringLiteral("cmdExit"), QStringLiteral("e&Xit"));
    frame().finish({}, {save, clear, exit}, save, EnterNavigator::Selection::KeepCursor);

    connect(save, &QPushButton::clicked, this, &frmAddContestant::save);
    connect(clear, &QPushButton::clicked, this, &frmAddContestant::clearForm);
    connect(exit, &QPushButton::clicked, this, &RecordForm::closeForm);
    fields().box(0)->setFocus();
}

void frmAddContestant::clearForm()
{
    fields().clear();
    fields().box(0)->setFocus();
}

void frmAddContestant::save()
{
    // Trimming comes first, so the required check sees the same texts that will be stored.
    TrimTextBoxes(this);
    if (!fields().checkRequired(this))
        return;

    // 0..11 the boxes, 12 the new identifier, 13 unused by the add.
    QStringList strText = fields().storedTexts();
    // The counter recordset stays in rsData only long enough for fromCounter and is closed before
    // the save.
    rsData = objRodeo ? objRodeo->FetchContestantID() : nullptr;
    strText << RecordIdentifier::fromCounter(QStringLiteral("C-"), rsData, QStringLiteral("NewContestantID"));
    CloseRecordset();
    strText << QString();

    // AddContestant's result is converted with toBool; with no data component the call is skipped
    // and the save counts as failed.
    const bool saved = objRodeo && objRodeo->AddContestant(strText).toBool();
    if (!saved) {
        FormMessages::error(this, QStringLiteral("Contestant record was NOT Saved "));
        return;
    }
    // Yes clears the form for another contestant; no closes it.
    if (FormMessages::successQuestion(this, QStringLiteral("Contestant record saved! "),
                                      QStringLiteral("Do you want to add another contestant? "),
                                      QStringLiteral("Record Saved Successfully")))
        clearForm();
    else
        closeForm();
}
