/*
 * Joins the money form's shared controls to its field table and keeps them in step. The
 * constructor adds the score link, rate and purpose boxes to the table's grid, reads the book's
 * distance unit and mileage rates once, and connects the signals. A category change
 * (applyCategory) switches mileage mode on or off; distance and rate edits recompute the amount
 * (workOutAmount); date changes reset the rate (followDate); city changes refresh the purpose
 * (followPurpose). Three flags decide when these reactions run: m_loading, m_rateFollowsDate and
 * m_purposeTyped. validate() must run before values(), because only validate() sets
 * m_contestantID.
 */
#include "MoneyFields.h"

#include "BuddyLabel.h"
#include "BusyCursor.h"
#include "DateBox.h"
#include "FieldChecks.h"
#include "FieldTable.h"
#include "FormMessages.h"
#include "LocaleFormats.h"
#include "ModGlobal.h"
#include "NotesBox.h"
#include "RecordListModel.h"
#include "ShownDate.h"
#include "_rodeo.h"

#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

#include <algorithm>

namespace {
// Column numbers in the entries model that loadRow reads. Column 0 holds the money entry's own ID.
enum MoneyColumn {
    ContestantColumn = 1,
    DateColumn = 2,
    CategoryColumn = 3,
    AmountColumn = 4,
    MilesColumn = 5,
    CityColumn = 6,
    ScoreColumn = 7,
    NotesColumn = 8,
    ContestantIDColumn = 9,
    RateColumn = 10,
    PurposeColumn = 11,
    UnitColumn = 12,
};

// Entry fees are paid before the rodeo, but not more than a season ahead.
constexpr int kDaysAhead = 366;
// The most an entry's amount may be. validate() checks it against both a worked-out mileage amount
// and a typed amount.
constexpr qint64 kMostCents = _rodeo::kMostCents;
// The most a rate of Tools > Options can be, $1,000.00 a mile or km, in tenths of a cent.
constexpr qint64 kMostRate = MileageRates::kMostTenthCents;
// Used three times: as the purpose box's maximum length, to cut the default purpose, and in
// validate's check.
constexpr int kPurposeLength = 100;

// Kilometres give "km" and any other unit gives "mile", for the rate message in validate().
QString unitWord(DistanceUnit::Unit unit)
{
    return unit == DistanceUnit::Unit::Kilometres ? QStringLiteral("km") : QStringLiteral("mile");
}
} // namespace

const QString MoneyFields::kMileage = QStringLiteral("Mileage");

MoneyFields::MoneyFields(FieldTable& fields, QWidget* form)
    : QObject(form), m_fields(fields), m_form(form), m_scoreLinkLabel(new QLabel(form)), m_rate(new QLineEdit(form)),
      m_purpose(new QLineEdit(form))
{
    m_scoreLinkLabel->setObjectName(QStringLiteral("lblScoreLink"));
    m_scoreLinkLabel->setVisible(false);
    // The score link sits on a new bottom row of the grid and spans every column (column span -1).
    m_fields.layout()->addWidget(m_scoreLinkLabel, m_fields.layout()->rowCount(), 0, 1, -1);
    // The rate per unit beside the distance, so that an entry shows the rate its amount was worked out at.
    m_rate->setObjectName(QStringLiteral("txtRate"));
    // Eight characters are enough for the largest rate written plainly, "1000.000", which is
    // kMostRate.
    m_rate->setMaxLength(8);
    m_rate->setAlignment(Qt::AlignRight);
    m_rateLabel = BuddyLabel::make(QStringLiteral(" Rate per mile"), m_rate, form);
    m_rateLabel->setObjectName(QStringLiteral("lblRate"));
    QLineEdit* miles = m_fields.box(Miles);
    // Finds the grid cell of box, then puts the label one column to its right and the control two
    // columns to its right on the same row. Tab moves from the box to the control.
    const auto besideBox = [this](QWidget* box, QLabel* label, QWidget* control) {
        int row = 0;
        int column = 0;
        int rowSpan = 0;
        int columnSpan = 0;
        m_fields.layout()->getItemPosition(m_fields.layout()->indexOf(box), &row, &column, &rowSpan, &columnSpan);
        m_fields.layout()->addWidget(label, row, column + 1, Qt::AlignRight);
        m_fields.layout()->addWidget(control, row, column + 2);
        QWidget::setTabOrder(box, control);
    };
    besideBox(miles, m_rateLabel, m_rate);
    // The trip's business purpose, for the mileage log, beside the place it was for.
    m_purpose->setObjectName(QStringLiteral("txtPurpose"));
    m_purpose->setMaxLength(kPurposeLength);
    m_purpose->setToolTip(QStringLiteral(" Business purpose of the trip, for the mileage log, such as Rodeo: "
                                         "Cheyenne, WY "));
    QLabel* purposeLabel = BuddyLabel::make(QStringLiteral(" Purpose"), m_purpose, form);
    purposeLabel->setObjectName(QStringLiteral("lblPurpose"));
    besideBox(m_fields.box(City), purposeLabel, m_purpose);
    datePicker()->setMinimumDate(QDate(100, 1, 1));
    datePicker()->setDisplayFormat(ShownDate::shortFormat());
    // Both the unit and the rates are read only here, so new entries use the values in force when
    // the form was built. A null objRodeo gives null record sets.
    const RecordSetPtr settings = objRodeo ? objRodeo->LoadSettings() : nullptr;
    m_bookUnit = DistanceUnit::fromSettings(settings);
    m_rates = MileageRates::fromRecordSet(objRodeo ? objRodeo->LoadMileageRates() : nullptr);
    CloseRecordset();
    showUnit(m_bookUnit);
    // Picking from the list drops the given contestant, so validate() finds the contestant by the
    // name shown.
    connect(contestants(), &QComboBox::activated, this, [this] { m_givenContestant.reset(); });
    // Also fires when code changes the category (reset, loadRow, fillCategories). loadRow's
    // m_loading flag keeps a stored entry's rate and amount from being recomputed.
    connect(categories(), &QComboBox::currentTextChanged, this, &MoneyFields::applyCategory);
    // Only the user's own edits work the amount out again; a stored entry put into the boxes keeps its amount.
    connect(miles, &QLineEdit::textEdited, this, &MoneyFields::workOutAmount);
    // Once the user types a rate, date changes no longer replace it.
    connect(m_rate, &QLineEdit::textEdited, this, [this] {
        m_rateFollowsDate = false;
        workOutAmount();
    });
    // Also fires for setDate calls from code, so followDate checks m_loading itself.
    connect(datePicker(), &QDateEdit::dateChanged, this, &MoneyFields::followDate);
    // Clearing the box, or leaving only spaces, lets the purpose follow the place again.
    connect(m_purpose, &QLineEdit::textEdited, this,
            [this](const QString& text) { m_purposeTyped = !text.trimmed().isEmpty(); });
    // textChanged, unlike textEdited, also fires for showWhole, so a city filled in by code
    // updates the purpose too.
    connect(m_fields.box(City), &QLineEdit::textChanged, this, &MoneyFields::followPurpose);
}

void MoneyFields::showUnit(DistanceUnit::Unit unit)
{
    m_unit = unit;
    const bool km = unit == DistanceUnit::Unit::Kilometres;
    const QString distance = km ? QStringLiteral("Kilometres") : QStringLiteral("Miles");
    // The "7 digits" in the message matches validate's limit of 9999999.
    m_fields.relabel(Miles, QStringLiteral(" %1 (mileage only)").arg(distance),
                     QStringLiteral(" %1 driven, for mileage entries ").arg(distance),
                     QStringLiteral("%1 can't be longer than 7 digits! ").arg(distance));
    const QString ratePer = DistanceUnit::ratePer(unit);
    m_rateLabel->setText(QLatin1Char(' ') + ratePer);
    m_rate->setAccessibleName(ratePer);
    m_rate->setToolTip(QStringLiteral(" %1 the mileage amount is worked out at ").arg(ratePer));
}

QComboBox* MoneyFields::contestants() const
{
    // Index 0 of the field table's lists is the contestant list and index 1 is the category list.
    return m_fields.list(0);
}

QComboBox* MoneyFields::categories() const
{
    return m_fields.list(1);
}

QDateEdit* MoneyFields::datePicker() const
{
    return m_fields.datePicker();
}

void MoneyFields::fillContestants()
{
    FieldChecks::fillContestants(contestants());
}

// Clearing and rebuilding the list changes the current text, which runs applyCategory. The list
// ends with no category chosen. Each item's data is its Kind.
void MoneyFields::fillCategories()
{
    categories()->clear();
    rsData = objRodeo ? objRodeo->LoadMoneyCategories() : nullptr;
    if (rsData) {
        // In the book's own order: costs first, then income.
        for (rsData->moveFirst(); !rsData->isEOF(); rsData->moveNext())
            categories()->addItem(rsData->field(QStringLiteral("Category")).toString(),
                                  rsData->field(QStringLiteral("Kind")).toString());
    }
    CloseRecordset();
    categories()->setCurrentIndex(-1);
}

// The flags are reset before applyCategory is called here. The explicit call is needed because the
// category signal does not fire when the category was already empty.
void MoneyFields::reset()
{
    m_fields.clear();
    contestants()->setCurrentIndex(contestants()->count() > 0 ? 0 : -1);
    categories()->setCurrentIndex(-1);
    datePicker()->setDate(QDate::currentDate());
    m_givenContestant.reset();
    m_scoreID.clear();
    m_scoreLinkLabel->clear();
    m_scoreLinkLabel->setVisible(false);
    m_rate->clear();
    m_rateFollowsDate = true;
    m_scoreCity.clear();
    m_loadedID.clear();
    m_entryRodeo.reset();
    m_purpose->clear();
    m_purposeTyped = false;
    // A loaded entry may have switched the form to its own unit, so a new entry goes back to the
    // book's unit.
    showUnit(m_bookUnit);
    applyCategory();
}

// The contestant and date are not touched. The city is saved before clear() and shown again
// afterwards.
void MoneyFields::startNext()
{
    const QString city = m_fields.text(City);
    m_fields.clear();
    m_fields.showWhole(City, city);
    categories()->setCurrentIndex(-1);
    m_scoreID.clear();
    m_scoreLinkLabel->clear();
    m_scoreLinkLabel->setVisible(false);
    m_rate->clear();
    m_rateFollowsDate = true;
    m_scoreCity.clear();
    m_purpose->clear();
    m_purposeTyped = false;
    applyCategory();
}

void MoneyFields::fillFromScore(const QString& scoreID, const QString& contestantID, const QString& contestant,
                                const QDate& date, const QString& city)
{
    // The contestant is looked up by ID in the item data. If it is not in the list, the score's
    // name is shown as typed text.
    const int entry = contestants()->findData(contestantID);
    if (entry >= 0) {
        contestants()->setCurrentIndex(entry);
    } else {
        contestants()->setCurrentIndex(-1);
        contestants()->setEditText(contestant);
    }
    // Stores the text shown together with the ID, so validate() uses this ID for as long as the
    // name is left unchanged.
    m_givenContestant = qMakePair(contestants()->currentText(), contestantID);
    datePicker()->setDate(date.isValid() ? date : QDate::currentDate());
    m_scoreID = scoreID;
    m_scoreCity = city;
    m_fields.showWhole(City, city);
    m_scoreLinkLabel->setText(QStringLiteral(" Paid for score: %1").arg(scoreID));
    m_scoreLinkLabel->setVisible(!scoreID.isEmpty());
    // With a score ID set, defaultPurpose uses m_scoreCity rather than the city box.
    followPurpose();
}

bool MoneyFields::isMileage() const
{
    return categories()->currentText() == kMileage;
}

void MoneyFields::applyCategory()
{
    QLineEdit* amount = m_fields.box(Amount);
    QLineEdit* miles = m_fields.box(Miles);
    const bool mileage = isMileage();
    // A read-only amount means it was worked out for mileage, so it is cleared when leaving
    // mileage. A typed amount stays when switching between two non-mileage categories.
    const bool wasReadOnly = amount->isReadOnly();
    amount->setReadOnly(mileage);
    miles->setEnabled(mileage);
    m_rate->setEnabled(mileage);
    m_purpose->setEnabled(mileage);
    if (!mileage) {
        if (wasReadOnly)
            amount->clear();
        if (!miles->text().isEmpty())
            miles->clear();
        m_rate->clear();
        m_purpose->clear();
        m_purposeTyped = false;
        return;
    }
    // While loading, loadRow sets the stored rate itself and keeps the stored amount.
    if (m_loading)
        return;
    // A rate the user typed is kept, unless the box is empty.
    if (m_rateFollowsDate || m_rate->text().isEmpty())
        showRateInForce();
    followPurpose();
    workOutAmount();
}

void MoneyFields::followDate()
{
    if (m_loading || !isMileage() || !m_rateFollowsDate)
        return;
    showRateInForce();
    workOutAmount();
}

void MoneyFields::showRateInForce()
{
    m_rate->setText(LocaleFormats::fixedText(m_rates.rateOn(datePicker()->date()), 3));
}

// Computed the first time it is needed. The empty value is stored before the search, so finding no
// match also counts as done until loadRow clears it. Every row and each of the three link columns
// is checked, and a later match replaces an earlier one. A link column missing from the entries is
// skipped.
QString MoneyFields::entryRodeo()
{
    if (m_loadedID.isEmpty())
        return {};
    if (!m_entryRodeo) {
        m_entryRodeo = QString();
        const RecordSetPtr entries = objRodeo ? objRodeo->LoadEntries() : nullptr;
        for (int row = 0; entries && row < entries->rowCount(); ++row) {
            for (const char* link : {"FeeMoneyID", "FineMoneyID", "RefundMoneyID"}) {
                const int column = entries->columnIndex(QLatin1String(link));
                if (column >= 0 && entries->value(row, column).toString() == m_loadedID)
                    m_entryRodeo = entries->value(row, entries->columnIndex(QStringLiteral("Rodeo"))).toString();
            }
        }
    }
    return *m_entryRodeo;
}

// The entry's rodeo comes first. If there is none, the score's city is used for an entry linked to
// a score, and otherwise the city box. For example, a city of " Cheyenne, WY " gives "Rodeo:
// Cheyenne, WY". If every source is empty, the result is empty.
QString MoneyFields::defaultPurpose()
{
    QString place = entryRodeo().trimmed();
    if (place.isEmpty())
        place = (m_scoreID.isEmpty() ? m_fields.text(City) : m_scoreCity).trimmed();
    return place.isEmpty() ? QString() : QStringLiteral("Rodeo: ") + place;
}

void MoneyFields::followPurpose()
{
    if (m_loading || m_purposeTyped || !isMileage())
        return;
    // Cut to the box's maximum length, so that validate never rejects a default purpose.
    m_purpose->setText(defaultPurpose().left(kPurposeLength));
}

void MoneyFields::workOutAmount()
{
    if (!isMileage())
        return;
    bool ok = false;
    // The distance is read as a plain integer, without the locale's grouping. Surrounding spaces
    // are ignored.
    const qint64 count = m_fields.box(Miles)->text().trimmed().toLongLong(&ok);
    // Read in tenths of a cent, for example "0.655" becomes 655. More than three decimals fails to
    // read and so empties the amount.
    const std::optional<qint64> rate = LocaleFormats::readFixed(m_rate->text(), 3);
    // If the distance, the rate or the rate's range fails, the amount box is emptied rather than
    // left with an old amount.
    m_fields.box(Amount)->setText(ok && count > 0 && rate && *rate > 0 && *rate <= kMostRate
                                      ? LocaleFormats::currencyCents(SeasonCalendar::mileageCents(count, *rate))
                                      : QString());
}

int MoneyFields::namedContestant() const
{
    return FieldChecks::namedItem(contestants());
}

bool MoneyFields::fail(const QString& message, QWidget* focus, BusyCursor* busy)
{
    return FieldChecks::refuse(m_form, message, focus, busy);
}

bool MoneyFields::validate(BusyCursor* busy)
{
    // A given contestant still shown keeps its ID, even when that name is not in the list.
    if (m_givenContestant && contestants()->currentText() == m_givenContestant->first) {
        m_contestantID = m_givenContestant->second;
    } else {
        const int entry = namedContestant();
        if (entry < 0)
            return fail(QStringLiteral("Select a contestant! "), contestants(), busy);
        contestants()->setCurrentIndex(entry);
        m_givenContestant.reset();
        m_contestantID = contestants()->itemData(entry).toString();
    }
    // A non-empty text means the date typed could not be completed; the text is the message shown.
    if (const QString typed = m_fields.datePicker()->finishTypedDate(); !typed.isEmpty())
        return fail(typed, datePicker(), busy);
    const QDate date = datePicker()->date();
    // Accepts dates up to kDaysAhead (366) days after today.
    if (!date.isValid() || date > QDate::currentDate().addDays(kDaysAhead))
        return fail(QStringLiteral("The date can't be more than a year ahead! "), datePicker(), busy);
    const QString category = categories()->currentText();
    // Text typed into the category box counts only when it exactly matches a list item, case
    // included.
    if (category.isEmpty() || categories()->findText(category, Qt::MatchExactly | Qt::MatchCaseSensitive) < 0)
        return fail(QStringLiteral("Select a category from the list! "), categories(), busy);
    if (isMileage()) {
        bool ok = false;
        const qint64 miles = m_fields.text(Miles).toLongLong(&ok);
        if (!ok || miles <= 0 || miles > 9999999)
            return fail(QStringLiteral("Enter the %1 driven as a whole number greater than 0! ")
                            .arg(m_unit == DistanceUnit::Unit::Kilometres ? QStringLiteral("kilometres")
                                                                          : QStringLiteral("miles")),
                        m_fields.box(Miles), busy);
        const std::optional<qint64> rate = LocaleFormats::readFixed(m_rate->text(), 3);
        if (!rate || *rate <= 0 || *rate > kMostRate)
            return fail(QStringLiteral("Enter the rate per %1 as an amount, such as 0.70! ").arg(unitWord(m_unit)),
                        m_rate, busy);
        // Each part is within its limit here, but together they can still give an amount over
        // kMostCents.
        if (SeasonCalendar::mileageCents(miles, *rate) > kMostCents)
            return fail(QStringLiteral("Amount can't be more than %1! ").arg(LocaleFormats::currencyCents(kMostCents)),
                        m_fields.box(Miles), busy);
        // Checks the trimmed text, the same text values() stores.
        if (m_purpose->text().trimmed().size() > kPurposeLength)
            return fail(QStringLiteral("Purpose can't be longer than %1 characters! ").arg(kPurposeLength), m_purpose,
                        busy);
    } else {
        // readCents accepts at most two decimals, so "1.005" fails here as not a money value.
        const std::optional<qint64> cents = LocaleFormats::readCents(m_fields.text(Amount));
        if (!cents || *cents <= 0)
            return fail(QStringLiteral("Enter the amount as a money value greater than 0! "), m_fields.box(Amount),
                        busy);
        if (*cents > kMostCents)
            return fail(QStringLiteral("Amount can't be more than %1! ").arg(LocaleFormats::currencyCents(kMostCents)),
                        m_fields.box(Amount), busy);
    }
    // Fixed limits of 35 characters for the city and 250 for the notes.
    if (m_fields.text(City).size() > 35)
        return fail(QStringLiteral("City / Rodeo can't be longer than 35 characters! "), m_fields.box(City), busy);
    if (m_fields.text(Notes).size() > 250)
        return fail(QStringLiteral("Notes can't be longer than 250 characters! "), m_fields.textControl(Notes), busy);
    return true;
}

MoneyFields::Values MoneyFields::values() const
{
    Values values;
    const QStringList boxes = m_fields.storedTexts();
    values.strText = {contestants()->currentText(), categories()->currentText(), boxes.at(City), m_scoreID,
                      boxes.at(Notes)};
    values.contestantID = m_contestantID;
    values.date = QDateTime(datePicker()->date(), QTime(0, 0));
    if (isMileage()) {
        // validate() has already limited this to 9999999, which fits in an int.
        values.miles = boxes.at(Miles).toInt();
        values.rateTenthCents = static_cast<qint32>(LocaleFormats::readFixed(m_rate->text(), 3).value_or(0));
        // As shown: the stored amount of an entry whose miles and rate were left alone, else worked out anew.
        values.amountCents = LocaleFormats::readCents(boxes.at(Amount))
                                 .value_or(SeasonCalendar::mileageCents(values.miles, values.rateTenthCents));
        values.purpose = m_purpose->text().trimmed();
        values.distanceUnit = DistanceUnit::code(m_unit);
    } else {
        values.amountCents = LocaleFormats::readCents(boxes.at(Amount)).value_or(0);
    }
    return values;
}

void MoneyFields::loadRow(const RecordListModel& entries, int row)
{
    // Stops the category, date and city signals below from recomputing the rate, amount or
    // purpose. m_rateFollowsDate is cleared so that a later date change keeps this rate.
    m_loading = true;
    m_rateFollowsDate = false;
    m_loadedID = entries.text(row, 0);
    // A different entry is loaded, so the cached rodeo is dropped.
    m_entryRodeo.reset();
    // The entry keeps the unit it was saved in; one without (not mileage, or from before units) takes the book's.
    const QString unit = entries.text(row, UnitColumn);
    showUnit(unit.isEmpty() ? m_bookUnit : DistanceUnit::fromCode(unit));
    const QString contestant = entries.text(row, ContestantColumn);
    const int entry = contestants()->findText(contestant, Qt::MatchExactly | Qt::MatchCaseSensitive);
    contestants()->setCurrentIndex(entry);
    // A name not in the list is shown as typed text with no item chosen. The stored ID in
    // m_givenContestant still identifies the contestant.
    if (entry < 0)
        contestants()->setEditText(contestant);
    m_givenContestant = qMakePair(contestants()->currentText(), entries.text(row, ContestantIDColumn));

    const QString category = entries.text(row, CategoryColumn);
    const int categoryEntry = categories()->findText(category, Qt::MatchExactly | Qt::MatchCaseSensitive);
    categories()->setCurrentIndex(categoryEntry);
    if (categoryEntry < 0)
        categories()->setEditText(category);

    const QVariant date = entries.value(row, DateColumn);
    // Only a date stored as a date-time is used; anything else shows today.
    const QDate day = date.typeId() == QMetaType::QDateTime ? date.toDateTime().date() : QDate();
    datePicker()->setDate(day.isValid() ? day : QDate::currentDate());

    m_fields.showWhole(Miles, entries.text(row, MilesColumn));
    const QVariant cents = entries.value(row, AmountColumn);
    // A null amount shows an empty box instead of $0.00.
    m_fields.showWhole(Amount, cents.isNull() ? QString() : LocaleFormats::currencyCents(cents.toLongLong()));
    // True or false according to the stored category, which was set above.
    if (isMileage()) {
        // The entry's own rate; one stored without a rate shows the one in force on its date, used only when the
        // distance changes.
        const qint64 rate = entries.value(row, RateColumn).toLongLong();
        if (rate > 0)
            m_rate->setText(LocaleFormats::fixedText(rate, 3));
        else
            showRateInForce();
    }
    m_fields.showWhole(City, entries.text(row, CityColumn));
    m_fields.showWhole(Notes, entries.text(row, NotesColumn));
    m_scoreID = entries.text(row, ScoreColumn);
    // A stored score link's city is the entry's own.
    m_scoreCity = entries.text(row, CityColumn);
    m_scoreLinkLabel->setText(QStringLiteral(" Paid for score: %1").arg(m_scoreID));
    m_scoreLinkLabel->setVisible(!m_scoreID.isEmpty());
    m_purpose->setText(entries.text(row, PurposeColumn));
    // A stored purpose counts as typed, so following the place does not overwrite it.
    m_purposeTyped = !m_purpose->text().isEmpty();
    // Cleared before followPurpose, which would otherwise return at once.
    m_loading = false;
    // An old mileage entry without a purpose is offered the default one.
    followPurpose();
}
