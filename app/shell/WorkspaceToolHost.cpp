/*
 * Forwards the Tools commands' requests to the main window's workspace: closing every form is
 * passed straight on, and each new form opens as an active, delete-on-close child window before
 * the windows cascade.
 */
#include "WorkspaceToolHost.h"

#include "MdiWorkspace.h"

#include <QMdiSubWindow>

WorkspaceToolHost::WorkspaceToolHost(MdiWorkspace* workspace) : m_workspace(workspace) {}

bool WorkspaceToolHost::closeEveryForm()
{
    return m_workspace->closeEveryWindow();
}

void WorkspaceToolHost::openChildWindow(QWidget* widget)
{
    QMdiSubWindow* childWindow = m_workspace->addSubWindow(widget);
    childWindow->setAttribute(Qt::WA_DeleteOnClose);
    childWindow->show();
    m_workspace->setActiveSubWindow(childWindow);
    m_workspace->cascade();
}
