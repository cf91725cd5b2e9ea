#pragma once

#include <QTimeEdit>

// The time of day beside a date box. Tab and Shift+Tab leave it for the next or previous control, as they leave the
// date box, instead of walking through its hours, minutes and AM/PM; Enter moves on as in every other field.
class TimeBox : public QTimeEdit {
    Q_OBJECT
public:
    explicit TimeBox(QWidget* parent = nullptr);

protected:
    bool focusNextPrevChild(bool next) override;
    void keyPressEvent(QKeyEvent* event) override;
};
