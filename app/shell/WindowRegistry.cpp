/*
 * Builds the program's one table of menu commands and windows, and derives the help topics from
 * it. Each menu function lists its commands in order as Entry values, and onMenu stamps each one
 * with its menu's name. entries() joins them once, in menu-bar order, followed by the windows that
 * no command opens. menus() gives the menu bar's names and captions in the same order. helpTopics
 * maps each window name to the first topic listed for it, and publishHelpTopics hands that map to
 * HelpPages; Main calls it at start.
 */
#include "WindowRegistry.h"

#include "AppPaths.h"
#include "BackupCommands.h"
#include "CalendarExport.h"
#include "HelpPages.h"
#include "HelpViewer.h"
#include "MdiWorkspace.h"
#include "ModGlobal.h"
#include "ReportWindows.h"
#include "SpreadsheetCommands.h"
#include "WorkspaceToolHost.h"
#include "frmAbout.h"
#include "frmAddAddress.h"
#include "frmAddContestant.h"
#include "frmAddEntry.h"
#include "frmAddMoney.h"
#include "frmAddScores.h"
#include "frmEntriesCalendar.h"
#include "frmOptions.h"
#include "frmProgressChart.h"
#include "frmRenameHorse.h"
#include "frmUpdateAddress.h"
#include "frmUpdateConfig.h"
#include "frmUpdateContestant.h"
#include "frmUpdateEntries.h"
#include "frmUpdateMoney.h"
#include "frmUpdateScores.h"

namespace {
using Entry = WindowRegistry::Entry;
using Opens = WindowRegistry::Opens;
using RecordCheck = WindowRegistry::RecordCheck;

// Shared wording of the none-found messages. The File menu's commands append a second paragraph to
// kNoContestants telling the user what to add first; the other menus use it as it stands.
const QString kNoContestants = QStringLiteral("No Contestant Records Were Found! ");
const QString kNoScores = QStringLiteral("No Score Records Were Found! ");
// Checks shared by every report that needs both contestants and scores. It is defined below the
// two strings it copies: namespace-scope objects in one file are constructed in order of
// definition, so moving it above them would copy strings not yet constructed.
const QList<RecordCheck> kContestantsAndScores = {{2, kNoContestants}, {1, kNoScores}};

// A separator line between two commands of a menu.
const Entry kSeparator;

// A Tools command that works on the main window's forms: it gets them through its host, not the workspace.
WindowRegistry::Action onToolHost(const std::function<void(QWidget* mainWindow, ToolHost& host)>& command)
{
    // The command is copied into the returned Action, so the argument may go away once onToolHost
    // returns. Each run builds a fresh WorkspaceToolHost on the workspace it is handed. That host
    // lives on the stack for this one call, so a command must not keep a reference to it.
    return [command](QWidget* mainWindow, MdiWorkspace* workspace) {
        WorkspaceToolHost host(workspace);
        command(mainWindow, host);
    };
}

// The commands of one menu, in order: each gets the menu's name.
QList<Entry> onMenu(const QString& menu, QList<Entry> commands)
{
    // The list arrives by value, so stamping changes only this copy, and kSeparator and the shared
    // check lists stay as they are. Separators get the menu's name as well.
    for (Entry& command : commands)
        command.menu = menu;
    return commands;
}

// The File menu. Child forms are given as make, a function returning a new form, with opens set to
// ChildForm and the form's class name as window. Exit gives act instead, which receives the main
// window and the workspace and here ignores both.
QList<Entry> fileMenu()
{
    // Exit's Ctrl+X is the key a text box claims for cut; PriorityShortcuts is what can refuse
    // that claim so the window's action runs. Each child form's check message ends with what to
    // add first, for example a contestant before a score.
    return onMenu(
        QStringLiteral("mnuFilr"),
        {
            {.menuItem = "mnuFileAddScores",
             .caption = "Add New Scores / Times",
             .opens = Opens::ChildForm,
             .checks = {{2, kNoContestants + "\r\n\r\nAdd a Contestant record before adding a score record! "}},
             .make = [] { return new frmAddScores; },
             .window = "frmAddScores",
             .helpTopic = "scores.html#recording",
             .indexEntry = "scores, recording"},
            kSeparator,
            {.menuItem = "mnuFileAddContestant",
             .caption = "Add New Contestant",
             .opens = Opens::ChildForm,
             .make = [] { return new frmAddContestant; },
             .window = "frmAddContestant",
             .helpTopic = "contestants.html#adding",
             .indexEntry = "contestants, adding"},
            kSeparator,
            {.menuItem = "mnuFileAddAddress",
             .caption = "Add New Address",
             .opens = Opens::ChildForm,
             .make = [] { return new frmAddAddress; },
             .window = "frmAddAddress",
             .helpTopic = "address-book.html#adding",
             .indexEntry = "address book, adding an entry"},
            kSeparator,
            {.menuItem = "mnuFileAddMoney",
             .caption = "Add Money Entry",
             .opens = Opens::ChildForm,
             .checks = {{2, kNoContestants + "\r\n\r\nAdd a Contestant record before adding a money entry! "}},
             .make = [] { return new frmAddMoney; },
             .window = "frmAddMoney",
             .helpTopic = "scores.html#money",
             .indexEntry = "money entries, adding"},
            {.menuItem = "mnuFileAddEntry",
             .caption = "Add Entry",
             .opens = Opens::ChildForm,
             .checks = {{2, kNoContestants + "\r\n\r\nAdd a Contestant record before adding an entry! "}},
             .make = [] { return new frmAddEntry; },
             .window = "frmAddEntry",
             .helpTopic = "entries.html#adding",
             .indexEntry = "entries, adding"},
            kSeparator,
            {.menuItem = "mnuFileExit",
             .caption = "e&Xit",
             .shortcut = QKeySequence(Qt::CTRL | Qt::Key_X),
             .act = [](QWidget*, MdiWorkspace*) { ShutDown(); },
             .helpTopic = "welcome.html#exit",
             .indexEntry = "exit"},
        });
}

// The Utilities menu. Update Money Entries and Update Entries each carry two checks, the
// contestants' check listed first. Update Owner Information and Rename Horse carry no check at
// all.
QList<Entry> utilitiesMenu()
{
    // Rename Horse runs its dialog modally on the stack under the main window, so the dialog is
    // gone when act returns; it still names a window, which gives it a help topic. The Entries
    // Calendar opens as a Report, not a ChildForm. Its menuItem is the same string as
    // StartupEntryNotice::kCalendarCommand, the name the start-up notice searches the main window
    // for.
    return onMenu(QStringLiteral("mnuUtils"),
                  {
                      {.menuItem = "mnuUtilsUpdateProfile",
                       .caption = "Update Owner Information",
                       .opens = Opens::ChildForm,
                       .make = [] { return new frmUpdateConfig; },
                       .window = "frmUpdateConfig",
                       .helpTopic = "first-start.html#update-owner",
                       .indexEntry = "owner information, changing"},
                      kSeparator,
                      {.menuItem = "mnuUtilsUpdateScores",
                       .caption = "Update Scores",
                       .opens = Opens::ChildForm,
                       .checks = {{2, kNoContestants}},
                       .make = [] { return new frmUpdateScores; },
                       .window = "frmUpdateScores",
                       .helpTopic = "scores.html#correcting",
                       .indexEntry = "scores, correcting"},
                      kSeparator,
                      {.menuItem = "mnuUtilsUpdateContestant",
                       .caption = "Update Contestants",
                       .opens = Opens::ChildForm,
                       .checks = {{2, kNoContestants}},
                       .make = [] { return new frmUpdateContestant; },
                       .window = "frmUpdateContestant",
                       .helpTopic = "contestants.html#correcting",
                       .indexEntry = "contestants, correcting"},
                      kSeparator,
                      {.menuItem = "mnuUtilsUpdateAddressBook",
                       .caption = "Update Address Book",
                       .opens = Opens::ChildForm,
                       .checks = {{3, QStringLiteral("No Address Records Were Found! ")}},
                       .make = [] { return new frmUpdateAddress; },
                       .window = "frmUpdateAddress",
                       .helpTopic = "address-book.html#correcting",
                       .indexEntry = "address book, correcting"},
                      kSeparator,
                      {.menuItem = "mnuUtilsUpdateMoney",
                       .caption = "Update Money Entries",
                       .opens = Opens::ChildForm,
                       .checks = {{2, kNoContestants}, {5, QStringLiteral("No Money Records Were Found! ")}},
                       .make = [] { return new frmUpdateMoney; },
                       .window = "frmUpdateMoney",
                       .helpTopic = "scores.html#update-money",
                       .indexEntry = "money entries, correcting"},
                      {.menuItem = "mnuUtilsUpdateEntries",
                       .caption = "Update Entries",
                       .opens = Opens::ChildForm,
                       .checks = {{2, kNoContestants}, {6, QStringLiteral("No Entry Records Were Found! ")}},
                       .make = [] { return new frmUpdateEntries; },
                       .window = "frmUpdateEntries",
                       .helpTopic = "entries.html#correcting",
                       .indexEntry = "entries, correcting"},
                      kSeparator,
                      {.menuItem = "mnuUtilsRenameHorse",
                       .caption = "Rename Horse...",
                       .act = [](QWidget* mainWindow, MdiWorkspace*) { frmRenameHorse(mainWindow).exec(); },
                       .window = "frmRenameHorse",
                       .helpTopic = "scores.html#rename-horse",
                       .indexEntry = "horse, renaming"},
                      kSeparator,
                      // Made afresh like a report: each run reads the entries and the day as they are now.
                      {.menuItem = "mnuUtilsEntriesCalendar",
                       .caption = "Entries Calendar",
                       .opens = Opens::Report,
                       .make = [] { return new frmEntriesCalendar; },
                       .window = "frmEntriesCalendar",
                       .helpTopic = "calendar.html#entries-calendar",
                       .indexEntry = "entries calendar"},
                  });
}

// The Stats & Reports menu, where every command opens a Report. make is either the address of a
// ReportWindows function or a lambda; both are stored in the same field.
QList<Entry> reportsMenu()
{
    // Most reports reuse kContestantsAndScores. Entries checks only its own records, and Season
    // Money and Tax Summary check only the contestants. Mileage Log carries the same two checks as
    // Update Money Entries.
    return onMenu(QStringLiteral("mnuReports"),
                  {
                      {.menuItem = "mnuReportsScoresByContestant",
                       .caption = "Score  Summary  By  Contestant",
                       .opens = Opens::Report,
                       .checks = kContestantsAndScores,
                       .make = &ReportWindows::scoreSummary,
                       .window = "rptScores",
                       .helpTopic = "reports.html#score-summary",
                       .indexEntry = "score summary"},
                      kSeparator,
                      {.menuItem = "mnuReportsAddressBook",
                       .caption = "Address Book",
                       .opens = Opens::Report,
                       .checks = {{3, QStringLiteral("No Address Book Records Were Found! ")}},
                       .make = &ReportWindows::addressBook,
                       .window = "rptAddressBook",
                       .helpTopic = "reports.html#address-book",
                       .indexEntry = "address book, printing"},
                      kSeparator,
                      {.menuItem = "mnuReportsSeasonEarnings",
                       .caption = "Season Earnings",
                       .opens = Opens::Report,
                       .checks = kContestantsAndScores,
                       .make = &ReportWindows::seasonEarnings,
                       .window = "rptSeasonEarnings",
                       .helpTopic = "reports.html#season-earnings",
                       .indexEntry = "season earnings"},
                      {.menuItem = "mnuReportsSeasonMoney",
                       .caption = "Season Money",
                       .opens = Opens::Report,
                       .checks = {{2, kNoContestants}},
                       .make = &ReportWindows::seasonMoney,
                       .window = "rptSeasonMoney",
                       .helpTopic = "reports.html#season-money",
                       .indexEntry = "season money"},
                      // Made afresh like a report: each run reads the scores as they are now.
                      {.menuItem = "mnuReportsProgressChart",
                       .caption = "Progress Chart",
                       .opens = Opens::Report,
                       .checks = kContestantsAndScores,
                       .make =
                           [] {
                               // The score details and the season calendar are obtained from
                               // ReportWindows inside make, at each call, and not once when the
                               // table is built. The middle argument is passed as nullptr.
                               return new frmProgressChart(ReportWindows::scoreDetails(), nullptr,
                                                           ReportWindows::seasonCalendar());
                           },
                       .window = "frmProgressChart",
                       .helpTopic = "reports.html#progress-chart",
                       .indexEntry = "progress chart"},
                      {.menuItem = "mnuReportsHorseRecords",
                       .caption = "Horse Records",
                       .opens = Opens::Report,
                       .checks = kContestantsAndScores,
                       .make = &ReportWindows::horseRecords,
                       .window = "rptHorseRecords",
                       .helpTopic = "reports.html#horse-records",
                       .indexEntry = "horse records"},
                      {.menuItem = "mnuReportsPersonalBests",
                       .caption = "Personal Bests",
                       .opens = Opens::Report,
                       .checks = kContestantsAndScores,
                       .make = &ReportWindows::personalBests,
                       .window = "rptPersonalBests",
                       .helpTopic = "reports.html#personal-bests",
                       .indexEntry = "personal bests"},
                      // The season ahead, apart from the figures of the runs made.
                      kSeparator,
                      {.menuItem = "mnuReportsEntries",
                       .caption = "Entries",
                       .opens = Opens::Report,
                       .checks = {{6, QStringLiteral("No Entry Records Were Found! ")}},
                       .make = &ReportWindows::entries,
                       .window = "rptEntries",
                       .helpTopic = "reports.html#entries",
                       .indexEntry = "entries, schedule"},
                      // What goes on the tax return, by calendar year.
                      kSeparator,
                      {.menuItem = "mnuReportsTaxSummary",
                       .caption = "Tax Summary",
                       .opens = Opens::Report,
                       .checks = {{2, kNoContestants}},
                       .make = &ReportWindows::taxSummary,
                       .window = "rptTaxSummary",
                       .helpTopic = "reports.html#tax-summary",
                       .indexEntry = "tax summary"},
                      {.menuItem = "mnuReportsMileageLog",
                       .caption = "Mileage Log",
                       .opens = Opens::Report,
                       .checks = {{2, kNoContestants}, {5, QStringLiteral("No Money Records Were Found! ")}},
                       .make = &ReportWindows::mileageLog,
                       .window = "rptMileageLog",
                       .helpTopic = "reports.html#mileage-log",
                       .indexEntry = "mileage log"},
                  });
}

// The Tools menu. Back Up, Export to CSV, Export Calendar and Options call their command with the
// main window alone. Restore and the imports go through onToolHost, so they also get a host on the
// workspace. Back Up, Restore and the two exports name no window, so they add no help topic.
QList<Entry> toolsMenu()
{
    // The imports of records by their exported columns share the preview window, and so its topic; scores have a
    // window of their own, with the matching of the columns.
    return onMenu(QStringLiteral("mnuTools"),
                  {
                      {.menuItem = "mnuToolsBackUp",
                       .caption = "Back Up Record Book...",
                       .act = [](QWidget* mainWindow, MdiWorkspace*) { BackupCommands::backUp(mainWindow); },
                       .helpTopic = "tools.html#backup",
                       .indexEntry = "backup"},
                      {.menuItem = "mnuToolsRestore",
                       .caption = "Restore Record Book...",
                       .act = onToolHost(&BackupCommands::restore),
                       .helpTopic = "tools.html#restore",
                       .indexEntry = "restore"},
                      kSeparator,
                      {.menuItem = "mnuToolsExport",
                       .caption = "Export to CSV...",
                       .act = [](QWidget* mainWindow, MdiWorkspace*) { SpreadsheetCommands::exportTable(mainWindow); },
                       .helpTopic = "tools.html#export",
                       .indexEntry = "CSV files, exporting"},
                      {.menuItem = "mnuToolsExportCalendar",
                       .caption = "Export Calendar...",
                       .checks = {{6, QStringLiteral("No Entry Records Were Found! ")}},
                       .act = [](QWidget* mainWindow, MdiWorkspace*) { CalendarExport::exportCalendar(mainWindow); },
                       .helpTopic = "tools.html#calendar",
                       .indexEntry = "calendar file, exporting"},
                      kSeparator,
                      {.menuItem = "mnuToolsImportContestants",
                       .caption = "Import Contestants...",
                       .act = onToolHost([](QWidget* mainWindow, ToolHost& host) {
                           // Only the kind differs among the four record imports; each lambda
                           // fixes it so that the call fits the two-argument command onToolHost
                           // takes. All four name frmImportPreview with the same topic, so the map
                           // comes out the same whichever one helpTopics meets first.
                           SpreadsheetCommands::importRecords(CsvImport::Kind::Contestants, mainWindow, host);
                       }),
                       .window = "frmImportPreview",
                       .helpTopic = "tools.html#import",
                       .indexEntry = "contestants, importing"},
                      {.menuItem = "mnuToolsImportAddresses",
                       .caption = "Import Addresses...",
                       .act = onToolHost([](QWidget* mainWindow, ToolHost& host) {
                           SpreadsheetCommands::importRecords(CsvImport::Kind::Addresses, mainWindow, host);
                       }),
                       .window = "frmImportPreview",
                       .helpTopic = "tools.html#import",
                       .indexEntry = "address book, importing"},
                      {.menuItem = "mnuToolsImportMoney",
                       .caption = "Import Money Entries...",
                       .act = onToolHost([](QWidget* mainWindow, ToolHost& host) {
                           SpreadsheetCommands::importRecords(CsvImport::Kind::Money, mainWindow, host);
                       }),
                       .window = "frmImportPreview",
                       .helpTopic = "tools.html#import",
                       .indexEntry = "money entries, importing"},
                      {.menuItem = "mnuToolsImportEntries",
                       .caption = "Import Entries...",
                       .act = onToolHost([](QWidget* mainWindow, ToolHost& host) {
                           SpreadsheetCommands::importRecords(CsvImport::Kind::Entries, mainWindow, host);
                       }),
                       .window = "frmImportPreview",
                       .helpTopic = "tools.html#import",
                       .indexEntry = "entries, importing"},
                      {.menuItem = "mnuToolsImportScores",
                       .caption = "Import Scores...",
                       .act = onToolHost(&SpreadsheetCommands::importScores),
                       .window = "frmImportScores",
                       .helpTopic = "import-scores.html#import-scores",
                       .indexEntry = "scores, importing"},
                      kSeparator,
                      {.menuItem = "mnuToolsOptions",
                       .caption = "Options...",
                       .act = [](QWidget* mainWindow, MdiWorkspace*) { frmOptions(mainWindow).exec(); },
                       .window = "frmOptions",
                       .helpTopic = "tools.html#options",
                       .indexEntry = "options"},
                  });
}

// The Windows menu. Each command calls one arrangement on the workspace handed to act and ignores
// the main window. None names a window, so their shared topic windows.html#arranging reaches no
// window through helpTopics.
QList<Entry> windowsMenu()
{
    return onMenu(QStringLiteral("mnuWindows"),
                  {
                      {.menuItem = "mnuWindowsCascade",
                       .caption = "Cascade",
                       .act = [](QWidget*, MdiWorkspace* workspace) { workspace->cascade(); },
                       .helpTopic = "windows.html#arranging",
                       .indexEntry = "windows, cascading"},
                      kSeparator,
                      {.menuItem = "mnuWindowsHorizontal",
                       .caption = "Tile Horizontally",
                       .act = [](QWidget*, MdiWorkspace* workspace) { workspace->tileHorizontally(); },
                       .helpTopic = "windows.html#arranging",
                       .indexEntry = "windows, tiling"},
                      kSeparator,
                      {.menuItem = "mnuWindowsVertical",
                       .caption = "Tile Vertically",
                       .act = [](QWidget*, MdiWorkspace* workspace) { workspace->tileVertically(); },
                       .helpTopic = "windows.html#arranging",
                       .indexEntry = "windows, tiling"},
                      kSeparator,
                      {.menuItem = "mnuWindowsIcons",
                       .caption = "Arrange Icons",
                       .act = [](QWidget*, MdiWorkspace* workspace) { workspace->arrangeIcons(); },
                       .helpTopic = "windows.html#arranging",
                       .indexEntry = "windows, minimized"},
                  });
}

// The Help menu. Its Ctrl+A is the key a text box claims for select all, just as Ctrl+X is for
// Exit.
QList<Entry> helpMenu()
{
    // The help window has no topic of its own: F1 there leaves it on its page.
    return onMenu(QStringLiteral("mnuHelp"),
                  {
                      {.menuItem = "mnuHelpSpurvaneHelp",
                       .caption = "Spurvane Help",
                       .shortcut = QKeySequence(Qt::CTRL | Qt::Key_H),
                       .act =
                           [](QWidget*, MdiWorkspace*) {
                               // The help window of the program itself: no desktop viewer for the help file is
                               // needed.
                               HelpViewer::setHelpFile(AppPaths::filePath(QStringLiteral("Help/Spurvane help.chm")));
                               // The help file is set again, to the same path Main gives it at
                               // start, before the window is shown.
                               HelpViewer::showHelp();
                           },
                       .helpTopic = "welcome.html#help",
                       .indexEntry = "help"},
                      kSeparator,
                      {.menuItem = "mnuHelpAboutSpurvane",
                       .caption = "About Spurvane",
                       .shortcut = QKeySequence(Qt::CTRL | Qt::Key_A),
                       .act =
                           [](QWidget* mainWindow, MdiWorkspace*) {
                               // The About box is a modal dialog on the stack under the main
                               // window. It is shown only when load answers true, and it is
                               // destroyed when the command returns.
                               frmAbout about(mainWindow);
                               if (about.load())
                                   about.exec();
                           },
                       .window = "frmAbout",
                       .helpTopic = "welcome.html#about",
                       .indexEntry = "About Spurvane"},
                  });
}

// Windows no menu command opens.
QList<Entry> windowsOpenedElsewhere()
{
    // These entries have no menuItem, shortcut, make or act. They are listed for their window name
    // and help topic alone, which helpTopics reads like those of any other entry. frmSplash and
    // frmAddConfig are the forms Main and LoadOwner create during start-up.
    return {
        {.caption = "Main Screen Menu",
         .opens = Opens::Elsewhere,
         .window = "frmMain",
         .helpTopic = "welcome.html#main-window",
         .indexEntry = "main window"},
        // Start-up: the splash screen at every start, the owner form at the first.
        {.caption = "Splash screen",
         .opens = Opens::Elsewhere,
         .window = "frmSplash",
         .helpTopic = "welcome.html#getting-started",
         .indexEntry = "starting Spurvane"},
        {.caption = "Owner Information",
         .opens = Opens::Elsewhere,
         .window = "frmAddConfig",
         .helpTopic = "first-start.html#owner-form",
         .indexEntry = "first start"},
        // Restore Record Book asks for the password of a copy made under another one.
        {.caption = "Password of a copy",
         .opens = Opens::Elsewhere,
         .window = "dlgPassword",
         .helpTopic = "tools.html#restore",
         .indexEntry = "restore, password of the copy"},
        // A new status of an entry asks for its fine or refund.
        {.caption = "Fine or refund of an entry",
         .opens = Opens::Elsewhere,
         .window = "dlgEntryMoney",
         .helpTopic = "entries.html#outcomes",
         .indexEntry = "entries, fine or refund"},
    };
}
} // namespace

// Built once, on the first call. Each name matches the one onMenu stamps on that menu's entries.
// In a caption, & marks the access key and && shows a single ampersand, so the third menu reads
// Stats & Reports.
const QList<WindowRegistry::Menu>& WindowRegistry::menus()
{
    static const QList<Menu> menuBar = {
        {QStringLiteral("mnuFilr"), QStringLiteral("&File")},
        {QStringLiteral("mnuUtils"), QStringLiteral("&Utilities")},
        {QStringLiteral("mnuReports"), QStringLiteral("&Stats && Reports")},
        {QStringLiteral("mnuTools"), QStringLiteral("&Tools")},
        {QStringLiteral("mnuWindows"), QStringLiteral("&Windows")},
        {QStringLiteral("mnuHelp"), QStringLiteral("&Help")},
    };
    return menuBar;
}

const QList<WindowRegistry::Entry>& WindowRegistry::entries()
{
    // Built once, on the first call, in menu-bar order followed by the windows opened elsewhere,
    // and returned by reference from then on. Building it reads kSeparator and the message
    // strings, so the first call must come after this file's static initialization, as it does
    // from Main through publishHelpTopics.
    static const QList<Entry> table = fileMenu() + utilitiesMenu() + reportsMenu() + toolsMenu() + windowsMenu() +
                                      helpMenu() + windowsOpenedElsewhere();
    return table;
}

QHash<QString, QString> WindowRegistry::helpTopics()
{
    // A fresh map on each call, rebuilt from the table.
    QHash<QString, QString> topics;
    for (const Entry& entry : entries()) {
        // Only the first entry for a window sets its topic. Entries without a window are skipped,
        // such as separators, Exit and the Windows commands. For example, frmImportPreview, named
        // by four imports, takes tools.html#import from Import Contestants, the first of them in
        // table order.
        if (!entry.window.isEmpty() && !topics.contains(entry.window))
            topics.insert(entry.window, entry.helpTopic);
    }
    return topics;
}

void WindowRegistry::publishHelpTopics()
{
    // HelpPages receives the whole map at once; Main does this before any start-up step creates
    // the data library.
    HelpPages::setPages(helpTopics());
}
