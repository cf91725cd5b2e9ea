/*
 * Maps the book's money categories onto the lines of a US Schedule C or a Canada T2125, and reads
 * and writes the choice of form and lines as settings rows. Each form's codes sit both in a
 * FormLines, for the default-line table, and in the Line list, for lookups. defaultLine picks a
 * line by category, and lineOf lets a stored choice override it when the line exists and matches
 * the category's kind. toSettings writes back only choices that differ from the default. Form None
 * has no lines and no prefix, so its settings hold only the form row.
 */
#include "TaxForms.h"

#include "BookVocabulary.h"

#include <QCryptographicHash>

#include <optional>

namespace TaxForms {
namespace {

// The prefix of a form's line rows; None gets an empty prefix, which fromSettings and toSettings
// use to skip line rows altogether.
QString settingPrefix(Form form)
{
    switch (form) {
    case Form::UsScheduleC:
        return QStringLiteral("TaxLineUS:");
    case Form::CanadaT2125:
        return QStringLiteral("TaxLineCA:");
    case Form::None:
        break;
    }
    return {};
}

// The form's own line for each kind of cost or income a rodeo business has.
struct FormLines {
    QString grossReceipts;
    QString otherIncome;
    QString vehicle;
    QString travel;
    QString meals;
    QString supplies;
    QString licences;
    QString otherExpenses;
};

// Codes follow FormLines' member order, so vehicle is "9" on the Schedule C and "9281" on the
// T2125; None leaves every field empty.
FormLines formLines(Form form)
{
    switch (form) {
    case Form::UsScheduleC:
        return {QStringLiteral("1"),   QStringLiteral("6"),  QStringLiteral("9"),  QStringLiteral("24a"),
                QStringLiteral("24b"), QStringLiteral("22"), QStringLiteral("23"), QStringLiteral("27a")};
    case Form::CanadaT2125:
        return {QStringLiteral("8000"), QStringLiteral("8230"), QStringLiteral("9281"), QStringLiteral("9200"),
                QStringLiteral("8523"), QStringLiteral("8811"), QStringLiteral("8760"), QStringLiteral("9270")};
    case Form::None:
        break;
    }
    return {};
}

// None for a category the book's list does not have, so callers can tell an unknown category from
// a cost.
std::optional<bool> bookCategoryIsIncome(const QString& category)
{
    for (const BookVocabulary::Category& known : BookVocabulary::moneyCategories()) {
        if (known.name == category)
            return known.kind == QStringLiteral("Income");
    }
    return std::nullopt;
}
} // namespace

QString formName(Form form)
{
    switch (form) {
    case Form::UsScheduleC:
        return BookVocabulary::kUsScheduleC;
    case Form::CanadaT2125:
        return BookVocabulary::kCanadaT2125;
    case Form::None:
        break;
    }
    return BookVocabulary::kNoTaxForm;
}

Form formNamed(const QString& name)
{
    for (Form form : forms()) {
        if (formName(form) == name)
            return form;
    }
    // Any name formName does not write, empty included, falls back to the Schedule C.
    return Form::UsScheduleC;
}

QList<Form> forms()
{
    return {Form::UsScheduleC, Form::CanadaT2125, Form::None};
}

QList<Line> lines(Form form)
{
    // Each entry fills the code, the caption, then income and deductiblePercent when given; lines
    // without them are costs at 100 percent.
    switch (form) {
    case Form::UsScheduleC:
        return {
            {QStringLiteral("1"), QStringLiteral("Gross receipts"), true},
            {QStringLiteral("6"), QStringLiteral("Other income"), true},
            {QStringLiteral("8"), QStringLiteral("Advertising")},
            {QStringLiteral("9"), QStringLiteral("Car and truck expenses")},
            {QStringLiteral("15"), QStringLiteral("Insurance")},
            {QStringLiteral("17"), QStringLiteral("Legal and professional services")},
            {QStringLiteral("21"), QStringLiteral("Repairs and maintenance")},
            {QStringLiteral("22"), QStringLiteral("Supplies")},
            {QStringLiteral("23"), QStringLiteral("Taxes and licenses")},
            {QStringLiteral("24a"), QStringLiteral("Travel")},
            {QStringLiteral("24b"), QStringLiteral("Deductible meals"), false, 50},
            {QStringLiteral("27a"), QStringLiteral("Other expenses")},
        };
    case Form::CanadaT2125:
        return {
            {QStringLiteral("8000"), QStringLiteral("Gross sales, commissions or fees"), true},
            {QStringLiteral("8230"), QStringLiteral("Other income"), true},
            {QStringLiteral("8521"), QStringLiteral("Advertising")},
            {QStringLiteral("8523"), QStringLiteral("Meals and entertainment"), false, 50},
            {QStringLiteral("8690"), QStringLiteral("Insurance")},
            {QStringLiteral("8760"), QStringLiteral("Business taxes, licences and memberships")},
            {QStringLiteral("8811"), QStringLiteral("Office stationery and supplies")},
            {QStringLiteral("8860"), QStringLiteral("Professional fees")},
            {QStringLiteral("8960"), QStringLiteral("Repairs and maintenance")},
            {QStringLiteral("9200"), QStringLiteral("Travel expenses")},
            {QStringLiteral("9281"), QStringLiteral("Motor vehicle expenses")},
            {QStringLiteral("9270"), QStringLiteral("Other expenses")},
        };
    case Form::None:
        break;
    }
    return {};
}

Line line(Form form, const QString& code)
{
    for (const Line& each : lines(form)) {
        if (each.code == code)
            return each;
    }
    // An empty Line, with an empty code, means the form has no such line; callers test the code.
    return {};
}

QString defaultLine(Form form, const QString& category)
{
    // A category the book does not list is taken as a cost.
    return defaultLine(form, category, bookCategoryIsIncome(category).value_or(false));
}

QString defaultLine(Form form, const QString& category, bool income)
{
    const FormLines lines = formLines(form);
    // Built once: each known category points at the FormLines member that holds its line, so one
    // table serves every form.
    static const QHash<QString, QString FormLines::*> known{
        {QStringLiteral("Entry Fees"), &FormLines::otherExpenses},
        {QStringLiteral("Fuel"), &FormLines::vehicle},
        {QStringLiteral("Mileage"), &FormLines::vehicle},
        {QStringLiteral("Lodging"), &FormLines::travel},
        {QStringLiteral("Meals"), &FormLines::meals},
        {QStringLiteral("Vet & Farrier"), &FormLines::otherExpenses},
        {QStringLiteral("Feed & Bedding"), &FormLines::supplies},
        {QStringLiteral("Tack & Equipment"), &FormLines::supplies},
        {QStringLiteral("Memberships & Permits"), &FormLines::licences},
        {QStringLiteral("Other Cost"), &FormLines::otherExpenses},
        {QStringLiteral("Sponsorship"), &FormLines::grossReceipts},
        {QStringLiteral("Other Income"), &FormLines::otherIncome},
    };
    const auto found = known.constFind(category);
    if (found != known.cend() && bookCategoryIsIncome(category) == income)
        return lines.*found.value();
    return income ? lines.otherIncome : lines.otherExpenses;
}

QString prizeMoneyLine(Form form)
{
    return formLines(form).grossReceipts;
}

QString vehicleLine(Form form)
{
    return formLines(form).vehicle;
}

QString settingKey(const QString& category)
{
    // Both prefixes are ten characters, so one room fits either form's rows.
    const int room = BookVocabulary::kMostSettingCharacters - static_cast<int>(settingPrefix(Form::UsScheduleC).size());
    if (category.size() <= room)
        return category;
    // A digest, not qHash: the name must stay the same under every Qt release that reads the book.
    const QByteArray digest = QCryptographicHash::hash(category.toUtf8(), QCryptographicHash::Sha1).toHex();
    // The shortened key is 16 characters, "~" and 8 hex digits, 25 in all.
    return category.left(16) + QLatin1Char('~') + QString::fromLatin1(digest.left(8));
}

QString lineOf(const Choice& choice, const QString& category, bool income)
{
    // Looked up by settingKey, the key fromSettings stores; a category with no stored row gives an
    // empty code, which line() does not find.
    const QString chosen = choice.lineOfCategory.value(settingKey(category));
    const Line chosenLine = line(choice.form, chosen);
    // A chosen line of the wrong kind, such as an income line for a cost, or one the form lacks,
    // falls back to the default.
    if (!chosenLine.code.isEmpty() && chosenLine.income == income)
        return chosenLine.code;
    return defaultLine(choice.form, category, income);
}

Choice fromSettings(const RecordSetPtr& settings)
{
    Choice choice;
    // The form is settled in a first pass because its row may come after the line rows. The last
    // TaxForm row wins, and with none the form stays the Schedule C.
    for (int row = 0; settings && row < settings->rowCount(); ++row) {
        if (settings->value(row, 0).toString() == BookVocabulary::kTaxForm)
            choice.form = formNamed(settings->value(row, 1).toString());
    }
    const QString prefix = settingPrefix(choice.form);
    for (int row = 0; settings && !prefix.isEmpty() && row < settings->rowCount(); ++row) {
        const QString name = settings->value(row, 0).toString();
        if (name.startsWith(prefix))
            choice.lineOfCategory.insert(name.mid(prefix.size()), settings->value(row, 1).toString());
    }
    return choice;
}

namespace {
void setRow(const QString& name, const QString& value, QStringList* names, QStringList* values)
{
    // Only the first row with the name is replaced, and names and values keep the same index.
    const qsizetype at = names->indexOf(name);
    if (at < 0) {
        names->append(name);
        values->append(value);
    } else {
        (*values)[at] = value;
    }
}

void removeRow(const QString& name, QStringList* names, QStringList* values)
{
    const qsizetype at = names->indexOf(name);
    // Removes only the first row with that name, and does nothing when there is none.
    if (at >= 0) {
        names->removeAt(at);
        values->removeAt(at);
    }
}
} // namespace

void toSettings(const Choice& choice, QStringList* names, QStringList* values)
{
    // The form's row is written even for None, which then returns here with no line rows.
    setRow(BookVocabulary::kTaxForm, formName(choice.form), names, values);
    const QString prefix = settingPrefix(choice.form);
    if (prefix.isEmpty())
        return;
    for (auto it = choice.lineOfCategory.cbegin(); it != choice.lineOfCategory.cend(); ++it) {
        const QString name = prefix + settingKey(it.key());
        // A choice equal to the category's default, judged by the book's kind for the category, or
        // a code the form does not have loses its row instead of being stored.
        if (it.value() == defaultLine(choice.form, it.key()) || line(choice.form, it.value()).code.isEmpty())
            removeRow(name, names, values);
        else
            setRow(name, it.value(), names, values);
    }
}
} // namespace TaxForms
