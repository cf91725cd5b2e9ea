/*
 * A time edit that hands Tab, Shift+Tab and Enter on to the neighbouring controls instead of
 * stepping through its own sections.
 */
#include "TimeBox.h"

#include <QKeyEvent>

TimeBox::TimeBox(QWidget* parent) : QTimeEdit(parent) {}

bool TimeBox::focusNextPrevChild(bool next)
{
    // Skips the time edit's own walk through its sections.
    return QWidget::focusNextPrevChild(next);
}

void TimeBox::keyPressEvent(QKeyEvent* event)
{
    // Only Return or Enter with no modifier other than the keypad one moves on; every other key
    // reaches the time edit.
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) &&
        !(event->modifiers() & ~Qt::KeypadModifier)) {
        focusNextPrevChild(true);
        event->accept();
        return;
    }
    QTimeEdit::keyPressEvent(event);
}
