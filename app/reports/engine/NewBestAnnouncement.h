#pragma once

#include <QString>

class Connection;

// The status-bar line when the score just saved (or updated) beats its contestant's lifetime best time or points in
// its event type; empty when it does not, or when no other score of the event type has a result. Reads two index
// look-ups on the reports' connection, never the whole table.
class NewBestAnnouncement {
public:
    static QString text(Connection& connection, const QString& scoreID);
};
