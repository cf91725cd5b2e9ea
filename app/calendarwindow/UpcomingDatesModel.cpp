/*
 * Serves the upcoming dates as a flat, read-only table. The constructor reorders the list once.
 * rowCount, data and headerData then read it by row and Column. text picks each cell's words,
 * which serve both display and accessible text.
 */
#include "UpcomingDatesModel.h"

#include "ShownDate.h"

#include <algorithm>
#include <utility>

// The partition is stable, so each part keeps its order: Deadline Jan 2, Performance Jan 3, Close
// Jan 5 become Deadline Jan 2, Close Jan 5, Performance Jan 3.
UpcomingDatesModel::UpcomingDatesModel(QList<EntryDate> upcoming, QObject* parent)
    : QAbstractTableModel(parent), m_dates(std::move(upcoming))
{
    // What must be done before a date comes first; the rules keep each part in date order.
    std::stable_partition(m_dates.begin(), m_dates.end(),
                          [](const EntryDate& date) { return date.kind != EntryDateKind::Performance; });
}

int UpcomingDatesModel::rowCount(const QModelIndex& parent) const
{
    // Only the invisible root has rows; any item counts as having no children, which keeps the
    // table flat.
    return parent.isValid() ? 0 : static_cast<int>(m_dates.size());
}

int UpcomingDatesModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

QString UpcomingDatesModel::whenText(const QDateTime& when)
{
    const QString day = ShownDate::shortText(when.date());
    // Midnight stands for a day without a time, so only the day is shown.
    if (when.time() == QTime(0, 0))
        return day;
    return day + QLatin1Char(' ') + ShownDate::locale().toString(when.time(), QLocale::ShortFormat);
}

QString UpcomingDatesModel::daysLeftText(qint64 daysLeft)
{
    if (daysLeft == 0)
        return QStringLiteral("today");
    if (daysLeft == 1)
        return QStringLiteral("1 day");
    return QStringLiteral("%1 days").arg(daysLeft);
}

QString UpcomingDatesModel::text(const EntryDate& date, int column) const
{
    switch (column) {
    case When:
        return whenText(date.when);
    case DaysLeft:
        return daysLeftText(date.daysLeft);
    case What:
        return EntryDeadlines::kindText(date);
    case Rodeo:
        return date.entry.rodeo;
    case Contestant:
        return date.entry.contestant;
    case EventType:
        return date.entry.eventType;
    default:
        return {};
    }
}

QVariant UpcomingDatesModel::data(const QModelIndex& index, int role) const
{
    // An index that is out of range, belongs to another model or has a parent gives an empty
    // value.
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const EntryDate& date = m_dates.at(index.row());
    // Screen readers get the same words as the screen.
    if (role == Qt::DisplayRole || role == Qt::AccessibleTextRole)
        return text(date, index.column());
    if (role == Qt::TextAlignmentRole && index.column() == DaysLeft)
        return QVariant(Qt::AlignRight | Qt::AlignVCenter);
    return {};
}

QVariant UpcomingDatesModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    // Only horizontal display headers have words; row headers and other roles get nothing.
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return {};
    switch (section) {
    case When:
        return QStringLiteral("Date");
    case DaysLeft:
        return QStringLiteral("Days left");
    case What:
        return QStringLiteral("What");
    case Rodeo:
        return QStringLiteral("Rodeo");
    case Contestant:
        return QStringLiteral("Contestant");
    case EventType:
        return QStringLiteral("Event Type");
    default:
        return {};
    }
}
