/*
 * Asks for a password in a masked input dialog, or, in test mode, records each request and answers
 * from a queue set beforehand so tests run without a box. All calls share one static state, and
 * setTestMode clears both the queue and the recorded requests.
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
        // An empty queue answers as a cancelled box would.
        return state.answers.isEmpty() ? std::nullopt : state.answers.takeFirst();
    }
    bool accepted = false;
    // With no parent given, the box belongs to whatever window is active.
    const QString password = QInputDialog::getText(parent ? parent : QApplication::activeWindow(), title, label,
                                                   QLineEdit::Password, QString(), &accepted);
    if (!accepted)
        return std::nullopt;
    return password;
}

void PasswordPrompt::setTestMode(bool enabled)
{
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
