#include "forms/EnterNavigator.h"

#include <QAbstractButton>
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
} // namespace

EnterNavigator::EnterNavigator(const QList<QLineEdit*>& boxes, QWidget* afterLastBox, Selection selection,
                               const QList<QAbstractButton*>& buttons, QObject* parent)
    : QObject(parent), m_boxes(boxes), m_afterLastBox(afterLastBox), m_selection(selection)
{
    for (QLineEdit* box : m_boxes)
        box->installEventFilter(this);
    for (QAbstractButton* button : buttons)
        button->installEventFilter(this);
}

bool EnterNavigator::eventFilter(QObject* watched, QEvent* event)
{
    if (!isEnter(event))
        return QObject::eventFilter(watched, event);

    if (auto* button = qobject_cast<QAbstractButton*>(watched)) {
        if (button->isEnabled())
            button->click();
        return true;
    }
    const int index = static_cast<int>(m_boxes.indexOf(qobject_cast<QLineEdit*>(watched)));
    if (index >= 0) {
        moveOnFrom(index);
        return true;
    }
    return QObject::eventFilter(watched, event);
}

void EnterNavigator::moveOnFrom(int boxIndex)
{
    if (boxIndex + 1 >= m_boxes.size()) {
        if (m_afterLastBox)
            m_afterLastBox->setFocus(Qt::OtherFocusReason);
        return;
    }
    QLineEdit* next = m_boxes.at(boxIndex + 1);
    // OtherFocusReason: a Tab-like reason would make the box select its text on its own.
    next->setFocus(Qt::OtherFocusReason);
    if (m_selection == Selection::SelectWholeText)
        next->selectAll();
}
