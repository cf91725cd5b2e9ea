#pragma once

#include <QObject>
#include <QString>

// A line for the main window's status bar from any form, shown there for a few seconds; no box, no focus taken.
class StatusNotice : public QObject {
    Q_OBJECT
public:
    static StatusNotice& instance();
    static void show(const QString& text);

    // How long a notice stays.
    static constexpr int kMilliseconds = 8000;

signals:
    void noticed(const QString& text);
};
