/*
 * Gives each row the height of a one-line sample text in that row's style, keeping the width the
 * default hint takes from the cell's own contents.
 */
#include "RecordRowDelegate.h"

#include <QApplication>
#include <QStyle>

QSize RecordRowDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    QSize size = QStyledItemDelegate::sizeHint(option, index);
    QStyleOptionViewItem plain = option;
    initStyleOption(&plain, index);
    // A sample with an ascender and a descender sets the height.
    plain.text = QStringLiteral("Xg");
    const QWidget* widget = option.widget;
    const QStyle* style = widget ? widget->style() : QApplication::style();
    size.setHeight(style->sizeFromContents(QStyle::CT_ItemViewItem, &plain, QSize(), widget).height());
    return size;
}
