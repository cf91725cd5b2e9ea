#pragma once

#include <QStyledItemDelegate>

// The editors of the dated rates table in Tools > Options: the project's date box for a rate's "From" date, typed
// part by part as in the record forms, and a text box for its rate. A date typed that is none is refused on Tab or
// Enter with the date box's own message; one left by a click elsewhere is kept as typed, for the save to refuse.
class MileageRateDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    static constexpr int kDateColumn = 0;
    static constexpr int kRateColumn = 1;

    explicit MileageRateDelegate(QObject* parent = nullptr);

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;
    QString displayText(const QVariant& value, const QLocale& locale) const override;

    // The text a rate's date is shown as: the short date, or the words of the first row's earliest date.
    static QString dateText(const QVariant& value);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};
