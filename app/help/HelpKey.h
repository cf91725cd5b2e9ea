#pragma once

#include <QObject>

#include <functional>

class QWidget;

// F1 anywhere in the program, modal dialogs included, opens the help at the page of the form in use.
class HelpKey : public QObject {
    Q_OBJECT
public:
    // What F1 does in a widget: open the help at its page.
    using Opener = std::function<void(QWidget* widget)>;
    // Watches the whole application from now on; installing twice keeps one watcher, with the latest opener.
    static void install(Opener opener);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    using QObject::QObject;
    Opener m_opener;
};
