#include "RecordForm.h"

#include "EscapeKey.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QEvent>
#include <QLayout>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QTextEdit>

#include <algorithm>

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

bool RecordForm::hasUnsavedChange() const
{
    return m_shown && enteredValues() != *m_shown;
}

void RecordForm::closeOnEscapeWhileUnchanged()
{
    EscapeKey::closes(this, [this] { return !hasUnsavedChange(); });
}

void RecordForm::keepAsShown()
{
    m_shown = enteredValues();
}

void RecordForm::forgetShown()
{
    m_shown.reset();
}

void RecordForm::leaveOutOfChanges(QWidget* control)
{
    m_notInRecord.append(control);
}

QStringList RecordForm::enteredValues() const
{
    const auto leftOut = [this](const QWidget* control) {
        return std::any_of(m_notInRecord.cbegin(), m_notInRecord.cend(), [control](const QWidget* outside) {
            return outside == control || outside->isAncestorOf(control);
        });
    };
    QStringList values;
    for (const QWidget* control : findChildren<QWidget*>()) {
        if (leftOut(control))
            continue;
        if (const auto* list = qobject_cast<const QComboBox*>(control))
            values.append(list->currentText());
        else if (const auto* spinBox = qobject_cast<const QAbstractSpinBox*>(control))
            values.append(spinBox->text());
        else if (const auto* box = qobject_cast<const QLineEdit*>(control)) {
            // The text part of a list or date box is read through its owner.
            const QWidget* owner = box->parentWidget();
            if (!qobject_cast<const QComboBox*>(owner) && !qobject_cast<const QAbstractSpinBox*>(owner))
                values.append(box->text());
        } else if (const auto* notes = qobject_cast<const QPlainTextEdit*>(control))
            values.append(notes->toPlainText());
        else if (const auto* rich = qobject_cast<const QTextEdit*>(control))
            values.append(rich->toPlainText());
        else if (const auto* option = qobject_cast<const QAbstractButton*>(control); option && option->isCheckable())
            values.append(option->isChecked() ? QStringLiteral("1") : QStringLiteral("0"));
    }
    return values;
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
