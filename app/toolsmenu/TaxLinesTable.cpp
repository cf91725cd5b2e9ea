/*
 * Shows a two-column table of money categories and the tax-form line each one goes on, with the
 * line column edited through TaxLineDelegate. setChoices builds a category-to-code map for every
 * form from the stored choices. showForm rebuilds the rows from the map of the form shown,
 * keepEdit writes each edit back into that map, and choice() reads it out. The maps for all forms
 * live in m_lines until setChoices runs again, so edits made under one form survive switching to
 * another.
 */
#include "TaxLinesTable.h"

#include "TaxLineDelegate.h"

#include <QHeaderView>

namespace {
constexpr int kCategoryColumn = 0;
constexpr int kLineColumn = 1;
} // namespace

TaxLinesTable::TaxLinesTable(QWidget* parent) : QTableWidget(0, 2, parent)
{
    setObjectName(QStringLiteral("tblTaxLines"));
    setHorizontalHeaderLabels({QStringLiteral("Category"), QStringLiteral("Line")});
    verticalHeader()->hide();
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                    QAbstractItemView::AnyKeyPressed | QAbstractItemView::SelectedClicked);
    setTabKeyNavigation(false);
    // The delegate asks back for each row's lines, so its list follows whichever form is shown at
    // edit time; the table is the delegate's parent.
    setItemDelegateForColumn(kLineColumn, new TaxLineDelegate([this](int row) { return linesOfRow(row); }, this));
    horizontalHeader()->setSectionResizeMode(kCategoryColumn, QHeaderView::ResizeToContents);
    horizontalHeader()->setSectionResizeMode(kLineColumn, QHeaderView::Stretch);
    setMinimumWidth(420);
    setToolTip(QStringLiteral(" The line of the tax form each money category goes on: press F2 or double-click a "
                              "line to choose another "));
    // Every item change reaches keepEdit, which skips those raised while the rows are being built.
    connect(this, &QTableWidget::itemChanged, this, &TaxLinesTable::keepEdit);
}

void TaxLinesTable::setChoices(const QList<Category>& categories, const QMap<TaxForms::Form, TaxForms::Choice>& stored)
{
    m_categories = categories;
    m_lines.clear();
    for (const TaxForms::Form form : TaxForms::forms()) {
        // A form without a stored choice gets a default Choice; its form is set in both cases, so
        // lineOf works on the right form.
        TaxForms::Choice choice = stored.value(form);
        choice.form = form;
        QHash<QString, QString>& lines = m_lines[form];
        for (const Category& category : categories)
            lines.insert(category.name, TaxForms::lineOf(choice, category.name, category.income));
    }
    // Rebuilds the rows for the form already shown, so the table reflects the new categories.
    showForm(m_form);
}

QList<TaxForms::Line> TaxLinesTable::linesOfRow(int row) const
{
    QList<TaxForms::Line> offered;
    // A row outside the categories is offered no lines.
    if (row < 0 || row >= m_categories.size())
        return offered;
    for (const TaxForms::Line& line : TaxForms::lines(m_form)) {
        // Only lines of the row's kind are offered: income categories get income lines, and cost
        // categories get the rest.
        if (line.income == m_categories.at(row).income)
            offered.append(line);
    }
    return offered;
}

void TaxLinesTable::showForm(TaxForms::Form form)
{
    m_form = form;
    m_filling = true;
    // Dropping to zero rows first removes the old items before the new ones are set.
    setRowCount(0);
    setRowCount(static_cast<int>(m_categories.size()));
    const bool hasLines = !TaxForms::lines(form).isEmpty();
    for (int row = 0; row < m_categories.size(); ++row) {
        const QString name = m_categories.at(row).name;
        auto* category = new QTableWidgetItem(name);
        category->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
        setItem(row, kCategoryColumn, category);
        // A category missing from the map gets an empty code.
        const QString code = m_lines.value(form).value(name);
        auto* line = new QTableWidgetItem(TaxLineDelegate::lineText(TaxForms::line(form, code)));
        line->setData(Qt::UserRole, code);
        // Line cells are editable only when the form has lines; under a form without any, the
        // whole table is disabled as well.
        line->setFlags(hasLines ? Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable
                                : Qt::ItemIsEnabled | Qt::ItemIsSelectable);
        setItem(row, kLineColumn, line);
    }
    m_filling = false;
    setEnabled(hasLines);
    // The cursor starts on the first row's line cell, ready for F2.
    if (rowCount() > 0)
        setCurrentCell(0, kLineColumn);
}

void TaxLinesTable::keepEdit(QTableWidgetItem* item)
{
    // Changes made while filling, in the category column, or past the known rows are not kept.
    if (m_filling || item->column() != kLineColumn || item->row() >= m_categories.size())
        return;
    m_lines[m_form].insert(m_categories.at(item->row()).name, item->data(Qt::UserRole).toString());
}

QString TaxLinesTable::lineOfRow(int row) const
{
    const QTableWidgetItem* line = item(row, kLineColumn);
    return line ? line->data(Qt::UserRole).toString() : QString();
}

TaxForms::Choice TaxLinesTable::choice() const
{
    TaxForms::Choice chosen;
    chosen.form = m_form;
    // A form without lines gives a choice with no line map.
    if (!TaxForms::lines(m_form).isEmpty())
        chosen.lineOfCategory = m_lines.value(m_form);
    return chosen;
}
