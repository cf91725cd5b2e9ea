#include "DesktopLauncher.h"

#include <QDesktopServices>
#include <QUrl>

namespace {
struct LauncherState {
    bool recording = false;
    QStringList requests;
};

LauncherState& state()
{
    static LauncherState launcher;
    return launcher;
}

// The desktop starts the viewer as a process of its own; its outcome is not looked at.
void open(const QUrl& url, const QString& request)
{
    if (state().recording) {
        state().requests.append(request);
        return;
    }
    QDesktopServices::openUrl(url);
}
} // namespace

void DesktopLauncher::openFile(const QString& path)
{
    open(QUrl::fromLocalFile(path), path);
}

void DesktopLauncher::openWebPage(const QString& address)
{
    open(QUrl(address), address);
}

void DesktopLauncher::setRecordingForTesting(bool enabled)
{
    state().recording = enabled;
    state().requests.clear();
}

QStringList DesktopLauncher::recordedRequests()
{
    return state().requests;
}
