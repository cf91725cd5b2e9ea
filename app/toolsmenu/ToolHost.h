#pragma once

class QWidget;

// What the Tools commands need of the main window, and no more: they know neither the main window nor its
// workspace, so a test can run them on a host of its own.
class ToolHost {
public:
    virtual ~ToolHost() = default;

    // Closes every open form; false when one stays open.
    virtual bool closeEveryForm() = 0;
    // Shows the widget, which the host then owns, as a child window in front of the others.
    virtual void openChildWindow(QWidget* widget) = 0;
};
