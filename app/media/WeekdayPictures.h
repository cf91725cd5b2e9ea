#pragma once

#include <QDate>
#include <QString>

#include <functional>

// The day of the week chooses the pictures of the main window and the splash screen. Days are Qt's numbers
// (Monday 1 to Sunday 7); the paths are relative to the application folder.
class WeekdayPictures {
public:
    static QString mainWindowPicture(int dayOfWeek);
    static QString splashPicture(int dayOfWeek);

    // Today's day of the week, from the system clock unless a test set another date.
    static int today();
    static void setTodayForTesting(std::function<QDate()> today);
};
