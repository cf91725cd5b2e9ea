/*
 * Builds the Options dialog, fills it from the book's stored settings, mileage rates and money
 * categories, and writes them back on OK. load copies every stored setting into two parallel
 * lists. save merges the calendar, distance unit and tax choices into copies of those lists with
 * setSetting, then writes the whole list, so settings the dialog does not show go back unchanged.
 * The default-rate box and the first row of the rates table mirror each other through two
 * connections. save runs checkedRates first, which reports only the first problem and moves focus
 * to it, and nothing is stored until every row passes.
 */
#include "frmOptions.h"

#include "BookVocabulary.h"
#include "BuddyLabel.h"
#include "LocaleFormats.h"
#include "MessageBox.h"
#include "MileageRateDelegate.h"
#include "MileageRates.h"
#include "MileageRatesTable.h"
#include "ModGlobal.h"
#include "ProgramInfo.h"
#include "ShownDate.h"
#include "TaxForms.h"
#include "TaxLinesTable.h"

#include <QComboBox>
#include <QDate>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {
// Rates are typed per unit of distance with up to three decimals and kept in tenths of a cent.
constexpr int kRateDecimals = 3;
// Same scale as a rate read with kRateDecimals: "0.70" is read as 700, which is tenths of a cent.
constexpr qint64 kMostRate = MileageRates::kMostTenthCents;

// The word used in refusal messages; any unit other than Kilometres reads as "mile".
QString unitWord(DistanceUnit::Unit unit)
{
    return unit == DistanceUnit::Unit::Kilometres ? QStringLiteral("km") : QStringLiteral("mile");
}

// Keeps names and values parallel: the first entry with the name gets the new value, otherwise the
// pair is appended at the end.
void setSetting(const QString& name, const QString& value, QStringList* names, QStringList* values)
{
    const qsizetype at = names->indexOf(name);
    if (at < 0) {
        names->append(name);
        values->append(value);
    } else {
        (*values)[at] = value;
    }
}
} // namespace

// The controls are made first and wired in layOut before load runs, so the connections are live
// while load sets the controls.
frmOptions::frmOptions(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmOptions"));
    setWindowTitle(QStringLiteral("Options"));
    setModal(true);

    m_seasonStart = new QComboBox(this);
    m_seasonStart->setObjectName(QStringLiteral("cboSeasonStart"));
    // Month names are always English; each item's data is the month 1 to 12, so index = month - 1
    // in load.
    const QLocale english(QLocale::English, QLocale::UnitedStates);
    for (int month = 1; month <= 12; ++month)
        m_seasonStart->addItem(english.standaloneMonthName(month), month);
    m_mileageRate = new QLineEdit(this);
    m_mileageRate->setObjectName(QStringLiteral("txtMileageRate"));
    m_mileageRate->setMaxLength(12);
    m_mileageRate->setToolTip(QStringLiteral(" The default mileage rate: the first of the rates by date "));
    m_mileageRates = new MileageRatesTable(this);

    m_distance = new QComboBox(this);
    m_distance->setObjectName(QStringLiteral("cboDistance"));
    for (const DistanceUnit::Unit unit : {DistanceUnit::Unit::Miles, DistanceUnit::Unit::Kilometres})
        m_distance->addItem(DistanceUnit::name(unit), static_cast<int>(unit));
    m_distance->setToolTip(QStringLiteral(" The unit new mileage entries are typed in, and their rate per unit; "
                                          "an entry keeps the unit it was saved in "));

    m_vehicleCosts = new QComboBox(this);
    m_vehicleCosts->setObjectName(QStringLiteral("cboVehicleCosts"));
    m_vehicleCosts->addItem(QStringLiteral("Standard mileage rate"),
                            static_cast<int>(SeasonCalendar::VehicleCosts::StandardMileageRate));
    m_vehicleCosts->addItem(QStringLiteral("Actual costs"),
                            static_cast<int>(SeasonCalendar::VehicleCosts::ActualCosts));
    m_vehicleCosts->setToolTip(QStringLiteral(" What the net counts for the vehicle: the mileage deduction, or the "
                                              "fuel and the vehicle's other costs; the other is shown as a memo "));

    m_taxForm = new QComboBox(this);
    m_taxForm->setObjectName(QStringLiteral("cboTaxForm"));
    for (const TaxForms::Form form : TaxForms::forms())
        m_taxForm->addItem(TaxForms::formName(form), static_cast<int>(form));
    m_taxForm->setToolTip(QStringLiteral(" The tax return form the Tax Summary lays the figures out for "));
    m_taxLines = new TaxLinesTable(this);

    layOut();
    load();
    m_seasonStart->setFocus();
}

void frmOptions::layOut()
{
    auto* addRate = new QPushButton(QStringLiteral("&Add Rate"), this);
    addRate->setObjectName(QStringLiteral("cmdAddRate"));
    auto* removeRate = new QPushButton(QStringLiteral("&Remove Rate"), this);
    removeRate->setObjectName(QStringLiteral("cmdRemoveRate"));
    auto* ok = new QPushButton(QStringLiteral("&OK"), this);
    ok->setObjectName(QStringLiteral("cmdOK"));
    auto* cancel = new QPushButton(QStringLiteral("&Cancel"), this);
    cancel->setObjectName(QStringLiteral("cmdCancel"));

    // Two column pairs: the season and mileage controls in columns 0–1, the tax form and its lines
    // in columns 2–3, with the OK/Cancel row across all four.
    auto* grid = new QGridLayout(this);
    grid->addWidget(BuddyLabel::make(QStringLiteral("&Season starts in:"), m_seasonStart, this), 0, 0);
    grid->addWidget(m_seasonStart, 0, 1);
    grid->addWidget(BuddyLabel::make(QStringLiteral("&Mileage rate:"), m_mileageRate, this), 1, 0);
    grid->addWidget(m_mileageRate, 1, 1);
    grid->addWidget(BuddyLabel::make(QStringLiteral("Mileage rates &by date:"), m_mileageRates, this), 2, 0,
                    Qt::AlignTop);
    grid->addWidget(m_mileageRates, 2, 1);
    auto* rateButtons = new QHBoxLayout;
    rateButtons->addWidget(addRate);
    rateButtons->addWidget(removeRate);
    rateButtons->addStretch();
    grid->addLayout(rateButtons, 3, 1);
    grid->addWidget(BuddyLabel::make(QStringLiteral("&Distance:"), m_distance, this), 4, 0);
    grid->addWidget(m_distance, 4, 1);
    grid->addWidget(BuddyLabel::make(QStringLiteral("&Vehicle costs:"), m_vehicleCosts, this), 5, 0);
    grid->addWidget(m_vehicleCosts, 5, 1);
    grid->addWidget(BuddyLabel::make(QStringLiteral("&Tax form:"), m_taxForm, this), 0, 2);
    grid->addWidget(m_taxForm, 0, 3);
    grid->addWidget(BuddyLabel::make(QStringLiteral("Tax &lines:"), m_taxLines, this), 1, 2, Qt::AlignTop);
    // The tax lines table spans rows 1 to 5, beside the whole mileage block.
    grid->addWidget(m_taxLines, 1, 3, 5, 1);
    grid->setColumnMinimumWidth(2, 24);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    grid->addLayout(buttons, 6, 0, 1, 4);

    // Tab order is set explicitly because the controls are not created in grid order.
    setTabOrder(m_seasonStart, m_mileageRate);
    setTabOrder(m_mileageRate, m_mileageRates);
    setTabOrder(m_mileageRates, addRate);
    setTabOrder(addRate, removeRate);
    setTabOrder(removeRate, m_distance);
    setTabOrder(m_distance, m_vehicleCosts);
    setTabOrder(m_vehicleCosts, m_taxForm);
    setTabOrder(m_taxForm, m_taxLines);
    setTabOrder(m_taxLines, ok);
    setTabOrder(ok, cancel);

    connect(addRate, &QPushButton::clicked, m_mileageRates, &MileageRatesTable::addRate);
    connect(removeRate, &QPushButton::clicked, m_mileageRates, &MileageRatesTable::removeCurrentRate);
    // The box and the table's first row are the same default rate.
    connect(m_mileageRate, &QLineEdit::textChanged, m_mileageRates, &MileageRatesTable::setFirstRateText);
    // Edits to the table's first row come back into the box, so either place can change the
    // default rate.
    connect(m_mileageRates, &MileageRatesTable::firstRateEdited, m_mileageRate, &QLineEdit::setText);
    connect(m_distance, &QComboBox::currentIndexChanged, this, &frmOptions::showUnit);
    connect(m_taxForm, &QComboBox::currentIndexChanged, this,
            [this] { m_taxLines->showForm(static_cast<TaxForms::Form>(m_taxForm->currentData().toInt())); });
    connect(ok, &QPushButton::clicked, this, &frmOptions::save);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

// Reads the book afresh on every call rather than taking values from an open dialog; with no open
// book the settings are null.
SeasonCalendar frmOptions::currentCalendar()
{
    RecordSetPtr settings = objRodeo ? objRodeo->LoadSettings() : nullptr;
    return SeasonCalendar::fromSettings(settings);
}

// Builds a two-column Name/Value record set, row by row as name, value pairs. Every row with the
// given name takes the new value; if there is none, the pair is added as the last row. Example:
// names [A, T] with values [x, y], called with (T, z), gives the cells A, x, T, z.
RecordSetPtr frmOptions::settingsWith(const QString& name, const QString& value) const
{
    std::vector<QVariant> cells;
    bool given = false;
    for (qsizetype at = 0; at < m_settingNames.size(); ++at) {
        const bool replaced = m_settingNames.at(at) == name;
        given = given || replaced;
        cells.emplace_back(m_settingNames.at(at));
        cells.emplace_back(replaced ? value : m_settingValues.at(at));
    }
    if (!given) {
        cells.emplace_back(name);
        cells.emplace_back(value);
    }
    return std::make_shared<RecordSet>(QStringList{QStringLiteral("Name"), QStringLiteral("Value")}, std::move(cells));
}

// With no book, the settings are null: the loop is skipped, the lists stay empty and the calendar
// is read from null.
void frmOptions::load()
{
    const RecordSetPtr settings = objRodeo ? objRodeo->LoadSettings() : nullptr;
    for (int row = 0; settings && row < settings->rowCount(); ++row) {
        m_settingNames.append(settings->value(row, 0).toString());
        m_settingValues.append(settings->value(row, 1).toString());
    }
    const SeasonCalendar calendar = SeasonCalendar::fromSettings(settings);
    // Kept only so save can pass them back into the calendar unchanged.
    m_seasonRates = calendar.seasonRates();
    m_seasonStart->setCurrentIndex(calendar.startMonth() - 1);
    m_vehicleCosts->setCurrentIndex(m_vehicleCosts->findData(static_cast<int>(calendar.vehicleCosts())));
    m_distance->setCurrentIndex(m_distance->findData(static_cast<int>(DistanceUnit::fromSettings(settings))));
    // Called directly because setCurrentIndex emits no signal when the index is already the one
    // chosen, so the connection alone would leave the rate heading unset.
    showUnit();
    loadRates(calendar);
    // Must come before the tax form index is set, because that change runs the lambda, which shows
    // lines from the choices loaded here.
    loadTaxLines();
    m_taxForm->setCurrentIndex(m_taxForm->findData(static_cast<int>(TaxForms::fromSettings(settings).form)));
    // Called for the same reason as showUnit above: an unchanged index sends no signal.
    m_taxLines->showForm(static_cast<TaxForms::Form>(m_taxForm->currentData().toInt()));
}

// An empty or missing stored list becomes one row from the table's earliest date at the calendar's
// default rate, so the table always has a first row for the box to mirror.
void frmOptions::loadRates(const SeasonCalendar& calendar)
{
    QList<QDate> fromDates;
    QList<int> tenthCents;
    const RecordSetPtr stored = objRodeo ? objRodeo->LoadMileageRates() : nullptr;
    if (stored) {
        const MileageRates rates = MileageRates::fromRecordSet(stored);
        for (const MileageRate& rate : rates.rates()) {
            fromDates.append(rate.from);
            tenthCents.append(rate.tenthCents);
        }
    }
    if (fromDates.isEmpty()) {
        fromDates.append(MileageRatesTable::earliestDate());
        tenthCents.append(calendar.defaultRate());
    }
    m_mileageRates->setRates(fromDates, tenthCents);
    // The box takes its text from the table, so both show the rate in the same format.
    m_mileageRate->setText(m_mileageRates->firstRateText());
}

// A category counts as income only when its Kind is exactly "Income". With no book open, the
// vocabulary's default categories are used.
void frmOptions::loadTaxLines()
{
    QList<TaxLinesTable::Category> categories;
    const RecordSetPtr stored = objRodeo ? objRodeo->LoadMoneyCategories() : nullptr;
    if (stored) {
        for (stored->moveFirst(); !stored->isEOF(); stored->moveNext())
            categories.append({stored->field(QStringLiteral("Category")).toString(),
                               stored->field(QStringLiteral("Kind")).toString() == QLatin1String("Income")});
    } else {
        for (const BookVocabulary::Category& category : BookVocabulary::moneyCategories())
            categories.append({category.name, category.kind == QLatin1String("Income")});
    }
    // Each form's choice as stored, read as if that form were the one chosen.
    QMap<TaxForms::Form, TaxForms::Choice> choices;
    // TaxForms::fromSettings reads the choice of the form named in kTaxForm, so substituting each
    // form name in turn gives every form its own stored lines. Switching forms in the dialog then
    // shows that form's lines.
    for (const TaxForms::Form form : TaxForms::forms())
        choices.insert(form, TaxForms::fromSettings(settingsWith(BookVocabulary::kTaxForm, TaxForms::formName(form))));
    m_taxLines->setChoices(categories, choices);
}

DistanceUnit::Unit frmOptions::shownUnit() const
{
    // Each item's data holds the enum's int value.
    return static_cast<DistanceUnit::Unit>(m_distance->currentData().toInt());
}

void frmOptions::showUnit()
{
    m_mileageRates->setRateHeading(DistanceUnit::ratePer(shownUnit()));
}

bool frmOptions::fail(const QString& message, QWidget* focus)
{
    // Always returns false, so a check can end with return fail(...). A line edit also gets its
    // text selected, so retyping replaces it.
    MessageBox::show(message, ProgramInfo::title(), MessageBox::Icon::Error, MessageBox::Buttons::Ok,
                     MessageBox::Answer::Ok, this);
    focus->setFocus(Qt::OtherFocusReason);
    if (auto* box = qobject_cast<QLineEdit*>(focus))
        box->selectAll();
    return false;
}

bool frmOptions::failInTable(const QString& message, int row, int column)
{
    // The bad cell is made current before the table takes focus, so the cursor lands on it.
    m_mileageRates->setCurrentCell(row, column);
    return fail(message, m_mileageRates);
}

std::optional<qint32> frmOptions::readRate(const QString& text, QString* refusal) const
{
    const QString per = unitWord(shownUnit());
    // Fixed-point read with three decimals: "0.70" gives 700 and "1.5" gives 1500. Unreadable,
    // zero and negative values all give the same refusal.
    const std::optional<qint64> rate = LocaleFormats::readFixed(text, kRateDecimals);
    if (!rate || *rate <= 0) {
        *refusal = QStringLiteral("Enter the mileage rate per %1 as an amount, such as 0.70! ").arg(per);
        return std::nullopt;
    }
    if (*rate > kMostRate) {
        *refusal = QStringLiteral("The mileage rate can't be more than %1 per %2! ")
                       .arg(LocaleFormats::currencyCents(kMostRate / 10), per);
        return std::nullopt;
    }
    return static_cast<qint32>(*rate);
}

bool frmOptions::checkedRates(QList<QDate>* fromDates, QList<qint32>* tenthCents)
{
    QString refusal;
    // The first row's rate is taken from the box, not the table. A bad box fails before any row is
    // checked.
    const std::optional<qint32> firstRate = readRate(m_mileageRate->text(), &refusal);
    if (!firstRate)
        return fail(refusal, m_mileageRate);
    const QList<MileageRatesTable::Row> rows = m_mileageRates->rows();
    QHash<QDate, int> rowOfDate;
    for (int row = 0; row < rows.size(); ++row) {
        const MileageRatesTable::Row& shown = rows.at(row);
        if (!shown.from) {
            // Only an example for the message: July 1 of the current year in the short date
            // format.
            const QDate example(QDate::currentDate().year(), 7, 1);
            return failInTable(QStringLiteral("%1 is not a date! Enter the date the rate holds from, such as %2. ")
                                   .arg(shown.dateText, ShownDate::shortText(example)),
                               row, MileageRateDelegate::kDateColumn);
        }
        // Each date may appear once; rowOfDate records the dates already seen in this pass.
        if (rowOfDate.contains(*shown.from)) {
            return failInTable(QStringLiteral("There are two rates from %1! Give each rate a date of its own. ")
                                   .arg(ShownDate::shortText(*shown.from)),
                               row, MileageRateDelegate::kDateColumn);
        }
        rowOfDate.insert(*shown.from, row);
        // Row 0 reuses the box's rate, since the box and that row are the same default.
        const std::optional<qint32> rate = row == 0 ? firstRate : readRate(shown.rateText, &refusal);
        if (!rate)
            return failInTable(refusal, row, MileageRateDelegate::kRateColumn);
        fromDates->append(*shown.from);
        tenthCents->append(*rate);
    }
    return true;
}

void frmOptions::save()
{
    QList<QDate> fromDates;
    QList<qint32> tenthCents;
    if (!checkedRates(&fromDates, &tenthCents))
        return;
    // The default rate is the first row's rate. The season rates loaded earlier are passed through
    // as they were.
    const SeasonCalendar calendar(m_seasonStart->currentData().toInt(), tenthCents.first(), m_seasonRates,
                                  static_cast<SeasonCalendar::VehicleCosts>(m_vehicleCosts->currentData().toInt()));
    QStringList names = m_settingNames;
    QStringList values = m_settingValues;
    const QStringList calendarNames = calendar.settingNames();
    const QStringList calendarValues = calendar.settingValues();
    // Calendar settings overwrite stored entries of the same name; new ones are appended.
    for (qsizetype at = 0; at < calendarNames.size(); ++at)
        setSetting(calendarNames.at(at), calendarValues.at(at), &names, &values);
    setSetting(BookVocabulary::kDistanceUnit, DistanceUnit::name(shownUnit()), &names, &values);
    // The tax form and its lines are written into the same name and value lists.
    TaxForms::toSettings(m_taxLines->choice(), &names, &values);

    // The rates first: a refused list leaves the book as it was.
    if (!objRodeo || !objRodeo->SaveMileageRates(fromDates, tenthCents) || !objRodeo->SaveSettings(names, values)) {
        MessageBox::show(QStringLiteral("Options NOT Saved "), ProgramInfo::title(), MessageBox::Icon::Error,
                         MessageBox::Buttons::Ok, MessageBox::Answer::Ok, this);
        return;
    }
    // Reached only when both the rates and the settings were stored; a failed save leaves the
    // dialog open after the message.
    accept();
}
