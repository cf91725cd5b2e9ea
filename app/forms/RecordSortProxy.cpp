/*
 * Sorts the filter's rows, passing each comparison to RecordListModel::lessThan after mapping both
 * filter rows to record-model rows.
 */
#include "RecordSortProxy.h"

#include "RecordFilterModel.h"
#include "RecordListModel.h"

RecordSortProxy::RecordSortProxy(RecordListModel* model, RecordFilterModel* filter, QObject* parent)
    : QSortFilterProxyModel(parent), m_model(model), m_filter(filter)
{
    setSourceModel(filter);
    setSortRole(RecordListModel::SortRole);
}

bool RecordSortProxy::lessThan(const QModelIndex& left, const QModelIndex& right) const
{
    return m_model->lessThan(m_filter->sourceRow(left.row()), m_filter->sourceRow(right.row()), left.column());
}
