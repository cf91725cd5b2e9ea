#pragma once

#include <QDate>
#include <QString>

// The copy made when the program ends: at most one a day, in the application folder's backups/ folder, named
// Spurvane-YYYY-MM-DD.mdb; the newest seven by when they were made are kept. It runs without a box, since the user
// is leaving; a copy that cannot be made is written to error.log and tried again at the next start.
namespace AutomaticBackup {
inline constexpr int kKept = 7;

QString folder();
// Makes today's copy unless there is one, then removes all but the newest seven. True when today's copy exists.
bool run(const QDate& today = QDate::currentDate());
// Runs the copy again when the last one failed (at start, after a copy at exit that could not be made).
bool retryIfItFailed(const QDate& today = QDate::currentDate());
} // namespace AutomaticBackup
