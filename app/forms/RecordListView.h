#pragma once

#include <QTreeView>

class RecordListModel;

// The report-style list of an update form: full rows, one selected at a time, rows of one height so that tens of
// thousands of records stay quick. It asks for the selected row to be loaded on a click and on the keys the form
// names; the keys it uses for that never reach the list itself.
class RecordListView : public QTreeView {
    Q_OBJECT
public:
    enum class LoadKeys {
        // Enter loads; every other key works the list as usual.
        Enter,
        // A character key (space included) loads; Enter does nothing at all; arrows only move the selection.
        CharacterKeys,
    };

    RecordListView(RecordListModel* model, LoadKeys loadKeys, int columnWidth, QWidget* parent = nullptr);

    RecordListModel* recordModel() const { return m_model; }
    // The selected row, or -1.
    int selectedRow() const;

signals:
    void loadRequested();

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    RecordListModel* m_model;
    LoadKeys m_loadKeys;
};
