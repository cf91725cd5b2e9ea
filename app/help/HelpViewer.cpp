/*
 * Keeps the help file path and the one help window in function-local static state shared by all
 * the static calls. setHelpFile comes first: it stores the path and installs the F1 watcher, whose
 * opener, showContextHelp, finds the form's topic through HelpPages and hands it to showHelp. The
 * window is held by a QPointer and deletes itself on close, so a closed window reads as null and
 * the next showHelp builds and loads a new one.
 */
#include "HelpViewer.h"

#include "HelpKey.h"
#include "HelpPages.h"
#include "MessageBox.h"
#include "ProgramInfo.h"
#include "frmHelp.h"

#include <QApplication>
#include <QDir>
#include <QPointer>

namespace {
struct ViewerState {
    QString helpFile;
    QPointer<frmHelp> window;
};

ViewerState& state()
{
    static ViewerState viewer;
    return viewer;
}

void reportUnreadableHelp()
{
    MessageBox::show(QStringLiteral("The help cannot be shown: the help file\r\n%1\r\nis missing or cannot be read. ")
                         .arg(QDir::toNativeSeparators(state().helpFile)),
                     ProgramInfo::title(), MessageBox::Icon::Warning, MessageBox::Buttons::Ok, MessageBox::Answer::Ok,
                     QApplication::activeWindow());
}
} // namespace

void HelpViewer::setHelpFile(const QString& path)
{
    state().helpFile = path;
    HelpKey::install(&HelpViewer::showContextHelp);
}

QString HelpViewer::helpFile()
{
    return state().helpFile;
}

void HelpViewer::showHelp(const QString& page)
{
    // While a modal dialog is open, only its own windows take input: the help window joins it.
    QWidget* owner = QApplication::activeModalWidget();
    // An open window is moved under the current modal dialog, or made parentless when none is
    // modal, so it keeps taking input while a dialog blocks the rest.
    if (state().window && state().window->parentWidget() != owner)
        state().window->setParent(owner, Qt::Window);

    const bool opening = !state().window;
    if (opening) {
        auto* window = new frmHelp(owner);
        window->setAttribute(Qt::WA_DeleteOnClose);
        // A window that fails to load is deleted before it is stored, so the state never holds a
        // window without a book.
        if (!window->load(state().helpFile)) {
            delete window;
            reportUnreadableHelp();
            return;
        }
        state().window = window;
    }
    // A new window always gets a page, and for an empty one showPage picks the default page; an
    // open window moves only when a page is named.
    if (opening || !page.isEmpty())
        state().window->showPage(page);
    state().window->show();
    state().window->raise();
    state().window->activateWindow();
}

void HelpViewer::showContextHelp(QWidget* pressedIn)
{
    QWidget* from = pressedIn ? pressedIn : QApplication::focusWidget();
    if (!from)
        from = QApplication::activeWindow();
    // The help window has no page of its own: F1 there leaves it where it is.
    showHelp(HelpPages::pageFor(from));
}

QWidget* HelpViewer::window()
{
    return state().window;
}

void HelpViewer::resetForTesting()
{
    // The QPointer only watches the window, so the window is deleted explicitly before the state
    // is cleared.
    delete state().window.data();
    state() = {};
}
