#pragma once

#include "EntryDeadlines.h"

#include <QCalendarWidget>
#include <QColor>
#include <QHash>

// A month view that marks each day with the entries' dates on it: a letter on a coloured patch of its own for
// closing dates (C), deadlines (D) and performances (P), and the day in bold with the dates as its tip. The days of
// the months before and after that the page shows are marked too.
class MonthMarksCalendar : public QCalendarWidget {
    Q_OBJECT
public:
    // deadlines must outlive the calendar.
    explicit MonthMarksCalendar(const EntryDeadlines& deadlines, QWidget* parent = nullptr);

    // What a day on the page shown carries; nothing for a day off the page.
    DayMarks marksOn(const QDate& day) const { return m_marks.value(day); }

    static QColor markColor(EntryDateKind kind);
    static QString markLetter(EntryDateKind kind);
    // "entries close, deadline": the kinds a day carries, for its tip and for screen readers.
    static QString marksText(const DayMarks& marks);

protected:
    void paintCell(QPainter* painter, const QRect& rect, QDate date) const override;

private:
    void readPage(int year, int month);

    const EntryDeadlines& m_deadlines;
    QHash<QDate, DayMarks> m_marks;
};
