#pragma once

class QWidget;

// Tools > Export Calendar...: the entries' performances, with reminders of their closing dates and deadlines, as an
// iCalendar file for phone and desktop calendars.
namespace CalendarExport {
// Asks for the file (.ics), writes it whole or not at all and says how many events it holds.
void exportCalendar(QWidget* parent);
} // namespace CalendarExport
