/*
 * Shows the pages of a report document one above another in a scroll area, with a gap around each
 * page and a shadow behind it. The zoom scales the page size in twips to screen pixels, and the
 * scroll bars are set to the full stack of pages. A zoom change, resize or new document keeps the
 * view on the same part of the page under its top. Each scroll or change works out which page is
 * current and emits currentPageChanged only when that page differs from the last one announced.
 */
#include "ReportPreview.h"

#include "ReportDocument.h"

#include <QKeyEvent>
#include <QPainter>
#include <QScrollBar>

#include <algorithm>
#include <cmath>
#include <limits>

namespace {
constexpr int kGap = 16;
constexpr qreal kZoomStep = 1.25;
constexpr qreal kTwipsPerInch = 1440.0;
} // namespace

ReportPreview::ReportPreview(QWidget* parent) : QAbstractScrollArea(parent)
{
    setObjectName(QStringLiteral("ReportPreview"));
    setAccessibleName(QStringLiteral("Report preview"));
    setFocusPolicy(Qt::StrongFocus);
    viewport()->setBackgroundRole(QPalette::Dark);
    viewport()->setAutoFillBackground(true);
    verticalScrollBar()->setSingleStep(40);
    horizontalScrollBar()->setSingleStep(40);
}

void ReportPreview::setDocument(const ReportDocument* document)
{
    m_document = document;
    // Setting this back to -1 makes announcePage emit for the new document even when its current
    // page number equals the old one's.
    m_announcedPage = -1;
    applyZoom(m_zoom, m_fitWidth);
    verticalScrollBar()->setValue(0);
    announcePage();
}

int ReportPreview::pageCount() const
{
    return m_document ? m_document->pageCount() : 0;
}

QSizeF ReportPreview::pagePixels(qreal zoom) const
{
    if (!m_document)
        return {};
    // Twips become pixels at the screen's dpi: a page 12240 twips wide at 96 dpi and zoom 1 is
    // 12240 × 96 / 1440 = 816 pixels.
    return m_document->pageSize() * (logicalDpiX() / kTwipsPerInch * zoom);
}

qreal ReportPreview::pageStride() const
{
    // Each page takes its height rounded up plus one gap, so scroll positions, painting and the
    // current page all use one spacing.
    return std::ceil(pagePixels(m_zoom).height()) + kGap;
}

int ReportPreview::pageLeft() const
{
    const int width = static_cast<int>(std::ceil(pagePixels(m_zoom).width()));
    // The page is centred when it fits, and otherwise starts one gap from the left, shifted by the
    // horizontal scroll.
    return std::max(kGap, (viewport()->width() - width) / 2) - horizontalScrollBar()->value();
}

void ReportPreview::updateScrollBars()
{
    const QSizeF page = pagePixels(m_zoom);
    const int contentWidth = static_cast<int>(std::ceil(page.width())) + 2 * kGap;
    // Computed as 64-bit and clamped below to the int range a scroll bar takes, since many pages
    // at a high zoom can exceed it.
    const qint64 contentHeight = static_cast<qint64>(pageStride() * pageCount()) + kGap;
    horizontalScrollBar()->setRange(0, std::max(0, contentWidth - viewport()->width()));
    horizontalScrollBar()->setPageStep(viewport()->width());
    verticalScrollBar()->setRange(0, static_cast<int>(std::clamp<qint64>(contentHeight - viewport()->height(), 0,
                                                                         std::numeric_limits<int>::max())));
    verticalScrollBar()->setPageStep(viewport()->height());
}

void ReportPreview::applyZoom(qreal zoom, bool fitWidth)
{
    // The page under the top of the view stays there.
    const qreal stride = pageStride();
    // The position is kept as a page fraction, for example 2.5 pages, and turned back into pixels
    // with the new stride once the zoom has changed.
    const qreal position = stride > 0 ? verticalScrollBar()->value() / stride : 0;
    m_fitWidth = fitWidth;
    if (fitWidth && m_document) {
        const qreal unzoomed = pagePixels(1.0).width();
        const int available = viewport()->width() - 2 * kGap;
        // Fit-width takes the zoom that makes the page as wide as the view minus both gaps: 800
        // free pixels for an 800-pixel page gives zoom 1; a view too narrow keeps the zoom it had.
        if (unzoomed > 0 && available > 0)
            zoom = available / unzoomed;
    }
    // Every zoom, fitted or asked for, ends up within kMinimumZoom and kMaximumZoom.
    m_zoom = std::clamp(zoom, kMinimumZoom, kMaximumZoom);
    updateScrollBars();
    verticalScrollBar()->setValue(static_cast<int>(std::lround(position * pageStride())));
    viewport()->update();
    announcePage();
}

void ReportPreview::setZoom(qreal zoom)
{
    applyZoom(zoom, false);
}

void ReportPreview::zoomIn()
{
    setZoom(m_zoom * kZoomStep);
}

void ReportPreview::zoomOut()
{
    setZoom(m_zoom / kZoomStep);
}

void ReportPreview::fitWidth()
{
    applyZoom(m_zoom, true);
}

int ReportPreview::currentPage() const
{
    if (pageCount() == 0)
        return 0;
    const qreal stride = pageStride();
    // A page counts as current once its top passes a third of the way down the view: with stride
    // 1000, height 600 and scroll 850, (850 + 200) / 1000 gives page 1.
    const int page = static_cast<int>((verticalScrollBar()->value() + viewport()->height() / 3) / stride);
    return std::clamp(page, 0, pageCount() - 1);
}

void ReportPreview::showPage(int page)
{
    if (pageCount() == 0)
        return;
    page = std::clamp(page, 0, pageCount() - 1);
    verticalScrollBar()->setValue(static_cast<int>(std::lround(page * pageStride())));
    // The last pages cannot scroll to the top of the view; they count as current once shown.
    announcePage();
}

void ReportPreview::announcePage()
{
    const int page = currentPage();
    if (page == m_announcedPage)
        return;
    m_announcedPage = page;
    emit currentPageChanged(page, pageCount());
}

void ReportPreview::paintEvent(QPaintEvent*)
{
    m_lastPaintedPages.clear();
    if (!m_document)
        return;
    QPainter painter(viewport());
    const QSizeF page = pagePixels(m_zoom);
    const qreal stride = pageStride();
    const int top = verticalScrollBar()->value();
    const int left = pageLeft();
    // Painting starts at the first page whose area reaches the top of the view and stops at the
    // first page that begins below its bottom, so only visible pages are drawn.
    const int first = std::max(0, static_cast<int>((top - kGap) / stride));
    for (int index = first; index < pageCount(); ++index) {
        const qreal y = kGap + index * stride - top;
        if (y >= viewport()->height())
            break;
        const QRectF paper(left, y, page.width(), page.height());
        // The shadow is the page rectangle shifted 3 pixels right and down in translucent black,
        // painted before the white page covers most of it.
        painter.fillRect(paper.translated(3, 3), QColor(0, 0, 0, 60));
        painter.fillRect(paper, Qt::white);
        painter.save();
        painter.translate(paper.topLeft());
        // The clip keeps the document from drawing outside its page.
        painter.setClipRect(QRectF(QPointF(0, 0), page));
        m_document->paintPage(painter, index, m_zoom);
        painter.restore();
        m_lastPaintedPages.append(index);
    }
}

void ReportPreview::resizeEvent(QResizeEvent* event)
{
    QAbstractScrollArea::resizeEvent(event);
    // Zoom is applied again on every resize, so a fit-width view follows the new width and the
    // scroll ranges match the new viewport.
    applyZoom(m_zoom, m_fitWidth);
}

void ReportPreview::scrollContentsBy(int, int)
{
    // Painting reads the scroll bar values itself, so a scroll only needs a repaint of the whole
    // viewport, followed by a check for a new current page.
    viewport()->update();
    announcePage();
}

void ReportPreview::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    // Home and End jump to the first and last page; every other key keeps the scroll area's own
    // handling.
    case Qt::Key_Home:
        showPage(0);
        return;
    case Qt::Key_End:
        showPage(pageCount() - 1);
        return;
    default:
        QAbstractScrollArea::keyPressEvent(event);
    }
}
