#pragma once

#include "DistanceUnit.h"
#include "MileageRates.h"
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
// A mileage entry takes its distance instead of an amount: the amount is worked out from the rate per unit shown
// beside the distance and put in the amount box, which is then read-only. A new entry takes the rate in force on
// its date and the book's unit (miles or kilometres); a stored entry keeps its own unit, and its rate and amount
// until its distance or rate are edited. Its business purpose (txtPurpose, beside the city) is "Rodeo: " and the
// rodeo or city it was for until the user types one.
class MoneyFields : public QObject {
    Q_OBJECT
public:
    enum Box { Amount = 0, Miles, City, Notes };

    // What AddMoney and UpdateMoney take.
    struct Values {
        // 0 contestant, 1 category, 2 city, 3 linked score, 4 notes (5 and 6 are added by the form).
        QStringList strText;
        // 7 and 8 after the form's two: the purpose and the unit ("mi", "km") of a mileage entry, else empty.
        QString purpose;
        QString distanceUnit;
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
    // The rate per unit of a mileage entry (txtRate), editable.
    QLineEdit* rate() const { return m_rate; }
    // The business purpose of a mileage entry (txtPurpose).
    QLineEdit* purpose() const { return m_purpose; }
    // The unit the entry shown is in: the book's for a new entry, its own for a stored one.
    DistanceUnit::Unit unit() const { return m_unit; }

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
    // The category's effect: the amount read-only and distance, rate and purpose open for mileage, emptied when
    // leaving it; a new mileage entry takes the rate in force on its date.
    void applyCategory();
    // A new entry's rate follows its date to the rate in force then.
    void followDate();
    void showRateInForce();
    // The amount of the distance at the rate shown, for mileage.
    void workOutAmount();
    // The captions, tool tips and messages of the distance and its rate in a unit.
    void showUnit(DistanceUnit::Unit unit);
    // "Rodeo: " and the place the money was for, while the user has typed no purpose of their own.
    QString defaultPurpose();
    void followPurpose();
    // The rodeo of the entry a loaded money entry was recorded for, if any.
    QString entryRodeo();
    int namedContestant() const;
    bool fail(const QString& message, QWidget* focus, BusyCursor* busy);

    FieldTable& m_fields;
    QWidget* m_form;
    QLabel* m_scoreLinkLabel;
    QLineEdit* m_rate;
    QLabel* m_rateLabel;
    QLineEdit* m_purpose;
    // A new entry takes the rate in force on its date until the rate is typed; a loaded one keeps its own.
    bool m_rateFollowsDate = true;
    // The purpose follows the place until the user types one.
    bool m_purposeTyped = false;
    // While a stored entry is put into the fields, nothing is worked out again.
    bool m_loading = false;
    MileageRates m_rates;
    DistanceUnit::Unit m_bookUnit = DistanceUnit::Unit::Miles;
    DistanceUnit::Unit m_unit = DistanceUnit::Unit::Miles;
    QString m_scoreID;
    // The city of the score the entry pays for, as the score gave it.
    QString m_scoreCity;
    // The money entry loaded, and the rodeo of the entry it was recorded for (read when first needed).
    QString m_loadedID;
    std::optional<QString> m_entryRodeo;
    // The contestant of a loaded row or score, while the user has not picked another.
    std::optional<QPair<QString, QString>> m_givenContestant;
    QString m_contestantID;
};
