#pragma once

#include "MetafilePicture.h"

#include <QMdiArea>
#include <QPixmap>

// The main window's client area: child windows over the day's picture, and the four ways of arranging them.
class MdiWorkspace : public QMdiArea {
    Q_OBJECT
public:
    explicit MdiWorkspace(QWidget* parent = nullptr);

    void setBackgroundPicture(const MetafilePicture& picture);
    const MetafilePicture& backgroundPicture() const { return m_picture; }

    // Overlapped from the top left, the front window last, each one title bar lower and further right.
    void cascade();
    // Horizontal bands stacked one above the other, filling the area; see tile().
    void tileHorizontally();
    // Vertical columns side by side, filling the area; see tile().
    void tileVertically();
    // Minimized windows lined up along the bottom, left to right, in further rows above when they do not fit.
    void arrangeIcons();
    // Asks every child window to close; false when one stays open.
    bool closeEveryWindow();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QList<QMdiSubWindow*> openWindows(WindowOrder order) const;
    // Bands laid out along the direction (Qt::Vertical: one above the other).
    void tile(Qt::Orientation direction);
    QRect pictureArea() const;

    MetafilePicture m_picture;
    // Rendering the vector picture costs more than drawing a pixmap; repaints reuse the last rendering.
    QPixmap m_pictureCache;
};
