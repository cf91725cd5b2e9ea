/*
 * Routes Enter key presses in a form through one event filter. The constructor installs the filter
 * on each field of each run that is a line edit, a combo box or a date box, on an editable combo's
 * inner line edit, and on every given button. For a key press of Return or Enter, eventFilter()
 * clicks a button or finds the field's place with placeOf(), then hands it to moveOnFrom(). All
 * other events, and Enter on widgets in no run, pass on unchanged.
 */
#include "EnterNavigator.h"

#include "DateBox.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>

namespace {
bool isEnter(QEvent* event)
{
    if (event->type() != QEvent::KeyPress)
        return false;
    const int key = static_cast<QKeyEvent*>(event)->key();
    return key == Qt::Key_Return || key == Qt::Key_Enter;
}

// Fields whose Enter the navigator takes; others only receive the focus.
bool movesOnWithEnter(QWidget* field)
{
    // A multi-line text box is not among these, so it keeps Enter for its own line breaks.
    return qobject_cast<QLineEdit*>(field) || qobject_cast<QComboBox*>(field) || qobject_cast<DateBox*>(field);
}
} // namespace

EnterNavigator::EnterNavigator(const QList<QList<QWidget*>>& runs, QWidget* afterLastField, Selection selection,
                               const QList<QAbstractButton*>& buttons, QObject* parent)
    : QObject(parent), m_runs(runs), m_afterLastField(afterLastField), m_selection(selection)
{
    for (const QList<QWidget*>& run : m_runs) {
        for (QWidget* field : run) {
            if (!movesOnWithEnter(field))
                continue;
            field->installEventFilter(this);
            // An editable list hands its keys to its text part.
            if (auto* list = qobject_cast<QComboBox*>(field); list && list->lineEdit())
                list->lineEdit()->installEventFilter(this);
        }
    }
    for (QAbstractButton* button : buttons)
        button->installEventFilter(this);
}

EnterNavigator::Place EnterNavigator::placeOf(QObject* watched) const
{
    // An editable combo's line edit is that combo's child. It is mapped back to the combo, because
    // the runs hold the combo itself.
    if (auto* list = qobject_cast<QComboBox*>(watched->parent()); list && list->lineEdit() == watched)
        watched = list;
    for (int run = 0; run < m_runs.size(); ++run) {
        const int index = static_cast<int>(m_runs.at(run).indexOf(qobject_cast<QWidget*>(watched)));
        if (index >= 0)
            return {run, index};
    }
    // {-1, -1} when the widget is in no run, which lets the event through.
    return {};
}

bool EnterNavigator::eventFilter(QObject* watched, QEvent* event)
{
    if (!isEnter(event))
        return QObject::eventFilter(watched, event);

    if (auto* button = qobject_cast<QAbstractButton*>(watched)) {
        // Enter on a disabled button is swallowed all the same, without a click.
        if (button->isEnabled())
            button->click();
        return true;
    }
    const Place place = placeOf(watched);
    if (place.run >= 0) {
        // When the date box refuses its typed text, Enter is eaten and the focus stays in the date
        // box.
        if (auto* date = qobject_cast<DateBox*>(watched); date && !date->leaveWithTypedDate())
            return true;
        moveOnFrom(place);
        return true;
    }
    return QObject::eventFilter(watched, event);
}

void EnterNavigator::moveOnFrom(const Place& place)
{
    const QList<QWidget*>& run = m_runs.at(place.run);
    // On the last field of a run, Enter is still swallowed when there is no field to go to after
    // it.
    if (place.index + 1 >= run.size()) {
        if (m_afterLastField) {
            // A move by keyboard: the button draws its focus frame, so the user sees that Enter now presses it.
            m_afterLastField->window()->setAttribute(Qt::WA_KeyboardFocusChange);
            m_afterLastField->setFocus(Qt::OtherFocusReason);
        }
        return;
    }
    QWidget* next = run.at(place.index + 1);
    // OtherFocusReason: a Tab-like reason would make the box select its text on its own.
    next->setFocus(Qt::OtherFocusReason);
    // Only plain line edits get the whole-text selection, not the text part of an editable combo.
    if (auto* box = qobject_cast<QLineEdit*>(next); box && m_selection == Selection::SelectWholeText)
        box->selectAll();
}
