#pragma once

#include <QString>

class MdiWorkspace;
class QWidget;

// Runs a command of the Tools menu (and Utilities > Rename Horse) by the name of its menu item; answers false for a name it does not know.
namespace ToolCommands {
bool run(const QString& menuItemName, QWidget* mainWindow, MdiWorkspace* workspace);
}
