#pragma once

#include "EntryDeadlines.h"

#include <QList>
#include <QString>

class QWidget;

// At start, the entries whose closing date or call-back or draw-out deadline is near, or has gone by while the entry
// is still Planned: the main window names them once, with each rodeo, contestant and date, and offers to open the
// Entries Calendar from there.
class StartupEntryNotice {
public:
    // The Entries Calendar's menu command, which the notice runs.
    static constexpr const char* kCalendarCommand = "mnuUtilsEntriesCalendar";

    // Reads the entries through the data library and tells what is due by the season clock; answers whether there
    // was anything to tell.
    static bool tell(QWidget* mainWindow);
    // The notice's words for the items due.
    static QString text(const QList<EntryDate>& items);
};
