#pragma once

#include <QAbstractTableModel>
#include <QStringList>

class CsvImport;

// The rows of an import as the preview lists them: the row's number, its problems ("OK" for none) and its values.
// Each row is made when the view asks for it, from the import's compact store, so a file of a million rows costs
// the view no more than the rows on screen.
class ImportRowsModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit ImportRowsModel(const CsvImport* import, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    const QStringList& valuesOf(int row) const;

    const CsvImport* m_import;
    QStringList m_headers;
    // The view asks for a row's cells one after the other: the last row made is kept.
    mutable int m_madeRow = -1;
    mutable QStringList m_madeValues;
};
