#pragma once

#include <QString>

class QWidget;

// Opens the program's help inside the program: one help window reading the compiled help file. The help file is
// named once at start-up, which also makes F1 open the page of the form in use from anywhere in the program.
class HelpViewer {
public:
    static void setHelpFile(const QString& path);
    static QString helpFile();

    // Shows the help window at the given page ("contestants.html"). An empty page leaves an open window where it
    // is and opens a new one at the first page. When the help file cannot be read the user is told so.
    static void showHelp(const QString& page = {});
    // F1: the page of the form the key was pressed in (by default the one holding the focus, or the active window).
    static void showContextHelp(QWidget* pressedIn = nullptr);

    // The open help window, or nullptr.
    static QWidget* window();
    // Test hook: forgets the help file and closes the window.
    static void resetForTesting();
};
