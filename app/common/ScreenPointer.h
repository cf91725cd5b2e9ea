#pragma once

#include <QApplication>

// The mouse pointer over the whole program: busy (hourglass) or normal. It is one setting, not a stack: however
// often busy() was called, normal() brings the arrow back.
class ScreenPointer {
public:
    static void busy()
    {
        if (QApplication::overrideCursor())
            QApplication::changeOverrideCursor(Qt::WaitCursor);
        else
            QApplication::setOverrideCursor(Qt::WaitCursor);
    }

    static void normal()
    {
        while (QApplication::overrideCursor())
            QApplication::restoreOverrideCursor();
    }

    static bool isBusy() { return QApplication::overrideCursor() != nullptr; }
};
