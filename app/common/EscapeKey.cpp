#include "EscapeKey.h"

#include <QKeySequence>
#include <QMdiSubWindow>
#include <QShortcut>
#include <QWidget>

void EscapeKey::closes(QWidget* window, std::function<bool()> mayClose)
{
    // A shortcut of the window rather than a key handler: the focused control (the score list loads on almost any
    // key) never sees the key first. Popups (lists, calendars, completions) still take their own Escape.
    auto* shortcut = new QShortcut(QKeySequence(Qt::Key_Escape), window);
    shortcut->setContext(Qt::WidgetWithChildrenShortcut);
    QObject::connect(shortcut, &QShortcut::activated, window, [window, mayClose = std::move(mayClose)] {
        if (mayClose && !mayClose())
            return;
        if (auto* childWindow = qobject_cast<QMdiSubWindow*>(window->parentWidget()))
            childWindow->close();
        else
            window->close();
    });
}
