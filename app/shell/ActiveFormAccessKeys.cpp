#include "ActiveFormAccessKeys.h"

#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>

namespace {
// The access key a control shows in its caption; labels pass theirs on to their buddy.
QKeySequence accessKeyOf(QWidget* control)
{
    if (auto* button = qobject_cast<QAbstractButton*>(control))
        return QKeySequence::mnemonic(button->text());
    if (auto* label = qobject_cast<QLabel*>(control); label && label->buddy())
        return QKeySequence::mnemonic(label->text());
    return {};
}
} // namespace

ActiveFormAccessKeys::ActiveFormAccessKeys(QWidget* window, QMdiArea* workspace)
    : QObject(window), m_window(window), m_workspace(workspace)
{
    qApp->installEventFilter(this);
}

ActiveFormAccessKeys::~ActiveFormAccessKeys()
{
    qApp->removeEventFilter(this);
}

bool ActiveFormAccessKeys::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::ShortcutOverride && event->type() != QEvent::KeyPress)
        return false;
    auto* widget = qobject_cast<QWidget*>(watched);
    if (!widget || !m_window || widget->window() != m_window)
        return false;
    const auto* keyEvent = static_cast<QKeyEvent*>(event);
    if ((keyEvent->modifiers() & ~Qt::KeypadModifier) != Qt::AltModifier)
        return false;
    const QList<QWidget*> found = owners(QKeySequence(Qt::ALT | static_cast<Qt::Key>(keyEvent->key())));
    if (found.isEmpty())
        return false;
    // Claimed: the shortcut map leaves the key alone and it arrives as a key press, which works the control.
    if (event->type() == QEvent::ShortcutOverride) {
        event->accept();
        return true;
    }
    if (!keyEvent->isAutoRepeat())
        activate(found);
    return true;
}

QList<QWidget*> ActiveFormAccessKeys::owners(const QKeySequence& key) const
{
    QList<QWidget*> found;
    QMdiSubWindow* active = m_workspace ? m_workspace->activeSubWindow() : nullptr;
    if (!active || active->isMinimized() || !active->widget())
        return found;
    for (QWidget* control : active->widget()->findChildren<QWidget*>()) {
        if (control->isVisible() && control->isEnabled() && accessKeyOf(control) == key)
            found.append(control);
    }
    return found;
}

// As the window system does it: a key of one control presses the button or moves to the label's buddy; a key
// shared by several controls only moves the focus on to the next of them.
void ActiveFormAccessKeys::activate(const QList<QWidget*>& owners)
{
    if (owners.size() > 1) {
        const qsizetype current = owners.indexOf(QApplication::focusWidget());
        QWidget* next = owners.at((current + 1) % owners.size());
        if (auto* label = qobject_cast<QLabel*>(next))
            next = label->buddy();
        next->setFocus(Qt::ShortcutFocusReason);
        return;
    }
    QWidget* target = owners.first();
    if (auto* label = qobject_cast<QLabel*>(target)) {
        target = label->buddy();
        target->setFocus(Qt::ShortcutFocusReason);
    }
    if (auto* button = qobject_cast<QAbstractButton*>(target))
        button->animateClick();
}
