#include "DateBox.h"

#include <QLineEdit>
#include <QMouseEvent>

DateBox::DateBox(QWidget* parent) : QDateEdit(parent)
{
    lineEdit()->installEventFilter(this);
}

bool DateBox::focusNextPrevChild(bool next)
{
    // Skips the date edit's own walk through its sections.
    return QWidget::focusNextPrevChild(next);
}

bool DateBox::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == lineEdit() && event->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton && !lineEdit()->hasSelectedText()) {
        const bool handled = QDateEdit::eventFilter(watched, event);
        setSelectedSection(currentSection());
        return handled;
    }
    return QDateEdit::eventFilter(watched, event);
}
