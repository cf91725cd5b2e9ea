#pragma once

#include <QObject>
#include <QPointer>

class QKeySequence;
class QMdiArea;
class QWidget;

// Gives the access keys of the active child window precedence over the menu bar's. Both live in the main window,
// so a letter used by both ("&Update" and "&Utilities") would make Alt+letter ambiguous: the window system then
// alternates between opening the menu and merely focusing the button. Here, while a child window is active and
// one of its visible, enabled controls uses the letter, the key is claimed before the shortcuts are looked at and
// works that control; letters the form does not use still open the menus. Ctrl shortcuts are not touched.
class ActiveFormAccessKeys : public QObject {
    Q_OBJECT
public:
    // Watches the whole application for as long as it lives.
    ActiveFormAccessKeys(QWidget* window, QMdiArea* workspace);
    ~ActiveFormAccessKeys() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The controls of the active child window whose access key is the given Alt+letter.
    QList<QWidget*> owners(const QKeySequence& key) const;
    static void activate(const QList<QWidget*>& owners);

    QPointer<QWidget> m_window;
    QPointer<QMdiArea> m_workspace;
};
