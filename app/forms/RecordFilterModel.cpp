#include "forms/RecordFilterModel.h"

#include "forms/RecordListModel.h"

#include <QByteArrayView>

#include <algorithm>

namespace {
// Separates the columns and rows of the search text; typed text never holds it.
constexpr char kSeparator = '\x1f';
} // namespace

RecordFilterModel::RecordFilterModel(RecordListModel* source, QObject* parent)
    : QAbstractProxyModel(parent), m_source(source)
{
    QAbstractProxyModel::setSourceModel(source);
    connect(source, &QAbstractItemModel::modelAboutToBeReset, this, [this] { beginResetModel(); });
    connect(source, &QAbstractItemModel::modelReset, this, [this] {
        m_searchText.clear();
        m_rowStart.clear();
        m_searchTextBuilt = false;
        if (filtering())
            applyFilter();
        endResetModel();
    });
}

void RecordFilterModel::setFilterText(const QString& text)
{
    if (text == m_filterText)
        return;
    beginResetModel();
    m_filterText = text;
    m_needle = text.toCaseFolded().toUtf8();
    m_needle.replace(kSeparator, QByteArray());
    if (filtering())
        applyFilter();
    else
        m_rows.clear();
    endResetModel();
}

void RecordFilterModel::buildSearchText()
{
    const int rows = m_source->rowCount();
    const int columns = m_source->columnCount();
    m_searchText.clear();
    m_rowStart.clear();
    m_rowStart.reserve(static_cast<size_t>(rows) + 1);
    std::vector<bool> plain;
    for (int column = 0; column < columns; ++column)
        plain.push_back(m_source->columnFormat(column) == RecordListModel::Format::Text);
    QString line;
    for (int row = 0; row < rows; ++row) {
        m_rowStart.push_back(m_searchText.size());
        line.clear();
        for (int column = 0; column < columns; ++column) {
            // What the list shows: dates, numbers and amounts in their display form.
            line += plain.at(column) ? m_source->text(row, column)
                                     : m_source->data(m_source->index(row, column)).toString();
            line += QLatin1Char(kSeparator);
        }
        m_searchText += line.toCaseFolded().toUtf8();
    }
    m_rowStart.push_back(m_searchText.size());
    m_searchTextBuilt = true;
}

// One scan of the whole text: each match names its row through the row starts, and the scan goes on at the next
// row, so a row is listed once however often it matches.
void RecordFilterModel::applyFilter()
{
    if (!m_searchTextBuilt)
        buildSearchText();
    m_rows.clear();
    const QByteArrayView text(m_searchText);
    qsizetype from = 0;
    while (from < text.size()) {
        const qsizetype found = text.indexOf(m_needle, from);
        if (found < 0)
            break;
        const auto next = std::upper_bound(m_rowStart.cbegin(), m_rowStart.cend(), found);
        const int row = static_cast<int>(next - m_rowStart.cbegin()) - 1;
        m_rows.push_back(row);
        from = next == m_rowStart.cend() ? text.size() : *next;
    }
}

int RecordFilterModel::sourceRow(int row) const
{
    if (row < 0 || row >= rowCount())
        return -1;
    return filtering() ? m_rows[static_cast<size_t>(row)] : row;
}

QModelIndex RecordFilterModel::mapToSource(const QModelIndex& proxyIndex) const
{
    if (!proxyIndex.isValid())
        return {};
    return m_source->index(sourceRow(proxyIndex.row()), proxyIndex.column());
}

QModelIndex RecordFilterModel::mapFromSource(const QModelIndex& sourceIndex) const
{
    if (!sourceIndex.isValid())
        return {};
    if (!filtering())
        return index(sourceIndex.row(), sourceIndex.column());
    const auto found = std::lower_bound(m_rows.cbegin(), m_rows.cend(), sourceIndex.row());
    if (found == m_rows.cend() || *found != sourceIndex.row())
        return {};
    return index(static_cast<int>(found - m_rows.cbegin()), sourceIndex.column());
}

QModelIndex RecordFilterModel::index(int row, int column, const QModelIndex& parent) const
{
    if (parent.isValid() || row < 0 || row >= rowCount() || column < 0 || column >= columnCount())
        return {};
    return createIndex(row, column);
}

QModelIndex RecordFilterModel::parent(const QModelIndex&) const
{
    return {};
}

int RecordFilterModel::rowCount(const QModelIndex& parent) const
{
    if (parent.isValid())
        return 0;
    return filtering() ? static_cast<int>(m_rows.size()) : m_source->rowCount();
}

int RecordFilterModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : m_source->columnCount();
}

QVariant RecordFilterModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    return m_source->headerData(section, orientation, role);
}
