#pragma once

#include <QSortFilterProxyModel>

class RecordFilterModel;
class RecordListModel;

// Sorts a record list by a clicked column through the list model's own comparison, which reads the stored values
// directly (tens of thousands of rows sort without building a cell text per comparison). It sorts the rows the
// filter shows.
class RecordSortProxy : public QSortFilterProxyModel {
    Q_OBJECT
public:
    RecordSortProxy(RecordListModel* model, RecordFilterModel* filter, QObject* parent = nullptr);

protected:
    bool lessThan(const QModelIndex& left, const QModelIndex& right) const override;

private:
    RecordListModel* m_model;
    RecordFilterModel* m_filter;
};
