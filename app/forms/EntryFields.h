#pragma once

#include "FieldSpec.h"
#include "RecordListModel.h"
#include "_rodeo.h"

#include <QList>
#include <QObject>
#include <QPair>
#include <QString>

#include <array>
#include <optional>

class BusyCursor;
class DateTimeRow;
class FieldTable;
class QComboBox;
class QWidget;

// What the add and update entry forms share: their fields, the contestant, event type and status lists, the four
// moments of an entry (entries open and close, the call-back or draw-out deadline, the performance or slack), the
// checks and the entry handed to the data component.
//
// A contestant counts as on the money form: a name typed into the list counts when it equals an entry's name, and
// a loaded entry keeps a contestant no longer in the book while another is not picked.
class EntryFields : public QObject {
    Q_OBJECT
public:
    // txtBox(n)
    enum Box { Rodeo = 0, City, Associations, Draw, Fee, Horse, Partner, Notes };
    // cboBox(n)
    enum List { ContestantList = 0, EventTypeList, StatusList };
    // datBox, datBox(1)..datBox(3)
    enum Moment { EntriesOpen = 0, EntriesClose, Deadline, Performance };

    // The forms' fields in row order.
    static QList<FieldSpec> specs();
    // The entry list, column 0 the entry's identifier.
    static QList<RecordListModel::Column> columns();

    EntryFields(FieldTable& fields, QWidget* form);

    QComboBox* contestants() const;
    QComboBox* eventTypes() const;
    QComboBox* statuses() const;
    DateTimeRow* moment(Moment which) const { return m_moments.at(which); }

    void fillContestants();
    void fillEventTypes();
    // Time, slack and "No date" after each date in the Tab order, once the form has set its own.
    void joinTabOrder();
    // Clear: every box empty, the first contestant, no event type, Planned, no dates given.
    void reset();
    // After a save: the contestant stays for the next entry, the rest is cleared.
    void startNext();

    // The checks in order. At the first failing one: the message with an error icon, the focus there, and false.
    bool validate(BusyCursor* busy);
    // The entry as the boxes show it; entryID and the links to its score and money as loaded (empty for a new one).
    _rodeo::EntryRow values() const;

    void loadRow(const RecordListModel& entries, int row);

private:
    int namedContestant() const;
    bool fail(const QString& message, QWidget* focus, BusyCursor* busy);

    FieldTable& m_fields;
    QWidget* m_form;
    std::array<DateTimeRow*, 4> m_moments{};
    // The contestant of a loaded row, while the user has not picked another: name and identifier.
    std::optional<QPair<QString, QString>> m_givenContestant;
    QString m_contestantID;
    // The loaded entry's identifier and links, kept as they are by an update.
    _rodeo::EntryRow m_loaded;
};
