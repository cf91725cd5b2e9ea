#pragma once

#include <QStyledItemDelegate>

// Draws the rows of a record list, every one as high as a row of plain text in the list's font. The list takes
// the height of its first row for all rows; a first row holding a name in another script would otherwise make
// a filtered list's rows higher than the full list's.
class RecordRowDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};
