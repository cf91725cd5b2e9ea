#include "frmMain.h"

#include "ActiveFormAccessKeys.h"
#include "AppPaths.h"
#include "BusyCursor.h"
#include "HelpViewer.h"
#include "MdiWorkspace.h"
#include "MessageBox.h"
#include "MetafilePicture.h"
#include "ModGlobal.h"
#include "PriorityShortcuts.h"
#include "ProgramInfo.h"
#include "ReportWindows.h"
#include "StatusNotice.h"
#include "ToolCommands.h"
#include "WeekdayPictures.h"
#include "frmAbout.h"

#include <QCloseEvent>
#include <QIcon>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QShortcut>
#include <QStatusBar>

#include <algorithm>

namespace {
enum class Command {
    ChildForm,
    Report,
    Exit,
    Cascade,
    TileHorizontally,
    TileVertically,
    ArrangeIcons,
    Help,
    About,
    Tool
};

// A record check before a window opens: the ValidateData kind to ask, and the warning when there are none.
struct RecordCheck {
    quint8 kind;
    QString noRecordsMessage;
};
} // namespace

struct frmMain::MenuItem {
    // An empty name is a separator line.
    QString name;
    QString caption;
    QKeySequence shortcut;
    Command command = Command::ChildForm;
    // For windows that need records: the checks, in order; the first that finds none refuses.
    QList<RecordCheck> checks;
};

struct frmMain::MenuDefinition {
    QString name;
    QString caption;
    QList<MenuItem> items;
};

namespace {
frmMain::MenuItem separator()
{
    return {QString(), QString(), QKeySequence(), Command::ChildForm, {}};
}

frmMain::MenuItem childForm(const char* name, const char* caption, quint8 validateKind = 0,
                            const QString& noRecordsMessage = {})
{
    QList<RecordCheck> checks;
    if (validateKind != 0)
        checks.append({validateKind, noRecordsMessage});
    return {QString::fromLatin1(name), QString::fromLatin1(caption), QKeySequence(), Command::ChildForm, checks};
}

// A record form that opens only after all of its checks.
frmMain::MenuItem form(const char* name, const char* caption, const QList<RecordCheck>& checks)
{
    return {QString::fromLatin1(name), QString::fromLatin1(caption), QKeySequence(), Command::ChildForm, checks};
}

// A report window: made afresh by every run, after its checks.
frmMain::MenuItem report(const char* name, const char* caption, const QList<RecordCheck>& checks)
{
    return {QString::fromLatin1(name), QString::fromLatin1(caption), QKeySequence(), Command::Report, checks};
}

frmMain::MenuItem command(const char* name, const char* caption, Command what, const QKeySequence& shortcut = {})
{
    return {QString::fromLatin1(name), QString::fromLatin1(caption), shortcut, what, {}};
}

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

// The menu bar in order. Window commands join when their windows exist (see ChildForms).
const QList<frmMain::MenuDefinition>& frmMain::menuDefinitions()
{
    static const QString noContestants = QStringLiteral("No Contestant Records Were Found! ");
    static const QList<MenuDefinition> menus = {
        {QStringLiteral("mnuFilr"),
         QStringLiteral("&File"),
         {
             childForm("mnuFileAddScores", "Add New Scores / Times", 2,
                       noContestants +
                           QStringLiteral("\r\n\r\nAdd a Contestant record before adding a score record! ")),
             separator(),
             childForm("mnuFileAddContestant", "Add New Contestant"),
             separator(),
             childForm("mnuFileAddAddress", "Add New Address"),
             separator(),
             childForm("mnuFileAddMoney", "Add Money Entry", 2,
                       noContestants + QStringLiteral("\r\n\r\nAdd a Contestant record before adding a money entry! ")),
             separator(),
             command("mnuFileExit", "e&Xit", Command::Exit, QKeySequence(Qt::CTRL | Qt::Key_X)),
         }},
        {QStringLiteral("mnuUtils"),
         QStringLiteral("&Utilities"),
         {
             childForm("mnuUtilsUpdateProfile", "Update Owner Information"),
             separator(),
             childForm("mnuUtilsUpdateScores", "Update Scores", 2, noContestants),
             separator(),
             childForm("mnuUtilsUpdateContestant", "Update Contestants", 2, noContestants),
             separator(),
             childForm("mnuUtilsUpdateAddressBook", "Update Address Book", 3,
                       QStringLiteral("No Address Records Were Found! ")),
             separator(),
             form("mnuUtilsUpdateMoney", "Update Money Entries",
                  {{2, noContestants}, {5, QStringLiteral("No Money Records Were Found! ")}}),
             separator(),
             command("mnuUtilsRenameHorse", "Rename Horse...", Command::Tool),
         }},
        {QStringLiteral("mnuReports"),
         QStringLiteral("&Stats && Reports"),
         {
             report("mnuReportsScoresByContestant", "Score  Summary  By  Contestant",
                    {{2, noContestants}, {1, QStringLiteral("No Score Records Were Found! ")}}),
             separator(),
             report("mnuReportsAddressBook", "Address Book",
                    {{3, QStringLiteral("No Address Book Records Were Found! ")}}),
             separator(),
             report("mnuReportsSeasonEarnings", "Season Earnings",
                    {{2, noContestants}, {1, QStringLiteral("No Score Records Were Found! ")}}),
             report("mnuReportsSeasonMoney", "Season Money", {{2, noContestants}}),
             report("mnuReportsProgressChart", "Progress Chart",
                    {{2, noContestants}, {1, QStringLiteral("No Score Records Were Found! ")}}),
             report("mnuReportsHorseRecords", "Horse Records",
                    {{2, noContestants}, {1, QStringLiteral("No Score Records Were Found! ")}}),
             report("mnuReportsPersonalBests", "Personal Bests",
                    {{2, noContestants}, {1, QStringLiteral("No Score Records Were Found! ")}}),
         }},
        {QStringLiteral("mnuTools"),
         QStringLiteral("&Tools"),
         {
             command("mnuToolsBackUp", "Back Up Record Book...", Command::Tool),
             command("mnuToolsRestore", "Restore Record Book...", Command::Tool),
             separator(),
             command("mnuToolsExport", "Export to CSV...", Command::Tool),
             separator(),
             command("mnuToolsImportContestants", "Import Contestants...", Command::Tool),
             command("mnuToolsImportAddresses", "Import Addresses...", Command::Tool),
             command("mnuToolsImportMoney", "Import Money Entries...", Command::Tool),
             separator(),
             command("mnuToolsOptions", "Options...", Command::Tool),
         }},
        {QStringLiteral("mnuWindows"),
         QStringLiteral("&Windows"),
         {
             command("mnuWindowsCascade", "Cascade", Command::Cascade),
             separator(),
             command("mnuWindowsHorizontal", "Tile Horizontally", Command::TileHorizontally),
             separator(),
             command("mnuWindowsVertical", "Tile Vertically", Command::TileVertically),
             separator(),
             command("mnuWindowsIcons", "Arrange Icons", Command::ArrangeIcons),
         }},
        {QStringLiteral("mnuHelp"),
         QStringLiteral("&Help"),
         {
             command("mnuHelpSpurvaneHelp", "Spurvane Help", Command::Help, QKeySequence(Qt::CTRL | Qt::Key_H)),
             separator(),
             command("mnuHelpAboutSpurvane", "About Spurvane", Command::About, QKeySequence(Qt::CTRL | Qt::Key_A)),
         }},
    };
    return menus;
}

frmMain::frmMain(const ChildFormFactories& childForms, QWidget* parent)
    : QMainWindow(parent), m_workspace(new MdiWorkspace(this)), m_childForms(childForms)
{
    setObjectName(QStringLiteral("frmMain"));
    setAttribute(Qt::WA_DeleteOnClose);
    setCentralWidget(m_workspace);
    buildMenus();
    // The shortcuts act before any control of the window or its child windows sees the key.
    new PriorityShortcuts(this, {QKeySequence(Qt::CTRL | Qt::Key_X), QKeySequence(Qt::CTRL | Qt::Key_H),
                                 QKeySequence(Qt::CTRL | Qt::Key_A)});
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
    connect(&StatusNotice::instance(), &StatusNotice::saved, this,
            [](const QString& scoreID) { StatusNotice::show(ReportWindows::newBestAnnouncement(scoreID)); });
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
    for (const MenuDefinition& definition : menuDefinitions()) {
        QList<const MenuItem*> items;
        for (const MenuItem& item : definition.items) {
            const bool opensWindow = item.command == Command::ChildForm || item.command == Command::Report;
            if (opensWindow && !item.name.isEmpty() && !m_childForms.contains(item.name))
                continue;
            // One separator at most between two entries, none at either end.
            if (item.name.isEmpty() && (items.isEmpty() || items.last()->name.isEmpty()))
                continue;
            items.append(&item);
        }
        while (!items.isEmpty() && items.last()->name.isEmpty())
            items.removeLast();
        if (items.isEmpty())
            continue;

        QMenu* menu = menuBar()->addMenu(definition.caption);
        menu->setObjectName(definition.name);
        menu->menuAction()->setObjectName(definition.name);
        for (const MenuItem* item : items) {
            if (item->name.isEmpty()) {
                menu->addSeparator();
                continue;
            }
            QAction* action = menu->addAction(item->caption);
            action->setObjectName(item->name);
            action->setShortcut(item->shortcut);
            const MenuItem entry = *item;
            connect(action, &QAction::triggered, this, [this, entry] { run(entry); });
        }
        if (definition.name == QLatin1String("mnuWindows")) {
            m_windowsMenu = menu;
            connect(menu, &QMenu::aboutToShow, this, &frmMain::fillWindowList);
        }
    }
}

void frmMain::run(const MenuItem& item)
{
    switch (item.command) {
    case Command::ChildForm:
    case Command::Report:
        for (const RecordCheck& check : item.checks) {
            if (!recordsExist(check.kind)) {
                MessageBox::show(check.noRecordsMessage, ProgramInfo::title(), MessageBox::Icon::Warning,
                                 MessageBox::Buttons::Ok, MessageBox::Answer::Ok, this);
                return;
            }
        }
        // A report shows the rows as they are now: the window of its last run goes first.
        if (item.command == Command::Report)
            closeChildWindow(item.name);
        openChildForm(item);
        m_workspace->cascade();
        return;
    case Command::Exit:
        ShutDown();
        return;
    case Command::Cascade:
        m_workspace->cascade();
        return;
    case Command::TileHorizontally:
        m_workspace->tileHorizontally();
        return;
    case Command::TileVertically:
        m_workspace->tileVertically();
        return;
    case Command::ArrangeIcons:
        m_workspace->arrangeIcons();
        return;
    case Command::Help:
        showHelp();
        return;
    case Command::About:
        showAbout();
        return;
    case Command::Tool:
        ToolCommands::run(item.name, this, m_workspace);
        return;
    }
}

// The record check under the hourglass.
bool frmMain::recordsExist(quint8 kind)
{
    BusyCursor busy;
    return RecordsExist(kind);
}

void frmMain::openChildForm(const MenuItem& item)
{
    QPointer<QMdiSubWindow>& open = m_openChildWindows[item.name];
    if (open) {
        if (open->isMinimized())
            open->showNormal();
        m_workspace->setActiveSubWindow(open);
        open->raise();
        return;
    }
    QWidget* form = m_childForms.value(item.name)();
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

void frmMain::showHelp()
{
    // The help window of the program itself: no desktop viewer for the help file is needed.
    HelpViewer::setHelpFile(AppPaths::filePath(QStringLiteral("Help/Spurvane help.chm")));
    HelpViewer::showHelp();
}

void frmMain::showAbout()
{
    frmAbout about(this);
    if (about.load())
        about.exec();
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
    m_workspace->closeAllSubWindows();
    const QList<QMdiSubWindow*> left = m_workspace->subWindowList();
    if (std::any_of(left.cbegin(), left.cend(), [](const QMdiSubWindow* window) { return window->isVisible(); })) {
        event->ignore();
        return;
    }
    QMainWindow::closeEvent(event);
}
