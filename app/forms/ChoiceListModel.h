#pragma once

#include <QAbstractListModel>
#include <QString>

#include <vector>

// The entries of a choice box: a text each and the identifier it stands for (Qt::UserRole). Twenty thousand
// contestants take a fraction of the memory the combo box's own item model would: two shared texts an entry.
class ChoiceListModel : public QAbstractListModel {
    Q_OBJECT
public:
    struct Entry {
        QString text;
        QString id;
    };

    explicit ChoiceListModel(QObject* parent = nullptr);

    void setEntries(std::vector<Entry> entries);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    // The combo box empties its list through this.
    bool removeRows(int row, int count, const QModelIndex& parent = QModelIndex()) override;

private:
    std::vector<Entry> m_entries;
};
