/*
 * Holds the dated mileage rates in a sorted two-column QTableWidget, edited through
 * MileageRateDelegate. setRates loads rows from parallel lists, pairing each date with a rate in
 * tenths of a cent shown with three decimals. It always sets the first row's date to the earliest
 * date and locks it; rows() reads the table back as shown. addRate and removeCurrentRate add and
 * drop rows, with row 0 never removed. Edits to row 0's rate are signalled through
 * firstRateEdited, except while setFirstRateText is making them.
 */
#include "MileageRatesTable.h"

#include "LocaleFormats.h"
#include "MileageRateDelegate.h"
#include "MileageRates.h"

#include <QHeaderView>
#include <QScrollBar>
#include <QSignalBlocker>

#include <algorithm>

namespace {
// A rate in tenths of a cent has three decimals in dollars: 655 tenths of a cent is 0.655.
constexpr int kRateDecimals = 3;
} // namespace

MileageRatesTable::MileageRatesTable(QWidget* parent) : QTableWidget(0, 2, parent)
{
    setObjectName(QStringLiteral("tblMileageRates"));
    setHorizontalHeaderLabels({QStringLiteral("From"), QStringLiteral("Rate per mile")});
    verticalHeader()->hide();
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    // AnyKeyPressed lets typing on a selected cell open its editor straight away.
    setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                    QAbstractItemView::AnyKeyPressed | QAbstractItemView::SelectedClicked);
    // With tab navigation off, Tab moves focus out of the table rather than from cell to cell.
    setTabKeyNavigation(false);
    setItemDelegate(new MileageRateDelegate(this));
    setToolTip(QStringLiteral(" The mileage rates: each holds from its date to the day before the next one; the "
                              "first is the default rate, from the earliest date "));
    // The rows stay in date order as dates are typed; a row moves to its place with its editor and the cursor.
    setSortingEnabled(true);
    sortByColumn(MileageRateDelegate::kDateColumn, Qt::AscendingOrder);
    // Header clicks cannot re-sort, so ascending date stays the only order.
    horizontalHeader()->setSectionsClickable(false);
    horizontalHeader()->setSortIndicatorShown(false);
    showWholeHeadings();
    connect(this, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* item) {
        // m_settingFirstRate is raised only inside setFirstRateText, so only edits made in the
        // table itself are signalled.
        if (!m_settingFirstRate && item->row() == 0 && item->column() == MileageRateDelegate::kRateColumn)
            emit firstRateEdited(item->text());
    });
}

QDate MileageRatesTable::earliestDate()
{
    return MileageRates::earliestDate();
}

void MileageRatesTable::showWholeHeadings()
{
    // The columns share the table's width, neither narrower than the wider heading.
    QHeaderView* headings = horizontalHeader();
    // The widest hint wins over the header's own minimum. Hints of 40 and 90 give both columns a
    // 90-wide minimum, and the table a minimum of 180 plus both frames and room for the vertical
    // scroll bar.
    int widest = headings->minimumSectionSize();
    for (int column = 0; column < headings->count(); ++column)
        widest = std::max(widest, headings->sectionSizeHint(column));
    headings->setMinimumSectionSize(widest);
    headings->setSectionResizeMode(QHeaderView::Stretch);
    setMinimumWidth(widest * headings->count() + 2 * frameWidth() + verticalScrollBar()->sizeHint().width());
}

void MileageRatesTable::showEvent(QShowEvent* event)
{
    QTableWidget::showEvent(event);
    // The headings' sizes are known once the table has its style.
    showWholeHeadings();
}

void MileageRatesTable::appendRow(const QDate& from, const QString& rateText)
{
    // Sorting moves a row as soon as its date is set, so the row is filled with sorting off.
    setSortingEnabled(false);
    const int row = rowCount();
    insertRow(row);
    auto* date = new QTableWidgetItem;
    // The date is stored as a QDate under the edit role, so the delegate edits and shows it as a
    // date.
    date->setData(Qt::EditRole, from);
    auto* rate = new QTableWidgetItem(rateText);
    rate->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    if (from == earliestDate()) {
        // Locking the default row's date keeps it at the earliest date, where setRates and addRate
        // expect it.
        date->setFlags(date->flags() & ~Qt::ItemIsEditable);
        date->setToolTip(QStringLiteral(" The default rate holds from the earliest date, until the next rate "));
    }
    setItem(row, MileageRateDelegate::kDateColumn, date);
    setItem(row, MileageRateDelegate::kRateColumn, rate);
    // Turning sorting back on re-sorts by date, so the new row need not stay last; addRate finds
    // it again by its date.
    setSortingEnabled(true);
}

void MileageRatesTable::setRates(const QList<QDate>& fromDates, const QList<int>& tenthCents)
{
    // Extra entries in the longer list are ignored: 3 dates and 2 rates give 2 rows. The first row
    // takes earliestDate whatever fromDates holds, and an empty load still gets a blank default
    // row.
    setRowCount(0);
    for (qsizetype at = 0; at < fromDates.size() && at < tenthCents.size(); ++at)
        appendRow(at == 0 ? earliestDate() : fromDates.at(at),
                  LocaleFormats::fixedText(tenthCents.at(at), kRateDecimals));
    if (rowCount() == 0)
        appendRow(earliestDate(), QString());
}

QList<MileageRatesTable::Row> MileageRatesTable::rows() const
{
    QList<Row> found;
    for (int row = 0; row < rowCount(); ++row) {
        const QTableWidgetItem* date = item(row, MileageRateDelegate::kDateColumn);
        const QTableWidgetItem* rate = item(row, MileageRateDelegate::kRateColumn);
        const QVariant value = date ? date->data(Qt::EditRole) : QVariant();
        Row shown;
        // A cell holding refused typed text has no QDate, so from stays empty while dateText keeps
        // the text.
        if (value.typeId() == QMetaType::QDate && value.toDate().isValid())
            shown.from = value.toDate();
        shown.dateText = MileageRateDelegate::dateText(value);
        shown.rateText = rate ? rate->text().trimmed() : QString();
        found.append(shown);
    }
    return found;
}

void MileageRatesTable::setRateHeading(const QString& heading)
{
    horizontalHeaderItem(MileageRateDelegate::kRateColumn)->setText(heading);
    showWholeHeadings();
}

QString MileageRatesTable::firstRateText() const
{
    const QTableWidgetItem* rate = item(0, MileageRateDelegate::kRateColumn);
    return rate ? rate->text() : QString();
}

void MileageRatesTable::setFirstRateText(const QString& text)
{
    QTableWidgetItem* rate = item(0, MileageRateDelegate::kRateColumn);
    // With no first row, or an unchanged text, nothing is set, so itemChanged is not raised.
    if (!rate || rate->text() == text)
        return;
    m_settingFirstRate = true;
    rate->setText(text);
    m_settingFirstRate = false;
}

int MileageRatesTable::rowOfDate(const QDate& date) const
{
    // Rows with typed text have no date and never match; -1 means no row has the date.
    const QList<Row> shown = rows();
    for (int row = 0; row < shown.size(); ++row) {
        if (shown.at(row).from == date)
            return row;
    }
    return -1;
}

void MileageRatesTable::addRate()
{
    QDate latest = earliestDate();
    QString latestRate = firstRateText();
    for (const Row& row : rows()) {
        // Starting from row 0's rate, the row with the latest date gives its rate to the new row.
        // With ">=", the later of two equal dates wins. Rows at 0.655 and a later 0.700 seed the
        // new row with 0.700.
        if (row.from && *row.from >= latest) {
            latest = *row.from;
            latestRate = row.rateText;
        }
    }
    QDate from = QDate::currentDate();
    // When today already has a row, the new one takes the day after the later of today and the
    // latest date, which is past every dated row.
    if (rowOfDate(from) >= 0)
        from = std::max(from, latest).addDays(1);
    appendRow(from, latestRate);
    // The row is looked up again because sorting has moved it to its date's place.
    const int row = rowOfDate(from);
    setFocus(Qt::OtherFocusReason);
    setCurrentCell(row, MileageRateDelegate::kDateColumn);
    // Focus and the current cell move first, so the date editor opens in the new row with the
    // keyboard in it.
    editItem(item(row, MileageRateDelegate::kDateColumn));
}

void MileageRatesTable::removeCurrentRate()
{
    const int row = currentRow();
    // currentRow is -1 with no current cell, and row 0 holds the default rate, so neither removes
    // anything.
    if (row <= 0)
        return;
    removeRow(row);
    // The cursor moves to the row that took the removed one's place, or to the new last row;
    // column 0 is used when no column is current.
    setCurrentCell(std::min(row, rowCount() - 1), currentColumn() < 0 ? 0 : currentColumn());
}
