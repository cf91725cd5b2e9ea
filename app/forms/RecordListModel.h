#pragma once

#include "RecordSet.h"

#include <QAbstractTableModel>
#include <QHash>
#include <QList>
#include <QLocale>
#include <QString>
#include <QVector>

#include <vector>

// The rows of a record set as a list: one row per record, the columns picked by field name with their own
// headers, values read straight from the record set (no copy per cell). Column 0 holds the row's key.
class RecordListModel : public QAbstractTableModel {
    Q_OBJECT
public:
    // How a column shows its values; dates, numbers and amounts also sort by value.
    // Cents: a whole number of cents shown in the currency form. TenthCents: a rate per mile in tenths of a cent,
    // shown as dollars ("0.70", "0.655").
    enum class Format { Text, ShortDate, Number, Currency, Cents, TenthCents };

    struct Column {
        QString header;
        QString field;
        Format format = Format::Text;
    };

    // The role under which data() gives a cell's value to sort by: a number for dates, numbers and amounts.
    static constexpr int SortRole = Qt::UserRole + 1;

    explicit RecordListModel(QList<Column> columns, QObject* parent = nullptr);

    // Shows the given records (a set the model keeps for itself), replacing what was shown. nullptr empties it.
    void setRecords(RecordSetPtr records);
    void clear() { setRecords(nullptr); }
    // Adds the rows of another set of the same columns after those shown, as a list read a stretch at a time.
    void appendRecords(RecordSetPtr records);

    // The stored value of a cell: a null QVariant for a value that is null or a column the set lacks.
    QVariant value(int row, int column) const;
    // The stored value of a cell without a copy; a null QVariant as value() gives one.
    const QVariant& cell(int row, int column) const;
    // The text of a stored value; empty for a value that is null.
    QString text(int row, int column) const;
    // A value as a column of the given format shows it; empty for a value that is null.
    static QString displayText(const QVariant& value, Format format);
    Format columnFormat(int column) const { return m_columns.at(column).format; }
    // The row's key: the text of column 0.
    QString key(int row) const { return text(row, 0); }
    // The row with the given key, or -1.
    int rowOfKey(const QString& key) const;
    // Whether the left row comes before the right one in the column: dates, numbers and amounts by value (empty
    // cells first), texts in name order (see NameCollation).
    bool lessThan(int leftRow, int rightRow, int column) const;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    double sortValue(const QVariant& value, Format format) const;
    const std::vector<double>& sortKeys(int column) const;

    // The set holding a row, and the row's place in it.
    const RecordSet& setOfRow(int& row) const;

    QList<Column> m_columns;
    // The sets shown, one after the other; m_setEnd[i] is the row after the last one of set i.
    std::vector<RecordSetPtr> m_records;
    std::vector<int> m_setEnd;
    // Record set column of each list column; -1 when the set has no such field.
    QVector<int> m_fieldIndex;
    mutable QHash<QString, int> m_rowOfKey;
    // Sort values of each column, made on the first sort by that column.
    mutable QVector<std::vector<double>> m_sortKeys;
};
