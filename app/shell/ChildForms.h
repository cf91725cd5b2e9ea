#pragma once

#include <QHash>
#include <QString>

#include <functional>

class QWidget;

// Makes a new record form for the main window to show as a child window.
using ChildFormFactory = std::function<QWidget*()>;
// Keyed by the name of the menu item that opens the form ("mnuFileAddContestant").
using ChildFormFactories = QHash<QString, ChildFormFactory>;

// The record forms, reports and statistics the main window's menus can open, as the window registry makes them.
// A menu item whose form has no factory here is left off the menu, so the menus offer only what exists.
class ChildForms {
public:
    static ChildFormFactories all();
};
