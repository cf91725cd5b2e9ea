#pragma once

#include <QAbstractProxyModel>
#include <QByteArray>
#include <QString>

#include <vector>

class RecordListModel;

// The rows of a record list that contain a text in any column, case-insensitive, in their list order. The texts
// of all rows, as the list shows them, are folded into one buffer when a filter first needs them (not while the
// list opens), so each keystroke is one scan of that buffer, quick on a hundred thousand rows. While the list is
// still arriving the filter waits: every row shows, and a text typed meanwhile applies once the list is whole.
class RecordFilterModel : public QAbstractProxyModel {
    Q_OBJECT
public:
    explicit RecordFilterModel(RecordListModel* source, QObject* parent = nullptr);

    // An empty text shows every row.
    void setFilterText(const QString& text);
    // While waiting, rows added to the list show as they come and the filter text is kept for later.
    void setWaiting(bool waiting);
    bool waiting() const { return m_waiting; }
    QString filterText() const { return m_filterText; }

    // The record model's row behind a shown row, or -1.
    int sourceRow(int row) const;

    QModelIndex mapToSource(const QModelIndex& proxyIndex) const override;
    QModelIndex mapFromSource(const QModelIndex& sourceIndex) const override;
    QModelIndex index(int row, int column, const QModelIndex& parent = QModelIndex()) const override;
    QModelIndex parent(const QModelIndex& child) const override;
    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    bool filtering() const { return !m_needle.isEmpty() && !m_waiting; }
    int shownRows() const { return filtering() ? static_cast<int>(m_rows.size()) : m_sourceRows; }
    void buildSearchText();
    void forgetSearchText();
    void applyFilter();

    RecordListModel* m_source;
    // The record model's size as of the last filling.
    int m_sourceRows = 0;
    int m_columns = 0;
    QString m_filterText;
    // The filter text, case-folded, in UTF-8.
    QByteArray m_needle;
    // Every row's column texts, case-folded, in UTF-8, separated by a byte no text holds; m_rowStart[r] is where
    // row r begins (one more entry marks the end).
    QByteArray m_searchText;
    std::vector<qsizetype> m_rowStart;
    // The shown source rows while filtering.
    std::vector<int> m_rows;
    bool m_searchTextMade = false;
    bool m_waiting = false;
};
