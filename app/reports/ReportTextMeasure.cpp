/*
 * Measures and wraps report text in twips for one font family. It measures against a one-pixel
 * reference image set to 1440 dots per inch, so that one pixel is one twip. Metrics are built once
 * for each point size and weight and cached for as long as the object lives.
 */
#include "ReportTextMeasure.h"

#include <QTextLayout>

#include <algorithm>
#include <cmath>

namespace {
// One twip a pixel.
constexpr qreal kTwipsPerInch = 1440.0;
constexpr qreal kInchesPerMeter = 1.0 / 0.0254;

bool latin1Only(const QString& text)
{
    return std::all_of(text.cbegin(), text.cend(), [](QChar character) { return character.unicode() < 0x100; });
}
} // namespace

ReportTextMeasure::ReportTextMeasure(QString family)
    : m_family(std::move(family)), m_reference(1, 1, QImage::Format_Mono)
{
    // 1440 / 0.0254 rounds to 56693 dots per meter, which is 1440 dots per inch.
    const int dotsPerMeter = static_cast<int>(std::lround(kTwipsPerInch * kInchesPerMeter));
    m_reference.setDotsPerMeterX(dotsPerMeter);
    m_reference.setDotsPerMeterY(dotsPerMeter);
}

QFont ReportTextMeasure::font(qreal pointSize, bool bold) const
{
    QFont font(m_family);
    font.setStyleHint(QFont::SansSerif);
    // No ligatures: the printed and exported text reads and searches as it was stored ("Bluff", not "Bluﬀ").
    font.setStyleStrategy(QFont::PreferNoShaping);
    // Unhinted widths grow in step with the size, so measures at any size and resolution agree.
    font.setHintingPreference(QFont::PreferNoHinting);
    font.setPointSizeF(pointSize);
    font.setBold(bold);
    return font;
}

ReportTextMeasure::Metrics& ReportTextMeasure::metricsFor(qreal pointSize, bool bold)
{
    // The key is the size in hundredths of a point, doubled, with the low bit set for bold: 10.5
    // pt bold gives 1050 * 2 + 1 = 2101. Sizes that round to the same hundredth share metrics.
    const quint32 key = static_cast<quint32>(std::lround(pointSize * 100)) * 2 + (bold ? 1 : 0);
    if (Metrics* known = m_metrics.value(key))
        return *known;
    const QFont measured(font(pointSize, bold), &m_reference);
    auto metrics = std::make_unique<Metrics>(Metrics{QFontMetricsF(measured, &m_reference), measured, 0});
    // widestLatin1 becomes the widest advance among the printable Latin-1 characters; both control
    // ranges are skipped.
    for (char16_t code = 0x20; code < 0x100; ++code) {
        if (code >= 0x7f && code < 0xa0)
            continue;
        metrics->widestLatin1 = std::max(metrics->widestLatin1, metrics->metrics.horizontalAdvance(QChar(code)));
    }
    // m_owned keeps each Metrics at a fixed address, so the pointers in m_metrics and the
    // references handed out stay valid as more sizes are added.
    m_owned.push_back(std::move(metrics));
    m_metrics.insert(key, m_owned.back().get());
    return *m_owned.back();
}

qreal ReportTextMeasure::width(qreal pointSize, bool bold, const QString& text)
{
    return metricsFor(pointSize, bold).metrics.horizontalAdvance(text);
}

bool ReportTextMeasure::fits(qreal pointSize, bool bold, const QString& text, qreal width)
{
    Metrics& metrics = metricsFor(pointSize, bold);
    // Quick accept: Latin-1 text that would fit even if every character were as wide as the widest
    // needs no full measure; anything else is measured.
    if (latin1Only(text) && text.size() * metrics.widestLatin1 <= width)
        return true;
    return metrics.metrics.horizontalAdvance(text) <= width;
}

qreal ReportTextMeasure::lineSpacing(qreal pointSize, bool bold)
{
    return metricsFor(pointSize, bold).metrics.lineSpacing();
}

QStringList ReportTextMeasure::wrap(qreal pointSize, bool bold, const QString& text, qreal width)
{
    // Single-line text that fits is returned without building a layout.
    if (!text.contains(QLatin1Char('\n')) && fits(pointSize, bold, text, width))
        return {text};
    Metrics& metrics = metricsFor(pointSize, bold);
    QStringList lines;
    QString paragraph = text;
    // Line separators make QTextLayout break the paragraph at each stored newline.
    paragraph.replace(QLatin1Char('\n'), QChar::LineSeparator);
    QTextLayout layout(paragraph, metrics.font, &m_reference);
    QTextOption option;
    // Words stay whole where possible, and a word wider than the line is broken anywhere.
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        // The width has to be set before textStart and textLength are read, because it decides
        // where the line ends; a minimum of 1 makes every line take some text.
        line.setLineWidth(std::max<qreal>(width, 1));
        QString part = paragraph.mid(line.textStart(), line.textLength());
        // Trailing spaces, and the separator that ended the line, are dropped from it.
        while (!part.isEmpty() && (part.back().isSpace() || part.back() == QChar::LineSeparator))
            part.chop(1);
        lines.append(part);
    }
    layout.endLayout();
    // Empty text still yields one empty line.
    if (lines.isEmpty())
        lines.append(QString());
    return lines;
}
