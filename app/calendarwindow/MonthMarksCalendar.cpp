/*
 * Marks a QCalendarWidget's days with the entries' dates. readPage gathers per-day counts from the
 * EntryDeadlines into m_marks, for the page shown and the months on either side. It then bolds
 * those days and gives each a tip. paintCell draws one lettered patch for each kind a day carries.
 * The page is read at construction and again on every page change, so m_marks follows the page
 * shown.
 */
#include "MonthMarksCalendar.h"

#include <QFont>
#include <QPainter>
#include <QStringList>
#include <QTextCharFormat>

#include <algorithm>

namespace {
// The order the patches are drawn in, left to right.
const EntryDateKind kKinds[] = {EntryDateKind::EntriesClose, EntryDateKind::Deadline, EntryDateKind::Performance};

// Any value that is neither a close nor a deadline falls through to the performances count.
int countOf(const DayMarks& marks, EntryDateKind kind)
{
    switch (kind) {
    case EntryDateKind::EntriesClose:
        return marks.closes;
    case EntryDateKind::Deadline:
        return marks.deadlines;
    case EntryDateKind::Performance:
        break;
    }
    return marks.performances;
}

bool isEmpty(const DayMarks& marks)
{
    return marks.closes == 0 && marks.deadlines == 0 && marks.performances == 0;
}
} // namespace

MonthMarksCalendar::MonthMarksCalendar(const EntryDeadlines& deadlines, QWidget* parent)
    : QCalendarWidget(parent), m_deadlines(deadlines)
{
    setGridVisible(true);
    setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    // readPage must rerun on each page turn; the first page is read here directly because no
    // change signal comes for it.
    connect(this, &QCalendarWidget::currentPageChanged, this, &MonthMarksCalendar::readPage);
    readPage(yearShown(), monthShown());
}

QColor MonthMarksCalendar::markColor(EntryDateKind kind)
{
    // Apart in hue and in lightness, so that they stay apart for eyes that confuse red and green.
    switch (kind) {
    case EntryDateKind::EntriesClose:
        return {0xa5, 0x1d, 0x2d};
    case EntryDateKind::Deadline:
        return {0xc6, 0x6a, 0x00};
    case EntryDateKind::Performance:
        break;
    }
    // Performance, and any value outside the cases, falls through to here.
    return {0x1c, 0x4e, 0x9c};
}

QString MonthMarksCalendar::markLetter(EntryDateKind kind)
{
    switch (kind) {
    case EntryDateKind::EntriesClose:
        return QStringLiteral("C");
    case EntryDateKind::Deadline:
        return QStringLiteral("D");
    case EntryDateKind::Performance:
        break;
    }
    return QStringLiteral("P");
}

QString MonthMarksCalendar::marksText(const DayMarks& marks)
{
    QStringList parts;
    // A count of 0 adds nothing, 1 adds the singular words, and more adds the plural with the
    // count. For example closes 1, deadlines 2, performances 0 gives "entries close, 2 deadlines";
    // all zero gives an empty string.
    const auto add = [&parts](int count, const QString& one, const QString& many) {
        if (count == 1)
            parts << one;
        else if (count > 1)
            parts << many.arg(count);
    };
    add(marks.closes, QStringLiteral("entries close"), QStringLiteral("%1 closing dates"));
    add(marks.deadlines, QStringLiteral("a deadline"), QStringLiteral("%1 deadlines"));
    add(marks.performances, QStringLiteral("a performance"), QStringLiteral("%1 performances"));
    return parts.join(QStringLiteral(", "));
}

// The page shows a few days of the months on either side.
void MonthMarksCalendar::readPage(int year, int month)
{
    // Old marks go first so that days off the new page give no marks.
    m_marks.clear();
    const QDate first(year, month, 1);
    // A March page can begin in February and end in April, so all three months are read; each
    // month's map is keyed by day of month.
    for (const QDate& shown : {first.addMonths(-1), first, first.addMonths(1)}) {
        const QMap<int, DayMarks> days = m_deadlines.monthMarks(shown.year(), shown.month());
        for (auto day = days.cbegin(); day != days.cend(); ++day)
            m_marks.insert(QDate(shown.year(), shown.month(), day.key()), day.value());
    }
    // A null date clears every date's format, dropping the bold and tips of the previous page.
    setDateTextFormat(QDate(), QTextCharFormat());
    for (auto day = m_marks.cbegin(); day != m_marks.cend(); ++day) {
        QTextCharFormat marked;
        marked.setFontWeight(QFont::Bold);
        marked.setToolTip(marksText(day.value()));
        setDateTextFormat(day.key(), marked);
    }
    // Repaints so that paintCell draws the new patches.
    updateCells();
}

void MonthMarksCalendar::paintCell(QPainter* painter, const QRect& rect, QDate date) const
{
    // The base cell is painted first so the patches lie over it.
    QCalendarWidget::paintCell(painter, rect, date);
    const DayMarks marks = marksOn(date);
    if (isEmpty(marks))
        return;
    // save and restore keep the pen, brush and font set here from carrying over into later
    // painting.
    painter->save();
    // The patch side is two fifths of the cell height, held between 7 and 16 pixels: a 30-pixel
    // cell gives 12, a 10-pixel cell 7, a 50-pixel cell 16.
    const int size = std::clamp(rect.height() * 2 / 5, 7, 16);
    QFont font = painter->font();
    font.setPixelSize(size - 2);
    font.setBold(true);
    painter->setFont(font);
    // The first patch sits 2 pixels in from the cell's left and 1 above its bottom; each next
    // patch moves right by its size plus a 2-pixel gap.
    QRect badge(rect.left() + 2, rect.bottom() - size - 1, size, size);
    for (const EntryDateKind kind : kKinds) {
        if (countOf(marks, kind) == 0)
            continue;
        painter->setPen(Qt::NoPen);
        painter->setBrush(markColor(kind));
        painter->drawRect(badge);
        painter->setPen(Qt::white);
        painter->drawText(badge, Qt::AlignCenter, markLetter(kind));
        badge.translate(size + 2, 0);
    }
    painter->restore();
}
