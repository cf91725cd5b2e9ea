/*
 * Reads a CSV file of contestants, address book entries or money entries into rows of text, each
 * with its own list of problems, then adds the rows with no problems to the record book in one
 * batch. read() sets the kind and clears any earlier results, so it must come before validCount()
 * and addValidRows(). Header names pick the file column of each expected field, and each row is
 * checked for missing, too long, duplicated or unknown values. For money, readMoney also fills
 * m_money, one entry per row at the same position, which addValidRows reads beside the row.
 */
#include "CsvImport.h"

#include "Csv.h"
#include "DatabaseSchema.h"
#include "LocaleFormats.h"
#include "ModGlobal.h"
#include "RecordFields.h"
#include "SeasonCalendar.h"
#include "SeasonMoney.h"
#include "_rodeo.h"

#include <QDate>
#include <QDateTime>
#include <QHash>

#include <algorithm>

namespace {
constexpr int kFirstName = 0;
constexpr int kLastName = 2;

// Example: " Ann " and "Lee" give "ann lee"; case folding makes names that differ only in case
// compare equal.
QString nameKey(const QString& first, const QString& last)
{
    return (trimBlanks(first) + QLatin1Char(' ') + trimBlanks(last)).toCaseFolded();
}

// The columns of a money entry file, as the export writes them.
enum MoneyField {
    // These values are used as indexes into kMoneyFields, kMoneyLengths and each row's values, so
    // all three must keep this order.
    MoneyContestant,
    MoneyContestantID,
    MoneyDate,
    MoneyCategory,
    MoneyAmount,
    MoneyMiles,
    MoneyCity,
    MoneyScoreID,
    MoneyNotes
};
const QStringList kMoneyFields = {
    QStringLiteral("Contestant"), QStringLiteral("ContestantID"), QStringLiteral("EntryDate"),
    QStringLiteral("Category"),   QStringLiteral("Amount"),       QStringLiteral("Miles"),
    QStringLiteral("City"),       QStringLiteral("ScoreID"),      QStringLiteral("Notes")};
// Maximum lengths by MoneyField. specs() reports them all, but readMoney checks only City, ScoreID
// and Notes against them.
const int kMoneyLengths[] = {71, 35, 10, 35, 16, 7, 35, 35, 250};

// An exported date ("2025-06-01", with or without a time), or the short date form the forms show.
QDate readDate(const QString& text)
{
    // Only the first ten characters are read as ISO, so "2025-06-01 08:00:00" gives 1 June 2025;
    // the locale form is then tried on the whole text.
    QDate date = QDate::fromString(text.left(10), Qt::ISODate);
    if (!date.isValid())
        date = QDate::fromString(text, LocaleFormats::shortDateFormat());
    return date;
}

QList<RecordListModel::Column> boxColumns(CsvImport::Kind kind)
{
    // The update forms' lists hold the box fields from their first box column on.
    return kind == CsvImport::Kind::Contestants ? RecordFields::contestantColumns().mid(2)
                                                : RecordFields::addressColumns().mid(1);
}

// "First last" of every record already in the table.
QHash<QString, bool> existingNames(CsvImport::Kind kind, const RecordSetPtr& existing)
{
    // Used as a set: only the keys are read.
    QHash<QString, bool> names;
    if (!existing)
        return names;
    const int first = existing->columnIndex(QStringLiteral("FName"));
    const int last = existing->columnIndex(QStringLiteral("LName"));
    // A contestant's display name covers the owner's entry, which has no first or last name of its own.
    const int display = kind == CsvImport::Kind::Contestants ? existing->columnIndex(QStringLiteral("Contestant")) : -1;
    for (int row = 0; row < existing->rowCount(); ++row) {
        if (first >= 0 && last >= 0)
            names.insert(nameKey(existing->value(row, first).toString(), existing->value(row, last).toString()), true);
        if (display >= 0)
            names.insert(trimBlanks(existing->value(row, display).toString()).toCaseFolded(), true);
    }
    return names;
}
} // namespace

QList<FieldSpec> CsvImport::specs() const
{
    // Labels and lengths come from the two tables above, in MoneyField order.
    if (m_kind == Kind::Money) {
        QList<FieldSpec> money;
        for (qsizetype i = 0; i < kMoneyFields.size(); ++i)
            money.append({.label = kMoneyFields.at(i), .maxLength = kMoneyLengths[i]});
        return money;
    }
    // The add forms' lengths.
    return m_kind == Kind::Contestants ? RecordFields::contestant() : RecordFields::address(45);
}

QStringList CsvImport::fieldNames() const
{
    // read() indexes fieldNames() and specs() by the same position, so both must list the fields
    // in the same order.
    if (m_kind == Kind::Money)
        return kMoneyFields;
    QStringList names;
    for (const RecordListModel::Column& column : boxColumns(m_kind))
        names.append(column.field);
    return names;
}

bool CsvImport::read(Kind kind, const QByteArray& bytes, const RecordSetPtr& existing, QString* failure)
{
    // Clears everything an earlier read left, even when this file then fails.
    m_kind = kind;
    m_rows.clear();
    m_ignoredColumns.clear();
    m_money.clear();
    QList<QStringList> lineProblems;
    // Problems found while parsing are kept per line and begin each row's list.
    const QList<QStringList> lines = Csv::parse(bytes, &lineProblems);
    if (kind == Kind::Money)
        return readMoney(lines, lineProblems, existing, failure);
    const QStringList fields = fieldNames();
    const QList<FieldSpec> fieldSpecs = specs();

    // File column of each field, -1 when the file lacks it.
    QList<int> source(fields.size(), -1);
    const QStringList header = lines.value(0);
    // The first column whose name matches a field, without case, is used for it; repeated or
    // unknown non-empty header names are listed as ignored.
    for (int column = 0; column < header.size(); ++column) {
        const QString name = header.at(column).trimmed();
        qsizetype match = -1;
        for (qsizetype i = 0; i < fields.size() && match < 0; ++i) {
            if (fields.at(i).compare(name, Qt::CaseInsensitive) == 0)
                match = i;
        }
        if (match >= 0 && source.at(match) < 0)
            source[match] = column;
        else if (!name.isEmpty())
            m_ignoredColumns.append(name);
    }
    // Without both name columns no row could be checked, so the whole file fails.
    if (source.at(kFirstName) < 0 || source.at(kLastName) < 0) {
        if (failure) {
            *failure = QStringLiteral("The file has no %1 and %2 columns. Its first row must name the columns, "
                                      "as an exported file does. ")
                           .arg(fields.at(kFirstName), fields.at(kLastName));
        }
        return false;
    }

    const QHash<QString, bool> known = existingNames(kind, existing);
    QHash<QString, int> seen;
    const QString existingWhat =
        kind == Kind::Contestants ? QStringLiteral("contestant") : QStringLiteral("address book entry");
    for (qsizetype line = 1; line < lines.size(); ++line) {
        Row row;
        row.number = static_cast<int>(line) + 1;
        row.problems = lineProblems.value(line);
        for (int field = 0; field < fields.size(); ++field) {
            const QString text =
                source.at(field) < 0 ? QString() : Csv::cellText(lines.at(line).value(source.at(field)));
            // Trimmed and cased by the field's rule before the checks, so length limits apply to
            // the cased text.
            row.values.append(casedText(trimBlanks(text), fieldSpecs.at(field).casing));
        }
        if (row.values.at(kFirstName).isEmpty())
            row.problems.append(QStringLiteral("first name missing"));
        if (row.values.at(kLastName).isEmpty())
            row.problems.append(QStringLiteral("last name missing"));
        for (int field = 0; field < fields.size(); ++field) {
            if (row.values.at(field).size() > fieldSpecs.at(field).maxLength) {
                row.problems.append(QStringLiteral("%1 longer than %2 characters")
                                        .arg(fields.at(field))
                                        .arg(fieldSpecs.at(field).maxLength));
            }
        }
        const QString key = nameKey(row.values.at(kFirstName), row.values.at(kLastName));
        // A match with an existing record takes precedence over a match with an earlier row; only
        // one of the two problems is recorded.
        if (known.contains(key))
            row.problems.append(QStringLiteral("same name as an existing %1").arg(existingWhat));
        else if (seen.contains(key))
            row.problems.append(QStringLiteral("same name as row %1").arg(seen.value(key)));
        // Only the first row with a name is remembered, so every later duplicate names that row.
        // Example: if rows 2 and 5 are both Ann Lee, row 5 gets "same name as row 2".
        if (!seen.contains(key))
            seen.insert(key, row.number);
        m_rows.append(row);
    }
    return true;
}

bool CsvImport::readMoney(const QList<QStringList>& lines, const QList<QStringList>& lineProblems,
                          const RecordSetPtr& contestants, QString* failure)
{
    QList<int> source(kMoneyFields.size(), -1);
    const QStringList header = lines.value(0);
    for (int column = 0; column < header.size(); ++column) {
        const QString name = header.at(column).trimmed();
        qsizetype match = -1;
        for (qsizetype i = 0; i < kMoneyFields.size() && match < 0; ++i) {
            if (kMoneyFields.at(i).compare(name, Qt::CaseInsensitive) == 0)
                match = i;
        }
        if (match >= 0 && source.at(match) < 0)
            source[match] = column;
        else if (!name.isEmpty())
            m_ignoredColumns.append(name);
    }
    // Requires a contestant by name or identifier, a date, a category, and either an amount or
    // miles.
    if ((source.at(MoneyContestant) < 0 && source.at(MoneyContestantID) < 0) || source.at(MoneyDate) < 0 ||
        source.at(MoneyCategory) < 0 || (source.at(MoneyAmount) < 0 && source.at(MoneyMiles) < 0)) {
        if (failure) {
            *failure = QStringLiteral("The file has no Contestant, EntryDate, Category and Amount columns. Its first "
                                      "row must name the columns, as an exported file does. ");
        }
        return false;
    }

    // The contestants of the book by identifier and by name.
    QHash<QString, QString> nameOfID;
    QHash<QString, QString> idOfName;
    const int idColumn = contestants ? contestants->columnIndex(QStringLiteral("ContestantID")) : -1;
    const int nameColumn = contestants ? contestants->columnIndex(QStringLiteral("Contestant")) : -1;
    for (int row = 0; idColumn >= 0 && nameColumn >= 0 && row < contestants->rowCount(); ++row) {
        const QString id = contestants->value(row, idColumn).toString();
        const QString name = contestants->value(row, nameColumn).toString();
        nameOfID.insert(id, name);
        // When two contestants share a name, a match by name alone goes to the first in the record
        // set.
        if (!idOfName.contains(trimBlanks(name).toCaseFolded()))
            idOfName.insert(trimBlanks(name).toCaseFolded(), id);
    }
    // Dates up to 366 days after today pass.
    const QDate latest = QDate::currentDate().addDays(366);
    for (qsizetype line = 1; line < lines.size(); ++line) {
        Row row;
        row.number = static_cast<int>(line) + 1;
        row.problems = lineProblems.value(line);
        for (int field = 0; field < kMoneyFields.size(); ++field)
            row.values.append(trimBlanks(source.at(field) < 0 ? QString() : lines.at(line).value(source.at(field))));
        Money money;
        // The identifier decides when the file has one; the name then is the book's.
        const QString id = row.values.at(MoneyContestantID);
        // A known identifier wins, and its book name replaces the file's name. A name alone is
        // used only when the identifier cell is empty; an identifier the book lacks is a problem
        // even if the name matches.
        if (!id.isEmpty() && nameOfID.contains(id)) {
            money.contestantID = id;
            row.values[MoneyContestant] = nameOfID.value(id);
        } else if (id.isEmpty() && idOfName.contains(row.values.at(MoneyContestant).toCaseFolded())) {
            money.contestantID = idOfName.value(row.values.at(MoneyContestant).toCaseFolded());
            row.values[MoneyContestantID] = money.contestantID;
            row.values[MoneyContestant] = nameOfID.value(money.contestantID);
        } else {
            row.problems.append(QStringLiteral("contestant not in the record book"));
        }
        const QDate date = readDate(row.values.at(MoneyDate));
        if (!date.isValid())
            row.problems.append(QStringLiteral("date missing or not a date"));
        else if (date > latest)
            row.problems.append(QStringLiteral("date more than a year ahead"));
        const QString category = row.values.at(MoneyCategory);
        bool knownCategory = false;
        // An exact, case-sensitive match against each category name.
        for (const DatabaseSchema::Category& known : DatabaseSchema::moneyCategories())
            knownCategory = knownCategory || known.name == category;
        if (!knownCategory)
            row.problems.append(QStringLiteral("category not in the list"));
        // A mileage entry is checked by its miles and ignores Amount; any other category needs a
        // positive amount read by LocaleFormats::readCents.
        if (category == SeasonMoney::kMileage) {
            bool ok = false;
            const int miles = row.values.at(MoneyMiles).toInt(&ok);
            if (!ok || miles <= 0)
                row.problems.append(QStringLiteral("miles missing or not a whole number greater than 0"));
            else
                money.miles = miles;
        } else {
            const std::optional<qint64> cents = LocaleFormats::readCents(row.values.at(MoneyAmount));
            if (!cents || *cents <= 0)
                row.problems.append(QStringLiteral("amount missing or not a money value greater than 0"));
            else
                money.cents = *cents;
        }
        // Only these free-text fields are length-checked; the others were resolved or parsed
        // above.
        for (int field : {int(MoneyCity), int(MoneyScoreID), int(MoneyNotes)}) {
            if (row.values.at(field).size() > kMoneyLengths[field])
                row.problems.append(QStringLiteral("%1 longer than %2 characters")
                                        .arg(kMoneyFields.at(field))
                                        .arg(kMoneyLengths[field]));
        }
        m_rows.append(row);
        // Appended for every row, valid or not, so m_money stays in step with m_rows by index.
        m_money.append(money);
    }
    return true;
}

int CsvImport::validCount() const
{
    return static_cast<int>(
        std::count_if(m_rows.cbegin(), m_rows.cend(), [](const Row& row) { return row.isValid(); }));
}

// Builds one BatchRow per valid row in the layout AddBatch takes for the table, then hands the
// whole batch over at once and returns what AddBatch returns.
bool CsvImport::addValidRows(_rodeo& data, const std::function<bool(qsizetype done, qsizetype total)>& progress) const
{
    QList<_rodeo::BatchRow> batch;
    // Only a reservation; validCount walks the rows once more.
    batch.reserve(validCount());
    _rodeo::BatchTable table = _rodeo::BatchTable::Contestants;
    if (m_kind == Kind::Money) {
        table = _rodeo::BatchTable::Money;
        // Mileage rates are looked up by the season of each entry's date, from the book's
        // settings.
        const SeasonCalendar calendar = SeasonCalendar::fromSettings(data.LoadSettings());
        for (qsizetype i = 0; i < m_rows.size(); ++i) {
            const Row& row = m_rows.at(i);
            if (!row.isValid())
                continue;
            const Money& money = m_money.at(i);
            const QDate date = readDate(row.values.at(MoneyDate));
            _rodeo::BatchRow entry;
            // 0 contestant, 1 category, 2 city, 3 score, 4 notes, 5 new identifier, 6 contestant identifier.
            entry.strText = QStringList{row.values.at(MoneyContestant),
                                        row.values.at(MoneyCategory),
                                        row.values.at(MoneyCity),
                                        row.values.at(MoneyScoreID),
                                        row.values.at(MoneyNotes),
                                        QString(),
                                        money.contestantID};
            entry.miles = money.miles;
            // With miles, the rate of the entry's season is stored and the amount is computed by
            // SeasonCalendar::mileageCents; without miles, the rate is 0 and the cents read from
            // the file are stored.
            entry.rateTenthCents = money.miles > 0 ? calendar.rate(calendar.seasonOf(date)) : 0;
            entry.amountCents =
                money.miles > 0 ? SeasonCalendar::mileageCents(money.miles, entry.rateTenthCents) : money.cents;
            // Stored at midnight, which CsvExport writes back as a date alone.
            entry.datDate = QDateTime(date, QTime(0, 0));
            batch.append(entry);
        }
    } else {
        const bool contestants = m_kind == Kind::Contestants;
        table = contestants ? _rodeo::BatchTable::Contestants : _rodeo::BatchTable::Addresses;
        for (const Row& row : m_rows) {
            if (!row.isValid())
                continue;
            _rodeo::BatchRow entry;
            entry.strText = row.values;
            if (contestants) {
                // 0..11 the fields, 12 the new identifier, 13 unused by the add.
                entry.strText << QString() << QString();
            } else {
                // 0..15 the fields, 16 the full name, 17 the new identifier.
                entry.strText << RecordFields::displayName(entry.strText) << QString();
            }
            batch.append(entry);
        }
    }
    const qsizetype total = batch.size();
    // Adapts the two-argument callback to the one-argument form AddBatch takes by binding the
    // total; it stays empty when no callback was given.
    std::function<bool(qsizetype)> told;
    if (progress)
        told = [&progress, total](qsizetype done) { return progress(done, total); };
    return data.AddBatch(table, batch, told);
}
