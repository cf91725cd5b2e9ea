#pragma once

#include <QDateEdit>

// The event date box. Tab and Shift+Tab leave it for the next or previous control; the arrow keys and a typed
// separator move between day, month and year. A click selects the part clicked, so digits typed replace it.
class DateBox : public QDateEdit {
    Q_OBJECT
public:
    explicit DateBox(QWidget* parent = nullptr);

protected:
    bool focusNextPrevChild(bool next) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
};
