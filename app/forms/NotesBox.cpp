#include "NotesBox.h"

#include <QTextCursor>

#include <algorithm>

NotesBox::NotesBox(int maxLength, QWidget* parent) : QPlainTextEdit(parent), m_limit(maxLength), m_maxLength(maxLength)
{
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setTabChangesFocus(true);
    connect(this, &QPlainTextEdit::textChanged, this, &NotesBox::cutExcess);
}

void NotesBox::showWhole(const QString& text)
{
    m_maxLength = std::max(m_limit, static_cast<int>(text.size()));
    setPlainText(text);
}

void NotesBox::clearText()
{
    m_maxLength = m_limit;
    clear();
}

// What was just typed or pasted stands before the cursor: the part beyond the maximum is taken off there.
void NotesBox::cutExcess()
{
    const int excess = static_cast<int>(toPlainText().size()) - m_maxLength;
    if (excess <= 0)
        return;
    QTextCursor cursor = textCursor();
    const int end = cursor.position();
    cursor.setPosition(std::max(0, end - excess));
    cursor.setPosition(end, QTextCursor::KeepAnchor);
    cursor.removeSelectedText();
    setTextCursor(cursor);
}
