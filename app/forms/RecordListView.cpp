/*
 * Shows the record model as a read-only list of whole rows, one selected at a time, through a
 * RecordFilterModel and, for a sortable list, a RecordSortProxy stacked on that filter, so each
 * row passes through one or two mappings. selectedRow maps a view row back through the proxy and
 * then the filter to a record-model row, and viewIndex does the reverse. holdSorting saves the
 * header's sort column and order and drops back to stored order while rows arrive, then restores
 * them. Clicks emit loadRequested directly, and keyPressEvent decides by LoadKeys which keys emit
 * it instead of reaching the tree view.
 */
#include "RecordListView.h"

#include "RecordFilterModel.h"
#include "RecordListModel.h"
#include "RecordRowDelegate.h"
#include "RecordSortProxy.h"

#include <QHeaderView>
#include <QKeyEvent>

#include <algorithm>

RecordListView::RecordListView(RecordListModel* model, LoadKeys loadKeys, int columnWidth, QWidget* parent,
                               Sorting sorting)
    : QTreeView(parent), m_model(model), m_filter(new RecordFilterModel(model, this)), m_loadKeys(loadKeys)
{
    // The proxy takes the filter as its source, so the view's model is the proxy; a fixed list
    // shows the filter itself.
    if (sorting == Sorting::ByClickedColumn) {
        m_sortProxy = new RecordSortProxy(model, m_filter, this);
        setModel(m_sortProxy);
        // Records in their stored order until a header is clicked.
        header()->setSortIndicator(-1, Qt::AscendingOrder);
        // Enabling sorting sorts by the indicator's section, and with -1 the proxy keeps the
        // filter's order.
        setSortingEnabled(true);
    } else {
        setModel(m_filter);
    }
    setRootIsDecorated(false);
    setItemsExpandable(false);
    // Every row then takes the first row's height, which RecordRowDelegate keeps from depending on
    // that row's text.
    setUniformRowHeights(true);
    setItemDelegate(new RecordRowDelegate(this));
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
    // With whole-row, single selection, selectedRows holds at most one index, the column-0 cell of
    // the selected row.
    const QModelIndexList rows = selectionModel() ? selectionModel()->selectedRows() : QModelIndexList();
    if (rows.isEmpty())
        return -1;
    // The proxy is undone first because its source is the filter; only then is the row a filter
    // row that sourceRow can map.
    const QModelIndex shown = m_sortProxy ? m_sortProxy->mapToSource(rows.first()) : rows.first();
    return m_filter->sourceRow(shown.row());
}

QModelIndex RecordListView::viewIndex(int recordRow, int column) const
{
    // The reverse of selectedRow: record row to filter row, then to the sorted position.
    const QModelIndex index = m_filter->mapFromSource(m_model->index(recordRow, column));
    return m_sortProxy ? m_sortProxy->mapFromSource(index) : index;
}

void RecordListView::clearRowSelection()
{
    if (selectionModel())
        selectionModel()->clear();
}

void RecordListView::holdSorting(bool hold)
{
    // Asking again for the state already held returns at once, so a second hold cannot overwrite
    // the saved column with the unsorted -1.
    if (!m_sortProxy || hold == m_sortingHeld)
        return;
    m_sortingHeld = hold;
    if (hold) {
        m_heldSortColumn = header()->sortIndicatorSection();
        m_heldSortOrder = header()->sortIndicatorOrder();
        setSortingEnabled(false);
        // Back to the filter's order, so arriving rows show in the order they come.
        m_sortProxy->sort(-1);
        return;
    }
    // The indicator is set before sorting is enabled because enabling sorts by it: a saved column
    // sorts the whole list once, and a saved -1 leaves it unsorted.
    header()->setSortIndicator(m_heldSortColumn, m_heldSortOrder);
    setSortingEnabled(true);
}

void RecordListView::stretchColumnsWithWindow()
{
    // Starting from the current minimum, the floor never drops below it; each section's hint
    // covers its heading and sort mark.
    int widest = header()->minimumSectionSize();
    for (int column = 0; column < header()->count(); ++column)
        widest = std::max(widest, header()->sectionSizeHint(column));
    header()->setMinimumSectionSize(widest);
    header()->setSectionResizeMode(QHeaderView::Stretch);
}

void RecordListView::focusInEvent(QFocusEvent* event)
{
    // Read before the base handler, which may make the first row current.
    const bool hadCurrentRow = currentIndex().isValid();
    QTreeView::focusInEvent(event);
    // The view makes the first row current when it gains the focus, and draws it much like a selected row; the
    // first arrow key selects the first row all the same.
    if (!hadCurrentRow && selectedRow() < 0 && selectionModel())
        selectionModel()->setCurrentIndex(QModelIndex(), QItemSelectionModel::NoUpdate);
}

// Ctrl+click would deselect the row, leaving it loaded but no longer highlighted.
QItemSelectionModel::SelectionFlags RecordListView::selectionCommand(const QModelIndex& index,
                                                                     const QEvent* event) const
{
    QItemSelectionModel::SelectionFlags command = QTreeView::selectionCommand(index, event);
    // Any command that would deselect becomes selecting the clicked row alone, whole row, so a
    // loaded row stays highlighted.
    if (command & QItemSelectionModel::Deselect)
        command = QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows;
    return command;
}

void RecordListView::keyPressEvent(QKeyEvent* event)
{
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    const QString text = event->text();
    // Shift is left out, so shifted characters still count as printable.
    const bool withCommandModifier = event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
    // Enter gives a carriage return and Backspace a control character, neither printable, so only
    // producesCharacter counts them.
    const bool printable = !text.isEmpty() && text.at(0).isPrint() && !withCommandModifier;
    // Enter and Backspace produce characters too; Tab moves the focus before the list sees it.
    const bool producesCharacter = (printable || enter || event->key() == Qt::Key_Backspace) && !withCommandModifier;

    bool load = false;
    switch (m_loadKeys) {
    case LoadKeys::Enter:
        load = enter;
        break;
    case LoadKeys::CharacterKeys:
        load = printable;
        break;
    case LoadKeys::AnyCharacterKey:
        load = producesCharacter;
        break;
    }
    if (load) {
        emit loadRequested();
        event->accept();
        return;
    }
    // An Enter that does not load is swallowed anyway, so it never reaches the tree view.
    if (enter) {
        event->accept();
        return;
    }
    // Arrows, function keys and any key the mode does not use work the list as usual.
    QTreeView::keyPressEvent(event);
}
