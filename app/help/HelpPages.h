#pragma once

#include <QString>

class QWidget;

// Which help page belongs to which window, for F1. The table is in HelpPages.cpp: one line per form.
class HelpPages {
public:
    // The page of a window by its object name ("frmAddContestant"); empty when it has none.
    static QString pageOf(const QString& formName);
    // The page of the form the user works in: the form holding the widget, or the active child window of a
    // main window; empty when none of them has a page.
    static QString pageFor(const QWidget* widget);
};
