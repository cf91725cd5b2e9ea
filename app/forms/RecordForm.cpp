#include "forms/RecordForm.h"

#include <QEvent>
#include <QLayout>
#include <QMdiSubWindow>

RecordForm::RecordForm(const QString& formTitle, const QString& heading, QWidget* parent)
    : QWidget(parent), m_frame(this, formTitle, heading)
{
    setAttribute(Qt::WA_DeleteOnClose);
}

void RecordForm::closeForm()
{
    if (auto* childWindow = qobject_cast<QMdiSubWindow*>(parentWidget()))
        childWindow->close();
    else
        close();
}

bool RecordForm::event(QEvent* event)
{
    if (event->type() == QEvent::ParentChange || event->type() == QEvent::Show)
        fitChildWindow();
    return QWidget::event(event);
}

// The main window wraps the form in a child window; that window gets the form's fixed border and loses its
// maximize box.
void RecordForm::fitChildWindow()
{
    auto* childWindow = qobject_cast<QMdiSubWindow*>(parentWidget());
    if (!childWindow)
        return;
    constexpr Qt::WindowFlags flags = Qt::SubWindow | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                                      Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                                      Qt::WindowCloseButtonHint;
    if (childWindow->windowFlags() != flags)
        childWindow->setWindowFlags(flags);
    if (QLayout* layout = childWindow->layout())
        layout->setSizeConstraint(QLayout::SetFixedSize);
}
