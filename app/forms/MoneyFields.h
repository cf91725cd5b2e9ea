#pragma once

#include "SeasonCalendar.h"

#include <QDateTime>
#include <QObject>
#include <QString>
#include <QStringList>

#include <optional>

class BusyCursor;
class FieldTable;
class QComboBox;
class QDateEdit;
class QLabel;
class QWidget;
class RecordListModel;

// What the add and update money forms share beyond their field table: the contestant and category lists, the
// date picker, the amount worked out for mileage, the score an entry pays for, the checks and the values handed
// to the data component.
//
// A contestant counts as on the score form: a name typed into the list counts when it equals an entry's name.
// A mileage entry takes miles instead of an amount: the amount is worked out from the rate of the date's season
// and shown in the amount box, which is then read-only.
class MoneyFields : public QObject {
    Q_OBJECT
public:
    enum Box { Amount = 0, Miles, City, Notes };

    // What AddMoney and UpdateMoney take.
    struct Values {
        // 0 contestant, 1 category, 2 city, 3 linked score, 4 notes (5 and 6 are added by the form).
        QStringList strText;
        QString contestantID;
        qint64 amountCents = 0;
        qint32 miles = 0;
        qint32 rateTenthCents = 0;
        QDateTime date;
    };

    static const QString kMileage;

    MoneyFields(FieldTable& fields, QWidget* form);

    QComboBox* contestants() const;
    QComboBox* categories() const;
    QDateEdit* datePicker() const;
    QLabel* scoreLink() const { return m_scoreLinkLabel; }
    const SeasonCalendar& calendar() const { return m_calendar; }

    void fillContestants();
    void fillCategories();
    // Clear: every box empty, the first contestant, no category, today's date, no score.
    void reset();

    // Fills in what a score says: its contestant, date and city, and the link to it.
    void fillFromScore(const QString& scoreID, const QString& contestantID, const QString& contestant,
                       const QDate& date, const QString& city);

    // The checks in order. At the first failing one: the message with an error icon, the focus there, and false.
    bool validate(BusyCursor* busy);
    Values values() const;

    void loadRow(const RecordListModel& entries, int row);

private:
    bool isMileage() const;
    void showWorkedOutAmount();
    int namedContestant() const;
    bool fail(const QString& message, QWidget* focus, BusyCursor* busy);

    FieldTable& m_fields;
    QWidget* m_form;
    QLabel* m_scoreLinkLabel;
    SeasonCalendar m_calendar;
    QString m_scoreID;
    // The contestant of a loaded row or score, while the user has not picked another.
    std::optional<QPair<QString, QString>> m_givenContestant;
    QString m_contestantID;
};
