/*
 * Builds the contestant correction form from the shared list form: a list described by
 * contestantList, the contestant boxes and four buttons. A row chosen from the list is loaded into
 * the boxes by the base class, and Delete is its deleteLoaded. Update trims, checks that a row is
 * loaded and required boxes are filled, and sends the boxes plus the loaded identifier and a
 * derived display name to the data object. After a save the user either starts over on the same
 * form or closes it.
 */
#include "frmUpdateContestant.h"

#include "FormMessages.h"
#include "ModGlobal.h"
#include "RecordFields.h"

#include <QPushButton>

namespace {
// The spec RecordListForm builds its list, loading, deleting and messages from; a row loads only
// on Enter, and unlike the entry, money and score lists no sorting is set.
RecordListForm::ListSpec contestantList()
{
    return {
        .objectName = QStringLiteral("lvContestant"),
        .toolTip = QStringLiteral(" Select contestant's record from this list  to update or delete "),
        .accessibleName = QStringLiteral("Contestants"),
        .columns = RecordFields::contestantColumns(),
        .loadKeys = RecordListView::LoadKeys::Enter,
        .columnWidth = 110,
        .firstBoxColumn = 2,
        .validateKind = 2,
        .noRecordsMessage = QStringLiteral("No Contestant Records Were Found! "),
        .load = &_rodeo::LoadContestants,
        .remove = &_rodeo::DeleteContestant,
        .deletedText = QStringLiteral("Contestant Record Deleted! "),
        .deleteAnotherText = QStringLiteral("Do you want to delete another contestant record? "),
        .notDeletedText = QStringLiteral("Contestant Record was NOT Deleted! "),
        .chunkList = 2,
        .recordsName = QStringLiteral("contestants"),
    };
}
} // namespace

frmUpdateContestant::frmUpdateContestant(QWidget* parent)
    : RecordListForm(QStringLiteral("   Update Contestant"), QStringLiteral("Update  Contestant"), contestantList(),
                     parent)
{
    setObjectName(QStringLiteral("frmUpdateContestant"));
    // Every later use of objRodeo tests it, so a null result makes Update report failure.
    objRodeo = NewRodeo();

    frame().addFields(RecordFields::contestant());
    QPushButton* update = frame().addButton(QStringLiteral("cmdSave"), QStringLiteral("&Update"));
    QPushButton* remove = frame().addButton(QStringLiteral("cmddelete"), QStringLiteral("&Delete"));
    QPushButton* clear = frame().addButton(QStringLiteral("cmdClear"), QStringLiteral("&Clear"));
    QPushButton* exit = frame().addButton(QStringLiteral("cmdExit"), QStringLiteral("e&Xit"));
    // The list is the navigator's first control and Update the default button.
    frame().finish({list()}, {update, remove, clear, exit}, update, EnterNavigator::Selection::SelectWholeText);

    connect(update, &QPushButton::clicked, this, &frmUpdateContestant::update);
    connect(remove, &QPushButton::clicked, this, &frmUpdateContestant::deleteLoaded);
    connect(clear, &QPushButton::clicked, this, &frmUpdateContestant::clearForm);
    connect(exit, &QPushButton::clicked, this, &RecordForm::closeForm);

    // Filled before focusing, so the focus lands on a list that already holds the rows.
    fillList();
    list()->setFocus();
}

void frmUpdateContestant::update()
{
    // No confirmation question here: trimming and the two checks are all that stand before the
    // save.
    TrimTextBoxes(this);
    // A form with no row loaded shows the message and saves nothing.
    if (!checkLoaded(QStringLiteral("Select a contestant record from the list before saving! ")))
        return;
    if (!fields().checkRequired(this))
        return;

    // 0..11 the boxes, 12 the loaded identifier, 13 the display name, 14 unused.
    QStringList strText = fields().storedTexts();
    // With the 12 boxes this makes 15 items; the identifier comes from the loaded row, not from
    // any box.
    strText << loadedID() << RecordFields::displayName(strText) << QString();
    // A missing data object counts as a failed save.
    const bool updated = objRodeo && objRodeo->UpdateContestant(strText);
    if (!updated) {
        FormMessages::error(this, QStringLiteral("Contestant record was NOT Saved "));
        return;
    }
    // Yes starts over on this same form; No closes it.
    if (FormMessages::successQuestion(this, QStringLiteral("Contestant record saved! "),
                                      QStringLiteral("Do you want to add another contestant? "),
                                      QStringLiteral("Record Saved Successfully")))
        startOver();
    else
        closeForm();
}
