#include "RecordFilterModel.h"

#include "RecordListModel.h"

#include <QByteArrayView>

#include <QDateTime>
#include <QHash>

#include <algorithm>
#include <bit>
#include <optional>

namespace {
// Separates the columns and rows of the search text; typed text never holds it.
constexpr char kSeparator = '\x1f';

// Appends the text case-folded in UTF-8. Most texts are plain ASCII, folded here byte by byte; any other goes
// through the full Unicode folding.
void appendFolded(QByteArray& out, const QString& text)
{
    const qsizetype size = text.size();
    const QChar* characters = text.constData();
    for (qsizetype i = 0; i < size; ++i) {
        if (characters[i].unicode() >= 0x80) {
            out += text.toCaseFolded().toUtf8();
            return;
        }
    }
    const qsizetype start = out.size();
    out.resize(start + size);
    char* target = out.data() + start;
    for (qsizetype i = 0; i < size; ++i) {
        const char16_t c = characters[i].unicode();
        target[i] = static_cast<char>(c >= u'A' && c <= u'Z' ? c + (u'a' - u'A') : c);
    }
}

// The folded display texts of one column's dates, numbers and amounts. A record book repeats its dates and
// numbers, and forming them in the locale's style costs far more than looking them up. A column whose values
// hardly repeat (amounts, say) is not worth the table: after a first stretch it is formed cell by cell.
struct FoldedDisplayCache {
    RecordListModel::Format format = RecordListModel::Format::Text;
    QHash<quint64, QByteArray> textOf;
    bool caching = true;
    int lookups = 0;
    int hits = 0;

    void append(QByteArray& out, const QVariant& cell)
    {
        const std::optional<quint64> key = caching ? keyOf(cell) : std::nullopt;
        if (!key) {
            appendFolded(out, RecordListModel::displayText(cell, format));
            return;
        }
        auto found = textOf.constFind(*key);
        ++lookups;
        if (found != textOf.cend()) {
            ++hits;
            out += *found;
            return;
        }
        QByteArray text;
        appendFolded(text, RecordListModel::displayText(cell, format));
        out += text;
        textOf.insert(*key, text);
        if (lookups == kTrialLookups && hits < kTrialLookups / 2) {
            caching = false;
            textOf = {};
        }
    }

    static constexpr int kTrialLookups = 2048;

    // A key that stands for the display text: the day of a date (its time is not shown), the bits of a number.
    std::optional<quint64> keyOf(const QVariant& cell) const
    {
        switch (format) {
        case RecordListModel::Format::ShortDate:
            if (cell.typeId() == QMetaType::QDateTime)
                return static_cast<quint64>(static_cast<const QDateTime*>(cell.constData())->date().toJulianDay());
            break;
        case RecordListModel::Format::Number:
        case RecordListModel::Format::Currency:
            if (cell.typeId() == QMetaType::Double)
                return std::bit_cast<quint64>(*static_cast<const double*>(cell.constData()));
            break;
        case RecordListModel::Format::Cents:
        case RecordListModel::Format::TenthCents:
            if (cell.typeId() == QMetaType::LongLong)
                return static_cast<quint64>(*static_cast<const qlonglong*>(cell.constData()));
            break;
        case RecordListModel::Format::Text:
            break;
        }
        return std::nullopt;
    }
};
} // namespace

RecordFilterModel::RecordFilterModel(RecordListModel* source, QObject* parent)
    : QAbstractProxyModel(parent), m_source(source)
{
    QAbstractProxyModel::setSourceModel(source);
    connect(source, &QAbstractItemModel::modelAboutToBeReset, this, [this] { beginResetModel(); });
    connect(source, &QAbstractItemModel::modelReset, this, [this] {
        forgetSearchText();
        if (filtering())
            applyFilter();
        endResetModel();
    });
    // Rows added at the end: shown as they come while every row shows; a filter made before them goes over
    // the whole list again.
    connect(source, &QAbstractItemModel::rowsAboutToBeInserted, this, [this](const QModelIndex&, int first, int last) {
        if (!filtering())
            beginInsertRows(QModelIndex(), first, last);
        else
            beginResetModel();
    });
    connect(source, &QAbstractItemModel::rowsInserted, this, [this] {
        const bool wasFiltering = filtering();
        forgetSearchText();
        if (!wasFiltering) {
            endInsertRows();
            return;
        }
        applyFilter();
        endResetModel();
    });
    forgetSearchText();
}

void RecordFilterModel::setWaiting(bool waiting)
{
    if (waiting == m_waiting)
        return;
    if (m_needle.isEmpty()) {
        m_waiting = waiting;
        return;
    }
    beginResetModel();
    m_waiting = waiting;
    if (filtering())
        applyFilter();
    else
        m_rows.clear();
    endResetModel();
}

void RecordFilterModel::forgetSearchText()
{
    m_sourceRows = m_source->rowCount();
    m_columns = m_source->columnCount();
    m_searchTextMade = false;
    m_searchText = QByteArray();
    m_rowStart = {};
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
    m_searchTextMade = true;
    const int rows = m_source->rowCount();
    const int columns = m_source->columnCount();
    m_sourceRows = rows;
    m_columns = columns;
    m_searchText.clear();
    m_rowStart.clear();
    m_rowStart.resize(static_cast<size_t>(rows) + 1);
    std::vector<FoldedDisplayCache> displayCaches(static_cast<size_t>(columns));
    for (int column = 0; column < columns; ++column)
        displayCaches[static_cast<size_t>(column)].format = m_source->columnFormat(column);
    // A first guess at the size, so that the buffer seldom grows while it fills.
    m_searchText.reserve(static_cast<qsizetype>(rows) * columns * 8);
    for (int row = 0; row < rows; ++row) {
        m_rowStart[static_cast<size_t>(row)] = m_searchText.size();
        for (int column = 0; column < columns; ++column) {
            const QVariant& cell = m_source->cell(row, column);
            if (!cell.isNull()) {
                FoldedDisplayCache& cache = displayCaches[static_cast<size_t>(column)];
                if (cache.format == RecordListModel::Format::Text && cell.typeId() == QMetaType::QString)
                    appendFolded(m_searchText, *static_cast<const QString*>(cell.constData()));
                else
                    cache.append(m_searchText, cell);
            }
            m_searchText += kSeparator;
        }
    }
    m_rowStart[static_cast<size_t>(rows)] = m_searchText.size();
}

// One scan of the whole text: each match names its row (the row starts are passed in order, as the matches
// come in order), and the scan goes on at the next row, so a row is listed once however often it matches.
void RecordFilterModel::applyFilter()
{
    if (!m_searchTextMade)
        buildSearchText();
    m_rows.clear();
    const QByteArrayView text(m_searchText);
    qsizetype from = 0;
    size_t row = 0;
    while (from < text.size()) {
        const qsizetype found = text.indexOf(m_needle, from);
        if (found < 0)
            break;
        while (m_rowStart[row + 1] <= found)
            ++row;
        m_rows.push_back(static_cast<int>(row));
        ++row;
        from = m_rowStart[row];
    }
}

int RecordFilterModel::sourceRow(int row) const
{
    if (row < 0 || row >= shownRows())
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
    if (parent.isValid() || row < 0 || row >= shownRows() || column < 0 || column >= m_columns)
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
    return shownRows();
}

int RecordFilterModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : m_columns;
}

QVariant RecordFilterModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    return m_source->headerData(section, orientation, role);
}
