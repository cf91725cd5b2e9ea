/*
 * Asks for a money amount through a text-input dialog, or, while the file-local test state is on,
 * records the question and answers from a queued script without showing anything. That state is
 * one function-local static shared by all four functions, and setTestMode() replaces it whole.
 */
#include "MoneyPrompt.h"

#include <QApplication>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>

namespace {
struct TestState {
    bool enabled = false;
    QList<std::optional<QString>> answers;
    QList<MoneyPrompt::Request> requests;
};

TestState& testState()
{
    static TestState state;
    return state;
}
} // namespace

std::optional<QString> MoneyPrompt::ask(QWidget* parent, const QString& title, const QString& label,
                                        const QString& initialText)
{
    TestState& state = testState();
    if (state.enabled) {
        state.requests.append({title, label, initialText});
        // Answers are taken front first; once the queue is empty every further question gets
        // nothing back, just as a cancel would.
        return state.answers.isEmpty() ? std::nullopt : state.answers.takeFirst();
    }
    // With no parent given, the dialog is parented to the active window, which is null when none
    // has focus.
    QInputDialog dialog(parent ? parent : QApplication::activeWindow());
    // By this name F1 finds the dialog's help topic.
    dialog.setObjectName(QStringLiteral("dlgEntryMoney"));
    dialog.setWindowTitle(title);
    dialog.setLabelText(label);
    dialog.setInputMode(QInputDialog::TextInput);
    dialog.setTextValue(initialText);
    // A screen reader names the box by the question above it, which is its label.
    if (auto* box = dialog.findChild<QLineEdit*>()) {
        box->setAccessibleName(label);
        if (auto* text = dialog.findChild<QLabel*>())
            text->setBuddy(box);
    }
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.textValue();
}

void MoneyPrompt::setTestMode(bool enabled)
{
    // Both the queued answers and the recorded questions are cleared, whether the mode is turned
    // on or off.
    testState() = {enabled, {}, {}};
}

void MoneyPrompt::setNextAnswers(const QList<std::optional<QString>>& answers)
{
    testState().answers = answers;
}

const QList<MoneyPrompt::Request>& MoneyPrompt::requests()
{
    return testState().requests;
}
