#pragma once

#include <QColor>
#include <QDateTime>
#include <QObject>
#include <QString>

class DateBox;
class FieldTable;
class QCheckBox;
class TimeBox;
class QWidget;

// A date picker of a field table made a moment that may be unknown: the time of day beside the date, and a
// "No date" box. Typing a date or picking one unticks "No date"; with it ticked, the moment is not given and the
// time box rests. The performance row may also carry "Slack", which runs on the day without a set time.
class DateTimeRow : public QObject {
    Q_OBJECT
public:
    // index: the date picker's number in the field table; name: the field's name as its label reads.
    DateTimeRow(FieldTable& fields, int index, const QString& name, bool withSlack, QWidget* form);

    DateBox* date() const { return m_date; }
    TimeBox* time() const { return m_time; }
    QCheckBox* noDate() const { return m_noDate; }
    // nullptr for a row without slack.
    QCheckBox* slack() const { return m_slack; }

    bool isGiven() const;
    bool isSlack() const;
    // The moment given, an invalid one when "No date" is ticked; a slack run at the start of its day.
    QDateTime moment() const;
    // Shows a stored moment; an invalid one ticks "No date" and shows today.
    void show(const QDateTime& moment, bool slack = false);
    // The typed date's refusal (see DateBox::finishTypedDate); empty when the row holds a date or none is given.
    QString typedDateProblem() const;
    // Time, slack and "No date" follow the date in the Tab order; called once the form's order is set.
    void joinTabOrder();

private:
    void given();
    void followChoices();

    DateBox* m_date;
    TimeBox* m_time;
    QCheckBox* m_noDate;
    QCheckBox* m_slack = nullptr;
    // The date's text colour while the date is given.
    QColor m_givenText;
    // While the program puts a moment in, the date's changes are not the user's.
    bool m_showing = false;
};
