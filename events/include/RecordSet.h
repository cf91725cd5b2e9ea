#pragma once

#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <memory>
#include <utility>
#include <vector>

// A detached, read-only snapshot of query rows with a movable cursor. It holds no connection, so it stays
// readable after the connection that produced it has been closed. Header-only: the program reads record sets
// without linking the library.
class RecordSet {
public:
    // The cells row by row, in one block.
    RecordSet(QStringList columns, std::vector<QVariant> cells) : m_columns(std::move(columns))
    {
        const size_t columnCount = static_cast<size_t>(m_columns.size());
        m_values.resize(columnCount);
        if (columnCount > 0) {
            const size_t rows = cells.size() / columnCount;
            m_cells.reserve(rows * columnCount);
            for (std::vector<QVariant>& values : m_values)
                values.reserve(rows);
            for (size_t cell = 0; cell < rows * columnCount; ++cell) {
                std::vector<QVariant>& values = m_values[cell % columnCount];
                m_cells.push_back(static_cast<quint32>(values.size()));
                values.push_back(std::move(cells[cell]));
            }
        }
        index();
    }

    // Each column's distinct values, and the cells row by row as places among their column's values. A record
    // book repeats its names, cities, dates and amounts, so a large set stores each of them once and a small
    // number in every cell.
    RecordSet(QStringList columns, std::vector<std::vector<QVariant>> columnValues, std::vector<quint32> cells)
        : m_columns(std::move(columns)), m_values(std::move(columnValues)), m_cells(std::move(cells))
    {
        m_values.resize(static_cast<size_t>(m_columns.size()));
        index();
    }

    // Before the first row (or no rows at all).
    bool isBOF() const { return !m_open || m_rowCount == 0 || m_position < 0; }
    // After the last row (or no rows at all). Both at once means the set is empty.
    bool isEOF() const { return !m_open || m_rowCount == 0 || m_position >= m_rowCount; }
    bool isEmpty() const { return m_rowCount == 0; }
    bool isOpen() const { return m_open; }

    void moveFirst() { m_position = 0; }
    void moveLast() { m_position = m_rowCount - 1; }
    void moveNext()
    {
        if (m_position < m_rowCount)
            ++m_position;
    }
    void movePrevious()
    {
        if (m_position >= 0)
            --m_position;
    }
    int position() const { return m_position; }
    int rowCount() const { return m_rowCount; }
    int columnCount() const { return static_cast<int>(m_columns.size()); }
    const QStringList& columnNames() const { return m_columns; }

    // Index of a column by name (case-insensitive, as the database treats names), or -1.
    int columnIndex(const QString& name) const { return m_columnIndex.value(name.toLower(), -1); }

    // The current row's value of a column; a null QVariant for a column without a value, an invalid one for
    // an unknown column or when the cursor stands on no row.
    QVariant field(const QString& name) const
    {
        const int column = columnIndex(name);
        if (column < 0 || isBOF() || isEOF())
            return {};
        return value(m_position, column);
    }

    // Direct access for list models, independent of the cursor.
    const QVariant& value(int row, int column) const
    {
        const size_t cell =
            static_cast<size_t>(row) * static_cast<size_t>(m_columns.size()) + static_cast<size_t>(column);
        return m_values[static_cast<size_t>(column)][m_cells[cell]];
    }

    void close()
    {
        m_open = false;
        m_values.clear();
        m_values.shrink_to_fit();
        m_cells.clear();
        m_cells.shrink_to_fit();
        m_rowCount = 0;
    }

private:
    void index()
    {
        for (int i = 0; i < m_columns.size(); ++i)
            m_columnIndex.insert(m_columns.at(i).toLower(), i);
        m_rowCount = m_columns.isEmpty() ? 0 : static_cast<int>(m_cells.size() / static_cast<size_t>(m_columns.size()));
    }

    QStringList m_columns;
    QHash<QString, int> m_columnIndex;
    std::vector<std::vector<QVariant>> m_values;
    std::vector<quint32> m_cells;
    int m_rowCount = 0;
    int m_position = 0;
    bool m_open = true;
};

// "Nothing" is an empty pointer; an empty record set is a valid pointer with no rows.
using RecordSetPtr = std::shared_ptr<RecordSet>;
