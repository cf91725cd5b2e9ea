#include "PriorityShortcuts.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>

namespace {
// A control that holds text the user types: a text box, the notes, a list typed into, a date box.
bool isTextBox(QWidget* widget)
{
    if (auto* list = qobject_cast<QComboBox*>(widget))
        return list->isEditable();
    return qobject_cast<QLineEdit*>(widget) || qobject_cast<QPlainTextEdit*>(widget) ||
           qobject_cast<QTextEdit*>(widget) || qobject_cast<QAbstractSpinBox*>(widget);
}
} // namespace

PriorityShortcuts::PriorityShortcuts(QWidget* window, const QList<QKeySequence>& keys,
                                     const QList<QKeySequence>& textBoxKeys)
    : QObject(window), m_window(window), m_keys(keys), m_textBoxKeys(textBoxKeys)
{
    qApp->installEventFilter(this);
}

PriorityShortcuts::~PriorityShortcuts()
{
    qApp->removeEventFilter(this);
}

bool PriorityShortcuts::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::ShortcutOverride || !m_window)
        return false;
    auto* widget = qobject_cast<QWidget*>(watched);
    if (!widget || widget->window() != m_window)
        return false;
    const auto* keyEvent = static_cast<QKeyEvent*>(event);
    const QKeySequence pressed(
        QKeyCombination(keyEvent->modifiers() & ~Qt::KeypadModifier, static_cast<Qt::Key>(keyEvent->key())));
    if (!m_keys.contains(pressed) && !(m_textBoxKeys.contains(pressed) && !isTextBox(widget)))
        return false;
    // Unclaimed: the shortcut map goes on to the window's action.
    event->ignore();
    return true;
}
