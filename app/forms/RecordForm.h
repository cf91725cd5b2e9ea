#pragma once

#include "RecordFormFrame.h"

#include <QWidget>

// A record form that lives as a child window of the main window: fixed size (update forms may grow), no maximize box,
// unloaded when closed. Subclasses declare their fields and buttons through frame() and write their save step.
class RecordForm : public QWidget {
    Q_OBJECT
public:
    // Closes the form, with the child window around it, and unloads it.
    void closeForm();

protected:
    RecordForm(const QString& formTitle, const QString& heading, QWidget* parent);

    RecordFormFrame& frame() { return m_frame; }
    FieldTable& fields() const { return m_frame.fields(); }

    bool event(QEvent* event) override;

private:
    void fitChildWindow();
    void followChildWindowState();

    RecordFormFrame m_frame;
};
