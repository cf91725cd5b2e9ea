/*
 * Corrects or deletes scores and times, and opens a money form to pay a run's entry fee. The list
 * is described by scoreList; the score controls belong to a ScoreFields object that fills
 * contestants, event types and horses, loads a selected row, validates, shows a prize and hands
 * back the values. Update asks for confirmation first, then checks under a busy cursor and saves.
 * The list's context menu action payEntryFee reads the selected row, asks before a second entry
 * fee for the same score, and opens a frmAddMoney filled from it, inside the MDI area when there
 * is one.
 */
#include "frmUpdateScores.h"

#include "BusyCursor.h"
#include "FormMessages.h"
#include "LocaleFormats.h"
#include "ModGlobal.h"
#include "MoneyFields.h"
#include "RecordFields.h"
#include "ScoreFields.h"
#include "ShownDate.h"
#include "StatusNotice.h"
#include "frmAddMoney.h"

#include <QAction>
#include <QComboBox>
#include <QDateEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QRadioButton>

namespace {
// Like the entry and money lists, any character key loads a row and a clicked column header sorts.
RecordListForm::ListSpec scoreList()
{
    return {
        .objectName = QStringLiteral("lvScores"),
        .toolTip = QStringLiteral(" Select a score record from this list  to update or delete "),
        .accessibleName = QStringLiteral("Scores and times"),
        .columns = RecordFields::scoreColumns(),
        .loadKeys = RecordListView::LoadKeys::AnyCharacterKey,
        .columnWidth = 90,
        .firstBoxColumn = 4,
        // Every score is listed; an empty list is no reason for a message.
        .validateKind = 0,
        .noRecordsMessage = {},
        .load = &_rodeo::LoadScores,
        .remove = &_rodeo::DeleteScore,
        .deletedText = QStringLiteral("Score Record Deleted! "),
        .deleteAnotherText = QStringLiteral("Do you want to delete another score record? "),
        .notDeletedText = QStringLiteral("Score Record was NOT Deleted! "),
        .sorting = RecordListView::Sorting::ByClickedColumn,
        .chunkList = 1,
        .recordsName = QStringLiteral("scores"),
    };
}
} // namespace

frmUpdateScores::frmUpdateScores(QWidget* parent)
    : RecordListForm(QStringLiteral("   Update Scores"), QStringLiteral("Update Scores / Times"), scoreList(), parent)
{
    setObjectName(QStringLiteral("frmUpdateScores"));
    objRodeo = NewRodeo();

    // No lower limit of its own: the earliest date the data component stores.
    m_score = new ScoreFields(frame().addFields(RecordFields::updateScore()), this, QDate(100, 1, 1));
    QPushButton* update = frame().addButton(QStringLiteral("cmdSave"), QStringLiteral("&Update"));
    QPushButton* remove = frame().addButton(QStringLiteral("cmdDelete"), QStringLiteral("&Delete"));
    QPushButton* clear = frame().addButton(QStringLiteral("cmdClear"), QStringLiteral("&Clear"));
    QPushButton* exit = frame().addButton(QStringLiteral("cmdExit"), QStringLiteral("e&Xit"));
    // No default button, and Enter keeps the cursor where it is.
    frame().finish({list()}, {update, remove, clear, exit}, nullptr, EnterNavigator::Selection::KeepCursor);

    connect(update, &QPushButton::clicked, this, &frmUpdateScores::update);
    connect(remove, &QPushButton::clicked, this, &frmUpdateScores::deleteLoaded);
    connect(clear, &QPushButton::clicked, this, &frmUpdateScores::clearForm);
    connect(exit, &QPushButton::clicked, this, &RecordForm::closeForm);

    // Points and today's date are the starting choices before the lists are filled.
    m_score->points()->setChecked(true);
    m_score->datePicker()->setDate(QDate::currentDate());
    fillList();
    // The text is the message ScoreFields is given for when no contestant records are found.
    m_score->fillContestants(QStringLiteral("No Contestant records Were Found! "));
    m_score->fillEventTypes();
    m_score->fillHorses();
    // The entry fee of a run is paid whether it scored or not: from the list, without a control of its own.
    m_payEntryFee = new QAction(QStringLiteral("Pay Entry Fee..."), list());
    m_payEntryFee->setObjectName(QStringLiteral("actPayEntryFee"));
    list()->addAction(m_payEntryFee);
    list()->setContextMenuPolicy(Qt::ActionsContextMenu);
    connect(m_payEntryFee, &QAction::triggered, this, &frmUpdateScores::payEntryFee);

    list()->setFocus();
}

QWidget* frmUpdateScores::payEntryFee()
{
    // Uses the list's selection, not the loaded score, so the row acted on is the one selected.
    const int row = list()->selectedRow();
    if (row < 0) {
        FormMessages::error(this, QStringLiteral("Select a score record from the list first! "));
        return nullptr;
    }
    const RecordListModel& scores = *listModel();
    // Score list columns: 0 score, 1 contestant, 3 date, 4 city, 15 contestant identifier.
    if (!confirmAnotherEntryFee(scores.text(row, 0)))
        return nullptr;
    // Only a QDateTime gives a date; a null or other value passes an invalid QDate to
    // fillFromScore.
    const QVariant date = scores.value(row, 3);
    // Created without a parent; it is owned by the MDI sub window, or deletes itself on close when
    // shown alone.
    auto* form = new frmAddMoney;
    form->moneyFields()->fillFromScore(scores.text(row, 0), scores.text(row, 15), scores.text(row, 1),
                                       date.typeId() == QMetaType::QDateTime ? date.toDateTime().date() : QDate(),
                                       scores.text(row, 4));
    QComboBox* categories = form->moneyFields()->categories();
    // With no Entry Fees category, findText gives -1 and the combo is left with no category
    // selected.
    categories->setCurrentIndex(categories->findText(QStringLiteral("Entry Fees")));
    // The parent is the MDI sub window when this form sits in one; otherwise the money form opens
    // as its own window.
    auto* subWindow = qobject_cast<QMdiSubWindow*>(parentWidget());
    if (QMdiArea* area = subWindow ? subWindow->mdiArea() : nullptr) {
        QMdiSubWindow* child = area->addSubWindow(form);
        // Closing the sub window deletes it together with the money form.
        child->setAttribute(Qt::WA_DeleteOnClose);
        child->show();
        area->setActiveSubWindow(child);
    } else {
        form->setAttribute(Qt::WA_DeleteOnClose);
        form->show();
    }
    return form;
}

bool frmUpdateScores::confirmAnotherEntryFee(const QString& scoreID)
{
    // Rows of the score's linked money: column 0 is shown as the identifier, 1 the date, 2 the
    // category and 3 the amount passed to currencyCents.
    RecordSetPtr linked = objRodeo ? objRodeo->LoadScoreMoney(scoreID) : nullptr;
    QStringList paid;
    // A null recordset ends the loop at once, so nothing counts as paid.
    for (int row = 0; linked && row < linked->rowCount(); ++row) {
        // Only Entry Fees rows count; other money linked to the score is ignored.
        if (linked->value(row, 2).toString() != QLatin1String("Entry Fees"))
            continue;
        const QVariant date = linked->value(row, 1);
        // A value that is not a QDateTime shows as "no date".
        const QDate day = date.typeId() == QMetaType::QDateTime ? date.toDateTime().date() : QDate();
        paid << QStringLiteral("%1 of %2, %3")
                    .arg(linked->value(row, 0).toString(),
                         day.isValid() ? ShownDate::shortText(day) : QStringLiteral("no date"),
                         LocaleFormats::currencyCents(linked->value(row, 3).toLongLong()));
    }
    // No fee paid yet: the money form opens without asking.
    if (paid.isEmpty())
        return true;
    // A second fee for one run is seldom meant: No, the default, opens nothing.
    return FormMessages::question(this,
                                  QStringLiteral("The entry fee for this score is already paid: %1.\r\n\r\n"
                                                 "Pay another entry fee for it? ")
                                      .arg(paid.join(QStringLiteral("; "))),
                                  QStringLiteral("Entry Fee Already Paid"), false);
}

void frmUpdateScores::clearForm()
{
    RecordListForm::clearForm();
    m_score->reset();
    list()->setFocus();
}

void frmUpdateScores::loadRow(int row)
{
    m_score->loadRow(*listModel(), row);
}

void frmUpdateScores::update()
{
    // Unlike the entry and money forms, the confirmation comes before trimming and the checks.
    if (!FormMessages::everythingCorrect(this))
        return;
    BusyCursor busy;
    TrimTextBoxes(this);
    // The checks receive the busy cursor; with no row loaded nothing is saved.
    if (!checkLoaded(QStringLiteral("Select a score record from the list before saving! "), &busy))
        return;
    // The three texts are the messages ScoreFields is given: no contestant, no event type, and a
    // timed run with no time or a disqualification.
    if (!m_score->validate({QStringLiteral("Select a contestant before saving! "),
                            QStringLiteral("Select an event type before saving! "),
                            QStringLiteral("You can't update timed event records where there is \r\n"
                                           "no time or the contestant was disqualified! ")},
                           &busy))
        return;

    const ScoreFields::Values values = m_score->values();
    // 0..9 the fields, 10 the contestant's identifier, 11 the loaded score's identifier, 12 unused.
    QStringList strText = values.strText;
    // The loaded identifier names the score to change, after the contestant's identifier taken
    // from the form.
    strText << values.contestantID << loadedID() << QString();
    // The point score, time, award and date go as separate arguments; a missing data object counts
    // as a failed save.
    const bool updated = objRodeo && objRodeo->UpdateScoresExact(strText, values.pointScore, values.timeScore,
                                                                 values.awardCents, values.date);
    busy.restore();
    if (!updated) {
        FormMessages::error(this, QStringLiteral("Score NOT Saved "));
        return;
    }
    // Shown only after a successful save, with the award just stored.
    m_score->showPrize(values.awardCents);
    if (FormMessages::successQuestion(
            this, StatusNotice::withNewBest(QStringLiteral("Contestant's Score Updated! "), loadedID()),
            QStringLiteral("Do you want to update another score? "), QStringLiteral("Record Updated Successfully")))
        startOver();
    else
        closeForm();
}
