#include "forms/RecordSortProxy.h"

#include "forms/RecordListModel.h"

RecordSortProxy::RecordSortProxy(RecordListModel* model, QObject* parent)
    : QSortFilterProxyModel(parent), m_model(model)
{
    setSourceModel(model);
    setSortRole(RecordListModel::SortRole);
}

bool RecordSortProxy::lessThan(const QModelIndex& left, const QModelIndex& right) const
{
    return m_model->lessThan(left.row(), right.row(), left.column());
}
