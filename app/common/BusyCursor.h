#pragma once

#include <QApplication>

// The hourglass over the whole program while it works: restored at the end of the scope, or earlier with restore(),
// before a message box or where the work ends before the scope does. Guards nest: the arrow comes back when the
// last one ends.
class BusyCursor {
public:
    BusyCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~BusyCursor() { restore(); }
    BusyCursor(const BusyCursor&) = delete;
    BusyCursor& operator=(const BusyCursor&) = delete;

    void restore()
    {
        if (m_active) {
            QApplication::restoreOverrideCursor();
            m_active = false;
        }
    }

private:
    bool m_active = true;
};
