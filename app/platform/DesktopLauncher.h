#pragma once

#include <QString>
#include <QStringList>

// Hands files and web pages to the desktop's own viewers without waiting for them. Tests switch on recording:
// nothing is opened and every request is kept.
class DesktopLauncher {
public:
    static void openFile(const QString& path);
    static void openWebPage(const QString& address);

    // Test hook.
    static void setRecordingForTesting(bool enabled);
    // Local files as absolute paths, web pages as their address, in the order asked for.
    static QStringList recordedRequests();
};
