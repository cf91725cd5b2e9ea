#pragma once

#include <QFont>
#include <QFontMetricsF>
#include <QHash>
#include <QImage>
#include <QStringList>

#include <memory>
#include <optional>
#include <vector>

// Measures report texts in twips on a fixed reference, never on the device that paints: a page breaks and a text
// wraps in the same places in the preview, on the printer and in a PDF. Scripts the report's font does not hold
// are measured, like they are painted, in the system's fallback fonts.
class ReportTextMeasure {
public:
    explicit ReportTextMeasure(QString family);

    // The report's font at the given size, for measuring and for painting.
    QFont font(qreal pointSize, bool bold) const;

    qreal width(qreal pointSize, bool bold, const QString& text);
    bool fits(qreal pointSize, bool bold, const QString& text, qreal width);
    qreal lineSpacing(qreal pointSize, bool bold);
    // The text broken at word boundaries (inside a word only when the word alone is too wide) into lines no
    // wider than width; one line when it fits.
    QStringList wrap(qreal pointSize, bool bold, const QString& text, qreal width);

    struct WrapKey {
        QString text;
        quint32 metrics;
        qint64 width;
        friend bool operator==(const WrapKey&, const WrapKey&) = default;
    };

private:
    struct Metrics {
        QFontMetricsF metrics;
        QFont font;
        // The widest of the printable Latin-1 characters: a short Latin-1 text fits without measuring.
        qreal widestLatin1 = 0;
        qreal space = 0;
        QHash<QString, qreal> wordWidths;
    };
    Metrics& metricsFor(qreal pointSize, bool bold);
    static std::optional<QStringList> wrapWords(Metrics& metrics, const QString& text, qreal width);
    QStringList wrapMeasured(Metrics& metrics, const QString& text, qreal width);
    static quint32 metricsKey(qreal pointSize, bool bold);

    QString m_family;
    QImage m_reference;
    QHash<quint32, Metrics*> m_metrics;
    std::vector<std::unique_ptr<Metrics>> m_owned;
    QHash<WrapKey, QStringList> m_wrapped;
};

size_t qHash(const ReportTextMeasure::WrapKey& key, size_t seed = 0) noexcept;
