/*
 * Turns Windows Metafile bytes into SVG text with libwmf, then keeps that SVG and a QSvgRenderer
 * built from it as the picture. convertToSvg opens a quiet libwmf session and runs in order: read
 * the bytes from memory, scan them for the bounds of what they draw, size the output at 96 dots
 * per inch, then play the metafile into an in-memory stream whose text is copied out. load and
 * loadFromData empty both members before trying, so any failure leaves the picture null. toImage,
 * toPixmap and imageFromFile work out a target size and paint through render, which sets smoothing
 * hints only for its own drawing.
 */
#include "MetafilePicture.h"

#include <QFile>
#include <QPainter>
#include <QRectF>
#include <QSvgRenderer>

#include <libwmf/api.h>
#include <libwmf/svg.h>

#include <cmath>

namespace {
// Screen resolution the picture's own size is given in.
constexpr double kDotsPerInch = 96.0;

// One libwmf session; destroying it also frees every buffer the session handed out.
using WmfSession = std::unique_ptr<wmfAPI, decltype(&wmf_api_destroy)>;

// The session is wrapped before the result is checked, so on failure reset() still hands any
// pointer libwmf set to wmf_api_destroy, and the caller gets a null session.
WmfSession createSvgSession()
{
    wmfAPI_Options options{};
    options.function = wmf_svg_function;
    // Quiet: a damaged file is reported to the caller as a null picture, not on stderr.
    const unsigned long flags = WMF_OPT_FUNCTION | WMF_OPT_IGNORE_NONFATAL | WMF_OPT_NO_ERROR | WMF_OPT_NO_DEBUG;
    wmfAPI* api = nullptr;
    const wmf_error_t created = wmf_api_create(&api, flags, &options);
    WmfSession session(api, &wmf_api_destroy);
    if (created != wmf_E_None) {
        session.reset();
    }
    return session;
}

// SVG fills an unstyled polyline, a metafile never does; libwmf writes polylines without a fill of their own.
QByteArray withUnfilledPolylines(QByteArray svg)
{
    // Works on the by-value copy; for example "<polyline points=..." becomes "<polyline
    // fill=\"none\" points=...".
    return svg.replace("<polyline ", "<polyline fill=\"none\" ");
}
} // namespace

MetafilePicture::MetafilePicture(const QString& path)
{
    load(path);
}

bool MetafilePicture::load(const QString& path)
{
    QFile file(path);
    // An unopenable file clears both members as loadFromData does, so a picture shown before
    // becomes null.
    if (!file.open(QIODevice::ReadOnly)) {
        svgData.clear();
        renderer.reset();
        return false;
    }
    return loadFromData(file.readAll());
}

bool MetafilePicture::loadFromData(const QByteArray& metafile)
{
    // Clearing first means every early return below leaves the picture null rather than keeping
    // the previous one.
    svgData.clear();
    renderer.reset();
    const QByteArray svg = convertToSvg(metafile);
    if (svg.isEmpty()) {
        return false;
    }
    auto candidate = std::make_shared<QSvgRenderer>(svg);
    // The default size comes from the width and height convertToSvg gave the SVG; a renderer
    // without one is refused, so a loaded picture always has a non-empty naturalSize.
    if (!candidate->isValid() || candidate->defaultSize().isEmpty()) {
        return false;
    }
    svgData = svg;
    renderer = std::move(candidate);
    return true;
}

bool MetafilePicture::isNull() const
{
    return renderer == nullptr;
}

QSize MetafilePicture::naturalSize() const
{
    return renderer ? renderer->defaultSize() : QSize();
}

QImage MetafilePicture::toImage(const QSize& size, Qt::AspectRatioMode mode, const QColor& background) const
{
    if (isNull() || size.isEmpty()) {
        return {};
    }
    // Example: natural 200x100 asked for 50x50 gives 50x25 with KeepAspectRatio and 100x50 with
    // KeepAspectRatioByExpanding.
    const QSize imageSize = mode == Qt::IgnoreAspectRatio ? size : naturalSize().scaled(size, mode);
    // Scaling can still round a side to zero, e.g. a 1000x1 picture kept in proportion inside
    // 10x10 gives 10x0.
    if (imageSize.isEmpty()) {
        return {};
    }
    QImage image(imageSize, QImage::Format_ARGB32_Premultiplied);
    // The fill goes in before drawing, so with the transparent default the parts the picture
    // leaves open stay transparent.
    image.fill(background);
    QPainter painter(&image);
    render(&painter, QRectF(QPointF(0, 0), QSizeF(imageSize)));
    return image;
}

QPixmap MetafilePicture::toPixmap(const QSize& size, Qt::AspectRatioMode mode, const QColor& background) const
{
    return QPixmap::fromImage(toImage(size, mode, background));
}

void MetafilePicture::render(QPainter* painter, const QRectF& bounds) const
{
    if (isNull() || painter == nullptr) {
        return;
    }
    // save and restore keep the hints set here from leaking into the caller's painter.
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setRenderHint(QPainter::SmoothPixmapTransform);
    renderer->render(painter, bounds);
    painter->restore();
}

QByteArray MetafilePicture::svg() const
{
    return svgData;
}

QImage MetafilePicture::imageFromFile(const QString& path, const QSize& size, Qt::AspectRatioMode mode,
                                      const QColor& background)
{
    // The temporary picture reads and converts the file on every call.
    return MetafilePicture(path).toImage(size, mode, background);
}

QByteArray MetafilePicture::convertToSvg(const QByteArray& metafile)
{
    if (metafile.isEmpty()) {
        return {};
    }
    // The session is destroyed on every return, and with it libwmf's buffers, so the SVG text is
    // copied into a QByteArray before returning.
    const WmfSession session = createSvgSession();
    wmfAPI* api = session.get();
    if (api == nullptr) {
        return {};
    }
    // libwmf reads through a non-const pointer; give it a private copy.
    QByteArray input(metafile);
    // input stays alive until the function returns, through both scan and play.
    if (wmf_mem_open(api, reinterpret_cast<unsigned char*>(input.data()), input.size()) != wmf_E_None) {
        return {};
    }
    wmfD_Rect bounds{};
    // The scan finds the bounds of what the metafile draws; they frame the picture and are given
    // to the SVG device and to play.
    if (wmf_scan(api, 0, &bounds) != wmf_E_None) {
        return {};
    }

    wmf_svg_t* device = WMF_SVG_GetData(api);
    device->bbox = bounds;
    unsigned int width = 0;
    unsigned int height = 0;
    // When libwmf gives no display size, the bounds in metafile units are used, rounded up: bounds
    // from (0,0) to (99.2,50) give 100x50.
    wmf_display_size(api, &width, &height, kDotsPerInch, kDotsPerInch);
    if (width == 0 || height == 0) {
        width = static_cast<unsigned int>(std::ceil(bounds.BR.x - bounds.TL.x));
        height = static_cast<unsigned int>(std::ceil(bounds.BR.y - bounds.TL.y));
    }
    if (width == 0 || height == 0) {
        return {};
    }
    device->width = width;
    device->height = height;
    // A stream created without a file collects its output in memory; destroying it below hands
    // that text back.
    device->out = wmf_stream_create(api, nullptr);
    if (device->out == nullptr) {
        return {};
    }
    const wmf_error_t played = wmf_play(api, 0, &bounds);

    char* text = nullptr;
    unsigned long length = 0;
    // The stream is destroyed even when play failed, and out is cleared so the device keeps no
    // pointer to it.
    wmf_stream_destroy(api, device->out, &text, &length);
    device->out = nullptr;
    if (played != wmf_E_None || text == nullptr || length == 0) {
        return {};
    }
    return withUnfilledPolylines(QByteArray(text, static_cast<qsizetype>(length)));
}
