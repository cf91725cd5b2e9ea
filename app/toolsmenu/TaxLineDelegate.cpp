/*
 * Edits the tax-line column of a table with a combo box listing the lines a callback gives for the
 * row. The chosen line's code is stored under Qt::UserRole and its text under the display role.
 */
#include "TaxLineDelegate.h"

#include <QComboBox>

TaxLineDelegate::TaxLineDelegate(LinesOfRow linesOfRow, QObject* parent)
    : QStyledItemDelegate(parent), m_linesOfRow(std::move(linesOfRow))
{
}

QString TaxLineDelegate::lineText(const TaxForms::Line& line)
{
    // A line with no code shows as empty text, whatever its caption.
    if (line.code.isEmpty())
        return {};
    QString text = line.code + QLatin1Char(' ') + line.caption;
    // Only lines that are partly deductible show their share, e.g. a line at 50 percent gets " (50
    // %)" added.
    if (line.deductiblePercent != 100)
        text += QStringLiteral(" (%1 %)").arg(line.deductiblePercent);
    return text;
}

QWidget* TaxLineDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                                       const QModelIndex& index) const
{
    Q_UNUSED(option);
    auto* lines = new QComboBox(parent);
    lines->setObjectName(QStringLiteral("cboTaxLine"));
    const QString category = index.siblingAtColumn(0).data().toString();
    lines->setAccessibleName(QStringLiteral("Tax line for %1").arg(category));
    for (const TaxForms::Line& line : m_linesOfRow(index.row()))
        lines->addItem(lineText(line), line.code);
    return lines;
}

void TaxLineDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const
{
    auto* lines = qobject_cast<QComboBox*>(editor);
    if (!lines)
        return;
    // A code the list lacks gives index -1, which leaves no line selected.
    lines->setCurrentIndex(lines->findData(index.data(Qt::UserRole)));
}

void TaxLineDelegate::setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const
{
    const auto* lines = qobject_cast<QComboBox*>(editor);
    // With no line selected, the cell keeps the value it had.
    if (!lines || lines->currentIndex() < 0)
        return;
    // The code goes under Qt::UserRole, which the table reads back on itemChanged; the text goes
    // under the display role for showing.
    model->setData(index, lines->currentData(), Qt::UserRole);
    model->setData(index, lines->currentText(), Qt::DisplayRole);
}
