/*
 * Every box passes through show(). It either opens a modal QMessageBox in showDialog or, in test
 * mode, records the box and answers from a script. The hooks share one function-local static.
 * setTestMode clears both the script and the records, so answers are set after calling it.
 */
#include "MessageBox.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>

namespace {
struct TestState {
    bool enabled = false;
    QList<MessageBox::Answer> answers;
    QList<MessageBox::Record> records;
};

TestState& testState()
{
    static TestState state;
    return state;
}

QMessageBox::Icon toQtIcon(MessageBox::Icon icon)
{
    switch (icon) {
    case MessageBox::Icon::Error:
        return QMessageBox::Critical;
    case MessageBox::Icon::Warning:
        return QMessageBox::Warning;
    case MessageBox::Icon::Question:
        return QMessageBox::Question;
    case MessageBox::Icon::Information:
        return QMessageBox::Information;
    }
    // Never reached for the four known icons; any other value gets no icon.
    return QMessageBox::NoIcon;
}
} // namespace

MessageBox::Answer MessageBox::show(const QString& text, const QString& title, Icon icon, Buttons buttons,
                                    Answer defaultAnswer, QWidget* parent)
{
    TestState& state = testState();
    if (!state.enabled)
        return showDialog(text, title, icon, buttons, defaultAnswer, parent);

    state.records.append({text, title, icon, buttons, defaultAnswer});
    // Scripted answers are used in order, even for a box that shows only Ok.
    if (!state.answers.isEmpty())
        return state.answers.takeFirst();
    // With the script empty, an Ok box answers Ok whatever default was passed, and a Yes/No box
    // answers its default.
    if (buttons == Buttons::Ok)
        return Answer::Ok;
    return defaultAnswer;
}

MessageBox::Answer MessageBox::showDialog(const QString& text, const QString& title, Icon icon, Buttons buttons,
                                          Answer defaultAnswer, QWidget* parent)
{
    if (!parent)
        parent = QApplication::activeWindow();
    // Texts carry CR LF line breaks; the dialog wants plain line feeds.
    QString shown = text;
    shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    QMessageBox box(toQtIcon(icon), title, shown, QMessageBox::NoButton, parent);
    // Plain text, so characters that look like markup show as typed.
    box.setTextFormat(Qt::PlainText);
    // An Ok box returns Ok however it was dismissed.
    if (buttons == Buttons::Ok) {
        box.setStandardButtons(QMessageBox::Ok);
        box.exec();
        return Answer::Ok;
    }
    QPushButton* yes = box.addButton(QMessageBox::Yes);
    QPushButton* no = box.addButton(QMessageBox::No);
    box.setDefaultButton(defaultAnswer == Answer::Yes ? yes : no);
    box.setEscapeButton(no);
    box.exec();
    // Any way out other than clicking Yes, Escape included, answers No.
    return box.clickedButton() == yes ? Answer::Yes : Answer::No;
}

void MessageBox::setTestMode(bool enabled)
{
    testState().enabled = enabled;
    testState().answers.clear();
    testState().records.clear();
}

bool MessageBox::testMode()
{
    return testState().enabled;
}

void MessageBox::setNextAnswers(const QList<Answer>& answers)
{
    testState().answers = answers;
}

const QList<MessageBox::Record>& MessageBox::records()
{
    return testState().records;
}

void MessageBox::clearRecords()
{
    testState().records.clear();
}
