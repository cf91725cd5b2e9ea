#include "MdiWorkspace.h"

#include <QMdiSubWindow>
#include <QPainter>
#include <QScrollBar>
#include <QStyle>

#include <algorithm>

MdiWorkspace::MdiWorkspace(QWidget* parent) : QMdiArea(parent)
{
    setObjectName(QStringLiteral("mdiWorkspace"));
    // Fixed-size forms may reach past the area; the user scrolls to what lies beyond.
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
}

void MdiWorkspace::setBackgroundPicture(const MetafilePicture& picture)
{
    m_picture = picture;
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
    const QList<QMdiSubWindow*> windows = openWindows(StackingOrder);
    const int step = style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, this) + 4;
    const QRect area = viewport()->rect();
    QPoint position(0, 0);
    for (QMdiSubWindow* window : windows) {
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
    tile(Qt::Vertical);
}

void MdiWorkspace::tileVertically()
{
    tile(Qt::Horizontal);
}

// Bands along the given direction. A window that cannot take its band's size keeps its own and may reach past
// the area; it is then moved back just far enough for its title bar, with the caption and the buttons, to stay
// in sight. Scroll bars that the windows will bring make the area smaller, so the bands are laid out once more.
void MdiWorkspace::tile(Qt::Orientation direction)
{
    const QList<QMdiSubWindow*> windows = openWindows(CreationOrder);
    const int count = static_cast<int>(windows.size());
    if (count == 0)
        return;
    const int titleBarHeight = style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, this);
    QRect area = viewport()->rect();
    for (int pass = 0; pass < 2; ++pass) {
        QRect used;
        for (int i = 0; i < count; ++i) {
            QRect band = area;
            if (direction == Qt::Vertical) {
                band.setTop(area.height() * i / count);
                band.setBottom(area.height() * (i + 1) / count - 1);
            } else {
                band.setLeft(area.width() * i / count);
                band.setRight(area.width() * (i + 1) / count - 1);
            }
            QMdiSubWindow* window = windows.at(i);
            window->showNormal();
            window->setGeometry(band);
            const QSize size = window->size();
            const int left = qMax(0, qMin(band.left(), area.width() - size.width()));
            const int top = qMax(0, qMin(band.top(), area.height() - titleBarHeight));
            window->move(left, top);
            used |= window->geometry();
        }
        // A window reaching past one side brings the scroll bar along the other, which takes its room.
        QRect next = area;
        const int extent = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, verticalScrollBar());
        if (used.bottom() > area.bottom() && !verticalScrollBar()->isVisible())
            next.setRight(area.right() - extent);
        if (used.right() > next.right() && !horizontalScrollBar()->isVisible())
            next.setBottom(area.bottom() - extent);
        if (next == area)
            break;
        area = next;
    }
}

void MdiWorkspace::arrangeIcons()
{
    const QRect area = viewport()->rect();
    int x = 0;
    int rowBottom = area.bottom() + 1;
    int rowHeight = 0;
    for (QMdiSubWindow* window : subWindowList(CreationOrder)) {
        if (!window->isVisible() || !window->isMinimized())
            continue;
        const QSize size = window->size();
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

bool MdiWorkspace::closeEveryWindow()
{
    closeAllSubWindows();
    // A closed window without WA_DeleteOnClose stays on the list, hidden.
    const QList<QMdiSubWindow*> left = subWindowList();
    return std::none_of(left.cbegin(), left.cend(), [](const QMdiSubWindow* window) { return window->isVisible(); });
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
    QMdiArea::paintEvent(event);
    if (m_picture.isNull())
        return;
    const QRect target = pictureArea();
    if (target.isEmpty())
        return;
    if (m_pictureCache.size() != target.size())
        m_pictureCache = m_picture.toPixmap(target.size(), Qt::IgnoreAspectRatio);
    QPainter painter(viewport());
    painter.drawPixmap(target.topLeft(), m_pictureCache);
}
