#pragma once

#include "ChildFormFactory.h"

#include <QHash>
#include <QKeySequence>
#include <QList>
#include <QString>

#include <functional>

class MdiWorkspace;
class QWidget;

// The one table of the program's menu commands and the windows it opens: each entry's place on the menus (if any),
// its caption, how it is made or run, the window it opens, the help topic F1 opens in that window and the help
// index's keyword for it. The menus, the child-form factory and F1 are all read from here, and the help tests walk
// it, so a window added here without its help topic or index entry fails them.
class WindowRegistry {
public:
    enum class Opens {
        // A record form or statistic in a child window, one instance at a time; make makes it.
        ChildForm,
        // A report window, made afresh by every run; make makes it.
        Report,
        // A dialog, a command on the record book or on the windows; act runs it.
        Action,
        // A window no menu command opens: the start-up or another command makes it.
        Elsewhere,
    };

    // A record check before a command runs: the ValidateData kind to ask, and the warning when there are none.
    struct RecordCheck {
        quint8 kind;
        QString noRecordsMessage;
    };

    using Action = std::function<void(QWidget* mainWindow, MdiWorkspace* workspace)>;

    // Every member has its default, so that a row of the table names only what its entry has.
    struct Entry {
        // The object name of the menu the command is on ("mnuFilr"); empty for a window no menu command opens.
        QString menu{};
        // The command's object name ("mnuFileAddScores"); empty on a separator line.
        QString menuItem{};
        QString caption{};
        QKeySequence shortcut{};
        Opens opens = Opens::Action;
        // In order; the first that finds no records refuses the command with its warning.
        QList<RecordCheck> checks{};
        ChildFormFactory make{};
        Action act{};
        // The object name of the window it opens ("frmAddScores"); empty when it opens none of its own (a file
        // chooser, the help window, the arrangement of the windows).
        QString window{};
        // "page.html#anchor": where F1 in the window opens the help, and where the index entry leads.
        QString helpTopic{};
        QString indexEntry{};

        bool isSeparator() const { return !menu.isEmpty() && menuItem.isEmpty(); }
    };

    struct Menu {
        QString name;
        QString caption;
    };

    // The menu bar, in order.
    static const QList<Menu>& menus();
    // The menus' commands in menu order with their separator lines, then the windows opened elsewhere.
    static const QList<Entry>& entries();
    // The help topic of every window, by the window's object name.
    static QHash<QString, QString> helpTopics();
    // Tells the help which topic F1 opens in which window.
    static void publishHelpTopics();
};
