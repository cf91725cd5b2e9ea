#pragma once

#include <QObject>
#include <QString>

// A line for the main window's status bar from any form, shown there for a few seconds; no box, no focus taken.
class StatusNotice : public QObject {
    Q_OBJECT
public:
    static StatusNotice& instance();
    static void show(const QString& text);
    // A score was saved or updated: whoever can tell a new best (the main window, through the reports' data
    // source) answers with a notice.
    static void scoreSaved(const QString& scoreID);

    // How long a notice stays.
    static constexpr int kMilliseconds = 8000;

signals:
    void noticed(const QString& text);
    void saved(const QString& scoreID);
};
