#include "frmMain.h"

#include "ActiveFormAccessKeys.h"
#include "AppPaths.h"
#include "BusyCursor.h"
#include "ContextMenuKey.h"
#include "MdiWorkspace.h"
#include "MessageBox.h"
#include "MetafilePicture.h"
#include "ModGlobal.h"
#include "PriorityShortcuts.h"
#include "ProgramInfo.h"
#include "ReportWindows.h"
#include "StatusNotice.h"
#include "WeekdayPictures.h"

#include <QCloseEvent>
#include <QIcon>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QShortcut>
#include <QStatusBar>

namespace {
// A window's caption without the program's name and version before it: what the window is.
QString minimizedTitle(const QString& caption)
{
    QString title = caption;
    const QString programName = ProgramInfo::title() + QStringLiteral("  -  ");
    if (title.startsWith(programName))
        title.remove(0, programName.size());
    if (title.startsWith(ProgramInfo::shortVersion() + QLatin1Char(' ')))
        title.remove(0, ProgramInfo::shortVersion().size());
    return title.trimmed();
}
} // namespace

frmMain::frmMain(const ChildFormFactories& childForms, QWidget* parent)
    : QMainWindow(parent), m_workspace(new MdiWorkspace(this)), m_childForms(childForms)
{
    setObjectName(QStringLiteral("frmMain"));
    setAttribute(Qt::WA_DeleteOnClose);
    setCentralWidget(m_workspace);
    buildMenus();
    // F1 in this window and its child windows opens the registry's topics.
    WindowRegistry::publishHelpTopics();
    // The shortcuts act before any control of the window or its child windows sees the key; Ctrl+A selects all in
    // a text box and is About everywhere else.
    new PriorityShortcuts(this, {QKeySequence(Qt::CTRL | Qt::Key_X), QKeySequence(Qt::CTRL | Qt::Key_H)},
                          {QKeySequence(Qt::CTRL | Qt::Key_A)});
    // Shift+F10 opens the context menu of the focused control, the update lists' included.
    new ContextMenuKey(this);
    // Alt+letter works the active child window's own button before the menu bar's entry with that letter.
    new ActiveFormAccessKeys(this, m_workspace);
    // F10 opens the first menu, so the arrow keys reach every menu even when the active form's buttons own their
    // access letters.
    auto* openMenuBar = new QShortcut(QKeySequence(Qt::Key_F10), this);
    connect(openMenuBar, &QShortcut::activated, this, [this] {
        const QList<QAction*> menus = menuBar()->actions();
        if (!menus.isEmpty())
            menuBar()->setActiveAction(menus.first());
    });
    // A form's notice (a new personal best) shows for a few seconds; the status bar is made on the first one.
    connect(&StatusNotice::instance(), &StatusNotice::noticed, this,
            [this](const QString& text) { statusBar()->showMessage(text, StatusNotice::kMilliseconds); });
    StatusNotice::setNewBestTeller(this, &ReportWindows::newBestAnnouncement);
    load();
}

void frmMain::load()
{
    BusyCursor busy;
    setWindowTitle(ProgramInfo::title() + QStringLiteral("  -  ") + ProgramInfo::longVersion() +
                   QStringLiteral("    Main Screen Menu"));
    setWindowIcon(QIcon(AppPaths::filePath(QStringLiteral("images/Quillmoor.ico"))));
    m_backgroundPicturePath = WeekdayPictures::mainWindowPicture(WeekdayPictures::today());
    m_workspace->setBackgroundPicture(MetafilePicture(AppPaths::filePath(m_backgroundPicturePath)));
    busy.restore();
    objRodeo = NewRodeo();
}

void frmMain::buildMenus()
{
    using Opens = WindowRegistry::Opens;
    for (const WindowRegistry::Menu& definition : WindowRegistry::menus()) {
        QList<const WindowRegistry::Entry*> items;
        for (const WindowRegistry::Entry& entry : WindowRegistry::entries()) {
            if (entry.menu != definition.name)
                continue;
            const bool opensChildWindow = entry.opens == Opens::ChildForm || entry.opens == Opens::Report;
            if (opensChildWindow && !m_childForms.contains(entry.menuItem))
                continue;
            // One separator at most between two entries, none at either end.
            if (entry.isSeparator() && (items.isEmpty() || items.last()->isSeparator()))
                continue;
            items.append(&entry);
        }
        while (!items.isEmpty() && items.last()->isSeparator())
            items.removeLast();
        if (items.isEmpty())
            continue;

        QMenu* menu = menuBar()->addMenu(definition.caption);
        menu->setObjectName(definition.name);
        menu->menuAction()->setObjectName(definition.name);
        for (const WindowRegistry::Entry* item : items) {
            if (item->isSeparator()) {
                menu->addSeparator();
                continue;
            }
            QAction* action = menu->addAction(item->caption);
            action->setObjectName(item->menuItem);
            action->setShortcut(item->shortcut);
            // The registry's entries live as long as the program.
            connect(action, &QAction::triggered, this, [this, item] { run(*item); });
        }
        if (definition.name == QLatin1String("mnuWindows")) {
            m_windowsMenu = menu;
            connect(menu, &QMenu::aboutToShow, this, &frmMain::fillWindowList);
        }
    }
}

void frmMain::run(const WindowRegistry::Entry& entry)
{
    for (const WindowRegistry::RecordCheck& check : entry.checks) {
        if (!recordsExist(check.kind)) {
            MessageBox::show(check.noRecordsMessage, ProgramInfo::title(), MessageBox::Icon::Warning,
                             MessageBox::Buttons::Ok, MessageBox::Answer::Ok, this);
            return;
        }
    }
    if (entry.opens == WindowRegistry::Opens::Action) {
        entry.act(this, m_workspace);
        return;
    }
    // A report shows the rows as they are now: the window of its last run goes first.
    if (entry.opens == WindowRegistry::Opens::Report)
        closeChildWindow(entry.menuItem);
    openChildForm(entry);
    m_workspace->cascade();
}

// The record check under the hourglass.
bool frmMain::recordsExist(quint8 kind)
{
    BusyCursor busy;
    return RecordsExist(kind);
}

void frmMain::openChildForm(const WindowRegistry::Entry& entry)
{
    QPointer<QMdiSubWindow>& open = m_openChildWindows[entry.menuItem];
    if (open) {
        if (open->isMinimized())
            open->showNormal();
        m_workspace->setActiveSubWindow(open);
        open->raise();
        return;
    }
    QWidget* form = m_childForms.value(entry.menuItem)();
    if (!form)
        return;
    QMdiSubWindow* childWindow = m_workspace->addSubWindow(form);
    childWindow->setAttribute(Qt::WA_DeleteOnClose);
    // The short title bar of a minimized window has room for the form's name, not for the program's before it.
    connect(childWindow, &QMdiSubWindow::windowStateChanged, childWindow,
            [childWindow, form](Qt::WindowStates, Qt::WindowStates state) {
                childWindow->setWindowTitle(state & Qt::WindowMinimized ? minimizedTitle(form->windowTitle())
                                                                        : form->windowTitle());
            });
    childWindow->show();
    m_workspace->setActiveSubWindow(childWindow);
    open = childWindow;
}

void frmMain::closeChildWindow(const QString& menuItemName)
{
    QPointer<QMdiSubWindow> open = m_openChildWindows.take(menuItemName);
    if (!open)
        return;
    m_workspace->removeSubWindow(open);
    delete open.data();
}

QMdiSubWindow* frmMain::childWindow(const QString& menuItemName) const
{
    return m_openChildWindows.value(menuItemName);
}

// Below the window's own entries: the open child windows, the active one checked.
void frmMain::fillWindowList()
{
    qDeleteAll(m_windowListActions);
    m_windowListActions.clear();
    const QList<QMdiSubWindow*> windows = m_workspace->subWindowList(QMdiArea::CreationOrder);
    if (windows.isEmpty())
        return;
    m_windowListActions.append(m_windowsMenu->addSeparator());
    int number = 1;
    for (QMdiSubWindow* window : windows) {
        QAction* action = m_windowsMenu->addAction(QStringLiteral("&%1 %2").arg(number++).arg(window->windowTitle()));
        action->setCheckable(true);
        action->setChecked(window == m_workspace->activeSubWindow());
        const QPointer<QMdiSubWindow> target(window);
        connect(action, &QAction::triggered, this, [this, target] {
            if (!target)
                return;
            if (target->isMinimized())
                target->showNormal();
            m_workspace->setActiveSubWindow(target);
        });
        m_windowListActions.append(action);
    }
}

// Closing the main window closes the child windows first; one that refuses keeps the program open.
void frmMain::closeEvent(QCloseEvent* event)
{
    if (!m_workspace->closeEveryWindow()) {
        event->ignore();
        return;
    }
    QMainWindow::closeEvent(event);
}
