#pragma once

#include "TaxForms.h"

#include <QStyledItemDelegate>

#include <functional>

// The editor of a category's tax line in Tools > Options: a list of the lines of the chosen form that take the
// category's kind (income or cost), the one chosen selected.
class TaxLineDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    // The lines a row may go on.
    using LinesOfRow = std::function<QList<TaxForms::Line>(int row)>;

    TaxLineDelegate(LinesOfRow linesOfRow, QObject* parent = nullptr);

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;

    // A line as the table and the list show it: "9 Car and truck expenses".
    static QString lineText(const TaxForms::Line& line);

private:
    LinesOfRow m_linesOfRow;
};
