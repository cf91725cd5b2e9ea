#pragma once

#include <QString>

class QLabel;
class QWidget;

// A label that leads to its control: its access key moves there, and the control takes the label's words
// (without the access key mark and colon) as its accessible name, so screen readers announce it.
class BuddyLabel {
public:
    static QLabel* make(const QString& text, QWidget* control, QWidget* parent);
};
