#pragma once

#include "MetafilePicture.h"

#include <QPixmap>
#include <QWidget>

// Shows a metafile picture scaled to the widget: stretched to fill it (the default), or at the picture's proportions,
// centred. Without a picture it paints nothing, so the widget's background shows through.
class MetafileView : public QWidget {
    Q_OBJECT

public:
    explicit MetafileView(QWidget* parent = nullptr);

    // Reads the file now; on failure the view is left empty and false is returned.
    bool load(const QString& path);
    void setPicture(const MetafilePicture& picture);
    const MetafilePicture& picture() const { return shownPicture; }

    void setAspectRatioMode(Qt::AspectRatioMode mode);
    Qt::AspectRatioMode aspectRatioMode() const { return ratioMode; }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QRect pictureArea() const;

    MetafilePicture shownPicture;
    Qt::AspectRatioMode ratioMode = Qt::IgnoreAspectRatio;
    // Rendering the vector picture is dearer than drawing a pixmap, so repaints reuse the last rendering.
    QPixmap cache;
};
