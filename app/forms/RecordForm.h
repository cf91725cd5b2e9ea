#pragma once

#include "RecordFormFrame.h"

#include <QList>
#include <QStringList>
#include <QWidget>

#include <optional>

// A record form that lives as a child window of the main window: fixed size (update forms may grow), no maximize box,
// unloaded when closed. Subclasses declare their fields and buttons through frame() and write their save step.
class RecordForm : public QWidget {
    Q_OBJECT
public:
    // Closes the form, with the child window around it, and unloads it.
    void closeForm();

    // Whether the form shows a record (see keepAsShown) with a change not yet saved: a control that holds other
    // text, another entry or date, or another choice than when the record was shown.
    bool hasUnsavedChange() const;

protected:
    RecordForm(const QString& formTitle, const QString& heading, QWidget* parent);

    RecordFormFrame& frame() { return m_frame; }
    FieldTable& fields() const { return m_frame.fields(); }

    // Escape closes the form while it holds no unsaved change; with one, Escape does nothing, so nothing is lost.
    void closeOnEscapeWhileUnchanged();
    // The controls now show the record as it is stored.
    void keepAsShown();
    // The form shows no record: whatever its boxes hold, no update can save it.
    void forgetShown();
    // A control whose text is no part of the record, such as a list's filter.
    void leaveOutOfChanges(QWidget* control);

    bool event(QEvent* event) override;

private:
    void fitChildWindow();
    void followChildWindowState();
    // What every control of the record holds, in the order the controls were made.
    QStringList enteredValues() const;

    RecordFormFrame m_frame;
    std::optional<QStringList> m_shown;
    QList<const QWidget*> m_notInRecord;
};
