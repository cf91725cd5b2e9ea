#pragma once

#include "ChildForms.h"
#include "WindowRegistry.h"

#include <QHash>
#include <QMainWindow>
#include <QPointer>

class MdiWorkspace;
class QMdiSubWindow;
class QMenu;

// The main window: the frame of the whole program. Its menus, read from the window registry, open the record forms
// as child windows, one instance of each, open the reports (each run makes its report window afresh), arrange the
// child windows, open the help file and the About box, and end the program.
class frmMain : public QMainWindow {
    Q_OBJECT
public:
    // Loads the window without showing it. Menu items whose form has no factory are left off the menus.
    explicit frmMain(const ChildFormFactories& childForms = ChildForms::all(), QWidget* parent = nullptr);

    MdiWorkspace* workspace() const { return m_workspace; }
    // The day's picture as chosen when the window loaded, relative to the application folder.
    QString backgroundPicturePath() const { return m_backgroundPicturePath; }
    // The open child window of a menu item's form, or nullptr.
    QMdiSubWindow* childWindow(const QString& menuItemName) const;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void load();
    // The menus of the window registry.
    void buildMenus();
    void run(const WindowRegistry::Entry& entry);
    void openChildForm(const WindowRegistry::Entry& entry);
    void closeChildWindow(const QString& menuItemName);
    bool recordsExist(quint8 kind);
    void fillWindowList();

    MdiWorkspace* m_workspace;
    ChildFormFactories m_childForms;
    QHash<QString, QPointer<QMdiSubWindow>> m_openChildWindows;
    QString m_backgroundPicturePath;
    QMenu* m_windowsMenu = nullptr;
    QList<QAction*> m_windowListActions;
};
