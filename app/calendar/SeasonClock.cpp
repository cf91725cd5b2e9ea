/*
 * now() answers from a test-set function held in one function-local static, or from the system's
 * local clock while that function is empty.
 */
#include "SeasonClock.h"

#include <utility>

namespace {
std::function<QDateTime()>& fixedNow()
{
    static std::function<QDateTime()> now;
    return now;
}
} // namespace

QDateTime SeasonClock::now()
{
    return fixedNow() ? fixedNow()() : QDateTime::currentDateTime();
}

void SeasonClock::setNowForTesting(std::function<QDateTime()> now)
{
    fixedNow() = std::move(now);
}
