#pragma once

#include "ChildFormFactory.h"

// The record forms, reports and statistics the main window's menus can open, as the window registry makes them.
// A menu item whose form has no factory here is left off the menu, so the menus offer only what exists.
class ChildForms {
public:
    static ChildFormFactories all();
};
