#include "MoneyFields.h"

#include "BusyCursor.h"
#include "DateBox.h"
#include "FieldTable.h"
#include "FormMessages.h"
#include "LocaleFormats.h"
#include "ModGlobal.h"
#include "NotesBox.h"
#include "RecordListModel.h"

#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

#include <algorithm>

namespace {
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
};

// Entry fees are paid before the rodeo, but not more than a season ahead.
constexpr int kDaysAhead = 366;
constexpr qint64 kMostCents = 99999999999LL;
} // namespace

const QString MoneyFields::kMileage = QStringLiteral("Mileage");

MoneyFields::MoneyFields(FieldTable& fields, QWidget* form)
    : QObject(form), m_fields(fields), m_form(form), m_scoreLinkLabel(new QLabel(form))
{
    m_scoreLinkLabel->setObjectName(QStringLiteral("lblScoreLink"));
    m_scoreLinkLabel->setVisible(false);
    m_fields.layout()->addWidget(m_scoreLinkLabel, m_fields.layout()->rowCount(), 0, 1, -1);
    datePicker()->setMinimumDate(QDate(100, 1, 1));
    datePicker()->setDisplayFormat(LocaleFormats::shortDateFormat());
    m_calendar = SeasonCalendar::fromSettings(objRodeo ? objRodeo->LoadSettings() : nullptr);
    connect(contestants(), &QComboBox::activated, this, [this] { m_givenContestant.reset(); });
    connect(categories(), &QComboBox::currentTextChanged, this, &MoneyFields::showWorkedOutAmount);
    connect(m_fields.box(Miles), &QLineEdit::textChanged, this, &MoneyFields::showWorkedOutAmount);
    connect(datePicker(), &QDateEdit::dateChanged, this, &MoneyFields::showWorkedOutAmount);
}

QComboBox* MoneyFields::contestants() const
{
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
    BusyCursor busy;
    QList<QPair<QString, QString>> entries;
    rsData = objRodeo ? objRodeo->LoadContestants() : nullptr;
    if (rsData) {
        for (rsData->moveFirst(); !rsData->isEOF(); rsData->moveNext())
            entries.append({rsData->field(QStringLiteral("Contestant")).toString(),
                            rsData->field(QStringLiteral("ContestantID")).toString()});
    }
    CloseRecordset();
    std::stable_sort(entries.begin(), entries.end(), [](const auto& left, const auto& right) {
        return QString::compare(left.first, right.first, Qt::CaseInsensitive) < 0;
    });
    contestants()->clear();
    for (const auto& entry : entries)
        contestants()->addItem(entry.first, entry.second);
    contestants()->setCurrentIndex(contestants()->count() > 0 ? 0 : -1);
}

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
    showWorkedOutAmount();
}

void MoneyFields::fillFromScore(const QString& scoreID, const QString& contestantID, const QString& contestant,
                                const QDate& date, const QString& city)
{
    const int entry = contestants()->findData(contestantID);
    if (entry >= 0) {
        contestants()->setCurrentIndex(entry);
    } else {
        contestants()->setCurrentIndex(-1);
        contestants()->setEditText(contestant);
    }
    m_givenContestant = qMakePair(contestants()->currentText(), contestantID);
    datePicker()->setDate(date.isValid() ? date : QDate::currentDate());
    m_fields.showWhole(City, city);
    m_scoreID = scoreID;
    m_scoreLinkLabel->setText(QStringLiteral(" Paid for score: %1").arg(scoreID));
    m_scoreLinkLabel->setVisible(!scoreID.isEmpty());
}

bool MoneyFields::isMileage() const
{
    return categories()->currentText() == kMileage;
}

void MoneyFields::showWorkedOutAmount()
{
    QLineEdit* amount = m_fields.box(Amount);
    QLineEdit* miles = m_fields.box(Miles);
    const bool mileage = isMileage();
    const bool wasReadOnly = amount->isReadOnly();
    amount->setReadOnly(mileage);
    miles->setEnabled(mileage);
    if (!mileage) {
        if (wasReadOnly)
            amount->clear();
        if (!miles->text().isEmpty())
            miles->clear();
        return;
    }
    bool ok = false;
    const qint64 count = miles->text().trimmed().toLongLong(&ok);
    const int rate = m_calendar.rate(m_calendar.seasonOf(datePicker()->date()));
    amount->setText(ok && count > 0 ? LocaleFormats::currencyCents(SeasonCalendar::mileageCents(count, rate))
                                    : QString());
}

int MoneyFields::namedContestant() const
{
    const QString typed = contestants()->currentText().trimmed();
    if (typed.isEmpty())
        return -1;
    const int current = contestants()->currentIndex();
    if (current >= 0 && contestants()->itemText(current) == typed)
        return current;
    const int exact = contestants()->findText(typed, Qt::MatchExactly | Qt::MatchCaseSensitive);
    return exact >= 0 ? exact : contestants()->findText(typed, Qt::MatchFixedString);
}

bool MoneyFields::fail(const QString& message, QWidget* focus, BusyCursor* busy)
{
    if (busy)
        busy->restore();
    FormMessages::error(m_form, message);
    focus->setFocus(Qt::OtherFocusReason);
    if (auto* box = qobject_cast<QLineEdit*>(focus))
        box->selectAll();
    return false;
}

bool MoneyFields::validate(BusyCursor* busy)
{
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
    if (const QString typed = m_fields.datePicker()->finishTypedDate(); !typed.isEmpty())
        return fail(typed, datePicker(), busy);
    const QDate date = datePicker()->date();
    if (!date.isValid() || date > QDate::currentDate().addDays(kDaysAhead))
        return fail(QStringLiteral("The date can't be more than a year ahead! "), datePicker(), busy);
    const QString category = categories()->currentText();
    if (category.isEmpty() || categories()->findText(category, Qt::MatchExactly | Qt::MatchCaseSensitive) < 0)
        return fail(QStringLiteral("Select a category from the list! "), categories(), busy);
    if (isMileage()) {
        bool ok = false;
        const qint64 miles = m_fields.text(Miles).toLongLong(&ok);
        if (!ok || miles <= 0 || miles > 9999999)
            return fail(QStringLiteral("Enter the miles driven as a whole number greater than 0! "),
                        m_fields.box(Miles), busy);
    } else {
        const std::optional<qint64> cents = LocaleFormats::readCents(m_fields.text(Amount));
        if (!cents || *cents <= 0 || *cents > kMostCents)
            return fail(QStringLiteral("Enter the amount as a money value greater than 0! "), m_fields.box(Amount),
                        busy);
    }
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
        values.miles = boxes.at(Miles).toInt();
        values.rateTenthCents = m_calendar.rate(m_calendar.seasonOf(datePicker()->date()));
        values.amountCents = SeasonCalendar::mileageCents(values.miles, values.rateTenthCents);
    } else {
        values.amountCents = LocaleFormats::readCents(boxes.at(Amount)).value_or(0);
    }
    return values;
}

void MoneyFields::loadRow(const RecordListModel& entries, int row)
{
    const QString contestant = entries.text(row, ContestantColumn);
    const int entry = contestants()->findText(contestant, Qt::MatchExactly | Qt::MatchCaseSensitive);
    contestants()->setCurrentIndex(entry);
    if (entry < 0)
        contestants()->setEditText(contestant);
    m_givenContestant = qMakePair(contestants()->currentText(), entries.text(row, ContestantIDColumn));

    const QString category = entries.text(row, CategoryColumn);
    const int categoryEntry = categories()->findText(category, Qt::MatchExactly | Qt::MatchCaseSensitive);
    categories()->setCurrentIndex(categoryEntry);
    if (categoryEntry < 0)
        categories()->setEditText(category);

    const QVariant date = entries.value(row, DateColumn);
    const QDate day = date.typeId() == QMetaType::QDateTime ? date.toDateTime().date() : QDate();
    datePicker()->setDate(day.isValid() ? day : QDate::currentDate());

    m_fields.showWhole(Miles, entries.text(row, MilesColumn));
    if (!isMileage()) {
        const QVariant cents = entries.value(row, AmountColumn);
        m_fields.showWhole(Amount, cents.isNull() ? QString() : LocaleFormats::currencyCents(cents.toLongLong()));
    }
    m_fields.showWhole(City, entries.text(row, CityColumn));
    m_fields.showWhole(Notes, entries.text(row, NotesColumn));
    m_scoreID = entries.text(row, ScoreColumn);
    m_scoreLinkLabel->setText(QStringLiteral(" Paid for score: %1").arg(m_scoreID));
    m_scoreLinkLabel->setVisible(!m_scoreID.isEmpty());
    showWorkedOutAmount();
}
