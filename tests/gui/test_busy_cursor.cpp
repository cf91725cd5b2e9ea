/*
 * Checks that BusyCursor guards nest: each live guard keeps the override cursor at the wait shape,
 * and the arrow returns only when the last one ends. restore() gives back only that guard's own
 * override, once. A second restore() or the later destructor takes nothing more from an outer
 * guard.
 */
#include "BusyCursor.h"

#include <QApplication>
#include <QCursor>

#include <gtest/gtest.h>

#include <optional>

namespace {
// What the mouse pointer over the program shows; no override at all is the arrow.
std::optional<Qt::CursorShape> overridePointer()
{
    // overrideCursor() is the top of the application's override stack and is null when the stack
    // is empty, so nullopt means no guard holds a cursor.
    if (const QCursor* cursor = QApplication::overrideCursor())
        return cursor->shape();
    return std::nullopt;
}
} // namespace

TEST(BusyCursor, ShowsTheHourglassWhileAnyGuardLivesAndTheArrowOnceTheLastEnds)
{
    {
        BusyCursor outer;
        EXPECT_EQ(overridePointer(), Qt::WaitCursor);
        {
            BusyCursor inner;
            EXPECT_EQ(overridePointer(), Qt::WaitCursor);
        }
        EXPECT_EQ(overridePointer(), Qt::WaitCursor) << "the outer work is still going on";
    }
    EXPECT_EQ(overridePointer(), std::nullopt);
}

TEST(BusyCursor, AnEarlyReleaseGivesBackOnlyItsOwnHourglassAndOnlyOnce)
{
    {
        BusyCursor alone;
        alone.restore();
        EXPECT_EQ(overridePointer(), std::nullopt);
        // A restore on an already released guard must not pop anything when there is nothing left
        // to pop.
        alone.restore();
    }
    EXPECT_EQ(overridePointer(), std::nullopt);

    {
        BusyCursor outer;
        {
            BusyCursor inner;
            inner.restore();
            EXPECT_EQ(overridePointer(), Qt::WaitCursor);
            inner.restore();
            EXPECT_EQ(overridePointer(), Qt::WaitCursor);
        }
        EXPECT_EQ(overridePointer(), Qt::WaitCursor) << "the released guard took nothing more at its end";
    }
    EXPECT_EQ(overridePointer(), std::nullopt);
}
