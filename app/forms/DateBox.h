#pragma once

#include "DateBoxTyping.h"

#include <QDateEdit>

#include <optional>

// The event date box. Tab and Shift+Tab leave it for the next or previous control and select its first part when
// they enter it; a click selects the part clicked. From there a whole date is typed in the order of the display
// format, with or without separators (see DateBoxTyping); what was typed stays in the box until it is a date.
// A date that does not exist, a year before 1900 or a date outside the box's range is refused with a message
// naming the field, and neither Tab nor Enter leaves it. The arrow keys step the part they are on.
class DateBox : public QDateEdit {
    Q_OBJECT
public:
    explicit DateBox(QWidget* parent = nullptr);

    // The field's name in the messages, as its label reads.
    void setFieldName(const QString& name) { m_fieldName = name; }
    // Takes what was typed when it is a date (the typing may still be on, as after an access key) and returns an
    // empty text; else the message that refuses it, the typed text left in the box.
    QString finishTypedDate();
    // As the box is left by Tab or Enter: takes what was typed, or refuses it with its message and selects the
    // first part for typing again; whether the focus may move on.
    bool leaveWithTypedDate();

protected:
    bool focusNextPrevChild(bool next) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    // Whether the box shows typed text of its own; the date edit rewrites it whenever its date is set.
    bool holdsTypedText() const;
    bool startTyping();
    void showTyping();
    void selectPart(int part);
    QString problemOf(const std::optional<QDate>& date) const;
    // Takes the typed date when it is one; otherwise puts back the date from before the typing and keeps the text.
    bool finishTyping();
    void typeKey(const QKeyEvent* event);

    QString m_fieldName = QStringLiteral("Date");
    std::optional<DateBoxTyping> m_typing;
    QString m_shownText;
    QDate m_dateBeforeTyping;
    bool m_typingOn = false;
    bool m_passingKeyOn = false;
};
