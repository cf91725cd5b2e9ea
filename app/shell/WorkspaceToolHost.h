#pragma once

#include "ToolHost.h"

class MdiWorkspace;

// The main window's workspace as the Tools commands' host.
class WorkspaceToolHost : public ToolHost {
public:
    explicit WorkspaceToolHost(MdiWorkspace* workspace);

    bool closeEveryForm() override;
    void openChildWindow(QWidget* widget) override;

private:
    MdiWorkspace* m_workspace;
};
