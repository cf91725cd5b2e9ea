/*
 * Builds the tax summary report: for each contestant and tax year, a summary part of line totals,
 * then a detail part listing every entry behind each line. rows() runs one LineWriter per TaxYear,
 * calling summary() then detail(), and each write() appends one 34-cell row in the order of
 * columns(). The part header's heading fields read their words from each row, so the Part column
 * also switches the headings between the parts. The LineKey column groups detail rows under their
 * line's header and total. definition() nests three groups (contestant and year, part, line), and
 * the first two each start a new page.
 */
#include "TaxSummaryLayout.h"

#include "MoneySum.h"
#include "ReportFormat.h"
#include "ReportItems.h"
#include "ReportPageBands.h"

using namespace ReportItems;

// Printed in every contestant's heading band.
const QString TaxSummaryLayout::kNotAdvice =
    QStringLiteral("These figures are prepared for a tax return from the record book; they are not tax advice.");

namespace {
const QString kMoney = ReportFormat::money();
constexpr qreal kLine = 280;
constexpr qreal kWidth = TaxSummaryLayout::kWidth;

// Values of the Part column; the part group breaks, and starts a page, where the value changes.
const QString kSummary = QStringLiteral("Summary");
const QString kDetail = QStringLiteral("Detail");

// The columns of the printed lines: a summary line is a text across the middle, a detail line its entry's date,
// identifier, what it was and whose.
struct Place {
    qreal left;
    qreal width;
};
// Columns meet end to end: line code 0–700, date 700–1950, ID 1950–2900, what 2900–6400 and whose
// 6400–8200. kText covers 700–8200, the date through whose, since a row fills either the entry
// columns or the text. kFigure takes 8200–10000.
constexpr Place kLineCode{0, 700};
constexpr Place kDate{700, 1250};
constexpr Place kID{1950, 950};
constexpr Place kWhat{2900, 3500};
constexpr Place kWhose{6400, 1800};
constexpr Place kText{700, 7500};
constexpr Place kFigure{8200, 1800};

// The box of a column less 60 on its right as the gap to the next; the right-aligned figure boxes
// are built without it so they reach the edge.
QRectF at(const Place& place, qreal top = 0, qreal height = kLine)
{
    return {place.left, top, place.width - 60, height};
}

// Names of the 34 cells that write() appends per row, in the same order; built once.
const QStringList& columns()
{
    static const QStringList names = {
        QStringLiteral("ContestantID"), QStringLiteral("Contestant"), QStringLiteral("Year"),
        QStringLiteral("Heading"),      QStringLiteral("Form"),       QStringLiteral("Part"),
        QStringLiteral("PartTitle"),    QStringLiteral("HeadLine"),   QStringLiteral("HeadDate"),
        QStringLiteral("HeadID"),       QStringLiteral("HeadWhat"),   QStringLiteral("HeadWhose"),
        QStringLiteral("HeadText"),     QStringLiteral("HeadFigure"), QStringLiteral("Line"),
        QStringLiteral("Date"),         QStringLiteral("ID"),         QStringLiteral("What"),
        QStringLiteral("Whose"),        QStringLiteral("Text"),       QStringLiteral("TextBold"),
        QStringLiteral("Amount"),       QStringLiteral("AmountBold"), QStringLiteral("Description"),
        QStringLiteral("Figure"),       QStringLiteral("LineKey"),    QStringLiteral("LineCode"),
        QStringLiteral("LineTitle"),    QStringLiteral("TotalText"),  QStringLiteral("Total"),
        QStringLiteral("ShareText"),    QStringLiteral("Share"),      QStringLiteral("FormName"),
        QStringLiteral("Kind"),
    };
    return names;
}

ReportBand contestantHeader()
{
    ReportBand band;
    band.height = 1000;
    band.items = {
        field({0, 60, kWidth, 340}, QStringLiteral("Heading"), Qt::AlignLeft, {}, {12, true}),
        field({0, 420, kWidth, 280}, QStringLiteral("Form"), Qt::AlignLeft, {}, {9, false}),
        label({0, 680, kWidth, 260}, TaxSummaryLayout::kNotAdvice, Qt::AlignLeft, {8, false}),
    };
    return band;
}

ReportBand partHeader()
{
    ReportBand band;
    band.height = 780;
    // Heading words come from the Head* cells, which write() fills per part. Summary pages head
    // Line, Description and Amount; detail pages head Line, Date, ID, Category or event,
    // Contestant and Amount.
    band.items = {
        field({0, 40, kWidth, 320}, QStringLiteral("PartTitle"), Qt::AlignLeft, {}, {10, true}),
        field(at(kLineCode, 420), QStringLiteral("HeadLine"), Qt::AlignLeft, {}, {9, true}),
        field(at(kDate, 420), QStringLiteral("HeadDate"), Qt::AlignLeft, {}, {9, true}),
        field(at(kID, 420), QStringLiteral("HeadID"), Qt::AlignLeft, {}, {9, true}),
        field(at(kWhat, 420), QStringLiteral("HeadWhat"), Qt::AlignLeft, {}, {9, true}),
        field(at(kWhose, 420), QStringLiteral("HeadWhose"), Qt::AlignLeft, {}, {9, true}),
        field(at(kText, 420), QStringLiteral("HeadText"), Qt::AlignLeft, {}, {9, true}),
        field({kFigure.left, 420, kFigure.width, kLine}, QStringLiteral("HeadFigure"), Qt::AlignRight, {}, {9, true}),
        horizontalRule(0, kWidth, 730, 15),
    };
    return band;
}

// A line of the detail: its code and caption over its entries (again on every page it continues on), its total
// and the share of it the form allows under them.
ReportBand lineHeader()
{
    ReportBand band;
    band.height = kLine + 40;
    // LineTitle is null on summary rows, so the line header prints only on detail pages.
    band.printWhen = QStringLiteral("LineTitle");
    band.items = {
        field(at(kLineCode, 40), QStringLiteral("LineCode"), Qt::AlignLeft, {}, {9, true}),
        field(at(kText, 40), QStringLiteral("LineTitle"), Qt::AlignLeft, {}, {9, true}),
    };
    return band;
}

ReportBand lineFooter()
{
    ReportBand band;
    // Two lines: the entered total, then the deductible share, which is null when the line counts
    // in full.
    band.height = 2 * kLine + 60;
    // TotalText is likewise null on summary rows.
    band.printWhen = QStringLiteral("TotalText");
    band.items = {
        horizontalRule(kFigure.left, kWidth, 20, 10),
        field(at(kText, 20), QStringLiteral("TotalText"), Qt::AlignLeft, {}, {9, true}),
        field({kFigure.left, 20, kFigure.width, kLine}, QStringLiteral("Total"), Qt::AlignRight, kMoney, {9, true}),
        field(at(kText, 20 + kLine), QStringLiteral("ShareText"), Qt::AlignLeft, {}, {9, true}),
        field({kFigure.left, 20 + kLine, kFigure.width, kLine}, QStringLiteral("Share"), Qt::AlignRight, kMoney,
              {9, true}),
    };
    return band;
}

ReportBand detail()
{
    ReportBand band;
    band.height = kLine;
    // Plain and bold boxes share a place, and each row fills one of a pair and leaves the other
    // null. Title and total rows print bold; other rows print plain.
    band.items = {
        field(at(kLineCode), QStringLiteral("Line")),
        field(at(kDate), QStringLiteral("Date"), Qt::AlignLeft, QStringLiteral("Short Date")),
        field(at(kID), QStringLiteral("ID")),
        field(at(kWhat), QStringLiteral("What")),
        field(at(kWhose), QStringLiteral("Whose")),
        field(at(kText), QStringLiteral("Text")),
        field(at(kText), QStringLiteral("TextBold"), Qt::AlignLeft, {}, {9, true}),
        field({kFigure.left, 0, kFigure.width, kLine}, QStringLiteral("Amount"), Qt::AlignRight, kMoney),
        field({kFigure.left, 0, kFigure.width, kLine}, QStringLiteral("AmountBold"), Qt::AlignRight, kMoney, {9, true}),
    };
    return band;
}

QVariant dollars(qint64 cents)
{
    return ReportFormat::dollarsOf(cents);
}

QString moneyText(qint64 cents)
{
    // Formats cents as a money field prints them, for text built into a caption.
    return ReportFormat::format(dollars(cents), kMoney);
}

// Writes the lines of one contestant's year, part after part.
class LineWriter {
public:
    // Holds references only, so the TaxYear and the cell list must outlive the writer; rows()
    // keeps both alive across the calls.
    LineWriter(const TaxYear& figures, std::vector<QVariant>& cells) : m_figures(figures), m_cells(cells) {}

    void summary()
    {
        // Summary rows carry no line group, because m_group is still empty while summary() runs
        // before detail() on a new writer.
        m_part = kSummary;
        title(QStringLiteral("Income"));
        for (const TaxYear::LineFigures& line : m_figures.income)
            summaryLine(line);
        total(QStringLiteral("Total income"), m_figures.incomeCents);
        title(QStringLiteral("Expenses"));
        for (const TaxYear::LineFigures& line : m_figures.expenses)
            summaryLine(line);
        total(QStringLiteral("Total expenses"), m_figures.expenseCents);
        total(QStringLiteral("Net profit or (loss)"), m_figures.netCents());
        // Memo line: the memo's caption in plain text with its amount, after the totals.
        if (!m_figures.memo.entries.isEmpty())
            write({}, {}, {}, {}, m_figures.memo.line.caption, {}, dollars(m_figures.memo.amountCents), {});
        // Undated entries are only counted here, as "1 entry" or "N entries"; their amounts are
        // listed on the detail pages.
        if (!m_figures.undated.isEmpty())
            write({}, {}, {}, {},
                  QStringLiteral("Not counted: %1 without a date (listed on the detail pages)")
                      .arg(m_figures.undated.size() == 1 ? QStringLiteral("1 entry")
                                                         : QStringLiteral("%1 entries").arg(m_figures.undated.size())),
                  {}, {}, {});
    }

    void detail()
    {
        m_part = kDetail;
        for (const QList<TaxYear::LineFigures>* lines : {&m_figures.income, &m_figures.expenses}) {
            for (const TaxYear::LineFigures& line : *lines) {
                // A line counted at less than 100 % gets a share line. At 100 the share cells are
                // null, and the footer's second line is empty.
                const bool share = line.line.deductiblePercent != 100;
                // The key is the line's code, or its caption when it has no code, and it groups
                // the line's entries. The total is the entered sum; the share is the deductible
                // amount.
                m_group = {line.line.code.isEmpty() ? line.line.caption : line.line.code,
                           line.line.code,
                           line.line.caption,
                           QStringLiteral("Total, ") + line.line.caption,
                           dollars(line.enteredCents),
                           share ? QStringLiteral("%1 % deductible").arg(line.line.deductiblePercent) : QString(),
                           share ? dollars(line.amountCents) : QVariant(),
                           kDetail};
                // Each entry carries its line's code in the Line column.
                entries(line.entries, line.line.code);
            }
        }
        if (!m_figures.memo.entries.isEmpty()) {
            // Memo entries form one more group after the expense lines, keyed "(memo)", with no
            // code and no share.
            m_group = {QStringLiteral("(memo)"),
                       {},
                       m_figures.memo.line.caption,
                       QStringLiteral("Total, memo"),
                       dollars(m_figures.memo.amountCents),
                       {},
                       {},
                       QStringLiteral("Memo")};
            entries(m_figures.memo.entries, {});
        }
        if (!m_figures.undated.isEmpty()) {
            // The undated entries' cents are summed here with MoneySum::add for their group's
            // total.
            qint64 total = 0;
            for (const TaxYear::Entry& entry : m_figures.undated)
                total = MoneySum::add(total, entry.cents);
            m_group = {QStringLiteral("(undated)"),
                       {},
                       QStringLiteral("Not counted in any year: entries without a date"),
                       QStringLiteral("Total, not counted"),
                       dollars(total),
                       {},
                       {},
                       QStringLiteral("Not counted")};
            entries(m_figures.undated, {});
        }
    }

private:
    // The line of the detail the entries written belong to.
    struct Group {
        // Value of the LineKey column, which the line group breaks on.
        QString key;
        QString code;
        QString title;
        QString totalText;
        QVariant total;
        QString shareText;
        QVariant share;
        // What the CSV file calls the part: Detail, Memo or Not counted.
        QString kind;
    };

    void summaryLine(const TaxYear::LineFigures& line)
    {
        QString text = line.line.caption;
        // For a partial line the caption gains the percent and the entered sum, as "(50 % of …)",
        // while the amount column shows amountCents.
        if (line.line.deductiblePercent != 100)
            text += QStringLiteral(" (%1 % of %2)").arg(line.line.deductiblePercent).arg(moneyText(line.enteredCents));
        write(line.line.code, {}, {}, {}, text, {}, dollars(line.amountCents), {});
    }

    // A part heading goes in TextBold with no amount.
    void title(const QString& text) { write({}, {}, {}, {}, {}, text, {}, {}); }

    // A total pairs bold text with a bold amount.
    void total(const QString& text, qint64 cents) { write({}, {}, {}, {}, {}, text, {}, dollars(cents)); }

    void entries(const QList<TaxYear::Entry>& entries, const QString& code)
    {
        for (const TaxYear::Entry& entry : entries)
            write(code, entry.date.isValid() ? QVariant(entry.date) : QVariant(), entry.id, entry.what, {}, {},
                  dollars(entry.cents), {}, entry.contestant);
    }

    void write(const QString& code, const QVariant& date, const QString& id, const QString& what, const QString& text,
               const QString& textBold, const QVariant& amount, const QVariant& amountBold, const QString& whose = {})
    {
        // m_part tells the two parts apart, so summary() or detail() must set it before any write.
        const bool summary = m_part == kSummary;
        // Empty strings become null cells rather than empty text.
        const auto orNull = [](const QString& value) { return value.isEmpty() ? QVariant() : QVariant(value); };
        // Description is the first non-empty value of what, text and bold text.
        const QString description = !what.isEmpty() ? what : !text.isEmpty() ? text : textBold;
        // Figure is the amount, or the bold amount when the plain one is null. LineKey is null on
        // summary rows, so they form no line group. Kind is Summary there and the group's kind
        // elsewhere.
        m_cells.insert(m_cells.end(),
                       {m_figures.contestantID,
                        m_figures.contestant,
                        m_figures.year,
                        QStringLiteral("%1  -  Tax year %2").arg(m_figures.contestant).arg(m_figures.year),
                        TaxSummaryLayout::formText(m_figures.form),
                        m_part,
                        summary ? QStringLiteral("Summary") : QStringLiteral("Detail: every entry each line adds up"),
                        QStringLiteral("Line"),
                        summary ? QVariant() : QVariant(QStringLiteral("Date")),
                        summary ? QVariant() : QVariant(QStringLiteral("ID")),
                        summary ? QVariant() : QVariant(QStringLiteral("Category or event")),
                        summary ? QVariant() : QVariant(QStringLiteral("Contestant")),
                        summary ? QVariant(QStringLiteral("Description")) : QVariant(),
                        QStringLiteral("Amount"),
                        orNull(code),
                        date,
                        orNull(id),
                        orNull(what),
                        orNull(whose),
                        orNull(text),
                        orNull(textBold),
                        amount,
                        amountBold,
                        orNull(description),
                        amount.isValid() ? amount : amountBold,
                        summary ? QVariant() : QVariant(m_group.key),
                        orNull(m_group.code),
                        orNull(m_group.title),
                        orNull(m_group.totalText),
                        m_group.total,
                        orNull(m_group.shareText),
                        m_group.share,
                        TaxForms::formName(m_figures.form),
                        summary ? kSummary : m_group.kind});
    }

    const TaxYear& m_figures;
    std::vector<QVariant>& m_cells;
    // Summary or Detail, set by the part being written.
    QString m_part;
    // Line group of the rows being written. detail() replaces it before each group's entries and
    // never clears it.
    Group m_group;
};
} // namespace

QString TaxSummaryLayout::formText(TaxForms::Form form)
{
    // With no form chosen, the form text says the figures are listed by category.
    if (form == TaxForms::Form::None)
        return QStringLiteral("No tax form is chosen (Tools > Options): the figures are listed by category.");
    return QStringLiteral("Form: ") + TaxForms::formName(form);
}

ReportDefinition TaxSummaryLayout::definition(int year, const QPageSize& paper)
{
    ReportDefinition report =
        ReportPageBands::portraitPage(kWidth, QStringLiteral("Tax Summary  -  %1").arg(year), paper);
    ReportGroup contestant =
        ReportGroup::repeating({QStringLiteral("ContestantID"), QStringLiteral("Year")}, contestantHeader(), {});
    // Each contestant's year starts a new page, and so does each part within it.
    contestant.startsPage = true;
    ReportGroup part = ReportGroup::repeating({QStringLiteral("Part")}, partHeader(), {});
    part.startsPage = true;
    // Line groups nest inside parts; their header and footer print only on detail rows.
    report.groups = {contestant, part, ReportGroup::repeating({QStringLiteral("LineKey")}, lineHeader(), lineFooter())};
    report.detail = detail();
    return report;
}

RecordSetPtr TaxSummaryLayout::rows(const QList<TaxYear>& figures)
{
    std::vector<QVariant> cells;
    for (const TaxYear& year : figures) {
        // One writer per year. The summary rows must come first, both for the order of pages and
        // because detail() leaves m_group set.
        LineWriter writer(year, cells);
        writer.summary();
        writer.detail();
    }
    return std::make_shared<RecordSet>(columns(), std::move(cells));
}
