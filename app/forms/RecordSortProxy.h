#pragma once

#include <QSortFilterProxyModel>

class RecordListModel;

// Sorts a record list by a clicked column through the list model's own comparison, which reads the stored values
// directly (tens of thousands of rows sort without building a cell text per comparison).
class RecordSortProxy : public QSortFilterProxyModel {
    Q_OBJECT
public:
    explicit RecordSortProxy(RecordListModel* model, QObject* parent = nullptr);

protected:
    bool lessThan(const QModelIndex& left, const QModelIndex& right) const override;

private:
    RecordListModel* m_model;
};
