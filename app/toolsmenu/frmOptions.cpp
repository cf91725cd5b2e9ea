#include "frmOptions.h"

#include "BuddyLabel.h"
#include "LocaleFormats.h"
#include "MessageBox.h"
#include "ModGlobal.h"
#include "ProgramInfo.h"

#include <QComboBox>
#include <QDate>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTableWidget>

#include <algorithm>

namespace {
// Rates are typed per mile with up to three decimals and kept in tenths of a cent.
constexpr int kRateDecimals = 3;
const QString kRateMessage = QStringLiteral("Enter the mileage rate per mile as an amount, such as 0.70! ");
} // namespace

frmOptions::frmOptions(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmOptions"));
    setWindowTitle(QStringLiteral("Options"));
    setModal(true);

    m_seasonStart = new QComboBox(this);
    m_seasonStart->setObjectName(QStringLiteral("cboSeasonStart"));
    const QLocale english(QLocale::English, QLocale::UnitedStates);
    for (int month = 1; month <= 12; ++month)
        m_seasonStart->addItem(english.standaloneMonthName(month), month);
    m_mileageRate = new QLineEdit(this);
    m_mileageRate->setObjectName(QStringLiteral("txtMileageRate"));
    m_mileageRate->setMaxLength(12);
    m_seasonRates = new QTableWidget(0, 2, this);
    m_seasonRates->setObjectName(QStringLiteral("tblSeasonRates"));
    m_seasonRates->setHorizontalHeaderLabels({QStringLiteral("Season"), QStringLiteral("Rate per mile")});
    m_seasonRates->verticalHeader()->hide();
    showWholeHeadings();
    m_seasonRates->setToolTip(QStringLiteral(" A mileage rate of its own for a season: the season, named as in the "
                                             "reports, and the rate per mile "));

    m_vehicleCosts = new QComboBox(this);
    m_vehicleCosts->setObjectName(QStringLiteral("cboVehicleCosts"));
    m_vehicleCosts->addItem(QStringLiteral("Standard mileage rate"),
                            static_cast<int>(SeasonCalendar::VehicleCosts::StandardMileageRate));
    m_vehicleCosts->addItem(QStringLiteral("Actual costs"),
                            static_cast<int>(SeasonCalendar::VehicleCosts::ActualCosts));
    m_vehicleCosts->setToolTip(QStringLiteral(" What the net counts for the vehicle: the mileage deduction, or the "
                                              "fuel and the vehicle's other costs; the other is shown as a memo "));

    auto* addRate = new QPushButton(QStringLiteral("&Add Season Rate"), this);
    addRate->setObjectName(QStringLiteral("cmdAddRate"));
    auto* removeRate = new QPushButton(QStringLiteral("&Remove Season Rate"), this);
    removeRate->setObjectName(QStringLiteral("cmdRemoveRate"));
    auto* ok = new QPushButton(QStringLiteral("&OK"), this);
    ok->setObjectName(QStringLiteral("cmdOK"));
    auto* cancel = new QPushButton(QStringLiteral("&Cancel"), this);
    cancel->setObjectName(QStringLiteral("cmdCancel"));

    auto* grid = new QGridLayout(this);
    grid->addWidget(BuddyLabel::make(QStringLiteral("&Season starts in:"), m_seasonStart, this), 0, 0);
    grid->addWidget(m_seasonStart, 0, 1);
    grid->addWidget(BuddyLabel::make(QStringLiteral("&Mileage rate:"), m_mileageRate, this), 1, 0);
    grid->addWidget(m_mileageRate, 1, 1);
    grid->addWidget(BuddyLabel::make(QStringLiteral("Mileage rates &by season:"), m_seasonRates, this), 2, 0,
                    Qt::AlignTop);
    grid->addWidget(m_seasonRates, 2, 1);
    auto* rateButtons = new QHBoxLayout;
    rateButtons->addWidget(addRate);
    rateButtons->addWidget(removeRate);
    rateButtons->addStretch();
    grid->addLayout(rateButtons, 3, 1);
    grid->addWidget(BuddyLabel::make(QStringLiteral("&Vehicle costs:"), m_vehicleCosts, this), 4, 0);
    grid->addWidget(m_vehicleCosts, 4, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    grid->addLayout(buttons, 5, 0, 1, 2);

    connect(m_seasonStart, &QComboBox::currentIndexChanged, this, &frmOptions::renameSeasons);
    connect(addRate, &QPushButton::clicked, this, &frmOptions::addSeasonRate);
    connect(removeRate, &QPushButton::clicked, this, &frmOptions::removeSeasonRate);
    connect(ok, &QPushButton::clicked, this, &frmOptions::save);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

    const SeasonCalendar calendar = currentCalendar();
    m_seasonStart->setCurrentIndex(calendar.startMonth() - 1);
    m_namedStartMonth = calendar.startMonth();
    m_mileageRate->setText(LocaleFormats::fixedText(calendar.defaultRate(), kRateDecimals));
    for (auto it = calendar.seasonRates().cbegin(); it != calendar.seasonRates().cend(); ++it) {
        const int row = m_seasonRates->rowCount();
        m_seasonRates->insertRow(row);
        m_seasonRates->setItem(row, 0, new QTableWidgetItem(calendar.name(it.key())));
        m_seasonRates->setItem(row, 1, new QTableWidgetItem(LocaleFormats::fixedText(it.value(), kRateDecimals)));
    }
    m_vehicleCosts->setCurrentIndex(m_vehicleCosts->findData(static_cast<int>(calendar.vehicleCosts())));
    m_seasonStart->setFocus();
}

SeasonCalendar frmOptions::currentCalendar()
{
    RecordSetPtr settings = objRodeo ? objRodeo->LoadSettings() : nullptr;
    return SeasonCalendar::fromSettings(settings);
}

void frmOptions::showWholeHeadings()
{
    // The columns share the table's width, neither narrower than the wider heading.
    QHeaderView* headings = m_seasonRates->horizontalHeader();
    int widest = headings->minimumSectionSize();
    for (int column = 0; column < headings->count(); ++column)
        widest = std::max(widest, headings->sectionSizeHint(column));
    headings->setMinimumSectionSize(widest);
    headings->setSectionResizeMode(QHeaderView::Stretch);
    m_seasonRates->setMinimumWidth(widest * headings->count() + 2 * m_seasonRates->frameWidth() +
                                   m_seasonRates->verticalScrollBar()->sizeHint().width());
}

SeasonCalendar frmOptions::shownCalendar() const
{
    return SeasonCalendar(m_seasonStart->currentData().toInt(), SeasonCalendar::kDefaultRateTenthCents);
}

void frmOptions::renameSeasons()
{
    // The rows name their seasons as the month picked now names them; a row that names none is left as typed.
    const SeasonCalendar named(m_namedStartMonth, SeasonCalendar::kDefaultRateTenthCents);
    const SeasonCalendar renamed = shownCalendar();
    for (int row = 0; row < m_seasonRates->rowCount(); ++row) {
        QTableWidgetItem* item = m_seasonRates->item(row, 0);
        const std::optional<int> season = item ? named.seasonNamed(item->text()) : std::nullopt;
        if (season)
            item->setText(renamed.name(*season));
    }
    m_namedStartMonth = renamed.startMonth();
}

void frmOptions::addSeasonRate()
{
    const int row = m_seasonRates->rowCount();
    m_seasonRates->insertRow(row);
    const SeasonCalendar calendar = shownCalendar();
    m_seasonRates->setItem(row, 0, new QTableWidgetItem(calendar.name(calendar.seasonOf(QDate::currentDate()))));
    m_seasonRates->setItem(row, 1, new QTableWidgetItem(m_mileageRate->text()));
    m_seasonRates->setCurrentCell(row, 1);
    m_seasonRates->setFocus();
}

void frmOptions::removeSeasonRate()
{
    const int row = m_seasonRates->currentRow();
    if (row >= 0)
        m_seasonRates->removeRow(row);
}

bool frmOptions::fail(const QString& message, int row, int column)
{
    MessageBox::show(message, ProgramInfo::title(), MessageBox::Icon::Error, MessageBox::Buttons::Ok,
                     MessageBox::Answer::Ok, this);
    if (row < 0) {
        m_mileageRate->setFocus(Qt::OtherFocusReason);
        m_mileageRate->selectAll();
    } else {
        m_seasonRates->setFocus(Qt::OtherFocusReason);
        m_seasonRates->setCurrentCell(row, column);
    }
    return false;
}

std::optional<SeasonCalendar> frmOptions::checkedCalendar()
{
    const std::optional<qint64> rate = LocaleFormats::readFixed(m_mileageRate->text(), kRateDecimals);
    if (!rate || *rate <= 0 || *rate > 1000000) {
        fail(kRateMessage);
        return std::nullopt;
    }
    QMap<int, int> seasonRates;
    const SeasonCalendar named = shownCalendar();
    for (int row = 0; row < m_seasonRates->rowCount(); ++row) {
        const QTableWidgetItem* seasonItem = m_seasonRates->item(row, 0);
        const QTableWidgetItem* rateItem = m_seasonRates->item(row, 1);
        const int year = seasonItem ? named.seasonNamed(seasonItem->text()).value_or(0) : 0;
        if (year < 1900 || year > 9998) {
            fail(QStringLiteral("Enter the season as the reports name it, such as %1! ")
                     .arg(named.name(named.seasonOf(QDate::currentDate()))),
                 row, 0);
            return std::nullopt;
        }
        if (seasonRates.contains(year)) {
            fail(QStringLiteral("That season already has a rate of its own! "), row, 0);
            return std::nullopt;
        }
        const std::optional<qint64> seasonRate =
            rateItem ? LocaleFormats::readFixed(rateItem->text(), kRateDecimals) : std::nullopt;
        if (!seasonRate || *seasonRate <= 0 || *seasonRate > 1000000) {
            fail(kRateMessage, row, 1);
            return std::nullopt;
        }
        seasonRates.insert(year, static_cast<int>(*seasonRate));
    }
    return SeasonCalendar(m_seasonStart->currentData().toInt(), static_cast<int>(*rate), seasonRates,
                          static_cast<SeasonCalendar::VehicleCosts>(m_vehicleCosts->currentData().toInt()));
}

void frmOptions::save()
{
    const std::optional<SeasonCalendar> calendar = checkedCalendar();
    if (!calendar)
        return;
    if (!objRodeo || !objRodeo->SaveSettings(calendar->settingNames(), calendar->settingValues())) {
        MessageBox::show(QStringLiteral("Options NOT Saved "), ProgramInfo::title(), MessageBox::Icon::Error,
                         MessageBox::Buttons::Ok, MessageBox::Answer::Ok, this);
        return;
    }
    accept();
}
