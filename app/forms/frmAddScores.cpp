/*
 * Builds the add-scores form around ScoreFields, starting on Points and today's date with the
 * contestant, event type and horse lists filled. A save asks the correctness question and runs
 * validate, then appends an S- identifier and the contestant's identifier to the field texts. It
 * sends them, with points, time, prize cents and date, to AddScoreExact, or to RecordEntryResult
 * when recordResultOf has set an entry. The answer carries any new best; an ordinary save
 * refreshes the horses and clears, while an entry's result emits entryResultRecorded and closes.
 */
#include "frmAddScores.h"

#include "FormMessages.h"
#include "ModGlobal.h"
#include "RecordFields.h"
#include "RecordIdentifier.h"
#include "ScoreFields.h"
#include "StatusNotice.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

frmAddScores::frmAddScores(QWidget* parent)
    : RecordForm(QStringLiteral("   Add Scores"), QStringLiteral("Add Scores / Times"), parent)
{
    setObjectName(QStringLiteral("frmAddScores"));
    objRodeo = NewRodeo();

    m_score = new ScoreFields(frame().addFields(RecordFields::addScore()), this, QDate(2000, 1, 1));
    QPushButton* save = frame().addButton(QStringLiteral("cmdSave"), QStringLiteral("&Save"));
    QPushButton* clear = frame().addButton(QStringLiteral("cmdClear"), QStringLiteral("&Clear"));
    QPushButton* exit = frame().addButton(QStringLiteral("cmdExit"), QStringLiteral("e&Xit"));
    frame().finish({}, {save, clear, exit}, nullptr, EnterNavigator::Selection::KeepCursor);

    connect(save, &QPushButton::clicked, this, &frmAddScores::save);
    connect(clear, &QPushButton::clicked, this, &frmAddScores::clearForm);
    connect(exit, &QPushButton::clicked, this, &RecordForm::closeForm);

    // Points is checked and the date set before the lists are filled, so the form opens in its
    // plain starting state.
    m_score->points()->setChecked(true);
    m_score->datePicker()->setDate(QDate::currentDate());
    m_score->fillContestants();
    m_score->fillEventTypes();
    m_score->fillHorses();
    m_score->contestants()->setFocus();
}

void frmAddScores::recordResultOf(const _rodeo::EntryRow& entry)
{
    // A non-empty entry identifier switches save to the RecordEntryResult path and names the entry
    // in the signal.
    m_resultEntryID = entry.entryID;
    m_score->fillFromEntry(entry.contestantID, entry.contestant, entry.eventType, entry.performance.date(), entry.city,
                           entry.horse, entry.partner);
    // The title shows which rodeo's run is being recorded.
    setWindowTitle(windowTitle() + QStringLiteral(" - ") + entry.rodeo);
    // The score itself is what the user types first.
    fields().box(ScoreFields::Score)->setFocus();
}

void frmAddScores::clearForm()
{
    m_score->reset();
    m_score->contestants()->setFocus();
}

void frmAddScores::save()
{
    if (!FormMessages::everythingCorrect(this))
        return;
    TrimTextBoxes(this);
    // No busy cursor is passed, so validate has no pointer to restore on a refusal.
    if (!m_score->validate(ScoreFields::addMessages(), nullptr))
        return;

    const ScoreFields::Values values = m_score->values();
    // 0..9 the fields, 10 the new score identifier, 11 the contestant's identifier, 12 unused.
    QStringList strText = values.strText;
    rsData = objRodeo ? objRodeo->FetchScoreID() : nullptr;
    strText << RecordIdentifier::fromCounter(QStringLiteral("S-"), rsData, QStringLiteral("NewScoreID"));
    CloseRecordset();
    // Index 10, the new score identifier, is read back below for the new-best lookup and the
    // signal.
    strText << values.contestantID << QString();

    // An entry's result goes in with the entry's link, or not at all.
    const bool saved =
        objRodeo &&
        (m_resultEntryID.isEmpty()
             ? objRodeo->AddScoreExact(strText, values.pointScore, values.timeScore, values.awardCents, values.date)
             : objRodeo->RecordEntryResult(m_resultEntryID, strText, values.pointScore, values.timeScore,
                                           values.awardCents, values.date));
    if (!saved) {
        FormMessages::error(this, QStringLiteral("Score NOT Saved "));
        return;
    }
    // With no teller, or no new best for score 10, the message is just "Score Saved ".
    FormMessages::information(this, StatusNotice::withNewBest(QStringLiteral("Score Saved "), strText.at(10)));
    if (!m_resultEntryID.isEmpty()) {
        // The entry has its one result: the form's work for it is done.
        emit entryResultRecorded(m_resultEntryID, strText.at(10));
        // The signal goes out before closeForm, so listeners hear of the result while the form
        // still exists.
        closeForm();
        return;
    }
    // A horse new to the book is offered from the next score on.
    m_score->fillHorses();
    // The horses are refreshed first, so the cleared form already offers a horse that was new to
    // the book.
    clearForm();
}
