#pragma once

#include "RecordSet.h"
#include "_rodeo.h"

#include <QString>

#include <functional>
#include <memory>

class QWidget;

// Program-wide state shared by every window.
extern std::shared_ptr<_rodeo> objRodeo;
extern RecordSetPtr rsData;
// Name of the procedure whose failure is being shown and logged.
extern QString strProcedure;

// A fresh data component instance from the loaded library (nullptr when it cannot be created). Windows call it
// when they load and store the result in objRodeo.
std::shared_ptr<_rodeo> NewRodeo();

// Closes and empties rsData; does nothing when it is already empty.
void CloseRecordset();
// Whether the book holds any records of a ValidateData kind; an unreadable answer counts as none. Leaves rsData
// empty.
bool RecordsExist(quint8 kind);
// Removes leading and trailing blanks (only code 32) from every text box of the window, in place.
void TrimTextBoxes(QWidget* window);
// Removes blanks (not tabs or line breaks) at both ends, as TrimTextBoxes does.
QString trimBlanks(const QString& text);
// Waits until more than the given whole seconds have passed, keeping windows responsive. Always true.
bool Pause(qint16 seconds);
// Ends the program at once, after releasing what it holds.
void ShutDown();

// The reports register how their data source lets go of its connection; ShutDown runs it.
void setReportDataSourceRelease(std::function<void()> release);
// Whatever replaces the record book file calls this first: the shared record set and the reports' connection let
// go of the file in use, so that every report, statistic and list read afterwards reads the file that is there.
void ReleaseRecordBookReaders();
// The program registers the copy of the record book made when it ends; ShutDown runs it first.
void setShutDownBackup(std::function<void()> backup);

// Test hook: replaces the final process exit of ShutDown (tests cannot end their own process). While it is set,
// ShutDown returns to its caller after recording that it ran; an empty function puts the real exit back.
void setShutDownExitForTesting(std::function<void()> exitFunction);
// True once ShutDown has run under the test hook, so start-up stops where the real program would have ended.
bool shutDownHasRun();
// Test hook: the clock Pause reads, in whole seconds; an empty function restores the system clock.
void setPauseClockForTesting(std::function<qint64()> secondsNow);
