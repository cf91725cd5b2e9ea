/*
 * Edits the one stored set of owner information. The constructor builds the owner boxes and three
 * buttons, loads the stored values into them, then calls keepAsShown and
 * closeOnEscapeWhileUnchanged. Update asks for confirmation, trims and checks the required boxes,
 * appends derived values and hands the list to the data object; only a successful save closes the
 * form. Clear empties the boxes and leaves the form open.
 */
#include "frmUpdateConfig.h"

#include "BusyCursor.h"
#include "FormMessages.h"
#include "ModGlobal.h"
#include "RecordFields.h"

#include <QLineEdit>
#include <QPushButton>

frmUpdateConfig::frmUpdateConfig(QWidget* parent)
    : RecordForm(QStringLiteral("   Update Owner Information"), QStringLiteral("Update  Owner  Information"), parent)
{
    setObjectName(QStringLiteral("frmUpdateConfig"));
    // loadOwner and update both test objRodeo, so a null result leaves the boxes empty and makes
    // Update report failure.
    objRodeo = NewRodeo();

    frame().addFields(RecordFields::owner());
    QPushButton* update = frame().addButton(QStringLiteral("cmdSave"), QStringLiteral("&Update"));
    QPushButton* clear = frame().addButton(QStringLiteral("cmdClear"), QStringLiteral("&Clear"));
    QPushButton* exit = frame().addButton(QStringLiteral("cmdExit"), QStringLiteral("e&Xit"));
    // There is no list here, so the navigator gets no leading controls; Update is the default
    // button and Enter selects a box's whole text.
    frame().finish({}, {update, clear, exit}, update, EnterNavigator::Selection::SelectWholeText);

    connect(update, &QPushButton::clicked, this, &frmUpdateConfig::update);
    connect(clear, &QPushButton::clicked, this, &frmUpdateConfig::clearForm);
    connect(exit, &QPushButton::clicked, this, &RecordForm::closeForm);

    loadOwner();
    // Called after loadOwner, so the state kept is the loaded one rather than the empty boxes.
    keepAsShown();
    closeOnEscapeWhileUnchanged();
    fields().box(0)->setFocus();
    fields().box(0)->selectAll();
}

// Every owner row in turn, so with more than one the last row's values remain; a column without a value leaves
// its box as it was.
void frmUpdateConfig::loadOwner()
{
    BusyCursor busy;
    // rsData is null with no data object or when LoadConfig gives nothing; only CloseRecordset
    // then runs.
    rsData = objRodeo ? objRodeo->LoadConfig() : nullptr;
    if (rsData) {
        const QStringList columns = RecordFields::ownerColumns();
        for (rsData->moveFirst(); !rsData->isEOF(); rsData->moveNext()) {
            // Column index i fills box i, so ownerColumns must list the columns in box order.
            for (int index = 0; index < columns.size(); ++index) {
                const QVariant value = rsData->field(columns.at(index));
                if (!value.isNull())
                    fields().box(index)->setText(value.toString());
            }
        }
    }
    // Reached on every path, including when nothing was loaded.
    CloseRecordset();
}

void frmUpdateConfig::clearForm()
{
    fields().clear();
    fields().box(0)->setFocus();
}

void frmUpdateConfig::update()
{
    // A No leaves the boxes untouched, since trimming comes after the question.
    if (!FormMessages::everythingCorrect(this))
        return;
    TrimTextBoxes(this);
    if (!fields().checkRequired(this))
        return;

    // 0..13 the boxes, 14 the display name, 15 and 16 unused.
    QStringList strText = fields().storedTexts();
    // With the 14 boxes this gives 17 items, the layout UpdateConfig receives.
    strText << RecordFields::displayName(strText) << QString() << QString();
    const bool updated = objRodeo && objRodeo->UpdateConfig(strText);
    if (!updated) {
        FormMessages::error(this, QStringLiteral("Owner information was not updated! "));
        return;
    }
    FormMessages::information(this, QStringLiteral("Owner information is updated! "));
    // On failure the form stays open with the user's edits.
    closeForm();
}
