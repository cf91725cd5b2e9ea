/*
 * Asks for a password in a masked QInputDialog. In test mode it instead records each title and
 * label, and hands back scripted answers in order, with an empty script reading as a cancel. All
 * calls share one function-local static state.
 */
#include "PasswordPrompt.h"

#include <QApplication>
#include <QInputDialog>
#include <QLineEdit>

namespace {
struct TestState {
    bool enabled = false;
    QList<std::optional<QString>> answers;
    QList<PasswordPrompt::Request> requests;
};

TestState& testState()
{
    static TestState state;
    return state;
}
} // namespace

std::optional<QString> PasswordPrompt::ask(QWidget* parent, const QString& title, const QString& label)
{
    TestState& state = testState();
    if (state.enabled) {
        state.requests.append({title, label});
        // takeFirst uses each scripted answer once; a nullopt in the script reads as a cancel.
        return state.answers.isEmpty() ? std::nullopt : state.answers.takeFirst();
    }
    QInputDialog dialog(parent ? parent : QApplication::activeWindow());
    // By this name F1 finds the dialog's help topic.
    dialog.setObjectName(QStringLiteral("dlgPassword"));
    dialog.setWindowTitle(title);
    dialog.setLabelText(label);
    dialog.setInputMode(QInputDialog::TextInput);
    dialog.setTextEchoMode(QLineEdit::Password);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.textValue();
}

void PasswordPrompt::setTestMode(bool enabled)
{
    // Switching test mode either way also clears the script and the recorded requests.
    testState() = {enabled, {}, {}};
}

void PasswordPrompt::setNextAnswers(const QList<std::optional<QString>>& answers)
{
    testState().answers = answers;
}

const QList<PasswordPrompt::Request>& PasswordPrompt::requests()
{
    return testState().requests;
}
