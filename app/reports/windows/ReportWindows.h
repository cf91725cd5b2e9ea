#pragma once

#include "RecordSet.h"
#include "SeasonCalendar.h"

class DataReport;
class QWidget;

// The program's report data source and the report windows the main window opens. Each window reads its rows
// afresh from the data source when it is made; a failed read shows a report without rows.
class ReportWindows {
public:
    // DataReport on the application folder's database, made on first use; ShutDown releases it.
    static DataReport& dataSource();
    static bool hasDataSource();
    static void releaseDataSource();

    static QWidget* scoreSummary();
    static QWidget* addressBook();
    static QWidget* seasonEarnings();
    // Every score with its city and horse, read afresh; null when they cannot be read.
    static RecordSetPtr scoreDetails();
    // The seasons and mileage rates stored in the book.
    static SeasonCalendar seasonCalendar();
    static QWidget* seasonMoney();
    // All seasons at first; the picker lays out one season from the rows read when the window opened.
    static QWidget* horseRecords();
    static QWidget* personalBests();
    // The entries for the season ahead, upcoming and past as of today.
    static QWidget* entries();
    // One calendar year's mileage log of every contestant, the newest year first.
    static QWidget* mileageLog();
    // One calendar year's figures as a tax return asks for them, the newest year at first.
    static QWidget* taxSummary();
    // What the status bar says of the score just saved: its new personal best, or nothing.
    static QString newBestAnnouncement(const QString& scoreID);
};
