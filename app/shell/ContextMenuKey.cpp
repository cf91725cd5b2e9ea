/*
 * Opens the focused control's context menu from the keyboard. A Shift+F10 shortcut on the window
 * sends that control a keyboard context-menu event, placed by openFor.
 */
#include "ContextMenuKey.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QContextMenuEvent>
#include <QShortcut>
#include <QWidget>

ContextMenuKey::ContextMenuKey(QWidget* window) : QObject(window)
{
    // Parented to the window, so the shortcut works wherever the focus is within that window.
    auto* shortcut = new QShortcut(QKeySequence(Qt::SHIFT | Qt::Key_F10), window);
    connect(shortcut, &QShortcut::activated, this, [] {
        if (QWidget* control = QApplication::focusWidget())
            openFor(control);
    });
}

void ContextMenuKey::openFor(QWidget* control)
{
    // Where the menu opens: beside what the keyboard is on, else the top left corner of the control.
    QPoint at(2, 2);
    // A list places the menu at its current row, but only when that row is valid and lies inside
    // the visible viewport.
    if (auto* list = qobject_cast<QAbstractItemView*>(control)) {
        const QRect row = list->visualRect(list->currentIndex());
        if (row.isValid() && list->viewport()->rect().intersects(row))
            at = list->viewport()->mapTo(list, row.bottomLeft());
    } else if (const QRect cursor = control->inputMethodQuery(Qt::ImCursorRectangle).toRect(); cursor.isValid()) {
        at = cursor.bottomLeft();
    }
    QContextMenuEvent event(QContextMenuEvent::Keyboard, at, control->mapToGlobal(at));
    QCoreApplication::sendEvent(control, &event);
}
