/*
 * Every open and save request goes to choose(). In test mode it records the request and returns
 * the next scripted choice; otherwise it runs a modal QFileDialog. All test state lives in one
 * function-local static that setTestMode, setNextChoices and requests share. setTestMode resets
 * that state, so tests call it before scripting choices.
 */
#include "FileChooser.h"

#include <QApplication>
#include <QFileDialog>
#include <QFileInfo>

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
    return choose(parent, {Kind::Open, title, folder, filters, {}});
}

FileChooser::Choice FileChooser::save(QWidget* parent, const QString& title, const QString& suggestedPath,
                                      const QStringList& filters, const QStringList& fileNames)
{
    return choose(parent, {Kind::Save, title, suggestedPath, filters, fileNames});
}

FileChooser::Choice FileChooser::choose(QWidget* parent, const Request& request)
{
    TestState& state = testState();
    if (state.enabled) {
        state.requests.append(request);
        // An empty script gives a default Choice, and its empty path reads as a cancel.
        return state.choices.isEmpty() ? Choice{} : state.choices.takeFirst();
    }
    if (!parent)
        parent = QApplication::activeWindow();
    const bool save = request.kind == Kind::Save;
    const QFileInfo suggestion(request.suggestion);
    // Save opens in the suggested file's folder and selects its file name below; open uses the
    // suggestion as the folder as it stands.
    QFileDialog dialog(parent, request.title, save ? suggestion.absolutePath() : request.suggestion,
                       request.filters.join(QStringLiteral(";;")));
    dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    if (save)
        dialog.selectFile(suggestion.fileName());
    if (!request.filters.isEmpty())
        dialog.selectNameFilter(request.filters.first());
    // On a filter change, the name box takes that filter's file name only if it is empty or still
    // holds one of the offered names, so a typed name stays. For example, with filters {csv, xlsx}
    // and fileNames {scores.csv, scores.xlsx}, picking xlsx replaces scores.csv with scores.xlsx.
    // The captured references stay valid because the dialog ends within this call.
    QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog, [&dialog, &request](const QString& filter) {
        const qsizetype picked = request.filters.indexOf(filter);
        if (picked < 0 || picked >= request.fileNames.size())
            return;
        const QString typed = QFileInfo(dialog.selectedFiles().value(0)).fileName();
        if (typed.isEmpty() || request.fileNames.contains(typed))
            dialog.selectFile(request.fileNames.at(picked));
    });
    if (dialog.exec() != QDialog::Accepted)
        return {};
    return {dialog.selectedFiles().value(0), dialog.selectedNameFilter()};
}

void FileChooser::setTestMode(bool enabled)
{
    // Turning test mode on or off drops any scripted choices and recorded requests.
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
