/*
 * Presents one or more record sets as a single table, with sets appended as they arrive. m_setEnd
 * holds each set's running end row, so the row count is its last entry and setOfRow finds a row's
 * set by binary search. Column fields are resolved once, against the first set, at every reset.
 * Two caches are built lazily: keys to rows, cleared on each append, and per-column sort keys,
 * rebuilt whenever their length no longer matches the row count.
 */
#include "RecordListModel.h"

#include "LocaleFormats.h"
#include "NameCollation.h"
#include "ShownDate.h"

#include <QDateTime>

#include <algorithm>
#include <limits>
#include <numeric>

// Every column starts with no field (-1), so cells read empty until setRecords resolves them.
RecordListModel::RecordListModel(QList<Column> columns, QObject* parent)
    : QAbstractTableModel(parent), m_columns(std::move(columns)), m_fieldIndex(m_columns.size(), -1),
      m_sortKeys(m_columns.size())
{
}

void RecordListModel::setRecords(RecordSetPtr records)
{
    beginResetModel();
    m_records.clear();
    m_setEnd.clear();
    if (records) {
        m_setEnd.push_back(records->rowCount());
        m_records.push_back(std::move(records));
    }
    m_rowOfKey.clear();
    for (int column = 0; column < m_columns.size(); ++column) {
        // Field positions come from the first set only; every later appended set is read with
        // these same positions.
        m_fieldIndex[column] = m_records.empty() ? -1 : m_records.front()->columnIndex(m_columns.at(column).field);
        m_sortKeys[column] = {};
    }
    endResetModel();
}

void RecordListModel::appendRecords(RecordSetPtr records)
{
    if (!records)
        return;
    // The first set after an empty model goes through a reset, so that the column fields get
    // resolved.
    if (m_records.empty()) {
        setRecords(std::move(records));
        return;
    }
    const int rows = records->rowCount();
    // An empty set inserts nothing, since beginInsertRows needs at least one row.
    if (rows == 0)
        return;
    const int first = rowCount();
    beginInsertRows(QModelIndex(), first, first + rows - 1);
    m_setEnd.push_back(first + rows);
    m_records.push_back(std::move(records));
    // Sort keys are not cleared here; their length stops matching the new row count, so sortKeys
    // rebuilds them.
    m_rowOfKey.clear();
    endInsertRows();
}

const RecordSet& RecordListModel::setOfRow(int& row) const
{
    if (m_records.size() == 1)
        return *m_records.front();
    // With ends {200, 16584}, row 200 finds the second end, becomes row 0 of set 1; row 199 stays
    // in set 0. The row is rewritten through the reference.
    const auto end = std::upper_bound(m_setEnd.cbegin(), m_setEnd.cend(), row);
    const auto set = static_cast<size_t>(end - m_setEnd.cbegin());
    if (set > 0)
        row -= m_setEnd[set - 1];
    return *m_records[set];
}

QVariant RecordListModel::value(int row, int column) const
{
    return cell(row, column);
}

const QVariant& RecordListModel::cell(int row, int column) const
{
    // A static empty value, so the returned reference stays valid after the call.
    static const QVariant kNoValue;
    if (row < 0 || row >= rowCount() || column < 0 || column >= m_columns.size())
        return kNoValue;
    const int field = m_fieldIndex.at(column);
    // -1 means the column's field is absent from the sets, so the cell reads empty.
    if (field < 0)
        return kNoValue;
    const RecordSet& records = setOfRow(row);
    return records.value(row, field);
}

QString RecordListModel::text(int row, int column) const
{
    const QVariant cell = value(row, column);
    return cell.isNull() ? QString() : cell.toString();
}

int RecordListModel::rowOfKey(const QString& key) const
{
    if (m_rowOfKey.isEmpty() && rowCount() > 0) {
        m_rowOfKey.reserve(rowCount());
        // The first row wins when a key repeats.
        for (int row = rowCount() - 1; row >= 0; --row)
            m_rowOfKey.insert(this->key(row), row);
    }
    return m_rowOfKey.value(key, -1);
}

QString RecordListModel::displayText(const QVariant& value, Format format)
{
    if (value.isNull())
        return {};
    switch (format) {
    case Format::ShortDate:
        // Only a QDateTime is shown as a short date; any other type falls through to plain text
        // below.
        if (value.typeId() == QMetaType::QDateTime)
            return ShownDate::shortText(value.toDateTime().date());
        break;
    case Format::Number:
    case Format::Currency: {
        bool ok = false;
        const double number = value.toDouble(&ok);
        if (ok)
            return format == Format::Number ? LocaleFormats::number(number) : LocaleFormats::currency(number);
        break;
    }
    case Format::Cents: {
        bool ok = false;
        const qint64 cents = value.toLongLong(&ok);
        if (ok)
            return LocaleFormats::currencyCents(cents);
        break;
    }
    case Format::TenthCents: {
        bool ok = false;
        const qint64 rate = value.toLongLong(&ok);
        if (ok)
            return LocaleFormats::fixedText(rate, 3);
        break;
    }
    case Format::Text:
        break;
    }
    // Text columns and values that failed their conversion are shown as their plain string.
    return value.toString();
}

// Dates by their wall-clock reading (every stored moment is local time), numbers as they are; a cell that holds
// no such value sorts first.
double RecordListModel::sortValue(const QVariant& value, Format format) const
{
    // Minus infinity lies below every real value, so empty or unconvertible cells come first in an
    // ascending sort.
    constexpr double kNoValue = -std::numeric_limits<double>::infinity();
    if (value.isNull())
        return kNoValue;
    if (format == Format::ShortDate) {
        if (value.typeId() != QMetaType::QDateTime)
            return kNoValue;
        const QDateTime moment = value.toDateTime();
        // Milliseconds of the day stay below 86,400,000, so a later day always outranks an earlier
        // one; noon adds 43,200,000.
        return static_cast<double>(moment.date().toJulianDay()) * 86400000.0 + moment.time().msecsSinceStartOfDay();
    }
    bool ok = false;
    const double number = value.toDouble(&ok);
    return ok ? number : kNoValue;
}

// Texts sort by their rank among the column's distinct texts in name order (see NameCollation): a record book
// repeats its names, event types and cities, so ranking the distinct texts once is far quicker than comparing
// texts at every step of a sort.
const std::vector<double>& RecordListModel::sortKeys(int column) const
{
    const int rows = rowCount();
    // Read without detaching: this runs for every comparison of a sort.
    if (const std::vector<double>& made = std::as_const(m_sortKeys)[column]; static_cast<int>(made.size()) == rows)
        return made;
    // Reached only when the cached keys are missing or their length differs from the current row
    // count.
    std::vector<double>& keys = m_sortKeys[column];
    keys.resize(static_cast<size_t>(rows));
    const Format format = m_columns.at(column).format;
    if (format != Format::Text) {
        for (int row = 0; row < rows; ++row)
            keys[static_cast<size_t>(row)] = sortValue(value(row, column), format);
        return keys;
    }
    constexpr double kNoValue = -std::numeric_limits<double>::infinity();
    QHash<QString, int> distinctIndex;
    QStringList distinct;
    // -1 marks a null cell, which takes no place among the distinct texts.
    std::vector<int> textOfRow(static_cast<size_t>(rows), -1);
    for (int row = 0; row < rows; ++row) {
        const QVariant cell = value(row, column);
        if (cell.isNull())
            continue;
        const QString text = cell.toString();
        auto found = distinctIndex.constFind(text);
        if (found == distinctIndex.cend()) {
            // Each new text gets the next position in distinct; repeated texts share that one
            // entry.
            found = distinctIndex.insert(text, static_cast<int>(distinct.size()));
            distinct.append(text);
        }
        textOfRow[static_cast<size_t>(row)] = *found;
    }
    // If "Reno", "Boise", "Reno" rank Boise 0 and Reno 1, the three rows get keys 1, 0, 1.
    const std::vector<int> rank = NameCollation().ranks(distinct);
    for (int row = 0; row < rows; ++row) {
        const int text = textOfRow[static_cast<size_t>(row)];
        keys[static_cast<size_t>(row)] = text < 0 ? kNoValue : static_cast<double>(rank[static_cast<size_t>(text)]);
    }
    return keys;
}

bool RecordListModel::lessThan(int leftRow, int rightRow, int column) const
{
    // An unknown column never reports less, so it leaves the order as it is.
    if (column < 0 || column >= m_columns.size())
        return false;
    const std::vector<double>& keys = sortKeys(column);
    return keys[static_cast<size_t>(leftRow)] < keys[static_cast<size_t>(rightRow)];
}

int RecordListModel::rowCount(const QModelIndex& parent) const
{
    // Child indexes and an empty model both have no rows.
    if (parent.isValid() || m_setEnd.empty())
        return 0;
    return m_setEnd.back();
}

int RecordListModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(m_columns.size());
}

QVariant RecordListModel::data(const QModelIndex& index, int role) const
{
    // Qt asks about no item at all now and then (a combo box with none chosen, for its icon): no answer, quietly.
    if (!index.isValid() || !checkIndex(index, CheckIndexOption::IndexIsValid))
        return {};
    const Format format = m_columns.at(index.column()).format;
    switch (role) {
    case Qt::DisplayRole: {
        const QVariant cell = value(index.row(), index.column());
        if (cell.isNull())
            return {};
        return displayText(cell, format);
    }
    case Qt::TextAlignmentRole:
        // Only the money formats are right-aligned; every other column keeps the view's default
        // alignment.
        if (format == Format::Currency || format == Format::Cents || format == Format::TenthCents)
            return QVariant::fromValue(Qt::AlignRight | Qt::AlignVCenter);
        return {};
    case SortRole:
        // Text columns sort by their shown string; every other column sorts by the double from
        // sortValue.
        if (format == Format::Text)
            return displayText(value(index.row(), index.column()), format);
        return sortValue(value(index.row(), index.column()), format);
    default:
        return {};
    }
}

QVariant RecordListModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    // Only horizontal display headers within the column range are answered; everything else is an
    // empty value.
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 || section >= m_columns.size())
        return {};
    return m_columns.at(section).header;
}
