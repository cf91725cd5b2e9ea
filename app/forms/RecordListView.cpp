#include "forms/RecordListView.h"

#include "forms/RecordListModel.h"

#include <QHeaderView>
#include <QKeyEvent>

RecordListView::RecordListView(RecordListModel* model, LoadKeys loadKeys, int columnWidth, QWidget* parent)
    : QTreeView(parent), m_model(model), m_loadKeys(loadKeys)
{
    setModel(model);
    setRootIsDecorated(false);
    setItemsExpandable(false);
    setUniformRowHeights(true);
    setAllColumnsShowFocus(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    // Fixed widths: measuring contents would visit every row.
    header()->setStretchLastSection(false);
    header()->setSectionResizeMode(QHeaderView::Interactive);
    header()->setDefaultSectionSize(columnWidth);
    header()->setSectionsMovable(false);

    connect(this, &QAbstractItemView::clicked, this, &RecordListView::loadRequested);
}

int RecordListView::selectedRow() const
{
    const QModelIndexList rows = selectionModel() ? selectionModel()->selectedRows() : QModelIndexList();
    return rows.isEmpty() ? -1 : rows.first().row();
}

void RecordListView::keyPressEvent(QKeyEvent* event)
{
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (enter) {
        if (m_loadKeys == LoadKeys::Enter)
            emit loadRequested();
        event->accept();
        return;
    }
    const QString text = event->text();
    const bool characterKey = !text.isEmpty() && text.at(0).isPrint() &&
                              !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
    if (m_loadKeys == LoadKeys::CharacterKeys && characterKey) {
        emit loadRequested();
        event->accept();
        return;
    }
    QTreeView::keyPressEvent(event);
}
