#pragma once

#include <QPlainTextEdit>

// A multi-line text box that stops at a maximum length while the user types or pastes, as a single-line box
// does; text put in by the program is kept whole.
class NotesBox : public QPlainTextEdit {
    Q_OBJECT
public:
    NotesBox(int maxLength, QWidget* parent = nullptr);

    int maxLength() const { return m_maxLength; }
    void setMaxLength(int maxLength) { m_maxLength = maxLength; }

    // Shows the text whole, even beyond the maximum length; typing cannot make it longer then.
    void showWhole(const QString& text);
    // Empties the box and puts the maximum length back.
    void clearText();

private:
    void cutExcess();

    int m_limit;
    int m_maxLength;
};
