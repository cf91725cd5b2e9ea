#pragma once

#include "RecordSet.h"

#include <QAbstractTableModel>
#include <QHash>
#include <QList>
#include <QString>
#include <QVector>

// The rows of a record set as a list: one row per record, the columns picked by field name with their own
// headers, values read straight from the record set (no copy per cell). Column 0 holds the row's key.
class RecordListModel : public QAbstractTableModel {
    Q_OBJECT
public:
    struct Column {
        QString header;
        QString field;
    };

    explicit RecordListModel(QList<Column> columns, QObject* parent = nullptr);

    // Shows the given records (a set the model keeps for itself), replacing what was shown. nullptr empties it.
    void setRecords(RecordSetPtr records);
    void clear() { setRecords(nullptr); }

    // The text of a cell; empty for a value that is null.
    QString text(int row, int column) const;
    // The row's key: the text of column 0.
    QString key(int row) const { return text(row, 0); }
    // The row with the given key, or -1.
    int rowOfKey(const QString& key) const;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    QList<Column> m_columns;
    RecordSetPtr m_records;
    // Record set column of each list column; -1 when the set has no such field.
    QVector<int> m_fieldIndex;
    mutable QHash<QString, int> m_rowOfKey;
};
