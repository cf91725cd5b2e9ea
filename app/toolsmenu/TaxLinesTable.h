#pragma once

#include "TaxForms.h"

#include <QHash>
#include <QMap>
#include <QTableWidget>

// The line of the tax form each money category goes on, in Tools > Options: a row per category of the book, its
// line chosen from the form's lines of its kind. Each form keeps its own choices while the dialog is open, so that
// switching forms back shows what was chosen there.
class TaxLinesTable : public QTableWidget {
    Q_OBJECT
public:
    struct Category {
        QString name;
        bool income = false;
    };

    explicit TaxLinesTable(QWidget* parent = nullptr);

    // The book's categories and each form's choice as stored.
    void setChoices(const QList<Category>& categories, const QMap<TaxForms::Form, TaxForms::Choice>& stored);
    // Shows the form's lines; None shows no lines.
    void showForm(TaxForms::Form form);
    TaxForms::Form form() const { return m_form; }
    // The form shown with the line of every category, as the book stores it.
    TaxForms::Choice choice() const;
    // The line a category's row shows (empty under None).
    QString lineOfRow(int row) const;

private:
    QList<TaxForms::Line> linesOfRow(int row) const;
    void keepEdit(QTableWidgetItem* item);

    QList<Category> m_categories;
    // Per form: category → line code.
    QMap<TaxForms::Form, QHash<QString, QString>> m_lines;
    TaxForms::Form m_form = TaxForms::Form::UsScheduleC;
    bool m_filling = false;
};
