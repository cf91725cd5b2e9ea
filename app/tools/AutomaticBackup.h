#pragma once

#include <QDate>
#include <QString>

// The copy made when the program ends: at most one a day, in the application folder's backups/ folder, named
// Spurvane-YYYY-MM-DD.mdb; the newest seven are kept. It runs silently, since the user is leaving.
namespace AutomaticBackup {
inline constexpr int kKept = 7;

QString folder();
// Makes today's copy unless there is one, then removes all but the newest seven. True when today's copy exists.
bool run(const QDate& today = QDate::currentDate());
} // namespace AutomaticBackup
