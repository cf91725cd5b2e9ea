/*
 * Shows one MetafilePicture and keeps its last rendering in a pixmap. setPicture and
 * setAspectRatioMode drop that pixmap, and paintEvent renders again only when the device-pixel
 * size of the picture area differs from the cached one.
 */
#include "MetafileView.h"

#include <QPainter>

MetafileView::MetafileView(QWidget* parent) : QWidget(parent) {}

bool MetafileView::load(const QString& path)
{
    // A failed load still goes through setPicture with the null picture, so the view clears.
    MetafilePicture picture;
    const bool loaded = picture.load(path);
    setPicture(picture);
    return loaded;
}

void MetafileView::setPicture(const MetafilePicture& picture)
{
    shownPicture = picture;
    cache = QPixmap();
    updateGeometry();
    update();
}

void MetafileView::setAspectRatioMode(Qt::AspectRatioMode mode)
{
    ratioMode = mode;
    cache = QPixmap();
    update();
}

QSize MetafileView::sizeHint() const
{
    return shownPicture.isNull() ? QWidget::sizeHint() : shownPicture.naturalSize();
}

QRect MetafileView::pictureArea() const
{
    if (ratioMode == Qt::IgnoreAspectRatio) {
        return rect();
    }
    // Example: a 200x100 picture in a 100x100 widget with KeepAspectRatio gets a 100x50 area,
    // centred at y 25.
    QRect area(QPoint(0, 0), shownPicture.naturalSize().scaled(size(), ratioMode));
    area.moveCenter(rect().center());
    return area;
}

void MetafileView::paintEvent(QPaintEvent*)
{
    if (shownPicture.isNull()) {
        return;
    }
    const QRect area = pictureArea();
    const qreal ratio = devicePixelRatioF();
    const QSize pixels = (QSizeF(area.size()) * ratio).toSize();
    // The cache is matched by size only, which is why both setters clear it; with a device pixel
    // ratio of 2, a 100x50 area needs a 200x100 pixmap.
    if (cache.size() != pixels) {
        cache = shownPicture.toPixmap(pixels);
        cache.setDevicePixelRatio(ratio);
    }
    QPainter painter(this);
    painter.drawPixmap(area.topLeft(), cache);
}
