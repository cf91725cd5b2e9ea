#pragma once

#include <QObject>

// F1 anywhere in the program, modal dialogs included, opens the help at the page of the form in use.
class HelpKey : public QObject {
    Q_OBJECT
public:
    // Watches the whole application from now on; installing twice keeps one watcher.
    static void install();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    using QObject::QObject;
};
