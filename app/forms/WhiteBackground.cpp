#include "WhiteBackground.h"

#include <QPaintEvent>
#include <QPainter>
#include <QWidget>

WhiteBackground::WhiteBackground(QWidget* window) : QObject(window), m_window(window)
{
    window->installEventFilter(this);
}

bool WhiteBackground::eventFilter(QObject* watched, QEvent* event)
{
    // Before the window paints itself, so whatever it draws lies on the white.
    if (watched == m_window && event->type() == QEvent::Paint) {
        QPainter painter(m_window);
        painter.fillRect(static_cast<QPaintEvent*>(event)->rect(), Qt::white);
    }
    return QObject::eventFilter(watched, event);
}
