#pragma once

#include <QDateTime>

#include <functional>

// The one clock the season ahead is read by: the start-up notice and the Entries Calendar ask it for "now", so a
// test that fixes it fixes both.
class SeasonClock {
public:
    static QDateTime now();
    // Test hook: the moment now() answers; an empty function puts the system clock back.
    static void setNowForTesting(std::function<QDateTime()> now);
};
