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
class QLineEdit;
class QWidget;
class RecordListModel;

// What the add and update money forms share beyond their field table: the contestant and category lists, the
// date picker, the amount worked out for mileage, the score an entry pays for, the checks and the values handed
// to the data component.
//
// A contestant counts as on the score form: a name typed into the list counts when it equals an entry's name.
// A mileage entry takes miles instead of an amount: the amount is worked out from the rate per mile shown beside
// the miles and put in the amount box, which is then read-only. A new entry takes the rate of its date's season;
// a stored entry keeps its own rate and amount until its miles or rate are edited.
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
    // The rate per mile of a mileage entry (txtRate), editable.
    QLineEdit* rate() const { return m_rate; }
    const SeasonCalendar& calendar() const { return m_calendar; }

    void fillContestants();
    void fillCategories();
    // Clear: every box empty, the first contestant, no category, today's date, no score.
    void reset();
    // After a save: the contestant, date and city stay for the next entry; the category, amounts, notes and the
    // score it paid for are cleared.
    void startNext();

    // Fills in what a score says: its contestant, date and city, and the link to it.
    void fillFromScore(const QString& scoreID, const QString& contestantID, const QString& contestant,
                       const QDate& date, const QString& city);

    // The checks in order. At the first failing one: the message with an error icon, the focus there, and false.
    bool validate(BusyCursor* busy);
    Values values() const;

    void loadRow(const RecordListModel& entries, int row);

private:
    bool isMileage() const;
    // The category's effect: the amount read-only and miles and rate open for mileage, all three emptied when
    // leaving it; a new mileage entry takes its season's rate.
    void applyCategory();
    // A new entry's rate follows its date into another season.
    void followSeason();
    void showSeasonRate();
    // The amount of the miles at the rate shown, for mileage.
    void workOutAmount();
    int namedContestant() const;
    bool fail(const QString& message, QWidget* focus, BusyCursor* busy);

    FieldTable& m_fields;
    QWidget* m_form;
    QLabel* m_scoreLinkLabel;
    QLineEdit* m_rate;
    // A new entry takes its season's rate until the rate is typed; a loaded one keeps its own.
    bool m_rateFollowsSeason = true;
    // While a stored entry is put into the fields, nothing is worked out again.
    bool m_loading = false;
    SeasonCalendar m_calendar;
    QString m_scoreID;
    // The contestant of a loaded row or score, while the user has not picked another.
    std::optional<QPair<QString, QString>> m_givenContestant;
    QString m_contestantID;
};
