#pragma once

#include <QHash>
#include <QString>

class QWidget;

// Which help topic F1 opens in which window. The program's window registry hands the topics over at start-up.
class HelpPages {
public:
    // Topics ("scores.html#recording") by window object name ("frmAddScores"); replaces those set before.
    static void setPages(const QHash<QString, QString>& topicsByWindow);
    // The topic of a window by its object name ("frmAddContestant"); empty when it has none.
    static QString pageOf(const QString& formName);
    // The topic of the form the user works in: the form holding the widget, or the active child window of a
    // main window; empty when none of them has one.
    static QString pageFor(const QWidget* widget);
};
