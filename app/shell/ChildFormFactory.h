#pragma once

#include <QHash>
#include <QString>

#include <functional>

class QWidget;

// Makes a new record form for the main window to show as a child window.
using ChildFormFactory = std::function<QWidget*()>;
// Keyed by the name of the menu item that opens the form ("mnuFileAddContestant").
using ChildFormFactories = QHash<QString, ChildFormFactory>;
