/*
 * Edits and shows the two columns of the mileage rates table. The date column gets a DateBox, and
 * any other column gets a right-aligned QLineEdit. A date goes to the model as a QDate when
 * finishTypedDate reports nothing, or else as the box's raw text; displayText and dateText turn
 * stored dates into short text, or into words for the default row. The event filter keeps a
 * DateBox open on Tab, Backtab, Enter or Return while leaveWithTypedDate refuses.
 */
#include "MileageRateDelegate.h"

#include "DateBox.h"
#include "MileageRates.h"
#include "ShownDate.h"
#include "StorableDate.h"

#include <QKeyEvent>
#include <QLineEdit>

MileageRateDelegate::MileageRateDelegate(QObject* parent) : QStyledItemDelegate(parent) {}

QWidget* MileageRateDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                                           const QModelIndex& index) const
{
    if (index.column() == kDateColumn) {
        auto* box = new DateBox(parent);
        box->setObjectName(QStringLiteral("datRateFrom"));
        box->setAccessibleName(QStringLiteral("From"));
        box->setFieldName(QStringLiteral("From"));
        box->setDisplayFormat(ShownDate::shortFormat());
        // A later rate than the default one: from 2 January of the earliest year the date box takes.
        box->setMinimumDate(QDate(1900, 1, 2));
        box->setMaximumDate(QDate(StorableDate::kLatestYear, 12, 31));
        box->setFrame(false);
        return box;
    }
    auto* rate = new QLineEdit(parent);
    rate->setObjectName(QStringLiteral("txtRateValue"));
    // The accessible name is read from the model's rate heading each time an editor is made, so it
    // follows a changed heading.
    rate->setAccessibleName(index.model()->headerData(kRateColumn, Qt::Horizontal).toString());
    rate->setMaxLength(12);
    rate->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    rate->setFrame(false);
    Q_UNUSED(option);
    return rate;
}

void MileageRateDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const
{
    if (auto* box = qobject_cast<DateBox*>(editor)) {
        const QVariant value = index.data(Qt::EditRole);
        // A cell that holds no QDate, such as text kept from a refused typing, opens at today's
        // date.
        box->setDate(value.typeId() == QMetaType::QDate ? value.toDate() : QDate::currentDate());
        return;
    }
    if (auto* rate = qobject_cast<QLineEdit*>(editor)) {
        rate->setText(index.data(Qt::EditRole).toString());
        // Typing replaces the rate, as in a form's box entered with Tab.
        rate->selectAll();
    }
}

void MileageRateDelegate::setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const
{
    if (auto* box = qobject_cast<DateBox*>(editor)) {
        // An empty result from finishTypedDate stores the box's date; any other result stores the
        // box's text as typed, which rows() later reports with no date.
        if (box->finishTypedDate().isEmpty())
            model->setData(index, box->date(), Qt::EditRole);
        else
            model->setData(index, box->text(), Qt::EditRole);
        return;
    }
    if (auto* rate = qobject_cast<QLineEdit*>(editor))
        model->setData(index, rate->text().trimmed(), Qt::EditRole);
}

QString MileageRateDelegate::dateText(const QVariant& value)
{
    if (value.typeId() != QMetaType::QDate)
        return value.toString();
    // Only the default row's date matches MileageRates::earliestDate, so it alone shows as words.
    if (value.toDate() == MileageRates::earliestDate())
        return QStringLiteral("Earliest date");
    return ShownDate::shortText(value.toDate());
}

QString MileageRateDelegate::displayText(const QVariant& value, const QLocale& locale) const
{
    if (value.typeId() == QMetaType::QDate)
        return dateText(value);
    return QStyledItemDelegate::displayText(value, locale);
}

bool MileageRateDelegate::eventFilter(QObject* watched, QEvent* event)
{
    auto* box = qobject_cast<DateBox*>(watched);
    // Only DateBox editors are checked. Returning true swallows the key before the base filter,
    // which would otherwise commit the editor and close it.
    if (box && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        const bool leaving =
            key == Qt::Key_Tab || key == Qt::Key_Backtab || key == Qt::Key_Enter || key == Qt::Key_Return;
        // A typed text that is no date stays in the box with the date box's message.
        if (leaving && !box->leaveWithTypedDate())
            return true;
    }
    return QStyledItemDelegate::eventFilter(watched, event);
}
