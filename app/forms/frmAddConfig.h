#pragma once

#include "RecordFormFrame.h"

#include <QDialog>

// The owner information entry form: the first-run gate. Shown modally before the main window exists; it is left
// either by saving the owner's details (it hides, and start-up goes on) or by ending the program through the close
// question that every way of closing it asks.
class frmAddConfig : public QDialog {
    Q_OBJECT
public:
    explicit frmAddConfig(QWidget* parent = nullptr);

    // Every way of closing (Exit, close box, Escape, the window system) ends here: the close question.
    void reject() override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void save();
    void clearForm();

    RecordFormFrame m_frame;
};
