#pragma once

#include <QDialog>

#include <functional>

// The splash screen of start-up: product name, version and the day's picture, with a progress bar that runs
// for some seconds while it is shown.
class frmSplash : public QDialog {
    Q_OBJECT
public:
    // pause paces the progress bar; by default each step waits for the clock's next second (Pause(0)).
    explicit frmSplash(QWidget* parent = nullptr, std::function<void()> pause = {});

    // Shows the splash screen and runs the progress bar to its end; returns when the bar is full.
    void load();

protected:
    void showEvent(QShowEvent* event) override;

private:
    std::function<void()> m_pause;
};
