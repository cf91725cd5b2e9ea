#pragma once

#include <QDateTime>
#include <QObject>
#include <QString>
#include <QStringList>

#include <optional>

class BusyCursor;
class FieldTable;
class QComboBox;
class QDate;
class QDateEdit;
class QRadioButton;
class QWidget;
class RecordListModel;

// What the add and update score forms share beyond their field table: the contestant and event type lists, the
// date picker and the Points/Time options, Clear, the checks (ValidateScore), the values handed to the data
// component, and putting a row of the score list into the fields.
//
// Each entry of the contestant list carries its contestant's identifier, so the identifier sent is always that
// of the contestant named. A name typed into the list counts when it equals an entry's name; the entry is then
// selected. After a row is loaded, the row's own contestant identifier is sent until the user picks a contestant
// from the list or the form is cleared.
class ScoreFields : public QObject {
    Q_OBJECT
public:
    // The text boxes by index.
    enum Box { City = 0, Score, RoughStock, Placement, CashPrize, OtherAward, Horse, Partner, Notes };

    // The check messages that differ between the two forms.
    struct Messages {
        QString noContestant;
        QString noEventType;
        QString noTime;
    };

    // What the data component's AddScoreExact and UpdateScoresExact take besides the identifiers.
    struct Values {
        // Indexes 0 to 9: contestant, event type, city, rough stock, placement, other award, horse, partner,
        // notes, "Points" or "Time".
        QStringList strText;
        QString contestantID;
        float pointScore = 0;
        float timeScore = 0;
        // The prize as typed, to the cent.
        qint64 awardCents = 0;
        QDateTime date;
    };

    // The refusals of validate() that both forms share; the score import gives its rows the same.
    struct Refusals {
        QString futureDate;
        QString noCity;
        QString noScore;
        QString scoreNotANumber;
        QString prizeNotMoney;
        QString prizeTooLarge;
    };
    static Refusals refusals();
    // The add form's own check messages.
    static Messages addMessages();
    // The largest prize, either way, in cents: 999,999,999.99.
    static constexpr qint64 kMostPrizeCents = 99999999999LL;

    ScoreFields(FieldTable& fields, QWidget* form, const QDate& earliestDate);

    QComboBox* contestants() const;
    QComboBox* eventTypes() const;
    QDateEdit* datePicker() const;
    QRadioButton* points() const;
    QRadioButton* time() const;

    // LoadContestantList: the contestants sorted by name, each with its identifier, the first one selected. With
    // a message, ValidateData(2) is asked first and the message shown (lists left empty) when there is none.
    void fillContestants(const QString& noContestantsMessage = {});
    // LoadEvents: the event types sorted, none selected.
    void fillEventTypes();
    // The horses already used, offered while the horse box is typed in, so that one horse keeps one spelling.
    void fillHorses();
    // Clear: every text box empty, both lists at their first entry, today's date, Points.
    void reset();

    // ValidateScore. At the first failing check: pointer back to normal, the message with an error icon, the
    // focus (and the whole text selected where the check says so), and false.
    bool validate(const Messages& messages, BusyCursor* busy);
    // The values of the fields as checked by validate().
    Values values() const;

    // Puts a row of the score list into the fields.
    void loadRow(const RecordListModel& scores, int row);
    // Fills in what an entry says of the run it became: its contestant (sent by the entry's identifier until
    // another is picked, as a loaded row's), event type, date, city, horse and partner.
    void fillFromEntry(const QString& contestantID, const QString& contestant, const QString& eventType,
                       const QDate& date, const QString& city, const QString& horse, const QString& partner);
    // Shows a prize as it is stored, in the currency form.
    void showPrize(qint64 cents);

private:
    // The entry the contestant list's text names, or -1.
    int namedContestant() const;
    bool fail(const QString& message, QWidget* focus, bool selectText, BusyCursor* busy);
    void selectEntryOrShow(QComboBox* list, const QString& text);

    FieldTable& m_fields;
    QWidget* m_form;
    // The contestant name and identifier of the loaded row, while the user has not picked another contestant.
    struct LoadedContestant {
        QString name;
        QString id;
    };
    std::optional<LoadedContestant> m_loadedContestant;
    QString m_contestantID;
};
