/*
 * Lets a QDateEdit take a date typed as a whole rather than section by section. Key presses,
 * including those that reach the inner line edit first through the event filter, go to
 * keyPressEvent. It starts a DateBoxTyping for the display format, feeds it keys and writes its
 * text into the line edit. m_shownText records that text, so holdsTypedText can tell when
 * QDateEdit has rewritten the box; the focus and show handlers that let QDateEdit run first
 * restore the typed text afterwards. Losing focus takes the typed date, or else puts back the date
 * from before the typing and keeps the text; other keys need a date to act on.
 */
#include "DateBox.h"

#include "FormMessages.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QScopedValueRollback>
#include <QSignalBlocker>

#include <algorithm>

namespace {
// The date the refusal gives as an example of the order to type in.
const QDate kExample(2025, 3, 14);

bool isTypingKey(const QKeyEvent* event)
{
    // Only Shift and keypad may be held, so shortcuts with Ctrl or Alt reach the date edit.
    if (event->modifiers() & ~(Qt::ShiftModifier | Qt::KeypadModifier))
        return false;
    if (event->key() == Qt::Key_Backspace || event->key() == Qt::Key_Delete)
        return true;
    const QString text = event->text();
    // A single printable character; DateBoxTyping::type decides whether it is a digit or a
    // separator.
    return text.size() == 1 && text.at(0).isPrint();
}

bool isLeftOrRight(const QKeyEvent* event)
{
    // Plain or keypad Left and Right only; with Shift they fall through to the handling of other
    // keys.
    return !(event->modifiers() & ~Qt::KeypadModifier) &&
           (event->key() == Qt::Key_Left || event->key() == Qt::Key_Right);
}

// The date edit's validator would rewrite a typed text that is no date ("2/30" into "2/28") and so change the date.
template <class Step> void withoutValidator(QLineEdit* edit, Step step)
{
    const QValidator* validator = edit->validator();
    edit->setValidator(nullptr);
    step();
    // The validator is put back after the step.
    edit->setValidator(validator);
}
} // namespace

DateBox::DateBox(QWidget* parent) : QDateEdit(parent)
{
    // eventFilter routes keys that reach the line edit directly through keyPressEvent.
    lineEdit()->installEventFilter(this);
}

QString DateBox::finishTypedDate()
{
    if (finishTyping())
        return {};
    // On refusal the typing is kept, so its text and date can be named in the message.
    return problemOf(m_typing->date(true));
}

bool DateBox::holdsTypedText() const
{
    // Any setDate makes QDateEdit rewrite the text, which ends this until showTyping writes it
    // again.
    return m_typing && lineEdit()->text() == m_shownText;
}

bool DateBox::startTyping()
{
    // A typing kept from earlier, such as a refused date, keeps its digits and its date-before;
    // otherwise a new typing starts from the date shown. A format DateBoxTyping can't handle
    // returns false, and the date edit types as usual.
    if (!holdsTypedText()) {
        m_typing = DateBoxTyping::forFormat(displayFormat());
        if (!m_typing)
            return false;
        m_dateBeforeTyping = date();
        m_typing->begin(m_typing->partsOf(date()), 0);
    }
    const QLineEdit* edit = lineEdit();
    // Typing resumes in the part under the start of the selection, or under the cursor.
    const int at = edit->hasSelectedText() ? edit->selectionStart() : edit->cursorPosition();
    m_typing->restartAt(m_typing->partAt(edit->text(), at));
    m_typingOn = true;
    return true;
}

void DateBox::showTyping()
{
    QLineEdit* edit = lineEdit();
    const QString text = m_typing->text();
    const auto [start, length] = m_typing->selection();
    // Signals are blocked so QDateEdit does not react to the text change, and the validator is off
    // so it cannot rewrite a date that does not exist.
    const QSignalBlocker blocker(edit);
    withoutValidator(edit, [&] { edit->setText(text); });
    if (length > 0)
        edit->setSelection(start, length);
    else
        edit->setCursorPosition(start);
    m_shownText = text;
}

void DateBox::selectPart(int part)
{
    if (holdsTypedText()) {
        m_typing->restartAt(part);
        showTyping();
        return;
    }
    // Without typed text, the date edit's own section at that index is selected.
    setSelectedSection(sectionAt(part));
}

QString DateBox::problemOf(const std::optional<QDate>& typed) const
{
    if (!typed) {
        return m_fieldName + QStringLiteral(": ") + m_typing->text() +
               QStringLiteral(" is not a date! \r\n\r\nType the ") + m_typing->orderInWords() +
               QStringLiteral(", for example ") + m_typing->written(kExample) + QStringLiteral(". ");
    }
    // Checked before the range, so a year before 1900 gets this message whatever the minimum date.
    if (typed->year() < 1900)
        return m_fieldName + QStringLiteral(": the year can't be before 1900! ");
    if (*typed < minimumDate())
        return m_fieldName + QStringLiteral(" can't be earlier than ") + m_typing->written(minimumDate()) +
               QStringLiteral("! ");
    if (*typed > maximumDate())
        return m_fieldName + QStringLiteral(" can't be later than ") + m_typing->written(maximumDate()) +
               QStringLiteral("! ");
    return {};
}

bool DateBox::finishTyping()
{
    m_typingOn = false;
    if (!holdsTypedText()) {
        m_typing.reset();
        return true;
    }
    // finished is true, so a two-digit year is read with its century.
    const std::optional<QDate> typed = m_typing->date(true);
    if (problemOf(typed).isEmpty()) {
        m_typing.reset();
        setDate(*typed);
        return true;
    }
    // typeKey may have set the date from a typing that was not yet finished, so the date goes
    // back; setDate rewrote the text, so the typed text is shown again.
    if (date() != m_dateBeforeTyping) {
        setDate(m_dateBeforeTyping);
        showTyping();
    }
    return false;
}

void DateBox::typeKey(const QKeyEvent* event)
{
    // Delete acts as Backspace. type refuses characters that are neither digits nor separators,
    // and then nothing is shown or changed.
    if (event->key() == Qt::Key_Backspace || event->key() == Qt::Key_Delete)
        m_typing->backspace();
    else if (!m_typing->type(event->text().at(0)))
        return;
    showTyping();
    // The date follows the typing while it names one, as the date edit's own typing does.
    const std::optional<QDate> typed = m_typing->date(false);
    // Setting the date rewrites the line edit, hence the second showTyping.
    if (problemOf(typed).isEmpty() && *typed != date()) {
        setDate(*typed);
        showTyping();
    }
}

void DateBox::keyPressEvent(QKeyEvent* event)
{
    // Marks keys as already passing through here, so the event filter does not send back into this
    // method the keys QDateEdit hands to the line edit.
    const QScopedValueRollback passing(m_passingKeyOn, true);
    if (isTypingKey(event)) {
        // m_typingOn is false after a click or a focus change; startTyping then picks up at the
        // cursor.
        if (!m_typingOn && !startTyping()) {
            QDateEdit::keyPressEvent(event);
            return;
        }
        typeKey(event);
        event->accept();
        return;
    }
    if (holdsTypedText()) {
        if (isLeftOrRight(event)) {
            if (!m_typingOn)
                startTyping();
            m_typing->moveBy(event->key() == Qt::Key_Left ? -1 : 1);
            showTyping();
            event->accept();
            return;
        }
        // Every other key works on a date: none while the text names none.
        const std::optional<QDate> typed = m_typing->date(true);
        if (!problemOf(typed).isEmpty()) {
            event->ignore();
            return;
        }
        // After the last part fills itself, the typing sits past it at 3; the last section is used
        // then.
        const int part = std::min(m_typing->part(), 2);
        m_typing.reset();
        // The typed date is committed so that Up, Down, Enter and the like act on it, in the
        // section the typing was in.
        setDate(*typed);
        setSelectedSection(sectionAt(part));
    }
    m_typingOn = false;
    QDateEdit::keyPressEvent(event);
}

bool DateBox::leaveWithTypedDate()
{
    const QString problem = finishTypedDate();
    if (problem.isEmpty())
        return true;
    FormMessages::error(this, problem);
    selectPart(0);
    return false;
}

bool DateBox::focusNextPrevChild(bool next)
{
    // Returning true without moving keeps the focus here after the message.
    if (!leaveWithTypedDate())
        return true;
    // Skips the date edit's own walk through its sections.
    return QWidget::focusNextPrevChild(next);
}

void DateBox::focusInEvent(QFocusEvent* event)
{
    // Taken before QDateEdit's handler, which may rewrite the text and so end holdsTypedText.
    const bool held = holdsTypedText();
    QDateEdit::focusInEvent(event);
    m_typingOn = false;
    if (held)
        showTyping();
    // A click selects the clicked part in eventFilter; focus from a popup or from the window
    // becoming active leaves the selection as it was.
    switch (event->reason()) {
    case Qt::MouseFocusReason:
    case Qt::PopupFocusReason:
    case Qt::ActiveWindowFocusReason:
        return;
    default:
        // Shift+Tab too: a date is typed from its first part.
        selectPart(0);
    }
}

void DateBox::focusOutEvent(QFocusEvent* event)
{
    // No message here: the click that took the focus may be on Exit or Clear. A save asks finishTypedDate.
    finishTyping();
    // Still holding means the typed text was refused and the earlier date put back.
    const bool held = holdsTypedText();
    if (!held) {
        QDateEdit::focusOutEvent(event);
        return;
    }
    // QDateEdit's focus-out handling would fix up the text through the validator; without the
    // validator the typed text survives, is shown again and is left unselected.
    withoutValidator(lineEdit(), [&] { QDateEdit::focusOutEvent(event); });
    showTyping();
    const QSignalBlocker blocker(lineEdit());
    lineEdit()->deselect();
}

void DateBox::showEvent(QShowEvent* event)
{
    // As in focusInEvent, QDateEdit's handler may rewrite the text.
    const bool held = holdsTypedText();
    QDateEdit::showEvent(event);
    if (held)
        showTyping();
}

bool DateBox::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != lineEdit())
        return QDateEdit::eventFilter(watched, event);
    // Tab and Shift+Tab go on to focusNextPrevChild, where a refused date keeps the focus.
    if (event->type() == QEvent::KeyPress && !m_passingKeyOn) {
        auto* key = static_cast<QKeyEvent*>(event);
        // Keys sent to the text part itself are typed as the box's own.
        if (key->key() != Qt::Key_Tab && key->key() != Qt::Key_Backtab) {
            keyPressEvent(key);
            return true;
        }
    }
    // On a plain click with no drag selection, QDateEdit places the cursor first; then the part or
    // section under it is selected, and the next key types there.
    if (event->type() == QEvent::MouseButtonRelease && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton &&
        !lineEdit()->hasSelectedText()) {
        const bool handled = QDateEdit::eventFilter(watched, event);
        m_typingOn = false;
        if (holdsTypedText())
            selectPart(m_typing->partAt(lineEdit()->text(), lineEdit()->cursorPosition()));
        else
            setSelectedSection(currentSection());
        return handled;
    }
    return QDateEdit::eventFilter(watched, event);
}
