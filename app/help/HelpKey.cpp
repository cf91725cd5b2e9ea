#include "HelpKey.h"

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

void HelpKey::install(Opener opener)
{
    static HelpKey* watcher = nullptr;
    if (!watcher) {
        watcher = new HelpKey(qApp);
        qApp->installEventFilter(watcher);
    }
    watcher->m_opener = std::move(opener);
}

bool HelpKey::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::KeyPress && event->type() != QEvent::ShortcutOverride)
        return false;
    const auto* key = static_cast<QKeyEvent*>(event);
    if (key->key() != Qt::Key_F1 || (key->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier ||
        !qobject_cast<QWidget*>(watched))
        return false;
    // The override is only a question whether a control wants the key; the press itself opens the help once.
    if (event->type() == QEvent::KeyPress && !key->isAutoRepeat() && m_opener)
        m_opener(static_cast<QWidget*>(watched));
    event->accept();
    return true;
}
