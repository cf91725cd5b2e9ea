#pragma once

#include <QList>
#include <QString>

class QWidget;

// Every file chooser of the program goes through here. Tests switch on the test mode: no dialog opens, each
// request is recorded, and the choices come from a script (a cancelled choice when the script is empty).
class FileChooser {
public:
    enum class Kind { Open, Save };

    struct Request {
        Kind kind;
        QString title;
        // The suggested file (save) or folder (open).
        QString suggestion;
        // Name filters, one per entry ("Scores (*.csv)").
        QStringList filters;
        // Save: the file name for each filter, in their order. Picking another filter puts its name in the file
        // name box, unless the user typed a name of their own.
        QStringList fileNames;
    };

    // An empty path means the user cancelled; filter is the name filter chosen.
    struct Choice {
        QString path;
        QString filter;
    };

    static Choice open(QWidget* parent, const QString& title, const QString& folder, const QStringList& filters);
    // Asks before replacing an existing file.
    static Choice save(QWidget* parent, const QString& title, const QString& suggestedPath, const QStringList& filters,
                       const QStringList& fileNames = {});

    // Test hook.
    static void setTestMode(bool enabled);
    static void setNextChoices(const QList<Choice>& choices);
    static const QList<Request>& requests();

private:
    static Choice choose(QWidget* parent, const Request& request);
};
