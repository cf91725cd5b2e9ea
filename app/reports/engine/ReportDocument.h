#pragma once

#include "PlacedBand.h"
#include "RecordSet.h"
#include "ReportDefinition.h"
#include "ReportTextMeasure.h"

#include <QDate>
#include <QSizeF>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QPagedPaintDevice;
class QPainter;

// A report laid out once into pages: which band prints where, for which row, on which page. Group aggregates are
// worked out during the layout, so painting a page reads only that page's rows, and any single page can be
// painted on any paint device (preview widget, image, printer, PDF) by the same code.
//
// Every value prints whole. A text wider than its item wraps onto further lines and the band grows to hold
// them (what lies below the text moves down, rules that reach the band's bottom stretch). A number is never
// wrapped: it prints in a smaller size, down to a floor, and past the floor widens into the texts beside it.
// A number is a value stored as one, an aggregate, or any text that reads as one (an amount a layout formatted
// itself, a label of a summary).
// Where the bands go and where pages break, PageFlow decides from the bands' heights as measured here. A group
// footer or the report footer never begins a page: the last detail row moves over with it (but not with a band
// that fills a page of its own, such as a summary page). A group kept together starts a new page rather than
// split; a row that continues its group at the top of a page prints the items that head the group.
//
// Typical use:
//     ReportDocument document(definition, rows);          // rows ordered by the groups' key fields
//     document.paintPage(painter, 0, zoom);               // one page at the painter's origin
//     document.print(pdfWriter);                          // every page onto a printer or PDF writer
class ReportDocument {
public:
    // Where one band prints on a page (see PlacedBand).
    using PlacedBand = ::PlacedBand;
    using Role = PlacedBand::Role;

    // The smallest size a number shrinks to before it takes room from its neighbours.
    static constexpr qreal kSmallestNumberPoints = 6.0;

    // rows may be empty or null: the report then has one page with its headers and footers.
    ReportDocument(ReportDefinition definition, RecordSetPtr rows, QDate today = QDate::currentDate());

    const ReportDefinition& definition() const { return m_definition; }
    int pageCount() const { return static_cast<int>(m_pageStarts.size()); }
    int rowCount() const { return m_rows ? m_rows->rowCount() : 0; }
    const RecordSetPtr& rows() const { return m_rows; }
    // The paper in the report's orientation, in twips.
    QSizeF pageSize() const { return m_pageSize; }
    std::vector<PlacedBand> bandsOnPage(int page) const;

    // Paints one page with the paper's top left corner at the painter's origin, zoom times its printed size on
    // the painter's device. The paper itself is not filled.
    void paintPage(QPainter& painter, int page, qreal zoom = 1.0) const;

    // Prints pages first to last (zero-based, clamped) onto a printer or PDF writer, one paper page each, in the
    // report's paper and orientation. progress is told each page done and may answer false to stop.
    // False when painting could not start on the device or progress stopped it.
    bool print(QPagedPaintDevice& device, int first = 0, int last = -1,
               const std::function<bool(int pagesDone, int pageTotal)>& progress = {}) const;
    // Writes the whole report as a PDF file; false with *error set when the file cannot be written.
    bool writePdf(const QString& path, QString* error = nullptr,
                  const std::function<bool(int pagesDone, int pageTotal)>& progress = {}) const;

private:
    bool paintPages(QPagedPaintDevice& device, QPainter& painter, int first, int last,
                    const std::function<bool(int pagesDone, int pageTotal)>& progress) const;
    struct AggregateKey {
        int column;
        ReportItem::Function function;
        // A money column: added up in whole cents.
        bool money = false;
    };
    // One level's aggregate columns and their values, occurrences times keys.
    struct LevelAggregates {
        QList<AggregateKey> keys;
        std::vector<double> values;
        std::vector<bool> present;
    };

    // One item as this band's row prints it: where (twips, from the band's top and the body's left edge), in
    // which size and on which lines.
    struct Piece {
        QRectF rect;
        qreal pointSize = 0;
        QStringList lines;
    };
    struct Arrangement {
        qreal height = 0;
        std::vector<Piece> pieces;
    };
    // A band being arranged, phase after phase: its pieces, each item's text, whether it prints as a number,
    // the numbers widened past their items and the lines each wrapped text adds.
    struct Arranging {
        Arrangement result;
        std::vector<QString> texts;
        std::vector<char> numbers;
        std::vector<size_t> widened;
        std::vector<qreal> extra;
    };

    void collectAggregateKeys();
    qreal measuredHeight(const PlacedBand& placed) const;
    // Whether the band prints for the row (ReportBand::printWhen).
    bool printsFor(const ReportBand& band, int row) const;
    // Where the band's items print for the placed band's row, and the height the band grows to. page < 0 while
    // laying out: only what decides the height is worked out.
    Arrangement arrange(const ReportBand& band, const PlacedBand& placed, int page) const;
    // The phases of arrange, in order.
    void setTextsAndFitNumbers(const ReportBand& band, const PlacedBand& placed, int page, Arranging& work) const;
    static void narrowTextsBesideWidenedNumbers(const ReportBand& band, Arranging& work);
    bool wrapTexts(const ReportBand& band, bool layingOut, Arranging& work) const;
    static void moveDownBelowGrownTexts(const ReportBand& band, Arranging& work);
    bool storedAsNumber(const ReportItem& item, const PlacedBand& placed) const;
    void fitNumber(const ReportItem& item, const QString& text, Piece& piece) const;
    bool numberFitsAsItIs(const ReportItem& item, const PlacedBand& placed) const;
    std::optional<double> aggregateValue(const ReportItem& item, const PlacedBand& placed) const;
    static bool hasPageCodes(const ReportItem& item);
    int columnOf(const ReportItem& item) const { return m_columnOf.value(&item, -1); }
    void computeAggregates(int level, const std::vector<std::pair<int, int>>& groups);
    void layout();
    static void paintRule(QPainter& painter, const ReportItem& item, const QRectF& rect, qreal scale);
    const ReportBand& bandOf(const PlacedBand& placed) const;
    void paintBand(QPainter& painter, const PlacedBand& placed, int page, qreal scale, qreal zoom) const;
    QString itemText(const ReportItem& item, const PlacedBand& placed, int page) const;
    QString aggregateText(const ReportItem& item, const PlacedBand& placed) const;
    QString labelText(const QString& text, int page) const;

    // Never changed once laid out: items are known by their address.
    const ReportDefinition m_definition;
    RecordSetPtr m_rows;
    QDate m_today;
    QSizeF m_pageSize;
    std::vector<PlacedBand> m_placed;
    std::vector<qsizetype> m_pageStarts;
    // Index 0..groups-1 per group level, the last entry for the whole report.
    std::vector<LevelAggregates> m_aggregates;
    // The row set's column of every field and aggregate item of the bands (looked up once, not per row).
    QHash<const ReportItem*, int> m_columnOf;
    std::unique_ptr<ReportTextMeasure> m_measure;
    // Whether a number item's value fits its item at its own size, by item and value: a record book repeats its
    // figures, and formatting every one of them only to lay out the pages would be slow.
    mutable QHash<std::pair<quintptr, double>, bool> m_numberFits;
};
