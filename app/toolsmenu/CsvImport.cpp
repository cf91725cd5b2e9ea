/*
 * Reads a spreadsheet file of contestants, address book entries, money entries or entries, checks
 * each row, and adds the valid ones to the record book. read finds the columns from the header,
 * then for each data row trims the cells into field order and runs the kind's check, which may
 * rewrite the contestant, unit or status in place. Only after that does it keep the row, so every
 * problem added during a row's checks belongs to that row. Kept rows live in one byte store with
 * problem ranges beside them, and addValidRows later feeds only the valid rows, reread as the
 * checks read them, to one batch.
 */
#include "CsvImport.h"

#include "BookVocabulary.h"
#include "Csv.h"
#include "CsvReader.h"
#include "LocaleFormats.h"
#include "MileageRates.h"
#include "ModGlobal.h"
#include "PackedLength.h"
#include "RecordFields.h"
#include "SeasonCalendar.h"
#include "SeasonMoney.h"
#include "ShownDate.h"
#include "StorableDate.h"
#include "_rodeo.h"

#include <QBuffer>
#include <QDate>
#include <QDateTime>
#include <QHash>

#include <algorithm>

namespace {
// Indexes into the named kinds' field order from fieldNames; the first and last name columns are
// found and checked by them.
constexpr int kFirstName = 0;
constexpr int kLastName = 2;

// The key a name is compared by, both within the file and against the book: each part is trimmed,
// joined with one blank and case-folded, so "  Ann " and "LEE" give "ann lee".
QString nameKey(const QString& first, const QString& last)
{
    return (trimBlanks(first) + QLatin1Char(' ') + trimBlanks(last)).toCaseFolded();
}

// The columns of a money entry file, as the export writes them.
enum MoneyField {
    MoneyContestant,
    MoneyContestantID,
    MoneyDate,
    MoneyCategory,
    MoneyAmount,
    MoneyMiles,
    MoneyCity,
    MoneyScoreID,
    MoneyNotes,
    MoneyPurpose,
    MoneyDistanceUnit
};
// Miles holds a mileage entry's distance in its DistanceUnit; without one, in the book's unit.
const QStringList kMoneyFields = {
    QStringLiteral("Contestant"), QStringLiteral("ContestantID"), QStringLiteral("EntryDate"),
    QStringLiteral("Category"),   QStringLiteral("Amount"),       QStringLiteral("Miles"),
    QStringLiteral("City"),       QStringLiteral("ScoreID"),      QStringLiteral("Notes"),
    QStringLiteral("Purpose"),    QStringLiteral("DistanceUnit")};
// One length per entry of kMoneyFields, in MoneyField order; specs and checkMoneyRow index it with
// those enum values, so the enum, the names and the lengths must stay aligned.
const int kMoneyLengths[] = {71, 35, 10, 35, 16, 7, 35, 35, 250, 100, 10};
// As the money form takes them: at any rate it allows, the amount stays within the book's limit.
constexpr int kMostMiles = 9999999;

// An exported date ("2025-06-01", with or without a time), or the short date form the forms show.
QDate readDate(const QString& text)
{
    // An ISO date is read from the first ten characters only, so "2025-06-01 14:30:00" gives 1
    // June 2025 and its time is dropped; any other text must match the short date form as a whole.
    QDate date = QDate::fromString(text.left(10), Qt::ISODate);
    if (!date.isValid())
        date = QDate::fromString(text, ShownDate::shortFormat());
    return date;
}

// The moment a money entry of the date is stored at: the one the batch hands over and the preview checks.
QDateTime entryMoment(const QDate& date)
{
    // checkMoneyRow's range check and the stored datDate both use this one moment, so a date
    // passes the storable range check exactly as it will be stored.
    return QDateTime(date, QTime(0, 0));
}

// Fields past the header's end that hold something: lost if the row were taken as the header reads it.
bool holdsMoreThanTheHeader(const QStringList& cells, qsizetype headerSize)
{
    // Only non-blank cells past the header count, so trailing empty separators do not raise the
    // problem.
    for (qsizetype i = headerSize; i < cells.size(); ++i) {
        if (!trimBlanks(cells.at(i)).isEmpty())
            return true;
    }
    return false;
}

QList<RecordListModel::Column> boxColumns(CsvImport::Kind kind)
{
    // The update forms' lists hold the box fields from their first box column on.
    return kind == CsvImport::Kind::Contestants ? RecordFields::contestantColumns().mid(2)
                                                : RecordFields::addressColumns().mid(1);
}

// The contestants of the book by identifier and by name, for money entries and entries.
CsvImport::BookContestants bookContestants(const RecordSetPtr& contestants)
{
    CsvImport::BookContestants book;
    const int idColumn = contestants ? contestants->columnIndex(QStringLiteral("ContestantID")) : -1;
    const int nameColumn = contestants ? contestants->columnIndex(QStringLiteral("Contestant")) : -1;
    // The loop runs only when both columns exist; with no record set both indexes are -1, the book
    // stays empty, and every row's contestant then fails to resolve.
    for (int row = 0; idColumn >= 0 && nameColumn >= 0 && row < contestants->rowCount(); ++row) {
        const QString id = contestants->value(row, idColumn).toString();
        const QString name = contestants->value(row, nameColumn).toString();
        book.nameOfID.insert(id, name);
        // When two contestants share a name, the first in the record set keeps it, so a file row
        // giving only that name resolves to the first one.
        if (!book.idOfName.contains(trimBlanks(name).toCaseFolded()))
            book.idOfName.insert(trimBlanks(name).toCaseFolded(), id);
    }
    return book;
}

// "First last" of every record already in the table.
QHash<QString, bool> existingNames(CsvImport::Kind kind, const RecordSetPtr& existing)
{
    QHash<QString, bool> names;
    if (!existing)
        return names;
    const int first = existing->columnIndex(QStringLiteral("FName"));
    const int last = existing->columnIndex(QStringLiteral("LName"));
    // A contestant's display name covers the owner's entry, which has no first or last name of its own.
    const int display = kind == CsvImport::Kind::Contestants ? existing->columnIndex(QStringLiteral("Contestant")) : -1;
    // Both keys are added for each record, so a file row whose first and last name spell a
    // contestant's display name also counts as existing.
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
    // Field limits come in the same order as fieldNames, since each kept row's values are indexed
    // by both.
    if (m_kind == Kind::Entries) {
        QList<FieldSpec> entries;
        for (qsizetype i = 0; i < EntryCsv::fieldNames().size(); ++i)
            entries.append({.label = EntryCsv::fieldNames().at(i), .maxLength = EntryCsv::maxLength(int(i))});
        return entries;
    }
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
    if (m_kind == Kind::Money)
        return kMoneyFields;
    if (m_kind == Kind::Entries)
        return EntryCsv::fieldNames();
    QStringList names;
    for (const RecordListModel::Column& column : boxColumns(m_kind))
        names.append(column.field);
    return names;
}

void CsvImport::clear()
{
    m_ignoredColumns.clear();
    m_store.clear();
    m_rowStart.clear();
    // One zero is kept as the first start, so row r's range always sits at r and r + 1 of
    // m_problemStart, and the first row kept compares against it.
    m_problemStart.assign(1, 0);
    m_problems.clear();
    m_problemTexts.clear();
    m_problemIndex.clear();
    m_validCount = 0;
}

QList<int> CsvImport::findColumns(const QStringList& header)
{
    // File column of each field, -1 when the file lacks it.
    const QStringList fields = fieldNames();
    QList<int> source(fields.size(), -1);
    // Header names are trimmed and matched regardless of case; the first column matching a field
    // wins, and a later column of the same name, like any unmatched one, is listed as ignored.
    // Blank headers stay out of that list.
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
    return source;
}

// The argument is kept apart from the text so that a problem whose number changes by row, such as
// "same name as row %1", still shares one stored text; -1 means the text has no %1 to fill.
void CsvImport::addProblem(const QString& text, qint32 argument)
{
    // Most problems repeat from row to row: each text is kept once.
    auto found = m_problemIndex.constFind(text);
    if (found == m_problemIndex.cend()) {
        found = m_problemIndex.insert(text, static_cast<quint32>(m_problemTexts.size()));
        m_problemTexts.append(text);
    }
    m_problems.push_back({found.value(), argument});
}

void CsvImport::keepRow(const QStringList& values)
{
    // Each row starts where the store ended, and each value is written as a packed length followed
    // by its UTF-8 bytes; rowValues walks the same layout.
    m_rowStart.push_back(m_store.size());
    for (const QString& value : values) {
        const QByteArray bytes = value.toUtf8();
        PackedLength::append(m_store, static_cast<quint64>(bytes.size()));
        m_store += bytes;
    }
    // The row is valid when no problem was added since the previous row closed, so the reader's
    // problems and every check must come before keepRow. For example, a clean row followed by one
    // with two problems leaves m_problemStart as {0, 0, 2}.
    const bool valid = m_problems.size() == m_problemStart.back();
    m_problemStart.push_back(static_cast<quint32>(m_problems.size()));
    if (valid)
        ++m_validCount;
}

QStringList CsvImport::rowValues(qsizetype row) const
{
    const qsizetype count = m_fields.size();
    QStringList values;
    values.reserve(count);
    // Reads back exactly m_fields.size() lengths and texts, which must be the number of values
    // read keeps for every row of the kind.
    const char* in = m_store.constData() + m_rowStart.at(row);
    for (qsizetype field = 0; field < count; ++field) {
        const auto length = static_cast<qsizetype>(PackedLength::read(in));
        values.append(QString::fromUtf8(in, length));
        in += length;
    }
    return values;
}

QStringList CsvImport::rowProblems(qsizetype row) const
{
    QStringList problems;
    for (quint32 i = m_problemStart.at(row); i < m_problemStart.at(row + 1); ++i) {
        const Problem& problem = m_problems.at(i);
        const QString& text = m_problemTexts.at(problem.text);
        // A negative argument marks a text with no %1 to fill.
        problems.append(problem.argument < 0 ? text : text.arg(problem.argument));
    }
    return problems;
}

bool CsvImport::read(Kind kind, const QByteArray& bytes, const RecordSetPtr& existing, QString* failure)
{
    // The buffer reads the bytes in place and lives only for this call.
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    return read(kind, &buffer, existing, failure);
}

bool CsvImport::read(Kind kind, QIODevice* file, const RecordSetPtr& existing, QString* failure)
{
    m_kind = kind;
    // Rows and problems from any earlier read are dropped before the field names and specs of the
    // new kind are fixed.
    clear();
    m_fields = fieldNames();
    m_specs = specs();
    CsvReader reader(file);
    QStringList header;
    QStringList cells;
    QStringList readProblems;
    reader.next(&header, &readProblems);
    const QList<int> source = findColumns(header);
    const bool money = kind == Kind::Money;
    const bool entries = kind == Kind::Entries;
    // Money entries and entries keep their texts as written: only names and addresses are cased as their forms do.
    const bool named = !money && !entries;
    // Money needs a contestant or identifier, the date, the category, and an amount or miles;
    // entries need a contestant or identifier and the rodeo; the named kinds need the first and
    // last name columns.
    const bool columnsFound =
        money ? (source.at(MoneyContestant) >= 0 || source.at(MoneyContestantID) >= 0) && source.at(MoneyDate) >= 0 &&
                    source.at(MoneyCategory) >= 0 && (source.at(MoneyAmount) >= 0 || source.at(MoneyMiles) >= 0)
        : entries ? (source.at(EntryCsv::Contestant) >= 0 || source.at(EntryCsv::ContestantID) >= 0) &&
                        source.at(EntryCsv::Rodeo) >= 0
                  : source.at(kFirstName) >= 0 && source.at(kLastName) >= 0;
    // When the reader has already failed, this report is skipped and the read-failure check after
    // the loop gives the reason instead.
    if (!columnsFound && !reader.failed()) {
        if (failure && entries) {
            *failure = QStringLiteral("The file has no Contestant and Rodeo columns. Its first row must name the "
                                      "columns, as an exported file does. ");
        } else if (failure && money) {
            *failure = QStringLiteral("The file has no Contestant, EntryDate, Category and Amount columns. Its first "
                                      "row must name the columns, as an exported file does. ");
        } else if (failure) {
            *failure = QStringLiteral("The file has no %1 and %2 columns. Its first row must name the columns, "
                                      "as an exported file does. ")
                           .arg(fieldNames().at(kFirstName), fieldNames().at(kLastName));
        }
        return false;
    }

    const QList<FieldSpec>& fieldSpecs = m_specs;
    // The duplicate-name set is built only for contestants and addresses, and the contestant
    // lookup only for money entries and entries.
    const QHash<QString, bool> known = named ? existingNames(kind, existing) : QHash<QString, bool>();
    const BookContestants book = named ? BookContestants() : bookContestants(existing);
    NamesMet met;
    QHash<QString, int> linksMet;
    QStringList values;
    while (reader.next(&cells, &readProblems)) {
        for (const QString& problem : std::as_const(readProblems))
            addProblem(problem);
        if (holdsMoreThanTheHeader(cells, header.size())) {
            addProblem(QStringLiteral("holds %1 fields where the header names %2: the rest would be lost")
                           .arg(cells.size())
                           .arg(header.size()));
        }
        values.clear();
        for (int field = 0; field < fieldSpecs.size(); ++field) {
            // A field the file lacks, or a row shorter than the header, gives an empty text, since
            // QStringList::value returns an empty string past the end.
            const QString text =
                trimBlanks(source.at(field) < 0 ? QString() : Csv::cellText(cells.value(source.at(field))));
            // Only the named kinds apply each field's casing, as their forms store it.
            values.append(named ? casedText(text, fieldSpecs.at(field).casing) : text);
        }
        // The check runs before keepRow so its problems fall in this row's range; money and entry
        // checks may also rewrite values, and the rewritten ones are what is stored.
        if (money)
            checkMoneyRow(&values, book);
        else if (entries)
            checkEntryRow(&values, book, &linksMet);
        else
            checkNamedRow(values, known, &met);
        keepRow(values);
    }
    if (reader.failed()) {
        if (failure)
            *failure = QStringLiteral("The file could not be read: ") + file->errorString();
        // No rows or problems remain from a read that failed part way through.
        clear();
        return false;
    }
    // Gives back the store's spare capacity once no more rows will be added.
    m_store.squeeze();
    return true;
}

void CsvImport::checkNamedRow(const QStringList& values, const QHash<QString, bool>& known, NamesMet* met)
{
    const QStringList& fields = m_fields;
    const QList<FieldSpec>& fieldSpecs = m_specs;
    if (values.at(kFirstName).isEmpty())
        addProblem(QStringLiteral("first name missing"));
    if (values.at(kLastName).isEmpty())
        addProblem(QStringLiteral("last name missing"));
    for (int field = 0; field < fields.size(); ++field) {
        // Lengths are counted in QString units against the add form's limits.
        if (values.at(field).size() > fieldSpecs.at(field).maxLength) {
            addProblem(QStringLiteral("%1 longer than %2 characters")
                           .arg(fields.at(field))
                           .arg(fieldSpecs.at(field).maxLength));
        }
    }
    // Only a hash of each name met is held, with the first row that has it; the earlier row's name is read back
    // from the store to tell a repeat from another name with the same hash, which goes to the short list of those.
    const qsizetype row = rowCount();
    const QString key = nameKey(values.at(kFirstName), values.at(kLastName));
    const size_t hash = qHash(key);
    int sameAs = -1;
    const auto first = met->firstRowOf.constFind(hash);
    if (first != met->firstRowOf.cend()) {
        const QStringList earlier = rowValues(first.value());
        // A hash matched by a different name falls back to the exact-name list of such collisions.
        sameAs = nameKey(earlier.at(kFirstName), earlier.at(kLastName)) == key ? rowNumber(first.value())
                                                                               : met->sameHash.value(key, -1);
    }
    // A match with the book is reported instead of a match with an earlier row, never both.
    if (known.contains(key)) {
        const QString what =
            m_kind == Kind::Contestants ? QStringLiteral("contestant") : QStringLiteral("address book entry");
        addProblem(QStringLiteral("same name as an existing %1").arg(what));
    } else if (sameAs >= 0) {
        addProblem(QStringLiteral("same name as row %1"), sameAs);
    }
    // The hash is recorded only for its first name; a colliding name is kept by its text with its
    // spreadsheet row number, unless it already repeats an earlier row. A row that repeats an
    // existing record is still recorded, so later repeats point to it.
    if (first == met->firstRowOf.cend())
        met->firstRowOf.insert(hash, static_cast<quint32>(row));
    else if (sameAs < 0)
        met->sameHash.insert(key, rowNumber(row));
}

void CsvImport::checkMoneyRow(QStringList* values, const BookContestants& book)
{
    QStringList& row = *values;
    // resolve rewrites the name, and the identifier when it was blank, to the book's values, so a
    // valid row carries exactly the contestant the book has.
    if (!book.resolve(&row[MoneyContestant], &row[MoneyContestantID]))
        addProblem(QStringLiteral("contestant not in the record book"));
    const QDate date = readDate(row.at(MoneyDate));
    // Only the first failing date check is reported: unreadable, outside the storable years, or
    // more than 366 days after today.
    if (!date.isValid()) {
        addProblem(QStringLiteral("date missing or not a date"));
    } else if (!StorableDate::accepts(entryMoment(date))) {
        addProblem(QStringLiteral("date not between the years %1 and %2")
                       .arg(StorableDate::kEarliestYear)
                       .arg(StorableDate::kLatestYear));
    } else if (date > QDate::currentDate().addDays(366)) {
        addProblem(QStringLiteral("date more than a year ahead"));
    }
    const QString category = row.at(MoneyCategory);
    bool knownCategory = false;
    for (const BookVocabulary::Category& listed : BookVocabulary::moneyCategories())
        knownCategory = knownCategory || listed.name == category;
    if (!knownCategory)
        addProblem(QStringLiteral("category not in the list"));
    // Mileage rows are judged by their miles and all other categories by their amount; the column
    // a category does not use is not checked.
    if (category == SeasonMoney::kMileage) {
        bool ok = false;
        const int miles = row.at(MoneyMiles).toInt(&ok);
        if (!ok || miles <= 0)
            addProblem(QStringLiteral("miles missing or not a whole number greater than 0"));
        else if (miles > kMostMiles)
            addProblem(QStringLiteral("miles more than 9,999,999"));
    } else {
        const std::optional<qint64> cents = LocaleFormats::readCents(row.at(MoneyAmount));
        if (!cents || *cents <= 0)
            addProblem(QStringLiteral("amount missing or not a money value greater than 0"));
        else if (*cents > _rodeo::kMostCents)
            addProblem(QStringLiteral("amount more than 999,999,999.99"));
    }
    // The unit as stored; without one, the book's unit is taken when the row is added.
    const QString unit = MileageRates::unitNamed(row.at(MoneyDistanceUnit));
    // An empty unit stays empty and is replaced by the book's unit when rows are added; a
    // recognised one is stored as unitNamed spells it.
    if (!row.at(MoneyDistanceUnit).isEmpty() && unit.isEmpty())
        addProblem(QStringLiteral("distance unit not mi or km"));
    else
        row[MoneyDistanceUnit] = unit;
    // The contestant and identifier come from the book, and the date, amount and miles are read
    // rather than measured, so only the free texts are length-checked.
    for (int field : {int(MoneyCity), int(MoneyScoreID), int(MoneyNotes), int(MoneyPurpose)}) {
        if (row.at(field).size() > kMoneyLengths[field])
            addProblem(
                QStringLiteral("%1 longer than %2 characters").arg(kMoneyFields.at(field)).arg(kMoneyLengths[field]));
    }
}

bool CsvImport::BookContestants::resolve(QString* name, QString* id) const
{
    // The identifier decides when the file has one; the name then is the book's.
    if (!id->isEmpty() && nameOfID.contains(*id)) {
        *name = nameOfID.value(*id);
        return true;
    }
    // A name is looked up only when no identifier was given; an identifier the book lacks fails
    // even if the name would match.
    if (id->isEmpty() && idOfName.contains(name->toCaseFolded())) {
        *id = idOfName.value(name->toCaseFolded());
        *name = nameOfID.value(*id);
        return true;
    }
    return false;
}

void CsvImport::checkEntryRow(QStringList* values, const BookContestants& book, QHash<QString, int>* linksMet)
{
    const auto findContestant = [&book](QString* name, QString* id) { return book.resolve(name, id); };
    // rowNumber(rowCount()) is the spreadsheet number of the row being checked, which link
    // problems cite; linksMet carries the links already taken across the whole file.
    EntryCsv::checkRow(values, findContestant, m_entryLinks, linksMet, rowNumber(rowCount()),
                       [this](const QString& problem) { addProblem(problem); });
}

bool CsvImport::addValidRows(_rodeo& data, const std::function<bool(qsizetype done, qsizetype total)>& progress) const
{
    const bool money = m_kind == Kind::Money;
    const _rodeo::BatchTable table = money                         ? _rodeo::BatchTable::Money
                                     : m_kind == Kind::Entries     ? _rodeo::BatchTable::Entries
                                     : m_kind == Kind::Contestants ? _rodeo::BatchTable::Contestants
                                                                   : _rodeo::BatchTable::Addresses;
    // A mileage entry takes the rate in force on its date, which is per the book's unit.
    const MileageRates rates = money ? MileageRates::fromRecordSet(data.LoadMileageRates()) : MileageRates();
    const QString bookUnit = money ? MileageRates::bookUnit(data.LoadSettings()) : QString();
    qsizetype nextRow = 0;
    const auto next = [&](_rodeo::BatchRow* entry) {
        // Invalid rows are skipped here, so the batch sees the valid rows in file order; returning
        // false once the rows run out ends the batch.
        while (nextRow < rowCount() && !isValid(nextRow))
            ++nextRow;
        if (nextRow >= rowCount())
            return false;
        const QStringList values = rowValues(nextRow++);
        if (m_kind == Kind::Entries) {
            entry->entry = EntryCsv::entryOf(values);
            return true;
        }
        if (!money) {
            entry->strText = values;
            if (m_kind == Kind::Contestants) {
                // 0..11 the fields, 12 the new identifier, 13 unused by the add.
                entry->strText << QString() << QString();
            } else {
                // 0..15 the fields, 16 the full name, 17 the new identifier.
                entry->strText << RecordFields::displayName(entry->strText) << QString();
            }
            return true;
        }
        // Read again as the preview checked them.
        const QDate date = readDate(values.at(MoneyDate));
        // Miles count only for a mileage row; for any other category they are 0, the unit is left
        // empty, and the amount is read from its column.
        const qint32 miles = values.at(MoneyCategory) == SeasonMoney::kMileage ? values.at(MoneyMiles).toInt() : 0;
        const QString unit =
            miles > 0 ? values.at(MoneyDistanceUnit).isEmpty() ? bookUnit : values.at(MoneyDistanceUnit) : QString();
        // 0 contestant, 1 category, 2 city, 3 score, 4 notes, 5 new identifier, 6 contestant identifier, 7 purpose,
        // 8 distance unit.
        entry->strText = QStringList{values.at(MoneyContestant),   values.at(MoneyCategory), values.at(MoneyCity),
                                     values.at(MoneyScoreID),      values.at(MoneyNotes),    QString(),
                                     values.at(MoneyContestantID), values.at(MoneyPurpose),  unit};
        entry->miles = miles;
        // The rate in force on the entry's date is held per the book's unit and is converted to
        // the entry's unit before the amount is computed from it.
        entry->rateTenthCents = miles > 0 ? MileageRates::rateInUnit(rates.rateOn(date), bookUnit, unit) : 0;
        entry->amountCents = miles > 0 ? SeasonCalendar::mileageCents(miles, entry->rateTenthCents)
                                       : LocaleFormats::readCents(values.at(MoneyAmount)).value_or(0);
        entry->datDate = entryMoment(date);
        return true;
    };
    // The total given to the batch and to progress is validCount, which must equal the number of
    // rows next hands over.
    const qsizetype total = validCount();
    std::function<bool(qsizetype)> told;
    if (progress)
        told = [&progress, total](qsizetype done) { return progress(done, total); };
    return data.AddBatchRows(table, total, next, told);
}
