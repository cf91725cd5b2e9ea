/*
 * Turns one of a field table's date pickers into a row for a moment that may be unknown. The
 * constructor lifts the picker out of its grid cell and puts it back inside a horizontal layout
 * with a time box, an optional "Slack" box and a "No date" box. show() writes a stored moment into
 * these widgets under the m_showing guard, so the date's dateChanged signal, routed to given(),
 * unticks "No date" only for the user's own changes. followChoices() runs after every toggle and
 * at the end of show(): it enables the time box and sets the date's text colour. moment() reads
 * the widgets back.
 */
#include "DateTimeRow.h"

#include "DateBox.h"
#include "FieldTable.h"
#include "ShownDate.h"
#include "TimeBox.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLocale>
#include <QPalette>
#include <QScopedValueRollback>

DateTimeRow::DateTimeRow(FieldTable& fields, int index, const QString& name, bool withSlack, QWidget* form)
    : QObject(form), m_date(fields.datePicker(index)), m_time(new TimeBox(form)),
      m_noDate(new QCheckBox(QStringLiteral("No date"), form))
{
    // Dates before the year 100 can't be set in the picker.
    m_date->setMinimumDate(QDate(100, 1, 1));
    m_date->setDisplayFormat(ShownDate::shortFormat());
    // Captured before followChoices() first changes the palette, so it holds the picker's own text
    // colour, which is restored whenever a date is given.
    m_givenText = m_date->palette().color(QPalette::Active, QPalette::Text);
    m_time->setObjectName(QStringLiteral("timBox(%1)").arg(index));
    m_time->setLocale(ShownDate::locale());
    m_time->setDisplayFormat(ShownDate::locale().timeFormat(QLocale::ShortFormat));
    m_time->setAccessibleName(name + QStringLiteral(" time"));
    m_time->setToolTip(QStringLiteral(" Time of day of the %1 ").arg(name.toLower()));
    m_noDate->setObjectName(QStringLiteral("chkNoDate(%1)").arg(index));
    m_noDate->setAccessibleName(name + QStringLiteral(", no date"));
    m_noDate->setToolTip(QStringLiteral(" Tick when the %1 is not known yet ").arg(name.toLower()));

    // The date's cell of the grid becomes the row of date, time and choices.
    QGridLayout* grid = fields.layout();
    int row = 0;
    int column = 0;
    int rowSpan = 0;
    int columnSpan = 0;
    // Only the row and column are reused; the new layout goes into a single cell, so any span the
    // picker had is not carried over.
    grid->getItemPosition(grid->indexOf(m_date), &row, &column, &rowSpan, &columnSpan);
    grid->removeWidget(m_date);
    auto* beside = new QHBoxLayout;
    beside->setSpacing(8);
    beside->addWidget(m_date);
    beside->addWidget(m_time);
    if (withSlack) {
        m_slack = new QCheckBox(QStringLiteral("Slack"), form);
        m_slack->setObjectName(QStringLiteral("chkSlack"));
        m_slack->setAccessibleName(QStringLiteral("Slack"));
        m_slack->setToolTip(QStringLiteral(" Tick for a run in the slack, which has no set time "));
        beside->addWidget(m_slack);
        connect(m_slack, &QCheckBox::toggled, this, &DateTimeRow::followChoices);
    }
    beside->addWidget(m_noDate);
    beside->addStretch(1);
    grid->addLayout(beside, row, column);

    connect(m_date, &QDateEdit::dateChanged, this, &DateTimeRow::given);
    connect(m_noDate, &QCheckBox::toggled, this, &DateTimeRow::followChoices);
    // An invalid moment shows today at 00:00 with "No date" ticked and "Slack" unticked, so a new
    // row starts as not given.
    show({});
}

bool DateTimeRow::isGiven() const
{
    return !m_noDate->isChecked();
}

bool DateTimeRow::isSlack() const
{
    return m_slack && m_slack->isChecked();
}

QDateTime DateTimeRow::moment() const
{
    if (!isGiven())
        return {};
    // Seconds and milliseconds of the time box are dropped; a slack run always gets 00:00 whatever
    // the time box shows.
    return QDateTime(m_date->date(), isSlack() ? QTime(0, 0) : QTime(m_time->time().hour(), m_time->time().minute()));
}

void DateTimeRow::show(const QDateTime& moment, bool slack)
{
    // The rollback puts m_showing back to its earlier value on every return, so given() ignores
    // the date changes made below.
    const QScopedValueRollback showing(m_showing, true);
    // Even when the moment is invalid, a date is still shown, but "No date" is ticked, so moment()
    // stays invalid.
    m_date->setDate(moment.isValid() ? moment.date() : QDate::currentDate());
    m_time->setTime(moment.isValid() && !slack ? moment.time() : QTime(0, 0));
    if (m_slack)
        m_slack->setChecked(slack);
    m_noDate->setChecked(!moment.isValid());
    // setChecked emits toggled only when the state changes, so this explicit call is needed for
    // the time box and colours to follow when no box changed.
    followChoices();
}

QString DateTimeRow::typedDateProblem() const
{
    return isGiven() ? m_date->finishTypedDate() : QString();
}

void DateTimeRow::joinTabOrder()
{
    QWidget::setTabOrder(m_date, m_time);
    QWidget* last = m_time;
    if (m_slack) {
        QWidget::setTabOrder(last, m_slack);
        last = m_slack;
    }
    QWidget::setTabOrder(last, m_noDate);
}

void DateTimeRow::given()
{
    // Unticking emits toggled, which reaches followChoices() and restores the date's given colour.
    if (!m_showing)
        m_noDate->setChecked(false);
}

void DateTimeRow::followChoices()
{
    m_time->setEnabled(isGiven() && !isSlack());
    // A date not given stays typable, shown in grey so that it does not read as the entry's date.
    QPalette palette = m_date->palette();
    // The Disabled text colour is borrowed for the enabled picker, so the date looks greyed out
    // yet can still be typed into.
    palette.setColor(QPalette::Active, QPalette::Text,
                     isGiven() ? m_givenText : palette.color(QPalette::Disabled, QPalette::Text));
    palette.setColor(QPalette::Inactive, QPalette::Text,
                     isGiven() ? m_givenText : palette.color(QPalette::Disabled, QPalette::Text));
    m_date->setPalette(palette);
}
