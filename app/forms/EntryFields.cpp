/*
 * Describes the fields of a season entry form and moves an entry between these widgets, the entry
 * list model and _rodeo::EntryRow. specs() gives the field table its fields in display order, and
 * columns() maps each list-model column to its stored name. The constructor wraps the four date
 * pickers in DateTimeRow objects and fills the fixed status list. loadRow() fills the widgets from
 * a model row and keeps the row's record IDs in m_loaded. validate() must succeed before values(),
 * because it sets m_contestantID, which values() stores. values() starts from m_loaded, so IDs
 * loaded earlier go out with the edited fields.
 */
#include "EntryFields.h"

#include "BusyCursor.h"
#include "DateBox.h"
#include "DateTimeRow.h"
#include "FieldChecks.h"
#include "FieldTable.h"
#include "FormMessages.h"
#include "LocaleFormats.h"
#include "ModGlobal.h"
#include "SeasonEntry.h"

#include <QComboBox>
#include <QLineEdit>

#include <algorithm>

namespace {
// The enumerators are indexes into columns(), so the model's columns come in this order;
// EntryColumnCount is the number of columns.
enum EntryColumn {
    ControlColumn,
    ContestantColumn,
    RodeoColumn,
    CityColumn,
    EventColumn,
    CloseColumn,
    PerformanceColumn,
    StatusColumn,
    FeeColumn,
    AssociationsColumn,
    OpenColumn,
    DeadlineColumn,
    SlackColumn,
    DrawColumn,
    HorseColumn,
    PartnerColumn,
    NotesColumn,
    ContestantIDColumn,
    ScoreColumn,
    FeeMoneyColumn,
    FineMoneyColumn,
    RefundMoneyColumn,
    EntryColumnCount
};

constexpr int kEventTypeLength = 50;

// The label shares the field's tooltip.
FieldSpec list(const QString& label, const QString& toolTip)
{
    return {.label = label, .toolTip = toolTip, .kind = FieldKind::List, .labelToolTip = toolTip};
}

FieldSpec text(const QString& label, int maxLength, const QString& toolTip)
{
    return {.label = label, .maxLength = maxLength, .toolTip = toolTip, .labelToolTip = toolTip};
}

FieldSpec date(const QString& label, const QString& toolTip)
{
    return {.label = label, .toolTip = toolTip, .kind = FieldKind::Date, .labelToolTip = toolTip};
}

// A stored moment; NULL, or anything that is no moment, is one not given.
QDateTime momentOf(const QVariant& value)
{
    // Null is checked before the type, so a null date or date-time also counts as not given. A
    // QDate becomes midnight of its day, and any other value goes through toDateTime(), which
    // yields an invalid moment for a value that is not one.
    if (value.isNull())
        return {};
    if (value.typeId() == QMetaType::QDate)
        return value.toDate().startOfDay();
    return value.toDateTime();
}

void showInList(QComboBox* list, const QString& text)
{
    // The match is exact and case-sensitive. With no match the index becomes -1, clearing the
    // choice, and an editable list still shows the text, so a stored name missing from the list
    // stays visible.
    const int entry = list->findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive);
    list->setCurrentIndex(entry);
    if (entry < 0 && list->isEditable())
        list->setEditText(text);
}

// Indexed by the moment numbers EntriesOpen to Performance, so the order of these names must
// follow those numbers.
const QString kMomentNames[] = {QStringLiteral("Entries Open"), QStringLiteral("Entries Close"),
                                QStringLiteral("Call-back / Draw-out Deadline"), QStringLiteral("Performance")};
} // namespace

QList<FieldSpec> EntryFields::specs()
{
    // The order of the entries here is the order of the field table's fields.
    return {
        list(QStringLiteral(" * Contestant"), QStringLiteral(" Select contestant's name from drop-down list ")),
        text(QStringLiteral(" * Rodeo"), 100, QStringLiteral(" Name of the rodeo ")),
        text(QStringLiteral(" City  State/Province"), 35, QStringLiteral(" City where the rodeo is held ")),
        text(QStringLiteral(" Association(s)"), 100, QStringLiteral(" Sanctioning associations, e.g. PRCA, WPRA ")),
        list(QStringLiteral(" Event Type"), QStringLiteral(" Select event type from drop-down list ")),
        date(QStringLiteral(" ") + kMomentNames[EntriesOpen], QStringLiteral(" Date and time entries open ")),
        date(QStringLiteral(" ") + kMomentNames[EntriesClose], QStringLiteral(" Date and time entries close ")),
        date(QStringLiteral(" ") + kMomentNames[Deadline],
             QStringLiteral(" Last date and time to call back or draw out without a fine ")),
        date(QStringLiteral(" ") + kMomentNames[Performance],
             QStringLiteral(" Date and time of the performance drawn, or the day of the slack ")),
        text(QStringLiteral(" Draw / Position"), 50, QStringLiteral(" Performance, go-round or position drawn ")),
        {.label = QStringLiteral(" Entry Fee"),
         .maxLength = 16,
         .toolTip = QStringLiteral(" Entry fee; 0 or empty when there is none "),
         .alignment = Qt::AlignRight},
        text(QStringLiteral(" Horse"), 35, QStringLiteral(" Name of the horse entered ")),
        text(QStringLiteral(" Partner"), 35, QStringLiteral(" Partner, hazer, team mate, etc. ")),
        list(QStringLiteral(" Status"), QStringLiteral(" Where the entry stands ")),
        {.label = QStringLiteral(" Notes"),
         .maxLength = 254,
         .toolTip = QStringLiteral(" Brief notes (254 characters max!) "),
         .kind = FieldKind::Notes,
         .labelToolTip = QStringLiteral(" Brief notes (254 characters max!)")},
    };
}

QList<RecordListModel::Column> EntryFields::columns()
{
    using Format = RecordListModel::Format;
    // Sized to the column count first, so each enumerator's slot can be assigned directly.
    QList<RecordListModel::Column> columns(EntryColumnCount);
    columns[ControlColumn] = {QStringLiteral("Control"), QStringLiteral("EntryID")};
    columns[ContestantColumn] = {QStringLiteral("Contestant"), QStringLiteral("Contestant")};
    columns[RodeoColumn] = {QStringLiteral("Rodeo"), QStringLiteral("Rodeo")};
    columns[CityColumn] = {QStringLiteral("City"), QStringLiteral("City")};
    columns[EventColumn] = {QStringLiteral("Event"), QStringLiteral("EventType")};
    columns[CloseColumn] = {QStringLiteral("Entries Close"), QStringLiteral("EntriesClose"), Format::ShortDate};
    columns[PerformanceColumn] = {QStringLiteral("Performance"), QStringLiteral("Performance"), Format::ShortDate};
    columns[StatusColumn] = {QStringLiteral("Status"), QStringLiteral("Status")};
    columns[FeeColumn] = {QStringLiteral("Fee"), QStringLiteral("FeeCents"), Format::Cents};
    columns[AssociationsColumn] = {QStringLiteral("Associations"), QStringLiteral("Associations")};
    columns[OpenColumn] = {QStringLiteral("Entries Open"), QStringLiteral("EntriesOpen"), Format::ShortDate};
    columns[DeadlineColumn] = {QStringLiteral("Deadline"), QStringLiteral("Deadline"), Format::ShortDate};
    columns[SlackColumn] = {QStringLiteral("Slack"), QStringLiteral("Slack"), Format::Number};
    columns[DrawColumn] = {QStringLiteral("Draw"), QStringLiteral("Draw")};
    columns[HorseColumn] = {QStringLiteral("Horse"), QStringLiteral("Horse")};
    columns[PartnerColumn] = {QStringLiteral("Partner"), QStringLiteral("Partner")};
    columns[NotesColumn] = {QStringLiteral("Notes"), QStringLiteral("Notes")};
    columns[ContestantIDColumn] = {QStringLiteral("CID"), QStringLiteral("ContestantID")};
    columns[ScoreColumn] = {QStringLiteral("Score"), QStringLiteral("ScoreID")};
    columns[FeeMoneyColumn] = {QStringLiteral("Fee Entry"), QStringLiteral("FeeMoneyID")};
    columns[FineMoneyColumn] = {QStringLiteral("Fine Entry"), QStringLiteral("FineMoneyID")};
    columns[RefundMoneyColumn] = {QStringLiteral("Refund Entry"), QStringLiteral("RefundMoneyID")};
    return columns;
}

EntryFields::EntryFields(FieldTable& fields, QWidget* form) : QObject(form), m_fields(fields), m_form(form)
{
    // Each moment's number is also its date picker's index in the field table; only the
    // performance row gets a "Slack" box.
    for (int which = EntriesOpen; which <= Performance; ++which)
        m_moments[which] = new DateTimeRow(fields, which, kMomentNames[which], which == Performance, form);
    // Limits the length of an event type typed into the list's edit text.
    eventTypes()->lineEdit()->setMaxLength(kEventTypeLength);
    // The book's own status words only.
    statuses()->setEditable(false);
    for (const EntryStatus status : {EntryStatus::Planned, EntryStatus::Entered, EntryStatus::DrawnOut,
                                     EntryStatus::TurnedOut, EntryStatus::Ran, EntryStatus::Cancelled})
        statuses()->addItem(entryStatusText(status));
    // A contestant picked from the list drops the loaded one, so validate() looks up the name and
    // its ID again.
    connect(contestants(), &QComboBox::activated, this, [this] { m_givenContestant.reset(); });
}

QComboBox* EntryFields::contestants() const
{
    return m_fields.list(ContestantList);
}

QComboBox* EntryFields::eventTypes() const
{
    return m_fields.list(EventTypeList);
}

QComboBox* EntryFields::statuses() const
{
    return m_fields.list(StatusList);
}

void EntryFields::fillContestants()
{
    FieldChecks::fillContestants(contestants());
}

void EntryFields::fillEventTypes()
{
    QStringList names;
    // With no objRodeo there is no recordset and the list is left empty. CloseRecordset() runs in
    // either case.
    rsData = objRodeo ? objRodeo->LoadEvents() : nullptr;
    if (rsData) {
        for (rsData->moveFirst(); !rsData->isEOF(); rsData->moveNext())
            names.append(rsData->field(QStringLiteral("EventName")).toString());
    }
    CloseRecordset();
    // Sorted ignoring case; stable_sort keeps the loaded order among names that differ only in
    // case.
    std::stable_sort(names.begin(), names.end(), [](const QString& left, const QString& right) {
        return left.compare(right, Qt::CaseInsensitive) < 0;
    });
    eventTypes()->clear();
    eventTypes()->addItems(names);
    // No event type is chosen after filling.
    eventTypes()->setCurrentIndex(-1);
}

void EntryFields::joinTabOrder()
{
    for (DateTimeRow* row : m_moments)
        row->joinTabOrder();
}

void EntryFields::reset()
{
    // The first contestant is chosen, or none when the list is empty.
    contestants()->setCurrentIndex(contestants()->count() > 0 ? 0 : -1);
    m_givenContestant.reset();
    startNext();
}

void EntryFields::startNext()
{
    // Unlike reset(), this leaves the chosen contestant as it is, so the next entry can be for the
    // same contestant.
    m_fields.clear();
    eventTypes()->setCurrentIndex(-1);
    eventTypes()->clearEditText();
    // Index 0 is Planned, the first status added in the constructor.
    statuses()->setCurrentIndex(0);
    for (DateTimeRow* row : m_moments)
        row->show({});
    // Clearing the loaded row means the next values() carries none of the earlier entry's record
    // IDs.
    m_loaded = {};
}

int EntryFields::namedContestant() const
{
    return FieldChecks::namedItem(contestants());
}

bool EntryFields::fail(const QString& message, QWidget* focus, BusyCursor* busy)
{
    return FieldChecks::refuse(m_form, message, focus, busy);
}

bool EntryFields::validate(BusyCursor* busy)
{
    // While the list still shows the loaded contestant's text, that contestant's stored ID is
    // kept, even when the name matches no list item.
    if (m_givenContestant && contestants()->currentText() == m_givenContestant->first) {
        m_contestantID = m_givenContestant->second;
    } else {
        const int entry = namedContestant();
        // A negative index means no list item was found for the text shown.
        if (entry < 0)
            return fail(QStringLiteral("Select a contestant from the list! "), contestants(), busy);
        // The list is set to the item found, and its item data supplies the ID.
        contestants()->setCurrentIndex(entry);
        m_givenContestant.reset();
        m_contestantID = contestants()->itemData(entry).toString();
    }
    if (m_fields.text(Rodeo).trimmed().isEmpty())
        return fail(QStringLiteral("Enter the name of the rodeo! "), m_fields.box(Rodeo), busy);
    // The first moment whose typed date is refused fails the check, with the focus on that date.
    for (DateTimeRow* row : m_moments) {
        if (const QString problem = row->typedDateProblem(); !problem.isEmpty())
            return fail(problem, row->date(), busy);
    }
    const DateTimeRow* close = m_moments[EntriesClose];
    const DateTimeRow* performance = m_moments[Performance];
    if (close->isGiven() && performance->isGiven()) {
        // A slack run has no set time: entries may close any time up to the end of its day.
        const bool late = performance->isSlack() ? close->moment().date() > performance->moment().date()
                                                 : close->moment() > performance->moment();
        if (late)
            return fail(QStringLiteral("Entries can't close after the performance! "), close->date(), busy);
    }
    const QString fee = m_fields.text(Fee).trimmed();
    // An empty fee counts as 0. readCents yields nothing for text it can't read, and the next line
    // refuses that case along with negative amounts.
    const std::optional<qint64> cents = fee.isEmpty() ? std::optional<qint64>(0) : LocaleFormats::readCents(fee);
    if (!cents || *cents < 0)
        return fail(QStringLiteral("Enter the entry fee as a money value, such as 125.00, or 0 for none! "),
                    m_fields.box(Fee), busy);
    // The message shows the upper bound as currency.
    if (*cents > _rodeo::kMostCents)
        return fail(
            QStringLiteral("Entry fee can't be more than %1! ").arg(LocaleFormats::currencyCents(_rodeo::kMostCents)),
            m_fields.box(Fee), busy);
    return true;
}

_rodeo::EntryRow EntryFields::values() const
{
    // Copying m_loaded first keeps entryID, scoreID and the money IDs set by loadRow().
    _rodeo::EntryRow entry = m_loaded;
    const QStringList boxes = m_fields.storedTexts();
    entry.contestantID = m_contestantID;
    entry.contestant = contestants()->currentText().trimmed();
    entry.rodeo = boxes.at(Rodeo);
    entry.city = boxes.at(City);
    entry.associations = boxes.at(Associations);
    entry.eventType = eventTypes()->currentText().trimmed();
    entry.entriesOpen = m_moments[EntriesOpen]->moment();
    entry.entriesClose = m_moments[EntriesClose]->moment();
    entry.deadline = m_moments[Deadline]->moment();
    entry.performance = m_moments[Performance]->moment();
    entry.slack = m_moments[Performance]->isSlack();
    entry.draw = boxes.at(Draw);
    // Empty or unreadable fee text is stored as 0; validate() has already refused unreadable text.
    entry.feeCents = boxes.at(Fee).trimmed().isEmpty() ? 0 : LocaleFormats::readCents(boxes.at(Fee)).value_or(0);
    entry.horse = boxes.at(Horse);
    entry.partner = boxes.at(Partner);
    entry.status = statuses()->currentText();
    entry.notes = boxes.at(Notes);
    return entry;
}

void EntryFields::loadRow(const RecordListModel& entries, int row)
{
    const QString contestant = entries.text(row, ContestantColumn);
    showInList(contestants(), contestant);
    // This pairs the text the list now shows, whether a matched item or the edit text, with the
    // row's contestant ID, for validate() to compare against.
    m_givenContestant = qMakePair(contestants()->currentText(), entries.text(row, ContestantIDColumn));
    showInList(eventTypes(), entries.text(row, EventColumn));
    // A status the book should never hold shows as Planned, as the calendar counts it.
    statuses()->setCurrentIndex(std::max(0, statuses()->findText(entries.text(row, StatusColumn))));

    m_fields.showWhole(Rodeo, entries.text(row, RodeoColumn));
    m_fields.showWhole(City, entries.text(row, CityColumn));
    m_fields.showWhole(Associations, entries.text(row, AssociationsColumn));
    m_fields.showWhole(Draw, entries.text(row, DrawColumn));
    const QVariant cents = entries.value(row, FeeColumn);
    // A null fee shows an empty box; otherwise the cents are shown as a currency amount.
    m_fields.showWhole(Fee, cents.isNull() ? QString() : LocaleFormats::currencyCents(cents.toLongLong()));
    m_fields.showWhole(Horse, entries.text(row, HorseColumn));
    m_fields.showWhole(Partner, entries.text(row, PartnerColumn));
    m_fields.showWhole(Notes, entries.text(row, NotesColumn));

    m_moments[EntriesOpen]->show(momentOf(entries.value(row, OpenColumn)));
    m_moments[EntriesClose]->show(momentOf(entries.value(row, CloseColumn)));
    m_moments[Deadline]->show(momentOf(entries.value(row, DeadlineColumn)));
    // Any nonzero Slack value marks the performance as a slack run.
    m_moments[Performance]->show(momentOf(entries.value(row, PerformanceColumn)),
                                 entries.value(row, SlackColumn).toLongLong() != 0);

    // Cleared before the IDs are set, so fields left from an earlier row can't carry over.
    m_loaded = {};
    m_loaded.entryID = entries.text(row, ControlColumn);
    m_loaded.scoreID = entries.text(row, ScoreColumn);
    m_loaded.feeMoneyID = entries.text(row, FeeMoneyColumn);
    m_loaded.fineMoneyID = entries.text(row, FineMoneyColumn);
    m_loaded.refundMoneyID = entries.text(row, RefundMoneyColumn);
}
