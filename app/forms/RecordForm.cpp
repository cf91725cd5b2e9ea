#include "RecordForm.h"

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

// The main window wraps the form in a child window; that window gets the form's border (fixed unless the form
// may grow) and loses its maximize box.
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
    connect(childWindow, &QMdiSubWindow::windowStateChanged, this, &RecordForm::followChildWindowState,
            Qt::UniqueConnection);
    followChildWindowState();
}

// The fixed (or smallest) size holds while the form shows. Minimized, the form is hidden and a fixed size would shrink
// the child window to its frame; it takes the size of a title bar with its caption and buttons instead.
void RecordForm::followChildWindowState()
{
    auto* childWindow = qobject_cast<QMdiSubWindow*>(parentWidget());
    QLayout* layout = childWindow ? childWindow->layout() : nullptr;
    if (!layout)
        return;
    if (!childWindow->isMinimized()) {
        layout->setSizeConstraint(m_frame.isResizable() ? QLayout::SetMinimumSize : QLayout::SetFixedSize);
        return;
    }
    layout->setSizeConstraint(QLayout::SetNoConstraint);
    childWindow->setMinimumSize(0, 0);
    childWindow->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    childWindow->resize(childWindow->minimumSizeHint());
}
