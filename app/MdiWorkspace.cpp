/*
 * A multiple-document area that arranges its child windows and paints a centred background picture
 * behind them. Cascading and tiling act only on open windows (visible and not minimized), and
 * arrangeIcons only on minimized ones. The picture is rendered once into a pixmap cache at the
 * size pictureArea() works out. paintEvent renders it again only when that size changes, and
 * setBackgroundPicture empties the cache so the next paint shows the new picture.
 */
#include "MdiWorkspace.h"

#include <QMdiSubWindow>
#include <QPainter>
#include <QStyle>

MdiWorkspace::MdiWorkspace(QWidget* parent) : QMdiArea(parent)
{
    setObjectName(QStringLiteral("mdiWorkspace"));
}

void MdiWorkspace::setBackgroundPicture(const MetafilePicture& picture)
{
    m_picture = picture;
    // Without this, a new picture of the same drawn size would keep showing the old pixmap,
    // because paintEvent compares only sizes.
    m_pictureCache = {};
    viewport()->update();
}

QList<QMdiSubWindow*> MdiWorkspace::openWindows(WindowOrder order) const
{
    QList<QMdiSubWindow*> windows;
    for (QMdiSubWindow* window : subWindowList(order)) {
        if (window->isVisible() && !window->isMinimized())
            windows.append(window);
    }
    return windows;
}

void MdiWorkspace::cascade()
{
    // In stacking order the topmost window comes last, so it lands furthest to the bottom right,
    // on top of the others.
    const QList<QMdiSubWindow*> windows = openWindows(StackingOrder);
    // One title bar's height plus 4 pixels per step keeps each window's title bar visible below
    // the one before. For example, a 22-pixel title bar gives steps of 26 pixels.
    const int step = style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, this) + 4;
    const QRect area = viewport()->rect();
    QPoint position(0, 0);
    for (QMdiSubWindow* window : windows) {
        // A maximized window is restored first, so that move() places a normal-sized window.
        if (window->isMaximized())
            window->showNormal();
        // Start over at the top left once a window would leave the area.
        if (position.x() + step > area.width() || position.y() + step > area.height())
            position = QPoint(0, 0);
        window->move(position);
        position += QPoint(step, step);
    }
}

void MdiWorkspace::tileHorizontally()
{
    const QList<QMdiSubWindow*> windows = openWindows(CreationOrder);
    const QRect area = viewport()->rect();
    const int count = static_cast<int>(windows.size());
    for (int i = 0; i < count; ++i) {
        // Each edge comes from an integer share of the height, so the strips meet with no gap and
        // together fill the area exactly. For example, a height of 100 shared by 3 windows gives
        // edges at 0, 33, 66 and 100, so the heights are 33, 33 and 34. With no windows the loop
        // never runs, so nothing is divided by zero.
        const int top = area.height() * i / count;
        const int bottom = area.height() * (i + 1) / count;
        // Restored before setGeometry, so a maximized or minimized window takes its strip as a
        // normal window.
        windows.at(i)->showNormal();
        windows.at(i)->setGeometry(QRect(0, top, area.width(), bottom - top));
    }
}

void MdiWorkspace::tileVertically()
{
    const QList<QMdiSubWindow*> windows = openWindows(CreationOrder);
    const QRect area = viewport()->rect();
    const int count = static_cast<int>(windows.size());
    for (int i = 0; i < count; ++i) {
        // Same integer split as tileHorizontally, applied across the width.
        const int left = area.width() * i / count;
        const int right = area.width() * (i + 1) / count;
        windows.at(i)->showNormal();
        windows.at(i)->setGeometry(QRect(left, 0, right - left, area.height()));
    }
}

void MdiWorkspace::arrangeIcons()
{
    const QRect area = viewport()->rect();
    int x = 0;
    // Icons fill rows from the bottom edge upward. rowBottom is one past the last pixel row, and
    // each icon's bottom sits on it.
    int rowBottom = area.bottom() + 1;
    int rowHeight = 0;
    for (QMdiSubWindow* window : subWindowList(CreationOrder)) {
        if (!window->isVisible() || !window->isMinimized())
            continue;
        const QSize size = window->size();
        // The x > 0 check keeps an icon wider than the area on the current row instead of wrapping
        // to an empty one. For example, in a 300-pixel-wide area, 120-pixel icons sit at x 0 and
        // 120, and the third one wraps. The next row then rises by the tallest icon of the
        // finished row.
        if (x > 0 && x + size.width() > area.width()) {
            x = 0;
            rowBottom -= rowHeight;
            rowHeight = 0;
        }
        window->move(x, rowBottom - size.height());
        x += size.width();
        rowHeight = qMax(rowHeight, size.height());
    }
}

QRect MdiWorkspace::pictureArea() const
{
    const QRect area = viewport()->rect();
    QSize size = m_picture.naturalSize();
    // Never larger than most of the area, so the picture stays whole beside the menus and windows.
    const QSize room = area.size() * 9 / 10;
    if (size.width() > room.width() || size.height() > room.height())
        size.scale(room, Qt::KeepAspectRatio);
    QRect placed(QPoint(0, 0), size);
    placed.moveCenter(area.center());
    return placed;
}

void MdiWorkspace::paintEvent(QPaintEvent* event)
{
    // The base class paints the area's background first, so the picture is drawn over it.
    QMdiArea::paintEvent(event);
    if (m_picture.isNull())
        return;
    const QRect target = pictureArea();
    // The target is empty when the viewport or the picture's natural size is zero, and then
    // nothing is drawn.
    if (target.isEmpty())
        return;
    // IgnoreAspectRatio is used because pictureArea() has already kept the aspect ratio. The cache
    // is rebuilt only when the viewport's size changes the target.
    if (m_pictureCache.size() != target.size())
        m_pictureCache = m_picture.toPixmap(target.size(), Qt::IgnoreAspectRatio);
    QPainter painter(viewport());
    painter.drawPixmap(target.topLeft(), m_pictureCache);
}
