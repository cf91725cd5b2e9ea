// The printed pages as they are handed out: totals stay with their group, every value prints whole, every
// script prints, and the preview breaks pages where the paper does.
#include "ReportTestData.h"

#include "HorseRecords.h"
#include "HorseRecordsLayout.h"
#include "PdfUnicodeCompletion.h"
#include "PersonalBests.h"
#include "PersonalBestsLayout.h"
#include "ReportBuilders.h"
#include "ReportDocument.h"
#include "ReportItems.h"
#include "ReportPreview.h"
#include "ReportTextMeasure.h"
#include "ScoreSummaryLayout.h"
#include "SeasonCalendar.h"
#include "SeasonEarnings.h"
#include "SeasonEarningsLayout.h"
#include "SeasonMoney.h"
#include "SeasonMoneyLayout.h"

#include <QFile>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainter>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>

namespace {
using Role = ReportDocument::Role;

// These texts are long enough that their columns must wrap them; the tests then look for each one
// whole in the PDF text.
const QString kLongName = QStringLiteral("Bartholomew Maximilian Fitzgerald Vanderbilt-Montgomery Worthington");
const QString kLongCity = QStringLiteral("Rancho Santa Margarita Heights, CA");
const QString kLongOtherAward = QStringLiteral("Hand-tooled trophy saddle and spurs");

// Builds a score row with only contestant, event type and time set; other fields keep ScoreRow's
// defaults until a test sets them.
ScoreRow timedRow(const QString& contestant, const QString& event, double time)
{
    ScoreRow row;
    row.contestant = contestant;
    row.eventType = event;
    row.time = time;
    return row;
}

// The PDF of a document, page by page, each line with its runs of blanks made single.
QStringList pdfLines(const ReportDocument& document, const QTemporaryDir& folder)
{
    // The file name is fixed, so a second call with the same folder writes over the first PDF.
    const QString path = folder.filePath(QStringLiteral("report.pdf"));
    QString error;
    // A failed write becomes a test failure that carries the writer's message, but the pages are
    // still read back from the path.
    EXPECT_TRUE(document.writePdf(path, &error)) << error.toStdString();
    QStringList pages = pdfPages(path);
    for (QString& page : pages) {
        QStringList lines;
        for (const QString& line : page.split(QLatin1Char('\n'))) {
            // Blank lines are dropped entirely, so line indexes count only lines with text;
            // firstBodyLine and the line-4 check further down depend on this.
            if (!line.simplified().isEmpty())
                lines.append(line.simplified());
        }
        page = lines.join(QLatin1Char('\n'));
    }
    return pages;
}

// The first line of a page below its heading (the title and the report's caption).
QString firstBodyLine(const QString& page)
{
    const QStringList lines = page.split(QLatin1Char('\n'));
    // Index 2 skips the title and the caption. A page with two lines or fewer gives an empty
    // string, which fails any startsWith check against a non-empty prefix.
    return lines.size() > 2 ? lines.at(2) : QString();
}

// Whether a footer follows the band it closes on every page, and how often the layout had to carry a group's
// last detail row over to keep it so.
struct FooterCheck {
    // Counts group and report footers whose band just before them on the page is neither a detail
    // row nor another group footer.
    int footersWithoutTheirRow = 0;
    // Counts pages where the band at index 1 is a group header, and a footer at index 3 follows a
    // detail row, read as a row carried over together with its footer.
    int carriedRows = 0;
};

FooterCheck checkFooters(const ReportDocument& document)
{
    FooterCheck check;
    for (int page = 0; page < document.pageCount(); ++page) {
        const std::vector<ReportDocument::PlacedBand> bands = document.bandsOnPage(page);
        // Starts at 1 so that every footer checked has a band before it on the same page.
        for (size_t i = 1; i < bands.size(); ++i) {
            const Role role = bands[i].role;
            if (role != Role::GroupFooter && role != Role::ReportFooter)
                continue;
            const Role before = bands[i - 1].role;
            if (before != Role::Detail && before != Role::GroupFooter)
                ++check.footersWithoutTheirRow;
            // A page that opens with the group's repeated heading and then its last row, right before the footer.
            if (i == 3 && bands[1].role == Role::GroupHeader && before == Role::Detail)
                ++check.carriedRows;
        }
    }
    return check;
}

// Texts painted on a paint device, with where their baselines start, in device pixels at screen resolution.
class TextRecorder : public QPaintDevice {
public:
    // One recorded text run: its baseline start after the painter's transform, and the text
    // itself.
    struct Text {
        QPointF at;
        QString text;
    };

    // The engine is mutable so that this const override can hand QPainter a writable engine.
    QPaintEngine* paintEngine() const override { return &m_engine; }
    const QList<Text>& texts() const { return m_engine.texts; }

protected:
    // Reports a fixed 1200 by 1600 device at 96 DPI, so recorded positions come out in the same
    // pixels on any machine that runs the test.
    int metric(PaintDeviceMetric metric) const override
    {
        switch (metric) {
        case PdmWidth:
            return 1200;
        case PdmHeight:
            return 1600;
        case PdmDpiX:
        case PdmDpiY:
        case PdmPhysicalDpiX:
        case PdmPhysicalDpiY:
            return 96;
        case PdmDepth:
            return 32;
        case PdmNumColors:
            return INT_MAX;
        case PdmDevicePixelRatio:
            return 1;
        case PdmDevicePixelRatioScaled:
            // Returns Qt's own scale factor, so devicePixelRatioF works out to the ratio of 1
            // given above.
            return static_cast<int>(QPaintDevice::devicePixelRatioFScale());
        default:
            return 0;
        }
    }

private:
    class Engine : public QPaintEngine {
    public:
        // Claiming every feature keeps QPainter from emulating any of them, so drawing calls reach
        // this engine as they were issued.
        Engine() : QPaintEngine(QPaintEngine::AllFeatures) {}
        // Every call other than drawTextItem is accepted and dropped; only text is kept.
        bool begin(QPaintDevice*) override { return true; }
        bool end() override { return true; }
        void updateState(const QPaintEngineState&) override {}
        void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}
        void drawPolygon(const QPointF*, int, PolygonDrawMode) override {}
        void drawLines(const QLineF*, int) override {}
        void drawTextItem(const QPointF& point, const QTextItem& item) override
        {
            // The point is mapped through the painter's current transform, so any zoom or
            // translation that paintPage applies shows in the recorded position.
            texts.append({painter()->transform().map(point), item.text()});
        }
        Type type() const override { return QPaintEngine::User; }

        QList<Text> texts;
    };
    mutable Engine m_engine;
};
} // namespace

TEST(ReportPages, NoPageBeginsWithTotals)
{
    int carried = 0;
    // Groups of many sizes, shifted from one run to the next, so that page ends fall on every row of a group.
    for (int shift = 0; shift < 6; ++shift) {
        // The page-end check below repeats for six shifts, each with a different number of rows
        // per contestant.
        QList<ScoreRow> rows;
        for (int contestant = 0; contestant < 24; ++contestant) {
            const QString name = QStringLiteral("Rider %1").arg(contestant, 2, 10, QLatin1Char('0'));
            // Each contestant gets (contestant*5 + shift) % 11 + 1 rows. With shift 0, contestant
            // 0 has 1 row, contestant 1 has 6, contestant 2 has 11 and contestant 3 has 5.
            for (int score = 0; score < 1 + (contestant * 5 + shift) % 11; ++score)
                rows.append(timedRow(name, QStringLiteral("Barrel Racing"), 14 + score / 10.0));
        }
        // Each shift lays out a fresh document, so the footer check sees only the pagination of
        // that row mix.
        const ReportDocument document(ScoreSummaryLayout::definition(QPageSize(QPageSize::Letter)),
                                      scoreRecordSet(rows));
        const FooterCheck check = checkFooters(document);
        EXPECT_EQ(check.footersWithoutTheirRow, 0) << "shift " << shift;
        carried += check.carriedRows;
    }
    // Summed over all shifts: the carry-over path only counts as exercised if at least one page
    // opened with a carried row.
    EXPECT_GT(carried, 0) << "some group's last row had to go over with its totals";

    // The season earnings' grand total stays with the last group.
    int carriedTotals = 0;
    // From 1 to 40 contestants, each with contestant % 3 + 1 event types, so the last group ends
    // at many depths on the last page.
    for (int contestants = 1; contestants <= 40; ++contestants) {
        QList<SeasonEarnings> seasons;
        for (int contestant = 0; contestant < contestants; ++contestant) {
            SeasonEarnings season;
            season.contestantID = QStringLiteral("C-%1").arg(contestant + 2);
            season.contestant = QStringLiteral("Rider %1").arg(contestant, 2, 10, QLatin1Char('0'));
            season.year = 2026;
            for (int event = 0; event <= contestant % 3; ++event)
                season.eventTypes.append({QStringLiteral("Event %1").arg(event), 1, 10000, {}, {}, 9.5});
            seasons.append(season);
        }
        const ReportDocument document(
            SeasonEarningsLayout::definition(QStringLiteral("Season 2026"), QPageSize(QPageSize::Letter)),
            SeasonEarningsLayout::rows(seasons));
        EXPECT_EQ(checkFooters(document).footersWithoutTheirRow, 0) << contestants << " contestants";
        // Only the last page is searched, because the report footer must appear there after all
        // the groups.
        const std::vector<ReportDocument::PlacedBand> last = document.bandsOnPage(document.pageCount() - 1);
        const auto total = std::find_if(last.cbegin(), last.cend(), [](const ReportDocument::PlacedBand& band) {
            return band.role == Role::ReportFooter;
        });
        ASSERT_NE(total, last.cend());
        // Page header, the season's header and its event table's headings, the row, the group's gap, the total.
        if (document.pageCount() > 1 && last.size() > 1 && last[1].role == Role::GroupHeader &&
            total - last.cbegin() <= 5)
            ++carriedTotals;
    }
    // Across all 40 layouts, the grand total must have been carried over with the last group's row
    // at least once.
    EXPECT_GT(carriedTotals, 0) << "the grand total had to take the last group's row along at least once";
}

TEST(ReportPages, NoPdfPageOfTheScoreSummaryOpensWithAFooterLine)
{
    QList<ScoreRow> rows;
    for (int contestant = 0; contestant < 24; ++contestant) {
        const QString name = QStringLiteral("Rider %1").arg(contestant, 2, 10, QLatin1Char('0'));
        // (contestant*5 + 2) % 11 + 1 rows each, the same mix as shift 2 in the test above.
        for (int score = 0; score < 1 + (contestant * 5 + 2) % 11; ++score)
            rows.append(timedRow(name, QStringLiteral("Barrel Racing"), 14 + score / 10.0));
    }
    const ReportDocument document(ScoreSummaryLayout::definition(QPageSize(QPageSize::Letter)), scoreRecordSet(rows));
    QTemporaryDir scratch;
    const QStringList pages = pdfLines(document, scratch);
    // The PDF must have as many pages as the layout placed, or the per-page comparison would be
    // misaligned.
    ASSERT_EQ(pages.size(), document.pageCount());
    // Page 1 is skipped. Every later page must open its body with a contestant's name, never with
    // a line of totals.
    for (int page = 1; page < pages.size(); ++page) {
        const QString first = firstBodyLine(pages.at(page));
        EXPECT_TRUE(first.startsWith(QStringLiteral("Rider "))) << "page " << page + 1 << ": " << first.toStdString();
    }
}

TEST(ReportPages, LongTextsWrapWholeInsideTheirGrownBands)
{
    // One row carries the long other award with place and city cleared, one the long city, and one
    // a nine-digit award. All three use the long name, so the group header wraps too.
    ScoreRow award = timedRow(kLongName, QStringLiteral("Tie-Down Roping"), 9.1);
    award.otherAward = kLongOtherAward;
    award.place.clear();
    award.city.clear();
    ScoreRow city = timedRow(kLongName, QStringLiteral("Tie-Down Roping"), 9.2);
    city.city = kLongCity;
    ScoreRow money = timedRow(kLongName, QStringLiteral("Tie-Down Roping"), 9.3);
    money.award = 123456789.50;
    const ReportDocument document(ScoreSummaryLayout::definition(QPageSize(QPageSize::Letter)),
                                  scoreRecordSet({award, city, money}), QDate(2026, 12, 15));
    QTemporaryDir scratch;
    const QStringList pages = pdfLines(document, scratch);
    ASSERT_EQ(pages.size(), 1);
    // Line ends become blanks, so a text wrapped across lines still matches as one string,
    // provided it broke at a blank.
    const QString text = QString(pages.first()).replace(QLatin1Char('\n'), QLatin1Char(' '));
    for (const QString& whole : {kLongName, kLongCity, kLongOtherAward, QStringLiteral("$123,456,789.50")})
        EXPECT_TRUE(text.contains(whole)) << whole.toStdString() << " in " << pages.first().toStdString();
    // U+2026 is the horizontal ellipsis; its absence means no text was elided.
    EXPECT_FALSE(text.contains(QChar(0x2026))) << "nothing cut short";

    // The wrapped texts took more lines: the header and two of the rows are taller than they are drawn.
    const ReportDefinition& definition = document.definition();
    int grown = 0;
    for (const ReportDocument::PlacedBand& band : document.bandsOnPage(0)) {
        // A detail band is compared with the detail height and a group header with the first
        // group's header height. Any other band is compared with its own placed height, so it can
        // never count as grown.
        const qreal drawn = band.role == Role::Detail        ? definition.detail.height
                            : band.role == Role::GroupHeader ? definition.groups.first().header.height
                                                             : band.height;
        if (band.height > drawn + 1)
            ++grown;
    }
    EXPECT_EQ(grown, 3);
}

TEST(ReportPages, ANumberWiderThanItsColumnShrinksThenTakesRoomFromTheTextBeside)
{
    using namespace ReportItems;
    // A text and two numbers in columns too narrow: the first shrinks; the second cannot shrink enough and widens
    // into the text on its left.
    ReportDefinition definition;
    // Positions and sizes are in the report's layout units; the detail row is defined 300 high.
    definition.title = QStringLiteral("Narrow");
    definition.paper = QPageSize(QPageSize::Letter);
    definition.detail.height = 300;
    // Text spans 0 to 3000, Large 3000 to 3400 (400 wide) and Small 3400 to 4400 (1000 wide). Only
    // Large borders the text on its left.
    definition.detail.items = {
        field({0, 0, 3000, 300}, QStringLiteral("Text")),
        field({3000, 0, 400, 300}, QStringLiteral("Large"), Qt::AlignRight, QStringLiteral("\"$\"#,##0.00")),
        field({3400, 0, 1000, 300}, QStringLiteral("Small"), Qt::AlignRight, QStringLiteral("\"$\"#,##0.00")),
    };
    // The column order differs from the item order: fields are found by name, so Small gets
    // 1,234,567.5 and Large gets 123,456,789.5.
    const RecordSetPtr rows = std::make_shared<RecordSet>(
        QStringList{QStringLiteral("Text"), QStringLiteral("Small"), QStringLiteral("Large")},
        std::vector<QVariant>{QStringLiteral("Grand Prairie Stampede, Alberta"), 1234567.5, 123456789.5});
    const ReportDocument document(definition, rows);
    QTemporaryDir scratch;
    const QStringList pages = pdfLines(document, scratch);
    ASSERT_EQ(pages.size(), 1);
    const QString text = QString(pages.first()).replace(QLatin1Char('\n'), QLatin1Char(' '));
    // The text wrapped at a blank in the room left to it; its second line sits under its first.
    for (const char* whole : {"Grand Prairie Stampede,", "$1,234,567.50", "$123,456,789.50"})
        EXPECT_TRUE(text.contains(QLatin1String(whole))) << whole << " in " << pages.first().toStdString();
    // The wrapped remainder starts its own line, so a line break before it shows that the break
    // fell at the blank after the comma.
    EXPECT_TRUE(pages.first().contains(QStringLiteral("\nAlberta"))) << pages.first().toStdString();
    // The only detail band on the page is taller than its defined 300 units.
    EXPECT_GT(document.bandsOnPage(0).front().height, definition.detail.height)
        << "the text gave its room to the numbers and wrapped";
}

TEST(ReportPages, ChineseJapaneseKoreanAndEmojiNamesReadBackFromThePdf)
{
    // Without the completion, the test ends as skipped rather than failed.
    if (!PdfUnicodeCompletion::isBuiltIn())
        GTEST_SKIP()
            << "built without the PDF completion (SPURVANE_PDF_UNICODE_COMPLETION=OFF): emoji do not read back";
    // Han, kana and Hangul names, symbols inside the basic plane, and emoji outside it.
    const QStringList names = {QStringLiteral("王小明"), QStringLiteral("山田 太郎"), QStringLiteral("김민준"),
                               QStringLiteral("Dolly ⭐ Rae ☕"), QStringLiteral("Rusty ⚽ ❤"),
                               // Beyond Unicode's first plane.
                               QStringLiteral("Tex 🤠 Ryder"), QStringLiteral("Sunny 😀🐎 Day")};
    QList<ScoreRow> rows;
    for (const QString& name : names)
        rows.append(timedRow(name, QStringLiteral("Barrel Racing"), 15.1));
    const ReportDocument document(ScoreSummaryLayout::definition(QPageSize(QPageSize::Letter)), scoreRecordSet(rows));
    QTemporaryDir scratch;
    const QString text = pdfLines(document, scratch).join(QLatin1Char('\n'));
    for (const QString& name : names)
        EXPECT_TRUE(text.contains(name)) << name.toStdString() << " in " << text.toStdString();

    // The characters beyond the first plane come as an update appended to the file: its cross-reference section
    // is where the file's last startxref says, each of its entries points at the object it names, and it leads
    // back to the section Qt wrote.
    QFile written(scratch.filePath(QStringLiteral("report.pdf")));
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    const QByteArray bytes = written.readAll();
    // Exactly two end-of-file markers: the written file and one appended update.
    ASSERT_EQ(bytes.count("%%EOF"), 2);
    const qsizetype lastStart = bytes.lastIndexOf("startxref");
    // The number after the last startxref keyword (9 characters) is the byte offset of the
    // update's cross-reference section.
    const qint64 xref = bytes.mid(lastStart + 9).trimmed().split('\n').at(0).toLongLong();
    ASSERT_EQ(bytes.mid(xref, 5), "xref\n");
    const QList<QByteArray> section = bytes.mid(xref, lastStart - xref).split('\n');
    int entries = 0;
    // Each entry is read as a one-entry subsection. A header line's first number names the object,
    // and the next line is its entry, whose first ten digits are the byte offset. Reading stops at
    // the trailer.
    for (qsizetype line = 1; line + 1 < section.size() && !section.at(line).startsWith("trailer"); line += 2) {
        const QByteArray object = section.at(line).split(' ').at(0);
        const qint64 offset = section.at(line + 1).left(10).toLongLong();
        EXPECT_EQ(section.at(line + 1).size(), 19) << "an entry is 20 bytes with its line end";
        // The offset must land on the object's header with generation 0; the +6 covers " 0 obj".
        EXPECT_EQ(bytes.mid(offset, object.size() + 6), object + " 0 obj");
        ++entries;
    }
    EXPECT_GT(entries, 0);
    // The first startxref in the file points at the section Qt wrote. The update's trailer must
    // name it with /Prev, and an xref section must really start there.
    const qint64 firstXref = bytes.mid(bytes.indexOf("startxref") + 9).trimmed().split('\n').at(0).toLongLong();
    EXPECT_TRUE(bytes.mid(xref).contains("/Prev " + QByteArray::number(firstXref)));
    EXPECT_EQ(bytes.mid(firstXref, 5), "xref\n");
}

// However a text wraps (word by word for plain lists, laid out for the rest), no line is wider than its column
// and no character is lost or repeated; a second measure gives the same lines.
TEST(ReportTextMeasure, WrappedLinesFitTheirWidthAndKeepEveryCharacter)
{
    // Sixty riders joined with commas give one very long list to wrap.
    QStringList riders;
    for (int rider = 0; rider < 60; ++rider)
        riders.append(QStringLiteral("Rider %1 O'Neil-Smith").arg(rider));
    const QStringList texts = {
        riders.join(QStringLiteral(", ")),
        QStringLiteral("José Ñúñez, Émile Ávila, Ånund Øvrebø, Zoë Brontë-Faßbinder, Çelik Ümit"),
        QStringLiteral("Supercalifragilisticexpialidocious-Ranch-and-Rodeo-Company-of-Greater-Cheyenne"),
        QStringLiteral("王小明 山田 太郎 김민준 王小明 山田 太郎 김민준 王小明 山田 太郎 김민준"),
        QStringLiteral("Tex 🤠 Ryder and Sunny 😀 Day rode in the same go-round at Cody"),
        QStringLiteral("Two  blanks and a\nline break"),
    };
    ReportTextMeasure measure(QStringLiteral("Arial"));
    // Three column widths, each tried with every text in the list.
    for (const qreal width : {1440.0, 2300.0, 4000.0}) {
        for (const QString& text : texts) {
            const QStringList lines = measure.wrap(9, false, text, width);
            for (const QString& line : lines)
                EXPECT_LE(measure.width(9, false, line), width + 0.01) << line.toStdString() << " at " << width;
            QString joined = lines.join(QString());
            QString original = text;
            // Blanks and line breaks are removed from both sides before the comparison, because
            // the wrap may drop the blanks it breaks at and turns the line break into a line
            // boundary. Every other character must survive, in order.
            joined.remove(QLatin1Char(' '));
            original.remove(QLatin1Char(' ')).remove(QLatin1Char('\n'));
            EXPECT_EQ(joined, original) << "at " << width;
            // Wrapped again by the same measure object after it has already wrapped this text
            // once.
            EXPECT_EQ(measure.wrap(9, false, text, width), lines);
        }
    }
    // A list that fits prints on one line as it is.
    EXPECT_EQ(measure.wrap(9, false, QStringLiteral("Ann, Bo, Cy"), 4000), QStringList{QStringLiteral("Ann, Bo, Cy")});
}

TEST(ReportPages, AReportWithinTheFirstPlaneIsLeftAsQtWroteIt)
{
    const ReportDocument document(
        ScoreSummaryLayout::definition(QPageSize(QPageSize::Letter)),
        scoreRecordSet({timedRow(QStringLiteral("Dolly ⭐ Rae"), QStringLiteral("Barrel Racing"), 15.1)}));
    QTemporaryDir scratch;
    const QString text = pdfLines(document, scratch).join(QLatin1Char('\n'));
    EXPECT_TRUE(text.contains(QStringLiteral("Dolly ⭐ Rae")));
    QFile written(scratch.filePath(QStringLiteral("report.pdf")));
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    const QByteArray bytes = written.readAll();
    // One end marker and no /Prev: a name kept inside the basic plane leaves the file with no
    // appended update.
    EXPECT_EQ(bytes.count("%%EOF"), 1);
    EXPECT_FALSE(bytes.contains("/Prev"));
}

TEST(ReportPages, ThePreviewBreaksPagesWhereThePdfDoes)
{
    QList<ScoreRow> rows;
    for (int contestant = 0; contestant < 20; ++contestant) {
        // Every third contestant's name wraps, so that pages hold bands of different heights.
        const QString name = contestant % 3 == 0 ? QStringLiteral("%1 %2").arg(kLongName).arg(contestant)
                                                 : QStringLiteral("Rider %1").arg(contestant, 2, 10, QLatin1Char('0'));
        // (contestant*7) % 10 + 1 rows: 1, 8, 5 and 2 for contestants 0 to 3.
        for (int score = 0; score < 1 + (contestant * 7) % 10; ++score) {
            ScoreRow row = timedRow(name, QStringLiteral("Barrel Racing"), 14 + score / 10.0);
            // Scores 0, 4 and 8 use the long city, which wraps too, so the bands vary in height
            // inside a group as well.
            row.city = score % 4 == 0 ? kLongCity : QStringLiteral("Cody, WY");
            rows.append(row);
        }
    }
    const ReportDocument document(ScoreSummaryLayout::definition(QPageSize(QPageSize::Letter)), scoreRecordSet(rows));
    QTemporaryDir scratch;
    const QStringList pages = pdfLines(document, scratch);

    ReportPreview preview;
    preview.resize(700, 500);
    preview.setDocument(&document);
    preview.show();
    // The preview is shown and exposed before its page count is compared with the PDF's.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&preview));
    ASSERT_GT(pages.size(), 3);
    EXPECT_EQ(preview.pageCount(), pages.size());

    // The body's top in 96-DPI pixels: layout units, at 1440 an inch, divide by 15. It is taken as
    // the top margin plus the page header.
    const qreal bodyTop = (document.definition().margins.top() + document.definition().pageHeader.height) / 15.0;
    // The preview's own zoom and two fixed zooms. Positions recorded at a zoom scale with it, so
    // the body's top is scaled the same way.
    for (const qreal zoom : {preview.zoom(), 1.0, 2.0}) {
        for (int page = 0; page < preview.pageCount() && page < pages.size(); ++page) {
            TextRecorder recorder;
            QPainter painter(&recorder);
            document.paintPage(painter, page, zoom);
            painter.end();
            QList<TextRecorder::Text> body;
            for (const TextRecorder::Text& text : recorder.texts()) {
                // Only text strictly below the page header counts as body.
                if (text.at.y() > bodyTop * zoom)
                    body.append(text);
            }
            ASSERT_FALSE(body.isEmpty());
            // The topmost text, and the leftmost at that height, is the first run of the page's
            // first body line.
            const auto first = std::min_element(body.cbegin(), body.cend(), [](const auto& a, const auto& b) {
                return std::pair(a.at.y(), a.at.x()) < std::pair(b.at.y(), b.at.x());
            });
            // The PDF line holds a whole row with its blanks made single, while a painted run may
            // be only its first cell, so startsWith is used rather than equality.
            EXPECT_TRUE(firstBodyLine(pages.at(page)).startsWith(first->text.simplified()))
                << "zoom " << zoom << " page " << page + 1 << ": " << first->text.toStdString() << " / "
                << firstBodyLine(pages.at(page)).toStdString();
        }
    }
}

namespace {
// Score rows with every column the score summary and the figures read.
RecordSetPtr scoreBook(const QList<ScoreRow>& rows)
{
    // Thirteen columns; the loop below appends exactly one cell per column for each row, in this
    // order.
    const QStringList columns = {
        QStringLiteral("ID"),        QStringLiteral("ContestantID"), QStringLiteral("Contestant"),
        QStringLiteral("EventType"), QStringLiteral("ScoreType"),    QStringLiteral("PointScore"),
        QStringLiteral("TimeScore"), QStringLiteral("AwardAmount"),  QStringLiteral("OtherAward"),
        QStringLiteral("Place"),     QStringLiteral("City"),         QStringLiteral("EventDate"),
        QStringLiteral("Horse")};
    std::vector<QVariant> cells;
    int id = 0;
    for (const ScoreRow& row : rows) {
        // IDs count from S-1 in row order, and each date becomes a date-time at midnight.
        cells.insert(cells.end(), {QStringLiteral("S-%1").arg(++id), row.contestantID, row.contestant, row.eventType,
                                   row.scoreType(), row.points, row.time, row.award, row.otherAward, row.place,
                                   row.city, QDateTime(row.date, QTime(0, 0)), row.horse});
    }
    return std::make_shared<RecordSet>(columns, std::move(cells));
}

// Amy wins $999,999,999.99 and $476.43 on Dash and pays $2,999,999,999.97 in entry fees; Cora wins $150,000.37;
// thirty riders win $999,999,999.99 each, the first on Rocket. Totals reach the tens of billions and Amy's net is a
// loss.
struct LargeAmountsBook {
    RecordSetPtr scores;
    RecordSetPtr money;

    // The first two rows are one contestant's two wins on one horse, the third is a second
    // contestant, then come thirty more riders with the same large award, of whom only the first
    // names a horse.
    LargeAmountsBook()
    {
        ScoreRow big = timedRow(QStringLiteral("Amy Adams"), QStringLiteral("Barrel Racing"), 15.2);
        big.contestantID = QStringLiteral("C-2");
        big.award = 999999999.99;
        big.place = QStringLiteral("1st");
        big.horse = QStringLiteral("Dash");
        // The second win copies the first row and changes award, time, place and date, keeping
        // contestant ID and horse.
        ScoreRow small = big;
        small.award = 476.43;
        small.time = 15.5;
        small.place = QStringLiteral("2nd");
        small.date = QDate(2026, 7, 1);
        ScoreRow cora = timedRow(QStringLiteral("Cora Bell"), QStringLiteral("Barrel Racing"), 16.1);
        cora.contestantID = QStringLiteral("C-3");
        cora.award = 150000.37;
        QList<ScoreRow> rows = {big, small, cora};
        for (int rider = 1; rider <= 30; ++rider) {
            ScoreRow row = timedRow(QStringLiteral("Rider %1").arg(rider, 2, 10, QLatin1Char('0')),
                                    QStringLiteral("Barrel Racing"), 15.9);
            // IDs run from C-11 to C-40, clear of the C-2 and C-3 used above.
            row.contestantID = QStringLiteral("C-%1").arg(rider + 10);
            row.award = 999999999.99;
            row.horse = rider == 1 ? QStringLiteral("Rocket") : QString();
            rows.append(row);
        }
        scores = scoreBook(rows);
        std::vector<QVariant> cells;
        // Three entry-fee rows for the first contestant, each 99,999,999,999 cents
        // ($999,999,999.99), which sum to $2,999,999,999.97.
        for (int entry = 0; entry < 3; ++entry)
            cells.insert(cells.end(), {QStringLiteral("C-2"), QStringLiteral("Amy Adams"),
                                       QDateTime(QDate(2026, 5, entry + 1), QTime(0, 0)), SeasonMoney::kEntryFees,
                                       qint64(99999999999), qint64(0)});
        money = std::make_shared<RecordSet>(QStringList{QStringLiteral("ContestantID"), QStringLiteral("Contestant"),
                                                        QStringLiteral("EntryDate"), QStringLiteral("Category"),
                                                        QStringLiteral("AmountCents"), QStringLiteral("Miles")},
                                            std::move(cells));
    }
};

struct LargeAmountsCase {
    const char* report;
    // Builds one report from the shared book and returns a pointer that owns the document.
    std::function<std::unique_ptr<ReportDocument>(const LargeAmountsBook&)> make;
    // Whole on one line somewhere in the report, and on its last page.
    QStringList anywhere;
    QStringList lastPage;
};

// The line of the pages that holds the amount, or why none does.
::testing::AssertionResult printedWhole(const QStringList& pages, const QString& amount)
{
    for (const QString& page : pages) {
        for (const QString& line : page.split(QLatin1Char('\n'))) {
            if (line.contains(amount))
                return ::testing::AssertionSuccess();
        }
    }
    return ::testing::AssertionFailure() << amount.toStdString() << " is on no line of\n"
                                         << pages.join(QStringLiteral("\n----\n")).toStdString();
}
} // namespace

TEST(ReportPages, LargeAmountsPrintWholeOnOneLineInEveryReport)
{
    const QPageSize letter(QPageSize::Letter);
    // Score and money record sets, an empty season calendar, and the last member left at its
    // default.
    const auto rowsOf = [](const LargeAmountsBook& book) {
        return ReportBuilders::Rows{book.scores, book.money, SeasonCalendar(), {}};
    };
    // Expected amounts follow from the book. Wins of 999,999,999.99 and 476.43 make
    // 1,000,000,476.42; less 2,999,999,999.97 in fees that gives (1,999,999,523.55). Adding
    // 150,000.37 and thirty times 999,999,999.99 gives 31,000,150,476.49, and less fees
    // 28,000,150,476.52. The summary's 500,000,238.21 is half of 1,000,000,476.42 over two rows.
    const QList<LargeAmountsCase> cases = {
        {"Score summary",
         [&](const LargeAmountsBook& book) {
             return std::make_unique<ReportDocument>(ScoreSummaryLayout::definition(letter), book.scores);
         },
         {QStringLiteral("$999,999,999.99"), QStringLiteral("$1,000,000,476.42"), QStringLiteral("$150,000.37"),
          QStringLiteral("$500,000,238.21")},
         {}},
        {"Season Earnings",
         [&](const LargeAmountsBook& book) {
             return ReportBuilders::seasonEarnings(rowsOf(book), std::nullopt, letter).document;
         },
         {QStringLiteral("$1,000,000,476.42"), QStringLiteral("$2,999,999,999.97"),
          QStringLiteral("($1,999,999,523.55)"), QStringLiteral("$150,000.37"), QStringLiteral("$999,999,999.99")},
         {QStringLiteral("$31,000,150,476.49"), QStringLiteral("$28,000,150,476.52")}},
        {"Season Money",
         [&](const LargeAmountsBook& book) {
             return ReportBuilders::seasonMoney(rowsOf(book), std::nullopt, letter).document;
         },
         {QStringLiteral("$1,000,000,476.42"), QStringLiteral("$2,999,999,999.97"),
          QStringLiteral("($1,999,999,523.55)"), QStringLiteral("$999,999,999.99")},
         // The summary page: a contestant's totals, and the totals of all of them in bold.
         {QStringLiteral("$1,000,000,476.42"), QStringLiteral("($1,999,999,523.55)"), QStringLiteral("$150,000.37"),
          QStringLiteral("$999,999,999.99"), QStringLiteral("$31,000,150,476.49"), QStringLiteral("$2,999,999,999.97"),
          QStringLiteral("$28,000,150,476.52")}},
        {"Horse Records",
         [&](const LargeAmountsBook& book) {
             return ReportBuilders::horseRecords(rowsOf(book), std::nullopt, letter).document;
         },
         {QStringLiteral("$1,000,000,476.42"), QStringLiteral("$999,999,999.99")},
         {}},
        {"Personal Bests",
         [&](const LargeAmountsBook& book) {
             return ReportBuilders::personalBests(rowsOf(book), std::nullopt, letter).document;
         },
         {QStringLiteral("$999,999,999.99"), QStringLiteral("$150,000.37")},
         {}},
    };
    // One book serves every case; the makers take it by const reference.
    const LargeAmountsBook book;
    for (const LargeAmountsCase& report : cases) {
        SCOPED_TRACE(report.report);
        const std::unique_ptr<ReportDocument> document = report.make(book);
        QTemporaryDir scratch;
        const QStringList pages = pdfLines(*document, scratch);
        ASSERT_FALSE(pages.isEmpty());
        for (const QString& amount : report.anywhere)
            EXPECT_TRUE(printedWhole(pages, amount));
        for (const QString& amount : report.lastPage)
            EXPECT_TRUE(printedWhole({pages.last()}, amount));
        // Nothing runs into the page footer: no band grew past the body, none was carried onto a full page.
        const qreal footerTop = document->pageSize().height() - document->definition().margins.bottom() -
                                document->definition().pageFooter.height;
        for (int page = 0; page < document->pageCount(); ++page) {
            for (const ReportDocument::PlacedBand& band : document->bandsOnPage(page)) {
                if (band.role == Role::PageFooter)
                    continue;
                // Half a unit of tolerance absorbs rounding in placed positions.
                EXPECT_LE(band.top + band.height, footerTop + 0.5)
                    << "page " << page + 1 << " band " << static_cast<int>(band.role) << " row " << band.row;
            }
        }
    }
}

namespace {
// The contestant and event type a detail row of the personal bests belongs to.
QString bestsGroupOf(const ReportDocument& document, int row)
{
    // Keys a row by contestant ID and its per-line event type joined with '/'. The key stays the
    // same on every line of a group, even where EventType is blank after the first line.
    const RecordSet& rows = *document.rows();
    return rows.value(row, rows.columnIndex(QStringLiteral("ContestantID"))).toString() + QLatin1Char('/') +
           rows.value(row, rows.columnIndex(QStringLiteral("LineEventType"))).toString();
}
} // namespace

TEST(ReportPages, PersonalBestsKeepAnEventTypesRowsOnOnePage)
{
    int breaksInsideAGroup = 0;
    int groupsMoved = 0;
    // Contestants with three, four or one line per event type, more of them from one run to the next, so that page
    // ends fall on every line of an event type.
    for (int contestants = 6; contestants <= 14; ++contestants) {
        QList<ScoreRow> rows;
        for (int contestant = 0; contestant < contestants; ++contestant) {
            // (contestant + contestants) % 4 + 1 event types. With 6 contestants, contestant 0 has
            // 3, contestant 1 has 4 and contestant 2 has 1.
            for (int event = 0; event < 1 + (contestant + contestants) % 4; ++event) {
                ScoreRow row = timedRow(QStringLiteral("Rider %1").arg(contestant, 2, 10, QLatin1Char('0')),
                                        QStringLiteral("Event %1").arg(event), 14.5);
                row.contestantID = QStringLiteral("C-%1").arg(contestant + 2);
                // By event index mod 3: 2 gets no award, 1 gets no place, and 0 gets 80 points as
                // well as a time.
                row.award = event % 3 == 2 ? 0 : 250.5;
                row.place = event % 3 == 1 ? QString() : QStringLiteral("2nd");
                if (event % 3 == 0)
                    row.points = 80;
                rows.append(row);
            }
        }
        const ReportDocument document(
            PersonalBestsLayout::definition(QStringLiteral("All Seasons"), QPageSize(QPageSize::Letter)),
            PersonalBestsLayout::rows(PersonalBests::of(*scoreBook(rows))));
        ASSERT_GT(document.pageCount(), 1);
        const qreal bodyBottom = document.pageSize().height() - document.definition().margins.bottom() -
                                 document.definition().pageFooter.height;
        for (int page = 1; page < document.pageCount(); ++page) {
            QStringList before;
            qreal lastBottom = 0;
            // Collects the group keys of the previous page's detail rows and the bottom of its
            // last band that is not the page footer.
            for (const ReportDocument::PlacedBand& band : document.bandsOnPage(page - 1)) {
                if (band.role == Role::Detail)
                    before.append(bestsGroupOf(document, band.row));
                if (band.role != Role::PageFooter)
                    lastBottom = band.top + band.height;
            }
            for (const ReportDocument::PlacedBand& band : document.bandsOnPage(page)) {
                if (band.role != Role::Detail)
                    continue;
                const QString group = bestsGroupOf(document, band.row);
                // A key found on both pages means an event type's rows were split across the
                // break.
                if (before.contains(group))
                    ++breaksInsideAGroup;
                // The contestant goes on, and the page before had room for another line: an event type went over
                // whole.
                const QString contestant = group.section(QLatin1Char('/'), 0, 0) + QLatin1Char('/');
                const bool sameContestant = std::any_of(before.cbegin(), before.cend(), [&](const QString& earlier) {
                    return earlier.startsWith(contestant);
                });
                // Counted when the page opens with a new event type for a contestant already on
                // the previous page, and that page still had room for at least one more detail
                // row.
                if (sameContestant && bodyBottom - lastBottom >= document.definition().detail.height)
                    ++groupsMoved;
                // Only the first detail row of each page is examined.
                break;
            }
        }
    }
    EXPECT_EQ(breaksInsideAGroup, 0);
    EXPECT_GT(groupsMoved, 0);
}

TEST(ReportPages, PersonalBestsRepeatTheEventTypeOfAGroupLongerThanAPage)
{
    // One event type with more lines than a page holds, as the layout's rows carry them: the event type and the
    // wins on the first line, and on every line as LineEventType and LineWins.
    const QStringList columns = {
        QStringLiteral("ContestantID"),  QStringLiteral("Contestant"), QStringLiteral("EventType"),
        QStringLiteral("Wins"),          QStringLiteral("Best"),       QStringLiteral("Mark"),
        QStringLiteral("Date"),          QStringLiteral("City"),       QStringLiteral("Horse"),
        QStringLiteral("LineEventType"), QStringLiteral("LineWins")};
    const QString event = QStringLiteral("Steer Wrestling");
    std::vector<QVariant> cells;
    for (int line = 0; line < 80; ++line) {
        const bool first = line == 0;
        // Each line's Mark is "4." followed by the line number in three zero-padded digits, so
        // every line's text differs.
        cells.insert(cells.end(),
                     {QStringLiteral("C-2"), QStringLiteral("Amy Adams"), first ? QVariant(event) : QVariant(),
                      first ? QVariant(7) : QVariant(), QStringLiteral("Line %1").arg(line),
                      QStringLiteral("4.%1").arg(line, 3, 10, QLatin1Char('0')), QVariant(), QStringLiteral("Cody"),
                      QStringLiteral("Dash"), event, 7});
    }
    const ReportDocument document(
        PersonalBestsLayout::definition(QStringLiteral("All Seasons"), QPageSize(QPageSize::Letter)),
        std::make_shared<RecordSet>(columns, std::move(cells)));
    QTemporaryDir scratch;
    const QStringList pages = pdfLines(document, scratch);
    ASSERT_GT(pages.size(), 1);
    // Every page: the title, the caption, the contestant, the headings, then the event type's next line.
    for (int page = 0; page < pages.size(); ++page) {
        const QStringList lines = pages.at(page).split(QLatin1Char('\n'));
        ASSERT_GT(lines.size(), 4);
        // Index 4 follows the title, caption, contestant and headings. On every page it must start
        // with the event type, its wins and a "Line" best, so continued pages repeat the event
        // type.
        EXPECT_TRUE(lines.at(4).startsWith(event + QStringLiteral(" 7 Line ")))
            << "page " << page + 1 << ": " << lines.at(4).toStdString();
    }
    // The event name occurs exactly once per page in total, so it is not printed on every line.
    EXPECT_EQ(pages.join(QLatin1Char('\n')).count(event), pages.size()) << "once a page, not on every line";
}
