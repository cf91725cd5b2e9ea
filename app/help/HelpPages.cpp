#include "HelpPages.h"

#include <QHash>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QWidget>

namespace {
QHash<QString, QString>& topics()
{
    static QHash<QString, QString> byWindow;
    return byWindow;
}
} // namespace

void HelpPages::setPages(const QHash<QString, QString>& topicsByWindow)
{
    topics() = topicsByWindow;
}

QString HelpPages::pageOf(const QString& formName)
{
    return topics().value(formName);
}

QString HelpPages::pageFor(const QWidget* widget)
{
    if (!widget)
        return {};
    // A form inside its window: a record form in a child window, or a part of a dialog with a page of its own.
    for (const QWidget* at = widget; at && !at->isWindow() && !qobject_cast<const QMdiArea*>(at);
         at = at->parentWidget()) {
        const QString page = pageOf(at->objectName());
        if (!page.isEmpty())
            return page;
    }
    // The window itself; for a main window, the form in its active child window first.
    const QWidget* window = widget->window();
    const auto* workspace = window->findChild<const QMdiArea*>();
    if (const QMdiSubWindow* child = workspace ? workspace->activeSubWindow() : nullptr; child && child->widget()) {
        const QString page = pageOf(child->widget()->objectName());
        if (!page.isEmpty())
            return page;
    }
    return pageOf(window->objectName());
}
