#include "ReportTextMeasure.h"

#include <QTextLayout>

#include <algorithm>
#include <cmath>
#include <optional>

namespace {
// One twip a pixel.
constexpr qreal kTwipsPerInch = 1440.0;
constexpr qreal kInchesPerMeter = 1.0 / 0.0254;
// Wrapped texts kept at most; the few that wrap in a report are far fewer.
constexpr qsizetype kKeptWraps = 16384;

bool latin1Only(const QString& text)
{
    return std::all_of(text.cbegin(), text.cend(), [](QChar character) { return character.unicode() < 0x100; });
}
} // namespace

ReportTextMeasure::ReportTextMeasure(QString family)
    : m_family(std::move(family)), m_reference(1, 1, QImage::Format_Mono)
{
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

quint32 ReportTextMeasure::metricsKey(qreal pointSize, bool bold)
{
    return static_cast<quint32>(std::lround(pointSize * 100)) * 2 + (bold ? 1 : 0);
}

ReportTextMeasure::Metrics& ReportTextMeasure::metricsFor(qreal pointSize, bool bold)
{
    const quint32 key = metricsKey(pointSize, bold);
    if (Metrics* known = m_metrics.value(key))
        return *known;
    const QFont measured(font(pointSize, bold), &m_reference);
    auto metrics = std::make_unique<Metrics>(Metrics{QFontMetricsF(measured, &m_reference), measured, 0, 0, {}});
    for (char16_t code = 0x20; code < 0x100; ++code) {
        if (code >= 0x7f && code < 0xa0)
            continue;
        metrics->widestLatin1 = std::max(metrics->widestLatin1, metrics->metrics.horizontalAdvance(QChar(code)));
    }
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
    if (latin1Only(text) && text.size() * metrics.widestLatin1 <= width)
        return true;
    return metrics.metrics.horizontalAdvance(text) <= width;
}

qreal ReportTextMeasure::lineSpacing(qreal pointSize, bool bold)
{
    return metricsFor(pointSize, bold).metrics.lineSpacing();
}

// Latin-1 words between single blanks, a line after another: a long list of names wraps without laying out the
// whole text. The words' widths are kept, as lists repeat their names; a line is cut a hair early rather than
// late, as the sum of its words may differ from the line measured whole by a fraction of a twip. Nothing when
// the text is not such a list or a word alone is wider than a line.
std::optional<QStringList> ReportTextMeasure::wrapWords(Metrics& metrics, const QString& text, qreal width)
{
    constexpr qreal kRoundingMargin = 1.0;
    constexpr qsizetype kKeptWords = 65536;
    if (!latin1Only(text) || text.startsWith(QLatin1Char(' ')) || text.endsWith(QLatin1Char(' ')) ||
        text.contains(QLatin1String("  ")) || std::any_of(text.cbegin(), text.cend(), [](QChar character) {
            return character.unicode() < 0x20 || character.unicode() == 0xa0;
        })) {
        return std::nullopt;
    }
    if (metrics.space == 0)
        metrics.space = metrics.metrics.horizontalAdvance(QLatin1Char(' '));
    const qreal room = width - kRoundingMargin;
    QStringList lines;
    QString line;
    qreal lineWidth = 0;
    qreal wholeWidth = -metrics.space;
    for (const QString& word : text.split(QLatin1Char(' '))) {
        auto known = metrics.wordWidths.constFind(word);
        qreal wordWidth = 0;
        if (known != metrics.wordWidths.cend()) {
            wordWidth = *known;
        } else {
            wordWidth = metrics.metrics.horizontalAdvance(word);
            if (metrics.wordWidths.size() < kKeptWords)
                metrics.wordWidths.insert(word, wordWidth);
        }
        if (wordWidth > room)
            return std::nullopt;
        wholeWidth += metrics.space + wordWidth;
        if (!line.isEmpty() && lineWidth + metrics.space + wordWidth <= room) {
            line += QLatin1Char(' ');
            line += word;
            lineWidth += metrics.space + wordWidth;
            continue;
        }
        if (!line.isEmpty())
            lines.append(line);
        line = word;
        lineWidth = wordWidth;
    }
    lines.append(line);
    // Close to the width the whole text is measured as it prints.
    if (std::abs(wholeWidth - width) <= kRoundingMargin)
        return std::nullopt;
    if (wholeWidth < width)
        return QStringList{text};
    return lines;
}

QStringList ReportTextMeasure::wrap(qreal pointSize, bool bold, const QString& text, qreal width)
{
    Metrics& metrics = metricsFor(pointSize, bold);
    if (!text.contains(QLatin1Char('\n')) && latin1Only(text) && text.size() * metrics.widestLatin1 <= width)
        return {text};
    // The layout measures a band's texts more than once (its height, then where it breaks a page).
    const WrapKey key{text, metricsKey(pointSize, bold), std::llround(width * 64)};
    if (const auto known = m_wrapped.constFind(key); known != m_wrapped.cend())
        return *known;
    if (m_wrapped.size() >= kKeptWraps)
        m_wrapped.clear();
    return *m_wrapped.insert(key, wrapMeasured(metrics, text, width));
}

QStringList ReportTextMeasure::wrapMeasured(Metrics& metrics, const QString& text, qreal width)
{
    // A list of words is measured a word at a time, never whole.
    if (std::optional<QStringList> lines = wrapWords(metrics, text, width))
        return *lines;
    if (!text.contains(QLatin1Char('\n')) && metrics.metrics.horizontalAdvance(text) <= width)
        return {text};
    QStringList lines;
    QString paragraph = text;
    paragraph.replace(QLatin1Char('\n'), QChar::LineSeparator);
    QTextLayout layout(paragraph, metrics.font, &m_reference);
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(std::max<qreal>(width, 1));
        QString part = paragraph.mid(line.textStart(), line.textLength());
        while (!part.isEmpty() && (part.back().isSpace() || part.back() == QChar::LineSeparator))
            part.chop(1);
        lines.append(part);
    }
    layout.endLayout();
    if (lines.isEmpty())
        lines.append(QString());
    return lines;
}

size_t qHash(const ReportTextMeasure::WrapKey& key, size_t seed) noexcept
{
    return qHashMulti(seed, key.text, key.metrics, key.width);
}
