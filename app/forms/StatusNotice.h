#pragma once

#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>

// A line for the main window's status bar from any form, shown there for a few seconds; no box, no focus taken.
// A new personal best is told this way too, and besides in the answer to the save that set it.
class StatusNotice : public QObject {
    Q_OBJECT
public:
    // What a saved score set: its new personal best, or an empty text.
    using NewBestTeller = std::function<QString(const QString& scoreID)>;

    static StatusNotice& instance();
    static void show(const QString& text);
    // Who can tell a new best (the main window, through the reports' data source, which the forms cannot see);
    // for as long as owner lives.
    static void setNewBestTeller(QObject* owner, NewBestTeller teller);
    // A score was saved or updated: the answer to the save with the score's new personal best, if it set one, as a
    // paragraph of its own, so that the user cannot miss it; the status bar shows the notice too.
    static QString withNewBest(const QString& answer, const QString& scoreID);

    // How long a notice stays.
    static constexpr int kMilliseconds = 8000;

signals:
    void noticed(const QString& text);

private:
    QPointer<QObject> m_tellerOwner;
    NewBestTeller m_teller;
};
