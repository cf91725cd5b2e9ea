#pragma once

#include <QByteArray>
#include <QColor>
#include <QImage>
#include <QPixmap>
#include <QSize>
#include <QString>

#include <memory>

class QPainter;
class QRectF;
class QSvgRenderer;

// A Windows Metafile picture read from disk when load() is called, so that replacing the file replaces the picture.
// libwmf turns the metafile into SVG in memory and Qt's SVG renderer draws it at any size, keeping it sharp.
// As with libwmf's own converters, the picture is framed by what it draws: empty margins of the metafile are dropped.
// A default-constructed picture, or one whose file is missing or unreadable, is null and renders null images.
class MetafilePicture {
public:
    MetafilePicture() = default;
    explicit MetafilePicture(const QString& path);

    // Reads the file now. Returns false, and leaves the picture null, when it is missing or not a readable metafile.
    bool load(const QString& path);
    // Same, from metafile bytes already in memory.
    bool loadFromData(const QByteArray& metafile);

    bool isNull() const;
    // The picture's own size in pixels at 96 dots per inch, from the metafile's bounds; empty when null.
    QSize naturalSize() const;

    // Renders the picture into a new image. With Qt::IgnoreAspectRatio the image has exactly the given size and the
    // picture is stretched to it; with Qt::KeepAspectRatio (or ...ByExpanding) the image gets the picture's
    // proportions, as QSize::scaled gives them. Parts the picture leaves open show the background.
    QImage toImage(const QSize& size, Qt::AspectRatioMode mode = Qt::IgnoreAspectRatio,
                   const QColor& background = Qt::transparent) const;
    QPixmap toPixmap(const QSize& size, Qt::AspectRatioMode mode = Qt::IgnoreAspectRatio,
                     const QColor& background = Qt::transparent) const;
    // Draws the picture stretched into bounds; does nothing when null.
    void render(QPainter* painter, const QRectF& bounds) const;

    // The SVG the metafile became; empty when null.
    QByteArray svg() const;

    // Convenience for one-off use: load and render in one step; a null image when the file cannot be used.
    static QImage imageFromFile(const QString& path, const QSize& size,
                                Qt::AspectRatioMode mode = Qt::IgnoreAspectRatio,
                                const QColor& background = Qt::transparent);

    // Converts metafile bytes to SVG text with libwmf; empty when libwmf cannot read them.
    static QByteArray convertToSvg(const QByteArray& metafile);

private:
    QByteArray svgData;
    // Shared between copies: a renderer is read-only once loaded.
    std::shared_ptr<QSvgRenderer> renderer;
};
