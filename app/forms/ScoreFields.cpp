/*
 * Works the score fields of a form through a FieldTable: contestant and event-type lists, a date
 * picker, points/time options and text boxes addressed by score column. The fill methods load the
 * lists from record sets held in rsData and closed with CloseRecordset, and horse names into the
 * horse box's completer. loadRow and fillFromEntry put a stored row or an entry into the fields
 * and remember the shown contestant's name and identifier. validate checks the fields in a fixed
 * order, stops at the first refusal and sets m_contestantID, which values() reads, so values()
 * belongs after a validate that passed.
 */
#include "ScoreFields.h"

#include "BusyCursor.h"
#include "ChoiceListModel.h"
#include "DateBox.h"
#include "FieldChecks.h"
#include "FieldTable.h"
#include "FormMessages.h"
#include "HorseNames.h"
#include "LocaleFormats.h"
#include "ModGlobal.h"
#include "RecordFields.h"
#include "RecordListModel.h"
#include "ShownDate.h"

#include <QComboBox>
#include <QCompleter>
#include <QDateEdit>
#include <QLineEdit>
#include <QRadioButton>
#include <QStringListModel>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <vector>

namespace {
// The score list's column numbers.
using enum RecordFields::ScoreColumn;

// Both the type text that values() stores and the text loadRow compares the type column with.
const QString kPoints = QStringLiteral("Points");
const QString kTime = QStringLiteral("Time");
// Appended to the score and prize refusals.
const QString kNotANumber = QStringLiteral("\r\n\r\nNumbers only are allowed in this field. ");

using Entry = ChoiceListModel::Entry;

// Sorted as a sorted list sorts: alphabetically regardless of case, equal names in the order they came.
void fillSorted(QComboBox* list, QList<Entry> entries)
{
    // Case-insensitive comparison; stable_sort keeps equal names in the order they came.
    const auto before = [](const Entry& left, const Entry& right) {
        return QString::compare(left.text, right.text, Qt::CaseInsensitive) < 0;
    };
    // Entries that come in order (the database folds only plain letters, so names beyond them may not) are
    // checked in one pass instead of sorted.
    if (!std::is_sorted(entries.cbegin(), entries.cend(), before))
        std::stable_sort(entries.begin(), entries.end(), before);
    // A list already holding a ChoiceListModel reuses it, and any other list gets a new one owned
    // by the list.
    auto* model = qobject_cast<ChoiceListModel*>(list->model());
    if (!model) {
        model = new ChoiceListModel(list);
        list->setModel(model);
    }
    // All entries at once: one at a time, each would be announced to the list's views on its own.
    model->setEntries(
        std::vector<Entry>(std::make_move_iterator(entries.begin()), std::make_move_iterator(entries.end())));
}

QString numberText(const QVariant& value)
{
    bool ok = false;
    const double number = value.toDouble(&ok);
    // A null value gives an empty box; a number gives the locale's form, and anything else its
    // stored text.
    if (value.isNull())
        return {};
    return ok ? LocaleFormats::number(number) : value.toString();
}
} // namespace

ScoreFields::Refusals ScoreFields::refusals()
{
    return {
        .futureDate = QStringLiteral("Event date can't be later than the current date! "),
        .noCity = QStringLiteral("Enter the city where this event was located! "),
        .noScore = QStringLiteral("Enter the score or time for this event! "),
        .scoreNotANumber = QStringLiteral("Score field contains invalid characters! ") + kNotANumber,
        .prizeNotMoney = QStringLiteral("Prize amount field contains invalid characters! ") + kNotANumber,
        .prizeTooLarge =
            QStringLiteral("Prize amount can't be more than %1! ").arg(LocaleFormats::currencyCents(kMostPrizeCents)),
    };
}

ScoreFields::Messages ScoreFields::addMessages()
{
    // Positional: the three texts must follow the order of the Messages members.
    return {QStringLiteral("Select a contestant! "), QStringLiteral("Select an event type! "),
            QStringLiteral("You can't add timed event records where there is \r\n"
                           "no time or the contestant was disqualified! ")};
}

ScoreFields::ScoreFields(FieldTable& fields, QWidget* form, const QDate& earliestDate)
    : QObject(form), m_fields(fields), m_form(form)
{
    // Earlier dates cannot be picked at all, on top of validate's refusal of future dates.
    datePicker()->setMinimumDate(earliestDate);
    datePicker()->setDisplayFormat(ShownDate::shortFormat());
    // Picking a contestant ends the loaded row's own identifier.
    connect(contestants(), &QComboBox::activated, this, [this] { m_loadedContestant.reset(); });
}

QComboBox* ScoreFields::contestants() const
{
    return m_fields.list(0);
}

QComboBox* ScoreFields::eventTypes() const
{
    return m_fields.list(1);
}

QDateEdit* ScoreFields::datePicker() const
{
    return m_fields.datePicker();
}

QRadioButton* ScoreFields::points() const
{
    return m_fields.option(0);
}

QRadioButton* ScoreFields::time() const
{
    return m_fields.option(1);
}

void ScoreFields::fillContestants(const QString& noContestantsMessage)
{
    // restore() puts the cursor back before the warning, so the message is not shown under a busy
    // cursor.
    BusyCursor busy;
    // An empty message skips the check for existing contestants.
    if (!noContestantsMessage.isEmpty()) {
        if (!RecordsExist(2)) {
            contestants()->clear();
            busy.restore();
            FormMessages::warning(m_form, noContestantsMessage);
            return;
        }
    }
    QList<Entry> entries;
    // Names and identifiers only, already in name order.
    rsData = objRodeo ? objRodeo->LoadContestantNames() : nullptr;
    if (rsData) {
        entries.reserve(rsData->rowCount());
        // Column numbers are looked up once, not per row.
        const int name = rsData->columnIndex(QStringLiteral("Contestant"));
        const int id = rsData->columnIndex(QStringLiteral("ContestantID"));
        for (int row = 0; row < rsData->rowCount(); ++row)
            entries.append({rsData->value(row, name).toString(), rsData->value(row, id).toString()});
    }
    // Called whether or not a set was loaded.
    CloseRecordset();
    fillSorted(contestants(), entries);
    // The first contestant is picked, or none when the list is empty.
    contestants()->setCurrentIndex(contestants()->count() > 0 ? 0 : -1);
}

void ScoreFields::fillEventTypes()
{
    QList<Entry> entries;
    rsData = objRodeo ? objRodeo->LoadEvents() : nullptr;
    if (rsData) {
        for (rsData->moveFirst(); !rsData->isEOF(); rsData->moveNext())
            entries.append({rsData->field(QStringLiteral("EventName")).toString(), {}});
    }
    CloseRecordset();
    fillSorted(eventTypes(), entries);
    // No event type is preselected here, while reset() picks the first one.
    eventTypes()->setCurrentIndex(-1);
}

void ScoreFields::fillHorses()
{
    QStringList names;
    for (const HorseName& horse : HorseName::of(objRodeo ? objRodeo->LoadHorses() : nullptr))
        names.append(horse.name);
    QLineEdit* box = m_fields.box(Horse);
    if (!box)
        return;
    auto* completer = box->completer();
    // The completer and its model are made once and reused on later fills; UnsortedModel makes no
    // assumption about the names' order.
    if (!completer) {
        completer = new QCompleter(box);
        completer->setObjectName(QStringLiteral("cmpHorses"));
        completer->setCaseSensitivity(Qt::CaseInsensitive);
        completer->setCompletionMode(QCompleter::PopupCompletion);
        completer->setModelSorting(QCompleter::UnsortedModel);
        box->setCompleter(completer);
    }
    auto* model = qobject_cast<QStringListModel*>(completer->model());
    if (!model) {
        model = new QStringListModel(completer);
        completer->setModel(model);
    }
    model->setStringList(names);
}

void ScoreFields::reset()
{
    // After the boxes are cleared each list shows its first entry, the date is today, points is
    // picked and the loaded contestant is forgotten.
    m_fields.clear();
    for (QComboBox* list : {contestants(), eventTypes()})
        list->setCurrentIndex(list->count() > 0 ? 0 : -1);
    datePicker()->setDate(QDate::currentDate());
    points()->setChecked(true);
    m_loadedContestant.reset();
}

int ScoreFields::namedContestant() const
{
    return FieldChecks::namedItem(contestants());
}

bool ScoreFields::fail(const QString& message, QWidget* focus, bool selectText, BusyCursor* busy)
{
    return FieldChecks::refuse(m_form, message, focus, busy, selectText);
}

bool ScoreFields::validate(const Messages& messages, BusyCursor* busy)
{
    // The loaded identifier holds only while the list still shows the loaded name, which may be a
    // stored name no entry has.
    if (m_loadedContestant && contestants()->currentText() == m_loadedContestant->name) {
        m_contestantID = m_loadedContestant->id;
    } else {
        // A name that matches no entry must not send the identifier of another contestant.
        const int entry = namedContestant();
        if (entry < 0)
            return fail(messages.noContestant, contestants(), false, busy);
        // The typed name is replaced by its entry, and the identifier comes from that entry's
        // data.
        contestants()->setCurrentIndex(entry);
        m_loadedContestant.reset();
        m_contestantID = contestants()->itemData(entry).toString();
    }
    if (eventTypes()->currentText().isEmpty())
        return fail(messages.noEventType, eventTypes(), false, busy);
    // A nonempty text from finishTypedDate is the refusal shown for a typed date.
    if (const QString typed = m_fields.datePicker()->finishTypedDate(); !typed.isEmpty())
        return fail(typed, datePicker(), false, busy);
    const Refusals refused = refusals();
    if (datePicker()->date() > QDate::currentDate())
        return fail(refused.futureDate, datePicker(), false, busy);
    if (m_fields.text(City).isEmpty())
        return fail(refused.noCity, m_fields.box(City), false, busy);
    const QString scoreText = m_fields.text(Score);
    if (scoreText.isEmpty())
        return fail(refused.noScore, m_fields.box(Score), false, busy);
    const std::optional<float> score = LocaleFormats::readNumber(scoreText);
    if (!score)
        return fail(refused.scoreNotANumber, m_fields.box(Score), true, busy);
    // The negated test also refuses a score that is not a number; a timed event needs a time above
    // zero.
    if (time()->isChecked() && !(*score > 0))
        return fail(messages.noTime, m_fields.box(Score), true, busy);
    const QString prize = m_fields.text(CashPrize);
    const std::optional<qint64> cents = LocaleFormats::readCentsRounded(prize);
    // An empty prize is allowed and counts as no amount.
    if (!prize.isEmpty() && !cents)
        return fail(refused.prizeNotMoney, m_fields.box(CashPrize), true, busy);
    // The limit holds both ways, for example 50 cents over kMostPrizeCents or below its negative
    // is refused.
    if (cents && (*cents > kMostPrizeCents || *cents < -kMostPrizeCents))
        return fail(refused.prizeTooLarge, m_fields.box(CashPrize), true, busy);
    return true;
}

ScoreFields::Values ScoreFields::values() const
{
    Values values;
    // Indexed by the score column constants, as the list below reads them.
    const QStringList boxes = m_fields.storedTexts();
    const bool pointsEvent = points()->isChecked();
    values.strText = {contestants()->currentText(),
                      eventTypes()->currentText(),
                      boxes.at(City),
                      boxes.at(RoughStock),
                      boxes.at(Placement),
                      boxes.at(OtherAward),
                      boxes.at(Horse),
                      boxes.at(Partner),
                      boxes.at(Notes),
                      pointsEvent ? kPoints : kTime};
    values.contestantID = m_contestantID;
    // Only the score of the picked kind is set; an unreadable score becomes 0, though validate
    // refuses one first.
    const float score = LocaleFormats::readNumber(boxes.at(Score)).value_or(0);
    (pointsEvent ? values.pointScore : values.timeScore) = score;
    // An empty prize stores 0 cents.
    values.awardCents = LocaleFormats::readCentsRounded(boxes.at(CashPrize)).value_or(0);
    // Stored at midnight of the picked day.
    values.date = QDateTime(datePicker()->date(), QTime(0, 0));
    return values;
}

void ScoreFields::selectEntryOrShow(QComboBox* list, const QString& text)
{
    // Exact, case-sensitive match; with none the list has no entry picked and shows the text as
    // typed.
    const int entry = list->findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive);
    list->setCurrentIndex(entry);
    if (entry < 0)
        list->setEditText(text);
}

void ScoreFields::loadRow(const RecordListModel& scores, int row)
{
    // A contestant renamed or removed since keeps its stored name as the list's text.
    selectEntryOrShow(contestants(), scores.text(row, ContestantColumn));
    // Kept so that validate reuses the stored identifier while the list still shows this name.
    m_loadedContestant = LoadedContestant{contestants()->currentText(), scores.text(row, ContestantIDColumn)};
    selectEntryOrShow(eventTypes(), scores.text(row, EventColumn));

    const QVariant date = scores.value(row, DateColumn);
    // A stored date-time gives its day; any other value is read as text in the short date format.
    QDate day = date.typeId() == QMetaType::QDateTime ? date.toDateTime().date() : QDate();
    if (!day.isValid())
        day = QDate::fromString(scores.text(row, DateColumn), ShownDate::shortFormat());
    // A text that is no date leaves today's date in the picker.
    datePicker()->setDate(day.isValid() ? day : QDate::currentDate());

    m_fields.showWhole(City, scores.text(row, CityColumn));
    // Any type text other than the points text loads as a timed event.
    const bool pointsEvent = scores.text(row, TypeColumn) == kPoints;
    m_fields.showWhole(Score, numberText(scores.value(row, pointsEvent ? PointsColumn : TimeColumn)));
    (pointsEvent ? points() : time())->setChecked(true);

    m_fields.showWhole(RoughStock, scores.text(row, RoughStockColumn));
    m_fields.showWhole(Placement, scores.text(row, PlaceColumn));
    const QVariant amount = scores.value(row, AmountColumn);
    bool isNumber = false;
    const double money = amount.toDouble(&isNumber);
    // To the cent, as the reports count it: a prize stored before cents were kept shows what saving it stores.
    if (isNumber && !amount.isNull() && std::fabs(money) <= static_cast<double>(kMostPrizeCents) / 100.0)
        showPrize(std::llround(money * 100.0));
    else
        m_fields.showWhole(CashPrize, amount.isNull() ? QString()
                                      : isNumber      ? LocaleFormats::currency(money)
                                                      : amount.toString());
    m_fields.showWhole(OtherAward, scores.text(row, AwardColumn));
    m_fields.showWhole(Horse, scores.text(row, HorseColumn));
    m_fields.showWhole(Partner, scores.text(row, PartnerColumn));
    m_fields.showWhole(Notes, scores.text(row, NotesColumn));
}

void ScoreFields::fillFromEntry(const QString& contestantID, const QString& contestant, const QString& eventType,
                                const QDate& date, const QString& city, const QString& horse, const QString& partner)
{
    // The book's own spelling of the contestant when it still has them, else the name the entry kept.
    const int listed = contestants()->findData(contestantID);
    if (listed >= 0)
        contestants()->setCurrentIndex(listed);
    else
        selectEntryOrShow(contestants(), contestant);
    m_loadedContestant = LoadedContestant{contestants()->currentText(), contestantID};
    selectEntryOrShow(eventTypes(), eventType);
    // An invalid date leaves today in the picker.
    datePicker()->setDate(date.isValid() ? date : QDate::currentDate());
    m_fields.showWhole(City, city);
    m_fields.showWhole(Horse, horse);
    m_fields.showWhole(Partner, partner);
}

void ScoreFields::showPrize(qint64 cents)
{
    // The amount is shown in the currency form from whole cents.
    m_fields.showWhole(CashPrize, LocaleFormats::currencyCents(cents));
}
