#include "FileChooser.h"

#include <QApplication>
#include <QFileDialog>

namespace {
struct TestState {
    bool enabled = false;
    QList<FileChooser::Choice> choices;
    QList<FileChooser::Request> requests;
};

TestState& testState()
{
    static TestState state;
    return state;
}
} // namespace

FileChooser::Choice FileChooser::open(QWidget* parent, const QString& title, const QString& folder,
                                      const QStringList& filters)
{
    return choose(parent, {Kind::Open, title, folder, filters});
}

FileChooser::Choice FileChooser::save(QWidget* parent, const QString& title, const QString& suggestedPath,
                                      const QStringList& filters)
{
    return choose(parent, {Kind::Save, title, suggestedPath, filters});
}

FileChooser::Choice FileChooser::choose(QWidget* parent, const Request& request)
{
    TestState& state = testState();
    if (state.enabled) {
        state.requests.append(request);
        return state.choices.isEmpty() ? Choice{} : state.choices.takeFirst();
    }
    if (!parent)
        parent = QApplication::activeWindow();
    Choice choice;
    const QString filters = request.filters.join(QStringLiteral(";;"));
    if (request.kind == Kind::Open)
        choice.path = QFileDialog::getOpenFileName(parent, request.title, request.suggestion, filters, &choice.filter);
    else
        choice.path = QFileDialog::getSaveFileName(parent, request.title, request.suggestion, filters, &choice.filter);
    return choice;
}

void FileChooser::setTestMode(bool enabled)
{
    testState() = {enabled, {}, {}};
}

void FileChooser::setNextChoices(const QList<Choice>& choices)
{
    testState().choices = choices;
}

const QList<FileChooser::Request>& FileChooser::requests()
{
    return testState().requests;
}
