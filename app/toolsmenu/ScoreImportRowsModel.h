#pragma once

#include "ScoreField.h"

#include <QAbstractTableModel>
#include <QList>

class ScoreImport;

// The rows of a score import as the preview lists them: the row's number, its problems ("OK" for none), what it
// duplicates, whether it is imported (a check box the user may flip on any sound row) and its values. Each cell is
// asked of the import when the view needs it, so a file of 100,000 rows costs the view no more than the rows on
// screen.
class ScoreImportRowsModel : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Column { RowColumn, ProblemsColumn, DuplicateColumn, ImportColumn, FirstValueColumn };

    ScoreImportRowsModel(ScoreImport* import, QObject* parent = nullptr);

    // The import was checked anew (shown with these fields), or a choice of names changed which rows go in.
    void showChecked(const QList<ScoreField>& fields);
    void choicesChanged();

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

    // Flips whether the row goes in, when the user may.
    void toggle(int row);

private:
    bool isCell(const QModelIndex& index) const;
    QString text(int row, int column) const;
    bool mayChoose(int row) const;

    ScoreImport* m_import;
    QList<ScoreField> m_fields;
};
