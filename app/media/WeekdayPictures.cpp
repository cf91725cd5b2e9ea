/*
 * Maps a Qt day number (Monday 1 to Sunday 7) to the picture path for the main window or the
 * splash screen, and gives today's day number from the system clock or from a date function a test
 * has set.
 */
#include "WeekdayPictures.h"

namespace {
// A function-local static, so the override exists on first use; it stays empty until a test sets
// one.
std::function<QDate()>& todayOverride()
{
    static std::function<QDate()> today;
    return today;
}
} // namespace

QString WeekdayPictures::mainWindowPicture(int dayOfWeek)
{
    switch (dayOfWeek) {
    case Qt::Sunday:
    case Qt::Tuesday:
        return QStringLiteral("images/rodeo-012.wmf");
    case Qt::Monday:
    case Qt::Wednesday:
        return QStringLiteral("images/rodeo-013.wmf");
    case Qt::Thursday:
    case Qt::Saturday:
        return QStringLiteral("images/rodeo-011.wmf");
    case Qt::Friday:
        return QStringLiteral("images/rodeo-009.wmf");
    }
    // A number outside 1 to 7 gets an empty path, e.g. 0, which QDate::dayOfWeek returns for an
    // invalid date.
    return {};
}

QString WeekdayPictures::splashPicture(int dayOfWeek)
{
    switch (dayOfWeek) {
    case Qt::Sunday:
    case Qt::Tuesday:
    case Qt::Thursday:
        return QStringLiteral("images/rodeo-012.wmf");
    case Qt::Monday:
    case Qt::Wednesday:
    case Qt::Friday:
    case Qt::Saturday:
        return QStringLiteral("images/rodeo-013.wmf");
    }
    return {};
}

int WeekdayPictures::today()
{
    // If the test function returns an invalid QDate, the result is 0, and both picture lookups
    // answer 0 with an empty path.
    const QDate date = todayOverride() ? todayOverride()() : QDate::currentDate();
    return date.dayOfWeek();
}

void WeekdayPictures::setTodayForTesting(std::function<QDate()> today)
{
    todayOverride() = std::move(today);
}
