#pragma once

#include <functional>

class QWidget;

// Escape closes a window that has nothing to lose: a child window of the main window (with the child window around
// it) or a window of its own.
class EscapeKey {
public:
    // Escape anywhere inside window closes it whenever mayClose answers true; without mayClose, always.
    static void closes(QWidget* window, std::function<bool()> mayClose = {});
};
