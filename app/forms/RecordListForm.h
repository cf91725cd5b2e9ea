#pragma once

#include "RecordForm.h"
#include "RecordListModel.h"
#include "RecordListView.h"
#include "RecordSet.h"

#include <QString>

#include <vector>

class QLabel;
class QLineEdit;
class QTimer;
class _rodeo;

// An update form: the list of every record above the boxes. A row of the list is loaded into the boxes, its key
// remembered in the hidden label lblID; Clear forgets it; Delete removes the loaded record through the data
// component, which asks the user itself. Escape closes the form unless the loaded record has a change not yet
// saved. Subclasses declare their list and fields and write their update step.
class RecordListForm : public RecordForm {
    Q_OBJECT
public:
    struct ListSpec {
        QString objectName;
        QString toolTip;
        // What a screen reader calls the list, which has no label of its own.
        QString accessibleName;
        QList<RecordListModel::Column> columns;
        RecordListView::LoadKeys loadKeys;
        int columnWidth;
        // The list column shown in txtBox(0); the next boxes take the next columns.
        int firstBoxColumn;
        // Whether records exist (ValidateData kind; 0 asks nothing and shows an empty list as it is) and what is
        // said when none do.
        quint8 validateKind;
        QString noRecordsMessage;
        RecordSetPtr (_rodeo::*load)();
        bool (_rodeo::*remove)(const QString&);
        // After a delete: the done line and the question, and the answer when nothing was deleted.
        QString deletedText;
        QString deleteAnotherText;
        QString notDeletedText;
        RecordListView::Sorting sorting = RecordListView::Sorting::Fixed;
        // The data component's list (LoadListChunk) read a stretch at a time, so that the first screen of rows
        // shows at once and the rest arrives between events; 0 reads the whole list with load in one go.
        quint8 chunkList = 0;
        // What the list holds, for the line shown while it arrives ("Loading scores…").
        QString recordsName = QStringLiteral("records");
    };

    ~RecordListForm() override;

    RecordListView* list() const { return m_list; }
    // The filter box above the list: the list shows the rows holding its text in any column.
    QLineEdit* filterBox() const { return m_filter; }
    RecordListModel* listModel() const { return m_model; }
    // The identifier of the loaded record; empty when none is loaded.
    QString loadedID() const;
    // Whether rows are still arriving.
    bool isLoading() const { return m_loading; }

    // Test hook: while held, every list's loader waits between two stretches.
    static void holdLoaderForTesting(bool hold);
    // Test hook: the rows of the first and of every later stretch; 0 for the usual.
    static void setStretchRowsForTesting(int first, int later);

signals:
    // The list holds every record and sorts and filters again.
    void listLoaded();

protected:
    RecordListForm(const QString& formTitle, const QString& heading, ListSpec spec, QWidget* parent);

    // Fills the list from the data component; with no records at all it empties and says so.
    void fillList();
    // Clear: boxes, loaded identifier, focus on the list.
    virtual void clearForm();
    // Puts a row of the record list into the fields; the row's key is already the loaded identifier. By default
    // the boxes take the list's columns from firstBoxColumn on.
    virtual void loadRow(int row);
    // After Yes to "another?": Clear, fill the list again, focus on the list.
    void startOver();
    // False, after the message (error icon) with the focus on the list, when no record is loaded.
    bool checkLoaded(const QString& message, BusyCursor* busy = nullptr);
    void deleteLoaded();

    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void loadSelectedRow();
    void loadNextChunk();
    void readChunk();
    void stopLoading();
    void showUnshownRows();
    void showLoadingLine();

    ListSpec m_spec;
    RecordListModel* m_model;
    RecordListView* m_list;
    QLineEdit* m_filter;
    QLabel* m_lblID;
    QTimer* m_loader;
    bool m_loading = false;
    bool m_waitingForPaint = false;
    // The ID of the last row read, where the next stretch starts.
    qint64 m_lastID = 0;
    // Stretches read but not yet added to the list (see readChunk).
    std::vector<RecordSetPtr> m_unshown;
    int m_unshownRows = 0;
    QString m_filterHint;
};
