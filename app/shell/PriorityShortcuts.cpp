#include "PriorityShortcuts.h"

#include <QApplication>
#include <QKeyEvent>

PriorityShortcuts::PriorityShortcuts(QWidget* window, const QList<QKeySequence>& keys)
    : QObject(window), m_window(window), m_keys(keys)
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
    if (!m_keys.contains(pressed))
        return false;
    // Unclaimed: the shortcut map goes on to the window's action.
    event->ignore();
    return true;
}
