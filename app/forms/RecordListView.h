#pragma once

#include <QTreeView>

class RecordFilterModel;
class RecordListModel;
class RecordSortProxy;

// The report-style list of an update form: full rows, one selected at a time, rows of one height so that tens of
// thousands of records stay quick. It shows the record model through a filter (and, for a sortable list, sorted
// by the column whose header is clicked), so its rows and the record model's differ. It asks for the selected row
// to be loaded on a click and on the keys the form names; the keys it uses for that never reach the list itself.
// The highlighted row is the one a click or key loads: no row is highlighted until the user picks one, and a
// picked row cannot be deselected.
class RecordListView : public QTreeView {
    Q_OBJECT
public:
    enum class LoadKeys {
        // Enter loads; every other key works the list as usual.
        Enter,
        // A printable character key (space included) loads; Enter does nothing at all; arrows only move the
        // selection.
        CharacterKeys,
        // Every key that produces a character loads: printable ones, Enter and Backspace alike; arrows and
        // function keys only move the selection. Escape is the form's, which it closes.
        AnyCharacterKey,
    };
    enum class Sorting { Fixed, ByClickedColumn };

    RecordListView(RecordListModel* model, LoadKeys loadKeys, int columnWidth, QWidget* parent = nullptr,
                   Sorting sorting = Sorting::Fixed);

    RecordListModel* recordModel() const { return m_model; }
    RecordFilterModel* filterModel() const { return m_filter; }
    // The selected row as a row of the record model, or -1.
    int selectedRow() const;
    // Where a row of the record model stands in the list as shown (sorted or not).
    QModelIndex viewIndex(int recordRow, int column = 0) const;
    // No row selected and none current, so none is drawn highlighted.
    void clearRowSelection();
    // While the list is arriving it keeps its rows in the order they come and a header click does not sort; the
    // column it was sorted by (if any) sorts the whole list when released.
    void holdSorting(bool hold);
    // The columns share the list's width as the window grows or shrinks, none narrower than the widest heading
    // (with its sort mark), so every heading reads whole; a narrow window scrolls instead of cutting headings.
    void stretchColumnsWithWindow();

signals:
    void loadRequested();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    QItemSelectionModel::SelectionFlags selectionCommand(const QModelIndex& index,
                                                         const QEvent* event = nullptr) const override;

private:
    RecordListModel* m_model;
    RecordFilterModel* m_filter;
    RecordSortProxy* m_sortProxy = nullptr;
    LoadKeys m_loadKeys;
    bool m_sortingHeld = false;
    int m_heldSortColumn = -1;
    Qt::SortOrder m_heldSortOrder = Qt::AscendingOrder;
};
