#pragma once

#include <QObject>

class QWidget;

// Shift+F10 anywhere in a window opens the context menu of the focused control, as a right click on it does: on a
// list at its current row, in a text box at its cursor. The Menu key the window system already turns into one.
class ContextMenuKey : public QObject {
    Q_OBJECT
public:
    explicit ContextMenuKey(QWidget* window);

private:
    static void openFor(QWidget* control);
};
