#pragma once

#include <QAbstractScrollArea>
#include <QList>

class ReportDocument;

// Shows a report's pages one under the other, like paper on a desk. Only the pages that are on screen are painted,
// straight from the document each time, so a report of thousands of pages scrolls as fast as one of a single
// page and repaints keep no pictures.
class ReportPreview : public QAbstractScrollArea {
    Q_OBJECT
public:
    explicit ReportPreview(QWidget* parent = nullptr);

    // The document must outlive the preview or be replaced before it goes.
    void setDocument(const ReportDocument* document);

    qreal zoom() const { return m_zoom; }
    void setZoom(qreal zoom);
    void zoomIn();
    void zoomOut();
    // Zooms so that a page fills the width of the view, and keeps doing so when the view is resized.
    void fitWidth();
    bool fitsWidth() const { return m_fitWidth; }

    // Zero-based: the page that fills the upper part of the view.
    int currentPage() const;
    int pageCount() const;
    void showPage(int page);

    // The pages the last paint drew, for checks.
    const QList<int>& lastPaintedPages() const { return m_lastPaintedPages; }

    static constexpr qreal kMinimumZoom = 0.25;
    static constexpr qreal kMaximumZoom = 4.0;

signals:
    void currentPageChanged(int page, int pageCount);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    QSizeF pagePixels(qreal zoom) const;
    qreal pageStride() const;
    int pageLeft() const;
    void updateScrollBars();
    void applyZoom(qreal zoom, bool fitWidth);
    void announcePage();

    const ReportDocument* m_document = nullptr;
    qreal m_zoom = 1.0;
    bool m_fitWidth = true;
    int m_announcedPage = -1;
    QList<int> m_lastPaintedPages;
};
