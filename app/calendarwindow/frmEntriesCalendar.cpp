/*
 * Builds the entries calendar window from a list of season entries and a moment taken as now.
 * EntryDeadlines is built once from the entries and feeds both the month calendar and the upcoming
 * table. Choosing a day on the calendar, or activating an upcoming row, goes through showDay.
 * showDay refills the day's list and the accessible description of the calendar's grid. The
 * upcoming table is fixed at construction; only the day list changes afterwards.
 */
#include "frmEntriesCalendar.h"

#include "AppPaths.h"
#include "BuddyLabel.h"
#include "EscapeKey.h"
#include "ModGlobal.h"
#include "MonthMarksCalendar.h"
#include "ProgramInfo.h"
#include "SeasonClock.h"
#include "ShownDate.h"
#include "UpcomingDatesModel.h"

#include <QAbstractItemView>
#include <QGridLayout>
#include <QHeaderView>
#include <QIcon>
#include <QLabel>
#include <QListWidget>
#include <QTableView>
#include <QVBoxLayout>

#include <utility>

namespace {
QList<SeasonEntry> entriesOfTheBook()
{
    // With no objRodeo the window opens on no entries.
    return objRodeo ? seasonEntriesFrom(objRodeo->LoadEntries()) : QList<SeasonEntry>();
}

// "Entries close 5:00 PM: Cody Stampede, Jane Doe, Barrel Racing (Entered)".
QString dayLine(const EntryDate& date)
{
    // The time is added only when it is not midnight, which stands for a day without a time.
    QString what = EntryDeadlines::kindText(date);
    if (date.when.time() != QTime(0, 0))
        what += QLatin1Char(' ') + ShownDate::locale().toString(date.when.time(), QLocale::ShortFormat);
    // The rodeo is always named; contestant and event type are named only when they are not empty.
    QStringList names{date.entry.rodeo};
    for (const QString& name : {date.entry.contestant, date.entry.eventType}) {
        if (!name.isEmpty())
            names << name;
    }
    return QStringLiteral("%1: %2 (%3)")
        .arg(what, names.join(QStringLiteral(", ")), entryStatusText(date.entry.status));
}

// The marks as the legend shows them: each letter on its own colour.
QString legendText()
{
    QStringList parts;
    for (const auto& [kind, words] : {std::pair{EntryDateKind::EntriesClose, "entries close"},
                                      std::pair{EntryDateKind::Deadline, "call-back or draw-out deadline"},
                                      std::pair{EntryDateKind::Performance, "performance or slack"}}) {
        // Each kind's letter stands white on a patch of its calendar colour, so the legend matches
        // what paintCell draws.
        parts << QStringLiteral("<span style=\"background-color:%1; color:white\">&nbsp;<b>%2</b>&nbsp;</span> %3")
                     .arg(MonthMarksCalendar::markColor(kind).name(), MonthMarksCalendar::markLetter(kind),
                          QLatin1String(words));
    }
    return parts.join(QStringLiteral("&nbsp;&nbsp; "));
}

// Counts a day's dates by kind, as DayMarks holds them; any kind that is not a close or a deadline
// counts as a performance.
DayMarks marksOf(const QList<EntryDate>& dates)
{
    DayMarks marks;
    for (const EntryDate& date : dates) {
        if (date.kind == EntryDateKind::EntriesClose)
            ++marks.closes;
        else if (date.kind == EntryDateKind::Deadline)
            ++marks.deadlines;
        else
            ++marks.performances;
    }
    return marks;
}
} // namespace

// Reads the entries and the moment from the season clock, then builds as the other constructor
// does.
frmEntriesCalendar::frmEntriesCalendar(QWidget* parent)
    : frmEntriesCalendar(entriesOfTheBook(), SeasonClock::now(), parent)
{
}

// Members are set up in declaration order. m_deadlines must come first: the calendar keeps a
// reference to it, and the upcoming model is built from its upcoming(now) list.
frmEntriesCalendar::frmEntriesCalendar(QList<SeasonEntry> entries, const QDateTime& now, QWidget* parent)
    : QWidget(parent), m_deadlines(std::move(entries)), m_calendar(new MonthMarksCalendar(m_deadlines, this)),
      m_dayDates(new QListWidget(this)), m_upcoming(new UpcomingDatesModel(m_deadlines.upcoming(now), this)),
      m_upcomingList(new QTableView(this)),
      m_nothingAhead(new QLabel(QStringLiteral("No entry has a closing date, deadline or performance ahead."), this))
{
    setObjectName(QStringLiteral("frmEntriesCalendar"));
    setWindowTitle(ProgramInfo::title() + QStringLiteral("  -  Entries Calendar"));
    setWindowIcon(QIcon(AppPaths::filePath(QStringLiteral("images/Quillmoor.ico"))));
    // Nothing to type, nothing to lose.
    EscapeKey::closes(this);

    m_calendar->setObjectName(QStringLiteral("calMonth"));
    m_calendar->setMinimumSize(380, 260);
    m_dayDates->setObjectName(QStringLiteral("lstDay"));
    setUpUpcomingList();
    layOut();

    // Both ways of reaching a day end in showDay.
    connect(m_calendar, &QCalendarWidget::selectionChanged, this, [this] { showDay(m_calendar->selectedDate()); });
    connect(m_upcomingList, &QAbstractItemView::activated, this, &frmEntriesCalendar::showUpcomingDay);
    // setSelectedDate signals only a change. When now's date is already selected, the day list
    // would stay empty without the direct showDay call below.
    m_calendar->setSelectedDate(now.date());
    showDay(now.date());
    m_calendar->setFocus();
}

void frmEntriesCalendar::setUpUpcomingList()
{
    m_upcomingList->setObjectName(QStringLiteral("grdUpcoming"));
    m_upcomingList->setModel(m_upcoming);
    m_upcomingList->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_upcomingList->setSelectionMode(QAbstractItemView::SingleSelection);
    m_upcomingList->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_upcomingList->setTabKeyNavigation(false);
    m_upcomingList->setAlternatingRowColors(true);
    m_upcomingList->verticalHeader()->hide();
    m_upcomingList->horizontalHeader()->setStretchLastSection(true);
    // Columns are sized to the text the model already holds, which is why the model is set first.
    m_upcomingList->resizeColumnsToContents();
    // The first line is where the keyboard starts.
    if (m_upcoming->rowCount() > 0)
        m_upcomingList->setCurrentIndex(m_upcoming->index(0, 0));
    m_nothingAhead->setObjectName(QStringLiteral("lblNothingAhead"));
    // The notice shows only when nothing lies ahead.
    m_nothingAhead->setVisible(m_upcoming->rowCount() == 0);
    m_nothingAhead->setWordWrap(true);
}

void frmEntriesCalendar::layOut()
{
    auto* legend = new QLabel(legendText(), this);
    legend->setObjectName(QStringLiteral("lblLegend"));
    legend->setTextFormat(Qt::RichText);
    legend->setWordWrap(true);

    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(6, 6, 6, 6);
    // BuddyLabel gives the calendar its accessible name here, and the focus proxy lines below copy
    // that name, so this must come first.
    grid->addWidget(BuddyLabel::make(QStringLiteral("&Month:"), m_calendar, this), 0, 0);
    grid->addWidget(m_calendar, 1, 0);
    grid->addWidget(legend, 2, 0);
    grid->addWidget(BuddyLabel::make(QStringLiteral("&Dates on the day chosen:"), m_dayDates, this), 3, 0);
    grid->addWidget(m_dayDates, 4, 0);
    auto* next = new QVBoxLayout;
    next->addWidget(BuddyLabel::make(QStringLiteral("&What comes next:"), m_upcomingList, this));
    next->addWidget(m_nothingAhead);
    next->addWidget(m_upcomingList, 1);
    // The right-hand column spans all five left-hand rows and takes the spare width; the day
    // list's row takes the spare height.
    grid->addLayout(next, 0, 1, 5, 1);
    grid->setColumnStretch(1, 1);
    grid->setRowStretch(4, 1);
    // The calendar's day grid takes the focus for it: a screen reader names the grid.
    if (QWidget* days = m_calendar->focusProxy())
        days->setAccessibleName(m_calendar->accessibleName());
    // Tab goes from the month to the day list, then to the upcoming table.
    setTabOrder(m_calendar, m_dayDates);
    setTabOrder(m_dayDates, m_upcomingList);
}

void frmEntriesCalendar::showDay(const QDate& day)
{
    m_dayDates->clear();
    const QList<EntryDate> dates = m_deadlines.datesOn(day);
    for (const EntryDate& date : dates)
        m_dayDates->addItem(dayLine(date));
    // An empty day still gets one line naming it, so setCurrentRow(0) always finds a row.
    if (dates.isEmpty())
        m_dayDates->addItem(QStringLiteral("Nothing on %1.").arg(ShownDate::shortText(day)));
    m_dayDates->setCurrentRow(0);
    // What the grid's day carries, said with the day.
    const QString marks = MonthMarksCalendar::marksText(marksOf(dates));
    // With no marks the description is the long date alone; otherwise the marks text follows the
    // date after a colon.
    if (QWidget* days = m_calendar->focusProxy())
        days->setAccessibleDescription(marks.isEmpty() ? ShownDate::longText(day)
                                                       : ShownDate::longText(day) + QStringLiteral(": ") + marks);
}

void frmEntriesCalendar::showUpcomingDay(const QModelIndex& index)
{
    // Activation without a valid index changes nothing.
    if (!index.isValid())
        return;
    const QDate day = m_upcoming->dateAt(index.row()).when.date();
    m_calendar->setSelectedDate(day);
    // The page is turned to the day's month, and that page turn makes readPage mark the new page.
    m_calendar->setCurrentPage(day.year(), day.month());
    // Called directly for the same reason as in the constructor: no selection signal comes when
    // the day is already selected.
    showDay(day);
}
