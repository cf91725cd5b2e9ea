#pragma once

#include "EntryDeadlines.h"

#include <QDateTime>
#include <QWidget>

class MonthMarksCalendar;
class QLabel;
class QListWidget;
class QTableView;
class UpcomingDatesModel;

// Utilities > Entries Calendar: a month with the entries' closing dates, deadlines and performances marked, the
// dates of the day chosen, and beside them what comes next (closing dates and deadlines first, each with its days
// left). Choosing a line of what comes next shows its day. The entries are read once, when the window opens.
class frmEntriesCalendar : public QWidget {
    Q_OBJECT
public:
    // The book's entries through the data library, on the season clock's day.
    explicit frmEntriesCalendar(QWidget* parent = nullptr);
    frmEntriesCalendar(QList<SeasonEntry> entries, const QDateTime& now, QWidget* parent = nullptr);

    QSize sizeHint() const override { return {940, 560}; }

    MonthMarksCalendar* calendar() const { return m_calendar; }
    QListWidget* dayDates() const { return m_dayDates; }
    QTableView* upcomingList() const { return m_upcomingList; }
    const UpcomingDatesModel& upcoming() const { return *m_upcoming; }

private:
    void setUpUpcomingList();
    // The month, its legend and the day's dates on the left, what comes next on the right.
    void layOut();
    void showDay(const QDate& day);
    void showUpcomingDay(const QModelIndex& index);

    EntryDeadlines m_deadlines;
    MonthMarksCalendar* m_calendar;
    QListWidget* m_dayDates;
    UpcomingDatesModel* m_upcoming;
    QTableView* m_upcomingList;
    QLabel* m_nothingAhead;
};
