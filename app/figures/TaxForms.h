#pragma once

#include "RecordSet.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

// The tax forms a contestant's business figures go on, their lines, and which line each money category goes on.
// The book stores the form ("TaxForm") and, per form, the line of each category whose line differs from the form's
// default ("TaxLineUS:<category>", "TaxLineCA:<category>"); a category back on its default line has no row. A
// setting name holds at most 35 characters, so a category name longer than 25 characters is stored under its
// first 16 characters, "~" and eight hexadecimal digits of the whole name's SHA-1 (settingKey).
namespace TaxForms {
enum class Form { UsScheduleC, CanadaT2125, None };

struct Line {
    QString code;
    QString caption;
    bool income = false;
    // The share of the line's total the return allows (meals: 50).
    int deductiblePercent = 100;
};

// "US Schedule C", "Canada T2125", "None".
QString formName(Form form);
// The form of a name as formName writes it; an unknown name → UsScheduleC.
Form formNamed(const QString& name);
// Every form, in the order the options list them.
QList<Form> forms();
// The form's lines in the form's order, income first; empty for None.
QList<Line> lines(Form form);
// The line of a code on the form; none (empty code) when the form has no such line.
Line line(Form form, const QString& code);
// The line a category goes on by default: a line code of that form (empty for None). A category the book has
// beyond its own list goes on other expenses or other income by its kind.
QString defaultLine(Form form, const QString& category);
QString defaultLine(Form form, const QString& category, bool income);
// Gross receipts: where prize money goes.
QString prizeMoneyLine(Form form);
// The car and truck / motor vehicle line.
QString vehicleLine(Form form);

struct Choice {
    Form form = Form::UsScheduleC;
    // For `form`: category (or its settingKey, for a long name) → line code, as stored. A category not in it
    // goes on its default line; use lineOf to read it.
    QHash<QString, QString> lineOfCategory;
};

// The part of a setting name that names a category: the name itself when it fits.
QString settingKey(const QString& category);
// The line of a category under the choice: the chosen one when it is a line of the form that takes the
// category's kind, else the default.
QString lineOf(const Choice& choice, const QString& category, bool income);

Choice fromSettings(const RecordSetPtr& settings);
// Sets the form and the chosen form's lines in the lists given (names and values in step): the form's row is
// added or replaced; each category of lineOfCategory gets its row when its line is not the default and loses it
// when it is. The rows of the other forms' lines stay, so switching forms back keeps their choices.
void toSettings(const Choice& choice, QStringList* names, QStringList* values);
} // namespace TaxForms
